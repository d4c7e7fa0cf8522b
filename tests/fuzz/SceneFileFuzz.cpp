// libFuzzer target: any bytes given to the scene loader must give a scene or clear errors,
// never a crash or a sanitizer report. Every part the bytes name is the same bytes again,
// so parts inside parts, a part taken twice and parts nested too deep are all reached.
#include <cstddef>
#include <cstdint>
#include <set>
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
  std::set<std::string> files = {"Fuzz.json"};
  stk::SceneLoadResult r =
      stk::SceneFile::LoadText(text, "Fuzz.json", [&](const std::string& name, std::string& part) {
        if (!stk::SceneFile::IsPartName(name))
          __builtin_trap();  // never a name that leaves the folder
        files.insert(name);
        part = std::string(text);
        return true;
      });
  if (!r.scene && r.errors.empty()) __builtin_trap();  // a rejected input must say why
  for (const std::string& e : r.errors) {
    bool named = false;  // every message names the file or part it is about
    for (const std::string& f : files) named = named || e.rfind(f + ": ", 0) == 0;
    if (!named) __builtin_trap();
  }
  if (r.scene) {
    // A clean scene must also go live and run a frame without faults.
    stk::Engine::Get().Scenes().AddScene(std::move(r.scene));
    stk::Engine::Get().Frame(1.0 / 60.0);
  }
  stk::Engine::Reset();
  return 0;
}
