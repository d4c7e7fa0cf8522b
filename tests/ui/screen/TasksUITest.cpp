/*
 * Splices a task panel into the JSON of a small test level and checks how its lines follow the
 * buildings' stages: which lines show, what a reward pays and stores, and how the counters, fill
 * image and badge react. Scenarios seed the store before loading, so progress is read back as
 * after a restart, and then run a few frames because the lines settle late. After that they drive
 * the farm's StageUp or a line's Collect and read the outcome from the panel, the currencies, the
 * store or the state dump. One test assembles its own level text, because it needs a list of
 * limited height.
 */
#include "ui/screen/TasksUI.h"

#include "level/LevelTestScene.h"
#include "platform/core/StateDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/screen/FloatTextUI.h"
#include "ui/screen/TaskLine.h"

namespace stk::test {
namespace {

// The task panel beside the small test level, plus a forge whose first stage needs the mill
// at stage 1. Tasks in the default list: farm 1, farm 2, mill 1, forge 1.
std::string TasksObjects(const std::string& tasks) {
  // The leading comma lets this text follow objects already in the level's list. Stray stands in
  // for something left in the list by the scene, which the panel has to clear. Template is
  // inactive and serves only as the source of the lines.
  return R"(,
  { "name": "Forge", "components": { "Building": { "slsName": "forge", "titleName": "Forge",
      "Stages": [ {}, { "Requirements": [ { "building": "@Mill#Building", "stage": 1 } ] } ] } } },
  { "name": "Tasks",
    "components": { "TasksUI": {
      "taskLineTemplate": "@Tasks/Template#TaskLine", "showBtn": "@Tasks/ShowBtn#Button",
      "canCollectIndicator": "@Tasks/Badge", "panel": "@Tasks/Panel",
      "countText": "@Tasks/Count#Text", "fillImage": "@Tasks/Fill#Image",
      "taskLinesRoot": "@Tasks/Panel/Lines", "tasks": )" +
         tasks + R"( } },
    "children": [
      { "name": "ShowBtn", "components": { "Button": {} } },
      { "name": "Badge" },
      { "name": "Panel", "children": [ { "name": "Lines", "children": [ { "name": "Stray" } ] } ] },
      { "name": "Count", "components": { "Text": {} } },
      { "name": "Fill", "components": { "Image": {} } },
      { "name": "Template", "active": false,
        "components": { "TaskLine": {
          "taskText": "@Tasks/Template/Task#Text", "rewardText": "@Tasks/Template/Reward#Text",
          "activeObjects": ["@Tasks/Template/Open"], "doneObjects": ["@Tasks/Template/Ready"],
          "collectedObjects": ["@Tasks/Template/Gone"] } },
        "children": [ { "name": "Task", "components": { "Text": {} } },
                      { "name": "Reward", "components": { "Text": {} } },
                      { "name": "Open" }, { "name": "Ready" }, { "name": "Gone" } ] } ] })";
}

// The position here is the index that Line(i) takes: 0 and 1 are the farm, 2 the mill, 3 the
// forge. The rewards all differ, so a payment from the wrong line would show in the amount.
constexpr const char* kFourTasks = R"([
  { "Building": "@Farm#Building", "Stage": 1, "CurrencyType": "Food", "Reward": 10 },
  { "Building": "@Farm#Building", "Stage": 2, "CurrencyType": "Wood", "Reward": 20 },
  { "Building": "@Mill#Building", "Stage": 1, "CurrencyType": "Iron", "Reward": 5 },
  { "Building": "@Forge#Building", "Stage": 1, "CurrencyType": "Food", "Reward": 7 } ])";

// The pointers belong to the loaded scene, so a test that unloads it must call LoadTasks again
// before using them.
class TasksUITest : public LevelTest {
 protected:
  void LoadTasks(const std::string& tasks = kFourTasks) {
    // The level text must contain the searched entry exactly, spaces included, since the position
    // found is used directly. The trailing comma in it keeps the JSON valid when the TasksUI entry
    // is added behind it.
    std::string level = LevelObjects(TasksObjects(tasks));
    std::string from = R"("BuildingUI": "@UI/Panel",)";
    level.replace(level.find(from), from.size(), from + R"( "TasksUI": "@Tasks",)");
    ASSERT_TRUE(LoadScene(level, "Level_Test"));
    farm = Find<Building>("Farm");
    game = Find<GameScript>("Game");
    panel = Find<FakeBuildingPanel>("UI/Panel");
    tasksUI = Find<TasksUI>("Tasks");
  }
  // The index follows the task list, not the order on screen: a line that moves to the top keeps
  // its index here.
  TaskLine* Line(std::size_t i) { return tasksUI->Lines().at(i); }
  // Reads the line's own active flag, not whether the whole panel is open.
  bool Visible(std::size_t i) { return Line(i)->Object()->ActiveSelf(); }
  std::string Count() { return Find<Text>("Tasks/Count")->text; }
  bool Badge() { return Active("Tasks/Badge"); }
  // Compares the whole string, so the sign and the sprite tag must match as well as the amount.
  bool ShownFloat(const std::string& text) {
    for (Text* t : FindObject("Canvas/Floats")->GetComponentsInChildren<Text>(false)) {
      if (t->text == text) return true;
    }
    return false;
  }

