#pragma once

#include <cstddef>
#include <vector>

namespace stk {

// The live members of one kind of component, in no fixed order. A member joins when it is
// enabled and leaves when it is disabled or freed, each in constant time (pooled citizens and
// zombies come and go by the hundred), so a per-frame pass reads this list instead of walking
// the scene. A component holds one entry as a field; a copy of the component is not listed.
template <class T>
class ActiveList {
 public:
  ActiveList() = default;
  ActiveList(const ActiveList&) {}
  ActiveList& operator=(const ActiveList&) { return *this; }
  ~ActiveList() { Leave(); }

  static const std::vector<T*>& Members() { return Items(); }

  void Join(T* member) {
    if (at_ != kNotListed) return;
    at_ = Items().size();
    Items().push_back(member);
    Entries().push_back(this);
  }

  // Swap-remove: the last member takes the leaver's place and learns its new index.
  void Leave() {
    if (at_ == kNotListed) return;
    std::vector<T*>& items = Items();
    std::vector<ActiveList*>& entries = Entries();
    items[at_] = items.back();
    entries[at_] = entries.back();
    entries[at_]->at_ = at_;
    items.pop_back();
    entries.pop_back();
    at_ = kNotListed;
  }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
  static std::vector<ActiveList*>& Entries() {
    static std::vector<ActiveList*> entries;
    return entries;
  }
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::size_t at_ = kNotListed;
};

}  // namespace stk
