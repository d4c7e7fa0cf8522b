#pragma once
// Frame-rate counter: the instant rate each frame, frames counted over each real second, and
// the lowest and highest instant rate of that second.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Text;

class FPS : public Component {
  STK_COMPONENT(FPS)

 public:
  static void Reflect(TypeBuilder<FPS>& t);

  bool showDetail = true;
  Text* detailsText = nullptr;
  Text* everyFrameText = nullptr;
  Text* everySecondText = nullptr;
  int frames = 0;
  // Frames per second despite the names; -1 until a sample is taken.
  int maxDelta = -1;
  int minDelta = -1;

  void OnEnable() override;
  void Update() override;

 private:
  void Sample();
  Routine Timer(float time);
};

}  // namespace stk
