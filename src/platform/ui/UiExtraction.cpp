/*
 * Walks the canvases given by the event system and turns their images and texts into draw items.
 * Each canvas is walked twice: first to gather button tints, then to compute each object's bounds
 * and pass them to EmitItems. Screen canvases fill one flat list, while world canvases are split
 * into billboards whose items are measured in the billboard's own space. Both entry points append
 * to the caller's list without clearing it, and add nothing when there is no event system.
 */
#include "platform/ui/UiExtraction.h"

#include <cmath>
#include <glm/mat3x3.hpp>
#include <unordered_map>

#include "platform/render/Pictures.h"
#include "platform/ui/BillboardOrder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stk {
namespace {

using TintMap = std::unordered_map<const Graphic*, Color>;

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The tints need a walk of their own before anything is emitted, since a button's target may be
// visited earlier than the button itself. When two enabled buttons share a target, the one walked
// last wins; their tints are not combined.
TintMap ButtonTints(Canvas& canvas) {
  TintMap tints;
  CanvasWalker::Walk(canvas, [&](SceneObject* o, const Rect&) {
    for (Button* b : o->GetComponents<Button>()) {
      if (!b->Enabled()) continue;
      if (const Graphic* g = b->TintTarget()) tints[g] = b->CurrentTint();
    }
  });
  return tints;
}

// Bounds of a local rectangle of `object` in the local space of `frame` (null: world).
PixelRect RectIn(const SceneObject* object, const Rect& r, const Transform* frame) {
  const Transform& t = object->GetTransform();
  // Starting inside out lets the first corner set both limits. All four corners are tested because
  // a rotation can make any of them the outermost: a 4 by 2 rectangle turned by 90 degrees gives
  // bounds of 2 by 4.
  glm::vec2 mn(INFINITY), mx(-INFINITY);
  for (glm::vec2 corner :
       {r.Min(), glm::vec2(r.x, r.y + r.height), r.Max(), glm::vec2(r.x + r.width, r.y)}) {
    glm::vec3 p = t.TransformPoint({corner, 0.0f});
    if (frame) p = frame->InverseTransformPoint(p);
    mn = glm::min(mn, glm::vec2(p));
    mx = glm::max(mx, glm::vec2(p));
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// A picture of the given proportions (width / height) fitted inside the rectangle, centred.
PixelRect FitAspect(const PixelRect& r, float aspect) {
  // Written as a negation so that NaN is turned away along with zero and negative values, before
  // the division below.
  if (!(aspect > 0)) return r;
  // The tighter side decides: 200 by 100 with aspect 1 gives a width of min(200, 100) = 100, a
  // height of 100 and a shift of 50 to the right.
  float w = std::min(r.w, r.h * aspect);
  float h = w / aspect;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

// Emits the items of one object; `scale` turns its local units into the output's units.
void EmitItems(SceneObject* o, const PixelRect& rect, float scale, const TintMap& tints,
               std::vector<UiItem>& out) {
  for (const auto& c : o->Components()) {
    if (!c->Enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get())) {
      auto tint = tints.find(image);
      Color colour = tint == tints.end() ? image->color : Multiply(image->color, tint->second);
      UiQuad q;
      const glm::vec2 shown = image->SpriteSize();
      // The height check guards the division; a sprite without height fills the whole rectangle.
      q.rect = image->preserveAspect && shown.y > 0 ? FitAspect(rect, shown.x / shown.y) : rect;
      q.colour = ToVec(colour);
      // -1 stands for no sprite or no picture; an image with neither is still emitted, as a quad
      // with its colour alone.
      q.spriteId = HasSprite(image->sprite) ? static_cast<int>(image->sprite) : -1;
      q.pictureId = Pictures::Get(image->picture) ? image->picture : -1;
      q.fillAmount = image->DrawnFill();
      q.fillMethod = image->fillMethod;
      q.fillReversed = image->fillReversed;
      q.cornerRadius = std::max(0.0f, image->cornerRadius * scale);
      out.push_back(q);
    } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
      if (text->text.empty()) continue;
      auto tint = tints.find(text);
      Color colour = tint == tints.end() ? text->color : Multiply(text->color, tint->second);
      UiText t;
      t.rect = rect;
      t.runs = text->Runs();
      // The rectangle is already in output units, so the font size has to be scaled to match it.
      t.fontSize = text->fontSize * scale;
      t.colour = ToVec(colour);
      t.alignX = text->AlignX();
      t.alignY = text->AlignY();
      t.bold = text->bold;
      t.wrap = text->wrap;
      out.push_back(std::move(t));
    }
  }
}

// The vertical scale alone stands for the object's size, and the absolute value keeps a mirrored
// object from giving negative font sizes.
float ScaleOf(const SceneObject* o) { return std::abs(o->GetTransform().LossyScale().y); }

}  // namespace

void UiExtraction::Collect(std::vector<UiItem>& out) {
  EventSystem* events = EventSystem::Find();
  if (!events) return;
  for (Canvas* canvas : events->ScreenCanvases()) {
    TintMap tints = ButtonTints(*canvas);
    CanvasWalker::Walk(*canvas, [&](SceneObject* o, const Rect& r) {
      EmitItems(o, RectIn(o, r, nullptr), ScaleOf(o), tints, out);
    });
  }
}

void UiExtraction::CollectBillboards(std::vector<WorldBillboard>& out) {
  EventSystem* events = EventSystem::Find();
  if (!events) return;
  for (Canvas* canvas : events->WorldCanvases()) {
    TintMap tints = ButtonTints(*canvas);
    SceneObject* root = canvas->Object();
    std::unordered_map<std::uint64_t, std::size_t> boardOf;  // indicator object -> billboard
    CanvasWalker::Walk(*canvas, [&](SceneObject* o, const Rect& r) {
      // The root belongs to no billboard, and the climb below finds its end only when it starts
      // beneath the root.
      if (o == root) return;
      SceneObject* indicator = o;
      while (indicator->Parent() != root) indicator = indicator->Parent();
      // The map keeps indices because the list may reallocate as it grows. The current size is the
      // index the new billboard will get, and it is ignored when the object already has one.
      auto [it, added] = boardOf.try_emplace(indicator->Id(), out.size());
      if (added) {
        const Transform& t = indicator->GetTransform();
        WorldBillboard b;
        b.anchor = t.Position();
        b.scale = ScaleOf(indicator);
        b.faceCamera = true;  // plates, bubbles and bars always read straight on
        b.orientation = glm::mat3_cast(t.Rotation());
        if (const BillboardOrder* order = indicator->GetComponent<BillboardOrder>())
          b.order = order->order;
        out.push_back(std::move(b));
      }
      WorldBillboard& board = out[it->second];
      // Scale relative to the billboard: an object at world scale 0.02 under a child at 0.01 gets
      // 2, so its font size 10 becomes 20. A billboard of zero scale falls back to 1 to avoid the
      // division.
      float unit = board.scale > 0 ? ScaleOf(o) / board.scale : 1.0f;
      EmitItems(o, RectIn(o, r, &indicator->GetTransform()), unit, tints, board.items);
    });
  }
}

}  // namespace stk
