#pragma once
// A small line on the application canvas that tells the player progress is not being saved
// while the preference store cannot write (a read-only or full save folder). Play goes on
// either way; the line goes again once a write reaches the disk.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class SaveWarningUI : public Component {
  STK_COMPONENT(SaveWarningUI)

 public:
  static constexpr const char* kMessage = "Progress is not being saved";

  static void Reflect(TypeBuilder<SaveWarningUI>& t);

  SceneObject* label = nullptr;  // shown while writes fail

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool Shown() const { return _shown; }

 private:
  void Show(bool shown);

  bool _shown = false;
};

}  // namespace stk
