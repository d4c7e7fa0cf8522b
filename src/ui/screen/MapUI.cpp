/*
 * Paints the active level from above into a picture and lays building labels over it each time the
 * map opens. Show runs Repaint, which stores the picture and places the labels, and then
 * AdjustMapWidth, which fits the image to the frame. Painting and labelling both take their ground
 * area from Area(), so a label lands on the spot where its building was painted. The stored
 * picture and the label objects are kept between openings and reused.
 */
#include "ui/screen/MapUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "buildings/Building.h"
#include "core/SaveData.h"
#include "gameloop/GameScript.h"
#include "gameloop/LevelMedia.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/media/Shape.h"
#include "platform/reflect/Instantiate.h"
#include "platform/render/Pictures.h"
#include "platform/render/TopDownPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/screen/WaveUI.h"

namespace stk {

STK_REGISTER_COMPONENT(MapUI)

void MapUI::Reflect(TypeBuilder<MapUI>& t) {
  t.Field("mapImage", &MapUI::mapImage)
      .Field("backBtn", &MapUI::backBtn)
      .Field("WaveUI", &MapUI::WaveUI)
      .Field("mapCentre", &MapUI::mapCentre)
      .Field("mapSize", &MapUI::mapSize)
      .Field("pictureSize", &MapUI::pictureSize)
      .Field("groundColor", &MapUI::groundColor)
      .Field("labelTemplate", &MapUI::labelTemplate)
      .Field("labelOffset", &MapUI::labelOffset)
      .Field("builtLabelColor", &MapUI::builtLabelColor)
      .Field("unbuiltLabelColor", &MapUI::unbuiltLabelColor)
      .Method("Show", &MapUI::Show)
      .Method("Hide", &MapUI::Hide);
}

MapUI::~MapUI() { Pictures::Release(_picture); }

// Missing save data counts as a tutorial not yet done, so the menu buttons then stay as they are.
bool MapUI::TutorDone() { return SaveData::Instance && SaveData::Instance->TutorGameDone.Value(); }

void MapUI::SetMenuButtons(bool shown) {
  GameScript* game = GameScript::Instance;
  SceneObject* root = game && game->GameUI ? game->GameUI->MenuButtons() : nullptr;
  if (root) root->SetActive(shown);
}

// The template is switched off because it only serves as the source of copies; PlaceLabels
// activates the copies itself.
void MapUI::Init() {
  if (TutorDone()) SetMenuButtons(true);
  if (labelTemplate) labelTemplate->SetActive(false);
  Object()->SetActive(false);
}

// Repaint goes before the fit because AdjustMapWidth reads the sprite size of the image that
// Repaint has just given a new picture. The menu buttons are hidden in any case here, while Hide
// brings them back only after the tutorial.
void MapUI::Show() {
  SetMenuButtons(false);
  Repaint();
  AdjustMapWidth();
  Object()->SetActive(true);
  LevelMedia::LightTap();
  PanelFeedback::Sound("OpenMenu");
}

void MapUI::Hide() {
  if (TutorDone()) SetMenuButtons(true);
  Object()->SetActive(false);
  LevelMedia::LightTap();
  PanelFeedback::Sound("OpenMenu");
}

void MapUI::AdjustMapWidth() {
  if (!mapImage) return;
  auto* rect = mapImage->Object()->GetComponent<RectTransform>();
  glm::vec2 sprite = mapImage->SpriteSize();
  if (!rect || sprite.x <= 0 || sprite.y <= 0) return;
  // Each time from the height the layout gives, not from the last fit.
  if (!_haveLayout) {
    _layoutSizeDelta = rect->sizeDelta;
    _haveLayout = true;
  }
  // The shrink below overwrites the height, so without this reset a map once shrunk would stay
  // short after the frame had grown wider.
  rect->SetSizeDelta({rect->sizeDelta.x, _layoutSizeDelta.y});
  float height = rect->Size().y;
  float width = sprite.x * (height / sprite.y);
  // A picture wider than the screen would lose its sides: it shrinks to the screen's width
  // instead, keeping its proportions.
  SceneObject* parent = mapImage->Object()->Parent();
  auto* frame = parent ? parent->GetComponent<RectTransform>() : nullptr;
  // Four percent of the frame's width stays free. A 512 by 256 sprite at height 400 wants width
  // 800; in a frame 500 wide the room is 480, so it becomes 480 by 240. Without a frame the room
  // is 0 and the shrink is skipped.
  float room = frame ? frame->Size().x * 0.96f : 0.0f;
  if (room > 0 && width > room) {
    width = room;
    height = width * (sprite.y / sprite.x);
    rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
  }
  rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, width);
}

