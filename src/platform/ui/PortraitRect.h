#pragma once
// A second placement of a widget for upright screens. The widget's RectTransform holds its
// place on a wide screen; while the screen's safe rectangle is taller than wide, the values
// here stand in for it (anchors, pivot, size and position, as in a RectTransform). The
// choice is checked every frame, so a turned phone or a resized window switches at once.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class RectTransform;

class PortraitRect : public Component {
  STK_COMPONENT(PortraitRect)
 public:
  static void Reflect(TypeBuilder<PortraitRect>& t) {
    t.Field("anchorMin", &PortraitRect::anchorMin)
        .Field("anchorMax", &PortraitRect::anchorMax)
        .Field("pivot", &PortraitRect::pivot)
        .Field("sizeDelta", &PortraitRect::sizeDelta)
        .Field("anchoredPosition", &PortraitRect::anchoredPosition);
  }

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
  glm::vec2 anchoredPosition{0.0f};

  void Awake() override;
  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

  // Puts the placement that fits the screen's shape into the RectTransform.
  void Apply();
  static bool ScreenIsUpright();

 private:
  struct Placement {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  };
  static Placement Read(const RectTransform& rt);
  static void Write(RectTransform& rt, const Placement& p);

  RectTransform* rect_ = nullptr;
  Placement wide_{};
  int shown_ = -1;  // -1 nothing applied yet, 0 wide, 1 upright
};

}  // namespace stk
