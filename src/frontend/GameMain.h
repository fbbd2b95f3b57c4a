// The app-lifetime object: numbers and texts formatted the same whatever the user's locale, the log filter
// (errors only unless the build has the diagnostics on), 60 frames a second, the screen saver off, and the
// diagnostics themselves: the log file, the on-screen log and the frame-rate line. A second one is inert.
#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "frontend/DebugHelper.h"

namespace engine::ui {
class Text;
}

namespace frontend {

// The build setting GAME_LOG_ENABLED.
bool BuildLogEnabled();

struct GameMainOptions {
  bool logEnabled = BuildLogEnabled();
  // The log folder; empty for the data folder's "Log/".
  std::string logFolder;
  LogClock clock = LocalNow;
};

class GameMain final : public engine::Behaviour {
 public:
  // Creates the object, kept across scene loads.
  static GameMain* Create(GameMainOptions options = {});
  // The first one that finished its creation steps, or nullptr.
  static GameMain* Instance();

  GameMainOptions options;
  bool isInit = false;

  // The file log of the run, or nullptr (diagnostics off, or the file could not be made).
  DebugHelper* debugHelper() const { return debugHelper_.get(); }
  // The on-screen log viewer; only with diagnostics on.
  void ShowDebugUI();
  // The app paused (true) or resumed: one log line.
  void OnPauseNotice(bool paused);
  bool inert() const { return inert_; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<DebugHelper> debugHelper_;
  engine::Handle<engine::ui::Text> viewer_;
  int viewerBatches_ = -1;
  double startTime_ = 0;
  engine::LogLevel oldFilter_ = engine::LogLevel::Log;
  bool inert_ = false;
};

// The frame-rate and version line of the diagnostics.
class DebugUI final : public engine::Behaviour {
 public:
  engine::Handle<engine::ui::Text> version;
  engine::Handle<engine::ui::Text> fps;
  float pollingTime = 0.5f;
  float mAccumulatedDeltaTime = 0;
  int mAccumulatedFrameCount = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace frontend