void MapUI::Repaint() {
  if (!mapImage) return;
  const int longer = std::clamp(pictureSize, 16, 2048);
  // The longer side gets the full pixel count and the other follows the ground's proportions: 60
  // by 30 at 512 pixels gives 512 by 256, and 30 by 60 gives 256 by 512. The floor of 1 keeps a
  // very thin strip from rounding to no pixels, and a zero depth falls back to a square.
  const float aspect = mapSize.y > 0 ? mapSize.x / mapSize.y : 1.0f;
  const int width =
      aspect >= 1 ? longer : std::max(1, static_cast<int>(std::lround(longer * aspect)));
  const int height =
      aspect >= 1 ? std::max(1, static_cast<int>(std::lround(longer / aspect))) : longer;
  std::vector<MeshInstance> meshes;
  meshes.reserve(Shape::Drawn().size());
  for (const Shape* shape : Shape::Drawn()) meshes.push_back(shape->ToMeshInstance());
  TopDownArea area = Area();
  PixelImage image = TopDownPainter::Paint(meshes, area, width, height,
                                           {groundColor.r, groundColor.g, groundColor.b});
  // The returned id replaces the old one, and it is the one the destructor releases.
  _picture = Pictures::Store(_picture, std::move(image));
  mapImage->picture = _picture;
  PlaceLabels();
}

TopDownArea MapUI::Area() const {
  TopDownArea area{mapCentre, mapSize};
  // Turned as the town camera shows the town, so that what stands on the left of the
  // screen stands on the left of the map.
  if (Camera* eye = Camera::Main()) {
    // Only the signs matter: a camera whose right points to negative x mirrors the map across, and
    // one looking towards negative z mirrors it the other way. Without a main camera neither flip
    // is set.
    glm::vec3 right = eye->ScreenRight(), ahead = eye->GetTransform().Forward();
    area.flipX = right.x < 0;
    area.flipZ = ahead.z < 0;
  }
  return area;
}

// Labels form a pool that grows on demand, and n counts those used in this pass. An inactive
// building takes no label, so with the second of three inactive, label 1 belongs to the third
// building. A building off the map does take one, but it stays hidden.
void MapUI::PlaceLabels() {
  GameScript* game = GameScript::Instance;
  if (!labelTemplate || !game || !mapImage) return;
  TopDownArea area = Area();
  std::size_t n = 0;
  for (Building* building : game->Buildings) {
    if (!building || !building->Object()->ActiveInHierarchy()) continue;
    if (n == _labels.size()) _labels.push_back(Instantiate(labelTemplate, mapImage->Object()));
    SceneObject* label = _labels[n++];
    label->SetName(labelTemplate->Name() + "_" + building->SLSName());
    glm::vec3 place = building->GetTransform().Position() + glm::vec3(0, 0, labelOffset);
    glm::vec2 at = TopDownPainter::ToImage(area, place);
    bool onMap = at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1;
    label->SetActive(onMap);
    std::string name = building->TitleName();
    std::string shown =
        HasSprite(building->Sprite)
            ? "<sprite=" + std::to_string(static_cast<int>(building->Sprite)) + "> " + name
            : name;
    float fontSize = 20;
    if (auto* text = label->GetComponentInChildren<Text>(true)) {
      text->SetText(shown);
      text->color = building->Stage.Value() > 0 ? builtLabelColor : unbuiltLabelColor;
      fontSize = text->fontSize;
    }
    if (auto* rect = label->GetComponent<RectTransform>()) {
      // The y from ToImage runs opposite to the anchors' y, so 0.25 becomes 0.75.
      rect->SetAnchors({at.x, 1.0f - at.y}, {at.x, 1.0f - at.y});
      // Wide enough for the name and its icon at the label's font size.
      float glyphs = static_cast<float>(name.size()) + (HasSprite(building->Sprite) ? 2.0f : 0.0f);
      // The icon counts as two glyphs and 20 is added as margin: a name of 10 with an icon at font
      // size 20 gives 12 * 20 * 0.62 + 20 = 168.8.
      rect->SetSizeDelta({glyphs * fontSize * 0.62f + 20.0f, rect->sizeDelta.y});
    }
  }
  // Labels left from an earlier pass with more buildings would otherwise keep showing old names.
  for (; n < _labels.size(); ++n) _labels[n]->SetActive(false);
}

}  // namespace stk
