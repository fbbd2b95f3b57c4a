// The tournament: its year rule and reset, the drawing of the entrants, the pairing with its byes and markers,
// the automatic duel, the application of a battle's result and the close with its rewards.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "CampaignTestSupport.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"

namespace {

using campaign::GeneralMatch;
using campaign::Tournament;
using campaign::War;
using campaign::WarSide;
using data::InfoBean::General;
using Next = Tournament::Next;

// A year is due when it lies a positive multiple of three after the start: 187, 190 and 193 are 3,
// 6 and 9 years after 184, but 184 itself, at distance 0, is not. One state object runs through
// the cases in order, so DecideAtYearEnd must also take matchState back to 0, as 188 after the due
// 187 shows.
TEST(TournamentYearTest, DueEveryThirdYearAfterTheStartYear) {
  struct Case {
    int year;
    bool due;
  };
  const Case cases[] = {{184, false}, {185, false}, {186, false}, {187, true},
                        {188, false}, {189, false}, {190, true},  {193, true}};
  campaign::Tournament state;
  for (const Case& c : cases) {
    state.DecideAtYearEnd(c.year, 184);
    EXPECT_EQ(state.matchState, c.due ? 1 : 0) << c.year;
    EXPECT_EQ(state.IsDue(c.year, 184), c.due) << c.year;
  }
}

// Works on the shared instance and first moves each checked field off its creation value, so a
// field that Reset left out would show. The creation value of matchYear is 3, not 0.
TEST(TournamentYearTest, ResetPutsBackEveryCreationValue) {
  campaign::Tournament& state = campaign::Tournament::Instance();
  state.matchState = 1;
  state.matchYear = 5;
  state.side = WarSide::Right;
  state.generalMatchList = {{3, 2, false}};
  state.topGeneralList = {{3, 2, false}};
  state.downGeneralList = {{4, 1, true}};
  state.currentRound = 2;
  state.currentIdx = {2, 3};
  state.isMatchBegin = true;
  state.Reset();
  EXPECT_EQ(state.matchState, 0);
  EXPECT_EQ(state.matchYear, 3);
  EXPECT_EQ(state.side, WarSide::None);
  EXPECT_TRUE(state.generalMatchList.empty());
  EXPECT_TRUE(state.topGeneralList.empty());
  EXPECT_TRUE(state.downGeneralList.empty());
  EXPECT_EQ(state.currentRound, 0);
  EXPECT_EQ(state.currentIdx.left, 0);
  EXPECT_EQ(state.currentIdx.right, 0);
  EXPECT_FALSE(state.isMatchBegin);
  EXPECT_FALSE(state.IsDueOrRunning());
}

// The pairs sit on both edges of each step. A lead of 11 to 20 gives 10, one of 21 to 30 gives 13,
// and so on up to 30 for more than 90; a lead of 10 or less, or a deficit, gives 0.
TEST(TournamentYearTest, ExtraChanceByStrengthDifference) {
  const std::pair<int, int> cases[] = {{200, 30}, {91, 30}, {90, 28}, {81, 28}, {80, 25}, {71, 25}, {70, 23},
                                       {61, 23},  {60, 20}, {51, 20}, {50, 18}, {41, 18}, {40, 15}, {31, 15},
                                       {30, 13},  {21, 13}, {20, 10}, {11, 10}, {10, 0},  {0, 0},   {-5, 0}};
  for (auto [d, extra] : cases) EXPECT_EQ(Tournament::GetAttackExtraChance(100 + d, 100), extra) << d;
}

class TournamentTest : public campaigntest::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    // War is one shared context, so it is cleared before the test; the tournament is a member of
    // the fixture and therefore new for each test.
    War::Reset();
    AddKing("甲");
    AddKing("乙");
  }
  void TearDown() override {
    // The context may still point at generals of this test's world, so it lets go of them before
    // the base class cleans up.
    War::Reset();
    CampaignTest::TearDown();
  }

  // n serving generals "G0".."G<n-1>", the strongest first, so the table order is the order of strength.
  void AddServing(int n, int strongest = 150) {
    // With the default start G0 has 150 and G15 has 135. In a world without generals G0 also gets
    // record index 0, G1 index 1 and so on, which the expected index lists rely on.
    for (int i = 0; i < n; ++i) AddGeneral("G" + std::to_string(i), i % 2 ? "乙" : "甲", strongest - i);
  }
  // Draws with a shuffle that inserts every entry at the front: the drawn list is the strength order
  // reversed.
  void Draw() {
    // One 0 is pushed per expected entrant, since a draw of 0 inserts at the front. The count
    // takes in every general record, so a world of fewer than 16 must hold eligible generals
    // alone, or draws would be left over.
    std::vector<int> fronts(static_cast<size_t>(std::min(World().GeneralCount(), Tournament::kEntrants)), 0);
    random.Push(fronts);
    state.InitGenerals(World());
    // A leftover draw means that fewer entrants were shuffled in than expected. A failed ASSERT
    // here leaves this helper only; the calling test runs on.
    ASSERT_TRUE(random.Empty());
  }
  // Entries of a list as record indexes.
  static std::vector<int> Indexes(const std::vector<GeneralMatch>& list) {
    std::vector<int> out;
    for (const GeneralMatch& m : list) out.push_back(m.gIdx);
    return out;
  }
  General& Gen(int gIdx) { return World().GetGeneralInfo(gIdx); }

  // One duel as it stands: the part, the marker, and the positions of the pair.
  using Duel = std::tuple<WarSide, int, int, int>;
  Duel Current() const { return {state.side, state.GetFlagId(), state.currentIdx.left, state.currentIdx.right}; }

  // Plays the whole tournament, the loser always on `lose`; the duels in order.
  std::vector<Duel> PlayOut(WarSide lose) {
    std::vector<Duel> duels;
    // The side has to be settled before the pair is looked up, and both need the lists that Draw
    // has filled.
    state.CheckCurrentSide();
    Next next = state.CheckCurrentIdx(World());
    // The cap of 40 ends the loop if the tournament does not move on: a result without a loser
    // offers the same pair again, and sixteen entrants need just 15 duels.
    while (next == Next::Duel && duels.size() < 40) {
      duels.push_back(Current());
      next = state.SoloContinue(World(), lose);
    }
    return duels;
  }

  Tournament state;
};

