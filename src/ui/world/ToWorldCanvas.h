#pragma once
// Moves an indicator from under its owner onto the shared world canvas, and optionally makes
// it follow the owner every frame, always facing the camera's direction. The indicator is
// authored as the child of an empty holder placed under its owner at the wanted offset.
#include <glm/vec3.hpp>

#include "buildings/IWorldMarker.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class ToWorldCanvas : public Component, public IWorldMarker {
  STK_COMPONENT(ToWorldCanvas)

 public:
  static void Reflect(TypeBuilder<ToWorldCanvas>& t) { t.Field("follow", &ToWorldCanvas::follow); }

  bool follow = false;

  bool IsFollow() const { return follow; }
  bool Inited() const { return _inited; }
  SceneObject* Owner() const;

  void Awake() override { Init(); }
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void SetMarkerShown(bool shown) override;
  void StartFollow();
  void StopFollow();
  Routine C_Follow();

 private:
  // Turns the indicator to the town camera's forward (from the first frame on, to the best
  // camera there is when none is marked main); false when there is none yet.
  bool FaceCamera();

  bool _inited = false;
  bool _faced = false;    // turned to a camera at least once
  bool _started = false;  // the scene's first frame has come
  glm::vec3 _offset{0};
  Transform* _owner = nullptr;
  RoutineHandle _cor;
};

}  // namespace stk
