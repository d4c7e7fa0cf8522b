#include "app/FrameBuilder.h"

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/media/Light.h"
#include "platform/media/Shape.h"
#include "platform/ui/UiExtraction.h"

namespace stk {
namespace {

void CollectShapes(std::vector<MeshInstance>& out) {
  for (const auto& scene : Engine::Get().Scenes().Loaded()) {
    for (SceneObject* root : scene->Roots()) {
      if (!root->ActiveInHierarchy()) continue;
      for (Shape* shape : root->GetComponentsInChildren<Shape>(false)) {
        if (shape->Enabled()) out.push_back(shape->ToMeshInstance());
      }
    }
  }
}

}  // namespace

RenderFrame FrameBuilder::Build(glm::ivec2 viewport) {
  RenderFrame frame;
  frame.viewportSize = viewport;
  if (Camera* camera = Camera::Main()) {
    frame.camera = camera->ToRenderCamera();
    const Color& c = camera->clearColor;
    frame.clearColour = {c.r, c.g, c.b, c.a};
  }
  if (Light* light = Light::Main()) frame.light = light->ToRenderLight();
  CollectShapes(frame.meshes);
  UiExtraction::CollectBillboards(frame.billboards);
  UiExtraction::Collect(frame.ui);
  return frame;
}

}  // namespace stk
