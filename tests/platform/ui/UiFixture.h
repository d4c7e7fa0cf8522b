#pragma once
// Widgets on a screen canvas, and pointers fed through the event system's input queue.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PointerEventData.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/EventSystem.h"
#include "support/EngineFixture.h"

namespace stk::test {

// Takes the pointer and writes down what it received ("down:0", "drag:0", "up:0", "click:0"),
// keeping a copy of the record of each event. `clicks` counts a bound onClick method.
class UiPointerProbe : public Component {
  STK_COMPONENT(UiPointerProbe)
 public:
  static void Reflect(TypeBuilder<UiPointerProbe>& t) {
    t.Method("CountClick", &UiPointerProbe::CountClick);
  }
  bool TakesPointerInput() const override { return true; }
  void OnPointerDown(PointerEventData& e) override { Record("down", e); }
  void OnDrag(PointerEventData& e) override { Record("drag", e); }
  void OnPointerUp(PointerEventData& e) override { Record("up", e); }
  void OnPointerClick(PointerEventData& e) override { Record("click", e); }
  void CountClick() { ++clicks; }

  std::vector<std::string> events;
  std::vector<PointerEventData> records;
  int clicks = 0;

 private:
  void Record(const char* what, const PointerEventData& e) {
    events.push_back(std::string(what) + ":" + std::to_string(e.pointerId));
    records.push_back(e);
  }
};

class UiTest : public EngineTest {
 protected:
  // One sample, then one frame so the event system delivers it.
  void Down(glm::vec2 p, int id = 0) { Send(id, p, PointerSample::Phase::Down); }
  void Move(glm::vec2 p, int id = 0) { Send(id, p, PointerSample::Phase::Move); }
  void Up(glm::vec2 p, int id = 0) { Send(id, p, PointerSample::Phase::Up); }
  void Tap(glm::vec2 p, int id = 0) {
    Inject(id, p, PointerSample::Phase::Down);
    Inject(id, p, PointerSample::Phase::Up);
    Frames(1);
  }
  static void Inject(int id, glm::vec2 p, PointerSample::Phase phase) {
    EventSystem::Get().InjectPointer({id, p, phase});
  }

 private:
  void Send(int id, glm::vec2 p, PointerSample::Phase phase) {
    Inject(id, p, phase);
    Frames(1);
  }
};

}  // namespace stk::test
