// Draws known frames in a real window and looks at the pixels. Needs a display (run under
// xvfb-run); skipped without one.
#include "platform/render/SpriteAtlas.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace stk {
namespace {

struct ColourNear {
  glm::u8vec4 want;
  int tolerance;
};

bool Near(glm::u8vec4 got, glm::u8vec4 want, int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<int>(got[c]) - static_cast<int>(want[c])) > tolerance) return false;
  return true;
}

::testing::AssertionResult PixelIs(const PixelImage& image, int x, int y, glm::u8vec4 want,
                                   int tolerance = 12) {
  const glm::u8vec4 got = image.At(x, y);
  if (Near(got, want, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g) << ","
         << int(got.b) << "; wanted " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

int CountPixels(const PixelImage& image, const PixelRect& area,
                const std::function<bool(glm::u8vec4)>& test) {
  int n = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
      if (test(image.At(x, y))) ++n;
  return n;
}

class GlRendererTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display; run under xvfb-run";
    WindowOptions options;
    options.forceGles = GetParam();
    options.vsync = false;
    std::string error;
    window_ = SdlWindow::Create(options, &error);
    if (!window_) GTEST_SKIP() << error;
    renderer_ = std::make_unique<GlRenderer>(window_->Gl(), window_->IsGles());
    ASSERT_TRUE(renderer_->Ok()) << renderer_->Error();
  }

  // Straight down from above, 10 world units from the middle to the top edge.
  static RenderFrame TopDownFrame() {
    RenderFrame frame;
    frame.viewportSize = {1280, 720};
    frame.clearColour = {0, 0, 0, 1};
    frame.camera =
        RenderCamera::Orthographic({0, 50, 0}, {0, -1, 0}, {0, 0, -1}, 10.0f, 1280.0f / 720.0f);
    frame.light.direction = {0, -1, 0};
    frame.light.colour = glm::vec3(1);
    frame.light.intensity = 0.5f;
    frame.light.ambient = glm::vec3(0.5f);
    return frame;
  }

  static MeshInstance Shape(ShapeKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    return {kind, glm::scale(glm::translate(glm::mat4(1), at), size), colour};
  }

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
};

// World (x, z) seen from TopDownFrame's camera: 36 pixels per unit around the centre.
glm::ivec2 ScreenOf(float x, float z) {
  return {640 + static_cast<int>(x * 36.0f), 360 - static_cast<int>(z * 36.0f)};
}

