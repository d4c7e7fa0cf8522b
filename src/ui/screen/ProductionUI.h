#pragma once
// The production chain view: a diagram laid out at design time (tools/layout_chain.py), one
// node per building stage, coloured by what the town has reached each time it opens.
#include <vector>

#include "buildings/ILevelPanel.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Building;
class ChainSlot;
class LineUI;
class Transform;

class ProductionUI : public Component, public ILevelPanel {
  STK_COMPONENT(ProductionUI)

 public:
  static void Reflect(TypeBuilder<ProductionUI>& t);

  // Inputs of the layout tool only.
  ChainSlot* chainSlotTemplate = nullptr;
  SceneObject* chainRowTemplate = nullptr;
  LineUI* lineTemplate = nullptr;
  SceneObject* rowsRoot = nullptr;
  SceneObject* linesRoot = nullptr;
  Building* firstBuilding = nullptr;
  int firstStage = 1;

  std::vector<ChainSlot*> ChainSlots;

  void Init() override;
  bool IsOpen() const override { return Object()->ActiveInHierarchy(); }
  void Start() override;
  void Show();
  void Hide();
  void ApplyLines();
};

}  // namespace stk
