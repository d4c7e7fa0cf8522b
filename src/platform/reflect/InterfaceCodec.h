#pragma once
// Scene references to an interface a component implements. A rule's field typed by a small
// interface declared beside it (IHealthBar* healthUI) reads, writes and copies exactly like
// a field typed by the component itself: the scene names the component ("@Path#HealthUI"),
// the reference is written back the same way, and a copied template points at its own copy.
// An interface opts in with STK_INTERFACE(Name) in its public part:
//
//   class IHealthBar {
//     STK_INTERFACE(IHealthBar)
//    public:
//     virtual ~IHealthBar() = default;
//     virtual void Set(float current, float max) = 0;
//   };
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/reflect/Codec.h"

#define STK_INTERFACE(I) \
 public:                 \
  static constexpr std::string_view InterfaceName() { return #I; }

namespace stk {

template <class T>
concept SceneInterface = std::is_polymorphic_v<T> && !std::is_base_of_v<Component, T> && requires {
  { T::InterfaceName() } -> std::convertible_to<std::string_view>;
};

template <SceneInterface T>
struct Codec<T*> {
  static void Read(const json& j, T*& v, ReadContext& ctx) {
    ReadComponentReference(j, v, ctx, "implementing " + std::string(T::InterfaceName()));
  }
  static json Write(T* const& v, WriteContext& ctx) {
    const Component* c = dynamic_cast<const Component*>(v);
    return c ? json(ctx.Reference(c)) : json(nullptr);
  }
  static void Copy(T* const& src, T*& dst, CopyContext& ctx) {
    CopyComponentReference(dynamic_cast<Component*>(src), src, dst, ctx);
  }
};

}  // namespace stk
