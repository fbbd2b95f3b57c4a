// The internal-affairs scene on the first scenario, headless with scripted taps: the entry with its automatic
// save, children and tournament, the menu, city affairs, the general list, the summary, the exit dialog and
// the back key on the real panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IaSceneTestSupport.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "saves/Record.h"
#include "scenes/IaRules.h"
#include "ui/common/GeneralInfo/GeneralPanel.h"

namespace iatest {
namespace {

using IaScene::IaMenuPanel;
using General = data::InfoBean::General;

// A file that cannot be read gives "", so two missing slots would compare equal. The failing-save
// test therefore asserts that its first reading is not empty before it compares.
std::string SlotText(int index) {
  return engine::Files::ReadText(saves::Record::Instance().GetRecordPath(index)).value_or("");
}

// A dialogue-answering player over the first scenario, with the year's appearances under the test's control.
class IaPhaseTest : public IaSceneTest {
 protected:
  // The year 99999 does two jobs here: it keeps every general still to appear out of the current
  // year, and it is the mark by which Child() finds somebody to use. Change it in both places or
  // Child() finds nobody.
  void SetUp() override {
    IaSceneTest::SetUp();
    // Nobody appears this year unless a test says so.
    for (General& g : Db().Generals())
      if (g.Status == "未") g.PosTime = 99999;
    // One line per list makes the conversations predictable: whichever index is drawn, the line is
    // the same, so the tests can compare whole transcripts.
    data::InfoBean::Message& m = Db().Message();
    m.SonAsk = {"子问"};
    m.FatherAnswer = {"父答"};
    m.SonThanks = {"子谢"};
    m.FatherThanks = {"父谢"};
    // %S3% comes out as the child's name and %S1% in SearchThanks as his father's; the order test
    // checks both.
    m.OtherSonAsk = {"犬子%S3%"};
    m.JoinAsk = {"愿从"};
    m.JoinAnswer = {"准"};
    m.JoinThanks = {"谢"};
    m.SearchThanks = {"谢%S1%"};
    m.ShouldDo = {"应当"};
  }
  // A general still to appear, made due this year as the child of `father`.
  General& Child(const std::string& father) {
    // Takes the first match in table order. Setting PosTime to the current year also removes him
    // from later searches, so repeated calls give different generals.
    for (General& g : Db().Generals())
      if (g.Status == "未" && g.Blood.empty() && g.Boss == -1 && g.PosTime == 99999) {
        g.Blood = father;
        g.PosTime = Db().system.Year;
        return g;
      }
    // ASSERT_* cannot be used in a function that returns a value, so the failure is recorded and
    // general 0 is returned to let the test run on.
    ADD_FAILURE() << "no general left to appear";
    return Db().GetGeneralInfo(0);
  }
  // A general of the player's ruler other than the ruler himself.
  General& Officer(int nth = 0) {
    for (int idx : IaScene::RulerGeneralList(Db())) {
      General& g = Db().GetGeneralInfo(idx);
      // The count goes down only for a general who passes the other checks, because && stops
      // early: Officer(1) skips one suitable general, not one list entry. The city must be set
      // because callers use it as the place a child joins or a place to govern.
      if (g.Name != Ruler().Name && !g.City.empty() && nth-- == 0) return g;
    }
    ADD_FAILURE() << "the ruler has too few generals";
    return Db().GetGeneralInfo(0);
  }
  engine::ui::Button& Menu(int j) { return *View().iaMenuPanel->menuBtnList.at(static_cast<size_t>(j)); }
  void Back() {
    engine::Input::ScriptBack();
    Run(3);
  }
  // Needs both panels open, so EXPECT_FALSE(MenuShows()) already holds when just one of them is
  // closed.
  bool MenuShows() { return View().iaMenuPanel->IsOpen() && View().iaInfoPanel->IsOpen(); }
  bool ExitShows() { return View().exitPanel->IsShown(); }
};

TEST_F(IaPhaseTest, TheEntrySavesTheWorldAsItWasBeforeAnyChildJoined) {
  General& child = Child(Ruler().Name);
  // The name is kept rather than the reference because the general is looked up again after
  // LoadRecord has replaced the world.
  const std::string name = child.Name;
  IaScene::IaSceneController& ctrl = Open();
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::IA) << "set before the switch ends";
  // No dialogue has been answered yet: a ruler's child joins during the entry itself, and his
  // conversation merely follows.
  EXPECT_EQ(Db().GetGeneralInfo(Db().generalIdx.At(name)).Status, "登") << "he joined at the entry";
  EXPECT_TRUE(ctrl.kingChildList.empty());
  EXPECT_FALSE(IaScene::IaSceneController::autosaveFailed);
  EXPECT_EQ(saves::Record::Instance().recordScene, 0);
  // From here on Db() holds what slot 0 stored, not the running phase. The same lookup that gave 登
  // above must now give 未, which proves that the save came before the joins.
  ASSERT_TRUE(saves::Record::Instance().LoadRecord(0));
  EXPECT_EQ(Db().GetGeneralInfo(Db().generalIdx.At(name)).Status, "未") << "the save holds the year before the joins";
  EXPECT_EQ(saves::Record::Instance().recordScene, 0);
}

TEST_F(IaPhaseTest, TwoChildrenOfTheRulerThenOneOfAGeneralTalkInThatOrder) {
  const std::string first = Child(Ruler().Name).Name;
  General& officer = Officer();
  const std::string fatherName = officer.Name;
  // Created between the ruler's two children, so plain table order would put him second; the
  // expected transcript has him last.
  const std::string theirs = Child(fatherName).Name;  // after the first in table order? listed after the ruler's anyway
  const std::string second = Child(Ruler().Name).Name;
  Open();
  std::vector<std::string> lines = AnswerAll();
  // The digit before the colon is the panel: 0 is the main one, 1 the second. A ruler's child
  // takes four lines and a general's child six, so this test expects 4 + 4 + 6 = 14.
  const std::vector<std::string> ruler = {"1:子问", "0:父答", "1:子谢", "0:父谢"};
  std::vector<std::string> expected = ruler;
  expected.insert(expected.end(), ruler.begin(), ruler.end());
  // A braced list in a range-for needs a single element type. The joined entries are std::string,
  // so the plain literals are wrapped to match.
  for (const std::string& l : {"0:犬子" + theirs, std::string("1:愿从"), std::string("0:准"), std::string("1:谢"),
                               "0:谢" + fatherName, std::string("1:应当")})
    expected.push_back(l);
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(ui::Misc::IsDialogueOpen()) << "every panel closed at the end";
  for (const std::string& n : {first, second, theirs}) {
    const General& g = Db().GetGeneralInfo(Db().generalIdx.At(n));
    EXPECT_EQ(g.Status, "登") << n;
    EXPECT_EQ(g.King, Ruler().Name) << n;
  }
  // A general's child goes to the city where his father stands, not to the ruler's.
  EXPECT_EQ(Db().GetGeneralInfo(Db().generalIdx.At(theirs)).City, officer.City);
}

TEST_F(IaPhaseTest, EmptyMessageListsGiveEmptyLinesAndTheChainRunsThrough) {
  Child(Ruler().Name);
  // The first and last of the four lists are emptied. The conversation must still take four
  // answers, with nothing but the panel digit in the first and fourth.
  Db().Message().SonAsk.clear();
  Db().Message().FatherThanks.clear();
  Open();
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"1:", "0:父答", "1:子谢", "0:"}));
}

