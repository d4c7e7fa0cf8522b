#pragma once
// Scales an object with the camera's zoom: smaller when the camera is close.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class ScaleByZoom : public Component {
  STK_COMPONENT(ScaleByZoom)

 public:
  static void Reflect(TypeBuilder<ScaleByZoom>& t);

  float minScale = 0.5f;
  float maxScale = 1;

  void Start() override;
  void OnDestroy() override;
  void OnZoom(float zoom);

 private:
  ListenerId _listener = 0;
};

}  // namespace stk
