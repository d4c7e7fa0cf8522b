#pragma once
// Haptic feedback: a light tap and a warning pattern, behind one global on/off switch. The
// desktop back end has no motor: it only counts what would have been played.
namespace stk {

class Haptics {
 public:
  void LightTap() {
    if (enabled_) ++lightTaps_;
  }
  void WarningPattern() {
    if (enabled_) ++warnings_;
  }

  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }

  int LightTaps() const { return lightTaps_; }
  int Warnings() const { return warnings_; }
  void ResetCounts() { lightTaps_ = warnings_ = 0; }

 private:
  bool enabled_ = true;
  int lightTaps_ = 0;
  int warnings_ = 0;
};

}  // namespace stk
