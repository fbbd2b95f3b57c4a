// The rules of the battle front without pictures: the pair of each bout, the stratagems drawn for it, the
// capture of a beaten general, the outcome of a bout told as lines, and the settlement of the whole war.
// Every draw goes through the campaign controller's random source.
#pragma once

#include <string>
#include <vector>

#include "campaign/War.h"

namespace ToWarScene {

using campaign::War;
using campaign::WarSide;

// What follows the last line of an outcome.
enum class WarEnd {
  None,             // the war goes on
  Won,              // won, no enemy captured: settle and back to the map
  WonWithCaptives,  // won with captives: the captives screen decides their fate first
  Lost,             // lost: settle and back to the map
};

// One line of an outcome, said by a general (general-table index; -1 when the side has no commander).
struct Line {
  int speaker = -1;
  std::string text;
};

// The lines told after a bout, in order, and what follows the last tap.
struct Outcome {
  std::vector<Line> lines;
  WarEnd end = WarEnd::None;
};

// How a war opens.
enum class Opening {
  Bouts,       // both sides have generals: the first pair is drawn
  WonAtOnce,   // the computer's side has none: the war is won without a bout
  LostAtOnce,  // the player's side has none: the war is lost without a bout
};

// Whether the side still has a general who may fight (Left: the computer's list; any other: the player's).
bool HasAvailable(const War& war, WarSide side);
bool LeftFlag(const War& war);
bool RightFlag(const War& war);

// The first entry: a uniform pair from both lists, the duel flag cleared, both stratagems drawn. A side
// without generals draws nothing and opens the war as won or lost at once.
Opening OpenWar(War& war);

// A side's stratagem: one of its strategist's unlocked stratagems, uniformly (repeats count twice), or
// stratagem 1 when he has none or the side has no strategist.
int DrawPolicy(int wiseIdx);
// Both sides, left first.
void SetAllPolicy(War& war);
void SetLeftPolicy(War& war);

// The next enemy general, uniformly among the available ones; false, and the previous one stays, when
// none is left.
bool SetLeft(War& war);

// Whether the computer's stratagem makes the enemy general be drawn anew until the bout is committed.
bool DrawsEnemyEveryFrame(const War& war);

// Whether the general who lost the last battle is taken: a fled loser (the flight flag is cleared), a boss
// war and a loser whose HP is above 0 are not; an enemy whose capture needs an item is taken only while a
// general of his side wears it; then a roll on his fatigue (+10 when stronger than the winner, else +30,
// within 20 to 100); a temporary special general (Boss 2) never.
bool CheckPrison(War& war);

// " name1 name2" of the side's generals captured in this war, in list order; "" for none.
std::string HasPrison(const War& war, WarSide side);
void ReleasePrion(War& war, WarSide side);

// The bout just fought, settled: fatigue and experience, the winner's spoils, the capture, and the lines
// that tell it. Any loser but the player's general counts as the player's win. Clears the duel flag.
Outcome SettleBout(War& war);
// The two halves of SettleBout after the experience and the spoils.
Outcome Win(War& war, const std::string& dropStr);
Outcome Lose(War& war);

// The duel challenge: one challenge spent whatever the answer; false when duels are switched off or no
// challenge is left.
bool SpendChallenge(War& war);

// The retreat's line; the war is then lost.
Outcome Retreat(War& war);

// The settlement of the whole war by its kind (the campaign's war rules), then isWarOver.
void WinWar(War& war);
void LoseWar(War& war);

}  // namespace ToWarScene
