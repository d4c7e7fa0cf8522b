#pragma once
// A listener bound in scene data: a method of a component, registered for binding by its
// type, with an optional fixed argument. Without a fixed argument, a one-argument method
// receives the event's own argument.
#include <string>
#include <type_traits>
#include <variant>

namespace stk {

class Component;
class SceneObject;
struct MethodInfo;

using BindArg =
    std::variant<std::monostate, int, float, bool, std::string, SceneObject*, Component*>;

inline BindArg ToBindArg(int v) { return v; }
inline BindArg ToBindArg(float v) { return v; }
inline BindArg ToBindArg(double v) { return static_cast<float>(v); }
inline BindArg ToBindArg(bool v) { return v; }
inline BindArg ToBindArg(const std::string& v) { return v; }
inline BindArg ToBindArg(SceneObject* v) { return v; }
template <class T>
requires std::is_base_of_v<Component, T> BindArg ToBindArg(T* v) {
  return static_cast<Component*>(v);
}
template <class T>
requires std::is_enum_v<T> BindArg ToBindArg(T v) { return static_cast<int>(v); }

// Any other event argument (a vector, a record) is not handed to bound methods: they take a
// fixed argument or none.
template <class T>
requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_pointer_v<T> &&
         !std::is_convertible_v<T, std::string>) BindArg ToBindArg(const T&) {
  return {};
}

struct SceneBinding {
  Component* target = nullptr;
  const MethodInfo* method = nullptr;
  bool hasFixedArg = false;
  BindArg fixedArg;

  void Invoke() const;
  void Invoke(const BindArg& eventArg) const;
};

}  // namespace stk
