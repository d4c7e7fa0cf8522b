// libFuzzer target: any bytes given to the scene loader must give a scene or clear errors,
// never a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool init = [] {
    stk::Log::SetStderr(false);
    return true;
  }();
  (void)init;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  stk::SceneLoadResult r = stk::SceneFile::LoadText(text, "Fuzz.json");
  if (!r.scene && r.errors.empty()) __builtin_trap();  // a rejected input must say why
  for (const std::string& e : r.errors) {
    if (e.rfind("Fuzz.json: ", 0) != 0) __builtin_trap();  // every message names the file
  }
  if (r.scene) {
    // A clean scene must also go live and run a frame without faults.
    stk::Engine::Get().Scenes().AddScene(std::move(r.scene));
    stk::Engine::Get().Frame(1.0 / 60.0);
  }
  stk::Engine::Reset();
  return 0;
}