TEST_F(IaPhaseTest, ADueTournamentIsAnnouncedAndOffered) {
  // 1 means a tournament is due. Skipping it sets 0, while going on to it leaves 1 for the
  // tournament's scene.
  campaign::Tournament::Instance().matchState = 1;
  IaScene::IaSceneController& ctrl = Open();
  ASSERT_TRUE(ctrl.soloBtn->GetObject().activeSelf());
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{std::string("0:") + IaScene::IaSceneController::kSoloNotice}));
  EXPECT_TRUE(ctrl.soloBtn->GetObject().activeSelf()) << "the button stays";

  // Skip: no switch, the button goes for the rest of the turn.
  Tap(*ctrl.soloBtn);
  ASSERT_TRUE(Shows(Hub().dialoguePanel.Get()));
  // The notice at the entry and this question are separate dialogues: the first is simply
  // answered, the second comes from the button and offers the skip.
  EXPECT_EQ(TextOf(*Hub().dialoguePanel), IaScene::IaSceneController::kSoloEnter);
  engine::ui::Button& jump = *Hub().dialoguePanel->jumpBtn;
  ASSERT_TRUE(jump.GetObject().activeSelf());
  jump.Click();
  Run(30);
  EXPECT_FALSE(ui::Misc::IsDialogueOpen());
  EXPECT_FALSE(ctrl.soloBtn->GetObject().activeSelf());
  EXPECT_EQ(campaign::Tournament::Instance().matchState, 0);
  EXPECT_FALSE(ui::SceneLoader::IsSwitching());
  Open();
  // ctrl was taken before the second Open(), so the controller is looked up afresh instead of
  // reusing that reference.
  EXPECT_FALSE(engine::World::Instance().FindFirst<IaScene::IaSceneController>()->soloBtn->GetObject().activeSelf());
  EXPECT_FALSE(ui::Misc::IsDialogueOpen()) << "no notice";
}

