/*
 * Looks up a clip's samples in the current library on each call, so a sound added later is found,
 * and stores the clip in JSON as its name, or null when empty.
 */
#include "platform/media/AudioClip.h"

#include "platform/media/AudioLibrary.h"

namespace stk {

const AudioClipData* AudioClip::Data() const {
  return IsEmpty() ? nullptr : AudioLibrary::Current().Find(name_);
}

float AudioClip::Length() const {
  const AudioClipData* data = Data();
  return data ? data->LengthSeconds() : 0.0f;
}

void Codec<AudioClip>::Read(const json& j, AudioClip& v, ReadContext& ctx) {
  if (j.is_null()) {
    v = AudioClip();
  } else if (j.is_string()) {
    v = AudioClip(j.get<std::string>());
  } else {
    ctx.Error("expected a sound name or null, found " + Describe(j));
  }
}

json Codec<AudioClip>::Write(const AudioClip& v, WriteContext&) {
  return v.IsEmpty() ? json(nullptr) : json(v.Name());
}

}  // namespace stk
