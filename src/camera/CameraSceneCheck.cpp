/*
 * Reports rigs without a camera and view cameras whose zoom cannot be converted, by asking the
 * same CameraMover::ViewZoom that the flight uses. Rigs and buildings are first gathered from all
 * scene roots, inactive ones included, since a rig and the buildings it serves may sit under
 * different roots. Then each rig that has a camera is compared with each building.
 */
#include "camera/CameraSceneCheck.h"

#include "buildings/Building.h"
#include "camera/CameraMover.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneWalk.h"
#include "platform/core/TypeInfo.h"
#include "platform/reflect/SceneFile.h"

namespace stk {

namespace {

const char* Projection(const Camera& c) { return c.orthographic ? "orthographic" : "perspective"; }

}  // namespace

void CameraSceneCheck::Check(Scene& scene, std::vector<std::string>& errors,
                             const std::string& file) {
  std::vector<CameraMover*> rigs;
  std::vector<Building*> buildings;
  for (SceneObject* root : scene.Roots()) {
    for (CameraMover* r : root->GetComponentsInChildren<CameraMover>(true)) rigs.push_back(r);
    for (Building* b : root->GetComponentsInChildren<Building>(true)) buildings.push_back(b);
  }
  for (CameraMover* rig : rigs) {
    if (!rig->realCamera) {
      errors.push_back(WhereInScene(file, *rig) + ": realCamera: the rig has no camera to move");
      continue;
    }
    const Camera& real = *rig->realCamera;
    float depth = rig->PivotDepth();
    for (Building* b : buildings) {
      // An empty result means that the projections differ and the pivot is not in front of the
      // rig's camera; a building without a view camera is no error.
      if (!b->viewCamera || CameraMover::ViewZoom(real, *b->viewCamera, depth)) continue;
      errors.push_back(WhereInScene(file, *b->viewCamera) + ": a " + Projection(*b->viewCamera) +
                       " view camera for the rig's " + Projection(real) +
                       " camera, which does not look at the rig: its zoom cannot be matched; "
                       "make it " +
                       Projection(real));
    }
  }
}

namespace {
// The initialiser of this constant adds the check to SceneFile during static initialisation, so no
// other code has to call it.
[[maybe_unused]] const bool registered = [] {
  SceneFile::AddValidator("camera", &CameraSceneCheck::Check);
  return true;
}();
}  // namespace

}  // namespace stk
