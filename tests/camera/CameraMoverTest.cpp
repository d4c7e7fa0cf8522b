/*
 * Drives the camera rig through pinches, pans and flights to other cameras, and checks its pose,
 * the zoom its camera shows and what it announces. The fixture splices a rig and two view cameras
 * into the application's scene text and records each zoom and move announcement. Flights are
 * stepped frame by frame: SetView locks the rig, StopView sends it back to the pose saved before
 * the first view, and player input counts again once it has landed. Further scenes cover narrow
 * screens, views of the other projection with the scene check for them, and objects that react to
 * the zoom.
 */
#include "camera/CameraMover.h"

#include <regex>

#include <glm/gtc/quaternion.hpp>

#include "camera/CameraSceneCheck.h"
#include "camera/ScaleByZoom.h"
#include "camera/ZoomDisabler.h"
#include "core/AppTestScene.h"
#include "core/SaveData.h"
#include "gameloop/GameScript.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/reflect/SceneFile.h"
#include "platform/ui/Screen.h"

namespace stk::test {
namespace {

// A rig with an orthographic camera at zoom 15, a view camera at (10, 20, 30) with zoom 12
// and a second one at (-10, 5, 0) with zoom 18.
constexpr const char* kRig = R"(,
  { "name": "Rig", "position": [1, 10, 2],
    "components": { "CameraMover": { "realCamera": "@Rig/Cam#Camera" } },
    "children": [ { "name": "Cam", "components": { "Camera": { "orthographic": true, "orthographicSize": 15 } } } ] },
  { "name": "View", "position": [10, 20, 30], "rotation": [0, 90, 0],
    "components": { "Camera": { "orthographic": true, "orthographicSize": 12 } } },
  { "name": "View2", "position": [-10, 5, 0],
    "components": { "Camera": { "orthographic": true, "orthographicSize": 18 } } }
)";

// Tests that use the shared rig call Load first, as the pointers below are null until then; the
// others build a scene text of their own.
class CameraMoverTest : public AppTest {
 protected:
  // EXTRA is a run of further scene objects that begins with its own comma, as kListeners does,
  // because it is pasted between the rig and the closing bracket.
  void Load(const std::string& extra = "", bool tutorDone = true) {
    std::string objects = kMainObjects;
    objects.pop_back();  // the closing bracket
    ASSERT_TRUE(LoadScene(objects + kRig + extra + "]"));
    // Has to follow the load, because the SaveData instance comes out of the loaded scene. The rig
    // takes no zoom or pan until this flag is true.
    SaveData::Instance->TutorGameDone.SetValue(tutorDone);
    rig = Find<CameraMover>("Rig");
    cam = Find<Camera>("Rig/Cam");
    view = Find<Camera>("View");
    view2 = Find<Camera>("View2");
    rig->OnZoom.AddListener([this](float z) { zooms.push_back(z); });
    rig->OnMove.AddListener([this](glm::vec2 m) { moves.push_back(m); });
  }
  glm::vec3 Pos() { return rig->GetTransform().Position(); }