TEST_P(GlRendererTest, DrawsLitShapesUiAndTextWhereTheFrameSaysAndSavesThem) {
  RenderFrame frame = TopDownFrame();
  frame.meshes.push_back(Shape(ShapeKind::Plane, {0, 0, 0}, {40, 1, 40}, {0.2f, 0.6f, 0.2f, 1}));
  frame.meshes.push_back(Shape(ShapeKind::Box, {-6, 1, 0}, {2, 2, 2}, {1, 0, 0, 1}));
  frame.meshes.push_back(Shape(ShapeKind::Sphere, {0, 1, 0}, {2, 2, 2}, {0, 0, 1, 1}));
  frame.meshes.push_back(Shape(ShapeKind::Cylinder, {6, 1, 0}, {2, 2, 2}, {1, 1, 0, 1}));
  frame.meshes.push_back(Shape(ShapeKind::Cone, {-6, 1, 5}, {2, 2, 2}, {1, 0, 1, 1}));
  frame.meshes.push_back(Shape(ShapeKind::Capsule, {6, 1, 5}, {1, 2, 1}, {0, 1, 1, 1}));
  // Mirrored by a negative scale: its triangles turn round but it must not vanish.
  frame.meshes.push_back(Shape(ShapeKind::Box, {0, 1, 5}, {-2, 2, 2}, {1, 1, 1, 1}));

  UiQuad bar;
  bar.rect = {40, 40, 200, 40};
  bar.colour = {1, 1, 1, 1};
  bar.fillAmount = 0.5f;
  frame.ui.push_back(bar);
  UiQuad timer;
  timer.rect = {300, 20, 80, 80};
  timer.colour = {1, 0.5f, 0, 1};
  timer.spriteId = static_cast<int>(Sprite::Circle);
  timer.fillAmount = 0.25f;
  timer.fillMethod = FillMethod::Radial;
  frame.ui.push_back(timer);

  UiText text;
  text.rect = {40, 600, 600, 80};
  text.fontSize = 48;
  text.runs = {{"Cost "}, {"30", glm::vec4(0, 1, 0, 1)}, {"", std::nullopt, 1}};
  frame.ui.push_back(text);

  renderer_->Draw(frame);
  PixelImage image;
  ASSERT_TRUE(renderer_->ReadPixels(image));
  ASSERT_EQ(image.width, 1280);
  // The process id keeps test runs side by side off each other's file.
  const std::string path = ::testing::TempDir() + "stockade_gl_" + (GetParam() ? "es_" : "core_") +
                           std::to_string(getpid()) + ".png";
  ASSERT_TRUE(renderer_->SaveScreenshot(path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  std::filesystem::remove(path);

  // Lit from straight above: top faces get ambient + full diffuse = the plain colour.
  const glm::ivec2 box = ScreenOf(-6, 0), sphere = ScreenOf(0, 0), cyl = ScreenOf(6, 0);
  EXPECT_TRUE(PixelIs(image, box.x, box.y, {255, 0, 0, 255}));
  EXPECT_TRUE(PixelIs(image, sphere.x, sphere.y, {0, 0, 255, 255}, 20));
  EXPECT_TRUE(PixelIs(image, cyl.x, cyl.y, {255, 255, 0, 255}));
  const glm::ivec2 mirrored = ScreenOf(0, 5);
  EXPECT_TRUE(PixelIs(image, mirrored.x, mirrored.y, {255, 255, 255, 255}));
  const glm::ivec2 ground = ScreenOf(-3, -6);
  EXPECT_TRUE(PixelIs(image, ground.x, ground.y, {51, 153, 51, 255}));
  // Side faces of the cone seen from above get less light than its colour.
  const glm::ivec2 cone = ScreenOf(-6.5f, 5);
  EXPECT_GT(image.At(cone.x, cone.y).r, 100);
  EXPECT_LT(image.At(cone.x, cone.y).r, 250);

  // Half-filled bar: the left half white, the right half shows the ground.
  EXPECT_TRUE(PixelIs(image, 60, 60, {255, 255, 255, 255}));
  EXPECT_TRUE(PixelIs(image, 138, 60, {255, 255, 255, 255}));
  EXPECT_TRUE(PixelIs(image, 200, 60, {51, 153, 51, 255}));
  // Quarter radial fill: the upper-right quarter of the disc only.
  EXPECT_TRUE(PixelIs(image, 360, 80, {255, 128, 0, 255}));
  EXPECT_TRUE(PixelIs(image, 320, 80, {51, 153, 51, 255}));
  EXPECT_TRUE(PixelIs(image, 360, 40, {51, 153, 51, 255}));

  // The text: white letters, a green number, then the brown wood icon.
  const glm::vec2 size = renderer_->MeasureText(text.runs, 48, false, 0);
  const PixelRect line{40, 600 + 80 - 60, size.x, 60};
  EXPECT_GT(CountPixels(image, line, [](auto p) { return p.r > 200 && p.g > 200 && p.b > 200; }),
            200);
  EXPECT_GT(CountPixels(image, line, [](auto p) { return p.g > 200 && p.r < 60 && p.b < 60; }),
            100);
  const PixelRect icon{40 + size.x - 56, line.y, 56, 60};
  EXPECT_GT(
      CountPixels(image, icon, [](auto p) { return p.r > 90 && p.r > p.g && p.g > p.b + 20; }),
      200);
}

TEST_P(GlRendererTest, GlowingShapesKeepTheirColourInTheDark) {
  RenderFrame frame = TopDownFrame();
  frame.light.intensity = 0;
  frame.light.ambient = glm::vec3(0.2f);
  for (auto [x, glow] : {std::pair{-6.0f, 0.0f}, {0.0f, 0.5f}, {6.0f, 1.0f}}) {
    MeshInstance lamp = Shape(ShapeKind::Box, {x, 1, 0}, {2, 2, 2}, {1, 0.8f, 0.4f, 1});
    lamp.glow = glow;
    frame.meshes.push_back(lamp);
  }
  renderer_->Draw(frame);
  PixelImage image;
  ASSERT_TRUE(renderer_->ReadPixels(image));
  const glm::ivec2 dark = ScreenOf(-6, 0), half = ScreenOf(0, 0), lit = ScreenOf(6, 0);
  EXPECT_TRUE(PixelIs(image, dark.x, dark.y, {51, 41, 20, 255}));  // ambient only
  EXPECT_TRUE(PixelIs(image, half.x, half.y, {153, 122, 61, 255}));
  EXPECT_TRUE(PixelIs(image, lit.x, lit.y, {255, 204, 102, 255}));
}

TEST_P(GlRendererTest, ManyShapesAndUiItemsStayInAFewDrawCalls) {
  RenderFrame frame = TopDownFrame();
  for (int i = 0; i < 2000; ++i) {
    frame.meshes.push_back(Shape(static_cast<ShapeKind>(i % kShapeKindCount),
                                 {(i % 50) - 25.0f, 0.5f, (i / 50) - 20.0f},
                                 glm::vec3(i % 7 == 0 ? -0.8f : 0.8f, 0.8f, 0.8f),
                                 {0.5f, 0.5f, 0.5f, i % 10 == 0 ? 0.5f : 1.0f}));
  }
  for (int i = 0; i < 300; ++i) {
    UiQuad quad;
    quad.rect = {static_cast<float>(i % 30) * 40.0f, static_cast<float>(i / 30) * 40.0f, 30, 30};
    quad.spriteId = i % 5;
    frame.ui.push_back(quad);
  }
  renderer_->Draw(frame);
  EXPECT_LE(renderer_->LastStats().drawCalls, 3 * kShapeKindCount + 1);
}

// The ground sheet is cut where the town's slab runs through it; both must still show where
// they should, and shapes standing on the slab, small or large, stay lit by their faces.
TEST_P(GlRendererTest, SheetAroundTheSlabSmallRoundShapesAndPlanesSeenFromBelow) {
  RenderFrame frame = TopDownFrame();
  frame.meshes.push_back(Shape(ShapeKind::Plane, {0, -0.02f, 0}, {240, 1, 240}, {0, 0, 1, 1}));
  frame.meshes.push_back(Shape(ShapeKind::Box, {-4, -0.5f, 0}, {12, 1, 12}, {0, 1, 0, 1}));
  // A few pixels across: drawn from the coarse mesh, its top still in the full colour.
  frame.meshes.push_back(Shape(ShapeKind::Sphere, {-4, 0.2f, 0}, glm::vec3(0.5f), {1, 0, 0, 1}));
  // Squashed flat: its upper faces must turn almost straight up under the scale, as the
  // shape they make does, and so catch nearly the full light.
  frame.meshes.push_back(Shape(ShapeKind::Sphere, {-7, 0.3f, 2}, {6, 0.6f, 6}, {1, 1, 0, 1}));
  renderer_->Draw(frame);
  PixelImage image;
  ASSERT_TRUE(renderer_->ReadPixels(image));
  const glm::ivec2 sheet = ScreenOf(6, 0), slab = ScreenOf(-2, -3), ball = ScreenOf(-4, 0),
                   flat = ScreenOf(-5.8f, 2);
  EXPECT_TRUE(PixelIs(image, sheet.x, sheet.y, {0, 0, 255, 255}));
  EXPECT_TRUE(PixelIs(image, slab.x, slab.y, {0, 255, 0, 255}));
  EXPECT_TRUE(PixelIs(image, ball.x, ball.y, {255, 0, 0, 255}, 40));
  EXPECT_TRUE(PixelIs(image, flat.x, flat.y, {255, 255, 0, 255}, 20));
  // Just past the slab's edge (x = 2) the sheet shows again.
  const glm::ivec2 edge = ScreenOf(2.2f, 0);
  EXPECT_TRUE(PixelIs(image, edge.x, edge.y, {0, 0, 255, 255}));

  // Seen from below, a plane still shows, lit only by the ambient light.
  RenderFrame below = TopDownFrame();
  below.camera =
      RenderCamera::Orthographic({0, -50, 0}, {0, 1, 0}, {0, 0, -1}, 10.0f, 1280.0f / 720.0f);
  below.meshes.push_back(Shape(ShapeKind::Plane, {0, 0, 0}, {4, 1, 4}, {1, 1, 1, 1}));
  renderer_->Draw(below);
  ASSERT_TRUE(renderer_->ReadPixels(image));
  EXPECT_TRUE(PixelIs(image, 640, 360, {128, 128, 128, 255}));
}

TEST_P(GlRendererTest, ShapesOutsideTheViewAreNotDrawn) {
  RenderFrame frame = TopDownFrame();
  frame.meshes.push_back(Shape(ShapeKind::Box, {0, 0, 0}, glm::vec3(1), {1, 0, 0, 1}));
  frame.meshes.push_back(Shape(ShapeKind::Box, {40, 0, 0}, glm::vec3(1), {1, 0, 0, 1}));
  // Centre off-screen but reaching in: still drawn.
  frame.meshes.push_back(Shape(ShapeKind::Box, {0, 0, 12}, {1, 1, 6}, {1, 0, 0, 1}));
  renderer_->Draw(frame);
  EXPECT_EQ(renderer_->LastStats().meshInstances, 2);
}

TEST_P(GlRendererTest, BillboardsFaceTheCameraAndHideBehindNearerShapes) {
  RenderFrame frame = TopDownFrame();
  frame.meshes.push_back(Shape(ShapeKind::Box, {0, 5, 0}, {2, 2, 2}, {1, 0, 0, 1}));
  for (float x : {0.0f, 6.0f}) {
    WorldBillboard plate;
    plate.anchor = {x, 1, 0};  // below the top of the box at x = 0
    plate.scale = 0.02f;
    UiQuad quad;
    quad.rect = {-50, -50, 100, 100};
    quad.colour = {0, 1, 0, 1};
    plate.items.push_back(quad);
    frame.billboards.push_back(plate);
  }
  renderer_->Draw(frame);
  PixelImage image;
  ASSERT_TRUE(renderer_->ReadPixels(image));
  const glm::ivec2 hidden = ScreenOf(0, 0), shown = ScreenOf(6, 0);
  EXPECT_TRUE(PixelIs(image, hidden.x, hidden.y, {255, 0, 0, 255}));
  EXPECT_TRUE(PixelIs(image, shown.x, shown.y, {0, 255, 0, 255}));
  // 100 canvas units at 0.02 world units each = 2 world units = 72 pixels across.
  EXPECT_TRUE(PixelIs(image, shown.x + 33, shown.y, {0, 255, 0, 255}));
  EXPECT_TRUE(PixelIs(image, shown.x + 40, shown.y, {0, 0, 0, 255}));
}

TEST_P(GlRendererTest, ClipRectsCutUiAndScreenshotNeedsAFrame) {
  PixelImage image;
  EXPECT_FALSE(renderer_->ReadPixels(image));
  EXPECT_FALSE(renderer_->SaveScreenshot("/tmp/stockade_never.png"));

  RenderFrame frame = TopDownFrame();
  UiQuad quad;
  quad.rect = {100, 100, 200, 200};
  quad.clip = PixelRect{100, 100, 100, 200};
  frame.ui.push_back(quad);
  renderer_->Draw(frame);
  ASSERT_TRUE(renderer_->ReadPixels(image));
  EXPECT_TRUE(PixelIs(image, 150, 150, {255, 255, 255, 255}));
  EXPECT_TRUE(PixelIs(image, 250, 150, {0, 0, 0, 255}));
  EXPECT_FALSE(renderer_->SaveScreenshot("/nonexistent-dir/shot.png"));
}

INSTANTIATE_TEST_SUITE_P(Contexts, GlRendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "Core33"; });

}  // namespace
}  // namespace stk
