// Activation, handler order, component lookup, transforms and deferred destruction.
#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// Records every lifecycle handler that a Probe receives as "handler:tag" in one shared list, and
// checks the list after loading, switching, running frames or destroying. SetUp empties it before
// each test, and a test may clear it again to look at a single step. EarlyProbe and FirstProbe log
// through the same code but carry lower order values, which makes the order between component
// types visible. Other tests check lookup, reparenting and object lifetime directly on the scene.
std::vector<std::string> calls;

class Probe : public Component {
  STK_COMPONENT(Probe)
 public:
  static void Reflect(TypeBuilder<Probe>& t) {
    t.Field("tag", &Probe::tag)
        .Field("deactivate", &Probe::deactivate)
        .Field("activate", &Probe::activate);
  }
  void Awake() override {
    // Logged before the other objects are switched, so entries caused by the switching come after
    // this one.
    calls.push_back("awake:" + tag);
    // Runs while the scene is still being created, which lets a test change an object whose own
    // handlers have not run yet.
    if (deactivate) deactivate->SetActive(false);
    if (activate) activate->SetActive(true);
  }
  void OnEnable() override { calls.push_back("enable:" + tag); }
  void OnDisable() override { calls.push_back("disable:" + tag); }
  void Start() override { calls.push_back("start:" + tag); }
  void Update() override { calls.push_back("update:" + tag); }
  void OnDestroy() override { calls.push_back("destroy:" + tag); }
  std::string tag;
  SceneObject* deactivate = nullptr;
  SceneObject* activate = nullptr;
};
STK_REGISTER_COMPONENT(Probe)

class EarlyProbe : public Probe {
  STK_COMPONENT(EarlyProbe)
 public:
  // Base brings in the fields of Probe, so tag and deactivate can be set in the JSON for this type
  // too. A lower order runs earlier, and Probe itself declares none.
  static void Reflect(TypeBuilder<EarlyProbe>& t) { t.Base<Probe>().Order(-2); }
};
STK_REGISTER_COMPONENT(EarlyProbe)

class FirstProbe : public Probe {
  STK_COMPONENT(FirstProbe)
 public:
  static void Reflect(TypeBuilder<FirstProbe>& t) { t.Base<Probe>().Order(-3); }
};
STK_REGISTER_COMPONENT(FirstProbe)

class SceneObjectTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
  std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& c : calls) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }
};

TEST_F(SceneObjectTest, HandlerOrderThenCreationOrderForEachKindOfHandler) {
  // The objects are listed a, b, c, d, but c has order -3 and b has -2, so both go ahead. Objects
  // a and d tie and keep their creation order.
  LoadScene(R"([
    {"name": "A", "components": {"Probe": {"tag": "a"}}},
    {"name": "B", "components": {"EarlyProbe": {"tag": "b"}}},
    {"name": "C", "components": {"FirstProbe": {"tag": "c"}}},
    {"name": "D", "components": {"Probe": {"tag": "d"}}}
  ])");
  EXPECT_EQ(Only("awake"), (std::vector<std::string>{"awake:c", "awake:b", "awake:a", "awake:d"}));
  Frames(1);
  EXPECT_EQ(Only("start"), (std::vector<std::string>{"start:c", "start:b", "start:a", "start:d"}));
  EXPECT_EQ(Only("update"),
            (std::vector<std::string>{"update:c", "update:b", "update:a", "update:d"}));
}

TEST_F(SceneObjectTest, ObjectsLoadedInactiveAreCreatedWhenFirstActivated) {
  LoadScene(R"([
    {"name": "Root", "children": [ {"name": "Panel", "active": false, "components": {"Probe": {"tag": "p"}}} ]}
  ])");
  Frames(2);
  EXPECT_TRUE(calls.empty());
  FindObject("Root/Panel")->SetActive(true);
  // Awake and enable run inside SetActive itself, while start waits for the next frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake:p", "enable:p"}));
  Frames(1);
  EXPECT_EQ(calls.back(), "update:p");
  EXPECT_EQ(Only("start").size(), 1u);
}

TEST_F(SceneObjectTest, CreationThatDeactivatesAnObjectOfTheSameLoadSkipsItsHandlers) {
  // What a screen root does when it initialises every panel hidden.
  LoadScene(R"([
    {"name": "Root", "components": {"EarlyProbe": {"tag": "root", "deactivate": "@Panel"}}},
    {"name": "Panel", "components": {"Probe": {"tag": "panel"}}}
  ])");
  // The root has the lower order, so its Awake hides Panel before Panel's turn. Panel then gets no
  // awake, no enable and no disable either, as it was never enabled.
  EXPECT_EQ(calls, (std::vector<std::string>{"awake:root", "enable:root"}));
  FindObject("Panel")->SetActive(true);
  EXPECT_EQ(calls.back(), "enable:panel");
}