  TasksUI* tasksUI = nullptr;
};

TEST_F(TasksUITest, LinesFollowStoredStagesAndChainPerBuilding) {
  // A stored stage of 2 meets both farm tasks, while the mill and the forge have nothing stored.
  store->SetInt("1_farm_stage", 2);
  LoadTasks();
  ASSERT_EQ(tasksUI->Lines().size(), 4u);
  // The links join only tasks of the same building, so the mill's line starts a chain of its own
  // and has no previous line.
  EXPECT_EQ(Line(0)->NextLine, Line(1));
  EXPECT_EQ(Line(1)->PrevLine, Line(0));
  EXPECT_EQ(Line(2)->PrevLine, nullptr);
  Text* wording = Line(0)->Object()->Find("Task")->GetComponent<Text>();
  // The wording uses the building's display title, while the store keys and the dump use its short
  // name, "farm".
  EXPECT_EQ(wording->text, "Upgrade Big Farm to 1 stage");
  EXPECT_EQ(Line(0)->Object()->Find("Reward")->GetComponent<Text>()->text, "10 <sprite=0>");
  // The texts are ready straight after loading, but the states, the visibility and the removal of
  // Stray need these frames.
  Frames(4);
  EXPECT_EQ(FindObject("Tasks/Panel/Lines/Stray"), nullptr);
  EXPECT_EQ(Line(0)->State(), TaskLineState::Done);
  EXPECT_EQ(Line(1)->State(), TaskLineState::Done);
  EXPECT_EQ(Line(2)->State(), TaskLineState::Open);
  // Only the next goal of each building shows; the forge's stage needs the mill first.
  EXPECT_TRUE(Visible(0));
  EXPECT_FALSE(Visible(1));
  EXPECT_TRUE(Visible(2));
  EXPECT_FALSE(Visible(3));
  EXPECT_EQ(tasksUI->CanCollectCount(), 2);
  EXPECT_EQ(tasksUI->DoneCount(), 2);
  EXPECT_EQ(Count(), "2/4");
  EXPECT_FLOAT_EQ(Find<Image>("Tasks/Fill")->fillAmount, 0.5f);
  EXPECT_TRUE(Badge());

  auto dump = StateDump::Build()["tasks"];
  EXPECT_EQ(dump["done"], 2);
  EXPECT_EQ(dump["canCollect"], 2);
  // The dump lists hidden lines too, so visibility has to be read from its own field.
  EXPECT_EQ(dump["lines"][1]["building"], "farm");
  EXPECT_EQ(dump["lines"][1]["stage"], 2);
  EXPECT_EQ(dump["lines"][1]["state"], "Done");
  EXPECT_EQ(dump["lines"][1]["visible"], false);
  EXPECT_EQ(dump["lines"][2]["state"], "Open");
}

TEST_F(TasksUITest, CollectingPaysOnceAndUnlocksTheNextStageOfTheBuilding) {
  store->SetInt("1_farm_stage", 2);
  LoadTasks();
  Frames(4);
  Line(0)->Collect();
  Line(0)->Collect();  // a second press on a collected line pays nothing
  EXPECT_FLOAT_EQ(C(CurrencyType::Food).Value(), 10.0f);
  // This flag, keyed by building and task stage, is what keeps the reward paid after a restart.
  EXPECT_EQ(store->GetInt("task_farm_1"), 1);
  auto* floats = Find<FloatTextUI>("Canvas/Floats");
  // Exactly one float is out of the pool, so the second press raised none either.
  EXPECT_EQ(floats->FreeCount() + 1, floats->PoolSize());
  EXPECT_TRUE(ShownFloat("+10 <sprite=0>"));
  EXPECT_FALSE(Visible(0));
  EXPECT_TRUE(Visible(1));
  EXPECT_EQ(tasksUI->CanCollectCount(), 1);
  EXPECT_TRUE(Badge());
  Line(1)->Collect();
  EXPECT_FLOAT_EQ(C(CurrencyType::Wood).Value(), 20.0f);
  EXPECT_EQ(tasksUI->CanCollectCount(), 0);
  EXPECT_FALSE(Badge());
  // A collected task still counts as done: only the collectable count went from 2 to 1 to 0.
  EXPECT_EQ(Count(), "2/4");
  // An open line has nothing to pay.
  Line(2)->Collect();
  EXPECT_FLOAT_EQ(C(CurrencyType::Iron).Value(), 0.0f);
}