TEST_F(IaPhaseTest, GoingOnToTheTournamentLoadsItsScene) {
  campaign::Tournament::Instance().matchState = 1;
  IaScene::IaSceneController& ctrl = Open();
  AnswerAll();
  Tap(*ctrl.soloBtn);
  // Answering the question the ordinary way means going on; the jump button in the test above is
  // the way to decline.
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{std::string("0:") + IaScene::IaSceneController::kSoloEnter}));
  Run(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::Solo);
  EXPECT_EQ(campaign::Tournament::Instance().matchState, 1);
}

TEST_F(IaPhaseTest, TheTournamentNoticeBesideTheChildrensConversations) {
  campaign::Tournament::Instance().matchState = 1;
  // A general's child begins with his father speaking on panel 0, the panel the notice would use,
  // so the six lines hold no notice.
  Child(Officer().Name);
  IaScene::IaSceneController& ctrl = Open();
  EXPECT_TRUE(ctrl.soloBtn->GetObject().activeSelf());
  std::vector<std::string> lines = AnswerAll();
  ASSERT_EQ(lines.size(), 6u) << "the general's child holds the main panel: no notice";

  // A ruler's child speaks on the second panel: the notice shows on the main one beside him.
  Child(Ruler().Name);
  // The officer's child joined at the first entry and is no longer due, so this entry has just the
  // ruler's child. He begins on panel 1, which leaves panel 0 free for the notice.
  Open();
  EXPECT_EQ(TextOf(*Hub().dialoguePanel), IaScene::IaSceneController::kSoloNotice);
  EXPECT_EQ(TextOf(*Hub().dialoguePanel1), "子问");
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"1:子问", "0:父答", "1:子谢", "0:父谢"}))
      << "the ruler's answer replaces the notice";
}

TEST_F(IaPhaseTest, WhileADialogueShowsTheScenesOwnButtonsDoNothing) {
  campaign::Tournament::Instance().matchState = 1;
  IaScene::IaSceneController& ctrl = Open();
  ASSERT_EQ(TextOf(*Hub().dialoguePanel), IaScene::IaSceneController::kSoloNotice);
  Tap(*ctrl.soloBtn);
  EXPECT_EQ(TextOf(*Hub().dialoguePanel), IaScene::IaSceneController::kSoloNotice) << "the notice stays";
  // Screens opened from code, a dialogue over them: rows and confirmations do nothing.
  View().affairPanel->OpenPanel();
  Run(30);
  engine::ui::ListView& list = *View().affairPanel->affairListPanel->scrollViewV;
  // Busy is the evidence: a row's tap that got through would set it to 1, as the city affairs test
  // shows.
  const General& first = Db().GetGeneralInfo(View().affairPanel->generalList.front());
  Tap(*list.ShownRow(0)->GetBehaviour<engine::ui::Button>());
  EXPECT_EQ(first.Busy, 0);
  View().affairPanel->ClosePanel();
  View().exitPanel->OpenPanel();
  Run(30);
  Tap(*View().exitPanel->cancelBtn);
  EXPECT_TRUE(ExitShows());
  Tap(*View().exitPanel->sureBtn);
  EXPECT_FALSE(ui::SceneLoader::IsSwitching());
  // Four taps were made under the dialogue: the tournament button, a row, cancel and confirm. One
  // remaining line shows that none of them answered the notice or queued another.
  EXPECT_EQ(AnswerAll().size(), 1u) << "the notice alone, answered once";
}

