#include "app/FrameBuilder.h"

#include "platform/ui/UiExtraction.h"
#if __has_include("platform/camera/Camera.h")
#include "platform/camera/Camera.h"
#define STOCKADE_HAVE_CAMERA 1
#endif

namespace stk {

RenderFrame FrameBuilder::Build(glm::ivec2 viewport) {
  RenderFrame frame;
  frame.viewportSize = viewport;
#ifdef STOCKADE_HAVE_CAMERA
  if (Camera* camera = Camera::Main()) {
    frame.camera = camera->ToRenderCamera();
    const Color& c = camera->clearColor;
    frame.clearColour = {c.r, c.g, c.b, c.a};
  }
#endif
  UiExtraction::CollectBillboards(frame.billboards);
  UiExtraction::Collect(frame.ui);
  return frame;
}

}  // namespace stk
