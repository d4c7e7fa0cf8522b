#pragma once
// The wave timer: time left to the large wave, a fill, and a marker that travels along the
// bar from "just passed" to "due".
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Image;
class Text;

class WaveUI : public Component {
  STK_COMPONENT(WaveUI)

 public:
  static void Reflect(TypeBuilder<WaveUI>& t);

  SceneObject* targetTransform = nullptr;
  SceneObject* startPoint = nullptr;
  SceneObject* endPoint = nullptr;
  Image* fill = nullptr;
  Text* text = nullptr;
  // The timer stays hidden until it is first given a time, so the opening flight (before
  // the wave clock starts) shows no empty bar without a number.
  bool hideUntilSet = false;

  void Awake() override;
  // current: seconds left; max: the full interval (positive).
  void Set(float current, int max);

 private:
  bool given_ = false;  // Set has been called
};

}  // namespace stk
