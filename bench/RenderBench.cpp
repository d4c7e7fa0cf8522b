// Frame time of the desktop renderer at 1280x720: a town's worth of shapes and a full HUD.
// Needs a display (xvfb-run -a -s "-screen 0 1280x720x24" ...). The goal under Mesa's
// llvmpipe is 60 frames per second, 16.7 ms per frame.
#include "platform/render/SpriteAtlas.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <string>

namespace stk {
namespace {

// Lays the scene out from the loop index alone, with no random numbers, so equal arguments give an
// equal frame and runs can be compared. The 40 billboards are added whatever the arguments are.
RenderFrame TownFrame(int shapes, int uiItems) {
  RenderFrame frame;
  frame.viewportSize = {1280, 720};
  frame.camera =
      RenderCamera::Orthographic({30, 30, 30}, {-1, -1, -1}, {0, 1, 0}, 18.0f, 1280.0f / 720.0f);
  frame.meshes.push_back(
      {ShapeKind::Plane, glm::scale(glm::mat4(1), {80, 1, 80}), {0.3f, 0.55f, 0.25f, 1}});
  // Starts at 1 because the ground plane already counts as one of the shapes. Rows hold 45 shapes,
  // so 2000 shapes end at i = 1999 with x = 19 and z = 22.
  for (int i = 1; i < shapes; ++i) {
    const float x = static_cast<float>(i % 45) - 22.0f, z = static_cast<float>(i / 45) - 22.0f;
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), {x, 0.5f, z}),
                                       glm::vec3(0.7f, 1.0f + (i % 3) * 0.3f, 0.7f));
    // Every fourth shape is kind 3 and the rest cycle through 0 to 2: i = 4 gives 3, i = 5 gives
    // 2.
    frame.meshes.push_back({static_cast<ShapeKind>(i % 4 == 0 ? 3 : i % 3),
                            model,
                            {0.4f + (i % 5) * 0.1f, 0.4f, 0.3f, 1}});
  }
  for (int i = 0; i < 40; ++i) {
    WorldBillboard plate;
    plate.anchor = {static_cast<float>(i % 8) * 5 - 20, 3, static_cast<float>(i / 8) * 5 - 10};
    UiQuad back;
    back.rect = {-60, -15, 120, 30};
    back.colour = {0, 0, 0, 0.6f};
    back.cornerRadius = 8;
    plate.items.push_back(back);
    UiText label;
    label.rect = back.rect;
    label.alignX = TextAlignX::Center;
    label.alignY = TextAlignY::Middle;
    label.runs = {{"2m 15s"}};
    plate.items.push_back(label);
    frame.billboards.push_back(plate);
  }
  for (int i = 0; i < uiItems; ++i) {
    // 300 items fill 15 rows of 20. The last row starts at y = 644 and its items end at 684,
    // inside the 720 pixel height.
    const float x = static_cast<float>(i % 20) * 62.0f, y = static_cast<float>(i / 20) * 46.0f;
    if (i % 3 == 2) {
      UiText text;
      text.rect = {x, y, 60, 40};
      text.fontSize = 16;
      text.runs = {{"12 "}, {"", std::nullopt, i % 3}, {" ok", glm::vec4(0, 1, 0, 1)}};
      frame.ui.push_back(text);
    } else {
      UiQuad quad;
      quad.rect = {x, y, 56, 40};
      quad.spriteId = i % 2 ? static_cast<int>(Sprite::Panel) : -1;
      quad.colour = {0.9f, 0.8f, 0.6f, 0.9f};
      // Multiples of 10 are also multiples of 5, so a radial quad is always a partial one: i = 10
      // is radial at 0.6, i = 15 horizontal at 0.6.
      quad.fillAmount = i % 5 == 0 ? 0.6f : 1.0f;
      quad.fillMethod = i % 10 == 0 ? FillMethod::Radial : FillMethod::Horizontal;
      quad.cornerRadius = i % 4 == 0 ? 6.0f : 0.0f;
      frame.ui.push_back(quad);
    }
  }
  return frame;
}

void BM_RenderTownFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display; run under xvfb-run");
    return;
  }
  WindowOptions options;
  // Waiting for the display's refresh would cap the measured rate.
  options.vsync = false;
  std::string error;
  auto window = SdlWindow::Create(options, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  GlRenderer renderer(window->Gl(), window->IsGles());
  // Built once outside the loop, so the timing covers drawing and presenting but not filling the
  // frame.
  const RenderFrame frame =
      TownFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  InputQueue queue;
  for (auto _ : state) {
    window->PumpEvents(queue);
    renderer.Draw(frame);
    window->Present();
    window->Gl().Finish();  // llvmpipe draws lazily: count the pixels, not just the calls
  }
  state.counters["draw_calls"] = renderer.LastStats().drawCalls;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The arguments are shapes, then UI items. One shape leaves only the ground, so the four pairs
// separate the cost of the shapes from that of the HUD; {1, 0} still draws the billboards.
BENCHMARK(BM_RenderTownFrame)
    ->Args({2000, 300})
    ->Args({2000, 0})
    ->Args({1, 300})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace stk
