// Every change of screen: behind a fade, with input locked, every timer dropped and the return button's
// handler cleared; the new screen is recorded as current only once it is uncovered.
#pragma once

#include <map>
#include <string>

#include "campaign/SceneType.h"

namespace ui {

// The screens use the campaign's one enumeration of scenes.
using campaign::kAllScenes;
using campaign::SceneName;
using campaign::SceneType;

// A switch runs over 21 frames after the call:
//   at once      the fade image shows, the input lock (Controller ButtonBan) is set, every timer is removed, the
//                return button loses its handlers (and, on Android, is hidden), the fade alpha is 0.1;
//   frames 1-9   the alpha rises by 0.1 a frame to 1.0;
//   frame 10     one more frame at full cover;
//   frame 11     the engine loads the scene (at the end of that frame) and the alpha is 0.9;
//   frames 12-20 the alpha falls to 0.0; the new scene's start hooks run in frame 12, while the lock is still
//                set and currentScene still names the previous scene;
//   frame 21     the return button shows (hidden on the title screen), the lock is released, currentScene
//                becomes the new scene and the fade image hides.
// One switch runs at a time: a request while one runs is ignored, as is one for a scene the build does not
// have. The lock is released on every way out of a switch, also when the switch is cut short.
class SceneLoader {
 public:
  // The scene last switched to.
  static inline SceneType currentScene = SceneType::Start;
  static const std::map<SceneType, std::string>& sceneNames();

  // Starts the switch; false when it was refused.
  static bool LoadScene(SceneType sceneType);
  static bool IsSwitching();
  // Back to the title as current with no switch running (tests; a new app).
  static void Reset();
};

}  // namespace ui
