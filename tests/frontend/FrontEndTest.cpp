// The title, its settings dialog and the new-game screen as a player meets them, on the packaged data.
#include <string>
#include <vector>

#include "FrontEndTestSupport.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "ui/common/KingScrollItem.h"

namespace frontendtest {
namespace {

// Plays the title, its settings dialog and the new-game screen by scripted taps and back presses,
// then checks the running state, the widgets and the settings file on disk. TitleTest moves
// between scenes itself, SettingsTest starts with the dialog open, and NewGameScreenTest starts on
// the scenario list. The controller, the world data and the hub are reached through Instance(), so
// a value a test sets there is the one the screens work on. Scene switches run over frames, so a
// test has to step the app before it looks at the next scene.
class TitleTest : public FrontEndTest {};

TEST_F(TitleTest, TheFirstVisitBuildsTheHubThatLaterVisitsKeep) {
  GoTo(SceneType::Start);
  ui::Misc* hub = ui::Misc::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_FALSE(hub->returnBtn->GetObject().activeSelf());
  Tap(Title().startBtn);
  app().Step(25);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Time);
  engine::Input::ScriptBack();  // the scenario panel's back leads to the title
  app().Step(30);
  ASSERT_EQ(ui::SceneLoader::currentScene, SceneType::Start);
  // The same address as before means the hub outlived two scene switches and was not built a
  // second time.
  EXPECT_EQ(ui::Misc::Instance(), hub);
  EXPECT_NE(hub->morvuPanel.Get(), nullptr);
  EXPECT_NE(hub->generalPanel.Get(), nullptr);
}

TEST_F(TitleTest, BackOnlyClosesTheSettingsAndNeverWhileASwitchRuns) {
  GoTo(SceneType::Start);
  StartScene::SetupPanel& setup = *Title().setupPanel;
  engine::ui::Button& back = *ui::Misc::Instance()->returnBtn;
  // With the dialog closed there is nothing to close, so back must do nothing here: no switch, no
  // quit, no question.
  engine::Input::ScriptBack();
  app().Step(3);
  EXPECT_FALSE(ui::SceneLoader::IsSwitching()) << "no quit, no switch";
  EXPECT_FALSE(app().IsQuitting());
  EXPECT_FALSE(ui::Misc::IsDialogueOpen());

  Tap(Title().setupBtn);
  ASSERT_TRUE(setup.IsOpen());
  EXPECT_TRUE(back.GetObject().activeSelf());
  Tap(back.GetObject());
  EXPECT_FALSE(setup.IsOpen());
  EXPECT_FALSE(back.GetObject().activeSelf()) << "the return button hides again";

  Tap(Title().setupBtn);
  // A true result means only that the switch has begun. The title is still the live scene, so
  // Title() can be used on the next line.
  ASSERT_TRUE(ui::SceneLoader::LoadScene(SceneType::Continue));
  // The handler is called directly, so this checks its own guard. Without the lock it would close
  // the dialog, as back did above.
  Title().sceneCtrl->OnReturn();
  EXPECT_TRUE(setup.IsOpen()) << "the lock is up";
  app().Step(25);
}

class SettingsTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so root stays empty when the
    // data set is missing, and GoTo would then use an empty optional.
    if (!root) return;
    GoTo(SceneType::Start);
    // The panel belongs to the title's view, so it is looked up after the scene is open. The
    // pointer holds because no test of this fixture leaves the title.
    setup = Title().setupPanel.Get();
    Tap(Title().setupBtn);
  }
  StartScene::SetupPanel* setup = nullptr;
};

TEST_F(SettingsTest, SpeedStopsAtItsBoundsAndIsWrittenEveryTime) {
  struct Case {
    int from;
    bool plus;
    int to;
  };
  // The speed runs from 1 to 20: plus at 20 and minus at 1 stay put, while 7 goes to 8 or 6.
  for (Case c : {Case{20, true, 20}, Case{1, false, 1}, Case{7, true, 8}, Case{7, false, 6}}) {
    SCOPED_TRACE(c.from);
    Ctrl().gameSpeed = c.from;
    // No case expects -1, so a button that skipped the write at a bound would be caught. The
    // volume buttons below differ: at an end they write nothing.
    engine::Preferences::Instance().SetInt("GameSpeed", -1);
    Tap(c.plus ? setup->addBtn : setup->subBtn);
    EXPECT_EQ(Ctrl().gameSpeed, c.to);
    EXPECT_EQ(setup->speedTmp->text(), std::to_string(c.to));
    EXPECT_EQ(Stored().GetInt("GameSpeed", -1), c.to);
  }
}