TEST_F(IaPhaseTest, TheBackgroundFollowsTheHoldings) {
  const int first = Ruler().Cities.EntryAt(0).second;
  // Each pair sits on either side of a step: 4 and 5 give pictures 0 and 1, 14 and 15 give 1 and
  // 2, and so on up to 34 and 35 with 3 and 4.
  for (int holdings : {4, 5, 14, 15, 24, 25, 34, 35}) {
    data::InfoBean::King& king = Ruler();
    king.Cities = {};
    // The names must differ for the count to grow, but all of them can point to the same real
    // city, so no further places are needed.
    for (int i = 0; i < holdings; ++i) king.Cities.Add("地" + std::to_string(i), first);
    Open();
    IaScene::IaSceneView& view = View();
    EXPECT_EQ(view.bgIndex, IaScene::BackgroundIndex(holdings)) << holdings;
    EXPECT_EQ(view.bgImg->sprite(), view.bgSprites.at(static_cast<size_t>(view.bgIndex))) << holdings;
  }
}

TEST_F(IaPhaseTest, AFailingAutosaveStopsNothingAndSaysSo) {
  Open();
  const std::string before = SlotText(0);
  ASSERT_FALSE(before.empty());
  // Child() changes the world after slot 0 was written, so the world to be saved now differs from
  // the stored one and the comparison below means something.
  const std::string name = Child(Ruler().Name).Name;
  // The fault strikes at the rename step. It stays set until it is put back to None, which must
  // happen before the last Open().
  engine::Files::SetWriteFaultForTests(engine::Files::WriteStep::Rename);
  engine::LogCapture log;
  Open();
  EXPECT_TRUE(IaScene::IaSceneController::autosaveFailed);
  EXPECT_TRUE(log.Contains("automatic save"));
  EXPECT_FALSE(Ctrl().ButtonBan) << "the lock is free";
  EXPECT_EQ(Db().GetGeneralInfo(Db().generalIdx.At(name)).Status, "登") << "the phase goes on";
  // The four lines of the child's conversation still come, so a failed save adds no dialogue of
  // its own; it is reported by the label alone.
  EXPECT_EQ(AnswerAll().size(), 4u);
  EXPECT_TRUE(View().iaInfoPanel->saveTmp->GetObject().activeSelf());
  EXPECT_EQ(View().iaInfoPanel->saveTmp->text(), "自动存档失败");
  EXPECT_EQ(SlotText(0), before) << "slot 0 as it was";
  // The next save that succeeds takes the notice away.
  engine::Files::SetWriteFaultForTests(engine::Files::WriteStep::None);
  Open();
  EXPECT_FALSE(View().iaInfoPanel->saveTmp->GetObject().activeSelf());
}

TEST_F(IaPhaseTest, TheSummaryShowsTheRealm) {
  Open();
  IaScene::IaInfoPanel& info = *View().iaInfoPanel;
  // The expected figures are computed from the ruler's own data, so the test does not depend on
  // the scenario's numbers. Year and head counts carry a unit; cities, passes and money are bare
  // numbers.
  EXPECT_EQ(info.yearTmp->text(), std::to_string(Db().system.Year) + "年");
  EXPECT_EQ(info.kingTmp->text(), Ruler().Name);
  EXPECT_EQ(info.cityTmp->text(), std::to_string(Ruler().CityNum()));
  EXPECT_EQ(info.guanTmp->text(), std::to_string(Ruler().GuanNum()));
  EXPECT_EQ(info.generalTmp->text(), std::to_string(Ruler().GeneralNum()) + "人");
  EXPECT_EQ(info.soldierTmp->text(), std::to_string(Ruler().SoldierNum()) + "人");
  EXPECT_EQ(info.moneyTmp->text(), std::to_string(Ruler().MoneyNum()));
  EXPECT_EQ(info.populationTmp->text(), std::to_string(Ruler().PopulationNum()) + "人");
  EXPECT_FALSE(info.saveTmp->GetObject().activeSelf());
}

