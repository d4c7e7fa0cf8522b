#pragma once
// The level's camera rig: pans over the town and zooms by the player's gestures once the
// tutorial is done, flies to a building's view camera while its panel is open and back to
// the pose it had before, on real time.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "gameloop/ICameraRig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Camera;

class CameraMover : public Component, public ICameraRig {
  STK_COMPONENT(CameraMover)

 public:
  static void Reflect(TypeBuilder<CameraMover>& t);
  ~CameraMover() override;

  static CameraMover* Instance;

  float flyTime = 1;
  bool inverseX = true;
  bool inverseY = true;
  Camera* realCamera = nullptr;
  float zoomSpeed = 0.05f;
  glm::vec2 moveSpeed{0.05f, 0.05f};
  glm::vec2 range{10, 5};
  float minZoom = 10;
  float maxZoom = 20;
  // World width the starting view must hold across at the rig's pivot (0: none). A screen
  // narrower than the level was framed for (a phone held upright) starts zoomed out as far
  // as that takes, and its zoom limits widen alike, so the whole town is in sight.
  float fitWidth = 0;
  Event<float> OnZoom;
  Event<glm::vec2> OnMove;

  void Awake() override;
  void OnDestroy() override;

  float GetRelativeZoom(float zoom) const;
  void Zoom(float delta) override;
  void Move(glm::vec2 move) override;
  void SetView(Camera* viewCamera, bool follow) override;
  void StopView(std::function<void()> doAfter);
  bool IsLocked() const override { return _isLocked; }
  void SetIsLocked(bool locked) { _isLocked = locked; }
  float FlyTime() const { return flyTime; }

  float CurrentZoom() const { return _currentZoom; }
  glm::vec2 CurrentOffset() const { return _currentOffset; }
  // A view routine is flying, holding or leaving a view: player input is off.
  bool ViewHeld() const { return _viewHeld; }

  // The zoom a view camera stands for on the rig's own camera. Alike projections take it as
  // is; across projections the view's size or field of view is turned into the one that
  // shows the same height at the depth of the rig's pivot in front of the rig's camera (a
  // field of view is not a size: taken as one it would fly far out). Empty when the
  // projections differ and the rig's camera does not look at the pivot.
  static std::optional<float> ViewZoom(const Camera& real, const Camera& view, float pivotDepth);
  // How far in front of the real camera the rig's pivot lies, along its view axis.
  float PivotDepth() const;

  Routine C_MoveTo(Camera* viewCamera, bool follow);
  Routine C_StopView(std::function<void()> doAfter);

 private:
  static bool PlayerInputAllowed(bool viewHeld);
  void FitScreenWidth();
  static float UiScale();
  float CameraZoom() const;
  void SetCameraZoom(float zoom);
  void StopViewRoutine();
  void RegisterStateDump();

  float _currentZoom = 0;
  glm::vec3 _startLocalPos{0};
  glm::vec3 _prevPos{0};
  glm::quat _prevRot{1, 0, 0, 0};
  float _prevZoom = 0;
  glm::vec2 _currentOffset{0};
  RoutineHandle _lockViewCor;
  bool _viewHeld = false;
  bool _isLocked = false;
};

}  // namespace stk
