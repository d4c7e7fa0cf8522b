/*
 * Moves one camera rig in two modes that share its transform and zoom. Under player control, Zoom
 * and Move keep _currentZoom and _currentOffset within limits and apply them at once. SetView
 * hands the rig to a coroutine that stores the present pose, flies to a view camera and may follow
 * it; StopView flies back. _viewHeld shuts out player input until the return flight ends, while
 * _isLocked also tells C_MoveTo that a return pose is already stored. Awake comes first: it
 * publishes Instance and sets the limits and the pan's origin.
 */
#include "camera/CameraMover.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/compatibility.hpp>
#include <nlohmann/json.hpp>

#include "buildings/Building.h"
#include "core/IAppScreen.h"
#include "core/MainScript.h"
#include "core/SaveData.h"
#include "gameloop/GameScript.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace stk {

STK_REGISTER_COMPONENT(CameraMover)

CameraMover* CameraMover::Instance = nullptr;

void CameraMover::Reflect(TypeBuilder<CameraMover>& t) {
  t.Field("flyTime", &CameraMover::flyTime)
      .Field("inverseX", &CameraMover::inverseX)
      .Field("inverseY", &CameraMover::inverseY)
      .Field("realCamera", &CameraMover::realCamera)
      .Field("zoomSpeed", &CameraMover::zoomSpeed)
      .Field("moveSpeed", &CameraMover::moveSpeed)
      .Field("range", &CameraMover::range)
      .Field("minZoom", &CameraMover::minZoom)
      .Field("maxZoom", &CameraMover::maxZoom)
      .Field("fitWidth", &CameraMover::fitWidth)
      .Field("OnZoom", &CameraMover::OnZoom);
}

CameraMover::~CameraMover() {
  if (Instance == this) Instance = nullptr;
}

void CameraMover::Awake() {
  Instance = this;
  // std::clamp is undefined when its lower bound exceeds the upper one, so the limits are put in
  // order before the first clamp below.
  if (minZoom > maxZoom) {
    Log::Error("CameraMover: minZoom is above maxZoom; the two are swapped", this);
    std::swap(minZoom, maxZoom);
  }
  if (!realCamera) Log::Error("CameraMover: realCamera is not set", this);
  _currentZoom = std::clamp(CameraZoom(), minZoom, maxZoom);
  // Runs between reading and writing the zoom, because it may raise both _currentZoom and maxZoom.
  FitScreenWidth();
  SetCameraZoom(_currentZoom);
  _startLocalPos = GetTransform().LocalPosition();
  _currentOffset = {0, 0};
  if (GameScript::Instance) GameScript::Instance->RegisterCameraRig(this);
  RegisterStateDump();
}

void CameraMover::OnDestroy() {
  // A rig that is no longer Instance leaves the dump section and the game loop's registration to
  // the one that replaced it.
  if (Instance != this) return;
  Instance = nullptr;
  StateDump::RemoveSection("camera");
  if (GameScript::Instance) GameScript::Instance->RegisterCameraRig(nullptr);
}

void CameraMover::RegisterStateDump() {
  // The lambda captures nothing and looks up Instance when the dump is taken, so it holds no
  // pointer to a particular rig.
  StateDump::AddSection("camera", [] {
    CameraMover* rig = Instance;
    if (!rig) return nlohmann::ordered_json(nullptr);
    glm::vec3 p = rig->GetTransform().Position();
    // Where each building stands on the screen (pixels from the bottom-left), as a tap on it
    // would land.
    auto points = nlohmann::ordered_json::object();
    Camera* eye = Camera::Main();
    GameScript* game = GameScript::Instance;
    if (eye && game) {
      for (Building* b : game->Buildings) {
        if (!b) continue;
        glm::vec3 s = eye->WorldToScreenPoint(b->GetTransform().Position());
        points[b->SLSName()] = {s.x, s.y};
      }
    }
    return nlohmann::ordered_json{{"zoom", rig->_currentZoom},
                                  {"maxZoom", rig->maxZoom},
                                  {"offset", {rig->_currentOffset.x, rig->_currentOffset.y}},
                                  {"isLocked", rig->_isLocked},
                                  {"position", {p.x, p.y, p.z}},
                                  {"buildings", points}};
  });
}

