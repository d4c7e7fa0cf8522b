#pragma once
// The tutorial's focus frame: placed over the thing the player should press.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Image;

class TutorFade : public Component {
  STK_COMPONENT(TutorFade)

 public:
  static void Reflect(TypeBuilder<TutorFade>& t);

  static TutorFade* Instance;

  Image* centerImage = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // pos is a screen position, or a world position projected through the main camera.
  void Show(glm::vec3 pos, bool isWorld, glm::vec2 size);
  void Hide();
  bool IsShown() const;
};

}  // namespace stk
