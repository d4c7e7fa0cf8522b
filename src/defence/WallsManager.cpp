/*
 * Gathers the wall sections under its object, gives each an index for its stored health, and
 * answers what health a stage grants and whether a ground point lies inside the ring. Sections
 * reach back through Instance for the health table and the building, so Awake sets both before it
 * initialises them. Stage-ups are passed on to the gathered sections, and a state dump section
 * describes them until OnDestroy takes it away.
 */
#include "defence/WallsManager.h"

#include <map>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <fmt/format.h>

#include "buildings/Building.h"
#include "defence/IWallAlerts.h"
#include "defence/Wall.h"
#include "gameloop/GameScript.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"

namespace stk {

STK_REGISTER_COMPONENT(WallsManager)

WallsManager* WallsManager::Instance = nullptr;

namespace {
constexpr const char* kDumpSection = "walls";

// Markers on show over each section: a broken section should carry exactly one.
std::map<const Wall*, int> AlertsShown() {
  std::map<const Wall*, int> shown;
  IWallAlerts* alerts = IWallAlerts::Current();
  if (!alerts) return shown;
  // A first marker creates the entry at 0 and raises it to 1, so a section without markers has no
  // entry at all.
  for (const Wall* wall : alerts->MarkedWalls()) ++shown[wall];
  return shown;
}
}  // namespace

void WallsManager::Reflect(TypeBuilder<WallsManager>& t) {
  t.Field("healthOnStages", &WallsManager::healthOnStages)
      .Field("cameraOffset", &WallsManager::cameraOffset)
      .Method("OnStageUp", &WallsManager::OnStageUp);
}

WallsManager::~WallsManager() {
  if (Instance == this) Instance = nullptr;
}

float WallsManager::HealthAt(int stage) const {
  // Has to come before the guard below, whose fallback back() needs at least one entry. With the
  // default table stage 2 gives 140, stage -1 counts as 0 and gives 0, and stage 9 gives 450.
  if (healthOnStages.empty()) return 0;
  if (stage < 0) stage = 0;
  STK_GUARD_RETURN(stage >= static_cast<int>(healthOnStages.size()), healthOnStages.back(),
                   fmt::format("Wall health table has no stage {0} [!!!]", stage), this);
  return healthOnStages[static_cast<std::size_t>(stage)];
}

std::optional<WallsManager::Ring> WallsManager::GetRing() const {
  Ring ring;
  int count = 0;
  for (const Wall* wall : Walls) {
    if (!wall) continue;
    glm::vec3 p = wall->GetTransform().Position();
    ring.middle += glm::vec2(p.x, p.z);
    ++count;
  }
  if (count == 0) return std::nullopt;
  ring.middle /= static_cast<float>(count);
  // Negative stands for no distance yet, as a real distance is 0 or more.
  ring.nearest = -1.0f;
  for (const Wall* wall : Walls) {
    if (!wall) continue;
    glm::vec3 p = wall->GetTransform().Position();
    float d = glm::distance(glm::vec2(p.x, p.z), ring.middle);
    if (ring.nearest < 0.0f || d < ring.nearest) ring.nearest = d;
  }
  return ring;
}

bool WallsManager::Ring::Encloses(const glm::vec3& point, float margin) const {
  // Sections at (10, 0), (-10, 0), (0, 10) and (0, -10) give middle (0, 0) and nearest 10; with
  // margin 1 a point 8.9 away is inside and one exactly 9 away is not.
  return glm::distance(glm::vec2(point.x, point.z), middle) < nearest - margin;
}

bool WallsManager::Encloses(const glm::vec3& point, float margin) const {
  std::optional<Ring> ring = GetRing();
  return ring && ring->Encloses(point, margin);
}

void WallsManager::Awake() {
  Instance = this;
  Building = Object()->GetComponent<stk::Building>();
  if (!Building) Log::Error(Object()->Name() + " has no wall building beside it [!!!]", this);
  if (GameScript::Instance) GameScript::Instance->RegisterWallsManager(this);
  GatherWalls();
  for (std::size_t i = 0; i < Walls.size(); ++i) {
    // The index becomes part of the key of the stored health, so reordering the children would
    // hand saved health to other sections.
    Walls[i]->Init(GameScript::CurrentLevel, static_cast<int>(i));
  }
  RegisterStateDump();
}

// Sections in the order of this object's children, each child's subtree in hierarchy order;
// a section switched off at this moment is left out for the level's life.
void WallsManager::GatherWalls() {
  Walls.clear();
  for (Transform* child : GetTransform().Children()) {
    for (Wall* wall : child->Object()->GetComponentsInChildren<Wall>(false)) {
      if (wall->Enabled()) Walls.push_back(wall);
    }
  }
}

void WallsManager::Start() {
  if (Building && Building->ViewCamera()) {
    StartCameraPos = Building->ViewCamera()->GetTransform().Position();
  }
}

void WallsManager::OnDestroy() {
  // The section's callback captures this component, so it must not outlive it.
  StateDump::RemoveSection(kDumpSection);
  if (Instance == this) Instance = nullptr;
}

void WallsManager::OnStageUp() {
  // Each section reads the building's stage itself, so the stage has to be raised before this
  // call.
  for (Wall* wall : Walls) wall->OnStageUp();
}

void WallsManager::RegisterStateDump() {
  StateDump::AddSection(kDumpSection, [this] {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::map<const Wall*, int> alerts = AlertsShown();
    for (Wall* wall : Walls) {
      glm::vec3 p = wall->GetTransform().Position();
      auto shown = alerts.find(wall);
      list.push_back({{"index", wall->Index()},
                      {"path", wall->Object()->Path()},
                      {"position", {p.x, p.y, p.z}},
                      {"health", wall->Health.Value()},
                      {"maxHealth", wall->MaxHealth()},
                      {"broken", wall->IsBroken()},
                      {"alerts", shown == alerts.end() ? 0 : shown->second}});
    }
    return list;
  });
}

}  // namespace stk
