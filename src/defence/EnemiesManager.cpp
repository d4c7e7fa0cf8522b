/*
 * Runs the zombie waves: SpawnCount checks that a wave may start and calls Spawn for each zombie,
 * which takes a copy from the pool and adds it to ActiveEnemies until DeSpawn hands it back. The
 * pool's create, take and return events lead to OnCreate, OnSpawn and OnDespawn, which prepare,
 * show and hide the copy. Fighters ask here for the nearest zombie or citizen; long lists are
 * searched through grids whose results are indexes into a snapshot of the list. Awake must run
 * before anything can spawn.
 */
#include "defence/EnemiesManager.h"

#include <algorithm>
#include <exception>

#include "defence/Enemy.h"
#include "defence/Wall.h"
#include "defence/WallsManager.h"
#include "gameloop/GameScript.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "population/Citizen.h"
#include "population/CitizenManager.h"

namespace stk {

STK_REGISTER_COMPONENT(EnemiesManager)

namespace {
constexpr const char* kDumpSection = "enemies";
// About the sight of a citizen: a search within it looks at a few cells only.
constexpr float kGridCell = 5.0f;

nlohmann::ordered_json Vec3Json(const glm::vec3& v) { return {v.x, v.y, v.z}; }
nlohmann::ordered_json NameOrNull(const Component* c) {
  // Both branches are wrapped as JSON values so that the conditional has a single type.
  return c ? nlohmann::ordered_json(c->Object()->Name()) : nlohmann::ordered_json(nullptr);
}
}  // namespace

void EnemiesManager::Reflect(TypeBuilder<EnemiesManager>& t) {
  t.Field("enemyTemplate", &EnemiesManager::enemyTemplate)
      .Field("spawners", &EnemiesManager::spawners)
      .Field("spawnRoot", &EnemiesManager::spawnRoot)
      .Field("capacity", &EnemiesManager::capacity)
      .Field("type", &EnemiesManager::type)
      .Method("Spawn", &EnemiesManager::Spawn);
}

EnemiesManager::EnemiesManager() : _enemyGrid(kGridCell), _citizenGrid(kGridCell) {}
EnemiesManager::~EnemiesManager() = default;

void EnemiesManager::Awake() {
  _spawnManager =
      std::make_unique<stk::SpawnManager<Enemy>>(enemyTemplate, spawnRoot, capacity, type);
  for (BaseSpawner* spawner : spawners) {
    if (spawner) _spawnManager->Spawners.push_back(spawner);
  }
  // The listeners go on before Init so that a copy the pool creates from then on does not miss its
  // setup in OnCreate.
  _spawnManager->OnCreate().AddListener([this](Enemy* e) { OnCreate(e); });
  _spawnManager->OnTake().AddListener([this](Enemy* e) { OnSpawn(e); });
  _spawnManager->OnBack().AddListener([this](Enemy* e) { OnDespawn(e); });
  _spawnManager->Init();
  RegisterStateDump();
}

// The section's callback holds this manager, so it has to go before the manager does.
void EnemiesManager::OnDestroy() { StateDump::RemoveSection(kDumpSection); }

// ---- waves ----

std::vector<Citizen*>* EnemiesManager::AllCitizens() {
  // Null means there is no game or manager to ask, while an empty list is a town without citizens;
  // callers have to check for both.
  GameScript* game = GameScript::Instance;
  if (!game || !game->CitizenManager) return nullptr;
  CitizenManager* manager = game->CitizenManager->GetComponent<CitizenManager>();
  return manager ? &manager->AllCitizens : nullptr;
}

void EnemiesManager::SpawnCount(int count) {
  GameScript* game = GameScript::Instance;
  std::vector<Citizen*>* citizens = AllCitizens();
  if (!game || !citizens || citizens->empty()) return;
  // With a skip of 3 days, days 0 to 2 end here and day 3 is the first that can bring a wave.
  // ZombieWave is called once a wave, not once a zombie.
  if (game->Days() < game->SkipDaysForFirstAttack()) return;
  game->ZombieWave();
  for (int i = 0; i < count; ++i) Spawn();
}

// A failed position draw leaves the copy where it stands, but still counted, so that the
// wave can end; the scene check keeps levels from spawners without spots.
void EnemiesManager::Spawn() {
  if (!_spawnManager) return;
  Enemy* enemy = nullptr;
  // Cleared first so that a failure before the pool hands out a copy leaves null here, not the
  // zombie of an earlier call. OnSpawn fills it in during the call, which is how a copy taken
  // before the failure is found again.
  _lastTaken = nullptr;
  try {
    enemy = _spawnManager->Spawn();
  } catch (const std::exception& e) {
    Log::Error(e.what(), this);
    enemy = _lastTaken;
  }
  if (!enemy) return;
  ActiveEnemies.push_back(enemy);
  ++_spawnedTotal;
}

// A zombie can be let go twice (killed while it walked out): the second time is ignored so
// that it never sits twice in the pool.
void EnemiesManager::DeSpawn(Enemy* enemy) {
  if (!enemy ||
      std::find(ActiveEnemies.begin(), ActiveEnemies.end(), enemy) == ActiveEnemies.end()) {
    return;
  }
  // Returning the copy raises the pool's return event, and OnDespawn hides it. The kill and spawn
  // totals stay as they are, since they cover the whole level.
  if (_spawnManager) _spawnManager->BackToQueue(enemy);
  std::erase(ActiveEnemies, enemy);
  // Nobody keeps aiming at a zombie that has left: its pooled copy comes back in a later
  // wave, and a citizen it turned on need not be fighting at all.
  if (std::vector<Citizen*>* citizens = AllCitizens()) {
    for (Citizen* citizen : *citizens) {
      if (citizen && citizen->Target == enemy) citizen->Target = nullptr;
    }
  }
}

int EnemiesManager::InTownCount() const {
  WallsManager* walls = WallsManager::Instance;
  // Without a ring there is no inside, so the count is 0. Zombies walking out have no health but
  // were not killed, so they still count here.
  std::optional<WallsManager::Ring> ring = walls ? walls->GetRing() : std::nullopt;
  if (!ring) return 0;
  int inside = 0;
  for (const Enemy* enemy : ActiveEnemies) {
    if (enemy && !enemy->Killed() && ring->Encloses(enemy->GetTransform().Position())) ++inside;
  }
  return inside;
}

std::vector<Wall*> EnemiesManager::GetWalls() {
  std::vector<Wall*> walls;
  if (!WallsManager::Instance) return walls;
  for (Wall* wall : WallsManager::Instance->Walls) {
    // A broken section stays in the list while its object is active; Enemy::CheckForHole depends
    // on finding such sections here.
    if (wall && wall->Object()->ActiveInHierarchy()) walls.push_back(wall);
  }
  return walls;
}

void EnemiesManager::OnCreate(Enemy* enemy) {
  // A new copy stays hidden until it is taken. Init runs once per copy, whereas Enemy::OnSpawn
  // resets it at each take.
  enemy->Object()->SetActive(false);
  enemy->Init(this);
}

void EnemiesManager::OnSpawn(Enemy* enemy) {
  // Noted before anything else, so that Spawn can recover the copy even if a later step throws.
  _lastTaken = enemy;
  enemy->Object()->SetActive(true);
  enemy->OnSpawn();
}

void EnemiesManager::OnDespawn(Enemy* enemy) { enemy->Object()->SetActive(false); }

// ---- nearest-of searches ----

void EnemiesManager::RefreshEnemyGrid() {
  std::int64_t frame = Time::FrameCount();
  // Positions are read once a frame, but a list changed within the frame also forces a rebuild.
  // Otherwise an index could lead to a zombie that has already gone back to the pool.
  if (frame == _enemyGridFrame && _enemySnapshot == ActiveEnemies) return;
  _enemyGridFrame = frame;
  _enemySnapshot = ActiveEnemies;
  std::vector<glm::vec3> points;
  points.reserve(_enemySnapshot.size());
  for (Enemy* e : _enemySnapshot) points.push_back(e->GetTransform().Position());
  _enemyGrid.Build(points);
}

// Short lists are measured where everyone stands now; long ones through the frame's grid.
IZombie* EnemiesManager::NearestZombie(const glm::vec3& from, float maxDistSqr) {
  return NearestEnemy(from, maxDistSqr);
}

Enemy* EnemiesManager::NearestEnemy(const glm::vec3& from, float maxDistSqr) {
  if (ActiveEnemies.size() < NearestGrid::kLinearBelow) {
    Enemy* best = nullptr;
    float bestSqr = maxDistSqr;
    for (Enemy* e : ActiveEnemies) {
      glm::vec3 d = e->GetTransform().Position() - from;
      // The strict comparison keeps the earlier of two equally near zombies and shuts out the
      // limit itself: with maxDistSqr 25, one exactly 5 units away is not found.
      if (glm::dot(d, d) < bestSqr) {
        best = e;
        bestSqr = glm::dot(d, d);
      }
    }
    return best;
  }
  RefreshEnemyGrid();
  int i = _enemyGrid.Nearest(from, maxDistSqr, nullptr);
  // The index belongs to the snapshot the grid was built from, so it is looked up there; a
  // negative one means nobody was within the limit.
  return i < 0 ? nullptr : _enemySnapshot[static_cast<std::size_t>(i)];
}

void EnemiesManager::RefreshCitizenGrid(const std::vector<Citizen*>& citizens) {
  std::int64_t frame = Time::FrameCount();
  // Same rule as for the zombies: a new frame or a changed list makes the old indexes and
  // positions stale.
  if (frame == _citizenGridFrame && _citizenSnapshot == citizens) return;
  _citizenGridFrame = frame;
  _citizenSnapshot = citizens;
  std::vector<glm::vec3> points;
  points.reserve(_citizenSnapshot.size());
  for (Citizen* c : _citizenSnapshot) points.push_back(c->GetTransform().Position());
  _citizenGrid.Build(points);
}

Citizen* EnemiesManager::NearestCitizen(const glm::vec3& from, bool livingOnly) {
  std::vector<Citizen*>* citizens = AllCitizens();
  if (!citizens || citizens->empty()) return nullptr;
  if (citizens->size() < NearestGrid::kLinearBelow) {
    Citizen* best = nullptr;
    float bestSqr = 0;
    for (Citizen* c : *citizens) {
      if (livingOnly && !c->IsAlive()) continue;
      glm::vec3 d = c->GetTransform().Position() - from;
      // No distance limit applies, so the first acceptable citizen is taken however far away it
      // stands, and later ones must be strictly nearer.
      if (!best || glm::dot(d, d) < bestSqr) {
        best = c;
        bestSqr = glm::dot(d, d);
      }
    }
    return best;
  }
  RefreshCitizenGrid(*citizens);
  std::function<bool(int)> accept;
  if (livingOnly) {
    // Life is checked during the search and is not stored in the grid, so a citizen who died since
    // this frame's build is still passed over.
    accept = [this](int i) { return _citizenSnapshot[static_cast<std::size_t>(i)]->IsAlive(); };
  }
  int i = _citizenGrid.Nearest(from, NearestGrid::kNoLimit, accept);
  return i < 0 ? nullptr : _citizenSnapshot[static_cast<std::size_t>(i)];
}

// ---- state dump ----

void EnemiesManager::RegisterStateDump() {
  StateDump::AddSection(kDumpSection, [this] {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int alive = 0;
    for (Enemy* e : ActiveEnemies) {
      // Zombies killed but not yet returned and those walking out have zero health, so "alive" can
      // be lower than "active".
      alive += e->IsAlive() ? 1 : 0;
      list.push_back({{"name", e->Object()->Name()},
                      {"position", Vec3Json(e->GetTransform().Position())},
                      {"health", e->Health},
                      {"target", NameOrNull(e->Target)},
                      {"wall", NameOrNull(e->Wall)}});
    }
    return nlohmann::ordered_json{{"active", ActiveEnemies.size()}, {"alive", alive},
                                  {"spawnedTotal", _spawnedTotal},  {"killedTotal", _killedTotal},
                                  {"inTown", InTownCount()},        {"list", list}};
  });
}

}  // namespace stk