TEST_F(SettingsTest, VolumeButtonsStepInSinglePrecisionWithinZeroAndOne) {
  struct Case {
    float from;
    bool plus;
    float to;
  };
  // A step is 0.05 and the result is clamped: 0.02 - 0.05 = -0.03 gives 0, and 0.98 + 0.05 = 1.03
  // gives 1. The last two rows walk 0.37 to 0.32 to 0.27, with the expected values computed in
  // float as well.
  const Case cases[] = {{0.02f, false, 0},
                        {0.98f, true, 1},
                        {0.37f, false, 0.37f - 0.05f},
                        {0.37f - 0.05f, false, 0.37f - 0.05f - 0.05f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Ctrl().musicVolume = c.from;
    Tap(c.plus ? setup->addMusicBtn : setup->subMusicBtn);
    EXPECT_FLOAT_EQ(Ctrl().musicVolume, c.to);
    EXPECT_FLOAT_EQ(setup->musicSli->value(), c.to);
    EXPECT_FLOAT_EQ(Stored().GetFloat("MusicVolume", -1), c.to);
  }
  EXPECT_NEAR(Ctrl().musicVolume, 0.27f, 1e-6f);

  // At an end the button does nothing at all, not even write.
  for (bool plus : {false, true}) {
    // Only the running value is put at the end of the range; the stored one gets 0.5 on the next
    // line. A write by the button would therefore show as 0 or 1 in the file.
    Ctrl().soundVolume = plus ? 1.0f : 0.0f;
    Ctrl().SetPlayerPrefFloat("SoundVolume", 0.5f);
    Tap(plus ? setup->addSoundBtn : setup->subSoundBtn);
    EXPECT_FLOAT_EQ(Ctrl().soundVolume, plus ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(Stored().GetFloat("SoundVolume", -1), 0.5f);
  }
  setup->soundSli->SetValue(0.6f);  // the slider sets the value itself
  EXPECT_FLOAT_EQ(Ctrl().soundVolume, 0.6f);
  EXPECT_FLOAT_EQ(Stored().GetFloat("SoundVolume", -1), 0.6f);
}

TEST_F(SettingsTest, TogglesWriteTheirValueAndASwitchedOffLevelChangesNothing) {
  ASSERT_EQ(setup->levelTogList.size(), 3u);
  // autoLevel is the index of the toggle that is on.
  EXPECT_TRUE(setup->levelTogList[static_cast<size_t>(Ctrl().autoLevel)]->isOn());
  Tap(setup->levelTogList[0]);
  EXPECT_EQ(Ctrl().autoLevel, 0);
  EXPECT_EQ(Stored().GetInt("GameLevelUp", -1), 0);
  EXPECT_FALSE(setup->levelTogList[2]->isOn()) << "one of the group";
  Tap(setup->levelTogList[0]);
  EXPECT_TRUE(setup->levelTogList[0]->isOn()) << "the last one on stays on";
  // Switching one toggle of a group on also switches another off, and that one reports too. The
  // handler has to ignore the off report, or the level just chosen would be replaced by the index
  // of the one left.
  setup->OnLevel(1, false);  // a toggle switched off by another
  EXPECT_EQ(Ctrl().autoLevel, 0);

  Tap(setup->difficultTogList[2]);
  EXPECT_EQ(Ctrl().difficulty, 2);
  EXPECT_EQ(Stored().GetInt("GameDifficulty", -1), 2);
  // The start value is read instead of assumed, and the tap must turn 1 into 0 or 0 into 1.
  const bool prison = Ctrl().generalPrison == 1;
  Tap(setup->prisonTog);
  EXPECT_EQ(Ctrl().generalPrison, prison ? 0 : 1);
  EXPECT_EQ(Stored().GetInt("GeneralPrison", -1), Ctrl().generalPrison);
}

TEST_F(SettingsTest, TheTitleShowsTheStoredDifficultyAfterALoadedGameChangedTheRunningOne) {
  Ctrl().SetPlayerPrefInt("GameDifficulty", 0);
  // Closes the dialog that SetUp opened, so that the tap below opens it afresh and the stored
  // difficulty is taken up again: running 2, stored 0, result 0.
  Title().sceneCtrl->OnReturn();
  Ctrl().difficulty = 2;  // as a loaded game sets it, without the preference
  Tap(Title().setupBtn);
  EXPECT_EQ(Ctrl().difficulty, 0);
  EXPECT_TRUE(setup->difficultTogList[0]->isOn());
  EXPECT_FALSE(setup->difficultTogList[2]->isOn());
}

class NewGameScreenTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // The same guard as in SettingsTest: without the data set there is no root to go anywhere
    // with.
    if (!root) return;
    GoTo(SceneType::Start);
    GoTo(SceneType::Time);
    view = &NewGame();
  }
  void Pick(int scenario) { Tap(view->timePanel->timeBtnList.at(static_cast<size_t>(scenario))); }
  // The shown row of ruler index idx.
  engine::Object* RowOf(int idx) {
    // kIdx is the ruler's index in the world data, not the row's place in the list. The result is
    // null when no row shows that ruler.
    for (auto* item : view->kingListPanel->GetObject().GetBehavioursInChildren<ui::ScrollItem::KingScrollItem>())
      if (item->kIdx == idx) return &item->GetObject();
    return nullptr;
  }
  TimeScene::TimeSceneView* view = nullptr;
};

