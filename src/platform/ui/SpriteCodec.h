/*
 * Translates sprites between scene JSON and the Sprite type. Reading accepts a name, an id or null
 * and reports other input through the context; writing gives the name, or null for a sprite the
 * atlas does not know. A sprite read by id is therefore written back by name.
 */
#pragma once
// Sprites in scene data: a name of the icon atlas ("Food", "Hand"), its id (0, 5), or null
// for none. Ids are the ones rich text uses in <sprite=N>.
#include <string>

#include "platform/reflect/Codec.h"
#include "platform/render/SpriteAtlas.h"

namespace stk {

inline constexpr Sprite kNoSprite = static_cast<Sprite>(-1);

inline bool HasSprite(Sprite s) { return SpriteAtlas::IsKnown(static_cast<int>(s)); }

template <>
struct Codec<Sprite> : PlainCopy<Sprite> {
  static void Read(const json& j, Sprite& v, ReadContext& ctx) {
    if (j.is_null()) {
      v = kNoSprite;
    } else if (j.is_string()) {
      int id = SpriteAtlas::IdByName(j.get<std::string>());
      if (id < 0) {
        // Returns without touching v, so a failed read leaves the sprite it had.
        ctx.Error(Describe(j) + " is not a sprite name (" + NameList() + ")");
        return;
      }
      v = static_cast<Sprite>(id);
    } else if (j.is_number_integer()) {
      long long id = j.get<long long>();
      // -1 is let through as none, the same value that null gives.
      if (id != -1 && !SpriteAtlas::IsKnown(static_cast<int>(id))) {
        ctx.Error("sprite id " + j.dump() + " is not in the atlas (0.." +
                  std::to_string(static_cast<int>(Sprite::Count) - 1) + ", or -1 for none)");
        return;
      }
      v = static_cast<Sprite>(id);
    } else {
      ctx.Error("expected a sprite name, a sprite id or null, found " + Describe(j));
    }
  }
  static json Write(const Sprite& v, WriteContext&) {
    if (!HasSprite(v)) return nullptr;
    return std::string(SpriteAtlas::Name(static_cast<int>(v)));
  }

 private:
  // Walks the ids from 0 up to Sprite::Count, so the names in the error text follow id order.
  static std::string NameList() {
    std::string list;
    for (int i = 0; i < static_cast<int>(Sprite::Count); ++i) {
      list += (i ? ", " : "") + std::string(SpriteAtlas::Name(i));
    }
    return list;
  }
};

}  // namespace stk
