#pragma once
// Every sound the game can play, by name: clips synthesized at start-up or loaded by a
// tool. It belongs to the current engine (an engine reset empties it). Clips keep their
// address for the library's life, so a clip replaced under the same name is updated in
// place.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace stk {

class AudioLibrary {
 public:
  // The current engine's library (made on first use).
  static AudioLibrary& Current();

  // Adds the clip under its name, replacing a clip of that name.
  const AudioClipData& Add(AudioClipData clip);
  const AudioClipData* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> Names() const;
  std::size_t Size() const { return clips_.size(); }
  // True the first time a missing name is noted (callers report it once).
  bool NoteMissing(const std::string& name) { return missing_.insert(name).second; }

 private:
  std::map<std::string, std::unique_ptr<AudioClipData>, std::less<>> clips_;
  std::set<std::string> missing_;
};

}  // namespace stk
