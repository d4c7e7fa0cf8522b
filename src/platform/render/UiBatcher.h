#pragma once
// Turns UI items into one vertex and index list, split only where the clip rect or the
// shading changes, so a whole canvas draws in a handful of calls. On a screen canvas an item
// that overlaps nothing drawn since the last batch of its own shading joins that batch, so
// the HUD's panels, icons and texts each keep their cheap shader without a draw call apiece
// (items that share no pixel blend the same in any order). Pure CPU work; the renderer
// uploads the result.
//
// Each vertex says how the shader colours it (mode): 0 samples the sprite atlas, 1 reads a
// signed-distance glyph from the glyph atlas. Rounded corners are cut in the shader from the
// vertex's position inside its rectangle (local) and the rectangle's half size and radius.
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextLayout.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace stk {

struct UiVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::u8vec4 colour{255};
  glm::vec2 local{0.0f};
  glm::vec3 shape{0.0f};  // half width, half height, corner radius
  float mode = 0;
};

// How the fragments of a batch are coloured. Each has a shader of its own, so a plain
// rectangle pays for no texture lookup and no corner maths. A later one can draw what an
// earlier one does (Any draws everything, the vertex's mode telling glyph from sprite), so
// small items of other kinds join a batch instead of costing a draw call each.
enum class UiShading { Flat, Sprite, Rounded, RoundedSprite, Glyph, Any };
inline constexpr int kUiShadingCount = 6;

// The least shading that draws what both draw.
UiShading JoinShading(UiShading a, UiShading b);

struct UiBatch {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  std::optional<PixelRect> clip;
  UiShading shading = UiShading::Flat;
  float area = 0;    // of its items' rects, in the placement's units
  int picture = -1;  // >= 0: the batch samples that picture of Pictures in place of the atlas
};

// Where canvas coordinates land: screen canvases use the identity, billboards their anchor
// and the camera's axes.
struct UiPlacement {
  glm::vec3 origin{0.0f};
  glm::vec3 axisX{1.0f, 0.0f, 0.0f};
  glm::vec3 axisY{0.0f, 1.0f, 0.0f};
  bool useClip = true;  // clip rects are screen rects; they mean nothing on a billboard
  // World to pixels (x and y over w) for a canvas placed in the world: with it, items that
  // share no pixel on screen may change order as on a screen canvas.
  std::optional<glm::mat4> toPixels;
};

class UiBatcher {
 public:
  // glyphs may be null (no font): texts then draw their icons only.
  UiBatcher(const TextLayout& layout, GlyphAtlas* glyphs) : layout_(layout), glyphs_(glyphs) {}

  void Clear();
  void SetPlacement(const UiPlacement& placement) { placement_ = placement; }
  void Add(const UiItem& item);
  void Add(const UiQuad& quad);
  void Add(const UiText& text);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const {
    Settle();
    return indices_;
  }
  const std::vector<UiBatch>& Batches() const {
    Settle();
    return batches_;
  }

 private:
  // A run of triangles of one item under one shading, in the order it was added.
  struct Piece {
    std::uint32_t firstIndex = 0;  // into staged_
    std::uint32_t indexCount = 0;
    std::optional<PixelRect> clip;
    UiShading shading = UiShading::Flat;
    float area = 0;
    int picture = -1;
    bool movable = false;  // on a screen canvas, where its bounds are pixels
    glm::vec2 lo{0.0f}, hi{0.0f};
  };
  struct Corner {
    glm::vec2 position;
    glm::vec2 uv;
  };
  void Use(const std::optional<PixelRect>& clip, UiShading shading, float area, int picture = -1);
  void AddRect(const PixelRect& rect, const glm::vec4& uvRect, const glm::vec4& colour, float mode,
               const UiQuad* shapeOf);
  void AddLinearFill(const UiQuad& quad, const glm::vec4& uvRect);
  void AddRadialFill(const UiQuad& quad, const glm::vec4& uvRect);
  std::uint32_t Emit(glm::vec2 position, glm::vec2 uv, glm::u8vec4 colour, float mode,
                     const PixelRect& shapeRect, float radius);
  void EndTriangles(std::size_t firstIndex);
  // Groups the pieces into batches and lays their indices out batch by batch (once after
  // the last Add).
  void Settle() const;

  const TextLayout& layout_;
  GlyphAtlas* glyphs_;
  UiPlacement placement_;
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> staged_;  // indices in the order the items came
  std::vector<Piece> pieces_;
  // Made from the pieces on first use after an Add.
  mutable std::vector<std::uint32_t> indices_;
  mutable std::vector<UiBatch> batches_;
  mutable bool settled_ = true;
};

}  // namespace stk
