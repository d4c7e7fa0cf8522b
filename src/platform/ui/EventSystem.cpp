/*
 * Turns a frame's queued pointer samples into down, drag, up and click calls on components.
 * Process clears the last frame's results, drains the queue, runs the samples through Handle and
 * then sends drags for pointers still held. A down finds its target with Raycast and HandlerFor
 * and stores that object's id; drag and up look the id up again, so an object that has died or
 * gone inactive gets nothing.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/PointerMapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace stk {

EventSystem& EventSystem::Get() {
  if (EventSystem* found = Find()) return *found;
  auto owned = std::make_shared<EventSystem>();
  EventSystem* es = owned.get();
  Engine::Get().SetService<EventSystem>(std::move(owned));
  Engine::Get().AddHook(FramePhase::Input, [es] { es->Process(); });
  return *es;
}

EventSystem* EventSystem::Find() { return Engine::Get().Service<EventSystem>(); }

void EventSystem::Process() {
  released_.clear();
  primaryReleased_ = primaryPressed_ = false;
  InputBatch batch = queue_.Drain();
  if (batch.quitRequested) Engine::Get().RequestQuit();
  keys_ = std::move(batch.keys);

  // Start positions are taken before any sample, so several moves of a held pointer make one
  // delta: from (100, 50) through (110, 50) to (130, 50) gives a single drag of (30, 0).
  for (auto& [id, h] : held_) h.frameStart = h.data->position;
  for (const PointerSample& s : batch.pointers) Handle(s);
  // Collected first: a drag handler may press or release nothing, but stay safe anyway.
  std::vector<int> ids;
  for (auto& [id, h] : held_) ids.push_back(id);
  for (int id : ids) {
    if (auto it = held_.find(id); it != held_.end()) UpdateDelta(it->second);
  }
}

void EventSystem::Handle(const PointerSample& s) {
  lastPositions_[s.id] = s.position;
  switch (s.phase) {
    case PointerSample::Phase::Down:
      Down(s);
      break;
    case PointerSample::Phase::Move:
      if (auto it = held_.find(s.id); it != held_.end()) it->second.data->position = s.position;
      break;
    case PointerSample::Phase::Up:
      // Up uses its held_ entry without a check, so an id that is not held must be stopped here.
      if (held_.count(s.id)) Up(s.id, s.position, true);
      break;
  }
}

void EventSystem::Down(const PointerSample& s) {
  // A second down without an up (a lost release): end the old press first, without a click.
  if (auto it = held_.find(s.id); it != held_.end()) Up(s.id, it->second.data->position, false);

  Held h;
  h.data = std::make_unique<PointerEventData>();
  h.data->pointerId = s.id;
  h.data->position = h.data->pressPosition = s.position;
  h.data->pressTime = Time::RealTimeSinceStart();
  h.frameStart = s.position;
  // Asked before this pointer enters held_; otherwise a finger would find itself there and never
  // count as primary.
  h.primary = IsPrimaryCandidate(s.id);
  SceneObject* hit = Raycast(s.position);
  SceneObject* handler = HandlerFor(hit);
  // The desktop's wheel and pan pointers stand for gestures on the town: a button under the
  // cursor must not be pressed by them.
  bool synthetic = s.id >= PointerMapper::kWheelPointerA && s.id < PointerMapper::kFirstFinger;
  if (synthetic && handler && !ReachesWorld(hit, handler)) handler = nullptr;
  h.handlerId = handler ? handler->Id() : 0;
  // The record lives on the heap, so this reference stays good when h is moved into the map.
  PointerEventData& data = *h.data;
  const bool primary = h.primary;
  // Stored before the down is delivered, so a handler can already find the record through Pointer.
  held_[s.id] = std::move(h);
  if (primary) primaryPressed_ = true;
  if (handler) Deliver(handler, &Component::OnPointerDown, data);
  if (primary && worldPress_ && ReachesWorld(hit, handler)) worldPress_(s.position);
}

bool EventSystem::ReachesWorld(SceneObject* hit, SceneObject* handler) {
  if (!hit) return true;
  if (!handler) return false;  // a panel that only blocks
  return !handler->GetComponent<Button>() && !handler->GetComponent<Slider>();
}

void EventSystem::Up(int id, glm::vec2 position, bool allowClick) {
  auto it = held_.find(id);
  Held& h = it->second;
  h.data->position = position;
  UpdateDelta(h);
  it = held_.find(id);  // a drag handler may have pressed other pointers meanwhile
  if (it == held_.end()) return;
  // Taken out of the map before up and click go out, so handlers no longer see this pointer as
  // held while its record stays alive.
  Held released = std::move(it->second);
  held_.erase(it);
  if (released.primary) primaryReleased_ = true;
  if (SceneObject* target = HandlerObject(released)) {
    Deliver(target, &Component::OnPointerUp, *released.data);
    // The hit test runs again after the up handlers, so a target they switched off gets no click.
    if (allowClick && HandlerAt(position) == target)
      Deliver(target, &Component::OnPointerClick, *released.data);
  }
  released_.push_back(std::move(released.data));
}

void EventSystem::UpdateDelta(Held& h) {
  PointerEventData& data = *h.data;
  data.delta = data.position - h.frameStart;
  // Moving the start forward keeps a second call in the same frame from reporting the same
  // movement twice.
  h.frameStart = data.position;
  if (data.delta == glm::vec2(0.0f)) return;
  data.dragging = true;
  if (SceneObject* target = HandlerObject(h)) Deliver(target, &Component::OnDrag, data);
}

bool EventSystem::IsPrimaryCandidate(int id) const {
  if (id == PointerMapper::kMousePointer) return true;
  if (id < PointerMapper::kFirstFinger) return false;
  for (const auto& [other, h] : held_) {
    if (other >= PointerMapper::kFirstFinger) return false;
  }
  return true;
}

SceneObject* EventSystem::HandlerObject(const Held& h) const {
  if (h.handlerId == 0) return nullptr;
  SceneObject* o = Engine::Get().FindAlive(h.handlerId);
  return o && o->ActiveInHierarchy() ? o : nullptr;
}

bool EventSystem::IsPointerOverWidget(int pointerId) const {
  // Positions are kept after a release and for moves without a press, so this also answers for a
  // hovering mouse.
  auto it = lastPositions_.find(pointerId);
  return it != lastPositions_.end() && Raycast(it->second) != nullptr;
}

PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = held_.find(pointerId);
  return it == held_.end() ? nullptr : it->second.data.get();
}

namespace {

bool CatchesPointer(const SceneObject* o) {
  for (const auto& c : o->Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->TakesPointerInput()) return true;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
  }
  return false;
}

// Narrower than CatchesPointer: a graphic with raycastTarget can be hit yet handle nothing, which
// is how a plain image blocks a press.
bool HandlesPointer(const SceneObject* o) {
  for (const auto& c : o->Components()) {
    if (c->IsActiveAndEnabled() && c->TakesPointerInput()) return true;
  }
  return false;
}

}  // namespace

// Walking a canvas also lays it out, so the test uses current rectangles. Canvases are tried from
// the highest order down, but within one the last match wins, because later visits draw on top.
SceneObject* EventSystem::Raycast(glm::vec2 p) const {
  std::vector<Canvas*> canvases = ScreenCanvases();
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    SceneObject* top = nullptr;
    CanvasWalker::Walk(**c, [&](SceneObject* o, const Rect& r) {
      auto* rt = o->GetComponent<RectTransform>();
      if (rt && CatchesPointer(o) && rt->ContainsScreenPoint(r, p)) top = o;
    });
    if (top) return top;
  }
  return nullptr;
}

SceneObject* EventSystem::HandlerFor(SceneObject* hit) {
  Canvas* root = hit ? Canvas::RootOf(hit) : nullptr;
  for (SceneObject* o = hit; o; o = o->Parent()) {
    if (HandlesPointer(o)) return o;
    // The root canvas object is itself asked before the climb stops.
    if (root && o == root->Object()) break;
  }
  return nullptr;
}

SceneObject* EventSystem::HandlerAt(glm::vec2 p) const { return HandlerFor(Raycast(p)); }

void EventSystem::Deliver(SceneObject* target, void (Component::*handler)(PointerEventData&),
                          PointerEventData& data) {
  // Handlers may switch objects off; components are never removed within a frame.
  std::vector<Component*> components;
  for (const auto& c : target->Components()) components.push_back(c.get());
  for (Component* c : components) {
    // Checked right before each call, so once a handler switches the object off, its remaining
    // components get nothing.
    if (c->IsActiveAndEnabled()) (c->*handler)(data);
  }
}

void EventSystem::AddCanvas(Canvas* canvas) {
  canvases_.push_back({canvas->Object()->Id(), canvas});
}

std::vector<Canvas*> EventSystem::LiveCanvases(bool screen) const {
  // Entries of dead objects are dropped by id first, because the loop below reads through the
  // canvas pointers.
  std::erase_if(canvases_, [](const CanvasEntry& e) { return !Engine::Get().IsAlive(e.objectId); });
  std::vector<Canvas*> out;
  for (const CanvasEntry& e : canvases_) {
    Canvas* c = e.canvas;
    if (!c->IsActiveAndEnabled() || c->IsScreenSpace() != screen) continue;
    if (Canvas::RootOf(c->Object()) != c) continue;  // nested canvases belong to their root
    out.push_back(c);
  }
  return out;
}

std::vector<Canvas*> EventSystem::ScreenCanvases() const {
  std::vector<Canvas*> out = LiveCanvases(true);
  // A stable sort keeps canvases of equal order as they were added, so the later one lies on top.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<Canvas*> EventSystem::WorldCanvases() const { return LiveCanvases(false); }

}  // namespace stk
