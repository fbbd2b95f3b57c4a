// The battle's HUD and menus: the command menu's enable rules and commands, the skill menu's rows, the
// rewarded video, the status panels, the mini-map's click and the touch camera.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SoundSet.h"
#include "WarSceneTestSupport.h"
#include "battle/ForceItem.h"
#include "battle/RewardVideo.h"
#include "battle/SkillHost.h"
#include "battle/WarHud.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NullAudioBackend.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace battletest {
namespace {

using campaign::WarSide;
using WarScene::MagicMenuItem;
using WarScene::MenuPanel;
using WarScene::WarSceneController;

// Answers true or false one frame after the video is asked for, as the platform's service does.
class FakeRewardVideo final : public battle::RewardVideo {
 public:
  bool available = true;
  bool answer = true;
  int shown = 0;
  bool IsRewardVideoAvailable() override { return available; }
  void ShowRewardVideo(std::function<void(bool)> complete) override {
    ++shown;
    // The answer's value is taken at the moment of the request, so changing the field afterwards
    // does not alter an answer already under way.
    engine::Routines::Start(Answer(std::move(complete), answer));
  }

 private:
  // Static, with its arguments by value: the coroutine keeps its own copies across the wait and
  // does not depend on the fake or on the caller's stack.
  static engine::Routine Answer(std::function<void(bool)> complete, bool value) {
    co_await engine::WaitFrames(1);
    complete(value);
  }
};

// A battle host that offers the fake video. Tests without a host stand for a platform that has no
// video service.
class VideoHost final : public battle::BattleHost {
 public:
  FakeRewardVideo video;
  battle::RewardVideo* rewardVideo() override { return &video; }
};

// Records the skills asked of the dispatcher.
class RecordingSkills final : public battle::SkillHost {
 public:
  // Side and skill number of each cast, in the order asked; the number counts from 1.
  std::vector<std::pair<WarSide, int>> cast;
  void SetSkill(WarSide side, int idx) override { cast.emplace_back(side, idx); }
};

engine::Vec2 CentreOf(engine::Object& o) {
  auto r = o.GetBehaviour<engine::ui::RectTransform>()->screenRect();
  // A missing rectangle is reported without leaving the function, since gtest's fatal checks
  // cannot be used in one that returns a value. The caller then goes on with the origin.
  EXPECT_TRUE(r.has_value());
  return r ? r->center() : engine::Vec2{};
}

// Common ground for the HUD tests: a silent audio backend that counts the clicks played, and the
// walk through the opening dialogues to the command menu. The tests drive the widgets either
// directly or through scripted pointer input.
class WarHudTest : public WarSceneTest {
 protected:
  void SetUp() override {
    WarSceneTest::SetUp();
    ui::Bundle::Clear();  // a cue found silent by an earlier test is asked for again
    // The null backend makes no sound but records what is played, which is how Clicks() can count.
    // The fixture only borrows the pointer.
    recorder_ = engine::Audio::UseNullBackend();
    recorder_->SetClipLength("Sound/ACCEPT", 0.001);
  }
  void TearDown() override { battle::SetBattleHost(nullptr); }

  // The opening through to the first command menu.
  WarSceneController& OpenToMenu(uint64_t seed = 1) {
    WarSceneController& ctrl = Open(seed);
    // The opening holds two lines. For each, the first OnNext shows the whole text at once and the
    // second closes it; the 40 frames before let the line come up.
    for (int i = 0; i < 2; ++i) {
      app.Step(40);
      ctrl.sceneView->dialoguePanel->OnNext();
      ctrl.sceneView->dialoguePanel->OnNext();
    }
    app.Step(40);
    EXPECT_TRUE(ctrl.sceneView->menuPanel->IsOpen());
    return ctrl;
  }
  static MenuPanel& Menu(WarSceneController& ctrl) { return *ctrl.sceneView->menuPanel; }
  // The commands that are on, as a row of 0 and 1 by index.
  static std::string OnRow(const MenuPanel& menu) {
    std::string row;
    // The leftmost character is command 0, so a row reads in the order of the button list.
    for (int i = 0; i < MenuPanel::kCommandCount; ++i) row += menu.IsOn(i) ? '1' : '0';
    return row;
  }
  // A running total since the set-up, so tests compare it with a value taken just before the tap.
  int Clicks() const { return recorder_->CountPlays("Sound/ACCEPT"); }

