#pragma once
// Owns the level's citizens: their pool and spawn manager, the stored number of citizens,
// arrivals whenever the buildings offer more worker slots than there are citizens, and the
// two lists the rest of the game reads (all living citizens, citizens without a building).
#include <memory>
#include <vector>

#include "actors/SpawnManager.h"
#include "buildings/ICitizenManager.h"
#include "core/SField.h"
#include "platform/core/Component.h"
#include "platform/media/AnimationCurve.h"
#include "platform/reflect/TypeBuilder.h"
#include "population/Citizen.h"

namespace stk {

class CitizenManager : public Component, public ICitizenManager {
  STK_COMPONENT(CitizenManager)

 public:
  static void Reflect(TypeBuilder<CitizenManager>& t);
  CitizenManager();

  Citizen* citizenTemplate = nullptr;
  std::vector<BaseSpawner*> spawners;
  SceneObject* spawnRoot = nullptr;
  int capacity = 25;
  SpawnManagmentType type = SpawnManagmentType::RandAllSpots;
  AnimationCurve randSpawnTime;

  SField<int> TotalCitizensCount{0};
  // Free citizens are kept as workers: buildings hand released workers back into this list.
  std::vector<IWorker*> FreeCitizens;
  std::vector<Citizen*> AllCitizens;
  RoutineHandle spawnCor;
  // Raised wherever the number of citizens shown by the panels may have changed.
  Event<> OnCountChange;

  stk::SpawnManager<Citizen>* SpawnManager() const { return _spawnManager.get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnAgentsSlotsChange() override;
  void BeginSpawnTimer(int count);
  Routine C_SpawnTimer(int count);
  // First free citizen, removed from the free list; null when none is free.
  Citizen* TakeCitizen() override;

  void OnCreate(Citizen* citizen);
  void OnSpawn(Citizen* citizen);
  void OnDespawn(Citizen* citizen);

  // What the level can hold: its buildings' worker slots at their most, or the pool's
  // capacity when that is more. A stored count is kept to it.
  int MostCitizens() const;
  // Worker slots of every building at its current stage.
  int SlotsCount() const;

  // ---- the face buildings and the game loop use ----
  std::vector<IWorker*>& FreeWorkers() override { return FreeCitizens; }
  std::vector<IWorker*> AllWorkers() const override;

 private:
  Citizen* SpawnOne();
  void RefreshCounts();
  void RegisterStateDump();

  std::unique_ptr<stk::SpawnManager<Citizen>> _spawnManager;
};

}  // namespace stk
