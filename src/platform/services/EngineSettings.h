#pragma once
// The engine settings the game tunes at start-up. The fixed physics step lives in Time.
#include <array>
#include <string_view>

namespace stk {

struct EngineSettings {
  static constexpr std::array<std::string_view, 3> kQualityNames = {"Low", "Medium", "High"};
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  int qualityLevel = 2;      // index into kQualityNames
  int targetFrameRate = -1;  // -1: the platform's default
  int sleepTimeout = kSystemSetting;

  // The name of the current level, or "" when the index is outside the list.
  std::string_view QualityName() const {
    return qualityLevel >= 0 && qualityLevel < static_cast<int>(kQualityNames.size())
               ? kQualityNames[static_cast<size_t>(qualityLevel)]
               : std::string_view();
  }
};

}  // namespace stk
