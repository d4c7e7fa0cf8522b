/*
 * Does the untemplated part of reading, writing and copying scene data. The field functions walk a
 * type's field list and leave the values to the functions stored with each field. Bindings and
 * references name objects that may not exist yet, so reading hands callbacks to the context, and
 * these fill the slots later. The slots are plain addresses, so the storage they point into must
 * stay in place until then. Problems go to the context as text and reading goes on with the next
 * item.
 */
#include "platform/reflect/Codec.h"

#include "platform/core/Log.h"

namespace stk {

std::string Describe(const json& j) {
  std::string text = j.dump();
  // 57 characters and three dots make 60, the longest text returned.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

// Drops the "@" but keeps any "#Type" for FindReferencedComponent: "@A/B#Farm" gives "A/B#Farm". A
// lone "@" is refused, and ref is unchanged on failure.
bool ParseReference(const json& j, std::string& ref) {
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if (s.size() < 2 || s[0] != '@') return false;
  ref = s.substr(1);
  return true;
}

Component* FindReferencedComponent(SceneObject* o, const std::string& ref,
                                   const std::function<bool(Component*)>& accept) {
  if (!o) return nullptr;
  std::size_t hash = ref.find('#');
  std::string typeName = hash == std::string::npos ? std::string() : ref.substr(hash + 1);
  for (auto& c : o->Components()) {
    if (!typeName.empty()) {
      bool named = false;
      // Walks up the base types, so naming a base type also finds a component derived from it.
      for (const TypeInfo* t = &c->Type(); t; t = t->base) named = named || t->name == typeName;
      if (!named) continue;
    }
    if (accept(c.get())) return c.get();
  }
  return nullptr;
}

void ReadFields(const TypeInfo& type, void* self, const json& j, ReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Error("expected an object of " + (type.name.empty() ? std::string("fields") : type.name) +
              ", found " + Describe(j));
    return;
  }
  // Driven by the keys present in the data: a field the data leaves out keeps the value it had,
  // and an unknown key does not stop the others.
  for (auto it = j.begin(); it != j.end(); ++it) {
    ReadPath p(ctx, it.key());
    const FieldInfo* f = type.FindField(it.key());
    if (!f) {
      ctx.Error("\"" + it.key() + "\" is not a field of " +
                (type.name.empty() ? std::string("this record") : type.name));
      continue;
    }
    f->read(self, it.value(), ctx);
  }
}

json WriteFields(const TypeInfo& type, const void* self, WriteContext& ctx) {
  json out = json::object();
  for (const FieldInfo& f : type.fields) out[f.name] = f.write(self, ctx);
  return out;
}

void CopyFields(const TypeInfo& type, const void* src, void* dst, CopyContext& ctx) {
  for (const FieldInfo& f : type.fields) f.copy(src, dst, ctx);
}

namespace {

// Returns an error text, empty when all went well. Plain values go straight into the binding; a
// reference is handed back in componentRef, since its object has to be looked up by the caller.
std::string ReadFixedArg(const MethodInfo& m, const json& arg, SceneBinding& b,
                         SceneObject*& objectArg, std::string& componentRef) {
  switch (m.arg) {
    case ArgKind::None:
      return "method " + m.name + " takes no argument";
    case ArgKind::Int:
      if (!arg.is_number_integer()) return "expected an integer argument, found " + Describe(arg);
      b.fixedArg = arg.get<int>();
      return {};
    case ArgKind::Float:
      if (!arg.is_number()) return "expected a number argument, found " + Describe(arg);
      b.fixedArg = arg.get<float>();
      return {};
    case ArgKind::Bool:
      if (!arg.is_boolean()) return "expected true or false as argument, found " + Describe(arg);
      b.fixedArg = arg.get<bool>();
      return {};
    case ArgKind::String:
      if (!arg.is_string()) return "expected a text argument, found " + Describe(arg);
      b.fixedArg = arg.get<std::string>();
      return {};
    case ArgKind::Object:
    case ArgKind::Component: {
      std::string ref;
      if (arg.is_null()) {
        b.fixedArg = static_cast<SceneObject*>(nullptr);
        return {};
      }
      if (!ParseReference(arg, ref)) return "expected a reference argument, found " + Describe(arg);
      componentRef = ref;
      (void)objectArg;
      return {};
    }
  }
  return {};
}

}  // namespace

void ReadBindings(const json& j, std::vector<SceneBinding>& bindings, ReadContext& ctx) {
  if (!j.is_array()) {
    ctx.Error("expected an array of bindings, found " + Describe(j));
    return;
  }
  bindings.clear();
  // Sized once, because the callbacks below keep the addresses of elements. A bad item leaves a
  // default binding at its index, so later ones do not shift.
  bindings.resize(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    ReadPath p(ctx, i);
    const json& item = j[i];
    std::string ref;
    // The keys are tested with contains first, since indexing a const JSON object by a missing key
    // is not allowed.
    if (!item.is_object() || !item.contains("target") || !ParseReference(item["target"], ref) ||
        !item.contains("method") || !item["method"].is_string()) {
      ctx.Error("expected a binding {\"target\": \"@Object#Type\", \"method\": \"Name\"}, found " +
                Describe(item));
      continue;
    }
    std::string method = item["method"].get<std::string>();
    json arg = item.contains("arg") ? item["arg"] : json();
    bool hasArg = item.contains("arg");
    SceneBinding* slot = &bindings[i];
    ReadContext* c = &ctx;
    // Runs after this loop has ended, so the texts and the argument are captured by value. The
    // binding and the context are captured by address and must outlive the callback.
    ctx.DeferReference(ref, [slot, ref, method, arg, hasArg, c](SceneObject* o) -> std::string {
      const MethodInfo* found = nullptr;
      Component* target = FindReferencedComponent(o, ref, [&](Component* comp) {
        // The search stops at the first component accepted, so found is left holding the method of
        // the very component returned.
        found = comp->Type().FindMethod(method);
        return found != nullptr;
      });
      if (!target) return "\"@" + ref + "\" has no component with a method " + method;
      slot->target = target;
      slot->method = found;
      if (!hasArg) return {};
      slot->hasFixedArg = true;
      SceneObject* unused = nullptr;
      std::string argRef;
      std::string err = ReadFixedArg(*found, arg, *slot, unused, argRef);
      if (!err.empty() || argRef.empty()) return err;
      // A reference argument is resolved as one more reference of the file.
      const MethodInfo* m = found;
      // Called from inside a deferred callback, so the context must accept new references while it
      // is resolving earlier ones.
      c->DeferReference(argRef, [slot, m, argRef](SceneObject* ao) -> std::string {
        if (m->arg == ArgKind::Object) {
          slot->fixedArg = ao;
          return {};
        }
        // With no type named in the reference, the object's first component is taken.
        Component* comp = FindReferencedComponent(ao, argRef, [](Component*) { return true; });
        if (!comp) return "\"@" + argRef + "\" has no component";
        slot->fixedArg = comp;
        return {};
      });
      return {};
    });
  }
}

json WriteBindings(const std::vector<SceneBinding>& bindings, WriteContext& ctx) {
  json a = json::array();
  for (const SceneBinding& b : bindings) {
    json item = {{"target", ctx.Reference(b.target)}, {"method", b.method ? b.method->name : ""}};
    a.push_back(std::move(item));
  }
  return a;
}

void CopyBindings(const std::vector<SceneBinding>& src, std::vector<SceneBinding>& dst,
                  CopyContext& ctx) {
  // Copies everything first and then redirects the object pointers. The method pointer stays, as
  // it describes the type and not one instance; get_if gives null for other kinds of argument,
  // which are left as copied.
  dst = src;
  for (SceneBinding& b : dst) {
    b.target = ctx.Map(b.target);
    if (auto* o = std::get_if<SceneObject*>(&b.fixedArg)) *o = ctx.Map(*o);
    if (auto* c = std::get_if<Component*>(&b.fixedArg)) *c = ctx.Map(*c);
  }
}

}  // namespace stk