TEST_F(TasksUITest, CollectedRewardStaysPaidAndHiddenAfterARestart) {
  store->SetInt("1_farm_stage", 1);
  LoadTasks();
  Frames(4);
  Line(0)->Collect();
  // The store outlives the scene, so unloading and loading again acts as a restart. The frame in
  // between lets the unload finish.
  Engine::Get().Scenes().UnloadScene(scene_);
  Frames(1);
  LoadTasks();
  Frames(4);
  EXPECT_EQ(Line(0)->State(), TaskLineState::Collected);
  EXPECT_FALSE(Visible(0));
  // The collected line keeps its share of the progress, 1 of 4 or 0.25, but no longer feeds the
  // badge.
  EXPECT_EQ(tasksUI->DoneCount(), 1);
  EXPECT_EQ(tasksUI->CanCollectCount(), 0);
  EXPECT_FALSE(Badge());
  EXPECT_EQ(Count(), "1/4");
  EXPECT_FLOAT_EQ(Find<Image>("Tasks/Fill")->fillAmount, 0.25f);
  // The next stage now shows, still open.
  EXPECT_TRUE(Visible(1));
  EXPECT_EQ(Line(1)->State(), TaskLineState::Open);
  // Still 10 after the reload: restoring a collected line must not pay its reward again.
  EXPECT_FLOAT_EQ(C(CurrencyType::Food).Value(), 10.0f);
}

TEST_F(TasksUITest, StageReachedInPlayTurnsDoneAndMovesToTheTop) {
  // The farm comes second here so that its line has somewhere to move; in the default list it is
  // already first.
  LoadTasks(R"([
    { "Building": "@Mill#Building", "Stage": 1, "CurrencyType": "Iron", "Reward": 5 },
    { "Building": "@Farm#Building", "Stage": 1, "CurrencyType": "Food", "Reward": 10 } ])");
  Frames(4);
  EXPECT_EQ(Line(1)->State(), TaskLineState::Open);
  EXPECT_EQ(Line(1)->GetTransform().SiblingIndex(), 1);
  farm->StageUp();
  // No frames run after StageUp, so the line must change its state and its place within the stage
  // event itself.
  EXPECT_EQ(Line(1)->State(), TaskLineState::Done);
  EXPECT_EQ(Line(1)->GetTransform().SiblingIndex(), 0);
  EXPECT_EQ(tasksUI->CanCollectCount(), 1);
  EXPECT_EQ(tasksUI->DoneCount(), 1);
  EXPECT_TRUE(Badge());
}

// A construction that ended while the game was closed raises its stage event before the
// lines settle; the task must still count once.
TEST_F(TasksUITest, StageEventBeforeTheLateInitialisationCountsOnce) {
  // The first pass starts with the reward unpaid, the second with it already collected.
  for (bool collected : {false, true}) {
    SCOPED_TRACE(collected ? "collected" : "waiting");
    store->SetInt("task_farm_1", collected ? 1 : 0);
    LoadTasks();
    // Raised before any frame has run, so the event reaches lines that have not settled yet.
    // Counting both here and when they settle would give 2.
    farm->StageUp();
    Frames(4);
    EXPECT_EQ(tasksUI->DoneCount(), 1);
    EXPECT_EQ(tasksUI->CanCollectCount(), collected ? 0 : 1);
    EXPECT_EQ(Line(0)->State(), collected ? TaskLineState::Collected : TaskLineState::Done);
    EXPECT_EQ(Visible(0), !collected);
    Engine::Get().Scenes().UnloadScene(scene_);
    Frames(1);
    // Puts the farm back to stage 0, so that StageUp in the next pass reaches stage 1 again.
    store->SetInt("1_farm_stage", 0);
  }
}

TEST_F(TasksUITest, PanelBuiltAgainDropsItsOldLines) {
  LoadTasks();
  Frames(4);
  // A second Init on a live panel: without dropping the old lines the list would hold eight.
  tasksUI->Init();
  Frames(4);
  farm->StageUp();  // the old lines still listen to the farm, and must stay silent
  EXPECT_EQ(tasksUI->Lines().size(), 4u);
  EXPECT_EQ(FindObject("Tasks/Panel/Lines")->GetTransform().ChildCount(), 4u);
  // One farm stage gives one done task; an old line that still reported would make it 2.
  EXPECT_EQ(tasksUI->DoneCount(), 1);
  EXPECT_EQ(tasksUI->CanCollectCount(), 1);
}

