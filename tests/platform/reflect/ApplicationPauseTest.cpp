// Trips to the background: every live component hears of each change once, in handler and
// creation order; hidden ones, and ones not yet created, do not.
#include <string>
#include <vector>

#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

std::vector<std::string> heard;

class PauseProbe : public Component {
  STK_COMPONENT(PauseProbe)
 public:
  static void Reflect(TypeBuilder<PauseProbe>& t) { t.Field("tag", &PauseProbe::tag); }
  void OnApplicationPause(bool paused) override {
    heard.push_back(tag + (paused ? ":away" : ":back"));
  }
  std::string tag;
};
STK_REGISTER_COMPONENT(PauseProbe)

class ApplicationPauseTest : public test::EngineTest {};

TEST_F(ApplicationPauseTest, EachChangeReachesEveryLiveComponentOnce) {
  heard.clear();
  LoadScene(R"([
    {"name": "A", "components": {"PauseProbe": {"tag": "a"}}},
    {"name": "Hidden", "active": false, "components": {"PauseProbe": {"tag": "hidden"}}},
    {"name": "B", "components": {"PauseProbe": {"tag": "b"}}}])");
  Frames(1);
  Engine& engine = Engine::Get();
  EXPECT_FALSE(engine.Paused());
  engine.ApplicationPause(true);
  engine.ApplicationPause(true);  // no second call for the same state
  EXPECT_TRUE(engine.Paused());
  EXPECT_EQ(heard, (std::vector<std::string>{"a:away", "b:away"}));

  heard.clear();
  FindObject("Hidden")->SetActive(true);
  engine.ApplicationPause(false);
  EXPECT_FALSE(engine.Paused());
  // In creation order: the one shown late was created last.
  EXPECT_EQ(heard, (std::vector<std::string>{"a:back", "b:back", "hidden:back"}));
}

}  // namespace
}  // namespace stk
