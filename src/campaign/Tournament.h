// The duel tournament held every third year: the state that outlives scene switches (whether one is due, the
// entrants, the two brackets and the pair now fighting) and the rules that draw the entrants, pair them, give
// the byes, settle a duel at once and close the tournament. It lives in memory only and is not part of a
// saved game. The scene shows it; the rules here need no screen.
#pragma once

#include <optional>
#include <vector>

#include "campaign/War.h"
#include "data/Info.h"

namespace campaign {

// One entrant in one list. An entry whose round is 4 has won its bracket; a beaten entry stays in its list.
struct GeneralMatch {
  int gIdx = 0;     // record index of the general
  int round = 1;    // +1 for each won duel and each bye
  bool win = true;  // false once beaten
};

// The current pair as positions in the bracket lists; in the final, left is a position in the upper list and
// right one in the lower list.
struct CurrentIdx {
  int left = 0;
  int right = 0;
};

// One duel marker of a bracket's tree: the bracket positions that can stand on its left and on its right.
struct IdxClass {
  std::vector<int> leftList;
  std::vector<int> rightList;
};

class Tournament {
 public:
  static constexpr int kEntrants = 16;
  static constexpr int kBracketWinner = 4;  // the round of an entry that has won its bracket

  // The one process-wide state, kept for the whole run.
  static Tournament& Instance();

  int matchYear = 3;   // the interval of the tournament in years
  int matchState = 0;  // 1 while a tournament is due or running, else 0
  // The part being played: Left the upper bracket, Right the lower one, Center the final.
  WarSide side = WarSide::None;
  std::vector<GeneralMatch> generalMatchList;  // the entrants in drawn order, restored at the end
  std::vector<GeneralMatch> topGeneralList;    // the upper bracket
  std::vector<GeneralMatch> downGeneralList;   // the lower bracket
  int currentRound = 0;                        // 1 to 3 in a bracket, 4 in the final
  CurrentIdx currentIdx;
  bool isMatchBegin = false;  // a duel went to the battle scene: the next opening continues this tournament

  // Whether the tournament falls into the year: never in the start year, then every matchYear years.
  bool IsDue(int year, int startYear) const;
  // The map's year end decides anew: matchState is 1 in a due year, else 0.
  void DecideAtYearEnd(int year, int startYear);
  bool IsDueOrRunning() const { return matchState != 0; }
  // Back to the creation values: nothing due or running, empty lists, the interval of 3 years.
  void Reset();

  // ---- Drawing and pairing ----

  // The seven duel markers of a bracket, first round, second round, bracket final.
  static const std::vector<IdxClass>& IdxList();

  // Draws the entrants: the 16 strongest serving generals (strength, strongest first; among equals table
  // order decides), each at full HP and MP, shuffled, then dealt alternately into the upper and the lower
  // bracket. Earlier lists are dropped.
  void InitGenerals(data::Info& info);
  // Whether there are enough entrants for a tournament (two at least, one in each bracket).
  bool HasEnoughEntrants() const { return generalMatchList.size() >= 2; }
  // The same entries in random order: each inserted at a uniformly drawn place of the list built so far.
  static std::vector<GeneralMatch> RandomList(const std::vector<GeneralMatch>& list);
  // Sets side and currentRound: the upper bracket round by round, then the lower one, then the final.
  void CheckCurrentSide();

  enum class Next { Duel, Over };
  // Finds the next duel, giving byes on the way (Duel: currentIdx holds the pair), or finds the
  // tournament over.
  Next CheckCurrentIdx(data::Info& info);
  // Fewer than two entries of both lists together are unbeaten.
  bool IsSoloOver() const;
  // The bye penalty: full HP becomes half of HPMax, full MP half of MPMax; below full stays as it is.
  static void ReducePower(data::InfoBean::General& general);
  // The marker of the current pair in its bracket's tree (0 when no marker matches).
  int GetFlagId() const;

  // The entries of the current pair: upper or lower list by the part being played.
  GeneralMatch& LeftEntry();
  GeneralMatch& RightEntry();
  // The general of the current pair on side Left or Right.
  data::InfoBean::General& GetGeneralInfo(data::Info& info, WarSide whichSide);

  // ---- Fighting a duel ----

  // The battle context of a duel between the current pair: the two generals, no defence, the duel flag,
  // the backups (taken before the troops go), no soldiers or knights, the bans of the rule constants.
  void WriteDuel(data::Info& info, War& war);
  // Settles a duel at once. Nothing happens (nullopt) when either general is at 0 HP or less; otherwise
  // War.loseSide is written and the tournament goes on (SoloContinue).
  std::optional<Next> AutoSolo(data::Info& info, data::InfoBean::General& leftG, data::InfoBean::General& rightG);
  // Fights exchanges on the generals' real HP; the winner's Sequence, or -1 when either starts at 0 HP.
  static int SoloResult(data::Info& info, int leftIdx, int rightIdx);
  // One blow (its draws: the hit, then the divisor on a hit); at least 3.
  static int GetDamage(int mineStr, int enemyStr);
  // The bonus to the hit chance for a strength difference of max - min.
  static int GetAttackExtraChance(int max, int min);
  // Applies War.loseSide to the current pair: Left or Right beats one and advances the other; any other
  // value changes nothing, so the same pair comes up again.
  void SoloResult(WarSide loseSide);
  // SoloResult, CheckCurrentSide, CheckCurrentIdx.
  Next SoloContinue(data::Info& info, WarSide loseSide);

  // ---- The end ----

  // The final's pair: the champion (the unbeaten one) and the runner-up, as record indexes.
  struct Finalists {
    int champion = 0;
    int runnerUp = 0;
  };
  Finalists GetFinalists() const;
  // Every entrant restored (HP, MP, soldiers, knights), the state reset for the next tournament, then the
  // champion's strength +1, HPMax +5 and HP +5 and the runner-up's strength +1, without limits.
  void CloseSolo(data::Info& info, int winnerIdx, int loserIdx);
};

}  // namespace campaign
