#pragma once
// The map screen: a picture of the town seen from above, painted from the level's shapes
// each time the map opens, with every building named at its place, and the map's own wave
// timer. Taps on the town are refused while it is open.
#include <glm/vec2.hpp>

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/TopDownPainter.h"

namespace stk {

class Building;
class Button;
class Image;
class SceneObject;
class Text;
class WaveUI;

class MapUI : public Component {
  STK_COMPONENT(MapUI)

 public:
  static void Reflect(TypeBuilder<MapUI>& t);
  ~MapUI() override;

  Image* mapImage = nullptr;
  Button* backBtn = nullptr;
  stk::WaveUI* WaveUI = nullptr;
  // The ground the picture shows: world x and z of its middle, and the extent it spans
  // (+z at the top, as the town camera looks).
  glm::vec2 mapCentre{0, 0};
  glm::vec2 mapSize{60, 60};
  int pictureSize = 512;  // pixels along the longer side
  Color groundColor{0.43f, 0.6f, 0.29f, 1};
  // A hidden child of the picture copied once for each building, its Text child naming it.
  SceneObject* labelTemplate = nullptr;
  float labelOffset = -3;  // world z from a building's place to its label's
  Color builtLabelColor{1, 1, 1, 1};
  Color unbuiltLabelColor{0.7f, 0.74f, 0.78f, 1};

  Button* BackBtn() const { return backBtn; }

  void Init();
  void Show();
  void Hide();
  // Keeps the picture's proportions at the height the layout gives it (narrower and shorter
  // when that would run past the screen's sides).
  void AdjustMapWidth();
  // Paints the town as it stands now and places the building labels on it.
  void Repaint();

  int PictureId() const { return _picture; }
  // The label objects, one for each building on the map, in the level's building order.
  const std::vector<SceneObject*>& Labels() const { return _labels; }

 private:
  static void SetMenuButtons(bool shown);
  static bool TutorDone();
  void PlaceLabels();
  TopDownArea Area() const;

  int _picture = -1;
  bool _haveLayout = false;
  glm::vec2 _layoutSizeDelta{0};
  std::vector<SceneObject*> _labels;
};

}  // namespace stk
