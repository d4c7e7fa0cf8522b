/*
 * Registers a builder that walks the loaded scenes' root objects, descends from each screen-space
 * canvas and collects its active widgets into one JSON section.
 */
#include "app/ScreenDump.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace stk {
namespace {

using json = nlohmann::ordered_json;

json RectJson(const Rect& r) { return json{r.x, r.y, r.width, r.height}; }

void AddWidgets(json& out, SceneObject* o, int order) {
  // An inactive object ends the descent, so its whole subtree is left out.
  if (!o->ActiveInHierarchy()) return;
  // An object without a RectTransform gets no entry of its own, but its children are still
  // visited.
  if (auto* rt = o->GetComponent<RectTransform>()) {
    Rect r = rt->ScreenRect();
    const bool drawn = o->GetComponent<Graphic>() != nullptr;
    out[o->Path()] = {r.x, r.y, r.width, r.height, order, drawn ? 1 : 0};
  }
  for (Transform* child : o->GetTransform().Children()) AddWidgets(out, child->Object(), order);
}

json Build() {
  json widgets = json::object();
  for (const auto& scene : Engine::Get().Scenes().Loaded()) {
    for (SceneObject* root : scene->Roots()) {
      // Only root objects are tested for a canvas, and the root's sorting order is passed
      // unchanged to everything beneath it.
      auto* canvas = root->GetComponent<Canvas>();
      if (canvas && canvas->IsScreenSpace()) AddWidgets(widgets, root, canvas->sortingOrder);
    }
  }
  return json{{"size", {Screen::Width(), Screen::Height()}},
              {"safeRect", RectJson(Screen::SafeRect())},
              {"widgets", std::move(widgets)}};
}

}  // namespace

void ScreenDump::Register() { StateDump::AddSection("screen", &Build); }

}  // namespace stk
