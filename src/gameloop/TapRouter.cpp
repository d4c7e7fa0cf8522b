/*
 * Takes a tap from screen point to opened panel: OnTap asks CanTap, has LevelMedia build the ray,
 * and PickAlongRay passes the nearest hit to ClickOnBuilding or ClickOnWall. The router's only
 * state is its reference to the GameScript, which must outlive it. CanTap is tested in OnTap
 * alone, so calling the later steps directly bypasses the lock.
 */
#include "gameloop/TapRouter.h"

#include "buildings/Building.h"
#include "buildings/IBuildingPanel.h"
#include "buildings/IWallsManager.h"
#include "core/MainScript.h"
#include "gameloop/GameScript.h"
#include "gameloop/ICameraRig.h"
#include "gameloop/IWall.h"
#include "gameloop/IWallPanel.h"
#include "gameloop/LevelMedia.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"

namespace stk {

bool TapRouter::CanTap() const {
  // A missing rig counts as unlocked and a missing screen as not covering the town, so a level
  // without either still takes taps.
  if (ICameraRig* rig = game_.CameraRig(); rig && rig->IsLocked()) return false;
  ILevelScreen* ui = game_.GameUI;
  if (!ui) return true;
  return !ui->CoversTown();
}

void TapRouter::OnTap(glm::vec2 pointerPos) {
  if (!CanTap()) return;
  glm::vec3 origin, direction;
  if (!LevelMedia::TapRay(pointerPos, origin, direction)) return;
  PickAlongRay(origin, direction);
}

void TapRouter::PickAlongRay(const glm::vec3& origin, const glm::vec3& direction) {
  SceneObject* hit =
      LevelMedia::RaycastNearest(origin, direction, game_.rayLen, MainScript::RayMask);
  // Only the nearest object on the mask counts; a building behind a wall section is not reached.
  if (!hit) return;
  if (hit->Layer() == MainScript::BuildingLayer) {
    if (Building* b = hit->GetComponent<Building>()) {
      ClickOnBuilding(b);
      return;
    }
  }
  if (hit->Layer() == MainScript::WallLayer) {
    if (IWall* wall = hit->GetComponent<IWall>()) ClickOnWall(wall);
  }
}

void TapRouter::ClickOnBuilding(Building* building) {
  // A building still locked is not on the map: there is nothing to open.
  if (!building || !building->Object()->ActiveInHierarchy()) return;
  // A building under its first construction has nothing to show yet.
  if (building->IsUpgrading() && building->Stage.Value() == 0) return;
  ILevelScreen* ui = game_.GameUI;
  if (IBuildingPanel* panel = ui ? ui->BuildingPanel() : nullptr) panel->Show(building);
  if (ICameraRig* rig = game_.CameraRig()) rig->SetView(building->ViewCamera(), false);
}

void TapRouter::ClickOnWall(IWall* wall) {
  IWallsManager* walls = game_.WallsManager();
  // Wall sections share one building, which supplies the panel and the view camera; without it a
  // tap on a wall does nothing.
  Building* building = walls ? walls->WallsBuilding() : nullptr;
  if (!wall || !building) return;
  ILevelScreen* ui = game_.GameUI;
  if (IBuildingPanel* panel = ui ? ui->BuildingPanel() : nullptr) panel->Show(building);
  if (IWallPanel* wallPanel = ui ? ui->WallPanel() : nullptr) wallPanel->Show(wall);
  // The shared view camera is moved to the tapped section before SetView hands it to the rig, so
  // that the rig is given the new position and not that of the section viewed before.
  if (Camera* view = building->ViewCamera()) view->GetTransform().SetPosition(wall->CameraPos());
  if (ICameraRig* rig = game_.CameraRig()) rig->SetView(building->ViewCamera(), false);
}

}  // namespace stk
