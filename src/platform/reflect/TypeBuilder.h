/*
 * Turns a type's static Reflect function into a TypeInfo: fields become closures that read, write
 * and copy one member through Codec, and methods become closures that unpack a BindArg and call
 * the member function. Each description is built once, on first use, inside a function-local
 * static. The TypeInfo goes to TypeRegistry before Reflect runs and the builders then fill it
 * through a reference, so it must stay at the same address after Add. The closures cast their
 * object pointers without a check, so a caller must pass an object of the type that the TypeInfo
 * describes.
 */
#pragma once
// Registration of component and record types.
//
//   class Farm : public Component {
//     STK_COMPONENT(Farm)
//    public:
//     static void Reflect(TypeBuilder<Farm>& t) {
//       t.Field("slsName", &Farm::slsName).Method("ApplyIncome", &Farm::ApplyIncome);
//     }
//     ...
//   };
//   // Farm.cpp
//   STK_REGISTER_COMPONENT(Farm)
//
// Records (plain data) have the same Reflect with a RecordBuilder and need no registration.
#include <memory>
#include <string>
#include <type_traits>

#include "platform/reflect/Codec.h"

namespace stk {

namespace detail {

// Strips const and references first, so a const std::string& parameter counts as String. The final
// static_assert depends on D, so it fires only when a method with an unsupported parameter type is
// bound.
template <class P>
ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<P>;
  // Must come before the integral test, because std::is_integral_v<bool> is true and a bool would
  // be recorded as Int.
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgKind::String;
  else if constexpr (std::is_same_v<D, SceneObject*>)
    return ArgKind::Object;
  else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Component, std::remove_pointer_t<D>>)
    return ArgKind::Component;
  else
    static_assert(
        sizeof(D) == 0,
        "a bindable method takes no argument, or a number, bool, text, object or component");
}

// Converts whatever the BindArg holds to the parameter's type. A kind with no conversion gives
// false, zero, an empty string or null instead of an error, so the bound method still runs.
template <class P>
std::remove_cvref_t<P> FromBindArg(const BindArg& a) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return false;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    // The step through int drops the fraction towards zero: 2.9f gives 2 and -2.9f gives -2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(static_cast<int>(*f));
    if (auto* b = std::get_if<bool>(&a)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    return D{};
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
  } else if constexpr (std::is_same_v<D, SceneObject*>) {
    if (auto* o = std::get_if<SceneObject*>(&a)) return *o;
    if (auto* c = std::get_if<Component*>(&a)) return *c ? (*c)->Object() : nullptr;
    return nullptr;
  } else {
    using T = std::remove_pointer_t<D>;
    // Gives null for a component of another type as well as for a null one, so bound methods must
    // be ready for a null pointer.
    if (auto* c = std::get_if<Component*>(&a)) return dynamic_cast<T*>(*c);
    if (auto* o = std::get_if<SceneObject*>(&a)) return *o ? (*o)->GetComponent<T>() : nullptr;
    return nullptr;
  }
}

// The closures hold the member pointer by value. Owner must be the type whose address the void*
// was made from, because the cast back from void* adjusts nothing.
template <class Owner, class M>
FieldInfo MakeField(const std::string& name, M Owner::*member) {
  FieldInfo f;
  f.name = name;
  f.read = [member](void* self, const json& j, ReadContext& ctx) {
    Codec<M>::Read(j, static_cast<Owner*>(self)->*member, ctx);
  };
  f.write = [member](const void* self, WriteContext& ctx) {
    return Codec<M>::Write(static_cast<const Owner*>(self)->*member, ctx);
  };
  f.copy = [member](const void* src, void* dst, CopyContext& ctx) {
    Codec<M>::Copy(static_cast<const Owner*>(src)->*member, static_cast<Owner*>(dst)->*member, ctx);
  };
  return f;
}

}  // namespace detail

