// What the renderer gets from the canvases: order, pixels, fills, tints and text runs.
#include <gtest/gtest.h>

#include <variant>

#include "platform/reflect/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiExtraction.h"
#include "platform/ui/UiFixture.h"

namespace stk {
namespace {

class UiExtractionTest : public test::UiTest {
 protected:
  // Builds a new list on each call, so a test can compare what is drawn before and after an input.
  std::vector<UiItem> Items() {
    std::vector<UiItem> items;
    UiExtraction::Collect(items);
    return items;
  }
};

// The canvas with the higher sorting order stands first in the scene on purpose: scene order alone
// would put Veil at index 0 and fail the checks below.
TEST_F(UiExtractionTest, CanvasesInSortingOrderWithPixelsFillsTintsAndTexts) {
  LoadScene(R"([
    {"name": "Top", "components": {"Canvas": {"scaleMode": "ConstantPixelSize", "sortingOrder": 2}},
     "children": [
       {"name": "Veil", "components": {
         "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         "Image": {"color": "#00000080"}}}]},
    {"name": "Hud", "components": {"Canvas": {"scaleMode": "ConstantPixelSize", "scaleFactor": 2}},
     "children": [
       {"name": "Wave", "components": {
         "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                           "sizeDelta": [100, 10], "anchoredPosition": [10, 20]},
         "Image": {"sprite": "Clock", "fillAmount": 1.5, "fillMethod": "Radial"}}},
       {"name": "Buy", "components": {
         "RectTransform": {"sizeDelta": [50, 20]}, "Image": {"color": "#FF0000"},
         "Button": {"interactable": false}},
        "children": [
          {"name": "Price", "components": {
            "RectTransform": {},
            "Text": {"text": "5 <sprite=1>", "fontSize": 12, "alignment": "MiddleRight"}}}]},
       {"name": "Off", "active": false, "components": {"RectTransform": {}, "Image": {}}},
       {"name": "Blank", "components": {"RectTransform": {}, "Text": {}}}]}
  ])");
  Find<Image>("Hud/Wave")->fillAmount = -0.2f;  // written straight to the field: drawn clamped

  auto items = Items();
  // The four are Wave, Buy, Price and Veil. The inactive Off and the Text of Blank, which is given
  // no content, add nothing, and the Button adds no item besides its Image.
  ASSERT_EQ(items.size(), 4u);
  const auto& wave = std::get<UiQuad>(items[0]);
  // Anchors and pivot are at the lower left corner, so the canvas scale of 2 is all that changes
  // the numbers: position (10, 20) becomes (20, 40) and width 100 becomes 200.
  EXPECT_FLOAT_EQ(wave.rect.x, 20);
  EXPECT_FLOAT_EQ(wave.rect.y, 40);
  EXPECT_FLOAT_EQ(wave.rect.w, 200);
  EXPECT_EQ(wave.spriteId, static_cast<int>(Sprite::Clock));
  // The scene gave 1.5 and the test then wrote -0.2 past any check made at loading, so the 0 here
  // comes from clamping during collection.
  EXPECT_EQ(wave.fillAmount, 0.0f);
  EXPECT_EQ(wave.fillMethod, FillMethod::Radial);

  const auto& buy = std::get<UiQuad>(items[1]);
  // An Image without a sprite is a plain coloured quad, marked by the id -1.
  EXPECT_EQ(buy.spriteId, -1);
  // The tint multiplies each channel: red is 1 x 0.78 and green stays 0. The image itself is
  // opaque, so the alpha of 0.5 comes wholly from the tint.
  EXPECT_NEAR(buy.colour.r, 0.78f, 1e-3f);  // red times the disabled tint
  EXPECT_NEAR(buy.colour.g, 0.0f, 1e-3f);
  EXPECT_NEAR(buy.colour.a, 0.5f, 1e-3f);

  // A child comes after its parent in the list, which puts the price over the button's face.
  const auto& price = std::get<UiText>(items[2]);
  EXPECT_FLOAT_EQ(price.fontSize, 24);  // canvas units times the scale factor
  EXPECT_EQ(price.alignX, TextAlignX::Right);
  EXPECT_EQ(price.alignY, TextAlignY::Middle);
  // The sprite tag splits the text in two, and the space before it stays in the first run, so the
  // gap to the icon is kept.
  ASSERT_EQ(price.runs.size(), 2u);
  EXPECT_EQ(price.runs[0].text, "5 ");
  EXPECT_EQ(price.runs[1].spriteId, 1);

  // The alpha byte 80 in the scene is hexadecimal, which is 128 of 255.
  EXPECT_FLOAT_EQ(std::get<UiQuad>(items[3]).colour.a, 128.0f / 255.0f);  // the higher canvas last
}

// The button names its child Face as target graphic, so the tint has to reach an Image on another
// object. Face is the only graphic in the scene, hence index 0.
TEST_F(UiExtractionTest, PressedButtonsAreTintedWhileHeld) {
  LoadScene(R"([{"name": "Canvas", "components": {"Canvas": {"scaleMode": "ConstantPixelSize"}},
                 "children": [
                   {"name": "Ok", "components": {
                     "RectTransform": {}, "Button": {"targetGraphic": "@Canvas/Ok/Face"}},
                    "children": [
                      {"name": "Face", "components": {"RectTransform": {}, "Image": {}}}]}]}])");
  // Down also runs one frame, so the press has been delivered before the items are collected.
  Down({640, 360});
  EXPECT_NEAR(std::get<UiQuad>(Items()[0]).colour.r, 0.78f, 1e-3f);
  Up({640, 360});
  // Face is given no colour in the scene and shows full red again after the release: the tint is
  // worked out for the drawn item and not left in the image.
  EXPECT_FLOAT_EQ(std::get<UiQuad>(Items()[0]).colour.r, 1.0f);
}

// Plate, the direct child of the world canvas, gives the billboard its anchor and scale. Bar below
// it becomes an item inside that billboard.
TEST_F(UiExtractionTest, WorldCanvasChildrenBecomeBillboards) {
  LoadScene(R"([{"name": "World", "components": {"Canvas": {"renderMode": "WorldSpace"}},
                 "children": [
                   {"name": "Plate", "position": [4, 3, 2], "scale": [0.02, 0.02, 0.02],
                    "children": [
                      {"name": "Bar", "components": {
                        "RectTransform": {"sizeDelta": [100, 10], "anchoredPosition": [0, 20]},
                        "Image": {"fillAmount": 0.5}}}]}]}])");
  std::vector<WorldBillboard> boards;
  UiExtraction::CollectBillboards(boards);
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0].anchor, glm::vec3(4, 3, 2));
  // The scale travels beside the items and is not multiplied into them, so the rectangle below is
  // still in unscaled units.
  EXPECT_FLOAT_EQ(boards[0].scale, 0.02f);
  ASSERT_EQ(boards[0].items.size(), 1u);
  const auto& bar = std::get<UiQuad>(boards[0].items[0]);
  // Bar is centred on its position (0, 20): x is 0 - 100 / 2 = -50 and y is 20 - 10 / 2 = 15.
  EXPECT_NEAR(bar.rect.x, -50, 1e-3f);
  EXPECT_NEAR(bar.rect.y, 15, 1e-3f);
  EXPECT_NEAR(bar.rect.w, 100, 1e-3f);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
  EXPECT_EQ(boards[0].order, 0);
}

