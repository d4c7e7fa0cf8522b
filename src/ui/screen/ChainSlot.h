#pragma once
// A node of the production chain diagram: one stage of one building, dark with a lock until
// the building has reached that stage.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Building;
class Image;
class LineUI;
class RectTransform;

class ChainSlot : public Component {
  STK_COMPONENT(ChainSlot)

 public:
  static void Reflect(TypeBuilder<ChainSlot>& t);

  Color lockedImageColor{0, 0, 0, 1};
  Image* image = nullptr;
  SceneObject* lockObj = nullptr;
  stk::Building* Building = nullptr;
  int Stage = 0;
  std::vector<ChainSlot*> ChildsSlots;
  std::vector<ChainSlot*> ParentSlots;
  std::vector<LineUI*> Lines;

  RectTransform* Rect() const;
  bool IsLocked() const;

  void Set(stk::Building* building, int stage);
  void SetStatus();
};

}  // namespace stk
