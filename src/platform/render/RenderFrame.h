#pragma once
// Everything a renderer needs to draw one frame, as plain data with no engine types.
//
// The engine walks the scene once per frame and fills a RenderFrame ("extraction"); a
// Renderer then draws it. Nothing here points back into the scene, so a frame can be kept,
// compared in tests or drawn twice (the screenshot path does that).
//
// Conventions
// - World space is right-handed, y up. Screen space is in pixels with the origin at the
//   bottom-left corner and y upwards, the same as pointer positions.
// - Shapes are unit meshes that fit the cube [-0.5, 0.5]^3 centred on the origin, so a shape
//   of size s at a transform T has model = T * scale(s). Plane: a 1x1 square in XZ at y = 0
//   facing +y. Cylinder and cone stand along +y (the cone's tip at y = +0.5). Capsule: round
//   caps when its size is (d, 2d, d).
// - Colours are RGBA in [0, 1] as the scene files write them (no gamma conversion).
//   Alpha < 1 on a mesh draws it blended after the opaque ones.
// - UI items are drawn in list order, later items on top. Billboards are drawn after the
//   meshes, depth-tested against them, farthest first.
#include "platform/render/RenderCamera.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace stk {

enum class ShapeKind { Box, Cylinder, Cone, Sphere, Plane, Capsule };
inline constexpr int kShapeKindCount = 6;

// One directional light plus ambient: lit colour = colour * (ambient + diffuse).
struct RenderLight {
  glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels (need not be unit)
  glm::vec3 colour{1.0f};
  float intensity = 1.0f;  // the day cycle fades this
  glm::vec3 ambient{0.35f};
};

struct MeshInstance {
  ShapeKind kind = ShapeKind::Box;
  glm::mat4 model{1.0f};
  glm::vec4 colour{1.0f};
  // Share of the colour shown whatever the light (0: fully lit, 1: its own colour even at
  // night): lamps, embers, a lit window.
  float glow = 0.0f;
};

// x, y: bottom-left corner in pixels; w, h: size in pixels.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

enum class FillMethod {
  Horizontal,  // fills from the left edge
  Vertical,    // fills from the bottom edge
  Radial,      // fills clockwise from twelve o'clock
};

// A coloured rectangle, optionally showing a sprite of the built-in atlas (see SpriteAtlas)
// tinted by colour, optionally only partly filled.
struct UiQuad {
  PixelRect rect;
  glm::vec4 colour{1.0f};
  int spriteId = -1;   // -1: plain colour
  int pictureId = -1;  // >= 0: shows that picture of Pictures whole, in place of a sprite
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillReversed = false;  // right-to-left, top-to-bottom, counter-clockwise
  float cornerRadius = 0.0f;  // pixels; 0 = square corners
  std::optional<PixelRect> clip;
};

// One run of already-parsed rich text: either text in an optional colour of its own, or an
// inline sprite icon sized to the font.
struct TextRun {
  std::string text;                 // UTF-8; '\n' breaks the line
  std::optional<glm::vec4> colour;  // none: the text's colour
  int spriteId = -1;                // >= 0: this run is an icon and text is ignored
};

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct UiText {
  PixelRect rect;
  std::vector<TextRun> runs;
  float fontSize = 24.0f;  // pixels from one baseline to the next, divided by 1.2
  glm::vec4 colour{1.0f};
  TextAlignX alignX = TextAlignX::Left;
  TextAlignY alignY = TextAlignY::Top;
  bool bold = false;
  bool wrap = true;  // break lines at the rect's width
  std::optional<PixelRect> clip;
};

using UiItem = std::variant<UiQuad, UiText>;

// World-space UI (timer plates, need bubbles, health bars). Its items are laid out in canvas
// units around the anchor: (0, 0) is the anchor, x to the right, y up. One canvas unit is
// `scale` world units. Facing the camera, the canvas keeps the camera's right and up axes;
// otherwise it uses `orientation` (columns: right, up, normal in world space).
struct WorldBillboard {
  glm::vec3 anchor{0.0f};
  float scale = 0.01f;
  bool faceCamera = true;
  int order = 0;  // a higher order is drawn over a lower one (BillboardOrder)
  glm::mat3 orientation{1.0f};
  std::vector<UiItem> items;
};

struct RenderFrame {
  glm::ivec2 viewportSize{1280, 720};  // drawable pixels
  glm::vec4 clearColour{0.45f, 0.62f, 0.80f, 1.0f};
  RenderCamera camera;
  RenderLight light;
  std::vector<MeshInstance> meshes;
  std::vector<WorldBillboard> billboards;
  std::vector<UiItem> ui;  // screen canvases, already in drawing order
};

}  // namespace stk
