#pragma once
// The sun of a level: a directional light shining along its transform's forward (+Z), with
// a colour, an intensity the day cycle fades, and the ambient level under it.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/RenderFrame.h"

namespace stk {

enum class LightType { Directional };
STK_ENUM(LightType, "Directional")

class Light : public Component {
  STK_COMPONENT(Light)
 public:
  static void Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambient", &Light::ambient);
  }

  LightType type = LightType::Directional;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  Color ambient{0.35f, 0.35f, 0.35f, 1};

  ~Light() override;
  void OnEnable() override;
  void OnDisable() override;

  // The light the world is drawn with: the first one enabled of those active; null if none.
  static Light* Main();
  RenderLight ToRenderLight() const;

 private:
  void Unlist();
};

}  // namespace stk
