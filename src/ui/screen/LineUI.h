#pragma once
// A connector of the production chain diagram, from the node of one stage to a node it
// opens: drawn open or closed, and fitted between its nodes once on the first opening.
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class ChainSlot;
class RectTransform;

class LineUI : public Component {
  STK_COMPONENT(LineUI)

 public:
  static void Reflect(TypeBuilder<LineUI>& t);

  std::vector<SceneObject*> openObjects;
  std::vector<SceneObject*> closeObjects;
  ChainSlot* FromSlot = nullptr;
  ChainSlot* ToSlot = nullptr;

  RectTransform* Rect() const;
  bool IsOpen() const { return _isOpen; }

  void Init(ChainSlot* from, ChainSlot* to);
  void SetStatus(bool isOpen);
  void Start() override;
  Routine C_ApplyNextFrame();
  // Spans the line's box from the start node down to the end node.
  virtual void Apply();

 private:
  bool _isOpen = false;
};

}  // namespace stk
