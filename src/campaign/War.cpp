/*
 * Holds what a battle or duel between a left and a right side needs, and undoes its temporary
 * effects afterwards. One of four opening methods sets up the sides through Open, SetLeft and
 * SetRight choose the fighters, and BakeGeneral and the Save methods record values before they
 * change. RecGeneral then restores those values, pays the winner's experience bonus and ends with
 * ClearPolicy. In the saved numbers, -1 means that nothing is saved.
 */
#include "campaign/War.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/Log.h"

namespace campaign {
namespace {

namespace InfoBean = data::InfoBean;

// The object sits behind a pointer so that Reset can destroy it; the next Instance call then
// builds a fresh one, and references taken earlier are no longer valid.
std::unique_ptr<War>& Slot() {
  static std::unique_ptr<War> instance;
  return instance;
}

// A side's ruler or officer by name: -1 for a side without one; a name the map does not know is a broken
// record and throws.
int GeneralIndex(const std::string& name) {
  if (name.empty()) return -1;
  return data::Info::Instance().generalIdx.At(name);
}

int KingIndex(const std::string& name) {
  if (name.empty()) return -1;
  return data::Info::Instance().kingIdx.At(name);
}

// The three lists run in parallel: entry i of each belongs to the same general, so they must grow
// together. A city already stores record indexes, while the overload below gets names and looks
// them up.
void Fill(const InfoBean::City& city, std::vector<InfoBean::General*>& list, std::vector<bool>& flags,
          std::vector<int>& rows) {
  data::Info& info = data::Info::Instance();
  for (const auto& [name, index] : city.Generals) {
    list.push_back(&info.GetGeneralInfo(index));
    flags.push_back(true);
    rows.push_back(0);
  }
}

void Fill(const std::vector<std::string>& names, std::vector<InfoBean::General*>& list, std::vector<bool>& flags,
          std::vector<int>& rows) {
  data::Info& info = data::Info::Instance();
  for (const std::string& name : names) {
    list.push_back(&info.GetGeneralInfo(info.generalIdx.At(name)));
    flags.push_back(true);
    rows.push_back(0);
  }
}

// Lowers value to the saved one (never raises it) and forgets the save.
void CapAt(int& saved, int& value) {
  // A saved 80 brings 120 down to 80 but leaves 60 as it is, so losses suffered in the battle
  // remain.
  if (saved == -1) return;
  value = std::min(value, saved);
  saved = -1;
}

// Sets value to the duel backup exactly, and drops that backup and the ordinary one of the same troops.
void RestoreDuel(int& soloBackup, int& backup, int& value) {
  if (soloBackup == -1) return;
  value = soloBackup;
  soloBackup = -1;
  backup = -1;
}

// The stratagem record of a chosen stratagem, or null when the index is outside the table.
const InfoBean::Wise* Stratagem(int policy) {
  if (policy >= 0) {
    try {
      return &data::Info::Instance().GetWiseInfo(policy);
    } catch (const std::out_of_range&) {
    }
  }
  engine::Log::Warning("RecGeneral: stratagem " + std::to_string(policy) +
                       " is not in the stratagem table, so it grants no experience");
  return nullptr;
}

// The winner's experience bonus: Level x bonus on top of his experience, when his stratagem grants
// experience and took effect. The bonus is used up.
void GrantExperience(InfoBean::General* general, int policy, bool success, int& bonus) {
  if (!general || !success) return;
  const InfoBean::Wise* wise = Stratagem(policy);
  // Execute 53, 54 and 55 all qualify; on each return before the sum the bonus is kept.
  if (!wise || wise->Execute < 53 || wise->Execute > 55) return;
  // Level times bonus is computed in 64 bits so that it cannot overflow before the clamp. EXP 1000
  // at Level 10 with a bonus of 50 becomes 1500, or expLimit if that is lower.
  const int64_t exp = static_cast<int64_t>(general->EXP) + static_cast<int64_t>(general->Level) * bonus;
  general->EXP = ClampValue(exp, 0, data::Setup::Instance().expLimit);
  bonus = 0;
}

// Refuses None and Center, so the callers can treat whatever is not Left as Right.
void RequireSide(WarSide side) {
  if (side != WarSide::Left && side != WarSide::Right)
    throw std::invalid_argument("War: side " + std::to_string(static_cast<int>(side)) + " is neither left nor right");
}

}  // namespace

War& War::Instance() {
  std::unique_ptr<War>& slot = Slot();
  if (!slot) slot = std::make_unique<War>();
  return *slot;
}

void War::Reset() { Slot().reset(); }

// The four callers set one pointer per side, and the chains below test city, army and boss in that
// order. A boss side has no ruler to look up and gets 0.
void War::Open(int kind, InfoBean::City* lCity, InfoBean::City* rCity, InfoBean::Army* lArmy, data::Boss* lBoss,
               InfoBean::Army* rArmy) {
  type = kind;
  leftCity = lCity;
  rightCity = rCity;
  leftArmy = lArmy;
  leftBoss = lBoss;
  rightArmy = rArmy;

  leftKing = lCity ? KingIndex(lCity->King) : lArmy ? KingIndex(lArmy->King) : 0;
  rightKing = rCity ? KingIndex(rCity->King) : rArmy ? KingIndex(rArmy->King) : 0;
  leftMajor = GeneralIndex(lCity ? lCity->Major : lArmy ? lArmy->Major : lBoss ? lBoss->Major : std::string());
  leftWise = GeneralIndex(lCity ? lCity->Wise : lArmy ? lArmy->Wise : lBoss ? lBoss->Wise : std::string());
  rightMajor = GeneralIndex(rCity ? rCity->Major : rArmy ? rArmy->Major : std::string());
  rightWise = GeneralIndex(rCity ? rCity->Wise : rArmy ? rArmy->Wise : std::string());
  // The city's defence counts only where the city stands: on the left for kind 0, on the right for
  // kind 1. In the other cases it is 0.
  leftDefense = kind == 0 && lCity ? lCity->Defense : 0;
  rightDefense = kind == 1 && rCity ? rCity->Defense : 0;

  // Has to come before the Fill calls, as it empties the lists they append to.
  SetCommon();
  if (lCity) Fill(*lCity, leftGeneralList, leftFlag, leftPos);
  if (lArmy) Fill(lArmy->Generals, leftGeneralList, leftFlag, leftPos);
  if (lBoss) Fill(lBoss->Generals, leftGeneralList, leftFlag, leftPos);
  if (rCity) Fill(*rCity, rightGeneralList, rightFlag, rightPos);
  if (rArmy) Fill(rArmy->Generals, rightGeneralList, rightFlag, rightPos);
}

void War::AttackWar(InfoBean::Army& army, InfoBean::City& city) { Open(0, &city, nullptr, nullptr, nullptr, &army); }

void War::DefenseWar(InfoBean::Army& army, InfoBean::City& city) { Open(1, nullptr, &city, &army, nullptr, nullptr); }

void War::ArmyWar(InfoBean::Army& army1, InfoBean::Army& army2) { Open(2, nullptr, nullptr, &army1, nullptr, &army2); }

void War::BossWar(data::Boss& boss, InfoBean::Army& army) { Open(3, nullptr, nullptr, nullptr, &boss, &army); }

void War::SetCommon() {
  isBegin = true;
  loseSide = WarSide::None;
  // The clamp keeps the index into soloNum within 0 to 2, whatever the controller holds.
  int difficulty = std::clamp(Controller::Instance().difficulty, 0, 2);
  soloNum = data::Setup::Instance().soloNum[static_cast<size_t>(difficulty)];
  leftGeneralList.clear();
  rightGeneralList.clear();
  leftFlag.clear();
  rightFlag.clear();
  leftPos.clear();
  rightPos.clear();
}

// id is a position in leftGeneralList, while leftIdx is the record index, one less than Sequence.
// A position outside the list throws before anything is changed.
void War::SetLeft(int id) {
  leftGeneral = leftGeneralList.at(static_cast<size_t>(id));
  leftId = id;
  leftIdx = leftGeneral->Sequence - 1;
}

void War::SetRight(int id) {
  rightGeneral = rightGeneralList.at(static_cast<size_t>(id));
  rightId = id;
  rightIdx = rightGeneral->Sequence - 1;
}

// Takes a record index instead of a list position, so it works without Open, as in a tournament
// duel; leftId is then just 0.
void War::SetLeftGeneral(int gIdx) {
  leftGeneral = &data::Info::Instance().GetGeneralInfo(gIdx);
  leftId = 0;
  leftIdx = leftGeneral->Sequence - 1;
}

void War::SetRightGeneral(int gIdx) {
  rightGeneral = &data::Info::Instance().GetGeneralInfo(gIdx);
  rightId = 0;
  rightIdx = rightGeneral->Sequence - 1;
}

// Call it once the fighters are chosen and before their values change. Both old copies are dropped
// first, so a side without a general cannot keep the copy of an earlier battle.
void War::BakeGeneral() {
  leftGeneralBake.reset();
  rightGeneralBake.reset();
  if (leftGeneral) leftGeneralBake = leftGeneral->CopyData();
  if (rightGeneral) rightGeneralBake = rightGeneral->CopyData();
}

// Only the first save counts: with HP 60 raised to 90 and then to 110, the second call leaves the
// saved 60, to which RecGeneral caps. The three methods below follow the same rule.
void War::SaveLeftHP() {
  if (leftGeneral && leftGeneralHP == -1) leftGeneralHP = leftGeneral->HP;
}

void War::SaveLeftMP() {
  if (leftGeneral && leftGeneralMP == -1) leftGeneralMP = leftGeneral->MP;
}

void War::SaveRightHP() {
  if (rightGeneral && rightGeneralHP == -1) rightGeneralHP = rightGeneral->HP;
}

void War::SaveRightMP() {
  if (rightGeneral && rightGeneralMP == -1) rightGeneralMP = rightGeneral->MP;
}

// Soldiers and knights are saved as a pair; if either is still held, neither is overwritten.
void War::SaveLeftForce() {
  if (!leftGeneral || leftForceBake1 != -1 || leftForceBake2 != -1) return;
  leftForceBake1 = leftGeneral->SoldierCur;
  leftForceBake2 = leftGeneral->KnightCur;
}

void War::SaveRightForce() {
  if (!rightGeneral || rightForceBake1 != -1 || rightForceBake2 != -1) return;
  rightForceBake1 = rightGeneral->SoldierCur;
  rightForceBake2 = rightGeneral->KnightCur;
}

// The order of the steps matters. Duel troops come back before the cap, because that drops the
// ordinary backup, and ClearPolicy runs last, because it resets the success flags that
// GrantExperience reads.
void War::RecGeneral() {
  // A side without a fighting general has nobody to restore; its saved values are still used up, so the
  // next battle starts clean.
  InfoBean::General none;
  InfoBean::General& left = leftGeneral ? *leftGeneral : none;
  InfoBean::General& right = rightGeneral ? *rightGeneral : none;

  // 1. The values a battle may change.
  for (auto [general, backup, side] :
       {std::tuple{leftGeneral, &leftGeneralBake, "left"}, std::tuple{rightGeneral, &rightGeneralBake, "right"}}) {
    // A missing general or copy is logged rather than thrown, so the steps below still run and the
    // saved numbers are used up.
    if (general && *backup)
      general->RestoreData(**backup);
    else
      engine::Log::Error(std::string("RecGeneral: the ") + side +
                         " general was not backed up for this battle; his values stay as the battle left them");
  }

  // 2. HP and MP raised for the battle come back down to where they were.
  CapAt(leftGeneralHP, left.HP);
  CapAt(rightGeneralHP, right.HP);
  CapAt(leftGeneralMP, left.MP);
  CapAt(rightGeneralMP, right.MP);

  // 3. A duel stripped the troops: they come back exactly.
  RestoreDuel(leftSoloForceBake1, leftForceBake1, left.SoldierCur);
  RestoreDuel(leftSoloForceBake2, leftForceBake2, left.KnightCur);
  RestoreDuel(rightSoloForceBake1, rightForceBake1, right.SoldierCur);
  RestoreDuel(rightSoloForceBake2, rightForceBake2, right.KnightCur);

  // 4. Troops raised by a stratagem come back down, except after a duel, which keeps the backup.
  if (!isSolo) {
    // With 500 soldiers saved and raised to 800, 650 survivors are cut to 500 while 300 stay 300.
    // A pair kept after a duel also stops SaveLeftForce from writing a new one, so the next
    // RecGeneral outside a duel caps to the older figures.
    if (leftForceBake1 != -1 && leftForceBake2 != -1) {
      CapAt(leftForceBake1, left.SoldierCur);
      CapAt(leftForceBake2, left.KnightCur);
    }
    if (rightForceBake1 != -1 && rightForceBake2 != -1) {
      CapAt(rightForceBake1, right.SoldierCur);
      CapAt(rightForceBake2, right.KnightCur);
    }
  }

  // 5. The winner's experience bonus; with no loser the left side counts as the winner.
  if (loseSide == WarSide::Left)
    GrantExperience(rightGeneral, rightPolicy, rightPolicySuccess, rightExpAdd);
  else
    GrantExperience(leftGeneral, leftPolicy, leftPolicySuccess, leftExpAdd);

  // 6. The modifiers of this battle.
  ClearPolicy();
}

// Sets the modifiers back to their resting values, which are not all 0 or false. Saved HP, MP and
// troops and the experience bonuses are left out; CapAt, RestoreDuel and GrantExperience clear
// those when they use them.
void War::ClearPolicy() {
  leftForceAttack = rightForceAttack = 0;
  leftSurrender = rightSurrender = false;
  leftPolicySuccess = rightPolicySuccess = true;
  leftHidePropertiesSuccess = rightHidePropertiesSuccess = true;
  leftFormationRandom = rightFormationRandom = false;
  leftTaiGongFormation = rightTaiGongFormation = false;
  leftGeneralHPRecSpeed = rightGeneralHPRecSpeed = 0;
  leftGeneralHPRec = rightGeneralHPRec = 0;
  leftGeneralMPRecSpeed = rightGeneralMPRecSpeed = 0;
  leftGeneralMPRec = rightGeneralMPRec = 0;
  leftGeneralHPSubSpeed = rightGeneralHPSubSpeed = 0;
  leftGeneralHPSub = rightGeneralHPSub = 0;
  leftGeneralMPSubSpeed = rightGeneralMPSubSpeed = 0;
  leftGeneralMPSub = rightGeneralMPSub = 0;
  generalSubMin = 5;
  leftGeneralAttack = rightGeneralAttack = 0;
  leftEscapeBan = rightEscapeBan = false;
  leftGeneralRetreat = rightGeneralRetreat = false;
  leftSaveGeneral = rightSaveGeneral = false;
  leftAllApproach = rightAllApproach = 0;
  leftSwordSpeedAdd = rightSwordSpeedAdd = 0;
  leftSwordSpeedSub = rightSwordSpeedSub = 0;
  leftQuickEscape = rightQuickEscape = false;
  leftSwordUse = rightSwordUse = 0;
  leftSkillBan = rightSkillBan = false;
  leftSaveMP = rightSaveMP = 0;
  leftExtraStr = rightExtraStr = 0;
  leftStealMp = rightStealMp = 0;
  leftSkillAdd = rightSkillAdd = 0;
  leftSkillSub = rightSkillSub = 0;
  leftForceAttackGeneralSub = rightForceAttackGeneralSub = 0;
  leftSecKillChance = rightSecKillChance = 0;
  leftPassiveSkill = rightPassiveSkill = true;
  leftPassiveChance = rightPassiveChance = 0;
  leftSoloChance = rightSoloChance = 0;
}

// The values are matched to the members of WarSideFields by position alone, and many neighbours
// share a type, so a swap would still compile. Both lists must keep the same order.
// HidePropertiesSuccess, SecKillChance and SoloChance are not part of them.
WarSideFields War::Side(WarSide side) {
  RequireSide(side);
  if (side == WarSide::Left)
    return {leftGeneral,
            leftForceAttack,
            leftSurrender,
            leftPolicySuccess,
            leftFormationRandom,
            leftTaiGongFormation,
            leftGeneralHPRecSpeed,
            leftGeneralHPRec,
            leftGeneralMPRecSpeed,
            leftGeneralMPRec,
            leftGeneralHPSubSpeed,
            leftGeneralHPSub,
            leftGeneralMPSubSpeed,
            leftGeneralMPSub,
            leftGeneralHP,
            leftGeneralMP,
            leftGeneralAttack,
            leftEscapeBan,
            leftGeneralRetreat,
            leftSaveGeneral,
            leftAllApproach,
            leftSwordSpeedAdd,
            leftSwordSpeedSub,
            leftExpAdd,
            leftQuickEscape,
            leftSwordUse,
            leftSkillBan,
            leftSaveMP,
            leftExtraStr,
            leftSoloForceBake1,
            leftSoloForceBake2,
            leftForceBake1,
            leftForceBake2,
            leftStealMp,
            leftSkillAdd,
            leftSkillSub,
            leftForceAttackGeneralSub,
            leftPassiveSkill,
            leftPassiveChance};
  return {rightGeneral,
          rightForceAttack,
          rightSurrender,
          rightPolicySuccess,
          rightFormationRandom,
          rightTaiGongFormation,
          rightGeneralHPRecSpeed,
          rightGeneralHPRec,
          rightGeneralMPRecSpeed,
          rightGeneralMPRec,
          rightGeneralHPSubSpeed,
          rightGeneralHPSub,
          rightGeneralMPSubSpeed,
          rightGeneralMPSub,
          rightGeneralHP,
          rightGeneralMP,
          rightGeneralAttack,
          rightEscapeBan,
          rightGeneralRetreat,
          rightSaveGeneral,
          rightAllApproach,
          rightSwordSpeedAdd,
          rightSwordSpeedSub,
          rightExpAdd,
          rightQuickEscape,
          rightSwordUse,
          rightSkillBan,
          rightSaveMP,
          rightExtraStr,
          rightSoloForceBake1,
          rightSoloForceBake2,
          rightForceBake1,
          rightForceBake2,
          rightStealMp,
          rightSkillAdd,
          rightSkillSub,
          rightForceAttackGeneralSub,
          rightPassiveSkill,
          rightPassiveChance};
}

// Throws for None or Center instead of choosing a side, unlike the test of loseSide in RecGeneral,
// where anything but Left counts as a left win.
WarSide War::Opposite(WarSide side) {
  RequireSide(side);
  return side == WarSide::Left ? WarSide::Right : WarSide::Left;
}

// The first-save rule of SaveLeftHP and SaveRightHP still applies, so repeated calls in one battle
// keep the first value.
void War::SaveHP(WarSide side) {
  RequireSide(side);
  side == WarSide::Left ? SaveLeftHP() : SaveRightHP();
}

void War::SaveMP(WarSide side) {
  RequireSide(side);
  side == WarSide::Left ? SaveLeftMP() : SaveRightMP();
}

void War::SaveForce(WarSide side) {
  RequireSide(side);
  side == WarSide::Left ? SaveLeftForce() : SaveRightForce();
}

// Compares addresses only and clears just the links; the general lists, indexes and saved values
// of the battle stay.
void War::Forget(const InfoBean::Army* army) {
  if (!army) return;
  if (leftArmy == army) leftArmy = nullptr;
  if (rightArmy == army) rightArmy = nullptr;
}

// Open can place a boss on the left only, so no right side is tested.
void War::Forget(const data::Boss* boss) {
  if (boss && leftBoss == boss) leftBoss = nullptr;
}

}  // namespace campaign