// A bubble given a higher order carries it to the renderer, which draws it over a plate
// nearer the camera; an indicator without one keeps order 0.
TEST_F(UiExtractionTest, BillboardsCarryTheirIndicatorsOrder) {
  // BillboardOrder sits on the canvas child itself, the same object that becomes the billboard.
  LoadScene(R"([{"name": "World", "components": {"Canvas": {"renderMode": "WorldSpace"}},
                 "children": [
                   {"name": "Plate", "components": {"RectTransform": {}, "Image": {}}},
                   {"name": "Bubble", "components": {"RectTransform": {}, "Image": {},
                                                     "BillboardOrder": {"order": 2}}}]}])");
  std::vector<WorldBillboard> boards;
  UiExtraction::CollectBillboards(boards);
  ASSERT_EQ(boards.size(), 2u);
  // Plate has no BillboardOrder component, and that reads as order 0, not as an error.
  EXPECT_EQ(boards[0].order, 0);
  EXPECT_EQ(boards[1].order, 2);
}

// A sprite field may hold a name, a numeric id or null. Names and ids that match no sprite are
// load errors.
TEST(SpriteFieldTest, ScenesNameSpritesOrGiveTheirIds) {
  auto ok = SceneFile::LoadText(R"({"objects": [
      {"name": "A", "components": {"Image": {"sprite": "Hand"}}},
      {"name": "B", "components": {"Image": {"sprite": 2}}},
      {"name": "C", "components": {"Image": {"sprite": null}}}]})",
                                "Ok.json");
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(ok.errors.empty()) << ok.errors.front();
  EXPECT_EQ(ok.scene->Find("A")->GetComponent<Image>()->sprite, Sprite::Hand);
  EXPECT_EQ(ok.scene->Find("B")->GetComponent<Image>()->sprite, Sprite::Iron);
  // Null is a valid way to write "no sprite" and gives no error.
  EXPECT_FALSE(HasSprite(ok.scene->Find("C")->GetComponent<Image>()->sprite));

  auto bad = SceneFile::LoadText(R"({"objects": [
      {"name": "A", "components": {"Image": {"sprite": "Gold"}}},
      {"name": "B", "components": {"Image": {"sprite": 99}}}]})",
                                 "Bad.json");
  // Both objects are reported in one load, so the first bad sprite does not hide the second.
  ASSERT_EQ(bad.errors.size(), 2u);
  // Only the start of the list of names is compared, so sprites added after Iron do not break the
  // test.
  EXPECT_NE(bad.errors[0].find("\"Gold\" is not a sprite name (Food, Wood, Iron"),
            std::string::npos)
      << bad.errors[0];
  EXPECT_NE(bad.errors[1].find("sprite id 99 is not in the atlas"), std::string::npos)
      << bad.errors[1];
}

}  // namespace
}  // namespace stk
