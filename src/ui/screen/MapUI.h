#pragma once
// The map screen: a picture of the town with its own wave timer. Taps on the town are
// refused while it is open.
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"

namespace stk {

class Button;
class Image;
class WaveUI;

class MapUI : public Component {
  STK_COMPONENT(MapUI)

 public:
  static void Reflect(TypeBuilder<MapUI>& t);

  Image* mapImage = nullptr;
  Button* backBtn = nullptr;
  stk::WaveUI* WaveUI = nullptr;

  Button* BackBtn() const { return backBtn; }

  void Init();
  void Show();
  void Hide();
  // Keeps the picture's proportions at the height the layout gives it.
  void AdjustMapWidth();

 private:
  static void SetMenuButtons(bool shown);
  static bool TutorDone();
};

}  // namespace stk
