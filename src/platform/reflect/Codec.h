/*
 * Chooses at compile time how a value of a given type is read from JSON, written and copied,
 * through one Codec specialisation for each kind of type. Codecs of compound types call the codecs
 * of what they contain, so nested data is handled by recursion. Read reports a mismatch to the
 * context and returns normally, so callers must not take a return for success. References are
 * resolved after reading, through addresses of the fields, so a value that was read must not move
 * before that. Copy passes a context along for the types whose pointers have to be redirected to
 * the copies.
 */
#pragma once
// How a value of each type is read from scene data, written out, and copied. Types add
// their own codec by specialising Codec<T> (curves, sprites, ...). Supported here: bool,
// integers, float, double, string, glm vectors, quaternions (Euler degrees), Color, enums
// declared with STK_ENUM, records with a static Reflect(RecordBuilder<T>&), vectors, scene
// object and component references, and events (scene bindings).
#include <array>
#include <cmath>
#include <concepts>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/reflect/Contexts.h"

namespace stk {

using json = nlohmann::ordered_json;

// Short description of a JSON value for error messages.
std::string Describe(const json& j);
// Parses a reference text "@A/B" or "@A/B#Type"; false when it is not one.
bool ParseReference(const json& j, std::string& ref);
// Finds the component a reference names on an object: by "#Type" when given, else the
// first component that `accept` takes.
Component* FindReferencedComponent(SceneObject* o, const std::string& ref,
                                   const std::function<bool(Component*)>& accept);

// Declared without a body, so using a type that has no codec fails to compile instead of being
// read wrongly.
template <class T, class Enable = void>
struct Codec;

// These three wrappers deduce T from the argument, so a caller need not name the codec.
template <class T>
void ReadValue(const json& j, T& v, ReadContext& ctx) {
  Codec<T>::Read(j, v, ctx);
}
template <class T>
json WriteValue(const T& v, WriteContext& ctx) {
  return Codec<T>::Write(v, ctx);
}
template <class T>
void CopyValue(const T& src, T& dst, CopyContext& ctx) {
  Codec<T>::Copy(src, dst, ctx);
}

// Plain values are copied by assignment.
template <class T>
struct PlainCopy {
  static void Copy(const T& src, T& dst, CopyContext&) { dst = src; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
  static void Read(const json& j, bool& v, ReadContext& ctx) {
    // 0 and 1 are refused, and v keeps its value after an error.
    if (j.is_boolean()) {
      v = j.get<bool>();
    } else {
      ctx.Error("expected true or false, found " + Describe(j));
    }
  }
  static json Write(const bool& v, WriteContext&) { return v; }
};

// bool counts as an integral type in C++, so it is shut out here to keep its own codec.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Codec<T> : PlainCopy<T> {
  static void Read(const json& j, T& v, ReadContext& ctx) {
    if (j.is_number_integer()) {
      auto x = j.get<long long>();
      // The upper bound is compared as unsigned, and just for positive x, so that a negative x
      // does not turn into a huge number. For an 8-bit unsigned field 300 fails against 255 and -1
      // fails against 0.
      if (x < static_cast<long long>(std::numeric_limits<T>::min()) ||
          (x > 0 && static_cast<unsigned long long>(x) >
                        static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
        ctx.Error("integer " + j.dump() + " is out of range");
        return;
      }
      v = static_cast<T>(x);
    } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
               std::abs(j.get<double>()) < 2e9) {
      // A whole number written with a decimal point is accepted: 3.0 reads as 3, while 2.5 goes to
      // the error below.
      v = static_cast<T>(j.get<double>());
    } else {
      ctx.Error("expected an integer, found " + Describe(j));
    }
  }
  static json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
requires std::is_floating_point_v<T>
struct Codec<T> : PlainCopy<T> {
  static void Read(const json& j, T& v, ReadContext& ctx) {
    // True for integers too, so 2 is accepted where 2.0 is meant.
    if (j.is_number()) {
      double d = j.get<double>();
      if (!std::isfinite(d)) {
        ctx.Error("expected a finite number, found " + Describe(j));
        return;
      }
      v = static_cast<T>(d);
    } else {
      ctx.Error("expected a number, found " + Describe(j));
    }
  }
  static json Write(const T& v, WriteContext&) {
    // JSON has no notation for infinity or NaN, so null stands in for them.
    return std::isfinite(v) ? json(v) : json(nullptr);
  }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
  static void Read(const json& j, std::string& v, ReadContext& ctx) {
    if (j.is_string()) {
      v = j.get<std::string>();
    } else {
      ctx.Error("expected a text, found " + Describe(j));
    }
  }
  static json Write(const std::string& v, WriteContext&) { return v; }
};

// Shared by the glm vectors: it needs no more of V than indexing from 0 to N - 1.
template <int N, class V>
struct VecCodec : PlainCopy<V> {
  static void Read(const json& j, V& v, ReadContext& ctx) {
    // The length must match exactly: [1, 2] is not filled up to three numbers.
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) {
      ctx.Error("expected an array of " + std::to_string(N) + " numbers, found " + Describe(j));
      return;
    }
    for (int i = 0; i < N; ++i) {
      if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) {
        ctx.Error("expected an array of " + std::to_string(N) + " numbers, found " + Describe(j));
        return;
      }
      v[i] = j[i].get<float>();
    }
  }
  static json Write(const V& v, WriteContext&) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};
