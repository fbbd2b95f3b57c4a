/*
 * Decides which hidden properties fire before a bout and writes their effects into the two
 * generals and the fields of their sides. SetHideProperties drives the step in three stages: the
 * generals' own slots, then their items through SetMorvuHide, then their troop types through
 * SetForceHide, with left before right in each. Own and item properties end in the same switch in
 * GetHideProperties. All stages work on the same two generals, so later effects build on what
 * earlier ones left. Changing the order changes the results and also which roll goes to which
 * test.
 */
#include "prepare/HideProperties.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/Setup.h"
#include "prepare/BoutRules.h"

namespace prepare {
namespace {

using campaign::War;
using campaign::WarSide;

enum class Meter { HP, MP };
enum class Flow { Rec, Sub };

// The shared body of the regeneration and drain setters: meter and flow choose one speed and
// amount pair of the side, and the rest of the method works on that pair alone.
void SaveRate(War& war, WarSide side, Meter meter, Flow flow, int effect, int base1, int min, int max) {
  // The fields arrive in a local value, so its members have to refer into war for the writes below
  // to last.
  campaign::WarSideFields own = war.Side(side);
  int& speed = meter == Meter::HP ? (flow == Flow::Rec ? own.GeneralHPRecSpeed : own.GeneralHPSubSpeed)
                                  : (flow == Flow::Rec ? own.GeneralMPRecSpeed : own.GeneralMPSubSpeed);
  int& amount = meter == Meter::HP ? (flow == Flow::Rec ? own.GeneralHPRec : own.GeneralHPSub)
                                   : (flow == Flow::Rec ? own.GeneralMPRec : own.GeneralMPSub);
  // A speed of 0 means not set yet. An effect of 0 therefore still writes the amount but leaves
  // the pair open for a later call.
  if (speed != 0) return;
  speed = effect;
  // A side without a general counts as a maximum of 0, so the amount ends at min.
  const int maximum = own.General ? (meter == Meter::HP ? own.General->HPMax : own.General->MPMax) : 0;
  // Integer division, then the limits. With base1 100 and limits 1 and 20, a maximum of 350 gives
  // 3, one of 80 gives 0 and is lifted to 1, and one of 2500 gives 25 and is cut to 20.
  int value = base1 == 0 ? 0 : maximum / base1;
  if (value < min) value = min;
  if (value > max) value = max;
  amount = value;
}

// The integer product value x percent / 100, truncated.
int ScaledBy(int value, int percent) { return static_cast<int>(static_cast<int64_t>(value) * percent / 100); }

void RaiseHPMax(War& war, WarSide side, InfoBean::General& general, int percent) {
  // Must come before RaiseMax, while the general still has his old HP and maximum.
  war.SaveHP(side);
  RaiseMax(general.HPMax, general.HP, percent);
}

void RaiseMPMax(War& war, WarSide side, InfoBean::General& general, int percent) {
  war.SaveMP(side);
  RaiseMax(general.MPMax, general.MP, percent);
}

// Properties 15 and 18: the enemy general loses HP and MP.
void Wound(InfoBean::General& enemy, int effect) {
  // Each meter is floored on its own. An effect of 35 turns 20 HP into -15 and then 10, while 40
  // HP becomes 5 and stays there.
  enemy.HP -= effect;
  FloorAtTen(enemy.HP);
  enemy.MP -= effect;
  FloorAtTen(enemy.MP);
}

}  // namespace

// This and the seven setters after it only fix the side, the meter and the flow for SaveRate; the
// numbers pass through unchanged.
void SaveLeftHPRec(War& war, int effect, int base1, int min, int max) {
  SaveRate(war, WarSide::Left, Meter::HP, Flow::Rec, effect, base1, min, max);
}
void SaveRightHPRec(War& war, int effect, int base1, int min, int max) {
  SaveRate(war, WarSide::Right, Meter::HP, Flow::Rec, effect, base1, min, max);
}
void SaveLeftMPRec(War& war, int effect, int base1, int min, int max) {
  SaveRate(war, WarSide::Left, Meter::MP, Flow::Rec, effect, base1, min, max);
}
void SaveRightMPRec(War& war, int effect, int base1, int min, int max) {
  SaveRate(war, WarSide::Right, Meter::MP, Flow::Rec, effect, base1, min, max);
}
void SaveLeftHPSub(War& war, int effect, int base1, int min, int max) {
  SaveRate(war, WarSide::Left, Meter::HP, Flow::Sub, effect, base1, min, max);
}
void SaveRightHPSub(War& war, int effect, int base1, int min, int max) {
  SaveRate(war, WarSide::Right, Meter::HP, Flow::Sub, effect, base1, min, max);
}
void SaveLeftMPSub(War& war, int effect, int base1, int min, int max) {
  SaveRate(war, WarSide::Left, Meter::MP, Flow::Sub, effect, base1, min, max);
}
void SaveRightMPSub(War& war, int effect, int base1, int min, int max) {
  SaveRate(war, WarSide::Right, Meter::MP, Flow::Sub, effect, base1, min, max);
}

// The effect sets only the speed. The amount is a hundredth of the general's maximum, so it
// reaches its ceiling of 20 from a maximum of 2000 upwards.
void SaveHPRec(War& war, WarSide side, int effect) {
  side == WarSide::Left ? SaveLeftHPRec(war, effect, 100, 1, 20) : SaveRightHPRec(war, effect, 100, 1, 20);
}
void SaveMPRec(War& war, WarSide side, int effect) {
  side == WarSide::Left ? SaveLeftMPRec(war, effect, 100, 1, 20) : SaveRightMPRec(war, effect, 100, 1, 20);
}
// Here side is the one that loses HP, so a caller acting for the other general passes the opposite
// side, as property 4 does.
void SaveHPSub(War& war, WarSide side, int effect) {
  side == WarSide::Left ? SaveLeftHPSub(war, effect, 100, 1, 20) : SaveRightHPSub(war, effect, 100, 1, 20);
}
void SaveMPSub(War& war, WarSide side, int effect) {
  side == WarSide::Left ? SaveLeftMPSub(war, effect, 100, 1, 20) : SaveRightMPSub(war, effect, 100, 1, 20);
}

// Tests only who the general is. Loyalty, spirit, constancy and the type of war are left to the
// callers, which add their own conditions.
bool CanSurrender(const data::Info& info, const InfoBean::General& general) {
  if (general.Captured != -1) return false;
  if (general.Boss >= 2 && general.Boss <= 8) return false;
  if (general.King == general.Name) return false;
  const int* king = info.kingIdx.Find(general.King);
  // A ruler missing from the table has no index to compare, so this test must come before the
  // dereference below.
  if (!king) return false;
  return *king != info.KingCount() - 1;
}

void SetForceHide(War& war, WarSide side, int idx, int effect) {
  campaign::WarSideFields own = war.Side(side);
  campaign::WarSideFields other = war.Side(War::Opposite(side));
  switch (idx) {
    case 1: own.ForceAttack += effect; break;
    case 2: {
      // Half the effect, cut to a whole number, moves from one side to the other. An effect of 25
      // takes 12 from the enemy and gives 12 to this side.
      const int h = Times(effect, 0.5f);
      other.ForceAttack -= h;
      own.ForceAttack += h;
      break;
    }
    case 3: other.ForceAttack -= effect; break;
    default: break;
  }
}

// Applies one property at once and without a roll; the callers have already decided that it fires.
// The meaning of effect depends on the number: points, a percentage, a level or a speed, and some
// properties ignore it.
void GetHideProperties(War& war, data::Info& info, int idx, int effect, WarSide side, InfoBean::General& mine,
                       InfoBean::General& enemy) {
  const data::Setup& setup = data::Setup::Instance();
  const WarSide otherSide = War::Opposite(side);
  campaign::WarSideFields own = war.Side(side);
  campaign::WarSideFields other = war.Side(otherSide);
  // Properties 24, 25, 34 and 35 read the effect as a level, so it is limited to the three steps
  // that exist.
  const int lvl = std::clamp(effect, 1, 3);
  switch (idx) {
    case 1: SaveHPRec(war, side, effect); break;
    case 2: SaveMPRec(war, side, effect); break;
    case 3:
      SaveHPRec(war, side, effect);
      SaveMPRec(war, side, effect);
      break;
    case 4:
      SaveHPSub(war, otherSide, effect);
      SaveMPSub(war, otherSide, effect);
      break;
    case 5: enemy.Spirit = std::max(0, enemy.Spirit - effect); break;
    case 6:
      mine.Spirit += effect;
      // Reaching 100 is enough to be set to the configured limit, whereas the stratagem that
      // raises spirit in GetPolicy tests for more than 100.
      if (mine.Spirit >= 100) mine.Spirit = setup.spiritLimit;
      break;
    case 7:
      enemy.Tire += effect;
      if (enemy.Tire > 100) enemy.Tire = setup.tireLimit;
      // The loss is a tenth of the maximum, not of the current value. With a maximum of 200 and 15
      // HP left, 20 go, and the resulting -5 becomes 10.
      enemy.HP -= Times(enemy.HPMax, 0.10f);
      enemy.MP -= Times(enemy.MPMax, 0.10f);
      FloorAtTen(enemy.HP);
      FloorAtTen(enemy.MP);
      break;
    case 8:
      mine.Tire = std::max(0, mine.Tire - effect);
      AddCapped(mine.HP, Times(mine.HPMax, 0.10f), mine.HPMax);
      AddCapped(mine.MP, Times(mine.MPMax, 0.10f), mine.MPMax);
      break;
    case 9: RaiseHPMax(war, side, mine, effect); break;
    case 10: RaiseMPMax(war, side, mine, effect); break;
    case 11:
      RaiseHPMax(war, side, mine, effect);
      RaiseMPMax(war, side, mine, effect);
      break;
    case 12:
      // Saved before the HP changes, as in RaiseHPMax. Unlike property 9, this one fills up the
      // current HP and leaves the maximum alone.
      war.SaveHP(side);
      AddCapped(mine.HP, effect, mine.HPMax);
      break;
    case 13:
      war.SaveMP(side);
      AddCapped(mine.MP, effect, mine.MPMax);
      break;
    case 14:
      war.SaveHP(side);
      war.SaveMP(side);
      AddCapped(mine.HP, effect, mine.HPMax);
      AddCapped(mine.MP, effect, mine.MPMax);
      break;
    case 15: Wound(enemy, effect); break;
    case 16:
      enemy.HP -= effect;
      FloorAtTen(enemy.HP);
      // The gain is the full effect, whatever the enemy really lost. At effect 30 an enemy with 10
      // HP ends at 10 again, while this general still gains up to 30.
      AddCapped(mine.HP, effect, mine.HPMax);
      break;
    case 17:
      enemy.MP -= effect;
      FloorAtTen(enemy.MP);
      AddCapped(mine.MP, effect, mine.MPMax);
      break;
    case 18:
      Wound(enemy, effect);
      AddCapped(mine.HP, effect, mine.HPMax);
      AddCapped(mine.MP, effect, mine.MPMax);
      break;
    case 19: own.ForceAttack += effect; break;
    case 20: other.ForceAttack -= effect; break;
    case 21: {
      const int h = Times(effect, 0.5f);
      other.ForceAttack -= h;
      own.ForceAttack += h;
      break;
    }
    case 22: enemy.Loyal = std::max(0, enemy.Loyal - effect); break;
    case 23: own.GeneralAttack += effect; break;
    case 24: own.SwordSpeedAdd += lvl; break;
    case 25: other.SwordSpeedSub += lvl; break;
    case 26: own.SwordUse += effect; break;
    case 27: own.SaveMP += effect; break;
    case 28: other.SkillBan = true; break;
    // The bans and flags here are written to the side that suffers them, hence other. The flags
    // that help, such as QuickEscape, go to own.
    case 29: other.PolicySuccess = false; break;
    // SetPolicy does not roll for a side whose success flag is already false, so this property
    // counts only if it fires before the stratagems are settled.
    case 30: own.QuickEscape = true; break;
    case 31: other.EscapeBan = true; break;
    case 32:
      // No further roll is made. Unlike stratagem 33, this property asks for neither low loyalty
      // nor low spirit.
      if (CanSurrender(info, enemy) && war.type != 3 && enemy.Constancy <= 4) other.Surrender = true;
      break;
    case 33: TakeTroops(enemy, PercentOf(effect, Troops(enemy))); break;
    case 34: {
      // The number is fixed before the enemy loses anyone, so both calls use the same n. At level
      // 2 an enemy with 200 troops loses 50, and this general gains as many of them as he has room
      // for.
      const int n = PercentOf(ByLevel(lvl, 15, 25, 35), Troops(enemy));
      TakeTroops(enemy, n);
      AddTroops(mine, n);
      break;
    }
    case 35:
      war.SaveForce(side);
      // Reckoned from the combined maxima, not from the troops present, so a general with few men
      // left still gets a full share, up to his free room.
      AddTroops(mine, PercentOf(ByLevel(lvl, 20, 30, 40), mine.SoldierMax + mine.KnightMax));
      break;
    // Properties 36, 37, 38, 45 and 47 assign their value, so the last one to fire replaces an
    // earlier one. The attack and speed properties add up instead.
    case 36: own.StealMp = effect; break;
    case 37: own.SkillAdd = effect; break;
    case 38: other.ForceAttackGeneralSub = effect; break;
    case 39: other.GeneralAttack -= effect; break;
    case 40:
      // The effect is the percentage that remains, not the part lost: 80 turns a strength of 90
      // into 72.
      enemy.BaseSTR = ScaledBy(enemy.BaseSTR, effect);
      enemy.AddSTR = ScaledBy(enemy.AddSTR, effect);
      break;
    case 41:
      mine.BaseSTR += effect;
      mine.AddSTR += effect;
      break;
    case 42: own.ExtraStr += effect; break;
    case 43:
      enemy.BaseSTR -= effect;
      enemy.AddSTR -= effect;
      mine.BaseSTR += effect;
      mine.AddSTR += effect;
      break;
    case 45: other.SkillSub = effect; break;
    case 46: other.PassiveSkill = false; break;
    case 47: own.PassiveChance = effect; break;
    case 48:
      // Again the percentage that remains: 75 leaves 150 of 200 HP.
      enemy.HP = ScaledBy(enemy.HP, effect);
      FloorAtTen(enemy.HP);
      break;
    case 49:
      enemy.MP = ScaledBy(enemy.MP, effect);
      FloorAtTen(enemy.MP);
      break;
    default:  // 44, 50 and unknown numbers
      break;
  }
}

// An item's list starts with its chance in percent, followed by pairs of property number and
// value. {30, 12, 35} applies property 12 with value 35 on a roll from 0 to 29.
void SetMorvuHide(War& war, data::Info& info, WarSide side, InfoBean::General& mine, InfoBean::General& enemy) {
  for (const std::string* name : {&mine.Weapon, &mine.Horse, &mine.Thing}) {
    // An empty name means nothing is worn there, so the table is not asked.
    const int* index = name->empty() ? nullptr : info.morvuIdx.Find(*name);
    if (!index) continue;
    const std::vector<int> list = info.GetMorvuInfo(*index).HideProperties;
    if (list.empty()) continue;
    if (Roll() >= list[0]) continue;
    // Both pairs of a five-number list hang on the single roll above, so they fire together or not
    // at all. A list of another length than 3 or 5 has used its roll but does nothing.
    if (list.size() == 5) {
      GetHideProperties(war, info, list[1], list[2], side, mine, enemy);
      GetHideProperties(war, info, list[3], list[4], side, mine, enemy);
    } else if (list.size() == 3) {
      GetHideProperties(war, info, list[1], list[2], side, mine, enemy);
    }
  }
}

HideTexts SetHideProperties(War& war, data::Info& info) {
  HideTexts texts;
  InfoBean::General& left = FightingGeneral(war, WarSide::Left);
  InfoBean::General& right = FightingGeneral(war, WarSide::Right);
  const std::vector<std::string>& names = info.Message2().ProbabilityName;

  // One side's view of the bout. The two entries swap mine and enemy, so the loops below need no
  // separate code for left and right.
  struct Pass {
    WarSide side;
    InfoBean::General& mine;
    InfoBean::General& enemy;
    std::string& text;
  };
  const Pass passes[] = {{WarSide::Left, left, right, texts.leftHidePropertiesTmp},
                         {WarSide::Right, right, left, texts.rightHidePropertiesTmp}};

  for (const Pass& pass : passes) {
    if (pass.mine.Probability <= 0) continue;
    // One roll covers all three slots. A general with a Probability of 0 or less is passed over
    // without using a roll.
    if (Roll() >= pass.mine.Probability) continue;
    for (int slot = 1; slot <= 3; ++slot) {
      // A copy of the slot, so that the effect works on the general without holding a reference into him.
      const std::vector<int> entry = pass.mine.HidePropertiesSlot(slot);
      // A slot that is too short or starts with -1 is empty.
      if (entry.size() < 2 || entry[0] == -1) continue;
      // Property numbers count from 1, the names from 0. A number without a name adds no text but
      // is still passed on to GetHideProperties.
      if (entry[0] >= 1 && entry[0] <= static_cast<int>(names.size()))
        pass.text += names[static_cast<size_t>(entry[0] - 1)] + " ";
      GetHideProperties(war, info, entry[0], entry[1], pass.side, pass.mine, pass.enemy);
    }
  }

  // Items run after both generals' own properties and add nothing to the texts, so the cards name
  // only the generals' own.
  SetMorvuHide(war, info, WarSide::Left, left, right);
  SetMorvuHide(war, info, WarSide::Right, right, left);

  for (const Pass& pass : passes) {
    const std::vector<int>& list = info.GetForceInfo(info.forceSimpleIdx.At(pass.mine.UseForce)).Hideproperties;
    if (list.size() < 3) continue;
    // The troop type's list is a chance in percent, a property number and a value, read by
    // SetForceHide with its own small set of numbers.
    if (Roll() < list[0]) SetForceHide(war, pass.side, list[1], list[2]);
  }
  return texts;
}

}  // namespace prepare