  testsupport::WithoutSoundSet quiet_;  // the click lasts the length set above
  engine::NullAudioBackend* recorder_ = nullptr;
};

// ---- The command menu ----

struct MenuCase {
  // Becomes part of the test's name, which gtest limits to letters, digits and underscores and
  // which must be unique in the table.
  const char* name;
  std::function<void(campaign::War&)> before;                   // before the scene opens
  std::function<void(WarHudTest&, WarSceneController&)> later;  // between the first and a later opening
  const char* on;                                               // commands 0 to 10
};

// Sets the flag directly, without waiting for the gauge to fill in play.
void FullGauge(WarHudTest&, WarSceneController& c) { c.sceneView->isRightSwordFull = true; }

// Puts a troop object into the right pool one unit to the smaller x side of the general. That is
// enough to turn off command 8, even though the object is inactive.
void PoolObjectAhead(WarHudTest&, WarSceneController& c) {
  ui::Misc& hub = *ui::Misc::Instance();
  engine::Object* o = engine::Object::Create("Force", hub.rightForceTran.Get());
  o->SetActive(false);  // not on the field: it still counts
  engine::Vec3 at = c.rightGeneral->GetObject().localPosition();
  o->SetLocalPosition({at.x - 1, at.y, at.z});
  // The place in the pool is what makes the object count; being a child of the pool's transform is
  // not what the test relies on.
  hub.rightForce.emplace_back(o);
}

class MenuMatrixTest : public WarHudTest, public ::testing::WithParamInterface<MenuCase> {
 public:
  // Orders the assault from the menu and sees its cry through to the end: 30 frames for the line
  // to come up, one step to show it whole and one to close it. It is public because the case
  // table's functions call it from outside the class.
  void Assault(WarSceneController& c) {
    Menu(c).OpenPanel();
    Menu(c).menuBtnList[MenuPanel::kAssault]->Click();
    app.Step(30);
    c.sceneView->dialoguePanel->OnNext();
    c.sceneView->dialoguePanel->OnNext();
    app.Step(2);
  }
};

// Each row is read from command 0 to 10. The plain first opening, 11111010101, has the guard (5),
// the skill (7) and the retreat (9) off; a case then changes the digit its flag governs. The
// guard's permission, for example, turns digit 5 on and gives 11111110101.
const MenuCase kMenuCases[] = {
    {"FirstOpeningNoFlags", nullptr, nullptr, "11111010101"},
    {"GuardAllowed", [](campaign::War& w) { w.rightSaveGeneral = true; }, nullptr, "11111110101"},
    {"RetreatAllowed", [](campaign::War& w) { w.rightGeneralRetreat = true; }, nullptr, "11111010111"},
    {"FlightBanned", [](campaign::War& w) { w.rightEscapeBan = true; }, nullptr, "11111010100"},
    {"FlightBannedButTheHorseMayFlee",
     [](campaign::War& w) {
       w.rightEscapeBan = true;
       // A ban on flight does not hold for a horse on this list. The list takes the horse's index,
       // so the general's horse is looked up first.
       data::Setup::Instance().horseCanEscape = {data::Info::Instance().morvuIdx.At(w.rightGeneral->Horse)};
     },
     nullptr, "11111010101"},
    {"FullGaugeAtTheFirstOpening",
     [](campaign::War&) {
       data::Setup& s = data::Setup::Instance();
       // The gauge starts one short of full. The skill command stays off at the first opening all
       // the same, whereas the next case, with a full gauge at a later opening, has it on.
       s.SwordInitValue = s.SwordMaxValue - 1;
     },
     nullptr, "11111010101"},
    {"FullGaugeAtALaterOpening", nullptr, FullGauge, "11111011101"},
    {"FullGaugeUnderASkillBan", [](campaign::War& w) { w.rightSkillBan = true; }, FullGauge, "11111010101"},
    {"PoolObjectAtTheGeneralsXMinus1", nullptr, PoolObjectAhead, "11111010001"},
    {"AssaultOrdered", nullptr,
     [](WarHudTest& t, WarSceneController& c) { static_cast<MenuMatrixTest&>(t).Assault(c); }, "00000000101"},
    {"AssaultOrderedPoolObjectAhead", nullptr,
     [](WarHudTest& t, WarSceneController& c) {
       // The same object that turns command 8 off before an assault no longer does so after one:
       // the row equals the assault's row without it.
       PoolObjectAhead(t, c);
       static_cast<MenuMatrixTest&>(t).Assault(c);
     },
     "00000000101"},
    {"TheGeneralFlees", nullptr, [](WarHudTest&, WarSceneController& c) { c.rightGeneral->SetEscape(); },
     "00000000000"},
    {"DuelFirstOpening",
     [](campaign::War& w) {
       w.isSolo = true;
       // Both permissions are given, yet only the retreat shows in the row. In a duel commands 0
       // to 6 are off, the guard's among them.
       w.rightSaveGeneral = w.rightGeneralRetreat = true;
     },
     nullptr, "00000000111"},
    {"DuelFullGaugeLater", [](campaign::War& w) { w.isSolo = true; }, FullGauge, "00000001101"},
};

TEST_P(MenuMatrixTest, TheCommandsAreOnByTheBattlesFlagsAndTheOpening) {
  const MenuCase& c = GetParam();
  // The hub has to exist before the scene opens, because it holds the troop pools that a case may
  // add to.
  ui::HubLayout::Build();
  if (c.before) c.before(War());
  WarSceneController* ctrl = nullptr;
  if (War().isSolo) {
    // A duel starts riding; the back action brings the menu.
    ctrl = &Open();
    for (int i = 0; i < 2; ++i) {
      app.Step(40);
      ctrl->sceneView->dialoguePanel->OnNext();
      ctrl->sceneView->dialoguePanel->OnNext();
    }
    app.Step(2);
    ctrl->OnReturn();
  } else {
    ctrl = &OpenToMenu();
  }
  ASSERT_TRUE(Menu(*ctrl).IsOpen());
  if (c.later) {
    // The row is worked out as the panel opens, so a change made by the case needs a fresh
    // opening. The step may itself leave the menu open, and it is then closed once more before
    // opening.
    Menu(*ctrl).ClosePanel();
    c.later(*this, *ctrl);
    if (Menu(*ctrl).IsOpen()) Menu(*ctrl).ClosePanel();
    Menu(*ctrl).OpenPanel();
  }
  EXPECT_EQ(OnRow(Menu(*ctrl)), c.on);
  EXPECT_FALSE(Menu(*ctrl).watchAd->GetObject().activeSelf()) << "no video service on the desktop";
}

// Names each test after its case, so a failure shows the case and not just an index.
INSTANTIATE_TEST_SUITE_P(Openings, MenuMatrixTest, ::testing::ValuesIn(kMenuCases),
                         [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

TEST_F(WarHudTest, EveryCommandSoundsClosesTheMenuAndResumesButTheAssaultAndTheSkillMenu) {
  // The guard and the retreat are off without these permissions, and the loop below has to tap
  // both.
  War().rightSaveGeneral = true;
  War().rightGeneralRetreat = true;
  WarSceneController& ctrl = OpenToMenu();
  MenuPanel& menu = Menu(ctrl);
  // The assault, the skill menu and the flight are left out here and handled one by one further
  // down, since they change what the menu offers or keep the battle held.
  for (int idx : {MenuPanel::kFrontRun, MenuPanel::kFrontReturn, MenuPanel::kDisperse, MenuPanel::kFallIn,
                  MenuPanel::kHalt, MenuPanel::kGuard, MenuPanel::kRide, MenuPanel::kRetreat}) {
    SCOPED_TRACE(idx);
    // A command closes the menu and lets the battle run, so the back action has to bring it up
    // again, paused, for the next one.
    if (!menu.IsOpen()) ctrl.OnReturn();
    ASSERT_TRUE(menu.IsOpen());
    ASSERT_TRUE(ctrl.isPause);
    int before = Clicks();
    // A real tap on the button; its release does not count as a tap on the field.
    engine::Input::ScriptTap(CentreOf(menu.menuBtnList[static_cast<size_t>(idx)]->GetObject()));
    app.Step(4);
    EXPECT_EQ(Clicks(), before + 1);
    // Also shows that the release was not taken for a tap on the field, which would have opened
    // the menu again.
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_FALSE(ctrl.isPause);
  }
  ctrl.OnReturn();
  EXPECT_FALSE(menu.IsOn(MenuPanel::kGuard)) << "the guard is given once a battle";
  EXPECT_EQ(ctrl.rightGeneral->state, campaign::GeneralState::Walk) << "he rode out";

  // The skill menu holds the battle.
  ctrl.sceneView->isRightSwordFull = true;
  // The menu is already open with the skill command off. Closing and opening it makes it read the
  // full gauge.
  menu.ClosePanel();
  menu.OpenPanel();
  ASSERT_TRUE(menu.IsOn(MenuPanel::kSkill));
  menu.menuBtnList[MenuPanel::kSkill]->Click();
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(ctrl.sceneView->skillPanel->IsOpen());
  EXPECT_TRUE(ctrl.isPause);
  ctrl.OnReturn();  // back to the command menu

  // The assault holds it for the cry, and 0 to 6 stay off for the rest of the battle.
  ASSERT_TRUE(menu.IsOpen());
  menu.menuBtnList[MenuPanel::kAssault]->Click();
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_TRUE(ctrl.isPause);
  EXPECT_TRUE(ctrl.isRightAssault);
  // The buttons keep their state while the panel is closed, so they can be read without opening it
  // again.
  for (int i = 0; i <= MenuPanel::kAssault; ++i) EXPECT_FALSE(menu.IsOn(i)) << i;

  // The flight: resumed, and every command off.
  app.Step(30);
  ctrl.sceneView->dialoguePanel->OnNext();
  ctrl.sceneView->dialoguePanel->OnNext();
  app.Step(2);
  // The cry is over by now. The back action opens the menu with the flight still on offer, since
  // the assault does not switch it off.
  ctrl.OnReturn();
  ASSERT_TRUE(menu.IsOn(MenuPanel::kFlee));
  menu.menuBtnList[MenuPanel::kFlee]->Click();
  EXPECT_FALSE(ctrl.isPause);
  EXPECT_EQ(OnRow(menu), "00000000000");
}

// ---- The skill menu ----

TEST_F(WarHudTest, SkillRowsAreBlankGreyOrWhiteAndOnlyAPrimaryClickOnAnAllowedRowCasts) {
  // The two costs are set against the general's 10 MP: 5 can be paid and 50 cannot. Skill numbers
  // count from 1, so skill 1 is table entry 0 and skill 2 is entry 1.
  data::Info& info = data::Info::Instance();
  info.GetMagicInfo(0).MP = 5;
  info.GetMagicInfo(1).MP = 50;
  data::InfoBean::General& g = *War().rightGeneral;
  // One level short of the second skill's 12, which leaves that row blank. In each pair the level
  // comes first and the skill number second.
  g.Level = 11;
  g.MP = 10;
  g.Skill1 = {1, 1};      // affordable
  g.Skill2 = {12, 1};     // unlocks at level 12
  g.Skill3 = {1, 2};      // too dear
  g.Skill4 = {-1, -1};    // no skill
  g.Skill5 = {1, 99999};  // a number past the table
  g.Skill6 = {1, 1};
  g.Skill7 = {1, 1};
  g.Skill8 = {1, 1};
  WarSceneController& ctrl = OpenToMenu();
  // Shared with the controller, so the test can still read what was cast after the menu has
  // closed.
  auto skills = std::make_shared<RecordingSkills>();
  ctrl.skillCtrl = skills;
  ctrl.sceneView->isRightSwordFull = true;
  Menu(ctrl).ClosePanel();
  Menu(ctrl).OpenPanel();
  Menu(ctrl).menuBtnList[MenuPanel::kSkill]->Click();
  WarScene::MagicPanel& panel = *ctrl.sceneView->skillPanel;
  ASSERT_TRUE(panel.IsOpen());
  // A row exists for each of the eight skill slots, the blank ones included.
  ASSERT_EQ(panel.magicMenuItemList.size(), 8u);

  struct Row {
    int slot;
    std::string text;
    // Two separate states: isBan stops a cast, while banLook marks a blank row. A skill that costs
    // too much has the first without the second and is shown in grey.
    bool isBan, banLook;
    engine::Color colour;
  };
  const engine::Color white = engine::Color::White();
  const std::vector<Row> rows = {
      {0, info.GetMagicInfo(0).Name, false, false, white},
      {1, "", true, true, white},
      {2, info.GetMagicInfo(1).Name, true, false, MagicMenuItem::kGrey},
      {3, "", true, true, white},
      {4, "", true, true, white},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.slot);
    MagicMenuItem& item = *panel.magicMenuItemList[static_cast<size_t>(r.slot)];
    EXPECT_EQ(item.textTmp->text(), r.text);
    EXPECT_EQ(item.isBan, r.isBan);
    EXPECT_EQ(item.banLook, r.banLook);
    // A blank row has no text to colour, so the white in its case entry is not compared.
    if (!r.banLook) {
      EXPECT_EQ(item.textTmp->color(), r.colour);
    }
  }

  // Hover: red on an allowed row, the information also on a grey one, nothing from a blank one.
  MagicMenuItem& white0 = *panel.magicMenuItemList[0];
  MagicMenuItem& grey = *panel.magicMenuItemList[2];
  MagicMenuItem& blank = *panel.magicMenuItemList[1];
  // The hover handlers are called directly with a default event; the clicks further down go
  // through the real pointer path.
  engine::ui::PointerEvent e;
  white0.OnPointerEnter(e);
  EXPECT_EQ(white0.textTmp->color(), MagicMenuItem::kRed);
  EXPECT_EQ(panel.mpTmp->text(), "5");
  white0.OnPointerExit(e);
  EXPECT_EQ(white0.textTmp->color(), white);
  grey.OnPointerEnter(e);
  EXPECT_EQ(grey.textTmp->color(), MagicMenuItem::kGrey);
  EXPECT_EQ(panel.mpTmp->text(), "50");
  EXPECT_EQ(panel.targetTmp->text(), info.GetMagicInfo(1).Active);
  EXPECT_EQ(panel.damageTmp->text(), std::to_string(info.GetMagicInfo(1).Attack));
  blank.OnPointerEnter(e);
  // Still the grey row's cost: entering a blank row leaves the panel's earlier information as it
  // was.
  EXPECT_EQ(panel.mpTmp->text(), "50");

  // Clicks through the pointer: the right button, a grey row and a blank row cast nothing.
  app.Step(1);
  engine::Input::ScriptTap(CentreOf(white0.GetObject()), SDL_BUTTON_RIGHT);
  engine::Input::ScriptTap(CentreOf(grey.GetObject()));
  engine::Input::ScriptTap(CentreOf(blank.GetObject()));
  // The three taps are queued and played over the following frames, so the check has to wait for
  // the last one.
  app.Step(8);
  EXPECT_TRUE(skills->cast.empty());
  EXPECT_TRUE(panel.IsOpen());
  engine::Input::ScriptTap(CentreOf(white0.GetObject()));
  app.Step(3);
  ASSERT_EQ(skills->cast.size(), 1u);
  // The number passed on is the skill's own, 1, and not the row or the table index, which are both
  // 0.
  EXPECT_EQ(skills->cast[0], std::pair(WarSide::Right, 1));
  EXPECT_FALSE(panel.IsOpen());
}

// ---- The rewarded video ----

struct ButtonCase {
  const char* name;
  // Without a service no host is set at all, so the availability in that case has no effect.
  bool service, available, duel;
  bool shown;
};

// Tries the button against the three conditions it needs together: a service, a loaded video and a
// battle that is not a duel. The last three cases fail or meet them one at a time.
class VideoButtonTest : public WarHudTest, public ::testing::WithParamInterface<ButtonCase> {};

const ButtonCase kButtonCases[] = {
    {"NoService", false, true, false, false},
    {"NoVideoLoaded", true, false, false, false},
    {"AVideo", true, true, false, true},
    {"ADuel", true, true, true, false},
};

TEST_P(VideoButtonTest, TheButtonShowsOnlyWithAnAvailableVideoOutsideADuel) {
  const ButtonCase& c = GetParam();
  VideoHost host;
  host.video.available = c.available;
  battle::SetBattleHost(c.service ? &host : nullptr);
  War().isSolo = c.duel;
  WarSceneController& ctrl = Open();
  for (int i = 0; i < 2; ++i) {
    app.Step(40);
    ctrl.sceneView->dialoguePanel->OnNext();
    ctrl.sceneView->dialoguePanel->OnNext();
  }
  app.Step(2);
  // Outside a duel the menu comes up by itself after the opening. A duel starts running, and there
  // the back action has to open it.
  if (!Menu(ctrl).IsOpen()) ctrl.OnReturn();
  ASSERT_TRUE(Menu(ctrl).IsOpen());
  EXPECT_EQ(Menu(ctrl).watchAd->GetObject().activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Services, VideoButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

struct RewardCase {
  const char* name;
  bool answer;
  // Closing the menu also lets the battle run on, and the reward must still arrive.
  bool closeMenu;  // the menu is closed before the answer comes
  bool overFirst;  // the battle has ended by then
  // Expected when the video was watched to its end and the battle is not over. The same value
  // decides whether the button disappears.
  bool restored;
};

class RewardTest : public WarHudTest, public ::testing::WithParamInterface<RewardCase> {};

const RewardCase kRewardCases[] = {
    {"Earned", true, false, false, true},
    {"ClosedEarly", false, false, false, false},
    {"EarnedAfterTheMenuClosed", true, true, false, true},
    {"EarnedAfterTheBattleEnded", true, false, true, false},
};

TEST_P(RewardTest, AnEarnedRewardRestoresTheGeneralAndHidesTheButtonWhileTheBattleRuns) {
  const RewardCase& c = GetParam();
  VideoHost host;
  host.video.answer = c.answer;
  battle::SetBattleHost(&host);
  WarSceneController& ctrl = OpenToMenu();
  MenuPanel& menu = Menu(ctrl);
  ASSERT_TRUE(menu.watchAd->GetObject().activeSelf());
  data::InfoBean::General& g = *War().rightGeneral;
  // Both values are put below their maxima, so that a restored general can be told from one left
  // alone.
  g.HP = 1;
  g.MP = 0;
  engine::LogCapture log;
  menu.watchAd->Click();
  EXPECT_EQ(host.video.shown, 1);
  if (c.closeMenu) ctrl.OnReturn();
  // Set between the request and the answer, as when a battle ends while the video is still
  // playing.
  if (c.overFirst) ctrl.isOver = true;
  EXPECT_EQ(g.HP, 1) << "the answer comes a frame later";
  app.Step(2);
  // The answer is logged in all four cases, also where it changes nothing.
  EXPECT_TRUE(log.Contains(c.answer ? "ShowRewardVideoCB: True" : "ShowRewardVideoCB: False"));
  // Restored means both values at their maximum; a reward that filled only one of them would fail
  // the first and third cases.
  EXPECT_EQ(g.HP == g.HPMax && g.MP == g.MPMax, c.restored);
  // The button goes away with a granted reward and stays after one that was not, including the one
  // that came too late.
  EXPECT_EQ(menu.watchAd->GetObject().activeSelf(), !c.restored);
}

INSTANTIATE_TEST_SUITE_P(Answers, RewardTest, ::testing::ValuesIn(kRewardCases),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(WarHudTest, ARewardAfterTheSceneIsGoneChangesNothing) {
  VideoHost host;
  battle::SetBattleHost(&host);
  WarSceneController& ctrl = OpenToMenu();
  data::InfoBean::General& g = *War().rightGeneral;
  g.HP = 1;
  Menu(ctrl).watchAd->Click();
  // The menu that asked for the video is destroyed before the answer comes. The callback still
  // runs a frame later and must neither touch the dead panel nor heal the general.
  engine::Object::DestroyImmediate(&Menu(ctrl).GetObject());
  app.Step(3);
  EXPECT_EQ(g.HP, 1);
}

// ---- The status panels ----

TEST_F(WarHudTest, TheStatusPanelsShowTheGeneralsWithBarsSizedByTheirMaxima) {
  struct Case {
    int level, hpMax, mpMax;
    const char* levelText;
    float hpWidth, mpWidth;
  };
  // A bar is as wide as its maximum, held between 50 and 100: 30 gives 50, 250 gives 100, and 80
  // and 60 stay as they are. Levels are written with two digits.
  const Case cases[] = {{7, 30, 250, "07", 50, 100}, {12, 250, 30, "12", 100, 50}, {9, 80, 60, "09", 80, 60}};
  ui::HubLayout::Build();
  WarSceneController& ctrl = OpenToMenu();
  WarScene::WarItem& item = *ctrl.sceneView->rightWarItem;
  // Reads the width of the slider's own rectangle, which stands for the maximum and not for the
  // current value.
  auto width = [](const engine::Handle<ui::MySlider>& s) {
    return s->GetObject().GetBehaviour<engine::ui::RectTransform>()->width();
  };
  data::InfoBean::General& g = *War().rightGeneral;
  EXPECT_TRUE(item.forceImg->GetObject().activeSelf()) << "the troop icon";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    g.Level = c.level;
    g.HPMax = c.hpMax;
    g.MPMax = c.mpMax;
    g.HP = c.hpMax / 2;
    g.MP = c.mpMax;
    // Sets the level and the bar widths along with the values. The frames of the battle later
    // refresh the values without coming back to the widths.
    item.SetGeneral(g);
    EXPECT_EQ(item.levelTmp->text(), c.levelText);
    EXPECT_FLOAT_EQ(width(item.hpSlider), c.hpWidth);
    EXPECT_FLOAT_EQ(width(item.mpSlider), c.mpWidth);
    EXPECT_EQ(item.hPTmp->text(), std::to_string(c.hpMax / 2) + "/" + std::to_string(c.hpMax));
  }
  // The battle's frames bring the changing values, not the maxima's widths.
  g.HP = 3;
  g.MP = 4;
  // The last case left the maximum at 80. The text must follow the new one while the bar keeps its
  // 80.
  g.HPMax = 250;
  g.SoldierCur = 12;
  g.KnightCur = 5;
  g.Spirit = 66;
  app.Step(1);
  EXPECT_EQ(item.hPTmp->text(), "3/250");
  EXPECT_EQ(item.mPTmp->text(), "4/60");
  // Soldiers and knights are shown as one sum, 12 + 5.
  EXPECT_EQ(item.numTmp->text(), "17");
  EXPECT_EQ(item.spiritTmp->text(), "66");
  EXPECT_EQ(item.strTmp->text(), std::to_string(g.STR()));
  EXPECT_EQ(item.intTmp->text(), std::to_string(g.INT()));
  EXPECT_FLOAT_EQ(width(item.hpSlider), 80) << "the width stays";
  EXPECT_FLOAT_EQ(item.hpSlider->value(), 3);

  // A troop type past the hub's icons shows none.
  ui::Misc::Instance()->forceSprite.clear();
  item.SetGeneral(g);
  EXPECT_FALSE(item.forceImg->GetObject().activeSelf());
}

TEST_F(WarHudTest, APortraitClickPutsTheCameraOnThatGeneralButNotInASkillPhase) {
  WarSceneController& ctrl = OpenToMenu();
  WarScene::WarSceneView& view = *ctrl.sceneView;
  // Closes the command menu, so that the portraits are clicked while the battle runs.
  ctrl.OnReturn();
  view.leftWarItem->faceBtn->Click();
  EXPECT_TRUE(ctrl.isLockLeft);
  EXPECT_FALSE(ctrl.isLockRight);
  view.rightWarItem->faceBtn->Click();
  EXPECT_FALSE(ctrl.isLockLeft);
  EXPECT_TRUE(ctrl.isLockRight);
  // The camera is on the right general at this point, so a click on the left portrait that still
  // worked would move the lock.
  ctrl.isSkill = true;
  view.leftWarItem->faceBtn->Click();
  EXPECT_TRUE(ctrl.isLockRight);
  EXPECT_FALSE(ctrl.isLockLeft);
}

TEST_F(WarHudTest, AClickOnTheDialoguesLineAdvancesIt) {
  WarSceneController& ctrl = Open();
  app.Step(40);
  WarScene::DialoguePanel& dialogue = *ctrl.sceneView->dialoguePanel;
  ASSERT_TRUE(dialogue.IsOpen());
  // The line must still be in the middle of being written, or the click would have nothing to
  // complete.
  ASSERT_TRUE(dialogue.isLogging);
  engine::Input::ScriptTap(CentreOf(dialogue.textTmp->GetObject()));
  app.Step(3);
  EXPECT_FALSE(dialogue.isLogging) << "the line is shown whole";
}

// ---- The mini-map ----

TEST_F(WarHudTest, AMiniMapClickMovesTheCameraByTheClickRule) {
  struct Case {
    engine::Vec2 local;
    // The target is a ground position: the Vec2 returned carries the world's z in its y.
    float x, z;
  };
  const float mapY = battle::kMiniMapPos.y;
  // For z, half the distance from the map's centre line is added to -9: 4 above gives -7 and 6
  // below gives -12. For x, 50 gives 22 and -40 gives -14, both 0.4 a pixel plus 2, while the
  // centre gives 0.
  const Case cases[] = {{{0, mapY}, 0, -9}, {{50, mapY + 4}, 22, -7}, {{-40, mapY - 6}, -14, -12}};
  for (const Case& c : cases) {
    engine::Vec2 to = WarScene::MiniMap::CameraTarget(c.local, mapY);
    EXPECT_FLOAT_EQ(to.x, c.x);
    EXPECT_FLOAT_EQ(to.y, c.z);
  }

  // Through the pointer: a click on the right general's marker brings the camera over him.
  WarSceneController& ctrl = OpenToMenu();
  ctrl.OnReturn();
  // Both locks are set first, so that the click has something to release; a lock left on would
  // pull the camera back to a general.
  ctrl.isLockLeft = ctrl.isLockRight = true;
  ctrl.rightGeneral->GetObject().SetLocalPosition({12, 0, 1});
  ctrl.SetPause();  // the markers stay where they are put
  // Called by hand, because the paused battle does not bring the markers to the general's new
  // position.
  ctrl.UpdatePoint();
  app.Step(1);
  engine::Vec2 marker = CentreOf(*ctrl.sceneView->rightGeneralObj);
  engine::Input::ScriptTap(marker);
  app.Step(3);
  engine::Vec3 camera = ctrl.warCamera->GetObject().localPosition();
  // Within the pointer's whole pixels: x moves 0.4 and z 0.5 a pixel.
  EXPECT_NEAR(camera.x, 12, 0.21f);
  EXPECT_FLOAT_EQ(camera.y, ctrl.defaultCameraPos.y);
  // The expected z follows the marker's path in both directions: from the general's z of 1 to a
  // height on the map, and from there back to the camera by the click rule.
  EXPECT_NEAR(camera.z, 1 * 2 * battle::kMiniMapScale * 0.5f - 9, 0.26f);
  EXPECT_FALSE(ctrl.isLockLeft || ctrl.isLockRight) << "the camera stays where it was sent";
  // The camera has its own marker on the map, placed at twice the camera's x.
  EXPECT_FLOAT_EQ(ctrl.sceneView->cameraObj->localPosition().x, camera.x * 2);
  EXPECT_FALSE(Menu(ctrl).IsOpen()) << "a click on the HUD is no tap on the field";
}

TEST_F(WarHudTest, TheMiniMapHasAMarkerForEveryPoolObject) {
  ui::Misc& hub = ui::HubLayout::Build();
  // The pool's own objects are dropped, so that its size is exactly the 230 created next.
  hub.leftForce.clear();
  for (int i = 0; i < 230; ++i) hub.leftForce.emplace_back(engine::Object::Create("Force", hub.leftForceTran.Get()));
  WarSceneController& ctrl = Open();
  // The map may keep spare markers but never fewer than the pool has objects, hence the comparison
  // with at least.
  EXPECT_GE(ctrl.sceneView->leftForceObj.size(), 230u);
  EXPECT_GE(ctrl.sceneView->rightForceObj.size(), hub.rightForce.size());
}

// ---- The touch camera ----

TEST_F(WarHudTest, ATapOfThreePixelsOpensTheMenuOnReleaseAMoveOfFourPans) {
  struct Case {
    // Pixels between press and release: up to 3 is still a tap, and from 4 on it is a drag.
    float move;
    bool opens;
  };
  const Case cases[] = {{0, true}, {3, true}, {4, false}};
  WarSceneController& ctrl = OpenToMenu();
  ctrl.OnReturn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    ctrl.SetCameraPos({0, 0, -9});
    // A locked camera follows its general, and its movement could then be mistaken for a pan.
    ctrl.isLockLeft = ctrl.isLockRight = false;
    // The point has to lie on the open field, since a press on the HUD does not count as a tap
    // there.
    engine::Input::ScriptPointerDown({600, 420});
    app.Step(1);
    engine::Input::ScriptPointerMove({600 + c.move, 420});
    app.Step(1);
    EXPECT_EQ(ctrl.isMouseMove, !c.opens);
    if (!c.opens) {  // the drag goes on
      // Goes on well past the limit, so that the pan moves the camera visibly away from x 0.
      engine::Input::ScriptPointerMove({640, 420});
      app.Step(1);
    }
    EXPECT_FALSE(Menu(ctrl).IsOpen()) << "nothing before the release";
    // Released where the pointer already is, so that the release adds no movement of its own.
    engine::Input::ScriptPointerUp(engine::Input::pointerPosition());
    app.Step(1);
    EXPECT_EQ(Menu(ctrl).IsOpen(), c.opens);
    EXPECT_EQ(ctrl.warCamera->GetObject().localPosition().x != 0, !c.opens) << "a pan";
    // The tap has opened the menu, and the next case needs it closed and the battle running.
    if (Menu(ctrl).IsOpen()) ctrl.OnReturn();
  }
}

}  // namespace
}  // namespace battletest