  CameraMover* rig = nullptr;
  Camera* cam = nullptr;
  Camera* view = nullptr;
  Camera* view2 = nullptr;
  std::vector<float> zooms;
  std::vector<glm::vec2> moves;
};

// The rig here sets no limits of its own, so the default range of 10 to 20 applies. Its camera is
// a perspective one, so the zoom is the field of view, and 60 is pulled down to 20 in both the rig
// and the camera.
TEST_F(CameraMoverTest, StartClampsTheCameraZoomIntoRange) {
  std::string objects = kMainObjects;
  objects.pop_back();
  ASSERT_TRUE(LoadScene(objects + R"(,
    { "name": "Rig", "components": { "CameraMover": { "realCamera": "@Rig/Cam#Camera" } },
      "children": [ { "name": "Cam", "components": { "Camera": { "fieldOfView": 60 } } } ] } ])"));
  EXPECT_EQ(CameraMover::Instance, Find<CameraMover>("Rig"));
  EXPECT_FLOAT_EQ(Find<CameraMover>("Rig")->CurrentZoom(), 20);
  EXPECT_FLOAT_EQ(Find<Camera>("Rig/Cam")->fieldOfView, 20);
}

// A screen narrower than the town was framed for starts zoomed out until fitWidth fits
// across, its zoom limits widened alike; a wide screen, or a rig without fitWidth, keeps the
// scene's zoom.
struct FitCase {
  int width, height;
  // Text rather than a number, as it is pasted straight into the scene's JSON.
  const char* fit;
  float zoom, maxZoom;
};

class FitWidthTest : public CameraMoverTest, public ::testing::WithParamInterface<FitCase> {
 protected:
  // The screen size is static state, so it is put back for the tests that follow.
  void TearDown() override {
    Screen::SetSize(static_cast<int>(before_.x), static_cast<int>(before_.y));
    CameraMoverTest::TearDown();
  }
  // Read while the fixture is being built, before the test body changes the size.
  glm::vec2 before_ = Screen::Size();
};

TEST_P(FitWidthTest, ANarrowScreenStartsZoomedOutUntilTheTownsWidthFits) {
  const FitCase& c = GetParam();
  // Set before the scene is loaded, because the rig works out its starting zoom from the screen it
  // starts on.
  Screen::SetSize(c.width, c.height);
  std::string objects = kMainObjects;
  objects.pop_back();
  ASSERT_TRUE(LoadScene(objects + R"(,
    { "name": "Rig", "components": { "CameraMover": { "realCamera": "@Rig/Cam#Camera", "fitWidth": )" +
                        std::string(c.fit) + R"( } },
      "children": [ { "name": "Cam", "components": { "Camera": { "orthographic": true, "orthographicSize": 15 } } } ] } ])"));
  auto* mover = Find<CameraMover>("Rig");
  EXPECT_NEAR(mover->CurrentZoom(), c.zoom, 1e-3);
  EXPECT_NEAR(Find<Camera>("Rig/Cam")->orthographicSize, c.zoom, 1e-3);
  EXPECT_NEAR(mover->maxZoom, c.maxZoom, 1e-3);
}

// On the 720 x 1280 screen the aspect is 0.5625, so zoom 15 shows 15 * 2 * 0.5625 = 16.9 units
// across. For 40 units the zoom must be 40 / 1.125 = 35.56, which is 2.37 times the scene's, and
// the upper limit grows by the same factor from 20 to 47.4. A fitWidth of 0 turns the fitting off.
INSTANTIATE_TEST_SUITE_P(Screens, FitWidthTest,
                         ::testing::Values(FitCase{1280, 720, "40", 15,
                                                   20},  // 15 * 2 * 16/9 = 53 across already
                                           FitCase{720, 1280, "40", 40.0f / (2 * 0.5625f),
                                                   20 * 40.0f / (2 * 0.5625f * 15)},
                                           FitCase{720, 1280, "0", 15, 20}));

// One pixel is worth 0.05 units, and a positive pinch makes the view smaller. A pinch of 1000 px
// would be 50 units, so it stops at the limit. Listeners get the zoom after the limit is applied,
// not the one asked for.
TEST_F(CameraMoverTest, ZoomStopsAtTheBoundsAndStillAnnounces) {
  Load();
  rig->Zoom(40);  // fingers apart by 40 px: 2 units closer
  EXPECT_FLOAT_EQ(rig->CurrentZoom(), 13);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 13);
  rig->Zoom(1000);
  EXPECT_FLOAT_EQ(rig->CurrentZoom(), 10);
  rig->Zoom(-1000);
  EXPECT_FLOAT_EQ(rig->CurrentZoom(), 20);
  EXPECT_EQ(zooms, (std::vector<float>{13, 10, 20}));
}

// A pan is pixels * 0.05 * zoom / 20, with its sign turned round, added to an offset from the
// starting place. The offset's second component moves the rig along z; its height stays.
TEST_F(CameraMoverTest, PanIsScaledByZoomInvertedAndClampedPerAxis) {
  Load();
  rig->Zoom(-1000);      // zoom 20: full pan speed
  // At zoom 20, 100 px make 5 units and 40 px make 2, taken from the start at x 1 and z 2.
  rig->Move({100, 40});  // inverted: x -5, z -2
  EXPECT_FLOAT_EQ(Pos().x, 1 - 5);
  EXPECT_FLOAT_EQ(Pos().y, 10);
  EXPECT_FLOAT_EQ(Pos().z, 2 - 2);
  // Asks for 50 units along x and is held at an offset of 10, while the other axis still takes its
  // full step from -2 to -3.
  rig->Move({-1000, 20});  // x stops at +10, z goes on
  EXPECT_FLOAT_EQ(rig->CurrentOffset().x, 10);
  EXPECT_FLOAT_EQ(rig->CurrentOffset().y, -3);
  rig->Zoom(1000);  // zoom 10: half speed
  // 40 px are 2 units at full speed and 1 at half, so the offset goes from -3 to -2.
  rig->Move({0, -40});
  EXPECT_FLOAT_EQ(rig->CurrentOffset().y, -2);
  ASSERT_EQ(moves.size(), 3u);
  // Listeners receive the rig's world x and y: 1 + 10 across, and the unchanged height of 10.
  EXPECT_FLOAT_EQ(moves[1].x, 11);
  EXPECT_FLOAT_EQ(moves[1].y, 10);
}

// Input before the end of the tutorial is dropped altogether: nothing changes and nobody is told.
TEST_F(CameraMoverTest, NothingMovesBeforeTheTutorialIsDone) {
  Load("", false);
  rig->Zoom(40);
  rig->Move({100, 100});
  EXPECT_FLOAT_EQ(rig->CurrentZoom(), 15);
  EXPECT_FLOAT_EQ(Pos().x, 1);
  EXPECT_TRUE(zooms.empty());
  EXPECT_TRUE(moves.empty());
}

// Follows one whole visit to a view: fly out, hold, fly back, and input working again.
TEST_F(CameraMoverTest, FlyTakesASecondOfRealTimeHoldsAndReturnsToTheSavedPose) {
  Load();
  Time::SetTimeScale(0);  // flights ignore the game's time scale
  rig->SetView(view, false);
  // The lock is on as soon as SetView returns, before a single frame has run.
  EXPECT_TRUE(rig->IsLocked());
  Frames(30);
  // 30 frames are half a second, so the rig is about halfway from x 1 to x 10; the tolerance
  // leaves room for a frame either way.
  EXPECT_NEAR(Pos().x, 1 + 9 * 0.5f, 0.2f);
  // 61 frames in all, one more than a second takes, so that rounding in the summed frame times
  // cannot leave the flight just short of its end.
  Frames(31);
  EXPECT_FLOAT_EQ(Pos().x, 10);
  EXPECT_FLOAT_EQ(Pos().z, 30);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12);
  // The angle is read back through an arcsine, which is at its steepest near 90 degrees and
  // magnifies float rounding, hence the wide tolerance.
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(rig->GetTransform().Rotation())).y, 90, 0.1f);
  // Held: player input stays off after the fly.
  rig->Zoom(40);
  rig->Move({100, 0});
  EXPECT_FLOAT_EQ(Pos().x, 10);
  EXPECT_TRUE(zooms.empty());
  // The player's zoom is kept apart from what the camera shows: it is still 15 while the view
  // holds the camera at 12.
  EXPECT_EQ(rig->CurrentZoom(), 15);

  int after = 0;
  rig->StopView([&] {
    // The lock is already off when the callback runs, so the callback may use the rig at once.
    EXPECT_FALSE(rig->IsLocked());
    ++after;
  });
  // The way back is locked too; calling StopView does not hand control back by itself.
  EXPECT_TRUE(rig->IsLocked());
  Frames(61);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(rig->IsLocked());
  EXPECT_FLOAT_EQ(Pos().x, 1);
  EXPECT_FLOAT_EQ(Pos().y, 10);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 15);
  // A few frames more, to show that the callback is not run a second time.
  Frames(5);
  EXPECT_EQ(after, 1);
  // Starts from the kept zoom of 15, not from the view's 12: 20 px take off 1 unit.
  rig->Zoom(20);
  EXPECT_FLOAT_EQ(rig->CurrentZoom(), 14);
  Time::SetTimeScale(1);

  auto dump = StateDump::Build()["camera"];
  EXPECT_EQ(dump["isLocked"], false);
  EXPECT_FLOAT_EQ(dump["zoom"].get<float>(), 14);
  EXPECT_FLOAT_EQ(dump["position"][0].get<float>(), 1);
}