TEST_F(TournamentTest, SixteenEntrantsPlayFifteenDuelsWithTheMarkersInTreeOrder) {
  AddServing(20);
  Draw();
  ASSERT_EQ(state.generalMatchList.size(), 16u);
  // The 16 strongest, in reverse by the scripted shuffle, dealt alternately.
  EXPECT_EQ(Indexes(state.topGeneralList), (std::vector<int>{15, 13, 11, 9, 7, 5, 3, 1}));
  EXPECT_EQ(Indexes(state.downGeneralList), (std::vector<int>{14, 12, 10, 8, 6, 4, 2, 0}));

  const std::vector<Duel> duels = PlayOut(WarSide::Right);  // the left one always wins
  const WarSide L = WarSide::Left, R = WarSide::Right, C = WarSide::Center;
  // Positions refer to the bracket's list and do not close up after a round, so the winners of 0-1
  // and 2-3 meet as 0-2 under marker 4, and the halves meet as 0-4 under marker 6. In the centre
  // duel both positions are 0, one in each bracket's list.
  const std::vector<Duel> expected = {{L, 0, 0, 1}, {L, 1, 2, 3}, {L, 2, 4, 5}, {L, 3, 6, 7}, {L, 4, 0, 2},
                                      {L, 5, 4, 6}, {L, 6, 0, 4}, {R, 0, 0, 1}, {R, 1, 2, 3}, {R, 2, 4, 5},
                                      {R, 3, 6, 7}, {R, 4, 0, 2}, {R, 5, 4, 6}, {R, 6, 0, 4}, {C, 0, 0, 0}};
  EXPECT_EQ(duels, expected);
  // No bye: every entrant kept full HP.
  for (const GeneralMatch& m : state.generalMatchList) EXPECT_EQ(Gen(m.gIdx).HP, Gen(m.gIdx).HPMax) << m.gIdx;
  // With the left side winning throughout, position 0 of each bracket reaches the final: G15 from
  // the top list and G14 from the other, and the top list stands on the left.
  EXPECT_EQ(state.GetFinalists().champion, 15);
  EXPECT_EQ(state.GetFinalists().runnerUp, 14);
}