TEST_F(TasksUITest, FaultyTasksAreReportedAndNeverShow) {
  LoadTasks(R"([
    { "Stage": 1, "CurrencyType": "Food", "Reward": 10 },
    { "Building": "@Farm#Building", "Stage": 9, "CurrencyType": "Food", "Reward": 10 } ])");
  // Both lines are still created and can be indexed, but neither can ever be completed, so they
  // stay hidden and the fault goes to the log.
  Frames(4);
  EXPECT_TRUE(Log::Contains("Task for stage 1 has no building [!!!]"));
  EXPECT_TRUE(
      Log::Contains("Task for farm asks for stage 9 that the building does not have [!!!]"));
  EXPECT_FALSE(Visible(0));
  EXPECT_FALSE(Visible(1));
  EXPECT_EQ(Line(1)->State(), TaskLineState::Open);
  Line(1)->Collect();
  EXPECT_FLOAT_EQ(C(CurrencyType::Food).Value(), 0.0f);
}

TEST_F(TasksUITest, PanelButtonsAndShowBuilding) {
  LoadTasks();
  Frames(4);
  auto* showBtn = Find<Button>("Tasks/ShowBtn");
  tasksUI->Show();
  EXPECT_TRUE(tasksUI->IsOpen());
  // The show button is blocked while the panel is open and must come back when it closes, here by
  // way of ShowBuilding.
  EXPECT_FALSE(showBtn->IsInteractable());
  Line(0)->ShowBuilding();
  EXPECT_FALSE(tasksUI->IsOpen());
  EXPECT_TRUE(showBtn->IsInteractable());
  EXPECT_EQ(panel->shown, farm);
  // Show and ShowBuilding, which closes this panel and opens the building's, give three taps
  // together.
  EXPECT_EQ(haptics->LightTaps(), 3);
}

TEST(TaskLineWording, FirstStageIsBuiltLaterOnesUpgraded) {
  EXPECT_EQ(TaskLine::Wording("Mill", 0), "Build Mill");
  EXPECT_EQ(TaskLine::Wording("Mill", 3), "Upgrade Mill to 3 stage");
  // The same key form that the collecting tests read as "task_farm_1"; changing it would lose the
  // rewards players have already collected.
  EXPECT_EQ(TaskStep::Key("mill", 3), "task_mill_3");
}

}  // namespace
}  // namespace stk::test

namespace stk::test {
namespace {

// Replaces only the first match, so the searched text has to be specific enough. A text that is
// not found fails the test and is printed.
void Swap(std::string& text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// A laid-out list with room for one line: the line the list shows first is kept, the rest
// wait, and a line that turns done takes the room at the top.
TEST_F(TasksUITest, LinesPastTheBottomOfTheListWait) {
  std::string level = LevelObjects(TasksObjects(R"([
    { "Building": "@Mill#Building", "Stage": 1, "CurrencyType": "Iron", "Reward": 5 },
    { "Building": "@Farm#Building", "Stage": 1, "CurrencyType": "Food", "Reward": 10 } ])"));
  Swap(level, R"("BuildingUI": "@UI/Panel",)",
       R"("BuildingUI": "@UI/Panel", "TasksUI": "@Tasks",)");
  // Gives the list a fixed height of 80, which is what limits the number of lines shown.
  Swap(level, R"({ "name": "Panel", "children": [ { "name": "Lines", "children")",
       R"({ "name": "Panel", "components": { "Canvas": { "scaleMode": "ConstantPixelSize" },
            "RectTransform": {} },
          "children": [ { "name": "Lines", "components": {
            "RectTransform": { "sizeDelta": [300, 80] }, "VerticalLayout": { "spacing": 6 } },
            "children")");
  // Each line is 50 high with a spacing of 6: one fits into 80, but two need 50 + 6 + 50 = 106.
  Swap(level, R"("components": { "TaskLine": {)",
       R"("components": { "RectTransform": { "anchorMin": [0, 1], "anchorMax": [1, 1],
            "pivot": [0.5, 1], "sizeDelta": [0, 50] }, "TaskLine": {)");
  ASSERT_TRUE(LoadScene(level, "Level_Test"));
  farm = Find<Building>("Farm");
  tasksUI = Find<TasksUI>("Tasks");
  Frames(4);
  EXPECT_TRUE(Visible(0));
  EXPECT_FALSE(Visible(1));
  auto dump = StateDump::Build()["tasks"];
  EXPECT_EQ(dump["lines"][1]["visible"], false);

  // The farm's line turns done and moves to the top, which pushes the mill's line past the bottom
  // edge.
  farm->StageUp();
  ASSERT_EQ(Line(1)->State(), TaskLineState::Done);
  EXPECT_TRUE(Visible(1));
  EXPECT_FALSE(Visible(0));
}

}  // namespace
}  // namespace stk::test
