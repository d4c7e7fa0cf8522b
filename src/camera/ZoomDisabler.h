#pragma once
// Shows a set of objects only while the camera is close enough (or, inverted, only while it
// is far enough): labels and small details that would clutter the wide view.
#include <vector>

#include "gameloop/IZoomDisabler.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class ZoomDisabler : public Component, public IZoomDisabler {
  STK_COMPONENT(ZoomDisabler)

 public:
  static void Reflect(TypeBuilder<ZoomDisabler>& t);

  bool inverse = false;
  float zoomValue = 20;
  std::vector<SceneObject*> objects;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  float ZoomValue() const override { return zoomValue; }
  void OnZoomChange(float zoom);
  void SetActive(bool active) override;

 private:
  ListenerId _listener = 0;
};

}  // namespace stk