TEST_F(TournamentTest, AFifthEntrantAdvancesByByesAndLosesHalfHisPowerOnce) {
  AddServing(10);
  Draw();
  ASSERT_EQ(state.topGeneralList.size(), 5u);
  ASSERT_EQ(state.downGeneralList.size(), 5u);
  // Ten entrants in reverse order are 9 down to 0, so the top list is 9, 7, 5, 3, 1 and position 4
  // holds G1. His values are changed after the draw because the draw fills up HP and MP.
  const int fifth = state.topGeneralList[4].gIdx;
  Gen(fifth).HPMax = 101;  // odd maxima: integer halves
  Gen(fifth).HP = 101;
  Gen(fifth).MPMax = 51;
  Gen(fifth).MP = 51;

  const std::vector<Duel> duels = PlayOut(WarSide::Right);
  const WarSide L = WarSide::Left, R = WarSide::Right, C = WarSide::Center;
  // Round 1: 0-1 and 2-3, 4 by a bye; round 2: 0-2, 4 by a second bye; round 3: 0 against 4.
  const std::vector<Duel> expected = {{L, 0, 0, 1}, {L, 1, 2, 3}, {L, 4, 0, 2}, {L, 6, 0, 4}, {R, 0, 0, 1},
                                      {R, 1, 2, 3}, {R, 4, 0, 2}, {R, 6, 0, 4}, {C, 0, 0, 0}};
  EXPECT_EQ(duels, expected);
  // The first bye halves 101 to 50 and 51 to 25. The second finds both below their maximum and
  // leaves them, otherwise they would be 25 and 12.
  EXPECT_EQ(Gen(fifth).HP, 50);
  EXPECT_EQ(Gen(fifth).MP, 25);
  // Two byes took him from round 1 to round 3, where he lost to position 0; a loser keeps the
  // round he reached.
  EXPECT_EQ(state.topGeneralList[4].round, 3);
  EXPECT_FALSE(state.topGeneralList[4].win);
}

