#pragma once
// What the tutorial needs of a building panel beyond whether it is open: where its buttons
// are, and a way to close it at the end. The level's BuildingUI is read directly; another
// panel offers this face.
namespace stk {

class SceneObject;

enum class TutorButton { Buy, Close, AddCitizen, FirstUpgrade };

class ITutorPanel {
 public:
  virtual ~ITutorPanel() = default;

  // The button's object, or null when the panel has none (an upgrade line not yet built).
  virtual SceneObject* TutorButtonObject(TutorButton which) const = 0;
  virtual void ClosePanel() = 0;
};

}  // namespace stk
