// The rules of internal affairs on a small world: appearances and joins, the background, the automatic
// affairs with scripted draws, a general's own development, the reset of the turn and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IaTestSupport.h"
#include "engine/Log.h"
#include "scenes/IaRules.h"

namespace iatest {
namespace {

using namespace IaScene;

class IaRulesTest : public FixtureWorld {};

TEST(IaBackground, HoldingsPickThePicture) {
  const std::pair<int, int> cases[] = {{0, 0},  {4, 0},  {5, 1},  {14, 1}, {15, 2},
                                       {24, 2}, {25, 3}, {34, 3}, {35, 4}, {80, 4}};
  for (auto [holdings, index] : cases) EXPECT_EQ(BackgroundIndex(holdings), index) << holdings;
}

TEST_F(IaRulesTest, AppearancesOfTheYearJoinOrWaitOrGoFree) {
  General("子甲", "", "", "甲王", 200);        // the ruler's child, due this year
  General("子乙", "", "", "张三", 199);        // a general's child
  General("子丙", "", "", "李四", 200);        // a child of another ruler's general standing in a city
  General("子丁", "", "", "", 200);            // no father
  General("子戊", "", "", "无名氏", 200);      // a father who is no general
  General("子己", "", "", "甲王", 201);        // next year
  General("子庚", "", "", "甲王", 150);        // the ruler's second child
  General("孤", "", "", "", 0).Status = "野";  // already free: no longer to appear
  Reindex();
  engine::LogCapture log;
  ChildLists lists = CheckPerson(Db());
  EXPECT_EQ(lists.kingChildren, (std::vector<int>{Db().generalIdx.At("子甲"), Db().generalIdx.At("子庚")}));
  EXPECT_EQ(lists.generalChildren, (std::vector<int>{Db().generalIdx.At("子乙")}));
  // Listed children are untouched until their conversation.
  EXPECT_EQ(G("子甲").Status, "未");
  EXPECT_EQ(G("子乙").Status, "未");
  EXPECT_EQ(G("子丙").Status, "登");
  EXPECT_EQ(G("子丙").King, "乙王");
  EXPECT_EQ(G("子丙").City, "乙城");
  EXPECT_NE(C("乙城").Generals.Find("子丙"), nullptr);
  for (const char* free : {"子丁", "子戊"}) {
    EXPECT_EQ(G(free).Status, "野") << free;
    EXPECT_TRUE(G(free).City.empty() && G(free).King.empty()) << free;
  }
  EXPECT_EQ(G("子己").Status, "未");
  EXPECT_TRUE(log.Contains("无名氏"));
}

TEST_F(IaRulesTest, AFatherWithoutCitySendsTheChildToHisRulersFirstPlace) {
  General("游侠", "乙王", "");  // serves 乙王, stands in no city
  General("游子", "", "", "游侠", 0);
  General("浪人", "", "");  // no ruler at all
  General("浪子", "", "", "浪人", 0);
  Reindex();
  CheckPerson(Db());
  EXPECT_EQ(G("游子").City, "乙城");
  EXPECT_EQ(G("游子").Busy, 1);
  EXPECT_EQ(G("浪子").Status, "野");
}

TEST_F(IaRulesTest, AChildJoinsHisFathersCityOrHisRulersFirstPlaceOrGoesFree) {
  General("子甲", "", "", "张三", 0);
  General("子乙", "", "", "甲王", 0);
  General("子丙", "", "", "甲王", 0);
  Reindex();
  AddChildToKing(Db(), G("子甲"));
  EXPECT_EQ(G("子甲").City, "甲城");
  EXPECT_EQ(G("子甲").King, "甲王");
  EXPECT_EQ(G("子甲").Status, "登");
  // The ruler standing nowhere: his first place.
  G("甲王").City.clear();
  AddChildToKing(Db(), G("子乙"));
  EXPECT_EQ(G("子乙").City, "甲城");
  // The ruler standing nowhere and holding nothing: free, yet his conversation runs (the caller's part).
  K("甲王").Cities = {};
  AddChildToKing(Db(), G("子丙"));
  EXPECT_EQ(G("子丙").Status, "野");
  EXPECT_TRUE(G("子丙").City.empty());
}

TEST_F(IaRulesTest, SearchDrawsGiveTheirLines) {
  General("隐士", "", "").Status = "野";
  Reindex();
  struct Case {
    const char* place;
    std::vector<int> draws;
    std::string line;  // "" for none
  };
  const Case cases[] = {
      {"甲城", {145}, ""},
      {"甲城", {199}, ""},
      {"甲城", {75}, ""},         // an item: no line
      {"甲城", {60, 0, 40}, ""},  // the person found stays where he is
      {"甲城", {30, 3}, "【甲城】增加210俩【金钱】。"},
      {"甲城", {29, 10}, "【甲城】增加50名【预备兵】。"},
      {"丙关", {0, 10}, ""},  // a pass finds no reservists
  };
  for (const Case& c : cases) {
    random.values.assign(c.draws.begin(), c.draws.end());
    InfoBean::General& g = G("张三");
    g.Busy = 0;
    EXPECT_EQ(DoSearch(Db(), g, C(c.place)), c.line) << c.draws.front();
    EXPECT_EQ(g.Busy, 1);
  }
  // The found person joins with a draw below 40.
  random.values = {74, 0, 39};
  EXPECT_EQ(DoSearch(Db(), G("张三"), C("甲城")), "隐士将军加入我方。");
  EXPECT_EQ(G("隐士").City, "甲城");
  EXPECT_EQ(G("隐士").Busy, 1);
}

TEST_F(IaRulesTest, NoAutonomousPlaceGivesNoReport) {
  EXPECT_TRUE(DoAutonomy(Db()).empty());
  EXPECT_EQ(G("张三").Busy, 0);
}

TEST_F(IaRulesTest, ModesDecideWhoSearchesAndWhoDevelops) {
  General("赵六", "甲王", "甲城");
  General("孙七", "甲王", "甲城");
  Reindex();
  C("甲城").Autonomy = 3;
  C("甲城").Money = 0;
  C("丙关").Autonomy = 1;
  G("张三").Busy = 1;  // acted already: skipped
  // 甲王 (position 0) searches money, 赵六 (1) develops, 孙七 (2) searches money; 王五 in the pass finds nothing.
  random.values = {30, 1, /*develop*/ 105, -5, 30, 2, /*pass*/ 150};
  const int defense = C("甲城").Defense;
  std::vector<AutonomyReport> reports = DoAutonomy(Db());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].city, Db().cityIdx.At("甲城"));
  EXPECT_EQ(reports[0].lines, (std::vector<std::string>{"【甲城】增加70俩【金钱】。", "【甲城】增加140俩【金钱】。",
                                                        "执行城市自治完毕！！"}));
  EXPECT_EQ(reports[1].lines, (std::vector<std::string>{"执行城市自治完毕！！"}));
  EXPECT_GT(C("甲城").Defense, defense) << "赵六 developed";
  for (const char* name : {"甲王", "赵六", "孙七", "王五"}) EXPECT_EQ(G(name).Busy, 1) << name;
  EXPECT_TRUE(random.values.empty());
}