TEST_F(IaPhaseTest, AutonomyWithoutAutonomousPlacesSaysSoAndStaysOff) {
  // The scenario may bring autonomous places of its own, so all are switched off first.
  for (const auto& [name, c] : Ruler().Cities) Db().GetCityInfo(c).Autonomy = 0;
  Open();
  Tap(Menu(IaMenuPanel::Autonomy));
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:没有设定自治的城市！"}));
  EXPECT_FALSE(Menu(IaMenuPanel::Autonomy).interactable());
  // The flag is set even though no place was governed, and it outlasts the second Open().
  // RefreshGeneral makes the button usable again.
  EXPECT_EQ(Ctrl().autonomyAffair, 1);
  Open();
  EXPECT_FALSE(Menu(IaMenuPanel::Autonomy).interactable()) << "for the rest of the turn";
  View().iaMenuPanel->RefreshGeneral();
  EXPECT_TRUE(Menu(IaMenuPanel::Autonomy).interactable()) << "until a rewarded video";
}

TEST_F(IaPhaseTest, ReportsCityByCityAndAClickMeanwhileChangesNothing) {
  ASSERT_GE(Ruler().Cities.Count(), 1);
  std::vector<int> places;
  for (const auto& [name, c] : Ruler().Cities) places.push_back(c);
  for (int c : places) Db().GetCityInfo(c).Autonomy = 0;
  // Two autonomous places whose generals all develop: each report is its closing line only.
  const int a = Db().cityIdx.At(Officer().City);
  // Ends as the last other place of the ruler, or stays -1 when he holds just one; the expected
  // number of reports follows from that.
  int b = -1;
  for (int c : places)
    if (c != a) b = c;
  // Mode 2 makes everybody develop. That adds no line to a report, so the closing line is all that
  // remains, whatever the draws.
  Db().GetCityInfo(a).Autonomy = 2;
  if (b >= 0) Db().GetCityInfo(b).Autonomy = 2;
  Open();
  Tap(Menu(IaMenuPanel::Autonomy));
  ASSERT_TRUE(ui::Misc::IsDialogueOpen());
  // A click on the menu while the report shows: nothing opens and the report goes on.
  Tap(Menu(IaMenuPanel::Affair));
  Tap(Menu(IaMenuPanel::EndTurn));
  EXPECT_FALSE(View().affairPanel->IsOpen());
  EXPECT_FALSE(View().iaMenuPanel->buttonObj->activeSelf());
  EXPECT_TRUE(MenuShows());
  const size_t reports = b >= 0 ? 2 : 1;
  EXPECT_EQ(AnswerAll(), std::vector<std::string>(reports, "0:执行城市自治完毕！！"));
  EXPECT_FALSE(ui::Misc::IsDialogueOpen());
  // Looks at the first general of the place, and at nobody if the place is empty, since EntryAt(0)
  // needs an entry.
  for (int idx : Db().GetCityInfo(a).Generals.Count() ? std::vector<int>{Db().GetCityInfo(a).Generals.EntryAt(0).second}
                                                      : std::vector<int>{})
    EXPECT_EQ(Db().GetGeneralInfo(idx).Busy, 1);
}

TEST_F(IaPhaseTest, TheEndOfTheTurnAsksThenLetsTheRulersActAndOpensTheMap) {
  campaign::Tournament::Instance().matchState = 1;
  Open();
  // The tournament notice has to be answered first, because the menu ignores taps while a dialogue
  // is open.
  AnswerAll();
  Tap(Menu(IaMenuPanel::EndTurn));
  ASSERT_TRUE(View().iaMenuPanel->buttonObj->activeSelf());
  // Every menu button does nothing while the confirmation shows.
  Tap(Menu(IaMenuPanel::Generals));
  EXPECT_FALSE(View().generalPanel->IsOpen());
  Tap(*View().iaMenuPanel->cancelOverBtn);
  EXPECT_FALSE(View().iaMenuPanel->buttonObj->activeSelf());
  // Cancelling hid the confirmation, so it has to be asked for again before it can be accepted.
  Tap(Menu(IaMenuPanel::EndTurn));
  Tap(*View().iaMenuPanel->sureOverBtn);
  // Checked before Run: the tournament is dropped at the moment of confirming, not when the map
  // has loaded.
  EXPECT_EQ(campaign::Tournament::Instance().matchState, 0) << "a tournament not attended is given up";
  Run(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::Map);
}

