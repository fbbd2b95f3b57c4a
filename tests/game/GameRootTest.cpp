// The whole game started through its root, headless: the start-up order, the scenes, the host of the running
// game, and the reset between games.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/DataError.h"
#include "data/Info.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "main/GameRoot.h"
#include "main/SceneTable.h"
#include "ui/hub/Handler.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace {

using campaign::SceneType;

// A root over the packaged data set whose settings go to a file of a fresh folder.
class GameRootTest : public ::testing::Test {
 protected:
  GameRootTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("fengyan_root_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~GameRootTest() override {
    engine::Preferences::SetPath("");
    std::filesystem::remove_all(folder_);
  }
  game::RootConfig Config() const {
    game::RootConfig config;
    config.settingsFile = (folder_ / "settings.txt").string();
    return config;
  }
  std::filesystem::path folder_;
};

TEST_F(GameRootTest, StartUpReadsTheRulesAndSettingsAndRegistersEveryScene) {
  game::RootConfig config = Config();
  {
    engine::Preferences store(config.settingsFile);
    store.SetInt("GameSpeed", 7);
    store.SetFloat("MusicVolume", 0.5f);
    ASSERT_TRUE(store.Save());
  }
  game::GameRoot root(config);
  campaign::Controller& controller = campaign::Controller::Instance();
  // The rule constants of the packaged setup file: ten scenarios with map sizes and era titles.
  EXPECT_EQ(controller.MapSize().size(), 10u);
  EXPECT_EQ(controller.yearTitle().size(), 10u);
  // The stored settings are read, and the missing ones written with their defaults.
  EXPECT_EQ(controller.gameSpeed, 7);
  EXPECT_FLOAT_EQ(controller.musicVolume, 0.5f);
  EXPECT_EQ(engine::Preferences(config.settingsFile).GetInt("GameDifficulty", -1), 0);
  // The rules ask the running game, not the headless stand-in.
  EXPECT_NE(&controller.Host(), &campaign::CampaignHost::Headless());
  EXPECT_TRUE(data::Loader::TimeLoader::PostLoadStep());
  for (const game::SceneEntry& entry : game::GameSceneTable())
    EXPECT_TRUE(engine::World::Instance().HasScene(std::string(campaign::SceneName(entry.type))))
        << campaign::SceneName(entry.type);
  EXPECT_EQ(game::GameSceneTable().size(), campaign::kAllScenes.size());
  EXPECT_EQ(game::GameRoot::Current(), &root);
}

TEST_F(GameRootTest, TheTitleOpensAndTheHostFollowsTheSceneSwitches) {
  game::GameRoot root(Config());
  ASSERT_TRUE(ui::SceneLoader::LoadScene(SceneType::Start));
  root.app().Step(21);
  EXPECT_EQ(campaign::Controller::Instance().Host().CurrentScene(), SceneType::Start);
  ASSERT_NE(ui::Misc::Instance(), nullptr);  // the title builds the hub
  ASSERT_TRUE(ui::SceneLoader::LoadScene(SceneType::Time));
  EXPECT_TRUE(campaign::Controller::Instance().ButtonBan);  // locked while the switch runs
  root.app().Step(21);
  EXPECT_FALSE(campaign::Controller::Instance().ButtonBan);
  EXPECT_EQ(campaign::Controller::Instance().Host().CurrentScene(), SceneType::Time);
  // The game is a desktop one; headless the window it would have is recorded: at start-up the windowed size.
  EXPECT_TRUE(campaign::Controller::Instance().Host().IsDesktop());
  EXPECT_EQ(root.app().WindowSize(), (engine::PixelSize{1000, 600}));
  EXPECT_FALSE(root.app().IsFullScreen());
}

TEST_F(GameRootTest, AScenarioLoadedThroughTheRootEndsWithTheLevelCheck) {
  game::GameRoot root(Config());
  data::Info::Instance().CurrentTime = 0;
  data::Info::Instance().GetKingInfo(0);  // the first use loads the scenario into a new database
  data::Info& info = data::Info::Instance();
  ASSERT_GT(info.GeneralCount(), 0);
  campaign::Controller& controller = campaign::Controller::Instance();
  for (const data::InfoBean::General& g : info.Generals()) {
    if (g.Level < data::Setup::Instance().lvLimit) {
      EXPECT_GT(controller.GetNextExp(g.Level), g.EXP) << g.Name;
    }
  }
}

TEST_F(GameRootTest, ResetGameStateStartsEveryPieceOfStateAfresh) {
  game::RootConfig config = Config();
  game::GameRoot root(config);
  ASSERT_TRUE(ui::SceneLoader::LoadScene(SceneType::Start));
  root.app().Step(21);
  campaign::Controller& before = campaign::Controller::Instance();
  before.SetPlayerPrefInt("GameSpeed", 4);
  before.ButtonBan = true;
  before.WarScene = 5;
  data::Info::Instance().CurrentTime = 0;
  data::Info::Instance().GetKingInfo(0);
  ASSERT_GT(data::Info::Instance().KingCount(), 0);
  campaign::War::Instance().soloNum = 0;
  ui::TimerManager::instance().DoOnce(1000, ui::Handler<>([] {}));
  ui::Misc::Instance()->dialoguePanel->SetKingDialogue(0, "一二三", nullptr);

  root.ResetGameState();
  campaign::Controller& after = campaign::Controller::Instance();
  EXPECT_FALSE(after.ButtonBan);
  EXPECT_EQ(after.WarScene, 0);
  EXPECT_EQ(after.gameSpeed, 4);  // the player's settings come back from the store
  EXPECT_NE(&after.Host(), &campaign::CampaignHost::Headless());
  EXPECT_EQ(data::Info::Instance().KingCount(), 0);
  EXPECT_EQ(campaign::War::Instance().soloNum, 5);
  EXPECT_EQ(ui::TimerManager::instance().handlerCount(), 0);
  root.app().Step(30);  // the dialogue slides out
  EXPECT_FALSE(ui::Misc::Instance()->dialoguePanel->IsOpen());
}

TEST_F(GameRootTest, ABrokenSetupFileStopsTheStartUpWithItsReason) {
  std::filesystem::create_directories(folder_ / "INI");
  engine::Files::WriteText((folder_ / "INI" / "SETUP").string(), "[SYSTEM]\nScreenWidth=abc\n");
  game::RootConfig config = Config();
  config.dataFolder = folder_.string();
  try {
    game::GameRoot root(config);
    FAIL() << "the start-up went on with a broken setup file";
  } catch (const data::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("ScreenWidth"), std::string::npos) << e.what();
  }
  // A later root starts cleanly: nothing of the failed one stays behind.
  EXPECT_EQ(game::GameRoot::Current(), nullptr);
}

}  // namespace
