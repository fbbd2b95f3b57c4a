// What kind of device the game runs on.
#pragma once

namespace engine {

// Desktop builds (and every headless run) are not Android. The phone build slides panels a little slower and
// hides the return button during scene switches; a build for it says so once at start-up, and tests switch
// it to try the phone's behaviour.
class Platform {
 public:
  static bool IsAndroid() { return android_; }
  static void SetAndroid(bool on) { android_ = on; }

 private:
  static inline bool android_ = false;
};

}  // namespace engine