TEST_F(SceneObjectTest, ActivationFollowsTheHierarchy) {
  LoadScene(R"([
    {"name": "P", "components": {"Probe": {"tag": "p"}},
     "children": [ {"name": "C", "components": {"Probe": {"tag": "c"}}},
                   {"name": "Off", "active": false, "components": {"Probe": {"tag": "off"}}} ]}
  ])");
  // Drops the entries from loading so that only those of the switch are compared.
  calls.clear();
  SceneObject* p = FindObject("P");
  p->SetActive(false);
  // The parent comes before its child. Off logs nothing, because it was inactive already.
  EXPECT_EQ(calls, (std::vector<std::string>{"disable:p", "disable:c"}));
  EXPECT_FALSE(FindObject("P/C")->ActiveInHierarchy());
  // The child keeps its own flag while the parent hides it, and that is why it returns with the
  // parent below and Off does not.
  EXPECT_TRUE(FindObject("P/C")->ActiveSelf());
  calls.clear();
  p->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"enable:p", "enable:c"}));
}

TEST_F(SceneObjectTest, DisabledComponentsGetNoFirstFrameOrUpdate) {
  LoadScene(R"([ {"name": "A", "components": {"Probe": {"tag": "a"}}} ])");
  auto* probe = Find<Probe>("A");
  // Disabled after loading but before the first frame, so start is still owed and must come once
  // the component is enabled again.
  probe->SetEnabled(false);
  Frames(2);
  EXPECT_TRUE(Only("start").empty());
  EXPECT_TRUE(Only("update").empty());
  probe->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(Only("start").size(), 1u);
  EXPECT_EQ(Only("update").size(), 1u);
}

TEST_F(SceneObjectTest, ComponentLookupInChildrenFollowsHierarchyOrderAndInactiveOnRequest) {
  LoadScene(R"([
    {"name": "R", "children": [
      {"name": "A", "active": false, "components": {"Probe": {"tag": "a"}}},
      {"name": "B", "components": {"Probe": {"tag": "b"}},
       "children": [ {"name": "B1", "components": {"Probe": {"tag": "b1"}}} ]},
      {"name": "C", "components": {"Probe": {"tag": "c"}}} ]}
  ])");
  SceneObject* r = FindObject("R");
  auto tags = [](const std::vector<Probe*>& v) {
    std::vector<std::string> out;
    for (auto* p : v) out.push_back(p->tag);
    return out;
  };
  // Depth first: b1, the child of B, comes before B's sibling C. Inactive objects are left out
  // unless true is passed.
  EXPECT_EQ(tags(r->GetComponentsInChildren<Probe>()), (std::vector<std::string>{"b", "b1", "c"}));
  EXPECT_EQ(tags(r->GetComponentsInChildren<Probe>(true)),
            (std::vector<std::string>{"a", "b", "b1", "c"}));
  EXPECT_EQ(r->GetComponentInChildren<Probe>()->tag, "b");
  EXPECT_EQ(r->GetComponentInChildren<Probe>(true)->tag, "a");
  // The search upwards begins at the object itself, so it finds b1 and not the parent's b.
  EXPECT_EQ(FindObject("R/B/B1")->GetComponentInParent<Probe>()->tag, "b1");
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPosition) {
  LoadScene(R"([
    {"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2},
    {"name": "X", "position": [1, 2, 3]}
  ])");
  SceneObject* x = FindObject("X");
  // P is moved, turned and scaled, so keeping the world position means giving X a different local
  // one. The comparison allows for rounding in that conversion.
  x->SetParent(FindObject("P"));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(x->GetTransform().Position(), glm::vec3(1, 2, 3), 1e-4f)));
  EXPECT_EQ(FindObject("P/X"), x);
  EXPECT_EQ(scene_->Roots().size(), 1u);
  x->SetParent(nullptr, false);
  EXPECT_EQ(scene_->Roots().size(), 2u);
}

TEST_F(SceneObjectTest, DestructionIsDeferredToTheEndOfTheFrame) {
  LoadScene(
      R"([ {"name": "A", "components": {"Probe": {"tag": "a"}}, "children": [{"name": "Kid"}]} ])");
  SceneObject* a = FindObject("A");
  // Taken before the destruction, so that the engine can be asked about the object without using
  // the pointer.
  std::uint64_t id = a->Id();
  Engine::Get().Destroy(a);
  // The pointer can still be read here, because the object is only marked until the frame ends.
  // Its handlers have already run, and lookup by name no longer finds it.
  EXPECT_TRUE(a->IsDestroyed());
  EXPECT_FALSE(Engine::Get().IsAlive(id));
  EXPECT_EQ(Only("disable"), (std::vector<std::string>{"disable:a"}));
  EXPECT_EQ(Only("destroy"), (std::vector<std::string>{"destroy:a"}));
  EXPECT_EQ(FindObject("A"), nullptr);
  Frames(1);
  // The frame removes Kid along with its parent, and the probe gets no update in it.
  EXPECT_EQ(scene_->ObjectCount(), 0u);
  EXPECT_TRUE(Only("update").empty());
}

}  // namespace
}  // namespace stk
