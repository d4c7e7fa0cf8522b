#include "population/CitizenManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <climits>
#include <exception>

#include "actors/PopulationRandom.h"
#include "buildings/Building.h"
#include "gameloop/GameScript.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/nav/NavAgent.h"
#include "population/ActionPoint.h"

namespace stk {

STK_REGISTER_COMPONENT(CitizenManager)

namespace {
constexpr const char* kDumpSection = "citizens";

nlohmann::ordered_json Vec3Json(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// How the citizen walks: when it came, where it is heading, how fast, and how long it has
// stood still on its way (now and at the longest).
void AddWalkDump(const Citizen& c, nlohmann::ordered_json& entry) {
  const ActionPoint* point = c.CurrentActionPoint();
  const NavAgent* nav = c.GetNavAgent();
  entry["spawnedAt"] = c.SpawnedAt();
  entry["actionPoint"] =
      point ? nlohmann::ordered_json(point->Object()->Path()) : nlohmann::ordered_json(nullptr);
  entry["onTheWay"] = c.OnTheWay();
  entry["speed"] = nav ? nav->speed : 0.0f;
  entry["moveType"] = std::string(EnumName(c.MoveType()));
  entry["stuckFor"] = c.Stuck().Current();
  entry["longestStuck"] = c.Stuck().Longest();
}
}  // namespace

void CitizenManager::Reflect(TypeBuilder<CitizenManager>& t) {
  t.Field("citizenTemplate", &CitizenManager::citizenTemplate)
      .Field("spawners", &CitizenManager::spawners)
      .Field("spawnRoot", &CitizenManager::spawnRoot)
      .Field("capacity", &CitizenManager::capacity)
      .Field("type", &CitizenManager::type)
      .Field("randSpawnTime", &CitizenManager::randSpawnTime)
      .Field("OnCountChange", &CitizenManager::OnCountChange)
      .Method("OnAgentsSlotsChange", &CitizenManager::OnAgentsSlotsChange);
}

// Arrivals are 1 to 2 seconds apart unless the scene draws another curve.
CitizenManager::CitizenManager() : randSpawnTime(AnimationCurve::Linear(0, 1, 1, 2)) {}

void CitizenManager::Awake() {
  _spawnManager =
      std::make_unique<stk::SpawnManager<Citizen>>(citizenTemplate, spawnRoot, capacity, type);
  for (BaseSpawner* spawner : spawners) {
    if (spawner) _spawnManager->Spawners.push_back(spawner);
  }
  _spawnManager->OnCreate().AddListener([this](Citizen* c) { OnCreate(c); });
  _spawnManager->OnTake().AddListener([this](Citizen* c) { OnSpawn(c); });
  _spawnManager->OnBack().AddListener([this](Citizen* c) { OnDespawn(c); });
  _spawnManager->Init();

  TotalCitizensCount.Init(fmt::format("lvl{0}_agents", GameScript::CurrentLevel), 0);
  TotalCitizensCount.KeepWithin(0, MostCitizens());
  for (int i = 0; i < TotalCitizensCount.Value(); ++i) {
    Citizen* citizen = SpawnOne();
    if (!citizen) break;
    IActionPoint* walk =
        GameScript::Instance ? GameScript::Instance->GetRandWalkActionPoint() : nullptr;
    if (walk && walk->PointObject()) citizen->Warp(walk->PointObject()->GetTransform().Position());
  }
  RegisterStateDump();
}

void CitizenManager::Start() {
  OnAgentsSlotsChange();
  // FreeWalk may not change the list, but a copy keeps the walk safe if it ever does.
  std::vector<IWorker*> free = FreeCitizens;
  for (IWorker* citizen : free) citizen->FreeWalk();
}

void CitizenManager::OnDestroy() { StateDump::RemoveSection(kDumpSection); }

// A failed position draw leaves the copy where it is; the scene check keeps levels from it.
Citizen* CitizenManager::SpawnOne() {
  if (!_spawnManager) return nullptr;
  try {
    return _spawnManager->Spawn();
  } catch (const std::exception& e) {
    Log::Error(e.what(), this);
    return AllCitizens.empty() ? nullptr : AllCitizens.back();
  }
}

// What the level can hold: every worker slot its buildings can ever have (the town never
// brings back more citizens than that), or the copies its pool makes at the start when those
// are more. The buildings of the scene are counted from its data, since they may not have
// joined the game loop yet.
int CitizenManager::MostCitizens() const {
  long long most = 0;
  Scene* scene = Object()->GetScene();
  if (!scene) return 0;
  for (SceneObject* root : scene->Roots()) {
    for (Building* b : root->GetComponentsInChildren<Building>(true)) most += b->MostCitizens();
  }
  return static_cast<int>(std::min<long long>(std::max<long long>(most, capacity), INT_MAX));
}

int CitizenManager::SlotsCount() const {
  int slots = 0;
  if (!GameScript::Instance) return slots;
  for (Building* building : GameScript::Instance->Buildings) {
    if (building) slots += building->MaxCitizens();
  }
  return slots;
}

void CitizenManager::OnAgentsSlotsChange() {
  int slots = SlotsCount();
  if (TotalCitizensCount.Value() < slots) BeginSpawnTimer(slots - TotalCitizensCount.Value());
  RefreshCounts();
}

void CitizenManager::BeginSpawnTimer(int count) {
  spawnCor.Stop();
  spawnCor = StartRoutine(C_SpawnTimer(count));
}

Routine CitizenManager::C_SpawnTimer(int count) {
  while (count > 0) {
    co_await Seconds(randSpawnTime.Evaluate(population::RandRange(0.0f, 1.0f)));
    Citizen* citizen = SpawnOne();
    if (!citizen) break;  // no template: the pool has said so
    citizen->FreeWalk();
    TotalCitizensCount.SetValue(TotalCitizensCount.Value() + 1);
    RefreshCounts();
    --count;
  }
  spawnCor = {};
}

// The first living one: a citizen in its death wait is never handed out, or its building
// would count a worker who is about to leave the town.
Citizen* CitizenManager::TakeCitizen() {
  auto living = std::find_if(FreeCitizens.begin(), FreeCitizens.end(),
                             [](IWorker* c) { return c && c->IsAlive(); });
  if (living == FreeCitizens.end()) return nullptr;
  IWorker* first = *living;
  FreeCitizens.erase(living);
  return dynamic_cast<Citizen*>(first);
}

void CitizenManager::OnCreate(Citizen* citizen) { citizen->Object()->SetActive(false); }

void CitizenManager::OnSpawn(Citizen* citizen) {
  citizen->Object()->SetActive(true);
  FreeCitizens.push_back(citizen);
  AllCitizens.push_back(citizen);
  citizen->OnSpawn();
}

void CitizenManager::OnDespawn(Citizen* citizen) {
  citizen->Object()->SetActive(false);
  if (ICitizenBubble* ui = citizen->GetCitizenUI()) ui->Hide();
  std::erase(FreeCitizens, static_cast<IWorker*>(citizen));
  std::erase(AllCitizens, citizen);
  TotalCitizensCount.SetValue(TotalCitizensCount.Value() - 1);
  citizen->SetCurrentBuilding(nullptr);
  RefreshCounts();
}

std::vector<IWorker*> CitizenManager::AllWorkers() const {
  return {AllCitizens.begin(), AllCitizens.end()};
}

void CitizenManager::RefreshCounts() { OnCountChange.Invoke(); }

void CitizenManager::RegisterStateDump() {
  StateDump::AddSection(kDumpSection, [this] {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int alive = 0, busy = 0, hungry = 0, sleepy = 0;
    float longestStuck = 0;
    for (Citizen* c : AllCitizens) {
      alive += c->IsAlive() ? 1 : 0;
      busy += c->IsBusy() ? 1 : 0;
      hungry += c->Hunger() == 0 ? 1 : 0;
      sleepy += c->Sleep() == 0 ? 1 : 0;
      Building* building = c->CurrentBuilding();
      list.push_back({{"name", c->Name()},
                      {"building", building ? nlohmann::ordered_json(building->SLSName())
                                            : nlohmann::ordered_json(nullptr)},
                      {"position", Vec3Json(c->GetTransform().Position())},
                      {"health", c->Health()},
                      {"hunger", c->Hunger()},
                      {"sleep", c->Sleep()},
                      {"isBusy", c->IsBusy()},
                      {"carry", std::string(CarryObjectName(c->CurrentCarry()))}});
      c->AddCombatDump(list.back());
      AddWalkDump(*c, list.back());
      longestStuck = std::max(longestStuck, c->Stuck().Longest());
    }
    return nlohmann::ordered_json{{"total", TotalCitizensCount.Value()},
                                  {"all", AllCitizens.size()},
                                  {"free", FreeCitizens.size()},
                                  {"alive", alive},
                                  {"busy", busy},
                                  {"hungry", hungry},
                                  {"sleepy", sleepy},
                                  {"longestStuck", longestStuck},
                                  {"list", list}};
  });
}

}  // namespace stk
