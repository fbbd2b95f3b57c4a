// The rules of searching, of persuading prisoners and of the captives' fates, on the small fixture world with
// a scripted random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IaTestSupport.h"
#include "campaign/War.h"
#include "scenes/CaptiveRules.h"

namespace iatest {
namespace {

using IaScene::SearchFind;

// Calls the search, persuasion and captive rules directly on the generals and cities of the
// fixture world, with no scene open. The tests script the shared random source, call a rule and
// compare its answer with the changed generals and cities. Several also compare the number of
// draws, because a rule that draws once too often would shift the scripted values for whatever
// draws next. Prisoner changes the fixture's general in place, so the tables that use it call it
// again for each row and start clean.
class CaptiveRulesTest : public FixtureWorld {
 protected:
  // Replaces the script and zeroes the counter together, so random.draws afterwards counts only
  // the draws made since this call.
  void Draws(std::initializer_list<int> values) {
    random.values.assign(values.begin(), values.end());
    random.draws = 0;
  }
  // The general held prisoner: no ruler, no city.
  InfoBean::General& Prisoner(const std::string& name, int loyal, int constancy) {
    InfoBean::General& g = G(name);
    // The city's list has to be cleaned while City still names the city; once City is cleared the
    // entry could no longer be found. On a second call for the same general City is already empty
    // and the step is skipped.
    if (!g.City.empty()) C(g.City).Generals.Erase(name);
    g.King.clear();
    g.City.clear();
    g.Status = "野";
    g.Prison = 1;
    // Busy marks a prisoner as already asked in this phase, so a fresh prisoner needs 0 or
    // PersuadeAll would pass him over.
    g.Busy = 0;
    g.Loyal = loyal;
    g.Constancy = constancy;
    return g;
  }
};

// The rows stand on both sides of each border: 0 to 29 gives volunteers, 30 to 59 money, 60 to 74
// a person, 75 to 144 an item, and 145 up to 199 nothing.
TEST_F(CaptiveRulesTest, TheDrawFallsInItsSearchBand) {
  const struct {
    int r;
    SearchFind find;
  } rows[] = {{199, SearchFind::Nothing}, {145, SearchFind::Nothing}, {144, SearchFind::Item},
              {75, SearchFind::Item},     {74, SearchFind::Person},   {60, SearchFind::Person},
              {59, SearchFind::Money},    {30, SearchFind::Money},    {29, SearchFind::Volunteers},
              {0, SearchFind::Volunteers}};
  for (const auto& row : rows) EXPECT_EQ(IaScene::SearchBand(row.r), row.find) << row.r;
}

TEST_F(CaptiveRulesTest, AnItemSearchWithoutCandidateFindsNothingButSpendsTheAction) {
  // With each Rate at 0 no item qualifies. The draw of 100 still falls in the item band, so the
  // result Nothing comes from the lack of candidates and not from the band.
  for (InfoBean::Morvu& m : Db().Morvus()) m.Rate = 0;
  Draws({100});
  const IaScene::SearchResult r = IaScene::DoHandSearch(Db(), G("张三"), C("甲城"));
  EXPECT_EQ(r.find, SearchFind::Nothing);
  EXPECT_EQ(r.item, -1);
  EXPECT_EQ(G("张三").Busy, 1);
}

TEST_F(CaptiveRulesTest, MoneyAndVolunteersNameTheDrawnAmountAndTheClampedTotal) {
  const int limit = data::Setup::Instance().moneyLimit;
  // Starting at the limit makes the whole gain overflow: the city's total stays where it is, while
  // the result still reports the full INT times 3.
  C("甲城").Money = limit;
  Draws({45, 3});  // money, times 3
  const IaScene::SearchResult money = IaScene::DoHandSearch(Db(), G("张三"), C("甲城"));
  EXPECT_EQ(money.find, SearchFind::Money);
  EXPECT_EQ(money.amount, G("张三").INT() * 3);
  EXPECT_EQ(C("甲城").Money, limit);
  EXPECT_EQ(IaScene::SearchLine(money, C("甲城")),
            "找到" + std::to_string(money.amount) + "俩【金钱】，【甲城】金钱增加至" + std::to_string(limit) + "。");

  // The same split between amount and total for a pass: the line names all the volunteers drawn,
  // yet the total it reports stays 0.
  C("丙关").Reservist = 0;
  Draws({10, 5});  // volunteers, STR / 2 + 5
  const IaScene::SearchResult men = IaScene::DoHandSearch(Db(), G("王五"), C("丙关"));
  EXPECT_EQ(men.find, SearchFind::Volunteers);
  EXPECT_EQ(men.amount, G("王五").STR() / 2 + 5);
  EXPECT_EQ(C("丙关").Reservist, 0) << "a pass keeps no reservists";
  EXPECT_EQ(IaScene::SearchLine(men, C("丙关")),
            "主公威名远扬！又有" + std::to_string(men.amount) + "名【乡勇】慕名来投，【丙关】预备兵增加至0。");
}

TEST_F(CaptiveRulesTest, APersonJoinsInHalfTheDraws) {
  // Each call takes one value, on either side of the border: 49 joins and 50 does not.
  Draws({49, 50});
  EXPECT_TRUE(IaScene::PersonJoins());
  EXPECT_FALSE(IaScene::PersonJoins());
}

// Loyalty above 70 refuses before any draw. Otherwise the prisoner accepts when the draw is below
// his chance: loyalty 70 with Constancy 0 gives 75, so 74 accepts and 75 refuses.
TEST_F(CaptiveRulesTest, PrisonRefusalByThresholdAndChance) {
  const struct {
    int loyal, constancy;
    std::vector<int> draws;
    bool refuses;
    int drawsMade;
    const char* what;
  } rows[] = {
      {71, 0, {}, true, 0, "loyalty above the threshold refuses without a draw"},
      {70, 0, {74}, false, 1, "loyalty at the threshold: the draw decides"},
      {45, 0, {99}, false, 1, "chance 100 always accepts"},
      {30, 40, {9}, false, 1, "chance raised to 10 accepts below 10"},
      {30, 40, {10}, true, 1, "chance 10 refuses at 10"},
      {70, 0, {75}, true, 1, "chance 75 refuses at 75"},
  };
  for (const auto& row : rows) {
    InfoBean::General& p = Prisoner("李四", row.loyal, row.constancy);
    random.values.assign(row.draws.begin(), row.draws.end());
    random.draws = 0;
    EXPECT_EQ(IaScene::IsRefuse(p), row.refuses) << row.what;
    EXPECT_EQ(random.draws, row.drawsMade) << row.what;
  }
  // The two ends of the chance: it does not sink below 10 for a steadfast prisoner and does not
  // rise above 100 for one with no loyalty at all.
  EXPECT_EQ(IaScene::PersuadeChance(Prisoner("李四", 30, 40)), 10);
  EXPECT_EQ(IaScene::PersuadeChance(Prisoner("李四", 0, 0)), 100);
}

TEST_F(CaptiveRulesTest, ARefusalCostsFiveLoyaltyNeverBelowZero) {
  // Each row is loyalty before and after. 3 stops at 0 instead of reaching -2, and 103 becomes 98,
  // so a value over 100 is not cut to 100 first.
  const int rows[][2] = {{3, 0}, {5, 0}, {50, 45}, {103, 98}};
  for (const auto& row : rows) {
    InfoBean::General& p = Prisoner("李四", row[0], 0);
    IaScene::SurrenderRefuse(p);
    EXPECT_EQ(p.Loyal, row[1]) << row[0];
  }
}

TEST_F(CaptiveRulesTest, TheNamePlaceholdersAreFilled) {
  // Upper and lower case placeholders are filled alike, number 1 with the first name and number 2
  // with the second; a text without placeholders comes back unchanged.
  EXPECT_EQ(IaScene::ChangeMsg("%S1%问%S2%，%s1%劝%s2%", "甲王", "李四"), "甲王问李四，甲王劝李四");
  EXPECT_EQ(IaScene::ChangeMsg("无名", "甲王", "李四"), "无名");
}

TEST_F(CaptiveRulesTest, AJoinedPrisonerServesInAPlaceDrawnAmongTheRulers) {
  InfoBean::General& p = Prisoner("李四", 10, 0);
  Draws({1});  // the second holding: the pass
  // The answer is the index of the city he joins. His own City and the city's Generals list must
  // both agree with it, which is why both are checked below.
  EXPECT_EQ(IaScene::SurrenderAnswer(Db(), p), Db().cityIdx.At("丙关"));
  EXPECT_EQ(p.King, "甲王");
  EXPECT_EQ(p.City, "丙关");
  EXPECT_EQ(p.Prison, 0);
  EXPECT_EQ(p.Loyal, 90);
  EXPECT_TRUE(C("丙关").Generals.Find("李四"));
  EXPECT_TRUE(IaScene::PrisonList(Db()).empty());
}

TEST_F(CaptiveRulesTest, PersuadingAllAsksOnlyThoseNotAskedYet) {
  General("赵一", "", "");
  General("钱二", "", "");
  General("孙三", "", "");
  Reindex();
  InfoBean::General& first = Prisoner("赵一", 71, 0);  // refuses outright
  InfoBean::General& second = Prisoner("钱二", 0, 0);
  second.Busy = 1;  // asked earlier in the phase
  InfoBean::General& third = Prisoner("孙三", 0, 0);
  const std::vector<int> list = IaScene::PrisonList(Db());
  ASSERT_EQ(list.size(), 3u);
  // The first refuses on loyalty 71 without a draw and the second is skipped, so both values
  // belong to the third: one for his answer, one for his place.
  Draws({0, 0});  // the third accepts and goes to the first holding
  EXPECT_EQ(IaScene::PersuadeAll(Db(), list), "招降结束！孙三加入我方！");
  // The refusal costs 5, from 71 to 66, and sets Busy so that he is not asked again in this phase.
  EXPECT_EQ(first.Loyal, 66);
  EXPECT_EQ(first.Busy, 1);
  EXPECT_EQ(second.Prison, 1) << "not asked again";
  EXPECT_EQ(second.Loyal, 0);
  EXPECT_EQ(third.City, "甲城");

  // The old list still holds the third general and his Busy is cleared, but he already serves and
  // must not be named as a joiner a second time.
  third.Busy = 0;
  EXPECT_EQ(IaScene::PersuadeAll(Db(), list), "招降结束！") << "everybody left refused or was asked";
}

TEST_F(CaptiveRulesTest, PersuadingAllNamesEveryJoinerWithSeparators) {
  General("赵一", "", "");
  General("钱二", "", "");
  Reindex();
  Prisoner("赵一", 0, 0);
  Prisoner("钱二", 0, 0);
  // Two draws for each joiner, one to accept and one for the holding. At loyalty 0 the chance is
  // 100, so any draw from 0 to 99 would accept.
  Draws({0, 0, 0, 1});
  EXPECT_EQ(IaScene::PersuadeAll(Db(), IaScene::PrisonList(Db())), "招降结束！赵一、钱二加入我方！");
}

TEST_F(CaptiveRulesTest, NoPrisonerIsListedWhileTheRulerHoldsNoPlace) {
  Prisoner("李四", 0, 0);
  EXPECT_EQ(IaScene::PrisonList(Db()).size(), 1u);
  // Without a holding there is nowhere to place a joiner: the list comes back empty although
  // Prison is still 1, and SurrenderAnswer returns -1 and leaves him a prisoner.
  K("甲王").Cities.Clear();
  EXPECT_TRUE(IaScene::PrisonList(Db()).empty());
  EXPECT_EQ(IaScene::SurrenderAnswer(Db(), G("李四")), -1);
  EXPECT_EQ(G("李四").Prison, 1);
}

// Two limits refuse before any draw here: loyalty above 70 and Constancy above 20. The prisoners'
// rule has no such Constancy limit, as it still draws at Constancy 40.
TEST_F(CaptiveRulesTest, TheCaptiveRefusalIsStricter) {
  const struct {
    int loyal, constancy;
    std::vector<int> draws;
    bool refuses;
    int drawsMade;
    const char* what;
  } rows[] = {
      {50, 10, {64}, false, 1, "chance 65 accepts at 64"},
      {50, 10, {65}, true, 1, "chance 65 refuses at 65"},
      {71, 0, {}, true, 0, "loyalty 71 above the limit 70"},
      {70, 0, {0}, false, 1, "loyalty at the limit draws"},
      {0, 21, {}, true, 0, "Constancy 21"},
      {0, 20, {0}, false, 1, "Constancy 20 draws"},
      {0, 0, {99}, false, 1, "the chance is capped at 100"},
  };
  for (const auto& row : rows) {
    InfoBean::General& g = G("李四");
    g.Loyal = row.loyal;
    g.Constancy = row.constancy;
    random.values.assign(row.draws.begin(), row.draws.end());
    random.draws = 0;
    EXPECT_EQ(SurrenderScene::IsRefuse(g), row.refuses) << row.what;
    EXPECT_EQ(random.draws, row.drawsMade) << row.what;
  }
}

// Constancy is judged first: 21 fails even with Tire 50. Then Tire 20 holds without a draw, while
// at Tire 19 a draw of 39 escapes and 40 holds.
TEST_F(CaptiveRulesTest, ImprisonmentFailsEscapesOrHolds) {
  using SurrenderScene::Imprison;
  const struct {
    int constancy, tire;
    std::vector<int> draws;
    Imprison outcome;
    int drawsMade;
  } rows[] = {
      {21, 50, {}, Imprison::Fails, 0},    {20, 20, {}, Imprison::Imprisoned, 0},
      {0, 19, {39}, Imprison::Escapes, 1}, {0, 19, {40}, Imprison::Imprisoned, 1},
      {0, 0, {0}, Imprison::Escapes, 1},   {0, 0, {99}, Imprison::Imprisoned, 1},
  };
  for (const auto& row : rows) {
    InfoBean::General& g = G("李四");
    g.Constancy = row.constancy;
    g.Tire = row.tire;
    random.values.assign(row.draws.begin(), row.draws.end());
    random.draws = 0;
    EXPECT_EQ(SurrenderScene::ImprisonOutcome(g), row.outcome) << row.constancy << "/" << row.tire;
    EXPECT_EQ(random.draws, row.drawsMade);
  }
}

// Lines come in pairs of ask and reply, and the draw picks the pair: 1 takes the third and fourth
// line. With fewer than two lines there is no pair, and the two constants stand in.
TEST_F(CaptiveRulesTest, TheBeheadingReplyIsTheLineAfterTheChosenOne) {
  const struct {
    std::vector<std::string> lines;
    std::vector<int> draws;
    std::string ask, reply;
  } rows[] = {
      {{"a0", "r0", "a1", "r1"}, {1}, "a1", "r1"},
      {{"a0", "r0", "a1", "r1"}, {0}, "a0", "r0"},
      {{"a0", "r0", "a1"}, {0}, "a0", "r0"},  // the unpaired last line is never chosen
      {{"a0"}, {}, SurrenderScene::kDeHeadAsk, SurrenderScene::kDeHeadReply},
      {{}, {}, SurrenderScene::kDeHeadAsk, SurrenderScene::kDeHeadReply},
  };
  for (const auto& row : rows) {
    random.values.assign(row.draws.begin(), row.draws.end());
    const SurrenderScene::DeHeadLines lines = SurrenderScene::PickDeHead(row.lines);
    EXPECT_EQ(lines.ask, row.ask);
    EXPECT_EQ(lines.reply, row.reply);
  }
}

// Types 0 to 2 each have their settlement; 3 and -1, just outside that range, settle nothing.
TEST_F(CaptiveRulesTest, TheSettlementFollowsTheWarType) {
  using SurrenderScene::Settlement;
  const struct {
    int type;
    Settlement settlement;
  } rows[] = {{0, Settlement::ArmyTakesCity},
              {1, Settlement::CityHolds},
              {2, Settlement::ArmyBeatsArmy},
              {3, Settlement::None},
              {-1, Settlement::None}};
  for (const auto& row : rows) EXPECT_EQ(SurrenderScene::SettlementFor(row.type), row.settlement) << row.type;
}

TEST_F(CaptiveRulesTest, TheCaptivesAreTheTakenEnemyGeneralsInListOrder) {
  // The war is one shared object holding plain pointers to generals. The reset here drops what an
  // earlier test left, and the one at the end keeps pointers to this fixture's generals from
  // staying behind.
  campaign::War::Reset();
  campaign::War& war = campaign::War::Instance();
  // The general in the middle is not taken, so the test shows both that he is left out and that
  // the others keep their order.
  war.leftGeneralList = {&G("李四"), &G("王五"), &G("张三")};
  G("李四").IsPrion = true;
  G("张三").IsPrion = true;
  const std::vector<InfoBean::General*> captives = SurrenderScene::CaptiveList(war);
  ASSERT_EQ(captives.size(), 2u);
  EXPECT_EQ(captives[0]->Name, "李四");
  EXPECT_EQ(captives[1]->Name, "张三");
  campaign::War::Reset();
}

}  // namespace
}  // namespace iatest