// With fitWidth 40, aspect 0.5 and zoom 20, the view is 20 wide, so scale is 2 and both the zoom
// and a maxZoom of 20 become 40. minZoom stays, so the player can still zoom in as close.
void CameraMover::FitScreenWidth() {
  if (!(fitWidth > 0) || !realCamera || !realCamera->orthographic) return;
  float aspect = realCamera->Aspect();
  if (!(aspect > 0) || !(_currentZoom > 0)) return;
  // An orthographic size is half the view's height; the width is that times the aspect.
  float scale = fitWidth / (2.0f * aspect * _currentZoom);
  // Only widens the view, never narrows it; the negated comparison also turns away NaN.
  if (!(scale > 1) || !std::isfinite(scale)) return;
  _currentZoom *= scale;
  maxZoom = std::max(maxZoom * scale, _currentZoom);
}

// Not clamped: a zoom outside the limits gives a value below 0 or above 1. Equal limits give 0
// instead of a division by zero.
float CameraMover::GetRelativeZoom(float zoom) const {
  float span = maxZoom - minZoom;
  return span != 0 ? (zoom - minZoom) / span : 0.0f;
}

bool CameraMover::PlayerInputAllowed(bool viewHeld) {
  if (viewHeld) return false;
  return SaveData::Instance && SaveData::Instance->TutorGameDone.Value();
}

float CameraMover::UiScale() {
  MainScript* main = MainScript::Instance;
  IAppScreen* screen = main ? main->Screen() : nullptr;
  Canvas* canvas = screen ? screen->ScreenCanvas() : nullptr;
  float s = canvas ? canvas->ScaleFactor() : 1.0f;
  // A canvas that has not laid out yet reads 0; a pinch must not turn into a jump.
  return s > 0 ? s : 1.0f;
}

float CameraMover::CameraZoom() const { return realCamera ? realCamera->Zoom() : minZoom; }

void CameraMover::SetCameraZoom(float zoom) {
  if (realCamera) realCamera->SetZoom(zoom);
}

std::optional<float> CameraMover::ViewZoom(const Camera& real, const Camera& view,
                                           float pivotDepth) {
  // Zoom is a half-height for an orthographic camera and a field of view in degrees for a
  // perspective one. A 60 degree view at depth 20 becomes size 20 * tan(30°), about 11.5; a size
  // of 10 at depth 10 becomes 90 degrees.
  if (real.orthographic == view.orthographic) return view.Zoom();
  if (!(pivotDepth > 0)) return std::nullopt;
  if (real.orthographic) {
    return pivotDepth * std::tan(glm::radians(view.fieldOfView) * 0.5f);
  }
  return glm::degrees(2.0f * std::atan(view.orthographicSize / pivotDepth));
}

float CameraMover::PivotDepth() const {
  if (!realCamera) return 0;
  const Transform& eye = realCamera->GetTransform();
  // The dot product keeps only the distance along the view axis; it is negative when the pivot
  // lies behind the camera, which ViewZoom rejects.
  return glm::dot(GetTransform().Position() - eye.Position(), eye.Forward());
}

void CameraMover::Zoom(float delta) {
  if (!PlayerInputAllowed(_viewHeld)) return;
  // A positive delta zooms in. With a canvas scale of 2 and zoomSpeed 0.05, a delta of 100 lowers
  // the zoom by 2.5.
  _currentZoom = std::clamp(_currentZoom - (delta / UiScale()) * zoomSpeed, minZoom, maxZoom);
  OnZoom.Invoke(_currentZoom);
  SetCameraZoom(_currentZoom);
}

void CameraMover::Move(glm::vec2 move) {
  if (!PlayerInputAllowed(_viewHeld)) return;
  float s = UiScale();
  // Panning slows as the camera closes in: at zoom 10 of 20 the same drag moves the rig half as
  // far.
  float k = maxZoom != 0 ? _currentZoom / maxZoom : 1.0f;
  float dx = (move.x / s) * moveSpeed.x * (inverseX ? -1.0f : 1.0f);
  float dy = (move.y / s) * moveSpeed.y * (inverseY ? -1.0f : 1.0f);
  _currentOffset.x = std::clamp(_currentOffset.x + k * dx, -range.x, range.x);
  _currentOffset.y = std::clamp(_currentOffset.y + k * dy, -range.y, range.y);
  // The vertical drag moves the rig along local z; its height stays at the starting value. Offsets
  // count from the starting position, so range bounds the total pan, not one gesture.
  glm::vec3 local{_startLocalPos.x + _currentOffset.x, _startLocalPos.y,
                  _startLocalPos.z + _currentOffset.y};
  GetTransform().SetLocalPosition(local);
  OnMove.Invoke(glm::vec2(local.x, local.y));
}

