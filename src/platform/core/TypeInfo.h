#pragma once
// What the engine knows of a component or record type: its name, factory, handler order, the
// fields that scene data sets (read, write, copy) and the methods scene data may bind to.
// The scene loader, the copier and the state dump all work from this, so a field is
// declared once, in the type's Reflect function.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneBinding.h"

namespace stk {

class Component;
class ReadContext;
class WriteContext;
class CopyContext;

enum class ArgKind { None, Int, Float, Bool, String, Object, Component };

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  const struct TypeInfo* argType = nullptr;  // for ArgKind::Component
  std::function<void(Component*, const BindArg&)> invoke;
};

struct FieldInfo {
  std::string name;
  std::string typeName;
  // `owner` points at the registered type itself (see TypeInfo::Self).
  std::function<void(void* owner, const nlohmann::ordered_json&, ReadContext&)> read;
  std::function<nlohmann::ordered_json(const void* owner, WriteContext&)> write;
  std::function<void(const void* src, void* dst, CopyContext&)> copy;
};

struct TypeInfo {
  std::string name;
  int handlerOrder = 0;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> factory;  // components only
  std::function<bool(const Component*)> isInstance;     // components only
  std::function<void*(Component*)> self;                // components only
  std::vector<FieldInfo> fields;                        // base fields first
  std::vector<MethodInfo> methods;                      // own methods first, then the base's

  bool IsComponent() const { return static_cast<bool>(factory) || static_cast<bool>(isInstance); }
  bool IsInstance(const Component* c) const { return c && isInstance && isInstance(c); }
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
};

}  // namespace stk
