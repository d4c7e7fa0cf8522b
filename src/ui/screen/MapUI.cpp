#include "ui/screen/MapUI.h"

#include "core/SaveData.h"
#include "gameloop/GameScript.h"
#include "gameloop/LevelMedia.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/screen/GameUI.h"
#include "ui/screen/PanelFeedback.h"
#include "ui/screen/WaveUI.h"

namespace stk {

STK_REGISTER_COMPONENT(MapUI)

void MapUI::Reflect(TypeBuilder<MapUI>& t) {
  t.Field("mapImage", &MapUI::mapImage)
      .Field("backBtn", &MapUI::backBtn)
      .Field("WaveUI", &MapUI::WaveUI)
      .Method("Show", &MapUI::Show)
      .Method("Hide", &MapUI::Hide);
}

bool MapUI::TutorDone() { return SaveData::Instance && SaveData::Instance->TutorGameDone.Value(); }

void MapUI::SetMenuButtons(bool shown) {
  GameScript* game = GameScript::Instance;
  SceneObject* root = game && game->GameUI ? game->GameUI->MenuButtons() : nullptr;
  if (root) root->SetActive(shown);
}

void MapUI::Init() {
  if (TutorDone()) SetMenuButtons(true);
  Object()->SetActive(false);
}

void MapUI::Show() {
  SetMenuButtons(false);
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
  float height = rect->Size().y;
  rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, sprite.x * (height / sprite.y));
}

}  // namespace stk
