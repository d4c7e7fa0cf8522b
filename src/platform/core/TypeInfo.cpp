/*
 * Finds reflected types, fields and methods by name in linear scans where the first match wins,
 * and calls the method that a scene binding points at. TypeRegistry holds each TypeInfo through a
 * unique_ptr, so a reference returned by Add stays valid while types_ grows.
 */
#include "platform/core/TypeInfo.h"

#include <variant>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace stk {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (auto& m : methods) {
    if (m.name == method) return &m;
  }
  return base ? base->FindMethod(method) : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    // Compares addresses, not names, so a type has to be represented by one record.
    if (t == &other) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::Get() {
  // Built on first use, so registration from another file's static initialiser works in whatever
  // order those run.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  types_.push_back(std::move(info));
  return *types_.back();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (auto& t : types_) {
    if (t->name == name) return t.get();
  }
  return nullptr;
}

// ---- scene bindings ----

void SceneBinding::Invoke() const { Invoke(BindArg{}); }

void SceneBinding::Invoke(const BindArg& eventArg) const {
  if (!target || !method || !method->invoke) return;
  // A target whose object is gone (destroyed) is skipped, as a missing listener would be.
  if (target->Object() && target->Object()->IsDestroyed()) return;
  // An argument fixed in the binding wins over the one the event brings.
  const BindArg& arg = hasFixedArg ? fixedArg : eventArg;
  method->invoke(target, arg);
}

}  // namespace stk