TEST_F(NewGameScreenTest, ScenarioButtonsShowTheTitlesAndAPickOpensTheRulers) {
  const auto& times = World().morvuSystem.Times;
  int shown = 0;
  for (size_t i = 0; i < view->timePanel->timeBtnList.size(); ++i) {
    engine::ui::Button& b = *view->timePanel->timeBtnList[i];
    if (!b.GetObject().activeSelf()) continue;
    ++shown;
    EXPECT_EQ(b.GetObject().Find("Text")->GetBehaviour<engine::ui::Text>()->text(),
              TimeScene::TimePanel::TitleOf(times[i]));
  }
  // At most five buttons show: three scenarios would give three, eight would give five.
  EXPECT_EQ(shown, std::min<int>(5, static_cast<int>(times.size())));
  // The title is the text between the first and second comma. Without a second comma it runs to
  // the end, and without any comma the whole text is the title.
  EXPECT_EQ(TimeScene::TimePanel::TitleOf("1,群雄割据,190"), "群雄割据");
  EXPECT_EQ(TimeScene::TimePanel::TitleOf("1,群雄割据"), "群雄割据");
  EXPECT_EQ(TimeScene::TimePanel::TitleOf("没有逗号"), "没有逗号");

  Pick(0);
  EXPECT_FALSE(view->timePanel->IsOpen());
  TimeScene::KingListPanel& kings = *view->kingListPanel;
  ASSERT_TRUE(kings.IsOpen());
  std::vector<int> expected;
  // The bound k + 1 leaves out the last ruler, the bandits, whatever their Select says.
  for (int k = 0; k + 1 < World().KingCount(); ++k)
    if (World().Kings().At(k).Select != 0) expected.push_back(k);
  EXPECT_EQ(kings.kingList, expected);
  ASSERT_TRUE(view->kingInfoPanel->IsOpen());
  EXPECT_EQ(view->kingInfoPanel->cityTmp->text(), std::to_string(World().Kings().At(0).CityNum())) << "ruler 0";
  EXPECT_TRUE(view->smallMapPanel->IsOpen());

  // Only the bandits selectable: an empty list.
  for (int k = 0; k < World().KingCount(); ++k) World().Kings().At(k).Select = k + 1 == World().KingCount();
  // Only the last ruler has Select set now, so an empty list proves that it is left out by its
  // place and not by its flag.
  kings.SetKingList();
  EXPECT_TRUE(kings.kingList.empty());
}

TEST_F(NewGameScreenTest, BackWalksFromTheConfirmGroupToTheTitle) {
  Pick(0);
  // The row is tapped at its place on screen, so the new list gets two frames before a row is
  // looked up.
  app().Step(2);
  const int first = view->kingListPanel->kingList.at(0);
  engine::Object* row = RowOf(first);
  ASSERT_NE(row, nullptr);
  Tap(*row);
  EXPECT_EQ(view->kingListPanel->kingSelect, first);
  ASSERT_TRUE(view->buttonObj->activeSelf());
  EXPECT_NEAR(view->buttonObj->position().y, row->position().y, 1e-3f) << "at the row's height";

  // Three backs undo three steps: the first hides the confirm group, the second returns to the
  // scenarios, the third leaves for the title.
  engine::Input::ScriptBack();
  app().Step(3);
  EXPECT_FALSE(view->buttonObj->activeSelf());
  EXPECT_TRUE(view->kingListPanel->IsOpen());
  engine::Input::ScriptBack();
  app().Step(30);
  EXPECT_FALSE(view->kingListPanel->IsOpen());
  EXPECT_TRUE(view->timePanel->IsOpen());
  engine::Input::ScriptBack();
  app().Step(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Start);
}