// The pose to return to is saved when the rig leaves the player's control, not at each SetView.
// Saved again at the second view or during the return, it would be a point in mid-flight, and the
// rig would end there instead of at x 1, z 2 with zoom 15.
TEST_F(CameraMoverTest, ChainedViewsAndAViewDuringTheReturnKeepTheFirstSavedPose) {
  Load();
  rig->SetView(view, false);
  Frames(20);
  rig->SetView(view2, false);  // from wherever the rig is
  Frames(61);
  EXPECT_FLOAT_EQ(Pos().x, -10);
  rig->StopView(nullptr);
  // A third of the way back, so the next view finds the rig still locked.
  Frames(20);
  rig->SetView(view, false);  // during the return
  Frames(61);
  EXPECT_FLOAT_EQ(Pos().x, 10);
  rig->StopView(nullptr);
  Frames(61);
  EXPECT_FLOAT_EQ(Pos().x, 1);
  EXPECT_FLOAT_EQ(Pos().z, 2);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 15);
  EXPECT_FALSE(rig->IsLocked());
}

// With a frame longer than the whole flight, progress has to stop at the end; carried on in
// proportion, it would overshoot the view.
TEST_F(CameraMoverTest, AFrameLongerThanTheFlyLandsExactlyAndFollowTracksTheView) {
  Load();
  rig->flyTime = 0.01f;
  // The second argument asks the rig to stay with the view: after landing it goes along when the
  // view camera moves.
  rig->SetView(view, true);
  Frames(1);
  EXPECT_FLOAT_EQ(Pos().x, 10);
  view->GetTransform().SetPosition({3, 4, 5});
  Frames(1);
  EXPECT_FLOAT_EQ(Pos().x, 3);
  rig->StopView(nullptr);
  // The way back uses the same flyTime, so two frames are more than enough.
  Frames(2);
  EXPECT_FLOAT_EQ(Pos().x, 1);
  view->GetTransform().SetPosition({7, 4, 5});
  Frames(2);
  EXPECT_FLOAT_EQ(Pos().x, 1);  // following ended with the return
}

