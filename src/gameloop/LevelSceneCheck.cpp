/*
 * Walks a loaded scene and appends one readable line per design fault, without stopping at the
 * first, so a single run reports them together. Check gathers the buildings and game scripts,
 * tests each alone, and then looks at what spans several: shared names, stages that wait for each
 * other, and markers without a canvas. CheckStages judges a requirement by itself, and
 * CheckRequirementCycles skips the ones it has already reported. A static initialiser at the end
 * registers Check as the "level" validator, so no other call is needed here.
 */
#include "gameloop/LevelSceneCheck.h"

#include <map>

#include "buildings/Building.h"
#include "gameloop/GameScript.h"
#include "gameloop/IWorldCanvas.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneWalk.h"
#include "platform/core/TypeInfo.h"
#include "platform/reflect/SceneFile.h"

namespace stk {

namespace {

template <class T>
std::vector<T*> All(Scene& scene) {
  std::vector<T*> out;
  for (SceneObject* root : scene.Roots()) {
    for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
  }
  return out;
}

// Each error's path grows with the nesting, as in "Stages/2/Requirements/0", with indices counted
// from 0 as in the vectors.
void CheckStages(const Building& b, std::vector<std::string>& errors, const std::string& at) {
  if (b.Stages.size() < 2) {
    errors.push_back(at + ": Stages: needs the unbuilt stage and at least one to build");
  }
  for (std::size_t i = 0; i < b.Stages.size(); ++i) {
    const BuildingStage& s = b.Stages[i];
    std::string stageAt = at + ": Stages/" + std::to_string(i);
    for (std::size_t r = 0; r < s.Requirements.size(); ++r) {
      const BuildingRequirement& req = s.Requirements[r];
      std::string reqAt = stageAt + "/Requirements/" + std::to_string(r);
      if (!req.building) {
        errors.push_back(reqAt + ": names no building; it can never pass");
      } else if (req.stage < 0 || req.stage >= static_cast<int>(req.building->Stages.size())) {
        errors.push_back(reqAt + ": stage " + std::to_string(req.stage) + " is beyond the " +
                         std::to_string(req.building->Stages.size()) + " stages of " +
                         req.building->Object()->Name());
      } else if (req.building == &b && req.stage >= static_cast<int>(i)) {
        errors.push_back(reqAt + ": waits for its own building to reach this stage first");
      }
    }
    for (std::size_t u = 0; u < s.Upgrades.size(); ++u) {
      if (s.Upgrades[u].LevelsData.empty()) {
        errors.push_back(stageAt + "/Upgrades/" + std::to_string(u) + ": has no levels");
      }
    }
  }
}

void CheckBuilding(const Building& b, std::map<std::string, const Building*>& names,
                   std::vector<std::string>& errors, const std::string& file) {
  std::string at = WhereInScene(file, b);
  // emplace leaves an existing entry alone, so the map keeps the first building of a name, and a
  // third one with that name is reported against the first, not the second.
  auto [it, fresh] = names.emplace(b.slsName, &b);
  if (!fresh) {
    errors.push_back(at + ": slsName \"" + b.slsName + "\" is also used by " +
                     it->second->Object()->Path() + "; their progress would share keys");
  }
  if (b.incomeTime < 1) errors.push_back(at + ": incomeTime must be at least 1 second");
  if (b.entryActionPoints.empty() || !b.entryActionPoints[0]) {
    errors.push_back(at + ": entryActionPoints: workers need at least one entry point");
  }
  if (!b.viewCamera) errors.push_back(at + ": viewCamera: the camera has nowhere to fly");
  if (!b.buildingWorldUI) errors.push_back(at + ": buildingWorldUI: no plate for its timer");
  CheckStages(b, errors, at);
}

// Stages that wait for each other can never be built. A stage waits for the stage before it of
// its own building and for every stage its requirements name; a cycle of such waits is a
// fault of the level, named once at the requirement that closes it.
void CheckRequirementCycles(const std::vector<Building*>& buildings,
                            std::vector<std::string>& errors, const std::string& file) {
  // One stage of one building, a point in the graph of waits. The ordering exists only so that a
  // Node can be a map key; it says nothing about which stage is built first.
  struct Node {
    const Building* building;
    int stage;
    bool operator<(const Node& o) const {
      return building != o.building ? building < o.building : stage < o.stage;
    }
  };
  // Requirements that fail this test are left out of the graph. Following them would index a stage
  // that does not exist in waits.
  auto valid = [](const BuildingRequirement& r) {
    return r.building && r.stage >= 0 && r.stage < static_cast<int>(r.building->Stages.size());
  };
  // What one stage waits for: the stage before it, then its requirements (stage 0 is where
  // every building starts and waits for nothing).
  auto waits = [&](Node n) {
    std::vector<std::pair<Node, int>> out;  // the node, and the requirement's index or -1
    if (n.stage <= 0) return out;
    out.push_back({{n.building, n.stage - 1}, -1});
    const auto& reqs = n.building->Stages[static_cast<std::size_t>(n.stage)].Requirements;
    for (std::size_t r = 0; r < reqs.size(); ++r) {
      // Waiting for its own building's later stage is reported by CheckStages already.
      if (valid(reqs[r]) && reqs[r].building != n.building) {
        out.push_back({{reqs[r].building, reqs[r].stage}, static_cast<int>(r)});
      }
    }
    return out;
  };
  // kUnseen has to stay the zero value, since marks[...] creates missing entries as zero and the
  // search relies on these reading as unseen. kOnPath means the stage is still being explored, and
  // kDone that all its waits have been followed.
  enum Mark { kUnseen, kOnPath, kDone };
  std::map<Node, Mark> marks;
  auto name = [](Node n) { return n.building->slsName + " stage " + std::to_string(n.stage); };
  for (const Building* b : buildings) {
    for (int s = 0; s < static_cast<int>(b->Stages.size()); ++s) {
      if (marks[{b, s}] != kUnseen) continue;
      // Depth-first without recursion: a long chain of stages must not use up the stack.
      struct Step {
        Node node;
        std::vector<std::pair<Node, int>> next;
        std::size_t at = 0;
      };
      std::vector<Step> path;
      path.push_back({{b, s}, waits({b, s})});
      marks[{b, s}] = kOnPath;
      while (!path.empty()) {
        Step& top = path.back();
        // All waits of this stage have been followed, so it leaves the path. Marking it kDone
        // keeps later searches from walking it again and from naming the same cycle twice.
        if (top.at == top.next.size()) {
          marks[top.node] = kDone;
          path.pop_back();
          continue;
        }
        // The position moves on before the search goes deeper, so on return this step resumes with
        // its next wait. The pair is copied, which keeps next usable after the push below may have
        // moved the steps in memory.
        auto [next, req] = top.next[top.at++];
        Mark& m = marks[next];
        // Meeting a stage that is still on the path closes a cycle. If A's stage 1 requires B's
        // stage 1 and the reverse, the search from A reports B's requirement with "A stage 1 -> B
        // stage 1 -> A stage 1".
        if (m == kOnPath) {
          std::string cycle;
          bool in = false;
          // The path may begin with stages that only lead to the cycle; they are left out until
          // the stage that closes it turns up.
          for (const Step& p : path) {
            in = in || (p.node.building == next.building && p.node.stage == next.stage);
            if (in) cycle += name(p.node) + " -> ";
          }
          errors.push_back(WhereInScene(file, *top.node.building) + ": Stages/" +
                           std::to_string(top.node.stage) +
                           (req < 0 ? std::string() : "/Requirements/" + std::to_string(req)) +
                           ": requirements wait for each other and can never pass: " + cycle +
                           name(next));
          continue;
        }
        if (m == kDone) continue;
        m = kOnPath;
        // This may reallocate the path and leave top dangling, so top must not be used after it.
        path.push_back({next, waits(next)});
      }
    }
  }
}

}  // namespace

void LevelSceneCheck::Check(Scene& scene, std::vector<std::string>& errors,
                            const std::string& file) {
  std::vector<Building*> buildings = All<Building>(scene);
  std::vector<GameScript*> games = All<GameScript>(scene);
  if (!buildings.empty() && games.empty()) {
    errors.push_back(file + ": the level has buildings but no GameScript to hold them");
  }
  if (games.size() > 1) errors.push_back(file + ": the level has more than one GameScript");
  for (GameScript* g : games) {
    std::string at = WhereInScene(file, *g);
    if (g->dayTimes.empty()) errors.push_back(at + ": dayTimes: the day cycle needs a day time");
    // Summed in 64 bits so that long durations cannot overflow. Negative ones are added too: 60
    // and -60 give one error for the negative entry and another for a total of 0.
    long long dayLength = 0;
    for (std::size_t i = 0; i < g->dayTimes.size(); ++i) {
      if (g->dayTimes[i].Duration < 0) {
        errors.push_back(at + ": dayTimes/" + std::to_string(i) + ": Duration is negative");
      }
      dayLength += g->dayTimes[i].Duration;
    }
    if (!g->dayTimes.empty() && dayLength <= 0) {
      errors.push_back(at + ": dayTimes: the durations add up to " + std::to_string(dayLength) +
                       " s; a day must last some time");
    }
    if (!g->GameUI) errors.push_back(at + ": GameUI: the level has no screen");
    if (g->timeToLargeWave <= 0) errors.push_back(at + ": timeToLargeWave must be positive");
    if (g->WalkActionPoints.empty()) {
      errors.push_back(at + ": WalkActionPoints: idle citizens need somewhere to stroll");
    }
  }
  std::map<std::string, const Building*> names;
  for (Building* b : buildings) CheckBuilding(*b, names, errors, file);
  CheckRequirementCycles(buildings, errors, file);
  if (!All<IWorldMarker>(scene).empty() && All<IWorldCanvas>(scene).empty()) {
    errors.push_back(file + ": world-space indicators need a WorldCanvas in the scene");
  }
}

namespace {
[[maybe_unused]] const bool registered = [] {
  SceneFile::AddValidator("level", &LevelSceneCheck::Check);
  return true;
}();
}  // namespace

}  // namespace stk