void CameraMover::StopViewRoutine() {
  if (_lockViewCor.IsRunning()) StopRoutine(_lockViewCor);
}

void CameraMover::SetView(Camera* viewCamera, bool follow) {
  STK_GUARD(!viewCamera, "CameraMover: no view camera to fly to", this);
  StopViewRoutine();
  _viewHeld = true;
  _lockViewCor = StartRoutine(C_MoveTo(viewCamera, follow));
  // Raised only after StartRoutine, because C_MoveTo reads _isLocked before its first wait to
  // decide whether to store the return pose.
  _isLocked = true;
}

// doAfter runs at once when no view is held, otherwise when the flight back ends. A SetView during
// that flight stops the routine, and doAfter with it.
void CameraMover::StopView(std::function<void()> doAfter) {
  StopViewRoutine();
  if (!_viewHeld && !_isLocked) {
    // Nothing to return from: the camera is already where the player left it.
    if (doAfter) doAfter();
    return;
  }
  _lockViewCor = StartRoutine(C_StopView(std::move(doAfter)));
}

Routine CameraMover::C_MoveTo(Camera* viewCamera, bool follow) {
  Transform& rig = GetTransform();
  float t = 0;
  glm::vec3 startPos = rig.Position();
  glm::quat startRot = rig.Rotation();
  float startZoom = CameraZoom();
  float depth = PivotDepth();
  std::optional<float> targetZoom = realCamera ? ViewZoom(*realCamera, *viewCamera, depth)
                                               : std::optional<float>(viewCamera->Zoom());
  if (!targetZoom) {
    Log::Error("CameraMover: view camera " + viewCamera->Object()->Path() +
                   " projects differently from the rig's camera, which does not look at the "
                   "rig; the zoom is kept",
               this);
  }
  // Going from one view straight to another keeps the first stored pose, so StopView returns to
  // where the player was and not to the previous view.
  if (!_isLocked) {
    _prevPos = startPos;
    _prevRot = startRot;
    _prevZoom = startZoom;
  }
  co_await NextFrame();
  while (true) {
    // Unscaled time keeps the flight going while game time is paused. A flyTime of 0 or less
    // arrives in a single step.
    t += flyTime > 0 ? Time::UnscaledDeltaTime() / flyTime : 1.0f;
    float c = std::clamp(t, 0.0f, 1.0f);
    // The view camera is read afresh each frame, so a moving target is still met exactly at c = 1.
    // It must therefore outlive the flight, and the following too.
    Transform& view = viewCamera->GetTransform();
    rig.SetPosition(glm::mix(startPos, view.Position(), c));
    rig.SetRotation(glm::slerp(startRot, view.Rotation(), c));
    if (realCamera) targetZoom = ViewZoom(*realCamera, *viewCamera, depth);
    SetCameraZoom(glm::mix(startZoom, targetZoom.value_or(startZoom), c));
    if (t >= 1) break;
    co_await NextFrame();
  }
  // Ending here leaves _viewHeld set, so player input stays off until C_StopView finishes.
  if (!follow) co_return;
  while (true) {
    co_await NextFrame();
    rig.SetPosition(viewCamera->GetTransform().Position());
    rig.SetRotation(viewCamera->GetTransform().Rotation());
  }
}

Routine CameraMover::C_StopView(std::function<void()> doAfter) {
  Transform& rig = GetTransform();
  float t = 0;
  // Starts from the present pose, so a flight cut short halfway turns back without a jump.
  glm::vec3 startPos = rig.Position();
  glm::quat startRot = rig.Rotation();
  float startZoom = CameraZoom();
  co_await NextFrame();
  while (true) {
    t += flyTime > 0 ? Time::UnscaledDeltaTime() / flyTime : 1.0f;
    float c = std::clamp(t, 0.0f, 1.0f);
    rig.SetPosition(glm::mix(startPos, _prevPos, c));
    rig.SetRotation(glm::slerp(startRot, _prevRot, c));
    SetCameraZoom(glm::mix(startZoom, _prevZoom, c));
    if (t >= 1) break;
    co_await NextFrame();
  }
  // Both flags are cleared before doAfter, so the callback finds the rig free.
  _viewHeld = false;
  _isLocked = false;
  if (doAfter) doAfter();
}

}  // namespace stk
