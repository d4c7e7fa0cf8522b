#pragma once
// Events with zero or one argument. Listeners run in the order they were added; adding or
// removing a listener while the event runs affects the next invocation, not the running one.
// Listeners bound in scene data (SceneBinding) run first and are copied with their object;
// listeners added by code are not copied.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/SceneBinding.h"

namespace stk {

using ListenerId = std::uint32_t;

template <class... Args>
class Event {
  static_assert(sizeof...(Args) <= 1, "events carry zero or one argument");

 public:
  using Callback = std::function<void(Args...)>;

  ListenerId AddListener(Callback cb) {
    auto next = Detach();
    ListenerId id = ++lastId_;
    next->push_back({id, std::move(cb)});
    return id;
  }
  void RemoveListener(ListenerId id) {
    if (!listeners_) return;
    auto next = Detach();
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.reset(); }
  std::size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }

  void Invoke(Args... args) const {
    if (!bindings.empty()) InvokeBindings(args...);
    if (!listeners_ || listeners_->empty()) return;
    auto snapshot = listeners_;  // keeps this invocation's list alive and unchanged
    for (const auto& e : *snapshot) e.cb(args...);
  }

  // Bound in scene data; part of the object's copied state.
  std::vector<SceneBinding> bindings;

 private:
  struct Entry {
    ListenerId id;
    Callback cb;
  };
  using List = std::vector<Entry>;

  // Copy on write: a running Invoke holds the old list.
  List* Detach() {
    if (!listeners_) {
      listeners_ = std::make_shared<List>();
    } else if (listeners_.use_count() > 1) {
      listeners_ = std::make_shared<List>(*listeners_);
    }
    return listeners_.get();
  }

  void InvokeBindings(Args... args) const {
    auto copy = bindings;  // a bound method may change the list
    if constexpr (sizeof...(Args) == 0) {
      for (const auto& b : copy) b.Invoke();
    } else {
      for (const auto& b : copy) b.Invoke(ToBindArg(args...));
    }
  }

  std::shared_ptr<List> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace stk