// A missing camera is logged and leaves the rig unlocked, so a bad reference in a scene cannot
// take control away from the player.
TEST_F(CameraMoverTest, AMissingViewCameraIsRefused) {
  Load();
  rig->SetView(nullptr, false);
  EXPECT_FALSE(rig->IsLocked());
  EXPECT_GE(Log::ErrorCount(), 1);
  int after = 0;
  rig->StopView([&] { ++after; });  // nothing held: runs at once
  EXPECT_EQ(after, 1);
}

// ---- view cameras of the other projection ----

// A rig whose camera stands above and behind it looking down at it, as in the town: the
// rig's pivot lies 10 units in front of the camera. REAL and VIEW are the two cameras.
std::string LookingRig(const std::string& real, const std::string& view) {
  std::string s = R"(,
  { "name": "Rig", "components": { "CameraMover": { "realCamera": "@Rig/Cam#Camera", "minZoom": 5, "maxZoom": 80 } },
    "children": [ { "name": "Cam", "position": [0, 6, -8], "rotation": [36.8699, 0, 0],
                    "components": { "Camera": REAL } } ] },
  { "name": "Far", "position": [4, 0, 0], "components": { "Camera": VIEW } })";
  // The match is case-sensitive, so the realCamera key is left as it is.
  s = std::regex_replace(s, std::regex("REAL"), real);
  return std::regex_replace(s, std::regex("VIEW"), view);
}

