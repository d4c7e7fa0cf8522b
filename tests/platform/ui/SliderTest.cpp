// Setting a slider by pointer, in whole numbers, and from code with and without notice.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Slider.h"
#include "platform/ui/UiFixture.h"

namespace stk {
namespace {

class SliderTest : public test::UiTest {
 protected:
  // A 200-unit slider from x = 100 to 300 on a canvas of 2 pixels per unit: pixels 200..600.
  void LoadSlider(const std::string& fields) {
    LoadScene(R"([{"name": "Canvas",
        "components": {"Canvas": {"scaleMode": "ConstantPixelSize", "scaleFactor": 2}},
        "children": [{"name": "Volume", "components": {
          "RectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                            "sizeDelta": [200, 20], "anchoredPosition": [100, 100]},
          "Slider": {"fillRect": "@Canvas/Volume/Fill", "handleRect": "@Canvas/Volume/Handle", )" +
              fields + R"(}},
          "children": [{"name": "Fill", "components": {"RectTransform": {}}},
                       {"name": "Handle", "components": {"RectTransform": {}}}]}]}])");
    slider_ = Find<Slider>("Canvas/Volume");
    slider_->onValueChanged.AddListener([this](float v) { heard_.push_back(v); });
  }
  Slider* slider_ = nullptr;
  std::vector<float> heard_;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheSlider) {
  LoadSlider(R"("minValue": -1, "maxValue": 1, "value": 0)");
  Down({300, 220});  // a quarter of the way
  EXPECT_NEAR(slider_->Value(), -0.5f, 1e-4f);
  Move({500, 210});
  EXPECT_NEAR(slider_->Value(), 0.5f, 1e-4f);
  Move({900, 500});  // past the end: clamped
  EXPECT_FLOAT_EQ(slider_->Value(), 1.0f);
  Up({900, 500});
  ASSERT_EQ(heard_.size(), 3u);
  EXPECT_NEAR(heard_[0], -0.5f, 1e-4f);
  // Fill and handle follow through their anchors.
  EXPECT_FLOAT_EQ(Find<RectTransform>("Canvas/Volume/Fill")->anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(Find<RectTransform>("Canvas/Volume/Handle")->anchorMin.x, 1.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndUnchangedValuesStayQuiet) {
  LoadSlider(R"("minValue": 0, "maxValue": 10, "value": 3, "wholeNumbers": true)");
  Down({200 + 400 * 0.33f, 210});  // 3.3 rounds to 3: no change, no notice
  EXPECT_FLOAT_EQ(slider_->Value(), 3.0f);
  Move({200 + 400 * 0.76f, 210});
  EXPECT_FLOAT_EQ(slider_->Value(), 8.0f);
  Up({200 + 400 * 0.76f, 210});
  EXPECT_EQ(heard_, (std::vector<float>{8.0f}));
}

TEST_F(SliderTest, CodeSetsTheValueWithOrWithoutNotice) {
  LoadSlider(R"("value": 0.25)");
  EXPECT_FLOAT_EQ(Find<RectTransform>("Canvas/Volume/Fill")->anchorMax.x, 0.25f);
  slider_->SetValueWithoutNotify(0.75f);
  EXPECT_FLOAT_EQ(slider_->Value(), 0.75f);
  EXPECT_TRUE(heard_.empty());
  slider_->SetValue(2.0f);
  slider_->SetValue(std::numeric_limits<float>::quiet_NaN());  // ignored
  EXPECT_EQ(heard_, (std::vector<float>{1.0f}));

  slider_->interactable = false;
  Down({210, 210});
  EXPECT_FLOAT_EQ(slider_->Value(), 1.0f);
}

}  // namespace
}  // namespace stk