TEST_F(IaRulesTest, RandomModeAndAllDevelop) {
  C("甲城").Autonomy = 4;
  C("丙关").Autonomy = 2;
  C("甲城").Money = 0;
  // 甲王 draws 49 (search: money), 张三 draws 50 (develop); 王五 develops the pass.
  random.values = {49, 30, 1, 50, 105, 0, 0};
  std::vector<AutonomyReport> reports = DoAutonomy(Db());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].lines.size(), 2u);
  EXPECT_EQ(reports[1].lines.size(), 1u);
  EXPECT_EQ(G("王五").Busy, 1);
}

TEST_F(IaRulesTest, RefreshClearsEveryGeneralAndTheTurnFlags) {
  General("囚", "", "").Prison = 1;
  for (InfoBean::General& g : Db().Generals()) g.Busy = 1;
  campaign::Controller::Instance().autonomyAffair = 1;
  campaign::Controller::Instance().canShowAD = 1;
  RefreshGeneral(Db());
  for (const InfoBean::General& g : Db().Generals()) EXPECT_EQ(g.Busy, 0) << g.Name;
  EXPECT_EQ(campaign::Controller::Instance().autonomyAffair, 0);
  EXPECT_EQ(campaign::Controller::Instance().canShowAD, 0);
}

TEST_F(IaRulesTest, CityAffairLines) {
  struct Case {
    const char* place;
    int p, d;
    std::string line;
  };
  const Case cases[] = {
      {"甲城", 500, 12, "甲城人口增加500人，防御力增加12。"},
      {"甲城", 0, 7, "甲城人口增加0人，防御力增加7。"},
      {"甲城", 0, 0, ""},
      {"丙关", 0, 9, "丙关防御力增加9。"},
      {"丙关", 300, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CityAffairLine(C(c.place), c.p, c.d), c.line) << c.place << c.p << c.d;
}

TEST_F(IaRulesTest, DevelopingByHandAtTheLimitsSaysNothingButActs) {
  C("甲城").Population = data::Setup::Instance().populationLimit;
  C("甲城").Defense = data::Setup::Instance().defenseLimit;
  EXPECT_EQ(DoCityAffair(Db(), G("张三")), "");
  EXPECT_EQ(G("张三").Busy, 1);
  random.values = {9};
  EXPECT_EQ(DoCityAffair(Db(), G("王五")), "丙关防御力增加49。");
}

TEST_F(IaRulesTest, ListsOfTheScreens) {
  G("张三").Busy = 1;
  EXPECT_EQ(AffairGeneralList(Db()), (std::vector<int>{1, 3})) << "no ruler; busy generals stay";
  EXPECT_EQ(RulerGeneralList(Db()), (std::vector<int>{0, 1, 3}));
  G("张三").City = "乙城";  // a place his ruler does not hold
  EXPECT_EQ(HeldCityOf(Db(), G("张三")), nullptr);
  EXPECT_EQ(HeldCityOf(Db(), G("王五")), &C("丙关"));
  EXPECT_EQ(ShownReservistMax(C("甲城")), 150);
  EXPECT_EQ(ShownReservistMax(C("丙关")), 0);
  EXPECT_FALSE(HasPrisoner(Db()));
  G("李四").Prison = 1;
  EXPECT_TRUE(HasPrisoner(Db()));
}

TEST_F(IaRulesTest, EmptyMessageListsAreNeverIndexed) {
  EXPECT_EQ(DrawLine({}), "");
  EXPECT_EQ(random.draws, 0);
  random.values = {1};
  EXPECT_EQ(DrawLine({"a", "b"}), "b");
  EXPECT_EQ(Replace("犬子%S3%与%S3%", "%S3%", "阿斗"), "犬子阿斗与阿斗");
}

TEST(IaBackKey, TheFirstRuleThatAppliesDecides) {
  using B = BackAction;
  OpenState all{true, true, true, true, true, true, true, true, true, true, true, true, true};
  // Switching off one more flag each row from the top walks down the thirteen rules.
  bool OpenState::*flags[] = {&OpenState::inputLocked,     &OpenState::dialogueOpen, &OpenState::detailOpen,
                              &OpenState::searchOpen,      &OpenState::affairOpen,   &OpenState::itemsOpen,
                              &OpenState::generalListOpen, &OpenState::prisonOpen,   &OpenState::kingsOpen,
                              &OpenState::saveOpen,        &OpenState::loadOpen,     &OpenState::endTurnShown};
  const B expected[] = {B::Ignore,     B::AnswerDialogue,   B::CloseDetail, B::CloseSearch, B::CloseAffair,
                        B::CloseItems, B::CloseGeneralList, B::ClosePrison, B::CloseKings,  B::CloseSave,
                        B::CloseLoad,  B::HideEndTurn,      B::ToggleExit};
  OpenState s = all;
  for (int rule = 0; rule < 13; ++rule) {
    EXPECT_EQ(ChooseBackAction(s), expected[rule]) << "rule " << rule + 1;
    if (rule < 12) s.*flags[rule] = false;
  }
  EXPECT_EQ(ChooseBackAction(OpenState{}), B::ToggleExit);
  OpenState onlyExit;
  onlyExit.exitShown = true;
  EXPECT_EQ(ChooseBackAction(onlyExit), B::ToggleExit);
}

}  // namespace
}  // namespace iatest
