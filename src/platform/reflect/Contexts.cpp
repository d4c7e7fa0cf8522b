/*
 * Builds the JSON paths and messages of a read, and settles references once the scene's objects
 * exist. Errors take their prefix from the current file and path, which EnterFile and LeaveFile
 * swap as a stack. A deferred reference stores both as text at once, since reading has moved on by
 * the time ResolveReferences reports.
 */
#include "platform/reflect/Contexts.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"

namespace stk {

std::string ReadContext::JsonPath() const {
  std::string p;
  for (auto& s : path_) {
    p += '/';
    p += s;
  }
  return p.empty() ? "/" : p;
}

void ReadContext::Error(const std::string& message) {
  errors_.push_back(file_ + ": " + JsonPath() + ": " + message);
}

void ReadContext::EnterFile(std::string file) {
  outer_.push_back({std::move(file_), std::move(path_)});
  file_ = std::move(file);
  path_.clear();
}

void ReadContext::LeaveFile() {
  // Needs an earlier EnterFile that is still open: back() of an empty outer_ is undefined.
  file_ = std::move(outer_.back().file);
  path_ = std::move(outer_.back().path);
  outer_.pop_back();
}

void ReadContext::DeferReference(std::string ref, std::function<std::string(SceneObject*)> assign) {
  fixups_.push_back({file_, JsonPath(), std::move(ref), std::move(assign)});
}

SceneObject* ReadContext::ResolvePath(Scene& s, const std::string& path) const {
  return s.Find(path);
}

void ReadContext::ResolveReferences(Scene& s) {
  // An assignment may defer more references (a binding's reference argument).
  for (std::size_t i = 0; i < fixups_.size(); ++i) {
    // Moved out first, because assign may grow fixups_ and so invalidate a reference into it. The
    // ref "A/B#Door" is looked up as "A/B"; without a '#', find gives npos and the whole text is
    // used.
    Fixup f = std::move(fixups_[i]);
    std::string objectPath = f.ref.substr(0, f.ref.find('#'));
    SceneObject* o = objectPath.empty() ? nullptr : s.Find(objectPath);
    if (!o) {
      errors_.push_back(f.file + ": " + f.jsonPath + ": \"@" + f.ref +
                        "\" names no object of the scene");
      continue;
    }
    std::string err = f.assign(o);
    if (!err.empty()) errors_.push_back(f.file + ": " + f.jsonPath + ": " + err);
  }
  fixups_.clear();
}

std::string WriteContext::Reference(const SceneObject* o) const {
  return o ? "@" + o->Path() : std::string();
}

std::string WriteContext::Reference(const Component* c) const {
  return c && c->Object() ? "@" + c->Object()->Path() + "#" + c->Type().name : std::string();
}

}  // namespace stk
