#pragma once
// The one world-space canvas that every indicator moves onto when the level opens. It runs
// its handlers before every other component so that it exists when they look for it.
#include "gameloop/IWorldCanvas.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Canvas;

class WorldCanvas : public Component, public IWorldCanvas {
  STK_COMPONENT(WorldCanvas)

 public:
  static void Reflect(TypeBuilder<WorldCanvas>& t) { t.Order(-3); }
  ~WorldCanvas() override;

  static WorldCanvas* Instance;

  stk::Canvas* GetCanvas() const { return _canvas; }
  void SetCanvas(stk::Canvas* canvas) { _canvas = canvas; }

  void Awake() override;

 private:
  stk::Canvas* _canvas = nullptr;
};

}  // namespace stk