// Both figures are in the units of the rig's own camera: half the visible height for an
// orthographic one, degrees for a perspective one.
struct ViewCase {
  const char* real;
  const char* view;
  float zoom;  // what the rig's camera shows once the fly has ended
  float back;  // and once it is back
};
constexpr const char* kOrtho15 = R"({ "orthographic": true, "orthographicSize": 15 })";
constexpr const char* kPersp60 = R"({ "fieldOfView": 60 })";

class ViewProjectionTest : public CameraMoverTest,
                           public ::testing::WithParamInterface<ViewCase> {};

// A view of the other kind is converted through the pivot's depth: size = depth * tan(fov / 2),
// and fov = 2 * atan(size / depth) the other way. A view of the same kind has its value taken over
// unchanged.
TEST_P(ViewProjectionTest, AViewOfTheOtherProjectionShowsTheSameHeightAtTheRig) {
  const ViewCase& c = GetParam();
  std::string objects = kMainObjects;
  objects.pop_back();
  ASSERT_TRUE(LoadScene(objects + LookingRig(c.real, c.view) + "]"));
  auto* r = Find<CameraMover>("Rig");
  EXPECT_NEAR(r->PivotDepth(), 10, 1e-3f);
  r->SetView(Find<Camera>("Far"), false);
  Frames(61);
  EXPECT_NEAR(Find<Camera>("Rig/Cam")->Zoom(), c.zoom, 1e-2f);
  r->StopView(nullptr);
  Frames(61);
  // Compared more strictly than the flight out, since the way back must end on the saved zoom
  // itself and not on a converted one.
  EXPECT_FLOAT_EQ(Find<Camera>("Rig/Cam")->Zoom(), c.back);
  EXPECT_FALSE(
      Log::Contains("CameraMover: view camera Far projects differently from the "
                    "rig's camera, which does not look at the rig; the zoom is kept"));
}

// The third case gives 2 * atan(10 / 10) = 90 degrees. That is above the rig's maxZoom of 80 and
// still expected: the limits hold for the player's pinches, not for views.
INSTANTIATE_TEST_SUITE_P(
    Projections, ViewProjectionTest,
    ::testing::Values(
        ViewCase{kOrtho15, R"({ "fieldOfView": 90 })", 10, 15},  // 10 x tan 45
        ViewCase{kOrtho15, R"({ "orthographic": true, "orthographicSize": 12 })", 12, 15},
        ViewCase{kPersp60, R"({ "orthographic": true, "orthographicSize": 10 })", 90, 60},
        ViewCase{kPersp60, R"({ "fieldOfView": 45 })", 45, 60}));

