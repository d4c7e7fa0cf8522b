#include "ui/tutor/TutorPlacement.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "core/MainScript.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "ui/screen/MainUI.h"

namespace stk {

namespace {

glm::vec2 DisplaySize() {
  MainScript* main = MainScript::Instance;
  if (main && main->MainUI && main->MainUI->ScreenCanvas())
    return main->MainUI->ScreenCanvas()->DisplaySize();
  // Without the application's canvas the screen itself is the best guess.
  return Camera::PixelSize();
}

bool Overlaps(const Rect& a, const Rect& b) {
  return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > 0.5f &&
         std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > 0.5f;
}

bool Inside(const Rect& box, const Rect& bounds) {
  return box.x >= bounds.x - 0.5f && box.y >= bounds.y - 0.5f &&
         box.x + box.width <= bounds.x + bounds.width + 0.5f &&
         box.y + box.height <= bounds.y + bounds.height + 0.5f;
}

// Pushed inside along one axis; a box larger than the bounds keeps its low edge inside.
float Clamp(float at, float size, float lo, float hi) {
  return std::max(lo, std::min(at, hi - size));
}

Rect ClampInto(Rect box, const Rect& bounds) {
  box.x = Clamp(box.x, box.width, bounds.x, bounds.x + bounds.width);
  box.y = Clamp(box.y, box.height, bounds.y, bounds.y + bounds.height);
  return box;
}

// -1: the box lies wholly below / left of the target along the axis, 1 above / right, 0
// neither (it spans the target's line).
int SideOf(float lo, float size, float target) {
  if (lo + size <= target + 0.5f) return -1;
  if (lo >= target - 0.5f) return 1;
  return 0;
}

// The side a pivot component asks for: a pivot at or past an edge puts the box beyond it.
int WantedSide(float pivot) {
  if (pivot >= 1.0f) return -1;
  if (pivot <= 0.0f) return 1;
  return 0;
}

}  // namespace

Rect TutorPlacement::Settle(Rect box, glm::vec2 target, glm::vec2 pivot, const Rect& bounds,
                            const std::vector<Rect>& avoid) {
  const int wantX = WantedSide(pivot.x), wantY = WantedSide(pivot.y);
  const bool besideTarget = wantX != 0 || wantY != 0;
  const Rect start = box;
  auto cost = [&](const Rect& r) {
    double c = std::abs(r.x - start.x) + std::abs(r.y - start.y);
    if (!Inside(r, bounds)) c += 1e9;
    for (const Rect& a : avoid) {
      if (Overlaps(r, a)) c += 1e7;
    }
    if (besideTarget) {
      const int sx = SideOf(r.x, r.width, target.x), sy = SideOf(r.y, r.height, target.y);
      if (sx == 0 && sy == 0) c += 1e6;  // the box would cover what it points at
      // Beside the target, but on none of the sides asked for.
      if (!(wantX != 0 && sx == wantX) && !(wantY != 0 && sy == wantY)) c += 1e5;
    }
    return c;
  };
  Rect best = ClampInto(box, bounds);
  // A few rounds: each tries, from the best place so far, the nearest way out of every
  // rectangle it meets (and off the target), kept inside the bounds.
  for (int round = 0; round < 4; ++round) {
    std::vector<Rect> tries{best};
    auto escape = [&](const Rect& a) {
      Rect r = best;
      r.y = a.y - r.height;  // below it
      tries.push_back(ClampInto(r, bounds));
      r = best;
      r.y = a.y + a.height;  // above it
      tries.push_back(ClampInto(r, bounds));
      r = best;
      r.x = a.x - r.width;  // left of it
      tries.push_back(ClampInto(r, bounds));
      r = best;
      r.x = a.x + a.width;  // right of it
      tries.push_back(ClampInto(r, bounds));
    };
    for (const Rect& a : avoid) {
      if (Overlaps(best, a)) escape(a);
    }
    if (besideTarget) escape(Rect{target.x, target.y, 0.0f, 0.0f});
    Rect next = best;
    double nextCost = cost(best);
    for (const Rect& r : tries) {
      if (double c = cost(r); c < nextCost - 1e-3) {
        next = r;
        nextCost = c;
      }
    }
    if (next == best) break;
    best = next;
  }
  return best;
}

std::vector<Rect> TutorPlacement::ShownRects(const std::vector<std::string>& paths) {
  std::vector<Rect> out;
  for (const std::string& path : paths) {
    for (const auto& scene : Engine::Get().Scenes().Loaded()) {
      SceneObject* o = scene->Find(path);
      if (!o || !o->ActiveInHierarchy()) continue;
      auto* rt = o->GetComponent<RectTransform>();
      if (!rt) continue;
      Rect r = rt->ScreenRect();
      glm::vec2 lo = r.Min(), hi = r.Max();
      for (RectTransform* child : o->GetComponentsInChildren<RectTransform>()) {
        if (!child->Object()->ActiveInHierarchy()) continue;
        Rect c = child->ScreenRect();
        lo = glm::min(lo, c.Min());
        hi = glm::max(hi, c.Max());
      }
      out.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
  }
  return out;
}

void TutorPlacement::KeepClear(SceneObject* moved, SceneObject* measured, glm::vec2 target,
                               glm::vec2 pivot, const std::vector<std::string>& keepClearOf) {
  auto* rt = measured ? measured->GetComponent<RectTransform>() : nullptr;
  if (!moved || !rt || !measured->ActiveInHierarchy()) return;
  Rect box = rt->ScreenRect();
  Rect settled = Settle(box, target, pivot, Screen::SafeRect(), ShownRects(keepClearOf));
  glm::vec2 move = settled.Min() - box.Min();
  if (move == glm::vec2(0.0f)) return;
  Transform& t = moved->GetTransform();
  t.SetPosition(t.Position() + glm::vec3(move, 0.0f));
}

glm::vec2 TutorPlacement::ConvertPos(const glm::vec3& worldPos) {
  Camera* camera = Camera::Main();
  STK_GUARD_RETURN(!camera, glm::vec2(0, 0),
                   "No main camera to place a tutorial overlay at a world position [!!!]");
  glm::vec3 v = camera->WorldToViewportPoint(worldPos);
  glm::vec2 size = DisplaySize();
  return {v.x * size.x, v.y * size.y};
}

glm::vec3 TutorPlacement::ScreenPos(const glm::vec3& pos, bool isWorld) {
  if (!isWorld) return pos;
  return glm::vec3(ConvertPos(pos), 0.0f);
}

void TutorPlacement::SetSize(SceneObject* object, glm::vec2 size) {
  auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
  rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

}  // namespace stk
