#pragma once
// A pool of copies of one object template. Copies are made up front (Init) and on demand
// (Take on an empty queue), handed out and taken back, and never destroyed: they belong to
// the scene for the rest of its life.
#include <algorithm>
#include <deque>
#include <string>

#include <fmt/format.h>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Instantiate.h"

namespace stk {

template <class T>
class Pool {
 public:
  Pool(T* templ, SceneObject* parent, int capacity)
      : _template(templ), _parent(parent), _capacity(std::max(capacity, 0)) {}

  // Number of copies made so far; also the number the next copy is named with.
  int totalCount = 0;

  Event<T*> OnCreate;
  Event<T*> OnTake;
  Event<T*> OnBack;

  void Init() {
    for (int i = 0; i < _capacity; ++i) {
      if (T* copy = CreateNew()) _freeQueue.push_back(copy);
    }
  }

  // One new copy, named "<template> (<number>)", announced on OnCreate; not queued.
  T* CreateNew() {
    if (!_template) {
      Log::Error("Pool has no template to copy [!!!]");
      return nullptr;
    }
    T* copy = Instantiate<T>(_template, _parent);
    if (!copy) {
      Log::Error("Pool could not copy " + _template->Name() + " [!!!]");
      return nullptr;
    }
    copy->Object()->SetName(fmt::format("{0} ({1})", _template->Name(), totalCount));
    OnCreate.Invoke(copy);
    ++totalCount;
    return copy;
  }

  // The oldest idle copy, or a new one when none is idle; null only without a template.
  T* Take() {
    T* copy = nullptr;
    if (_freeQueue.empty()) {
      copy = CreateNew();
    } else {
      copy = _freeQueue.front();
      _freeQueue.pop_front();
    }
    if (copy) {
      ++_takenCount;
      OnTake.Invoke(copy);
    }
    return copy;
  }

  // A copy that is already idle is refused: queueing it twice would hand it out twice.
  void BackToQueue(T* instance) {
    if (!instance) return;
    if (std::find(_freeQueue.begin(), _freeQueue.end(), instance) != _freeQueue.end()) {
      Log::Error(instance->Name() + " is already back in its pool [!!!]", instance);
      return;
    }
    _freeQueue.push_back(instance);
    --_takenCount;
    OnBack.Invoke(instance);
  }

  int FreeCount() const { return static_cast<int>(_freeQueue.size()); }
  // Copies handed out and not yet back; with the idle ones they make every copy made.
  int TakenCount() const { return _takenCount; }
  int Capacity() const { return _capacity; }
  T* Template() const { return _template; }

 private:
  T* _template;
  SceneObject* _parent;
  int _capacity;
  std::deque<T*> _freeQueue;
  int _takenCount = 0;
};

}  // namespace stk