TEST_F(IaPhaseTest, CommandsWithoutTheirScreensAreOff) {
  Open();
  // These depend on the hub's dialogs. Save becomes usable once Hub().savePanel is set before the
  // entry, as the back key test does.
  EXPECT_FALSE(Menu(IaMenuPanel::Save).interactable());
  EXPECT_FALSE(Menu(IaMenuPanel::Load).interactable());
  for (int j :
       {IaMenuPanel::Search, IaMenuPanel::Affair, IaMenuPanel::Items, IaMenuPanel::Generals, IaMenuPanel::Kings})
    EXPECT_TRUE(Menu(j).interactable()) << j;
  // Items and rulers open the shared screens and put the menu away; the back key brings it back.
  Tap(Menu(IaMenuPanel::Items));
  EXPECT_TRUE(Hub().morvuPanel->IsOpen());
  EXPECT_FALSE(MenuShows());
  Back();
  EXPECT_FALSE(Hub().morvuPanel->IsOpen());
  EXPECT_TRUE(MenuShows());
  Tap(Menu(IaMenuPanel::Kings));
  EXPECT_TRUE(Hub().kingPanel->kingListPanel->IsOpen());
  Back();
  EXPECT_FALSE(Hub().kingPanel->kingListPanel->IsOpen());
  EXPECT_TRUE(MenuShows());
}

TEST_F(IaPhaseTest, CityAffairsListDevelopAndReport) {
  Open();
  General& busy = Officer(0);
  // Set before the screen opens, so that his row is already disabled when it is first shown.
  busy.Busy = 1;
  Tap(Menu(IaMenuPanel::Affair));
  IaScene::AffairPanel& affair = *View().affairPanel;
  ASSERT_TRUE(affair.IsOpen());
  EXPECT_FALSE(MenuShows());
  EXPECT_EQ(affair.generalList, IaScene::AffairGeneralList(Db()));
  for (int idx : affair.generalList) EXPECT_NE(Db().GetGeneralInfo(idx).Name, Ruler().Name) << "never the ruler";
  engine::ui::ListView& list = *affair.affairListPanel->scrollViewV;
  // The figures start on the first general's city.
  const General& firstGeneral = Db().GetGeneralInfo(affair.generalList.front());
  EXPECT_EQ(affair.affairInfoPanel->cityTmp->text(), firstGeneral.City);

  // The busy general's row cannot be clicked; another's develops his place once.
  int free = -1, busyRow = -1;
  // Limited to the first six rows because ShownRow can give null for a row that is not shown. The
  // busy officer may lie further down; his check is then skipped.
  for (int i = 0; i < static_cast<int>(affair.generalList.size()) && i < 6; ++i) {
    const General& g = Db().GetGeneralInfo(affair.generalList[static_cast<size_t>(i)]);
    if (g.Busy == 1 && busyRow < 0) busyRow = i;
    if (g.Busy == 0 && free < 0) free = i;
  }
  ASSERT_GE(free, 0);
  if (busyRow >= 0) {
    EXPECT_FALSE(list.ShownRow(busyRow)->GetBehaviour<engine::ui::Button>()->interactable());
  }
  // The pointer entering a row fills the figures with its general's city.
  engine::Object& row = *list.ShownRow(free);
  General& g = Db().GetGeneralInfo(affair.generalList[static_cast<size_t>(free)]);
  // HeldCityOf gives null for a place the ruler does not hold, so this relies on the scenario's
  // general standing in one of the ruler's places.
  const data::InfoBean::City& city = *IaScene::HeldCityOf(Db(), g);
  // Moving the pointer without pressing must change the figures but not make the general act; Busy
  // changes with the tap below.
  engine::Input::ScriptPointerMove(uitest::CenterOf(row));
  Run(2);
  EXPECT_EQ(affair.affairInfoPanel->cityTmp->text(), city.Name);
  EXPECT_EQ(affair.affairInfoPanel->populationTmp->text(), std::to_string(city.Population));
  Tap(*row.GetBehaviour<engine::ui::Button>());
  EXPECT_EQ(g.Busy, 1);
  EXPECT_FALSE(list.ShownRow(free)->GetBehaviour<engine::ui::Button>()->interactable());
  std::vector<std::string> said = AnswerAll();
  // A place at its limits produces no line although the general has acted, so silence is accepted
  // here and Busy is the firm check.
  if (!said.empty()) {
    // rfind with position 0 tests the beginning of the text: the line must start with the panel
    // digit and the city's name.
    EXPECT_EQ(said.front().rfind("0:" + city.Name, 0), 0u) << said.front();
  }

  // Back: the screen closes and the menu comes back; reopened, it starts at the first row.
  Back();
  EXPECT_FALSE(affair.IsOpen());
  EXPECT_TRUE(MenuShows());
  Tap(Menu(IaMenuPanel::Affair));
  EXPECT_NE(list.ShownRow(0), nullptr);
  EXPECT_FLOAT_EQ(list.RowTop(0), 0);
}