TEST_F(NewGameScreenTest, APickAfterAnotherLeavesNothingOfTheFirst) {
  Pick(0);
  engine::Input::ScriptBack();
  app().Step(30);
  Pick(1);
  // The names are copied because the load below refills the same world data. That plain load of
  // scenario 1 is the measure for the second pick.
  std::vector<std::string> kings, generals;
  for (const auto& k : World().Kings()) kings.push_back(k.Name);
  for (const auto& g : World().Generals()) generals.push_back(g.Name);
  data::Loader::TimeLoader::LoadScenario(1);
  std::vector<std::string> freshKings, freshGenerals;
  for (const auto& k : World().Kings()) freshKings.push_back(k.Name);
  for (const auto& g : World().Generals()) freshGenerals.push_back(g.Name);
  EXPECT_EQ(kings, freshKings);
  EXPECT_EQ(generals, freshGenerals);
}

TEST_F(NewGameScreenTest, ADoubleClickOnTheConfirmStartsOneGameAtTheDifficultyHeld) {
  // 1 is not the default difficulty, so a start that reset it would show.
  Ctrl().difficulty = 1;
  Pick(0);
  app().Step(2);
  const int first = view->kingListPanel->kingList.at(0);
  Tap(*RowOf(first));
  // No frame runs between the two clicks, so the second arrives while the first one's switch is
  // still under way.
  view->sureBtn->Click();
  view->sureBtn->Click();
  EXPECT_EQ(World().PlayerKing, first);
  for (const auto& king : World().Kings()) {
    ASSERT_EQ(king.Morvus.Count(), World().MorvuCount());
    for (const auto& [item, count] : king.Morvus) EXPECT_EQ(count, 0);
  }
  // Every general carries what he wears once.
  for (const auto& g : World().Generals()) {
    int strength = 0;
    // The bonus must be the plain sum over the three items, where a name that is no item adds
    // nothing. Items of 5 and 3 give 8; a second start adding them again would make it 16.
    for (const std::string* worn : {&g.Weapon, &g.Horse, &g.Thing})
      if (const int* item = World().morvuIdx.Find(*worn)) strength += World().Morvus().At(*item).STR;
    EXPECT_EQ(g.AddSTR, strength) << g.Name;
  }
  EXPECT_EQ(Ctrl().difficulty, 1);
  EXPECT_EQ(Ctrl().canShowAD, 1);
  EXPECT_TRUE(Ctrl().isFirstEnter);
  app().Step(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
}

TEST_F(NewGameScreenTest, OneClickOnTheModButtonMakesOneSwitch) {
  view->timePanel->modBtn->Click();
  EXPECT_TRUE(ui::SceneLoader::IsSwitching());
  // Both this click and the scenario click after it fall into the running switch and must be
  // ignored.
  view->timePanel->modBtn->Click();
  view->timePanel->timeBtnList.at(0)->Click();
  EXPECT_TRUE(view->timePanel->IsOpen()) << "no pick while the switch runs";
  app().Step(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Mod);
  EXPECT_FALSE(ui::SceneLoader::IsSwitching());
}

TEST_F(NewGameScreenTest, ARefusedModOpensTheRulersAndTellsWhy) {
  ASSERT_TRUE(engine::Files::CreateFolder(folder.File("Mod")));
  // The text breaks off inside a tag, so it cannot be parsed. File names count from 1: scenario 0
  // looks for Time1.
  ASSERT_TRUE(engine::Files::WriteText(folder.File("Mod/Time1.Data"), "<Mod><GeneralInfo"));
  Pick(0);
  EXPECT_TRUE(view->kingListPanel->IsOpen());
  EXPECT_FALSE(view->kingListPanel->kingList.empty());
  ASSERT_TRUE(ui::Misc::IsDialogueOpen());
  std::string said;
  // The dialogue holds its text in pieces, so they are joined before the comparison.
  for (const std::string& c : ui::Misc::Instance()->dialoguePanel->strList) said += c;
  // rfind with position 0 matches only at the start, which makes this a test for the prefix.
  EXPECT_EQ(said.rfind("模组文件有误，未载入：", 0), 0u) << said;
  EXPECT_GT(said.size(), std::string("模组文件有误，未载入：").size()) << "with the reason";
}

}  // namespace
}  // namespace frontendtest
