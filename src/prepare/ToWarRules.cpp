/*
 * Works out a war fought as bouts: it draws pairs and stratagems, settles each bout into lines to
 * tell, and reports the final result to the campaign controller. The functions keep no state of
 * their own; they read and change the War passed in. SettleBout credits the winner first, then
 * hands over to Win or Lose, which call CheckPrison once and read the availability flags to see
 * whether the war goes on. When it is over those two also free captives, while WinWar and LoseWar
 * apply the result to armies and cities.
 */
#include "prepare/ToWarRules.h"

#include <algorithm>
#include <exception>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"

namespace ToWarScene {
namespace {

namespace InfoBean = data::InfoBean;

campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
data::Info& World() { return data::Info::Instance(); }

// Callers use the result as an index into n entries, so they rule out an empty list before
// drawing.
int Draw(int n) { return Ctrl().Random().Range(0, n); }

const std::vector<bool>& FlagsOf(const War& war, WarSide side) {
  return side == WarSide::Left ? war.leftFlag : war.rightFlag;
}
const std::vector<InfoBean::General*>& ListOf(const War& war, WarSide side) {
  return side == WarSide::Left ? war.leftGeneralList : war.rightGeneralList;
}

// The item table's index of an item name; -2 for a name the table does not hold. An empty thing slot counts
// as -1, an empty weapon or horse slot as no item at all.
int ItemIndex(const std::string& name, bool thingSlot = false) {
  // The two empty values differ so that a search for -1 finds only an empty thing slot; an empty
  // weapon or horse gives -2, which SomeoneWears refuses to search for.
  if (name.empty()) return thingSlot ? -1 : -2;
  const int* idx = World().morvuIdx.Find(name);
  return idx ? *idx : -2;
}

// The number of items, the table loaded first when it is not.
int ItemCount() {
  data::Info& info = World();
  if (info.MorvuCount() == 0) {
    try {
      // Asking for entry 0 makes the table load. If that throws, the count is 0 and no item from 0
      // up passes the range test in SomeoneWears.
      info.GetMorvuInfo(0);
    } catch (const std::exception&) {
      return 0;
    }
  }
  return info.MorvuCount();
}

// Whether some general of the list wears item `item` (-1: has no thing).
bool SomeoneWears(const std::vector<InfoBean::General*>& list, int item) {
  if (item < -1 || item >= ItemCount()) return false;
  return std::any_of(list.begin(), list.end(), [item](const InfoBean::General* g) {
    return g && (ItemIndex(g->Weapon) == item || ItemIndex(g->Horse) == item || ItemIndex(g->Thing, true) == item);
  });
}

// The capture roll on a beaten general.
bool CaptureRoll(const InfoBean::General& loser, const InfoBean::General& winner) {
  if (loser.HP > 0) return false;
  // Fatigue 50 gives 60 for a loser stronger than the winner and 80 for one equal or weaker.
  // Fatigue 5 with +10 is 15 and is raised to 20; fatigue 90 with +30 is 120 and is cut to 100, a
  // certain hit.
  const int chance = std::clamp(loser.Tire + (loser.STR() > winner.STR() ? 10 : 30), 20, 100);
  // The draw comes before the Boss test, so a Boss 2 loser uses up a random number too.
  const bool hit = Draw(100) < chance;
  return hit && loser.Boss != 2;
}

const InfoBean::Wise* WiseAt(int idx) {
  if (idx < 0) return nullptr;
  try {
    return &World().GetWiseInfo(idx);
  } catch (const std::exception&) {
    return nullptr;
  }
}

Line Say(const War& war, std::string text) { return {war.rightMajor, std::move(text)}; }

}  // namespace

bool HasAvailable(const War& war, WarSide side) {
  const std::vector<bool>& flags = FlagsOf(war, side);
  return std::find(flags.begin(), flags.end(), true) != flags.end();
}
bool LeftFlag(const War& war) { return HasAvailable(war, WarSide::Left); }
bool RightFlag(const War& war) { return HasAvailable(war, WarSide::Right); }

Opening OpenWar(War& war) {
  war.isBegin = false;
  war.isSolo = false;
  // The player's list is tested first, so two empty lists give LostAtOnce. Both tests must precede
  // the draws, which need at least one entry.
  if (war.rightGeneralList.empty()) return Opening::LostAtOnce;
  if (war.leftGeneralList.empty()) return Opening::WonAtOnce;
  war.SetLeft(Draw(static_cast<int>(war.leftGeneralList.size())));
  war.SetRight(Draw(static_cast<int>(war.rightGeneralList.size())));
  SetAllPolicy(war);
  return Opening::Bouts;
}

int DrawPolicy(int wiseIdx) {
  if (wiseIdx < 0 || wiseIdx >= World().GeneralCount()) return 1;
  const std::vector<int> list = Ctrl().GetGeneralWise(wiseIdx).second;
  if (list.empty()) return 1;
  return list[static_cast<size_t>(Draw(static_cast<int>(list.size())))];
}

void SetAllPolicy(War& war) {
  war.leftPolicy = DrawPolicy(war.leftWise);
  war.rightPolicy = DrawPolicy(war.rightWise);
}

void SetLeftPolicy(War& war) { war.leftPolicy = DrawPolicy(war.leftWise); }

bool SetLeft(War& war) {
  std::vector<int> open;
  for (size_t i = 0; i < war.leftFlag.size() && i < war.leftGeneralList.size(); ++i)
    if (war.leftFlag[i]) open.push_back(static_cast<int>(i));
  if (open.empty()) return false;
  // Flags false, true, true give open = {1, 2}; a draw of 0 or 1 then selects general 1 or 2 of
  // the full list.
  war.SetLeft(open[static_cast<size_t>(Draw(static_cast<int>(open.size())))]);
  return true;
}

bool DrawsEnemyEveryFrame(const War& war) {
  const InfoBean::Wise* wise = WiseAt(war.leftPolicy);
  // Without an available enemy SetLeft has nobody to choose, so the effect counts as off.
  return wise && wise->Execute == 34 && LeftFlag(war);
}

bool CheckPrison(War& war) {
  // The flag is cleared ahead of the other tests, so one flight excuses one check and does not
  // carry over to the next.
  if (war.isEscape) {
    war.isEscape = false;
    return false;
  }
  if (war.type == 3) return false;
  if (!war.leftGeneral || !war.rightGeneral) return false;
  switch (war.loseSide) {
    case WarSide::Left: {
      const InfoBean::General& loser = *war.leftGeneral;
      // Captured is -1 when no item is needed, otherwise the item's index plus 1. A value of 5
      // asks for a wearer of item 4, and 0 asks for -1, a general with an empty thing slot.
      if (loser.Captured != -1 && !SomeoneWears(war.leftGeneralList, loser.Captured - 1)) return false;
      return CaptureRoll(loser, *war.rightGeneral);
    }
    case WarSide::Right: return CaptureRoll(*war.rightGeneral, *war.leftGeneral);
    default: return false;
  }
}

std::string HasPrison(const War& war, WarSide side) {
  std::string names;
  // Each name brings its own leading space, so the result can be joined straight onto a sentence,
  // and an empty string doubles as the test for no captives.
  for (const InfoBean::General* g : ListOf(war, side))
    if (g && g->IsPrion) names += " " + g->Name;
  return names;
}

void ReleasePrion(War& war, WarSide side) {
  for (InfoBean::General* g : side == WarSide::Left ? war.leftGeneralList : war.rightGeneralList)
    if (g) g->IsPrion = false;
}

Outcome SettleBout(War& war) {
  Outcome outcome;
  if (war.leftGeneral && war.rightGeneral) {
    data::Info& info = World();
    if (war.loseSide == WarSide::Right) {
      // Lose rolls for capture after this call, so the roll uses the fatigue that OneWin leaves
      // behind.
      Ctrl().OneWin(*war.leftGeneral, *war.rightGeneral);
      if (war.type != 3 && war.leftKing >= 0 && war.leftKing < info.KingCount())
        Ctrl().Drop(info.GetKingInfo(war.leftKing), *war.leftGeneral, *war.rightGeneral, war.leftCity, war.leftArmy);
      outcome = Lose(war);
    } else {
      Ctrl().OneWin(*war.rightGeneral, *war.leftGeneral);
      // Stays empty when the player has no valid king index, and Win then leaves the spoils out of
      // its wording.
      std::string drop;
      if (info.PlayerKing >= 0 && info.PlayerKing < info.KingCount())
        drop = Ctrl().Drop(info.PlayerInfo(), *war.rightGeneral, *war.leftGeneral, war.rightCity, war.rightArmy);
      outcome = Win(war, drop);
    }
  }
  war.isSolo = false;
  return outcome;
}

Outcome Win(War& war, const std::string& dropStr) {
  Outcome outcome;
  const std::string name = war.leftGeneral ? war.leftGeneral->Name : std::string();
  // Called once and kept: the check clears the flight flag and may make a draw, so a second call
  // could answer differently.
  const bool captured = CheckPrison(war);
  if (captured && war.leftGeneral) war.leftGeneral->IsPrion = true;
  if (LeftFlag(war)) {
    std::string m;
    if (dropStr.empty())
      m = captured ? "我军全胜！俘虏敌将" + name + "！！" : "我军大获全胜！！";
    else
      m = captured ? "我军全胜！俘虏敌将" + name + "，" + dropStr : "我军大获全胜，" + dropStr;
    outcome.lines.push_back(Say(war, m));
    return outcome;
  }
  // The last enemy is beaten: the captives are told together after the rescued.
  outcome.lines.push_back(Say(war, dropStr.empty() ? "我军大获全胜！！" : "我军大获全胜，" + dropStr));
  // Asked before ReleasePrion, which wipes the marks this line depends on.
  if (!HasPrison(war, WarSide::Right).empty()) outcome.lines.push_back(Say(war, "我们被俘的武将救回来了！"));
  ReleasePrion(war, WarSide::Right);
  // The marks build up over the bouts, so this holds the general taken just now along with those
  // taken earlier.
  const std::string captives = HasPrison(war, WarSide::Left);
  if (!captives.empty()) {
    outcome.lines.push_back(Say(war, "我们俘虏了敌方武将" + captives + "！"));
    outcome.end = WarEnd::WonWithCaptives;
  } else {
    outcome.end = WarEnd::Won;
  }
  return outcome;
}

Outcome Lose(War& war) {
  Outcome outcome;
  const std::string name = war.rightGeneral ? war.rightGeneral->Name : std::string();
  std::string m = "很遗憾，我军战败了....";
  if (CheckPrison(war) && war.rightGeneral) {
    war.rightGeneral->IsPrion = true;
    m = "我军战败，" + name + "将军被俘了....";
  }
  // CheckPrison refuses every capture in a boss war, so the line chosen above gives way to one in
  // which the general gets away wounded.
  if (war.type == 3) m = "我军战败了！" + name + "将军负伤逃了回来.....";
  if (RightFlag(war)) {
    outcome.lines.push_back(Say(war, m));
    return outcome;
  }
  // A lost war frees the enemy's captives, while the marks on the player's generals stay set after
  // the lines are made.
  ReleasePrion(war, WarSide::Left);
  outcome.lines.push_back(Say(war, "我军战败了...."));
  const std::string lost = HasPrison(war, WarSide::Right);
  if (!lost.empty()) {
    outcome.lines.push_back(Say(war, lost + "将军被敌军俘虏了...."));
    outcome.lines.push_back(Say(war, lost + "将军投靠敌军了！！"));
  }
  outcome.end = WarEnd::Lost;
  return outcome;
}

bool SpendChallenge(War& war) {
  if (!data::Setup::Instance().openSolo || war.soloNum <= 0) return false;
  war.soloNum -= 1;
  return true;
}

Outcome Retreat(War& war) {
  Outcome outcome;
  outcome.lines.push_back(Say(war, "情况不妙全军撤退...."));
  outcome.end = WarEnd::Lost;
  return outcome;
}

void WinWar(War& war) {
  campaign::Controller& ctrl = Ctrl();
  switch (war.type) {
    case 0:
      // The last argument tells who won: 1 for the army, 2 for the city. Here the player's army
      // beats the city, so 1; in type 1 the player's city holds against the enemy army, so 2.
      // LoseWar swaps the two values.
      if (war.rightArmy && war.leftCity) ctrl.ArmyVSCity(*war.rightArmy, war.leftCity->Sequence - 1, 1);
      break;
    case 1:
      if (war.leftArmy && war.rightCity) ctrl.ArmyVSCity(*war.leftArmy, war.rightCity->Sequence - 1, 2);
      break;
    case 2:
      // The winning army is passed first; LoseWar passes the same two the other way round.
      if (war.rightArmy && war.leftArmy) ctrl.ArmyVSArmy(*war.rightArmy, *war.leftArmy);
      break;
    case 3: ctrl.WinBoss(); break;
    default: break;
  }
  // Set for an unlisted type or an absent army or city too, so the war ends in each case.
  war.isWarOver = true;
}

void LoseWar(War& war) {
  campaign::Controller& ctrl = Ctrl();
  switch (war.type) {
    case 0:
      if (war.rightArmy && war.leftCity) ctrl.ArmyVSCity(*war.rightArmy, war.leftCity->Sequence - 1, 2);
      break;
    case 1:
      if (war.leftArmy && war.rightCity) ctrl.ArmyVSCity(*war.leftArmy, war.rightCity->Sequence - 1, 1);
      break;
    case 2:
      if (war.rightArmy && war.leftArmy) ctrl.ArmyVSArmy(*war.leftArmy, *war.rightArmy);
      break;
    case 3: ctrl.LoseBoss(); break;
    default: break;
  }
  war.isWarOver = true;
}

}  // namespace ToWarScene
