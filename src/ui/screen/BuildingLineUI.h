#pragma once
// One building on the buildings overview: its picture, name, workers over slots and the
// buttons that add or withdraw a worker.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Building;
class Button;
class Image;
class Text;

class BuildingLineUI : public Component {
  STK_COMPONENT(BuildingLineUI)

 public:
  static void Reflect(TypeBuilder<BuildingLineUI>& t);

  Image* image = nullptr;
  Text* nameText = nullptr;
  Image* fill = nullptr;
  Text* countText = nullptr;
  Button* addCitizenBtn = nullptr;
  Button* removeCitizenBtn = nullptr;

  Building* CurrentBuilding() const { return _currentBuilding; }
  void SetCurrentBuilding(Building* building) { _currentBuilding = building; }

  void Init(Building* building);
  void OnEnable() override;
  void UpdateCount();
  void AddCitizenClick();
  void RemoveCitizenClick();

 private:
  Building* _currentBuilding = nullptr;
};

}  // namespace stk
