// The start of a run through the launcher, headless: the rules and settings read, the title 30 frames after
// the launcher's scene starts, and GameMain made once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "campaign/Controller.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "frontend/GameMain.h"
#include "frontend/LaunchScene.h"
#include "main/GameRoot.h"
#include "ui/ads/ADUtils.h"
#include "ui/hub/SceneLoader.h"

namespace {

// Starts the game's root on a temporary folder and checks what a run does before a player touches
// it: cleaning up temporary files, filling in settings, and moving from the launcher to the title.
// Constructing GameRoot is enough for the first two, and Launch() then opens the launcher's scene.
// Tests prepare files or settings before the root is constructed, because that is when they are
// read.
class LaunchTest : public ::testing::Test {
 protected:
  // The settings path is static and would outlast the test. A destructor's body runs before the
  // members are destroyed, so the path is reset while folder_ still exists.
  ~LaunchTest() override { engine::Preferences::SetPath(""); }
  game::RootConfig Config() const {
    game::RootConfig config;
    config.settingsFile = folder_.File("Settings.txt");
    config.dataFolder = folder_.Path();
    return config;
  }
  testsupport::TempFolder folder_{"launch_tests"};
};

TEST_F(LaunchTest, TheTitleOpensThirtyFramesAfterTheLauncherStarts) {
  game::GameRoot root(Config());
  root.Launch();
  EXPECT_EQ(engine::World::Instance().ActiveSceneName(), frontend::Launch::kSceneName);
  ASSERT_NE(frontend::GameMain::Instance(), nullptr);
  ASSERT_NE(ui::ADUtils::Instance(), nullptr);
  // One frame short of the wait nothing may have begun; the single step after it must start the
  // switch.
  root.app().Step(frontend::Launch::kWaitFrames - 1);
  EXPECT_FALSE(ui::SceneLoader::IsSwitching());
  root.app().Step(1);
  EXPECT_TRUE(ui::SceneLoader::IsSwitching());
  root.app().Step(25);
  EXPECT_EQ(engine::World::Instance().ActiveSceneName(), "Start");
  EXPECT_EQ(ui::SceneLoader::currentScene, campaign::SceneType::Start);
  // The objects of the whole run came along.
  EXPECT_NE(frontend::GameMain::Instance(), nullptr);
  EXPECT_NE(ui::ADUtils::Instance(), nullptr);
}

// The temporary files that killed saves and mod writes left behind are gone once the game has started,
// but for a fresh one a running write may still own; the slots stay.
TEST_F(LaunchTest, TheStartRemovesStaleTemporariesOfInterruptedWrites) {
  const std::string stale[] = {folder_.Write("Saves/.MORVU02.SAV.Ab3dEf9hIj0K", "x"),
                               folder_.Write("Mod/.Time1.Data.Zz9yXx8wVv7u", "x")};
  const std::string kept[] = {folder_.Write("Saves/.MORVU03.SAV.Ab3dEf9hIj0K", "x"),
                              folder_.Write("Saves/MORVU02.SAV", "slot")};
  // Age decides what is removed: these files are set back two hours, while the temporary file in
  // kept has the same form of name but was written just now.
  for (const std::string& path : stale)
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  game::GameRoot root(Config());
  for (const std::string& path : stale) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(LaunchTest, AFirstRunWritesEverySettingWithItsDefaultAndAStoredOneSurvives) {
  {
    // The scope ends this store before the root opens the same file, and Save() has put the 7 on
    // disk by then.
    engine::Preferences store(Config().settingsFile);
    store.SetInt("GameSpeed", 7);
    ASSERT_TRUE(store.Save());
  }
  game::GameRoot root(Config());
  struct Key {
    const char* name;
    float value;
    bool isFloat;
  };
  // A new object reads the file again, so the checks below see what was written and not what the
  // root holds in memory.
  engine::Preferences saved(Config().settingsFile);
  // Only GameSpeed was stored beforehand and must keep its 7; the other rows are defaults the
  // start has to write.
  for (const Key& k : {Key{"GameSpeed", 7, false}, Key{"GameLevelUp", 2, false}, Key{"MusicVolume", 0.1f, true},
                       Key{"SoundVolume", 0.1f, true}, Key{"GameDifficulty", 0, false}, Key{"GeneralPrison", 1, false},
                       Key{"FullScreen", 0, false}, Key{"FaceNew", 0, false}, Key{"MapNew", 0, false},
                       Key{"MapCameraSize", 200, false}, Key{"ErrorShow", 0, false}}) {
    SCOPED_TRACE(k.name);
    ASSERT_TRUE(saved.HasKey(k.name));
    if (k.isFloat) {
      EXPECT_FLOAT_EQ(saved.GetFloat(k.name, -1), k.value);
    } else {
      EXPECT_EQ(saved.GetInt(k.name, -1), static_cast<int>(k.value));
    }
  }
  EXPECT_EQ(campaign::Controller::Instance().gameSpeed, 7);
  EXPECT_EQ(campaign::Controller::Instance().MapCameraSize, 200);
}

TEST_F(LaunchTest, ASecondGameMainChangesNothing) {
  game::GameRoot root(Config());
  root.Launch();
  frontend::GameMain* first = frontend::GameMain::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::Log::Filter(), frontend::BuildLogEnabled() ? engine::LogLevel::Log : engine::LogLevel::Error);
  // The first GameMain sets Log or Error, so Warning is a level neither choice would give. If the
  // second one touched the filter, it would show.
  engine::Log::SetFilter(engine::LogLevel::Warning);
  frontend::GameMainOptions options;
  // Logging is asked for with a folder of its own, so a second GameMain that did any work would
  // leave that folder behind.
  options.logEnabled = true;
  options.logFolder = folder_.File("SecondLog");
  frontend::GameMain* second = frontend::GameMain::Create(options);
  root.app().Step(2);
  EXPECT_TRUE(second->inert());
  EXPECT_EQ(frontend::GameMain::Instance(), first);
  EXPECT_EQ(engine::Log::Filter(), engine::LogLevel::Warning);
  EXPECT_EQ(second->debugHelper(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(options.logFolder));
}

}  // namespace