TEST_F(IaPhaseTest, CityAffairsOfARulerStandingAloneShowNothing) {
  // The ruler himself is never listed, so taking the city from everybody else leaves the list
  // empty and the panel without a first general to show.
  for (General& g : Db().Generals())
    if (g.King == Ruler().Name && g.Name != Ruler().Name) g.City.clear();
  Open();
  Tap(Menu(IaMenuPanel::Affair));
  IaScene::AffairInfoPanel& info = *View().affairPanel->affairInfoPanel;
  EXPECT_TRUE(View().affairPanel->generalList.empty());
  for (engine::Handle<engine::ui::Text>* t :
       {&info.cityTmp, &info.generalTmp, &info.populationTmp, &info.defenseTmp, &info.reservistTmp, &info.moneyTmp})
    EXPECT_EQ((*t)->text(), "---");
}

TEST_F(IaPhaseTest, AGeneralStandingInAPlaceHisRulerDoesNotHoldShowsNoFigures) {
  Open();
  Tap(Menu(IaMenuPanel::Affair));
  IaScene::AffairPanel& affair = *View().affairPanel;
  General& g = Db().GetGeneralInfo(affair.generalList.front());
  for (const data::InfoBean::City& c : Db().Cities())
    if (!Ruler().Cities.Find(c.Name)) {
      // The city changes after the panel was filled, which is why SetGeneralInfo is called by hand
      // below to read it again.
      g.City = c.Name;
      break;
    }
  affair.SetGeneralInfo(affair.generalList.front());
  EXPECT_EQ(affair.affairInfoPanel->cityTmp->text(), "---");
}

TEST_F(IaPhaseTest, TheGeneralListOpensTheDetailScreenAndWalksTheList) {
  Open();
  Tap(Menu(IaMenuPanel::Generals));
  IaScene::GeneralPanel& panel = *View().generalPanel;
  ASSERT_TRUE(panel.IsOpen());
  EXPECT_EQ(panel.generalList, IaScene::RulerGeneralList(Db()));
  ASSERT_GE(panel.generalList.size(), 2u);
  engine::ui::ListView& list = *panel.generalListPanel->scrollViewV;
  Tap(*list.ShownRow(0)->GetBehaviour<engine::ui::Button>());
  ui::GeneralScreen& detail = *Hub().generalPanel;
  ASSERT_TRUE(detail.IsInfoOpen());
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_EQ(panel.selectIdx, 0);
  panel.OnLast();
  EXPECT_EQ(panel.selectIdx, 0) << "no wrap-around";
  panel.OnNext();
  EXPECT_EQ(panel.selectIdx, 1);
  EXPECT_EQ(panel.selectGeneralIdx, panel.generalList[1]);
  // Jumps straight to the last entry to test the far end; OnNext must stay there instead of
  // returning to 0.
  panel.selectIdx = static_cast<int>(panel.generalList.size()) - 1;
  panel.OnNext();
  EXPECT_EQ(panel.selectIdx, static_cast<int>(panel.generalList.size()) - 1);

  // Back: the special page first, then the detail screen, which brings the list back (not the menu).
  auto& concrete = static_cast<ui::Common::GeneralInfo::GeneralPanel&>(detail);
  // Each press of the back key removes one layer: the special page, then the detail screen, then
  // the list. The menu returns with the third press.
  concrete.specialPanel->OpenPanel();
  Back();
  EXPECT_TRUE(detail.IsInfoOpen()) << "only the special page closed";
  Back();
  EXPECT_FALSE(detail.IsInfoOpen());
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_FALSE(MenuShows());
  Back();
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_TRUE(MenuShows());
}

TEST_F(IaPhaseTest, TheDetailScreenOverTheItemScreenClosesAlone) {
  Open();
  Tap(Menu(IaMenuPanel::Items));
  // Opened over the items, not from the general list, so closing it must uncover the items and
  // must not bring up the list as in the test above.
  Hub().generalPanel->OpenTexPanel(Db().generalIdx.At(Ruler().Name));
  Back();
  EXPECT_FALSE(Hub().generalPanel->IsInfoOpen());
  EXPECT_TRUE(Hub().morvuPanel->IsOpen());
  EXPECT_FALSE(View().generalPanel->IsOpen());
}

