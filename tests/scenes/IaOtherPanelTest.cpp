// The rewarded-video button of internal affairs over a scripted ad backend: when it shows, what a watched
// or an abandoned video does, and the battle asking the same service.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "IaSceneTestSupport.h"
#include "battle/RewardVideo.h"
#include "battle/SkillHost.h"
#include "engine/AdBackend.h"
#include "engine/Log.h"
#include "engine/Screenshot.h"
#include "scenes/IaOtherPanel.h"
#include "ui/ads/ADUtils.h"

namespace iatest {
namespace {

using Outcome = engine::ScriptedAdBackend::Outcome;

// Drives the reward button with a scripted ad backend that answers only what a test queues or
// calls. The order matters: the backend is set in SetUp, StartAds creates the service over it, and
// canShowAD is set before OpenScene because the button is decided when the menu opens. A tap then
// starts a video, Reward and Close play the viewer's part, and the answer is checked after a few
// more frames. The tests compare the generals' Busy marks, canShowAD and the button itself.
class IaOtherPanelTest : public IaSceneTest {
 protected:
  void SetUp() override {
    IaSceneTest::SetUp();
    ui::ADUtils::UseBackend(backend);
  }
  void TearDown() override {
    // The backend is taken away before the scene goes down, so the next test does not start on
    // this one's script.
    ui::ADUtils::UseBackend(nullptr);
    IaSceneTest::TearDown();
  }

  // The service started, its first load answered with an ad, or still loading.
  void StartAds(bool ready = true) {
    // The answer has to be queued before Create, whose first load takes it; without it the service
    // stays loading.
    if (ready) backend->QueueLoad(Outcome::Ad);
    ui::ADUtils::Create();
    Run(6);
  }
  // The scene opened with its entry dialogues answered.
  IaScene::IaOtherPanel& OpenScene() {
    Open();
    Run(2);
    AnswerAll();
    Run(2);
    return *engine::World::Instance().FindFirst<IaScene::IaOtherPanel>();
  }
  static engine::ui::Button& AdButton(IaScene::IaOtherPanel& panel) { return *panel.watchAd.Get(); }
  static bool Shown(IaScene::IaOtherPanel& panel) { return AdButton(panel).GetObject().activeSelf(); }
  // Switching the menu off and on makes the panel decide the button again; the frames between let
  // it notice each change.
  void Reopen() {
    engine::Object& menu = View().iaMenuPanel->GetObject();
    menu.SetActive(false);
    Run(2);
    menu.SetActive(true);
    Run(2);
  }
  static void MarkEveryoneBusy() {
    for (data::InfoBean::General& g : Db().Generals()) g.Busy = 1;
  }
  static int Busy() {
    int busy = 0;
    for (const data::InfoBean::General& g : Db().Generals()) busy += g.Busy != 0;
    return busy;
  }