TEST_F(TournamentTest, ByePenaltyHalvesOnlyFullValues) {
  struct Case {
    int hp, hpMax, mp, mpMax, hpAfter, mpAfter;
  };
  // At or above the maximum, the new value is half the maximum, not half the current value: 120 of
  // 100 becomes 50, not 60. A value one below the maximum stays, and 1 of 1 drops to 0 by the
  // integer division.
  const Case cases[] = {
      {100, 100, 50, 50, 50, 25}, {99, 100, 50, 50, 99, 25}, {120, 100, 10, 50, 50, 10}, {1, 1, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    General g;
    g.HP = c.hp;
    g.HPMax = c.hpMax;
    g.MP = c.mp;
    g.MPMax = c.mpMax;
    Tournament::ReducePower(g);
    EXPECT_EQ(g.HP, c.hpAfter) << c.hp << "/" << c.hpMax;
    EXPECT_EQ(g.MP, c.mpAfter) << c.mp << "/" << c.mpMax;
  }
}

TEST_F(TournamentTest, OnlyServingFreeLivingGeneralsEnterHoweverStrong) {
  AddServing(17, 100);
  General& dead = AddGeneral("死", "甲", 250);
  dead.Active = 0;
  General& prisoner = AddGeneral("囚", "甲", 240);
  prisoner.Prison = 1;
  AddGeneral("野", "", 230);
  // G0 to G16 run from 100 down to 84, so this one ties with G15 for the sixteenth place.
  General& tiedLast = AddGeneral("平", "乙", 85);  // as strong as G15, later in the table
  tiedLast.HP = 1;
  General& tired = Gen(3);
  // Worn down before the draw: being drawn is what fills HP and MP up, whereas tiedLast keeps his
  // 1.
  tired.HP = 7;
  tired.MP = 1;
  Draw();
  std::set<int> entrants;
  for (const GeneralMatch& m : state.generalMatchList) entrants.insert(m.gIdx);
  std::set<int> expected;
  for (int i = 0; i < 16; ++i) expected.insert(i);  // G16 is weaker; equal strength: table order
  EXPECT_EQ(entrants, expected);
  EXPECT_EQ(tired.HP, tired.HPMax);
  EXPECT_EQ(tired.MP, tired.MPMax);
  EXPECT_EQ(tiedLast.HP, 1);  // not drawn, not touched
}

TEST_F(TournamentTest, FewerThanTwoEntrantsAreNoTournament) {
  // The same tournament object is drawn again for each count, so InitGenerals has to replace the
  // earlier lists. After the loop it holds the draw of two, which the rest of the test plays.
  for (int n : {0, 1, 2}) {
    data::Info::Reset();
    AddKing("甲");
    AddServing(n);
    Draw();
    EXPECT_EQ(state.HasEnoughEntrants(), n >= 2) << n;
  }
  // Two: a bracket each, and their final is the only duel.
  EXPECT_EQ(PlayOut(WarSide::Left), (std::vector<Duel>{{WarSide::Center, 0, 0, 0}}));
  // The top bracket's general stands on the left in the final and loses it, so the other bracket
  // supplies the champion.
  EXPECT_EQ(state.GetFinalists().champion, state.downGeneralList[0].gIdx);
}

TEST_F(TournamentTest, BlowsOfStrengthHundredAgainstSixty) {
  struct Case {
    int mine, enemy;
    std::vector<int> draws;
    int damage;
    // The ranges requested from the random source, upper end excluded. A miss asks for the hit
    // draw alone; a hit asks for a divisor as well.
    std::vector<std::pair<int, int>> asked;
  };
  const std::pair<int, int> hit{0, 100}, strong{7, 10}, weak{8, 11};
  // A draw below the chance hits, so at 85 percent 84 hits and 85 misses. Damage is the sum of
  // both strengths over the divisor, 160 / 7 = 22. A miss deals 3, and equal strengths use the
  // weaker side's divisors: 10 / 10 = 1 is raised to 3.
  const Case cases[] = {
      {100, 60, {84, 7}, 160 / 7, {hit, strong}},  // chance 70 + 15
      {100, 60, {84, 9}, 160 / 9, {hit, strong}},
      {100, 60, {85}, 3, {hit}},
      {60, 100, {54, 8}, 160 / 8, {hit, weak}},  // chance 70 - 15
      {60, 100, {54, 10}, 160 / 10, {hit, weak}},
      {60, 100, {55}, 3, {hit}},
      {5, 5, {0, 10}, 3, {hit, weak}},            // a hit deals 3 at least
      {100, 0, {99, 7}, 100 / 7, {hit, strong}},  // chance 100: every draw hits
  };
  for (const Case& c : cases) {
    campaigntest::ScriptedRandom draws(c.draws);
    Ctrl().SetRandomSource(&draws);
    EXPECT_EQ(Tournament::GetDamage(c.mine, c.enemy), c.damage) << c.mine << " vs " << c.enemy;
    EXPECT_EQ(draws.Asked(), c.asked) << c.mine << " vs " << c.enemy;
    EXPECT_TRUE(draws.Empty());
  }
  // The scripted source of the last case is gone by now, so the control must get the fixture's own
  // source back before anything else draws.
  Ctrl().SetRandomSource(&random);
}

TEST_F(TournamentTest, AnAutomaticDuelFightsExchangesOnRealHP) {
  struct Case {
    const char* what;
    int leftHP, rightHP;
    std::vector<int> draws;  // per exchange: the left blow's draws, then the right one's
    bool leftWins;
    int leftAfter, rightAfter;
  };
  // Both 100 strong: chance 70, divisor 8..10, a hit deals 200 / 8 = 25.
  const Case cases[] = {
      {"both fall, the left had more", 20, 10, {0, 8, 0, 8}, true, 20, 0},
      {"both fall, equal HP: the right", 10, 10, {0, 8, 0, 8}, false, 0, 10},
      {"both fall, the right had more", 5, 6, {0, 8, 0, 8}, false, 0, 6},
      {"two exchanges", 30, 30, {0, 8, 99, 0, 8, 99}, true, 24, 0},
  };
  // Both blows of an exchange are struck even if the first one fells its target. When both fall,
  // the one who had more HP wins and keeps what he brought. In the last case 30 against 30 becomes
  // 27 against 5, then 24 against 0.
  for (const Case& c : cases) {
    data::Info::Reset();
    AddKing("甲");
    General& l = AddGeneral("L", "甲", 100);
    General& r = AddGeneral("R", "甲", 100);
    l.HP = c.leftHP;
    r.HP = c.rightHP;
    random.Push(c.draws);
    // The arguments are record indexes, but the result is the winner's Sequence.
    EXPECT_EQ(Tournament::SoloResult(World(), 0, 1), c.leftWins ? l.Sequence : r.Sequence) << c.what;
    EXPECT_EQ(l.HP, c.leftAfter) << c.what;
    EXPECT_EQ(r.HP, c.rightAfter) << c.what;
    EXPECT_TRUE(random.Empty()) << c.what;
  }
}

TEST_F(TournamentTest, AnAutomaticDuelWithAFallenGeneralChangesNothing) {
  AddServing(4);
  Draw();
  state.CheckCurrentSide();
  ASSERT_EQ(state.CheckCurrentIdx(World()), Next::Duel);
  General& left = state.GetGeneralInfo(World(), WarSide::Left);
  General& right = state.GetGeneralInfo(World(), WarSide::Right);
  // A fallen general cannot fight, so AutoSolo must return an empty result before it touches HP,
  // the losing side or the bracket.
  left.HP = 0;
  War::Instance().loseSide = WarSide::None;
  EXPECT_FALSE(state.AutoSolo(World(), left, right).has_value());
  EXPECT_EQ(right.HP, right.HPMax);
  EXPECT_EQ(War::Instance().loseSide, WarSide::None);
  EXPECT_EQ(Current(), (Duel{WarSide::Left, 0, 0, 1}));
  EXPECT_TRUE(state.topGeneralList[0].win);
  EXPECT_TRUE(state.topGeneralList[1].win);
}

TEST_F(TournamentTest, ABattleResultBeatsOneAndAdvancesTheOther) {
  struct Case {
    WarSide lose;
    bool leftWin, rightWin;
    int leftRound, rightRound;
    Duel next;
  };
  // A named loser loses his win mark and stays in round 1, while the other enters round 2 and the
  // next pair comes up. None and Center name no loser in a bracket duel, so nothing changes and
  // the return value is still Duel.
  const Case cases[] = {
      {WarSide::Left, false, true, 1, 2, {WarSide::Left, 1, 2, 3}},
      {WarSide::Right, true, false, 2, 1, {WarSide::Left, 1, 2, 3}},
      {WarSide::None, true, true, 1, 1, {WarSide::Left, 0, 0, 1}},  // the same pair again
      {WarSide::Center, true, true, 1, 1, {WarSide::Left, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    data::Info::Reset();
    AddKing("甲");
    AddServing(8);
    Draw();
    state.CheckCurrentSide();
    ASSERT_EQ(state.CheckCurrentIdx(World()), Next::Duel);
    EXPECT_EQ(state.SoloContinue(World(), c.lose), Next::Duel);
    EXPECT_EQ(state.topGeneralList[0].win, c.leftWin) << static_cast<int>(c.lose);
    EXPECT_EQ(state.topGeneralList[1].win, c.rightWin) << static_cast<int>(c.lose);
    EXPECT_EQ(state.topGeneralList[0].round, c.leftRound) << static_cast<int>(c.lose);
    EXPECT_EQ(state.topGeneralList[1].round, c.rightRound) << static_cast<int>(c.lose);
    EXPECT_EQ(Current(), c.next) << static_cast<int>(c.lose);
  }
}

TEST_F(TournamentTest, SkippedDuelsKeepTheBattleContextAndHPUntilTheCloseRestoresAll) {
  AddServing(16);
  for (int g = 0; g < 16; ++g) {
    Gen(g).SoldierCur = Gen(g).SoldierMax = 40 + g;
    Gen(g).KnightCur = Gen(g).KnightMax = 10;
  }
  Draw();
  state.CheckCurrentSide();
  ASSERT_EQ(state.CheckCurrentIdx(World()), Next::Duel);
  // The two escape settings differ so that the checks tell them apart: in this duel the left side
  // follows the AI setting and the right side the player's.
  data::Setup::Instance().aiSoloEscapeBan = true;
  data::Setup::Instance().playerSoloEscapeBan = false;
  data::Setup::Instance().soloSkillBan = true;
  War& war = War::Instance();
  war.leftDefense = war.rightDefense = 30;

  // The first duel, G15 (135) against G13 (137), written and then skipped.
  General& left = state.GetGeneralInfo(World(), WarSide::Left);
  General& right = state.GetGeneralInfo(World(), WarSide::Right);
  state.WriteDuel(World(), war);
  EXPECT_EQ(war.leftGeneral, &left);
  EXPECT_EQ(war.rightGeneral, &right);
  EXPECT_TRUE(war.isSolo);
  EXPECT_EQ(war.leftDefense, 0);
  EXPECT_EQ(war.rightDefense, 0);
  ASSERT_TRUE(war.leftGeneralBake.has_value());
  EXPECT_EQ(war.leftGeneralBake->BaseSTR, left.BaseSTR);
  ASSERT_TRUE(war.rightGeneralBake.has_value());
  EXPECT_TRUE(war.leftEscapeBan);
  EXPECT_FALSE(war.rightEscapeBan);
  EXPECT_TRUE(war.leftSkillBan && war.rightSkillBan);
  // A duel is fought without troops, so WriteDuel empties the current numbers and leaves the
  // maxima, from which the close refills them.
  EXPECT_EQ(left.SoldierCur + left.KnightCur + right.SoldierCur + right.KnightCur, 0);

  // Three exchanges: the left hits (272 / 8 = 34) and the right misses (3).
  random.Push({0, 8, 99, 0, 8, 99, 0, 8, 99});
  // Equal to 100 - 3 * 3 = 91 for the left, while three hits of 34 make 102 and fell the right.
  // AutoSolo also applies the result, so the next pair is already current when it returns.
  ASSERT_EQ(state.AutoSolo(World(), left, right), Next::Duel);
  EXPECT_TRUE(random.Empty());
  EXPECT_EQ(war.loseSide, WarSide::Right);
  const int carried = left.HP;
  EXPECT_EQ(carried, 91);
  EXPECT_EQ(right.HP, 0);
  EXPECT_TRUE(war.isSolo);  // left set for the battle front to clear

  // The rest of the tournament by battle results; the first winner comes back with the HP he kept.
  std::vector<Duel> rest;
  Next next = Next::Duel;
  bool sawCarried = false;
  while (next == Next::Duel) {
    // Taken again at each duel he fights on the left, so the last one decides: his HP must still
    // be 91 there, without a refill between rounds.
    if (&state.GetGeneralInfo(World(), WarSide::Left) == &left) sawCarried = left.HP == carried;
    rest.push_back(Current());
    next = state.SoloContinue(World(), WarSide::Right);
  }
  EXPECT_TRUE(sawCarried);
  EXPECT_EQ(rest.size(), 14u);
  EXPECT_EQ(left.SoldierCur, 0);

  const Tournament::Finalists f = state.GetFinalists();
  General& champion = Gen(f.champion);
  General& runnerUp = Gen(f.runnerUp);
  champion.AddSTR = 100;  // far past any usual limit: the reward still adds
  // The champion's maximum grows by 5 and his HP is filled to the new maximum, so the close has to
  // raise it before it refills.
  champion.HPMax = 995;
  const int runnerAdd = runnerUp.AddSTR;
  state.matchState = 1;
  state.isMatchBegin = true;
  state.CloseSolo(World(), f.champion, f.runnerUp);
  for (int g = 0; g < 16; ++g) {
    EXPECT_EQ(Gen(g).MP, Gen(g).MPMax) << g;
    EXPECT_EQ(Gen(g).SoldierCur, Gen(g).SoldierMax) << g;
    EXPECT_EQ(Gen(g).KnightCur, Gen(g).KnightMax) << g;
    if (g != f.champion) {
      EXPECT_EQ(Gen(g).HP, Gen(g).HPMax) << g;
    }
  }
  EXPECT_EQ(champion.AddSTR, 101);
  EXPECT_EQ(champion.HPMax, 1000);
  EXPECT_EQ(champion.HP, 1000);
  EXPECT_EQ(runnerUp.AddSTR, runnerAdd + 1);
  EXPECT_TRUE(state.generalMatchList.empty() && state.topGeneralList.empty() && state.downGeneralList.empty());
  EXPECT_EQ(state.matchState, 0);
  EXPECT_FALSE(state.isMatchBegin);
  // The close leaves the state on the first pair of the left bracket, unlike Reset, which goes
  // back to no side and positions 0 and 0.
  EXPECT_EQ(state.side, WarSide::Left);
  EXPECT_EQ(state.currentRound, 0);
  EXPECT_EQ(state.currentIdx.left, 0);
  EXPECT_EQ(state.currentIdx.right, 1);
}

}  // namespace
