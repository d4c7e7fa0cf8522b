#pragma once
// One requirement of the next stage: the required building's picture, its stage, and a tick
// when it is met. Its button jumps to the required building.
#include <string>

#include "buildings/BuildingRequirement.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Image;
class Text;

class RequirementLineUI : public Component {
  STK_COMPONENT(RequirementLineUI)

 public:
  static void Reflect(TypeBuilder<RequirementLineUI>& t);

  Image* image = nullptr;
  SceneObject* doneIndicator = nullptr;
  Text* textField = nullptr;
  std::string format = "{0} lvl";

  void Set(const BuildingRequirement& requirement);
  void Hide();
  void ShowReqBuilding();
  const BuildingRequirement& Requirement() const { return _buildingRequirement; }

 private:
  BuildingRequirement _buildingRequirement;
};

}  // namespace stk
