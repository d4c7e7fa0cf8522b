#pragma once
// The requirement list of a building's next stage on the building panel. It grows copies of
// its first line when a stage has more requirements than lines were laid out.
#include <vector>

#include "buildings/BuildingRequirement.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class RequirementLineUI;

class RequirementsUI : public Component {
  STK_COMPONENT(RequirementsUI)

 public:
  static void Reflect(TypeBuilder<RequirementsUI>& t);

  bool showDone = true;
  SceneObject* requirementLinesRoot = nullptr;

  void Init();
  void Set(const std::vector<BuildingRequirement>& requirements);
  void Hide();
  const std::vector<RequirementLineUI*>& Lines() const { return _requirementLines; }

 private:
  bool Grow(std::size_t count);

  std::vector<RequirementLineUI*> _requirementLines;
};

}  // namespace stk