template <>
struct Codec<glm::vec2> : VecCodec<2, glm::vec2> {};
template <>
struct Codec<glm::vec3> : VecCodec<3, glm::vec3> {};
template <>
struct Codec<glm::vec4> : VecCodec<4, glm::vec4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct Codec<glm::quat> : PlainCopy<glm::quat> {
  static void Read(const json& j, glm::quat& q, ReadContext& ctx) {
    glm::vec3 e(0);
    Codec<glm::vec3>::Read(j, e, ctx);
    // Assigned even after an error, unlike in the plain codecs: a value that is no array leaves e
    // at zero and gives the identity rotation. [0, 90, 0] is a quarter turn about y.
    q = glm::quat(glm::radians(e));
  }
  static json Write(const glm::quat& q, WriteContext& ctx) {
    // The angles may differ from those read though the rotation is the same, since glm gives the
    // middle one between -90 and 90: [0, 180, 0] comes out as half turns about x and z.
    return Codec<glm::vec3>::Write(glm::degrees(glm::eulerAngles(q)), ctx);
  }
};

template <>
struct Codec<Color> : PlainCopy<Color> {
  static void Read(const json& j, Color& c, ReadContext& ctx) {
    if (j.is_string()) {
      // A text that does not parse falls through to the error at the end, which covers both
      // notations.
      if (auto parsed = Color::FromHex(j.get<std::string>())) {
        c = *parsed;
        return;
      }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      // All elements are checked before one is used, so c is replaced whole or not at all. Three
      // numbers give an alpha of 1.
      bool ok = true;
      for (auto& x : j) ok = ok && x.is_number();
      if (ok) {
        c = Color{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                  j.size() == 4 ? j[3].get<float>() : 1.f};
        return;
      }
    }
    ctx.Error("expected a colour (\"#rrggbb\" or [r, g, b, a]), found " + Describe(j));
  }
  static json Write(const Color& c, WriteContext&) { return c.ToHex(); }
};

// ---- enums: STK_ENUM(CurrencyType, "Food", "Wood", "Iron") beside the enum ----
#define STK_ENUM(E, ...)                                                                         \
  inline constexpr auto StkEnumNames(E) {                                                        \
    return std::array<std::string_view, std::initializer_list<const char*>{__VA_ARGS__}.size()>{ \
        __VA_ARGS__};                                                                            \
  }

// Holds for an enum with an STK_ENUM beside it. The call is found through the enum's own
// namespace, so the macro has to stand in that namespace.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  StkEnumNames(e);
};

// The value is used as an index into the names, so the enum must count up from 0 without gaps, in
// the order of the names. A negative value becomes a huge index and gives "?" too.
template <NamedEnum E>
std::string_view EnumName(E e) {
  auto names = StkEnumNames(E{});
  auto i = static_cast<std::size_t>(e);
  return i < names.size() ? names[i] : std::string_view("?");
}

