// The search and prisoner screens of internal affairs on the first scenario, headless, with rows tapped and
// dialogues answered, over a scripted random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IaSceneTestSupport.h"
#include "IaTestSupport.h"
#include "engine/Input.h"
#include "scenes/CaptiveRules.h"
#include "scenes/IaRules.h"
#include "ui/assets/Sound.h"

namespace iatest {
namespace {

using IaScene::IaMenuPanel;
using General = data::InfoBean::General;

// Drives the search and prisoner screens by tapping real rows and buttons, then compares the
// dialogue lines and the changed generals and cities. A test first prepares the world, then calls
// Enter, opens a screen, queues the draws and taps. The order matters because a draw is consumed
// at the tap or at the answer that triggers it, and the queue feeds whichever draw comes next. In
// the collected lines "0:" marks the first dialogue panel and "1:" the second. The prisoner
// fixture further down builds on the same helpers and adds generals held captive before the scene
// opens.
class SearchPrisonTest : public IaSceneTest {
 protected:
  void SetUp() override {
    // The base must run first: it starts the new game that fills the generals and messages changed
    // below.
    IaSceneTest::SetUp();
    // Generals with status 未 are the stock from which FreePersonIn and Hold take their people.
    for (General& g : Db().Generals())
      if (g.Status == "未") g.PosTime = 99999;
    // One-entry lists leave a random pick no choice, so the expected lines are exact. In the
    // two-entry lists the position counts: the ruler's welcome is entry 1 of JoinAsk0, and
    // SearchThanks gives entry 0 to the ruler and entry 1 to the finder.
    data::InfoBean::Message& m = Db().Message();
    m.SearchAsk = {"请%S3%出山"};
    m.SearchJoin = {"愿效力"};
    m.JoinRefuse = {"不愿"};
    m.SearchFail = {"可惜"};
    m.JoinAsk0 = {"零", "太好了"};
    m.SearchThanks = {"多谢%S1%", "分内之事"};
    m.SurrenderAsk = {"%S1%劝%S2%投降"};
    m.SurrenderRefuse = {"休想"};
    m.SurrenderAnswer = {"愿降"};
  }
  void TearDown() override {
    // The controller holds a pointer to this fixture's member, so it is detached before the
    // fixture goes away. Without the data set there is nothing to undo.
    if (OnRealData()) Ctrl().SetRandomSource(nullptr);
    IaSceneTest::TearDown();
  }
  // Opens the scene, answers its entry, then scripts the draws.
  void Enter() {
    // The entry dialogues run on the ordinary random source; switching afterwards keeps them from
    // using up queued values or raising the draw count.
    Open();
    AnswerAll();
    Ctrl().SetRandomSource(&random);
  }
  // Replaces whatever is still queued but leaves the draw counter running. Once the queue is
  // empty, every further draw gives the lower bound of its range.
  void Draws(std::initializer_list<int> values) { random.values.assign(values.begin(), values.end()); }
  engine::ui::Button& Menu(int j) { return *View().iaMenuPanel->menuBtnList.at(static_cast<size_t>(j)); }
  void Back() {
    engine::Input::ScriptBack();
    Run(3);
  }
  // The row must be on screen at the time of the call, since the shown row is dereferenced
  // unchecked.
  engine::ui::Button& RowButton(engine::ui::ListView& list, int row) {
    return *list.ShownRow(row)->GetBehaviour<engine::ui::Button>();
  }
  // Tells only that a source exists for the key, not how often or when it sounded.
  static bool CuePlayed(const char* key) { return ui::Sound::Instance().SoundSource(key) != nullptr; }

  IaScene::SearchPanel& OpenSearch() {
    Tap(Menu(IaMenuPanel::Search));
    EXPECT_TRUE(View().searchPanel->IsOpen());
    return *View().searchPanel;
  }
  // A not-yet-appeared general made the only free person to be found in `city`.
  General& FreePersonIn(data::InfoBean::City& city) {
    // Changing the status takes the general out of the stock, so a second call finds somebody
    // else.
    for (General& g : Db().Generals())
      if (g.Status == "未" && g.Boss == -1) {
        g.Status = "野";
        g.King.clear();
        g.City.clear();
        // Emptying the city first leaves one candidate, so the person found does not depend on the
        // draw.
        city.Persons.Clear();
        // Sequence counts from 1 while the lists index from 0, hence the minus one.
        city.Persons.Add(g.Name, g.Sequence - 1);
        return g;
      }
    // The failure is recorded, and general 0 only gives the reference something valid to bind to.
    ADD_FAILURE() << "nobody left to find";
    return Db().GetGeneralInfo(0);
  }