// A save dialog as its contract stands: the first close after a slot was picked only hides its confirm group.
class SaveDialogStandIn final : public ui::PanelBase {
 public:
  bool confirmShown = false;
  // Returns true when the dialog really closed and false when just the confirm group went away. A
  // caller must not bring the menu back on false.
  bool ClosePanel() override {
    if (confirmShown) {
      confirmShown = false;
      return false;
    }
    GetObject().SetActive(false);
    return true;
  }
  using PanelBase::OpenPanel;
  // The using line keeps the base's OpenPanel overloads visible, which this override would
  // otherwise hide.
  void OpenPanel() override { GetObject().SetActive(true); }
};

TEST_F(IaPhaseTest, BackKeyExitDialogEndTurnAndSaveDialog) {
  // Under the hub, which outlives the scene loads, as the real dialog will.
  engine::Object* holder = engine::Object::Create("SaveStandIn", &Hub().GetObject());
  auto* save = holder->AddBehaviour<SaveDialogStandIn>();
  // Inactive counts as closed for this dialog, so it must not be active when the scene opens.
  holder->SetActive(false);
  Hub().savePanel = save;
  Open();
  EXPECT_TRUE(Menu(IaMenuPanel::Save).interactable());
  // Nothing open: the exit dialog opens, then closes; the menu stays throughout.
  Back();
  EXPECT_TRUE(ExitShows());
  EXPECT_TRUE(MenuShows());
  Back();
  EXPECT_FALSE(ExitShows());
  EXPECT_TRUE(MenuShows());
  // The end-of-turn confirmation alone is hidden.
  Tap(Menu(IaMenuPanel::EndTurn));
  Back();
  EXPECT_FALSE(View().iaMenuPanel->buttonObj->activeSelf());
  EXPECT_FALSE(ExitShows());
  // The save dialog's confirm group first, then the dialog, then the menu.
  Tap(Menu(IaMenuPanel::Save));
  ASSERT_TRUE(save->IsOpen());
  EXPECT_FALSE(MenuShows());
  // Stands for a picked slot. The first press must leave the dialog open, the second closes it and
  // restores the menu.
  save->confirmShown = true;
  Back();
  EXPECT_TRUE(save->IsOpen());
  Back();
  EXPECT_FALSE(save->IsOpen());
  EXPECT_TRUE(MenuShows());
  // While a dialogue is open the back key does nothing.
  Hub().dialoguePanel->SetKingDialogue(0, "……", nullptr);
  Back();
  EXPECT_FALSE(ExitShows());
  // The hub outlives this test, so it lets go of the dialog before the object is destroyed.
  Hub().savePanel = nullptr;
  engine::Object::Destroy(holder);
}

TEST_F(IaPhaseTest, ThePrisonerButtonShowsWhileSomebodyIsHeld) {
  Db().GetGeneralInfo(0).Prison = 1;
  Open();
  AnswerAll();
  engine::ui::Button& prison = *View().iaInfoPanel->prisonBtn;
  EXPECT_TRUE(prison.GetObject().activeSelf()) << "shown at the entry";
  Tap(prison);
  EXPECT_TRUE(View().prisonPanel->IsOpen());
  EXPECT_FALSE(MenuShows());
  // Freed while the prison screen is open: the button must be brought up to date on the way back
  // to the menu, not just at the entry.
  Db().GetGeneralInfo(0).Prison = 0;
  Back();
  EXPECT_TRUE(MenuShows());
  EXPECT_FALSE(prison.GetObject().activeSelf()) << "the last prisoner gone";
}

TEST_F(IaPhaseTest, LeavingThroughTheExitDialogSavesNothing) {
  Open();
  const std::string before = SlotText(0);
  // Makes the running world differ from slot 0, so that a save made on leaving would show in the
  // comparison.
  Officer().Busy = 1;
  Back();
  Tap(*View().exitPanel->sureBtn);
  Run(25);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::Start);
  EXPECT_EQ(SlotText(0), before);
}

}  // namespace
}  // namespace iatest
