/*
 * Publishes itself as Instance on waking, caches its own object's Canvas, and withdraws Instance
 * at destruction if still current.
 */
#include "ui/world/WorldCanvas.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace stk {

STK_REGISTER_COMPONENT(WorldCanvas)

WorldCanvas* WorldCanvas::Instance = nullptr;

WorldCanvas::~WorldCanvas() {
  if (Instance == this) Instance = nullptr;
}

void WorldCanvas::Awake() {
  Instance = this;
  _canvas = Object()->GetComponent<Canvas>();
}

}  // namespace stk