  ScriptedRandom random;
};

TEST_F(SearchPrisonTest, TheSearchListsTheGeneralsButTheRulerAndRefreshesAtTheClick) {
  Enter();
  IaScene::SearchPanel& search = OpenSearch();
  EXPECT_FALSE(View().iaMenuPanel->IsOpen());
  EXPECT_EQ(search.generalList, IaScene::AffairGeneralList(Db()));
  for (int idx : search.generalList) EXPECT_NE(Db().GetGeneralInfo(idx).Name, Ruler().Name) << "never the ruler";
  ASSERT_FALSE(search.generalList.empty());
  General& g = Db().GetGeneralInfo(search.generalList.front());
  data::InfoBean::City& city = *IaScene::HeldCityOf(Db(), g);
  EXPECT_EQ(search.searchInfoPanel->cityTmp->text(), city.Name) << "the card starts on the first general";

  // The mini-map lights the ruler's places at the pointer's entry.
  engine::ui::ListView& list = *search.searchListPanel->scrollViewV;
  engine::Input::ScriptPointerMove(uitest::CenterOf(*list.ShownRow(0)));
  Run(2);
  ui::Common::SmallMapPanel& map = *search.smallMapPanel;
  const int c = Db().cityIdx.At(city.Name);
  // An assertion that ends the test, because the next line indexes the list with this city.
  ASSERT_GT(static_cast<int>(map.cityImgList.size()), c);
  EXPECT_EQ(map.cityImgList[static_cast<size_t>(c)]->color(), engine::Color::White());

  // Money: the row turns unclickable and the card shows the new money before the line is answered.
  city.Money = 1000;
  // 45 selects the money result and 2 is the multiplier of the general's INT: with an INT of 70
  // the city would go from 1000 to 1140.
  Draws({45, 2});
  Tap(RowButton(list, 0));
  EXPECT_EQ(g.Busy, 1);
  EXPECT_FALSE(RowButton(list, 0).interactable());
  EXPECT_EQ(city.Money, 1000 + 2 * g.INT());
  EXPECT_EQ(search.searchInfoPanel->moneyTmp->text(), std::to_string(city.Money));
  const std::vector<std::string> said = AnswerAll();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "0:找到" + std::to_string(2 * g.INT()) + "俩【金钱】，【" + city.Name + "】金钱增加至" +
                         std::to_string(city.Money) + "。");
  // A second click on the spent row does nothing.
  const int before = random.draws;
  // Calls the handler directly, past the disabled button, to show that the handler itself turns a
  // busy general away. An unchanged draw count proves that no second search began.
  search.OnSelectGeneral(0, g.Sequence - 1);
  EXPECT_EQ(random.draws, before);