// Joins the names for error messages, as in "Food, Wood, Iron".
template <NamedEnum E>
std::string EnumList() {
  std::string list;
  for (auto n : StkEnumNames(E{})) list += (list.empty() ? "" : ", ") + std::string(n);
  return list;
}

template <NamedEnum E>
struct Codec<E> : PlainCopy<E> {
  static void Read(const json& j, E& v, ReadContext& ctx) {
    auto names = StkEnumNames(E{});
    // Names must match exactly, upper and lower case included. A number is taken as the index:
    // with three names 2 is accepted and 3 is an error.
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == s) {
          v = static_cast<E>(i);
          return;
        }
      }
      ctx.Error("\"" + s + "\" is not one of " + EnumList<E>());
    } else if (j.is_number_integer() && j.get<long long>() >= 0 &&
               j.get<long long>() < static_cast<long long>(names.size())) {
      v = static_cast<E>(j.get<int>());
    } else {
      ctx.Error("expected one of " + EnumList<E>() + ", found " + Describe(j));
    }
  }
  static json Write(const E& v, WriteContext&) { return std::string(EnumName(v)); }
};

// ---- records ----
template <class T>
class RecordBuilder;

// Tells records apart by whether T::Reflect can be called with a RecordBuilder<T>, so a struct
// opts in by declaring that function and needs no base class.
template <class T>
concept Record = requires(RecordBuilder<T>& b) {
  T::Reflect(b);
};

template <Record T>
const TypeInfo& RecordType();

void ReadFields(const TypeInfo& type, void* self, const json& j, ReadContext& ctx);
json WriteFields(const TypeInfo& type, const void* self, WriteContext& ctx);
void CopyFields(const TypeInfo& type, const void* src, void* dst, CopyContext& ctx);

// Has its own Copy in place of PlainCopy, because a field may hold a reference that must be
// redirected; plain assignment would leave it pointing into the source.
template <Record T>
struct Codec<T> {
  static void Read(const json& j, T& v, ReadContext& ctx) {
    ReadFields(RecordType<T>(), &v, j, ctx);
  }
  static json Write(const T& v, WriteContext& ctx) { return WriteFields(RecordType<T>(), &v, ctx); }
  static void Copy(const T& src, T& dst, CopyContext& ctx) {
    CopyFields(RecordType<T>(), &src, &dst, ctx);
  }
};

// ---- sequences ----
template <class T>
struct Codec<std::vector<T>> {
  static void Read(const json& j, std::vector<T>& v, ReadContext& ctx) {
    if (!j.is_array()) {
      ctx.Error("expected an array, found " + Describe(j));
      return;
    }
    // Sized first: deferred references point into the elements.
    v.clear();
    v.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ReadPath p(ctx, i);
      T item{};
      // vector<bool> packs its elements and cannot hand out a bool&, so the value is read into
      // item first. Other types are read in place, which gives deferred references the element's
      // final address.
      if constexpr (std::is_same_v<T, bool>) {
        Codec<bool>::Read(j[i], item, ctx);
        v[i] = item;
      } else {
        Codec<T>::Read(j[i], v[i], ctx);
      }
    }
  }
  static json Write(const std::vector<T>& v, WriteContext& ctx) {
    json a = json::array();
    for (const auto& x : v) a.push_back(Codec<T>::Write(x, ctx));
    return a;
  }
  // src and dst must be different vectors, as dst is emptied first. Elements go through their
  // codec so that references inside them are redirected as well.
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, CopyContext& ctx) {
    dst.clear();
    dst.resize(src.size());
    if constexpr (std::is_same_v<T, bool>) {
      dst = src;
    } else {
      for (std::size_t i = 0; i < src.size(); ++i) Codec<T>::Copy(src[i], dst[i], ctx);
    }
  }
};

