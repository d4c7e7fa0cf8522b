#pragma once
// Draws RenderFrames with OpenGL 3.3 core / OpenGL ES 3.0.
//
// Few calls per frame: the shapes are drawn instanced, one call per shape kind and pass
// (opaque, opaque mirrored by a negative scale, translucent); each canvas layer is one vertex
// buffer drawn in as many calls as it has clip rects. Triangles are lit flat once a vertex (each
// ends on a vertex of its own with its face normal), so fragments only copy a colour. Text comes
// from a signed-distance glyph atlas baked on first use.
//
// The GL context of the window must be current while the renderer lives.
#include "platform/render/FontSet.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/UiBatcher.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlProgram.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stk {

class GlRenderer : public Renderer {
 public:
  GlRenderer(const GlApi& gl, bool gles, const std::string& fontDir = FontSet::DefaultFontDir());
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // False when the shaders did not build; Error() tells why. Draw then only clears.
  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

  void Draw(const RenderFrame& frame) override;
  // Draws the last frame again from the buffers it left behind and reads it back, so a
  // screenshot works even after the window has presented.
  bool ReadPixels(PixelImage& out) override;
  glm::vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold,
                        float wrapWidth) const override;
  using Renderer::MeasureText;
  RenderStats LastStats() const override { return stats_; }

 private:
  // Back faces are culled (it halves what a software rasteriser bins); a mirrored model
  // matrix turns its triangles round, so those instances get a pass of their own.
  // Opaque shapes are drawn nearest first and the floor after them, so that hidden pixels
  // fail the depth test before they are shaded; blended shapes farthest first.
  enum MeshPass { kOpaque, kMirrored, kFloor, kTranslucent, kTranslucentMirrored, kPassCount };
  struct MeshKind {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei indexCount = 0;
    std::vector<float> instanceData;       // model matrix columns, then colour and glow
    std::array<int, kPassCount> counts{};  // instances per MeshPass, stored in that order
  };
  struct UiLayer {
    GLuint vao = 0, vertices = 0, indices = 0;
    std::vector<UiBatch> batches;
  };

  void CreateMeshes();
  void CreateUiLayer(UiLayer& layer);
  void CreateTextures();
  void BuildMeshes(const RenderFrame& frame);
  void BuildBillboards(const RenderFrame& frame);
  void UploadUi(UiLayer& layer, const UiBatcher& batcher);
  void UploadGlyphs();
  void UploadPictures(const UiLayer& layer);
  GLuint PictureTexture(int picture) const;
  void Issue();
  void IssueMeshes(int pass);
  void IssueUi(const UiLayer& layer, const glm::mat4& matrix, bool scissor);
  void PointInstances(MeshKind& kind, int first);

  const GlApi& gl_;
  bool gles_;
  std::string error_;
  FontSet fonts_;
  GlyphAtlas glyphs_;
  SpriteAtlas sprites_;
  UiBatcher screenBatcher_;
  UiBatcher billboardBatcher_;
  std::unique_ptr<GlProgram> meshProgram_;
  std::array<std::unique_ptr<GlProgram>, kUiShadingCount> uiPrograms_;  // by UiShading
  // By ShapeKind, then the coarse ones, then the shapes without the faces that turn away
  // from the eye (kBoxFacesFirst onwards: a box's faces towards the eye, by axis; then
  // cylinders and cones, fine and coarse, without their bottoms).
  static constexpr int kBoxFacesFirst = 2 * kShapeKindCount;
  static constexpr int kBottomlessFirst = kBoxFacesFirst + 27;
  std::array<MeshKind, kBottomlessFirst + 4> kinds_;
  UiLayer screenLayer_, billboardLayer_;
  // (depth, mesh index), kept between frames; indices past the frame's meshes are pieces_.
  std::vector<std::pair<float, std::size_t>> visible_;
  std::vector<MeshInstance> pieces_;  // what is left of ground sheets cut by the slab
  std::vector<std::size_t>
      floorBoxes_;  // opaque slabs of the frame  // (depth, mesh index), kept between frames
  GLuint spriteTexture_ = 0, glyphTexture_ = 0;
  // Textures of the pictures the game painted (Pictures), by picture id, with the version
  // each holds.
  struct PictureTex {
    GLuint id = 0;
    std::uint32_t version = 0;
  };
  std::vector<PictureTex> pictureTextures_;

  // What Issue needs to draw the last frame again.
  bool haveFrame_ = false;
  glm::ivec2 viewport_{0};
  glm::vec4 clearColour_{0.0f};
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 lightDirection_{0.0f, -1.0f, 0.0f}, lightColour_{1.0f}, ambient_{0.3f};
  RenderStats stats_;
};

}  // namespace stk
