// The frame calls each-frame handlers in handler order and creation order, only of
// components that have one, and never of a component once its object is destroyed, however
// the engine's lists are trimmed between frames.
#include <string>
#include <vector>

#include "platform/reflect/TypeBuilder.h"
#include "support/EngineFixture.h"

namespace stk {
namespace {

std::vector<std::string> ticks;

class Ticking : public Component {
  STK_COMPONENT(Ticking)
 public:
  static void Reflect(TypeBuilder<Ticking>& t) { t.Field("tag", &Ticking::tag); }
  void Update() override { ticks.push_back(tag); }
  void OnApplicationQuit() override { ticks.push_back("quit:" + tag); }
  std::string tag;
};
STK_REGISTER_COMPONENT(Ticking)

// No each-frame handler: the frame stops asking after the first time.
class Still : public Component {
  STK_COMPONENT(Still)
 public:
  static void Reflect(TypeBuilder<Still>&) {}
  void OnApplicationQuit() override { ticks.push_back("quit:still"); }
};
STK_REGISTER_COMPONENT(Still)

// Shows or hides other objects, or switches a component, from its own each-frame handler.
class Switcher : public Component {
  STK_COMPONENT(Switcher)
 public:
  static void Reflect(TypeBuilder<Switcher>&) {}
  void Update() override {
    ticks.push_back("switch");
    for (SceneObject* o : hide) o->SetActive(false);
    for (SceneObject* o : show) o->SetActive(true);
    if (enable) enable->SetEnabled(true);
    show.clear();
    hide.clear();
    enable = nullptr;
  }
  std::vector<SceneObject*> show, hide;
  Component* enable = nullptr;
};
STK_REGISTER_COMPONENT(Switcher)

// Rests from the frame's calls while it has nothing to do; Work() wakes it.
class Sleeper : public Component {
  STK_COMPONENT(Sleeper)
 public:
  static void Reflect(TypeBuilder<Sleeper>& t) { t.Field("tag", &Sleeper::tag); }
  void Update() override {
    ticks.push_back(tag);
    if (--work <= 0) RestUpdates();
  }
  void Work(int frames) {
    work = frames;
    WakeUpdates();
  }
  std::string tag;
  int work = 1;
};
STK_REGISTER_COMPONENT(Sleeper)

class FrameListsTest : public test::EngineTest {};

TEST_F(FrameListsTest, OnlyLivingHandlersRunInOrderAcrossDestroysAndNewComers) {
  ticks.clear();
  Scene* scene = EmptyScene();
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 6; ++i) {
    SceneObject* o = scene->CreateObject("O" + std::to_string(i));
    o->AddComponent<Still>();
    if (i % 2 == 0) o->AddComponent<Ticking>()->tag = std::to_string(i);
    objects.push_back(o);
  }
  Frames(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"0", "2", "4"}));

  // Destroyed between frames, one of them already dropped from the calls: gone at once.
  Engine::Get().Destroy(objects[2]);
  Engine::Get().Destroy(objects[1]);
  ticks.clear();
  Frames(2);
  EXPECT_EQ(ticks, (std::vector<std::string>{"0", "4", "0", "4"}));

  // A newcomer after the lists were trimmed comes last, and is freed cleanly later.
  SceneObject* late = scene->CreateObject("Late");
  late->AddComponent<Ticking>()->tag = "late";
  late->AddComponent<Still>();
  Frames(1);
  Engine::Get().Destroy(objects[0]);
  ticks.clear();
  Frames(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"4", "late"}));

  // Dropped from the frame's calls, the quiet ones still hear the application quit.
  ticks.clear();
  Engine::Get().ApplicationQuit();
  int stills = 0;
  for (const std::string& t : ticks) stills += t == "quit:still" ? 1 : 0;
  EXPECT_EQ(stills, 4);  // O3, O4, O5 and Late
}

TEST_F(FrameListsTest, ARestingComponentIsCalledAgainOnlyOnceWokenInItsPlace) {
  ticks.clear();
  Scene* scene = EmptyScene();
  Sleeper* a = scene->CreateObject("A")->AddComponent<Sleeper>();
  a->tag = "a";
  SceneObject* b = scene->CreateObject("B");
  b->AddComponent<Ticking>()->tag = "b";
  Sleeper* c = scene->CreateObject("C")->AddComponent<Sleeper>();
  c->tag = "c";
  Frames(3);  // each sleeper once, then at rest
  EXPECT_EQ(ticks, (std::vector<std::string>{"a", "b", "c", "b", "b"}));

  // Woken, back in its place among the others, for as long as it has work.
  ticks.clear();
  c->Work(2);
  a->Work(1);
  a->Work(1);  // waking one that is awake already changes nothing
  Frames(3);
  EXPECT_EQ(ticks, (std::vector<std::string>{"a", "b", "c", "b", "c", "b"}));

  // Switched off, a wake does not bring it back; switched on, it is called again (and rests).
  ticks.clear();
  a->SetEnabled(false);
  a->Work(1);
  Frames(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"b"}));
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"b", "a", "b"}));

  // A hidden one wakes when shown.
  ticks.clear();
  c->Object()->SetActive(false);
  c->Work(1);
  Frames(1);
  c->Object()->SetActive(true);
  Frames(2);
  EXPECT_EQ(ticks, (std::vector<std::string>{"b", "b", "c", "b"}));
  Engine::Get().Destroy(c->Object());
  Frames(1);
}

