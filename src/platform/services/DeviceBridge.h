#pragma once
// The bridge to the device's Java classes. On desktop only the Android SDK level exists,
// configured from the command line; any other field is reported as an error.
#include <stdexcept>
#include <string>
#include <string_view>

namespace stk {

class DeviceBridge {
 public:
  static constexpr int kDefaultSdkLevel = 33;

  explicit DeviceBridge(int sdkLevel = kDefaultSdkLevel) : sdkLevel_(sdkLevel) {}

  void SetSdkLevel(int level) { sdkLevel_ = level; }
  int SdkLevel() const { return sdkLevel_; }

  // Throws std::runtime_error for anything but "android.os.Build$VERSION"."SDK_INT".
  int GetStaticInt(std::string_view className, std::string_view field) const {
    if (className == "android.os.Build$VERSION" && field == "SDK_INT") return sdkLevel_;
    throw std::runtime_error("No static int field " + std::string(field) + " in class " +
                             std::string(className));
  }

 private:
  int sdkLevel_;
};

}  // namespace stk
