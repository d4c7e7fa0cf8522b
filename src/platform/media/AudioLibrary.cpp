/*
 * Keeps each clip in its own allocation under its name, in a library that Current makes and
 * registers with the engine on first use.
 */
#include "platform/media/AudioLibrary.h"

#include "platform/core/Engine.h"

namespace stk {

AudioLibrary& AudioLibrary::Current() {
  AudioLibrary* library = Engine::Get().Service<AudioLibrary>();
  if (!library) {
    auto owned = std::make_shared<AudioLibrary>();
    library = owned.get();
    Engine::Get().SetService<AudioLibrary>(std::move(owned));
  }
  return *library;
}

const AudioClipData& AudioLibrary::Add(AudioClipData clip) {
  auto it = clips_.find(clip.name);
  if (it != clips_.end()) {
    *it->second = std::move(clip);
    return *it->second;
  }
  // The name is copied first because the clip, its name included, is moved away below.
  std::string name = clip.name;
  auto& slot = clips_[name];
  slot = std::make_unique<AudioClipData>(std::move(clip));
  return *slot;
}

const AudioClipData* AudioLibrary::Find(std::string_view name) const {
  // The map's std::less<> comparison takes a string_view without building a string.
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.get();
}

std::vector<std::string> AudioLibrary::Names() const {
  std::vector<std::string> names;
  for (auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

}  // namespace stk