  Back();
  EXPECT_FALSE(search.IsOpen());
  EXPECT_TRUE(View().iaMenuPanel->IsOpen());
}

TEST_F(SearchPrisonTest, AFoundPersonJoinsOrRefusesWhenTheRulerHasAsked) {
  Enter();
  IaScene::SearchPanel& search = OpenSearch();
  engine::ui::ListView& list = *search.searchListPanel->scrollViewV;
  for (bool joins : {true, false}) {
    SCOPED_TRACE(joins ? "joins" : "refuses");
    // The first pass leaves the general of row 0 busy, so the second pass needs row 1.
    const int row = joins ? 0 : 1;
    ASSERT_GT(static_cast<int>(search.generalList.size()), row);
    General& finder = Db().GetGeneralInfo(search.generalList[static_cast<size_t>(row)]);
    data::InfoBean::City& city = *IaScene::HeldCityOf(Db(), finder);
    General& person = FreePersonIn(city);
    // 65 selects the result in which a person is found.
    Draws({65});
    Tap(RowButton(list, row));
    ASSERT_TRUE(Waiting());
    EXPECT_EQ(Answer(), "0:我找到了" + person.Name + "，请大人会见他。");
    const int drawsBeforeAnswer = random.draws;
    EXPECT_EQ(person.Status, "野") << "nothing is decided before the ruler has spoken";
    // These are the two sides of the limit: 49 joins and 50 refuses. The value is queued only now
    // because the decision is drawn when the ruler's line is answered, not at the tap.
    Draws({joins ? 49 : 50});
    EXPECT_EQ(Answer(), "0:请" + person.Name + "出山");
    EXPECT_GT(random.draws, drawsBeforeAnswer);
    const std::vector<std::string> rest = AnswerAll();
    if (joins) {
      EXPECT_EQ(rest, (std::vector<std::string>{"1:愿效力", "0:太好了", "0:多谢" + finder.Name, "1:分内之事"}));
      EXPECT_TRUE(CuePlayed("Sound/SUCCESS"));
      EXPECT_EQ(person.King, Ruler().Name);
      EXPECT_EQ(person.City, city.Name);
      EXPECT_EQ(person.Status, "登");
      EXPECT_EQ(person.Loyal, 90);
      // The newcomer counts as having acted already, just like the finder.
      EXPECT_EQ(person.Busy, 1);
      EXPECT_TRUE(city.Generals.Find(person.Name));
    } else {
      EXPECT_EQ(rest, (std::vector<std::string>{"1:不愿", "0:可惜"}));
      EXPECT_TRUE(CuePlayed("Sound/FAILURE2"));
      EXPECT_EQ(person.Status, "野");
      EXPECT_TRUE(person.King.empty());
    }
    EXPECT_FALSE(Hub().dialoguePanel->IsOpen());
    EXPECT_FALSE(Hub().dialoguePanel1->IsOpen());
  }
}

TEST_F(SearchPrisonTest, ShortMessageListsGiveEmptyLinesInsteadOfAReadPastTheEnd) {
  Enter();
  data::InfoBean::Message& m = Db().Message();
  m.SearchAsk.clear();
  m.SearchJoin.clear();
  // The welcome is read from entry 1, so a list of one entry is already too short.
  m.JoinAsk0 = {"零"};
  m.SearchThanks.clear();
  IaScene::SearchPanel& search = OpenSearch();
  General& finder = Db().GetGeneralInfo(search.generalList.front());
  General& person = FreePersonIn(*IaScene::HeldCityOf(Db(), finder));
  Draws({65, 0, 0});
  Tap(RowButton(*search.searchListPanel->scrollViewV, 0));
  const std::vector<std::string> said = AnswerAll();
  // The same six steps as in a full joining chain: report, request, consent, welcome, thanks and
  // reply. Blank lines must still be shown and answered, or the chain would stop before the person
  // joins.
  EXPECT_EQ(said.size(), 6u);
  EXPECT_EQ(person.King, Ruler().Name);
}

TEST_F(SearchPrisonTest, TheSearchCardOfAnEmptyListIsBlank) {
  // A general without a city cannot be sent searching, and the ruler is never listed, so nobody
  // remains. This has to happen before the scene opens.
  for (General& g : Db().Generals())
    if (g.King == Ruler().Name && g.Name != Ruler().Name) g.City.clear();
  Enter();
  IaScene::SearchPanel& search = OpenSearch();
  EXPECT_TRUE(search.generalList.empty());
  IaScene::SearchInfoPanel& card = *search.searchInfoPanel;
  for (engine::Handle<engine::ui::Text>* t :
       {&card.cityTmp, &card.generalTmp, &card.populationTmp, &card.defenseTmp, &card.reservistTmp, &card.moneyTmp})
    EXPECT_EQ((*t)->text(), "---");
}

// Three prisoners held after earlier wars.
class PrisonScreenTest : public SearchPrisonTest {
 protected:
  // Takes the first matching generals in database order, so held[0] is row 0 of the prisoner list.
  // Call it before Enter, since the prisoner button depends on somebody being held when the menu
  // is shown. The pointers lead into the database itself, so tests can adjust a prisoner
  // afterwards. Fewer than count come back if the stock runs out.
  std::vector<General*> Hold(int count) {
    std::vector<General*> held;
    for (General& g : Db().Generals()) {
      if (static_cast<int>(held.size()) == count) break;
      if (g.Status != "未" || g.Boss != -1) continue;
      g.Status = "野";
      g.Prison = 1;
      g.Busy = 0;
      // With loyalty and constancy both at 0, a draw of 0 is accepted; tests raise these values to
      // get a refusal.
      g.Loyal = 0;
      g.Constancy = 0;
      held.push_back(&g);
    }
    return held;
  }
  IaScene::PrisonPanel& OpenPrison() {
    Tap(*View().iaInfoPanel->prisonBtn);
    EXPECT_TRUE(View().prisonPanel->IsOpen());
    return *View().prisonPanel;
  }
};

TEST_F(PrisonScreenTest, AskingOnePrisonerDecidesWhenTheRulerHasSpoken) {
  std::vector<General*> held = Hold(2);
  held[1]->Loyal = 100;  // above every threshold: refuses
  held[1]->Busy = 1;     // and already asked
  Enter();
  IaScene::PrisonPanel& prison = OpenPrison();
  ASSERT_EQ(prison.prisonList.size(), 2u);
  engine::ui::ListView& list = *prison.prisonListPanel->scrollViewV;
  EXPECT_TRUE(RowButton(list, 0).interactable());
  EXPECT_FALSE(RowButton(list, 1).interactable()) << "an asked prisoner is listed but cannot be clicked";
  Tap(RowButton(list, 1));
  EXPECT_EQ(Waiting(), nullptr);

  General& asked = *held[0];
  Draws({0, 0, 0});  // accepts; the line; the first holding
  Tap(RowButton(list, 0));
  EXPECT_EQ(prison.selectPrisonIdx, asked.Sequence - 1);
  EXPECT_FALSE(RowButton(list, 0).interactable());
  EXPECT_EQ(asked.Prison, 1) << "he joins only when the ruler has spoken";
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:" + Ruler().Name + "劝" + asked.Name + "投降", "1:愿降"}));
  EXPECT_EQ(asked.Prison, 0);
  EXPECT_EQ(asked.King, Ruler().Name);
  EXPECT_TRUE(CuePlayed("Sound/SUCCESS"));
  // Rows keep their positions after a prisoner joins, so row numbers stay good until the screen is
  // left.
  EXPECT_EQ(prison.prisonList.size(), 2u) << "the list is not rebuilt";

  // The prisoner button is gone at the next menu once nobody else is held.
  held[1]->Prison = 0;
  Back();
  EXPECT_TRUE(View().iaMenuPanel->IsOpen());
  EXPECT_FALSE(View().iaInfoPanel->prisonBtn->GetObject().activeSelf());
}

TEST_F(PrisonScreenTest, ARefusingPrisonerLosesLoyalty) {
  General& held = *Hold(1)[0];
  held.Loyal = 3;
  held.Constancy = 40;  // chance 22
  Enter();
  IaScene::PrisonPanel& prison = OpenPrison();
  // A draw equal to the chance already refuses: 22 is not below 22.
  Draws({22});
  Tap(RowButton(*prison.prisonListPanel->scrollViewV, 0));
  EXPECT_EQ(held.Loyal, 3);
  EXPECT_EQ(AnswerAll().back(), "1:休想");
  // The loss stops at zero, so 3 becomes 0 and not a negative number, and it is applied only after
  // the ruler's line is answered.
  EXPECT_EQ(held.Loyal, 0);
  EXPECT_EQ(held.Prison, 1);
}

TEST_F(PrisonScreenTest, PersuadingAllSkipsTheAskedAndNamesTheJoined) {
  std::vector<General*> held = Hold(3);
  held[0]->Loyal = 100;
  held[1]->Busy = 1;
  Enter();
  IaScene::PrisonPanel& prison = OpenPrison();
  // Even the lowest draw cannot win held[0] at loyalty 100, while held[2] accepts it. The busy
  // held[1] is passed over and stays a prisoner.
  Draws({0, 0});
  Tap(*prison.prisonListPanel->allBtn);
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:招降结束！" + held[2]->Name + "加入我方！"}));
  EXPECT_EQ(held[0]->Loyal, 95);
  EXPECT_EQ(held[1]->Prison, 1);
  EXPECT_EQ(held[2]->King, Ruler().Name);
  // The selection ends on the last prisoner who was actually asked.
  EXPECT_EQ(prison.selectPrisonIdx, held[2]->Sequence - 1);
  engine::ui::ListView& list = *prison.prisonListPanel->scrollViewV;
  for (int row = 0; row < 3; ++row) EXPECT_FALSE(RowButton(list, row).interactable()) << row;
  // Everyone is busy by now, so the second press asks nobody and the closing line carries no name.
  Tap(*prison.prisonListPanel->allBtn);
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:招降结束！"}));
}

TEST_F(PrisonScreenTest, RowsAndButtonsDoNothingWhileADialogueIsOpen) {
  std::vector<General*> held = Hold(2);
  Enter();
  IaScene::PrisonPanel& prison = OpenPrison();
  engine::ui::ListView& list = *prison.prisonListPanel->scrollViewV;
  // Nothing is queued, so the draws give their lower bounds and this prisoner will accept.
  Tap(RowButton(list, 0));
  ASSERT_TRUE(Waiting());
  // The second prisoner's row and the persuade-all button during the first one's ask.
  prison.OnSelectPrison(1, held[1]->Sequence - 1);
  prison.OnAllBtn();
  EXPECT_EQ(held[1]->Busy, 0);
  EXPECT_EQ(prison.selectPrisonIdx, held[0]->Sequence - 1);
  EXPECT_EQ(AnswerAll().size(), 2u);
  EXPECT_EQ(held[0]->Prison, 0);

  // The same for a search row during a search's chain.
  Back();
  IaScene::SearchPanel& search = OpenSearch();
  ASSERT_GE(search.generalList.size(), 2u);
  // 150 selects the result in which nothing is found, which gives a single line to answer.
  Draws({150});
  Tap(RowButton(*search.searchListPanel->scrollViewV, 0));
  ASSERT_TRUE(Waiting());
  General& other = Db().GetGeneralInfo(search.generalList[1]);
  search.OnSelectGeneral(1, other.Sequence - 1);
  EXPECT_EQ(other.Busy, 0);
  EXPECT_EQ(AnswerAll(), (std::vector<std::string>{"0:" + Db().Message().SearchNone}));
}

}  // namespace
}  // namespace iatest