  std::shared_ptr<engine::ScriptedAdBackend> backend = std::make_shared<engine::ScriptedAdBackend>();
};

TEST_F(IaOtherPanelTest, AWatchedVideoGivesEveryGeneralASecondActionOnceAPhase) {
  StartAds();
  Ctrl().canShowAD = 1;
  IaScene::IaOtherPanel& panel = OpenScene();
  ASSERT_TRUE(Shown(panel));
  // The three things the reward has to undo are set up first: the Busy marks, the disabled
  // autonomy button and autonomyAffair.
  MarkEveryoneBusy();
  View().iaMenuPanel->menuBtnList[IaScene::IaMenuPanel::Autonomy]->SetInteractable(false);
  Ctrl().autonomyAffair = 1;
  engine::LogCapture log;
  Tap(AdButton(panel));
  ASSERT_EQ(backend->shows(), 1);
  // Reward before Close is what makes the video count as watched; Close alone answers False, as
  // the next test shows.
  backend->Reward();
  backend->Close();
  // The next load gets an ad too, so that the button staying hidden after Reopen can only come
  // from canShowAD being 0.
  backend->QueueLoad(Outcome::Ad);
  Run(3);
  EXPECT_TRUE(log.Contains("ShowRewardVideoCB:True"));
  EXPECT_FALSE(Shown(panel));
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(Ctrl().canShowAD, 0);
  EXPECT_EQ(Ctrl().autonomyAffair, 0);
  EXPECT_TRUE(View().iaMenuPanel->menuBtnList[IaScene::IaMenuPanel::Autonomy]->interactable());
  // A new ad is ready, but the phase's reward is spent.
  ASSERT_TRUE(ui::ADUtils::Instance()->IsRewardVideoAvailable());
  Reopen();
  EXPECT_FALSE(Shown(panel));
}

TEST_F(IaOtherPanelTest, AVideoClosedBeforeItsRewardChangesNothing) {
  StartAds();
  Ctrl().canShowAD = 1;
  IaScene::IaOtherPanel& panel = OpenScene();
  MarkEveryoneBusy();
  engine::LogCapture log;
  Tap(AdButton(panel));
  backend->Close();
  backend->QueueLoad(Outcome::Ad);
  Run(3);
  EXPECT_TRUE(log.Contains("ShowRewardVideoCB:False"));
  EXPECT_EQ(Busy(), Db().Generals().Count());
  // The reward is not spent, so with the next ad loaded the button stays for another try.
  EXPECT_EQ(Ctrl().canShowAD, 1);
  EXPECT_TRUE(Shown(panel));
}

TEST_F(IaOtherPanelTest, TheButtonIsDecidedOnlyWhenTheMenuOpens) {
  StartAds(false);  // the first ad still loading
  Ctrl().canShowAD = 1;
  IaScene::IaOtherPanel& panel = OpenScene();
  EXPECT_FALSE(Shown(panel));
  backend->QueueLoad(Outcome::Ad);
  Run(3);
  ASSERT_TRUE(ui::ADUtils::Instance()->IsRewardVideoAvailable());
  EXPECT_FALSE(Shown(panel));  // the menu stayed open
  Reopen();
  EXPECT_TRUE(Shown(panel));
  // Closing the menu hides the button as well, even with an ad ready.
  View().iaMenuPanel->GetObject().SetActive(false);
  Run(2);
  EXPECT_FALSE(Shown(panel));
}

TEST_F(IaOtherPanelTest, NoRewardAllowedOrNoServiceKeepsTheButtonHidden) {
  {
    SCOPED_TRACE("a reward already taken this phase, as a saved game brings it back");
    StartAds();
    Ctrl().canShowAD = 0;
    IaScene::IaOtherPanel& panel = OpenScene();
    EXPECT_FALSE(Shown(panel));
    Tap(AdButton(panel));  // even a click that got through would show nothing
    EXPECT_EQ(backend->shows(), 0);
  }
  {
    SCOPED_TRACE("no rewarded-video service");
    // Destroyed at once and not at the end of a frame, so the scene opened next finds no service
    // although canShowAD allows a reward.
    engine::Object::DestroyImmediate(&ui::ADUtils::Instance()->GetObject());
    Ctrl().canShowAD = 1;
    IaScene::IaOtherPanel& panel = OpenScene();
    EXPECT_FALSE(Shown(panel));
  }
}

TEST_F(IaOtherPanelTest, TheDesktopBackendNeverShowsTheButtonAndLogsNoError) {
  // Replaces the scripted backend before StartAds creates the service; nothing is queued, because
  // the scripted one is no longer asked.
  ui::ADUtils::UseBackend(std::make_shared<engine::NoAdBackend>());
  engine::LogCapture log;
  StartAds(false);
  Ctrl().canShowAD = 1;
  IaScene::IaOtherPanel& panel = OpenScene();
  Run(60);
  Reopen();
  EXPECT_FALSE(Shown(panel));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(battle::CurrentBattleHost().rewardVideo()->IsRewardVideoAvailable());
}

TEST_F(IaOtherPanelTest, AnAnswerAfterTheSceneIsGoneChangesNothing) {
  StartAds();
  Ctrl().canShowAD = 1;
  IaScene::IaOtherPanel& panel = OpenScene();
  MarkEveryoneBusy();
  Tap(AdButton(panel));
  // The scene changes while the video is still showing. The panel reference is dead from here on,
  // so the checks below read only the generals and the controller.
  ASSERT_TRUE(engine::World::Instance().LoadScene("Map"));
  Run(2);
  ASSERT_EQ(engine::World::Instance().FindFirst<IaScene::IaOtherPanel>(), nullptr);
  backend->Reward();
  backend->Close();
  Run(3);
  // Everyone is still busy and canShowAD is still 1: an answer with no panel left to receive it
  // neither pays out nor uses up the reward.
  EXPECT_EQ(Busy(), Db().Generals().Count());
  EXPECT_EQ(Ctrl().canShowAD, 1);
}

TEST_F(IaOtherPanelTest, TheBattleAsksTheSameService) {
  battle::RewardVideo* video = battle::CurrentBattleHost().rewardVideo();
  ASSERT_NE(video, nullptr);
  EXPECT_FALSE(video->IsRewardVideoAvailable());  // no service yet
  StartAds();
  EXPECT_TRUE(video->IsRewardVideoAvailable());
  // Two flags, because rewarded alone could not tell an answer of false from no answer at all.
  bool answered = false;
  bool rewarded = false;
  video->ShowRewardVideo([&](bool r) {
    answered = true;
    rewarded = r;
  });
  backend->Reward();
  backend->Close();
  Run(3);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(rewarded);
}

TEST_F(IaOtherPanelTest, ScreenshotWithTheRewardButton) {
  StartAds();
  Ctrl().canShowAD = 1;
  IaScene::IaOtherPanel& panel = OpenScene();
  ASSERT_TRUE(Shown(panel));
  // Time for the screen to settle before the picture is taken.
  Run(40);
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  const engine::Image& image = shot.Value();
  EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / "ia_reward_button.png").string()));
  EXPECT_GT(uitest::DistinctColours(image, 0, 0, image.Width(), image.Height(), 2), 12);
}

}  // namespace
}  // namespace iatest