template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(TypeInfo& info) : info_(info) {}
  template <class M>
  RecordBuilder& Field(const std::string& name, M T::*member) {
    info_.fields.push_back(detail::MakeField<T, M>(name, member));
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <Record T>
const TypeInfo& RecordType() {
  static const TypeInfo& info = []() -> const TypeInfo& {
    auto owned = std::make_unique<TypeInfo>();
    // Taken before the move, since owned is null once the registry has it.
    TypeInfo& ref = *owned;
    TypeRegistry::Get().Add(std::move(owned));
    RecordBuilder<T> b(ref);
    T::Reflect(b);
    return ref;
  }();
  return info;
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Handler order: -3, -2, -1 or 0 (default); lower runs first.
  TypeBuilder& Order(int order) {
    info_.handlerOrder = order;
    return *this;
  }

  // Inherits the fields and methods of a registered base component type.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    // Asking for the base's StaticType registers it now if that has not happened yet, so its field
    // list is complete whatever order the source files initialise in.
    const TypeInfo& base = B::StaticType();
    info_.base = &base;
    // Replaces any order set earlier, so a type that wants its own order calls Base first and
    // Order afterwards.
    info_.handlerOrder = base.handlerOrder;
    for (const FieldInfo& bf : base.fields) {
      FieldInfo f = bf;
      // Base fields address the base part of the object.
      f.read = [r = bf.read](void* self, const json& j, ReadContext& ctx) {
        // The void* holds the address of a T, and the B part may lie at an offset inside it, which
        // only a cast from T* to B* applies. Copies nest: if C names base B and B names base A, a
        // field of A read on a C object goes from C to B to A, one cast per level.
        r(static_cast<B*>(static_cast<T*>(self)), j, ctx);
      };
      f.write = [w = bf.write](const void* self, WriteContext& ctx) {
        return w(static_cast<const B*>(static_cast<const T*>(self)), ctx);
      };
      f.copy = [c = bf.copy](const void* src, void* dst, CopyContext& ctx) {
        c(static_cast<const B*>(static_cast<const T*>(src)), static_cast<B*>(static_cast<T*>(dst)),
          ctx);
      };
      // Inherited fields land where Base is called, so calling it first lists them ahead of the
      // type's own.
      info_.fields.push_back(std::move(f));
    }
    return *this;
  }

  // Owner is deduced apart from T because &T::x has the type of the class that declares x, which
  // may be a base. The cast to M T::* makes the closures start from a T address, like the type's
  // other fields.
  template <class M, class Owner>
  TypeBuilder& Field(const std::string& name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    info_.fields.push_back(detail::MakeField<T, M>(name, static_cast<M T::*>(member)));
    return *this;
  }

  // Methods that scene data binds to (buttons, events, animation events). Return values are
  // ignored.
  template <class R, class Owner>
  TypeBuilder& Method(const std::string& name, R (Owner::*fn)()) {
    MethodInfo m;
    m.name = name;
    m.invoke = [fn](Component* c, const BindArg&) { (static_cast<T*>(c)->*fn)(); };
    info_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class Owner, class P>
  TypeBuilder& Method(const std::string& name, R (Owner::*fn)(P)) {
    MethodInfo m;
    m.name = name;
    m.arg = detail::ArgKindOf<P>();
    if constexpr (std::is_pointer_v<std::remove_cvref_t<P>> &&
                  std::is_base_of_v<Component, std::remove_pointer_t<std::remove_cvref_t<P>>>) {
      m.argType = nullptr;  // resolved lazily: the argument's type may register later
    }
    // The converted argument is a temporary that lives until the call returns, so a method taking
    // a const std::string& must copy the text to keep it.
    m.invoke = [fn](Component* c, const BindArg& a) {
      (static_cast<T*>(c)->*fn)(detail::FromBindArg<P>(a));
    };
    info_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Runs inside the initialisation of T's StaticType static, so Reflect must not ask for T's own
// StaticType.
template <class T>
const TypeInfo& RegisterComponentType(const char* name) {
  auto owned = std::make_unique<TypeInfo>();
  TypeInfo& info = *owned;
  info.name = name;
  // An abstract type cannot be constructed, so its factory stays unset; it can still be registered
  // and serve as a base.
  if constexpr (!std::is_abstract_v<T>) {
    info.factory = [] { return std::unique_ptr<Component>(new T()); };
  }
  // Also true for types derived from T, and false for null.
  info.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  // Moves from the Component part to the start of T before the type is lost, which gives the
  // address the field closures expect.
  info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
  TypeRegistry::Get().Add(std::move(owned));
  TypeBuilder<T> b(info);
  T::Reflect(b);
  return info;
}

}  // namespace stk

// In the class body.
#define STK_COMPONENT(T)                                                \
 public:                                                                \
  static const ::stk::TypeInfo& StaticType();                           \
  const ::stk::TypeInfo& Type() const override { return StaticType(); } \
                                                                        \
 private:

// In the .cpp file, at namespace scope inside namespace stk (or with a qualified name).
#define STK_REGISTER_COMPONENT(T)                                             \
  const ::stk::TypeInfo& T::StaticType() {                                    \
    static const ::stk::TypeInfo& info = ::stk::RegisterComponentType<T>(#T); \
    return info;                                                              \
  }                                                                           \
  namespace {                                                                 \
  [[maybe_unused]] const bool stk_registered_##T = (T::StaticType(), true);   \
  }
