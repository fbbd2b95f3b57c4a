/*
 * Runs a knockout of up to 16 generals in two brackets and a final. InitGenerals fills the lists,
 * CheckCurrentSide picks the bracket and round from them, and CheckCurrentIdx turns that into a
 * pair or reports the end. After a duel, SoloContinue writes the result into the pair's entries
 * and repeats both checks, so the win and round values carry all progress. A duel settled by
 * AutoSolo takes HP from the generals' own records, so wounds last into later rounds.
 */
#include "campaign/Tournament.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "data/Setup.h"

namespace campaign {
namespace {

using data::InfoBean::General;

// The callers count hi as excluded: RandomList passes size + 1 to reach the positions from 0 to
// size.
int Draw(int lo, int hi) { return Controller::Instance().Random().Range(lo, hi); }

// Limits v to [0, most]; a maximum below 0 counts as 0.
int ClampHP(int v, int most) { return std::max(0, std::min(v, std::max(most, 0))); }

bool Has(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// The smallest round below the bracket winner's among the unbeaten entries; kBracketWinner when none.
int LowestOpenRound(const std::vector<GeneralMatch>& list) {
  // Starting at the winner's round makes 4 the answer for an empty and for a finished bracket
  // alike, since an entry at round 4 never lowers it.
  int lowest = Tournament::kBracketWinner;
  for (const GeneralMatch& m : list)
    if (m.win && m.round < lowest) lowest = m.round;
  return lowest;
}

// The first two positions of unbeaten entries in the round.
std::vector<int> OpenInRound(const std::vector<GeneralMatch>& list, int round) {
  std::vector<int> found;
  for (int i = 0; i < static_cast<int>(list.size()) && found.size() < 2; ++i)
    if (list[static_cast<size_t>(i)].round == round && list[static_cast<size_t>(i)].win) found.push_back(i);
  return found;
}

int FirstUnbeaten(const std::vector<GeneralMatch>& list) {
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[static_cast<size_t>(i)].win) return i;
  return 0;
}

}  // namespace

Tournament& Tournament::Instance() {
  static Tournament state;
  return state;
}

// The start year is excluded by itself because a difference of 0 divides evenly, and the test of
// matchYear prevents a division by zero. With a start in 190 and an interval of 3, 193 and 196 are
// due.
bool Tournament::IsDue(int year, int startYear) const {
  if (year == startYear || matchYear <= 0) {
    return false;
  }
  return (year - startYear) % matchYear == 0;
}

void Tournament::DecideAtYearEnd(int year, int startYear) { matchState = IsDue(year, startYear) ? 1 : 0; }

void Tournament::Reset() { *this = Tournament(); }

// The index is the marker number that GetFlagId returns. Beaten entries keep their places, so a
// later marker lists each position whose general could have come through: positions 1 and 2 give
// marker 4.
const std::vector<IdxClass>& Tournament::IdxList() {
  static const std::vector<IdxClass> list = {
      {{0}, {1}}, {{2}, {3}}, {{4}, {5}}, {{6}, {7}}, {{0, 1}, {2, 3}}, {{4, 5}, {6, 7}}, {{0, 1, 2, 3}, {4, 5, 6, 7}},
  };
  return list;
}

void Tournament::InitGenerals(data::Info& info) {
  generalMatchList.clear();
  topGeneralList.clear();
  downGeneralList.clear();
  std::vector<General*> sorted;
  for (int g = 0; g < info.GeneralCount(); ++g) sorted.push_back(&info.GetGeneralInfo(g));
  // Stable, so that among equally strong generals the table order decides and a seed repeats.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const General* a, const General* b) { return a->STR() > b->STR(); });
  for (General* g : sorted) {
    if (g->Active == 0 || g->Prison == 1 || g->King.empty()) continue;
    g->HP = g->HPMax;
    g->MP = g->MPMax;
    generalMatchList.push_back({g->Sequence - 1, 1, true});
    if (static_cast<int>(generalMatchList.size()) == kEntrants) break;
  }
  generalMatchList = RandomList(generalMatchList);
  // Even places go to the upper bracket and odd ones to the lower, so 5 entrants are split into 3
  // and 2.
  for (size_t i = 0; i < generalMatchList.size(); ++i)
    (i % 2 == 0 ? topGeneralList : downGeneralList).push_back({generalMatchList[i].gIdx, 1, true});
}

std::vector<GeneralMatch> Tournament::RandomList(const std::vector<GeneralMatch>& list) {
  std::vector<GeneralMatch> result;
  result.reserve(list.size());
  for (const GeneralMatch& m : list) {
    // A list of n entries has n + 1 places, the last being its end, so an entry can also be
    // appended.
    const int at = Draw(0, static_cast<int>(result.size()) + 1);
    result.insert(result.begin() + at, m);
  }
  return result;
}

void Tournament::CheckCurrentSide() {
  int a = LowestOpenRound(topGeneralList);
  if (a < kBracketWinner) {
    side = WarSide::Left;
    currentRound = a;
    return;
  }
  // The lower bracket opens only once the upper has no unbeaten entry below round 4. When both are
  // done, a is 4, the round of the final.
  a = LowestOpenRound(downGeneralList);
  side = a < kBracketWinner ? WarSide::Right : WarSide::Center;
  currentRound = a;
}

// Needs side and currentRound from CheckCurrentSide. Each bye raises one round, so the loop ends.
// With three in the upper bracket, positions 0 and 1 fight, 2 gets a bye to round 2 and meets the
// winner there; whoever wins stands alone in round 3 and gets a bye to round 4.
Tournament::Next Tournament::CheckCurrentIdx(data::Info& info) {
  while (true) {
    if (IsSoloOver()) return Next::Over;
    bool bye = false;
    for (WarSide bracket : {WarSide::Left, WarSide::Right}) {
      if (side != bracket) continue;
      std::vector<GeneralMatch>& list = bracket == WarSide::Left ? topGeneralList : downGeneralList;
      std::vector<int> found = OpenInRound(list, currentRound);
      if (found.size() == 2) {
        currentIdx = {found[0], found[1]};
        return Next::Duel;
      }
      if (found.size() == 1) {
        GeneralMatch& lone = list[static_cast<size_t>(found[0])];
        ++lone.round;
        ReducePower(info.GetGeneralInfo(lone.gIdx));
        CheckCurrentSide();
        bye = true;
        break;
      }
      side = bracket == WarSide::Left ? WarSide::Right : WarSide::Center;
    }
    if (bye) continue;
    if (side == WarSide::Center) {
      currentIdx = {FirstUnbeaten(topGeneralList), FirstUnbeaten(downGeneralList)};
      return Next::Duel;
    }
    // No part of the tournament is left to play (a side outside the three parts): nothing to pair.
    return Next::Over;
  }
}

bool Tournament::IsSoloOver() const {
  int open = 0;
  for (const auto* list : {&topGeneralList, &downGeneralList})
    for (const GeneralMatch& m : *list)
      if (m.win) ++open;
  return open < 2;
}

// HP and MP are judged apart. An HPMax of 101 leaves 50, and a second bye in a row then changes
// nothing, because 50 is already below full.
void Tournament::ReducePower(General& general) {
  if (general.HP >= general.HPMax) general.HP = general.HPMax / 2;
  if (general.MP >= general.MPMax) general.MP = general.MPMax / 2;
}

int Tournament::GetFlagId() const {
  const std::vector<IdxClass>& list = IdxList();
  for (size_t k = 0; k < list.size(); ++k)
    if (Has(list[k].leftList, currentIdx.left) && Has(list[k].rightList, currentIdx.right)) return static_cast<int>(k);
  return 0;
}

// Only the lower bracket takes its left fighter from the lower list, and in RightEntry only the
// upper bracket uses the upper list, so the final pairs one entry of each.
GeneralMatch& Tournament::LeftEntry() {
  std::vector<GeneralMatch>& list = side == WarSide::Right ? downGeneralList : topGeneralList;
  return list.at(static_cast<size_t>(currentIdx.left));
}

GeneralMatch& Tournament::RightEntry() {
  std::vector<GeneralMatch>& list = side == WarSide::Left ? topGeneralList : downGeneralList;
  return list.at(static_cast<size_t>(currentIdx.right));
}

General& Tournament::GetGeneralInfo(data::Info& info, WarSide whichSide) {
  return info.GetGeneralInfo(whichSide == WarSide::Left ? LeftEntry().gIdx : RightEntry().gIdx);
}

void Tournament::WriteDuel(data::Info& info, War& war) {
  General& left = GetGeneralInfo(info, WarSide::Left);
  General& right = GetGeneralInfo(info, WarSide::Right);
  war.SetLeftGeneral(left.Sequence - 1);
  war.SetRightGeneral(right.Sequence - 1);
  war.leftDefense = 0;
  war.rightDefense = 0;
  war.isSolo = true;
  war.BakeGeneral();
  left.SoldierCur = left.KnightCur = 0;
  right.SoldierCur = right.KnightCur = 0;
  const data::Setup& setup = data::Setup::Instance();
  // RecGeneral clears these four bans through War::ClearPolicy, so they are written anew for each
  // duel.
  war.leftEscapeBan = setup.aiSoloEscapeBan;
  war.rightEscapeBan = setup.playerSoloEscapeBan;
  war.leftSkillBan = setup.soloSkillBan;
  war.rightSkillBan = setup.soloSkillBan;
}

std::optional<Tournament::Next> Tournament::AutoSolo(data::Info& info, General& leftG, General& rightG) {
  const int r = SoloResult(info, leftG.Sequence - 1, rightG.Sequence - 1);
  if (r == -1) return std::nullopt;
  War& war = War::Instance();
  war.loseSide = r == leftG.Sequence ? WarSide::Right : WarSide::Left;
  return SoloContinue(info, war.loseSide);
}

int Tournament::SoloResult(data::Info& info, int leftIdx, int rightIdx) {
  General& left = info.GetGeneralInfo(leftIdx);
  General& right = info.GetGeneralInfo(rightIdx);
  if (left.HP <= 0 || right.HP <= 0) return -1;
  while (true) {
    // Both blows are drawn before either lands, so a general who falls in this exchange still
    // strikes. Each blow is at least 3, which brings the fight to an end.
    const int dL = GetDamage(left.STR(), right.STR());
    const int dR = GetDamage(right.STR(), left.STR());
    const int leftBefore = left.HP;
    const int rightBefore = right.HP;
    left.HP = ClampHP(left.HP - dR, left.HPMax);
    right.HP = ClampHP(right.HP - dL, right.HPMax);
    if (left.HP == 0 && right.HP > 0) return right.Sequence;
    if (left.HP > 0 && right.HP == 0) return left.Sequence;
    if (left.HP == 0 && right.HP == 0) {
      // When both fall, the one with more HP before the exchange wins and gets that HP back; a tie
      // goes to the right. With 10 against 8 and both struck for 12, the left wins with 10.
      if (leftBefore > rightBefore) {
        left.HP = leftBefore;
        return left.Sequence;
      }
      right.HP = rightBefore;
      return right.Sequence;
    }
  }
}

// Strength 90 against 60 differs by 30, a bonus of 13: the stronger hits at 83 in 100 for 150 / 7
// to 150 / 9, that is 21 to 16, and the weaker at 57 for 18 to 15. Equal strengths take the second
// branch, at 70. A miss still costs 3.
int Tournament::GetDamage(int mineStr, int enemyStr) {
  int chance = 0;
  int divisorLo = 0;
  if (mineStr > enemyStr) {
    chance = std::clamp(70 + GetAttackExtraChance(mineStr, enemyStr), 30, 100);
    divisorLo = 7;
  } else {
    chance = std::clamp(70 - GetAttackExtraChance(enemyStr, mineStr), 20, 100);
    divisorLo = 8;
  }
  if (Draw(0, 100) >= chance) return 3;
  const int divisor = Draw(divisorLo, divisorLo + 3);
  // In 64 bits: strengths raised without limit by many tournaments still add up safely.
  const long long hit = (static_cast<long long>(mineStr) + enemyStr) / divisor;
  return static_cast<int>(std::clamp<long long>(hit, 3, 1'000'000'000));
}

int Tournament::GetAttackExtraChance(int max, int min) {
  const long long d = static_cast<long long>(max) - min;
  struct Step {
    int above;
    int extra;
  };
  static constexpr Step kSteps[] = {{90, 30}, {80, 28}, {70, 25}, {60, 23}, {50, 20},
                                    {40, 18}, {30, 15}, {20, 13}, {10, 10}};
  // The first match wins, so the steps must stay in falling order. The bounds are exclusive: a
  // difference of 10 gives 0 and 11 gives 10.
  for (const Step& s : kSteps)
    if (d > s.above) return s.extra;
  return 0;
}

void Tournament::SoloResult(WarSide loseSide) {
  if (loseSide != WarSide::Left && loseSide != WarSide::Right) return;
  GeneralMatch& left = LeftEntry();
  GeneralMatch& right = RightEntry();
  GeneralMatch& winner = loseSide == WarSide::Left ? right : left;
  GeneralMatch& loser = loseSide == WarSide::Left ? left : right;
  // The beaten entry is only marked, as removing it would shift the positions that currentIdx and
  // IdxList rely on.
  loser.win = false;
  winner.win = true;
  ++winner.round;
}

Tournament::Next Tournament::SoloContinue(data::Info& info, WarSide loseSide) {
  SoloResult(loseSide);
  CheckCurrentSide();
  return CheckCurrentIdx(info);
}

// Call it after the final and before CloseSolo empties the lists. currentIdx still holds the
// final's pair, because CheckCurrentIdx reports Over before writing it.
Tournament::Finalists Tournament::GetFinalists() const {
  const GeneralMatch& top = topGeneralList.at(static_cast<size_t>(currentIdx.left));
  const GeneralMatch& down = downGeneralList.at(static_cast<size_t>(currentIdx.right));
  return top.win ? Finalists{top.gIdx, down.gIdx} : Finalists{down.gIdx, top.gIdx};
}

void Tournament::CloseSolo(data::Info& info, int winnerIdx, int loserIdx) {
  // The entrants are restored before their list is cleared and before the rewards, so a champion
  // with HPMax 100 ends at 105 of 105. matchYear keeps its value here, unlike in Reset.
  for (const GeneralMatch& m : generalMatchList) {
    General& g = info.GetGeneralInfo(m.gIdx);
    g.HP = g.HPMax;
    g.MP = g.MPMax;
    g.SoldierCur = g.SoldierMax;
    g.KnightCur = g.KnightMax;
  }
  generalMatchList.clear();
  topGeneralList.clear();
  downGeneralList.clear();
  currentRound = 0;
  currentIdx = {0, 1};
  side = WarSide::Left;
  matchState = 0;
  isMatchBegin = false;
  // The rewards go beyond the usual limits on purpose.
  General& champion = info.GetGeneralInfo(winnerIdx);
  champion.AddSTR += 1;
  champion.HPMax += 5;
  champion.HP += 5;
  info.GetGeneralInfo(loserIdx).AddSTR += 1;
}

}  // namespace campaign
