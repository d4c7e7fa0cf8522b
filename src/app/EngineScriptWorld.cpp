/*
 * Resolves the paths a script uses to points on the screen and feeds its fingers into the engine's
 * input. Button paths match loosely, by names in order up the ancestors, while scene object paths
 * start exactly at a root. Each lookup yields either a point or a sentence saying what stands in
 * the way. Points have y counted from the bottom, and PushFinger turns them over for the touch
 * mapper, which writes to the queue that EngineInput returns.
 */
#include "app/EngineScriptWorld.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/BackgroundPause.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace stk {
namespace {

// Yields at least one part even for an empty path, so callers may use parts[0] and parts.back()
// unchecked. Empty names are kept: "A//B" gives "A", "", "B", and "A/" gives "A", "".
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// "A/B/NAME": the object is named NAME and has ancestors named B and, above that, A.
bool MatchesPath(const SceneObject* o, const std::vector<std::string>& parts) {
  if (o->Name() != parts.back()) return false;
  const SceneObject* up = o->Parent();
  // Ancestors between two named ones may be skipped, so "A/C" matches an object at A/B/C. Taking
  // the nearest ancestor of each name is enough, since it leaves the most ancestors for the names
  // still to match.
  for (auto it = parts.rbegin() + 1; it != parts.rend(); ++it) {
    while (up && up->Name() != *it) up = up->Parent();
    if (!up) return false;
    up = up->Parent();
  }
  return true;
}

// The far edges are excluded: on a screen 1920 wide, x = 1919.5 is on it and x = 1920 is not.
bool OnScreen(glm::vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::Width()) &&
         p.y < static_cast<float>(Screen::Height());
}

// Why a matching button cannot be pressed, or empty when it can; centre filled then.
std::string Unpressable(Button* button, glm::vec2& centre) {
  SceneObject* o = button->Object();
  if (!button->IsActiveAndEnabled()) return "is not active";
  auto* rect = o->GetComponent<RectTransform>();
  if (!rect) return "has no rectangle on screen";
  Rect r = rect->ScreenRect();
  centre = r.Center();
  // Only the centre counts, so a button partly off the screen still passes while its middle is
  // visible.
  if (r.width <= 0 || r.height <= 0 || !OnScreen(centre)) return "is off screen";
  EventSystem& events = EventSystem::Get();
  // Asks the event system who would handle a press here, so anything that takes the press instead
  // makes the button fail. The raycast only serves to name the culprit in the message.
  if (events.HandlerAt(centre) != o) {
    SceneObject* top = events.Raycast(centre);
    return "is covered by " + (top ? top->Path() : std::string("something"));
  }
  if (!button->IsInteractable()) return "is not interactable";
  return {};
}

}  // namespace

InputQueue& EngineScriptWorld::EngineInput() { return EventSystem::Get().Queue(); }

SceneObject* EngineScriptWorld::FindLiveObject(const std::string& path) {
  std::vector<std::string> parts = SplitPath(path);
  // Drops the root's name and its slash: "Root/A/B" leaves "A/B". For a bare "Root" the offset
  // would be 5 in a text of 4, where substr throws, so it is cut to the size and rest is empty.
  std::string rest = path.substr(std::min(path.size(), parts[0].size() + 1));
  for (const auto& scene : Engine::Get().Scenes().Loaded()) {
    for (SceneObject* root : scene->Roots()) {
      // Several roots may share a name. A root without the rest of the path doesn't end the
      // search; the next one is tried.
      if (root->Name() != parts[0] || root->IsDestroyed()) continue;
      SceneObject* o = rest.empty() ? root : root->Find(rest);
      if (o && !o->IsDestroyed()) return o;
    }
  }
  return nullptr;
}

ScreenPoint EngineScriptWorld::FindButton(const std::string& path) {
  std::vector<std::string> parts = SplitPath(path);
  std::string firstFault;
  std::vector<Canvas*> canvases = EventSystem::Get().ScreenCanvases();
  // Topmost canvas first: the button a finger would meet first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    for (Button* b : (*it)->Object()->GetComponentsInChildren<Button>(true)) {
      if (!MatchesPath(b->Object(), parts)) continue;
      glm::vec2 centre{0.0f};
      std::string fault = Unpressable(b, centre);
      // The first pressable match wins, even when matches before it had a fault.
      if (fault.empty()) return ScreenPoint::At(centre);
      // Keeps the fault of the first match, which lies on the topmost canvas holding one, and
      // reports it only if no match can be pressed.
      if (firstFault.empty()) firstFault = "button " + b->Object()->Path() + " " + fault;
    }
  }
  if (!firstFault.empty()) return ScreenPoint::Fail(firstFault);
  return ScreenPoint::Fail("no button named " + path);
}

ScreenPoint EngineScriptWorld::ProjectObject(const std::string& path) {
  SceneObject* o = FindLiveObject(path);
  if (!o) return ScreenPoint::Fail("no scene object at " + path);
  if (!o->ActiveInHierarchy()) return ScreenPoint::Fail("scene object " + path + " is not active");
  Camera* camera = Camera::Main();
  if (!camera) return ScreenPoint::Fail("no camera to see " + path + " through");
  glm::vec3 p = camera->WorldToScreenPoint(o->GetTransform().Position());
  // Depth is tested before x and y, because a point behind the camera can still project to
  // coordinates inside the screen.
  if (p.z <= 0) return ScreenPoint::Fail("scene object " + path + " is behind the camera");
  if (!OnScreen({p.x, p.y})) {
    return ScreenPoint::Fail(
        fmt::format("scene object {} is off screen, at ({:.0f}, {:.0f})", path, p.x, p.y));
  }
  return ScreenPoint::At({p.x, p.y});
}

void EngineScriptWorld::PushFinger(std::int64_t finger, glm::vec2 position,
                                   PointerSample::Phase phase) {
  // The mapper takes the device's pixels, counted from the top.
  const float height = static_cast<float>(Screen::Height());
  // Set on every call and from the same height as the flip below, so that both agree after the
  // screen changes size.
  fingers_.SetScreenHeight(height);
  // With a height of 1080, the bottom row y = 0 becomes 1079 and y = 1079 becomes 0.
  const glm::vec2 device{position.x, height - 1.0f - position.y};
  switch (phase) {
    case PointerSample::Phase::Down:
      fingers_.FingerDown(finger, device);
      break;
    case PointerSample::Phase::Move:
      fingers_.FingerMove(finger, device);
      break;
    case PointerSample::Phase::Up:
      fingers_.FingerUp(finger, device);
      break;
  }
}

std::string EngineScriptWorld::Background(double seconds) {
  BackgroundPause::Simulate(seconds);
  return {};
}

std::string EngineScriptWorld::RunCheat(const std::string& name,
                                        const std::vector<std::string>& args) {
  return Cheats::Run(name, args);
}

}  // namespace stk