// Without a usable depth the rig still flies to the view but keeps its zoom and logs why. The
// scene check reports the same case as an error in the scene, before any flight.
TEST_F(CameraMoverTest, AViewThatCannotBeMatchedKeepsTheZoomAndTheSceneCheckRefusesIt) {
  // The plain rig's camera sits on the pivot: no depth to turn a field of view into a size.
  Load(R"(, { "name": "Wide", "components": { "Camera": { "fieldOfView": 45 } } })");
  rig->SetView(Find<Camera>("Wide"), false);
  EXPECT_TRUE(
      Log::Contains("CameraMover: view camera Wide projects differently from the "
                    "rig's camera, which does not look at the rig; the zoom is kept"));
  Frames(61);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 15);
  // The flight itself took place: Wide stands at the origin, while the rig began at x 1.
  EXPECT_FLOAT_EQ(Pos().x, 0);

  // Loads a scene text on its own, without adding it to the running engine, and returns what the
  // camera check has to say about it.
  auto check = [](const std::string& objects) {
    SceneLoadResult r = SceneFile::LoadText("{\"objects\": [" + objects + "]}", "L.json");
    EXPECT_TRUE(r.errors.empty());
    std::vector<std::string> errors;
    if (r.scene) CameraSceneCheck::Check(*r.scene, errors, "L.json");
    return errors;
  };
  // The building refers to its view camera by path, which is why the cameras in these texts have
  // to be called Far.
  const std::string building = R"(,
    { "name": "Farm", "components": { "Building": { "viewCamera": "@Far#Camera" } } })";
  // Drops the leading comma, as the rig comes first in the list here.
  std::string unmatched = std::string(kRig).substr(1);
  // The closing quote in the pattern keeps View2 from being renamed too.
  unmatched = std::regex_replace(unmatched, std::regex("\"name\": \"View\""), "\"name\": \"Far\"");
  // Size 12 occurs once in the rig text, so this turns just the renamed camera into a perspective
  // one.
  unmatched = std::regex_replace(
      unmatched, std::regex(R"(\{ "orthographic": true, "orthographicSize": 12 \})"),
      R"({ "fieldOfView": 45 })");
  auto errors = check(unmatched + building);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "L.json: @Far#Camera: a perspective view camera for the rig's orthographic camera, "
            "which does not look at the rig: its zoom cannot be matched; make it orthographic");
  // The same mix of projections passes when the rig's camera looks at its pivot, because the depth
  // is known then.
  EXPECT_TRUE(
      check(LookingRig(R"({ "orthographic": true })", R"({ "fieldOfView": 45 })").substr(1) +
            building)
          .empty());
  // A rig with no camera set is an error by itself, with no building needed.
  EXPECT_EQ(check(R"({ "name": "Rig", "components": { "CameraMover": {} } })").size(), 1u);
}

// ---- zoom listeners ----

constexpr const char* kListeners = R"(,
  { "name": "Game", "components": { "GameScript": {} } },
  { "name": "Near", "components": { "ZoomDisabler": { "zoomValue": 15, "objects": ["@Label"] } } },
  { "name": "Far", "components": { "ZoomDisabler": { "zoomValue": 15, "inverse": true, "objects": ["@Overview"] } } },
  { "name": "Label" }, { "name": "Overview" },
  { "name": "Marker", "components": { "ScaleByZoom": {} } }
)";

// A plain ZoomDisabler shows its objects up to and including its zoomValue, an inverse one above
// it, so exactly one of the two labels is on at each step. ScaleByZoom sets the scale to zoom /
// 20: 15 gives 0.75 and 10 gives 0.5.
TEST_F(CameraMoverTest, ZoomDisablersAndScaleFollowTheZoom) {
  Load(kListeners);
  Frames(1);
  EXPECT_EQ(GameScript::Instance->ZoomDisablers.size(), 2u);
  struct Case {
    float delta;  // pinch from the previous zoom
    float zoom;
    bool label;
    float scale;
  };
  // 15 -> 15 needs a zero pinch, which is still announced.
  for (Case c : {Case{0, 15, true, 0.75f}, Case{-0.2f, 15.01f, false, 0.7505f},
                 Case{-1000, 20, false, 1}, Case{1000, 10, true, 0.5f}}) {
    rig->Zoom(c.delta);
    EXPECT_FLOAT_EQ(rig->CurrentZoom(), c.zoom);
    EXPECT_EQ(FindObject("Label")->ActiveSelf(), c.label) << c.zoom;
    EXPECT_EQ(FindObject("Overview")->ActiveSelf(), !c.label) << c.zoom;
    EXPECT_NEAR(FindObject("Marker")->GetTransform().LocalScale().x, c.scale, 1e-4f) << c.zoom;
  }
}

}  // namespace
}  // namespace stk::test
