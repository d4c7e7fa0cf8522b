// Copies of live objects and templates: fields, remapped references, bindings.
#include <string>

#include "platform/reflect/Instantiate.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// Builds small scenes from JSON, copies an object, a template or a component with Instantiate, and
// checks the copy's fields, references, event bindings and creation state. CopyPart carries the
// field kinds that copying treats differently, and notes what happened to it in plain members left
// out of Reflect. The scene has to be loaded first, because the lookups by name and by template
// search it.
int clicks = 0;

class CopyPart : public Component {
  STK_COMPONENT(CopyPart)
 public:
  static void Reflect(TypeBuilder<CopyPart>& t) {
    t.Field("value", &CopyPart::value)
        .Field("buddy", &CopyPart::buddy)
        .Field("outside", &CopyPart::outside)
        .Field("list", &CopyPart::list)
        .Field("onPing", &CopyPart::onPing)
        .Method("Ping", &CopyPart::Ping);
  }
  // Keeps the value seen at creation. awakeValue starts at -1, so a test can tell "not created
  // yet" (-1) from "created before the fields were set" (0, the default of value).
  void Awake() override { awakeValue = value; }
  void Ping() {
    ++pinged;
    ++clicks;
  }
  int value = 0;
  int awakeValue = -1;
  int pinged = 0;
  CopyPart* buddy = nullptr;
  SceneObject* outside = nullptr;
  std::vector<CopyPart*> list;
  Event<> onPing;
};
STK_REGISTER_COMPONENT(CopyPart)

class InstantiateTest : public test::EngineTest {};

TEST_F(InstantiateTest, TemplateCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  LoadScene(R"({
    "objects": [ {"name": "World"}, {"name": "Holder"} ],
    "templates": [
      {"name": "Zombie", "components": {"CopyPart": {"value": 7, "buddy": "@Zombie/Head#CopyPart",
                                                     "outside": "@World", "list": ["@Zombie/Head", "@Zombie"],
                                                     "onPing": [{"target": "@Zombie/Head#CopyPart", "method": "Ping"}]}},
       "children": [ {"name": "Head", "components": {"CopyPart": {"value": 3}}} ]}
    ]})");
  SceneObject* tmpl = scene_->FindTemplate("Zombie");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_FALSE(tmpl->ActiveInHierarchy());
  // The second argument becomes the parent, and the copy keeps the name Zombie, so it is found as
  // Holder/Zombie below.
  SceneObject* copy = Instantiate(tmpl, FindObject("Holder"));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  auto* body = copy->GetComponent<CopyPart>();
  auto* head = copy->Find("Head")->GetComponent<CopyPart>();
  EXPECT_EQ(body->value, 7);
  EXPECT_EQ(body->awakeValue, 7);  // fields are set before creation runs
  EXPECT_EQ(body->buddy, head);
  EXPECT_EQ(body->outside, FindObject("World"));
  ASSERT_EQ(body->list.size(), 2u);
  EXPECT_EQ(body->list[0], head);
  EXPECT_EQ(body->list[1], body);
  body->onPing.Invoke();
  EXPECT_EQ(head->pinged, 1);
  // The template's Head must stay at 0: a binding still aimed at the original would count here
  // instead of on the copy.
  EXPECT_EQ(tmpl->Find("Head")->GetComponent<CopyPart>()->pinged, 0);
  EXPECT_EQ(FindObject("Holder/Zombie"), copy);
}

TEST_F(InstantiateTest, CodeListenersAreNotCopiedButSceneBindingsAre) {
  LoadScene(
      R"([ {"name": "A", "components": {"CopyPart": {"onPing": [{"target": "@A#CopyPart", "method": "Ping"}]}}} ])");
  auto* a = Find<CopyPart>("A");
  int codeCalls = 0;
  a->onPing.AddListener([&] { ++codeCalls; });
  // Given a component, Instantiate copies its whole object and returns the matching component of
  // the copy.
  auto* b = Instantiate(a);
  b->onPing.Invoke();
  EXPECT_EQ(codeCalls, 0);
  EXPECT_EQ(b->pinged, 1);  // the binding points at the copy itself
  EXPECT_EQ(a->pinged, 0);
}

TEST_F(InstantiateTest, InactiveOriginalGivesAnInactiveCopyCreatedOnActivation) {
  LoadScene(R"([ {"name": "A", "active": false, "components": {"CopyPart": {"value": 2}}} ])");
  SceneObject* copy = Instantiate(FindObject("A"));
  auto* part = copy->GetComponent<CopyPart>();
  // The copy takes over the inactive state, so Awake has not run yet. SetActive(true) runs it, and
  // by then value already holds the copied 2.
  EXPECT_FALSE(part->Created());
  copy->SetActive(true);
  EXPECT_EQ(part->awakeValue, 2);
}

}  // namespace
}  // namespace stk
