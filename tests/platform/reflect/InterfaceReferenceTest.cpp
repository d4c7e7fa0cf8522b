// Fields typed by an interface a component implements: read from the component's reference,
// written back as that reference, remapped in copies, and refused with the interface named.
#include <gmock/gmock.h>

#include "platform/reflect/Instantiate.h"
#include "platform/reflect/InterfaceCodec.h"
#include "platform/reflect/SceneFile.h"
#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

// Fills fields typed by a plain interface, IBell, from component references in JSON, writes them
// back as text and remaps them in copies. Bell implements the interface, Mute does not, and Ringer
// holds one reference and a list of them. The first test takes a scene through load, write and
// Instantiate. The second loads a scene with two bad references and expects no scene and one error
// for each.
class IBell {
  STK_INTERFACE(IBell)

 public:
  virtual ~IBell() = default;
  virtual int Ring() = 0;
};

// With two polymorphic bases, the IBell part generally lies at another address than the Component
// part. A reference therefore has to be converted through Bell's own type; reinterpreting the
// Component pointer would call the wrong function.
class Bell : public Component, public IBell {
  STK_COMPONENT(Bell)
 public:
  static void Reflect(TypeBuilder<Bell>& t) { t.Field("tone", &Bell::tone); }
  int Ring() override { return tone; }
  int tone = 0;
};
STK_REGISTER_COMPONENT(Bell)

class Mute : public Component {
  STK_COMPONENT(Mute)
 public:
  static void Reflect(TypeBuilder<Mute>&) {}
};
STK_REGISTER_COMPONENT(Mute)

class Ringer : public Component {
  STK_COMPONENT(Ringer)
 public:
  static void Reflect(TypeBuilder<Ringer>& t) {
    t.Field("bell", &Ringer::bell).Field("bells", &Ringer::bells);
  }
  IBell* bell = nullptr;
  std::vector<IBell*> bells;
};
STK_REGISTER_COMPONENT(Ringer)

class InterfaceReferenceTest : public test::EngineTest {
 protected:
  nlohmann::ordered_json Written(const Component* c, const std::string& field) {
    WriteContext ctx;
    // self turns the Component pointer into the one the field's write function works on; it takes
    // a non-const pointer, hence the cast. The field name must be one that the component's Reflect
    // registers.
    return c->Type().FindField(field)->write(c->Type().self(const_cast<Component*>(c)), ctx);
  }
};

TEST_F(InterfaceReferenceTest, ReadsWritesAndCopiesLikeAComponentReference) {
  LoadScene(R"({
    "objects": [
      {"name": "Tower", "components": {"Mute": {}, "Bell": {"tone": 3}}},
      {"name": "Town", "components": {"Ringer": {"bell": "@Tower#Bell", "bells": ["@Tower", null]}}}
    ],
    "templates": [
      {"name": "Cart", "components": {"Ringer": {"bell": "@Cart/Chime#Bell", "bells": ["@Tower#Bell"]}},
       "children": [ {"name": "Chime", "components": {"Bell": {"tone": 8}}} ]}
    ]})");
  auto* town = Find<Ringer>("Town");
  ASSERT_NE(town->bell, nullptr);
  EXPECT_EQ(town->bell->Ring(), 3);
  ASSERT_EQ(town->bells.size(), 2u);
  // Tower lists Mute before Bell, so the lookup has to pass over Mute to find an IBell.
  EXPECT_EQ(town->bells[0], town->bell);  // without "#Type": the first component that is one
  EXPECT_EQ(town->bells[1], nullptr);
  EXPECT_EQ(Written(town, "bell"), "@Tower#Bell");
  // The short "@Tower" comes back with its type spelled out, and the null keeps its slot in the
  // list.
  EXPECT_EQ(Written(town, "bells"), nlohmann::ordered_json::parse(R"(["@Tower#Bell", null])"));

  SceneObject* cart = Instantiate(scene_->FindTemplate("Cart"), FindObject("Town"));
  ASSERT_NE(cart, nullptr);
  auto* ringer = cart->GetComponent<Ringer>();
  EXPECT_EQ(ringer->bell, cart->Find("Chime")->GetComponent<Bell>());  // the copy's own part
  EXPECT_EQ(ringer->bell->Ring(), 8);
  EXPECT_EQ(ringer->bells[0], town->bell);  // outside the copy: kept
}

TEST_F(InterfaceReferenceTest, AReferenceToAComponentWithoutTheInterfaceNamesIt) {
  SceneLoadResult r = SceneFile::LoadText(R"({ "objects": [
      {"name": "Tower", "components": {"Mute": {}}},
      {"name": "Town", "components": {"Ringer": {"bell": "@Tower#Mute", "bells": [5]}}}
    ]})",
                                          "Bad.json");
  EXPECT_EQ(r.scene, nullptr);
  // Both errors come from a single load, so the first bad field does not end the reading. Their
  // order is left open.
  EXPECT_THAT(r.errors,
              ::testing::UnorderedElementsAre(
                  "Bad.json: /objects/1/components/Ringer/bell: \"@Tower#Mute\" has no component "
                  "implementing IBell",
                  "Bad.json: /objects/1/components/Ringer/bells/0: expected a component reference "
                  "\"@Path/To/Object#Type\" or null, found 5"));
}

}  // namespace
}  // namespace stk