// ---- references ----
template <>
struct Codec<SceneObject*> {
  static void Read(const json& j, SceneObject*& v, ReadContext& ctx) {
    // Cleared before anything else, so the field is null after an error and until the reference is
    // resolved.
    v = nullptr;
    if (j.is_null()) return;
    std::string ref;
    if (!ParseReference(j, ref)) {
      ctx.Error("expected an object reference \"@Path/To/Object\" or null, found " + Describe(j));
      return;
    }
    SceneObject** slot = &v;
    ctx.DeferReference(ref, [slot](SceneObject* o) {
      *slot = o;
      // An empty text tells the context that there was no error.
      return std::string();
    });
  }
  static json Write(SceneObject* const& v, WriteContext& ctx) {
    return v ? json(ctx.Reference(v)) : json(nullptr);
  }
  static void Copy(SceneObject* const& src, SceneObject*& dst, CopyContext& ctx) {
    dst = ctx.Map(src);
  }
};

// Reads a reference to a component of the object named by "@Path/To/Object#Type" into a
// field of type T*, once the scene's objects all exist. `what` ends the error given when the
// object has no component that is a T ("of the expected type Farm", "implementing IHealthBar").
template <class T>
void ReadComponentReference(const json& j, T*& v, ReadContext& ctx, std::string what) {
  // The old target is dropped at once; a JSON null then simply leaves the field empty.
  v = nullptr;
  if (j.is_null()) return;
  std::string ref;
  if (!ParseReference(j, ref)) {
    ctx.Error("expected a component reference \"@Path/To/Object#Type\" or null, found " +
              Describe(j));
    return;
  }
  T** slot = &v;
  // ref and what are captured by value because the callback outlives this call; the field itself
  // is captured by address.
  ctx.DeferReference(ref, [slot, ref, what = std::move(what)](SceneObject* o) {
    // dynamic_cast lets T be an interface that does not derive from Component. A missing object or
    // component gives null here, and the test below turns that into the error.
    Component* c = FindReferencedComponent(
        o, ref, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    *slot = dynamic_cast<T*>(c);
    if (!*slot) return std::string("\"@") + ref + "\" has no component " + what;
    return std::string();
  });
}

// A copied template's reference points at the copy of the component it named, or stays as it
// was when that component lies outside what was copied.
template <class T>
void CopyComponentReference(Component* srcComponent, T* const& src, T*& dst, CopyContext& ctx) {
  // The source comes in a second time as a Component because an interface pointer does not convert
  // to the type that the context maps.
  dst = srcComponent ? dynamic_cast<T*>(ctx.Map(srcComponent)) : nullptr;
  if (src && !dst) dst = src;
}

// Covers pointers to component types; an interface pointer needs a codec of its own built on the
// two functions above.
template <class T>
requires std::is_base_of_v<Component, T>
struct Codec<T*> {
  static void Read(const json& j, T*& v, ReadContext& ctx) {
    ReadComponentReference(j, v, ctx, std::string("of the expected type ") + T::StaticType().name);
  }
  static json Write(T* const& v, WriteContext& ctx) {
    return v ? json(ctx.Reference(v)) : json(nullptr);
  }
  static void Copy(T* const& src, T*& dst, CopyContext& ctx) {
    CopyComponentReference(static_cast<Component*>(src), src, dst, ctx);
  }
};

// ---- events: bindings to methods of components ----
void ReadBindings(const json& j, std::vector<SceneBinding>& bindings, ReadContext& ctx);
json WriteBindings(const std::vector<SceneBinding>& bindings, WriteContext& ctx);
void CopyBindings(const std::vector<SceneBinding>& src, std::vector<SceneBinding>& dst,
                  CopyContext& ctx);

// One codec serves events of any signature, since the bindings do not depend on A. Nothing but the
// bindings is read, written or copied, so whatever else the target event holds stays as it was.
template <class... A>
struct Codec<Event<A...>> {
  static void Read(const json& j, Event<A...>& e, ReadContext& ctx) {
    ReadBindings(j, e.bindings, ctx);
  }
  static json Write(const Event<A...>& e, WriteContext& ctx) {
    return WriteBindings(e.bindings, ctx);
  }
  static void Copy(const Event<A...>& src, Event<A...>& dst, CopyContext& ctx) {
    CopyBindings(src.bindings, dst.bindings, ctx);
  }
};

}  // namespace stk
