/*
 * Keeps the enabled lights in one static list, appended on enable and erased on disable or
 * destruction, so Main returns the usable light that was enabled longest ago.
 */
#include "platform/media/Light.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace stk {

STK_REGISTER_COMPONENT(Light)

namespace {
std::vector<Light*>& Listed() {
  static std::vector<Light*> lights;
  return lights;
}
}  // namespace

// Also on destruction: an engine reset frees components without deactivating them.
Light::~Light() { Unlist(); }

void Light::OnEnable() {
  // Erasing first means a repeated enable cannot list the light twice; it moves to the end
  // instead.
  Unlist();
  Listed().push_back(this);
}

void Light::OnDisable() { Unlist(); }

void Light::Unlist() { std::erase(Listed(), this); }

Light* Light::Main() {
  for (Light* l : Listed()) {
    if (l->IsActiveAndEnabled()) return l;
  }
  return nullptr;
}

RenderLight Light::ToRenderLight() const {
  RenderLight out;
  out.direction = GetTransform().Forward();
  out.colour = {color.r, color.g, color.b};
  out.intensity = intensity;
  out.ambient = {ambient.r, ambient.g, ambient.b};
  return out;
}

}  // namespace stk
