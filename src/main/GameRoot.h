// The composition root: the one object that starts the game's parts in order and owns what lives for the
// whole run. The desktop program, the tools and the whole-game tests each build one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/App.h"
#include "main/GameHost.h"

namespace saves {
class RecordSaveHost;
}

namespace game {

struct RootConfig {
  // No window and no audio device, on the virtual clock of 1/60 s a frame (tests and tools).
  bool headless = true;
  // The packaged assets (INI/ data files, art, sound); empty keeps the folder built into the game.
  std::string assetsFolder;
  // The player's data folder: its INI/ files replace the packaged ones, its Mod/ folder holds the mods and
  // its Saves/ folder the saved games; empty for none (the saved games then go to the platform's folder).
  std::string dataFolder;
  // The file of the player's settings; empty keeps them in memory for this run only.
  std::string settingsFile;
  // Seed of the one random source of the run.
  uint64_t seed = 0x5eed;
  // Register the game's scenes (tools that run no scene leave them out).
  bool registerScenes = true;
  // Headless: whether the pretended desktop grants full screen.
  bool fullScreenAvailable = true;
};

// Start-up, in this order: the app (window or headless) with its engine services; the asset and data
// folders; the preference store; the controller's scenario-load step and the host of the running game; the
// launcher's creation steps (the rule constants from "INI/SETUP", a data::DataError when the file or a value
// is broken; every missing setting written with its default and every setting read into the controller; the
// window); the scenes, the launcher's among them. Only one root exists at a time.
class GameRoot {
 public:
  explicit GameRoot(RootConfig config);
  ~GameRoot();
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  // Opens the launcher, which opens the title screen, and runs frames until the window closes; the exit code.
  int Run();
  // Opens the launcher without running frames (headless runs step the app themselves).
  void Launch();

  // Back to the state of a fresh run before a new game or a load: the world database emptied, the war
  // record and the controller's running values new (the player's settings read back from the store), every
  // timer dropped and the hub's dialogues closed, soldiers recycled and skill effects destroyed.
  void ResetGameState();

  engine::App& app() { return *app_; }
  const RootConfig& config() const { return config_; }

  // The root alive now, or nullptr.
  static GameRoot* Current();

 private:
  void Start();
  // Undoes the start-up: the host, the folders and the app go.
  void Stop();

  RootConfig config_;
  std::unique_ptr<engine::App> app_;
  std::unique_ptr<GameHost> host_;
  std::unique_ptr<saves::RecordSaveHost> saveHost_;  // the screens save through it
};

}  // namespace game