TEST_F(FrameListsTest, HiddenObjectsTickOnceShownAndQuietOnesAreFreedCleanly) {
  // Objects that stay hidden while the frame learns which types have no each-frame handler:
  // shown later, the ticking ones tick from then on; quiet ones of every age are freed.
  ticks.clear();
  Scene* scene = EmptyScene();
  SceneObject* shown = scene->CreateObject("Shown");
  shown->AddComponent<Still>();
  std::vector<SceneObject*> hidden;
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = scene->CreateObject("H" + std::to_string(i));
    o->SetActive(false);
    o->AddComponent<Still>();
    o->AddComponent<Ticking>()->tag = "h" + std::to_string(i);
    hidden.push_back(o);
  }
  Frames(2);
  EXPECT_TRUE(ticks.empty());
  SceneObject* later = scene->CreateObject("Later");
  later->AddComponent<Still>();
  hidden[1]->SetActive(true);
  Frames(1);
  hidden[0]->SetActive(true);
  Frames(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"h1", "h1", "h0"}));  // in the order first shown
  for (SceneObject* o : hidden) Engine::Get().Destroy(o);
  Engine::Get().Destroy(later);
  Engine::Get().Destroy(shown);
  ticks.clear();
  Frames(2);
  EXPECT_TRUE(ticks.empty());
}

TEST_F(FrameListsTest, SetAsideWhileHiddenOrOffAndBackInItsOwnPlace) {
  // Components hidden, switched off or not yet started are left out of the frame's calls
  // until that changes; they come back where they were, also in the middle of a frame.
  ticks.clear();
  Scene* scene = EmptyScene();
  std::vector<SceneObject*> o;
  std::vector<Ticking*> t;
  for (int i = 0; i < 2; ++i) {
    o.push_back(scene->CreateObject("A" + std::to_string(i)));
    t.push_back(o.back()->AddComponent<Ticking>());
    t.back()->tag = "a" + std::to_string(i);
  }
  SceneObject* sw = scene->CreateObject("Switch");
  Switcher* s = sw->AddComponent<Switcher>();
  for (int i = 2; i < 5; ++i) {
    o.push_back(scene->CreateObject("A" + std::to_string(i)));
    t.push_back(o.back()->AddComponent<Ticking>());
    t.back()->tag = "a" + std::to_string(i);
  }
  using V = std::vector<std::string>;
  Frames(1);
  EXPECT_EQ(ticks, (V{"a0", "a1", "switch", "a2", "a3", "a4"}));

  // Hidden for a few frames, switched off, and both while the frame runs.
  o[1]->SetActive(false);
  t[3]->SetEnabled(false);
  Frames(2);
  ticks.clear();
  s->show = {o[1]};  // behind the switch: its next call is next frame
  s->hide = {o[4]};  // after it: no call this frame
  s->enable = t[3];  // after it: called this frame already
  Frames(1);
  EXPECT_EQ(ticks, (V{"a0", "switch", "a2", "a3"}));
  ticks.clear();
  Frames(1);
  EXPECT_EQ(ticks, (V{"a0", "a1", "switch", "a2", "a3"}));

  // Shown again ahead of the switch and after it within one frame; one hidden and shown
  // again in the same frame keeps its call.
  ticks.clear();
  s->show = {o[4]};
  s->hide = {o[2]};
  Frames(1);
  EXPECT_EQ(ticks, (V{"a0", "a1", "switch", "a3", "a4"}));
  ticks.clear();
  s->show = {o[2]};
  Frames(1);
  EXPECT_EQ(ticks, (V{"a0", "a1", "switch", "a2", "a3", "a4"}));
  ticks.clear();
  o[0]->SetActive(false);
  Frames(1);
  s->hide = {o[3]};
  s->show = {o[0], o[3]};  // o[3] hidden and shown again within the frame
  ticks.clear();
  Frames(1);
  EXPECT_EQ(ticks, (V{"a1", "switch", "a2", "a3", "a4"}));

  // A newcomer that is switched off until later is called once on, after the older ones;
  // one destroyed while set aside is freed cleanly.
  SceneObject* late = scene->CreateObject("Late");
  Ticking* lt = late->AddComponent<Ticking>();
  lt->tag = "late";
  lt->SetEnabled(false);
  o[2]->SetActive(false);
  Frames(2);
  Engine::Get().Destroy(o[2]);
  lt->SetEnabled(true);
  ticks.clear();
  Frames(2);
  EXPECT_EQ(ticks, (V{"a0", "a1", "switch", "a3", "a4", "late", "a0", "a1", "switch", "a3", "a4",
                      "late"}));
}

}  // namespace
}  // namespace stk
