// The war being prepared or fought: its kind, its two sides with their generals, the fighting pair, every
// per-battle modifier of stratagems and hidden properties, the backups taken before a battle, and the result.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Boss.h"
#include "data/records/Army.h"
#include "data/records/City.h"
#include "data/records/General.h"
#include "engine/Vec.h"

namespace campaign {

// Which side of a battle: the left side is always the computer's, the right side always the player's.
enum class WarSide { None = 0, Left = 1, Right = 2, Center = 3 };

// What a general on the battlefield is doing.
enum class GeneralState {
  Begin = 0,
  Wait = 1,
  Walk = 2,
  Attack = 3,
  AttackForce = 4,
  Magic = 5,
  Shot1 = 6,
  Shot2 = 7,
  Shot3 = 8,
  Defense = 9,
  Pain = 10,
  Death = 11,
  Win = 12,
  Escape = 13
};

// What a soldier on the battlefield is doing.
enum class ForceState {
  Begin = 0,
  Wait = 1,
  Walk = 2,
  RandomWalk = 3,
  SpecialWalk = 4,
  Attack = 5,
  Defense = 6,
  Death = 7,
  Pain = 8,
  Escape = 9
};

// The per-battle values of one side of a War, by reference, so that a rule written once serves both sides.
// Names as the fields of War without their side prefix. Valid while the War lives.
struct WarSideFields {
  data::InfoBean::General*& General;  // the side's fighting general (null before a pair is drawn)
  int& ForceAttack;
  bool& Surrender;
  bool& PolicySuccess;
  bool& FormationRandom;
  bool& TaiGongFormation;
  int& GeneralHPRecSpeed;
  int& GeneralHPRec;
  int& GeneralMPRecSpeed;
  int& GeneralMPRec;
  int& GeneralHPSubSpeed;
  int& GeneralHPSub;
  int& GeneralMPSubSpeed;
  int& GeneralMPSub;
  int& GeneralHP;
  int& GeneralMP;
  int& GeneralAttack;
  bool& EscapeBan;
  bool& GeneralRetreat;
  bool& SaveGeneral;
  int& AllApproach;
  int& SwordSpeedAdd;
  int& SwordSpeedSub;
  int& ExpAdd;
  bool& QuickEscape;
  int& SwordUse;
  bool& SkillBan;
  int& SaveMP;
  int& ExtraStr;
  int& SoloForceBake1;
  int& SoloForceBake2;
  int& ForceBake1;
  int& ForceBake2;
  int& StealMp;
  int& SkillAdd;
  int& SkillSub;
  int& ForceAttackGeneralSub;
  bool& PassiveSkill;
  int& PassiveChance;
};

// One process-wide record, created on first use and kept for the whole run; never saved. The strategy map
// opens a war with one of the four war constructors; the battle-front scene picks the fighting pairs and
// takes the backups; the pre-battle steps write the modifiers; the battle reads them, writes the result and
// ends with RecGeneral, which restores both generals and resets the modifiers for the next battle; the
// campaign rules read the sides when they settle the war.
//
// Every per-side value is a pair of fields, left first. Record pointers lead into data::Info and are not
// owned. When the rules take an army or a boss band off the map they clear every side that pointed at it,
// so a side is either a live record or null. The lists and the two general backups belong to the war.
//
// Fields marked "reset" get their start value back at the end of every battle (ClearPolicy, the last step
// of RecGeneral).
class War {
 public:
  static War& Instance();
  // Throws the record away; the next Instance() builds a fresh one. The game never does this; tests start
  // from a clean one.
  static void Reset();

  // ---- The field ----

  engine::Vec2 warXMax{-35, 35};      // (min, max) x of the units on the field
  engine::Vec2 warZMax{-6.5f, 6.5f};  // (min, max) depth of the units
  engine::Vec2 cameraXMax{-35, 35};   // (min, max) x of the battle camera
  engine::Vec2 cameraZMax{-16, -2};   // (min, max) depth of the battle camera
  // Scene-object tags of the generals and of the soldiers of each side; contact handlers test the other
  // side's tag.
  std::string leftGeneralTag = "LeftGeneral";
  std::string rightGeneralTag = "RightGeneral";
  std::string leftForceTag = "LeftForce";
  std::string rightForceTag = "RightForce";

  // ---- Course and result ----

  bool isWarOver = false;            // the whole war is settled; the map clears it when it has handled it
  WarSide loseSide = WarSide::None;  // the side that lost the last battle

  // ---- Kind and sides ----

  data::InfoBean::City* leftCity = nullptr;   // the enemy city attacked (kind 0)
  data::InfoBean::City* rightCity = nullptr;  // the player's city defended (kind 1)
  data::InfoBean::Army* leftArmy = nullptr;   // the computer's army (kinds 1 and 2)
  data::Boss* leftBoss = nullptr;             // the boss band (kind 3)
  data::InfoBean::Army* rightArmy = nullptr;  // the player's army (kinds 0, 2 and 3)
  // 0 the player's army attacks a city, 1 a computer army attacks the player's city, 2 army against army,
  // 3 the player's army against a boss band.
  int type = 0;
  bool isBegin = true;  // no pair of this war has been drawn yet
  // Ruler index of each side (0 for a boss band, -1 for an unowned city), general indexes of each side's
  // commander and strategist (-1 when the side has none), and the defence of a defended city (0 for every
  // other side). A name that the database does not know throws.
  int leftKing = 0;
  int rightKing = 0;
  int leftMajor = 0;
  int rightMajor = 0;
  int leftWise = 0;
  int rightWise = 0;
  int leftDefense = 0;
  int rightDefense = 0;

  // ---- Troops of the fighting pair (written by the pre-battle screen, kept by RecGeneral) ----

  int leftForceType = 0;  // troop-type index of the general's troops
  int rightForceType = 0;
  int leftTrueFormation = 0;  // formation 0 to 10 the side really fights in (9 scattered, 10 special)
  int rightTrueFormation = 0;
  int leftForceAttack = 0;  // attack sum of the side's soldiers; reset
  int rightForceAttack = 0;
  int leftForceData = 0;  // counter value of the side's troop type against the enemy's
  int rightForceData = 0;

  // ---- Modifiers of stratagems and hidden properties ----

  bool leftSurrender = false;  // the general surrenders when the battle opens; reset
  bool rightSurrender = false;
  bool leftPolicySuccess = true;  // the side's stratagem took effect; reset
  bool rightPolicySuccess = true;
  bool leftHidePropertiesSuccess = true;  // kept true; reset
  bool rightHidePropertiesSuccess = true;
  bool leftFormationRandom = false;  // fights in the scattered formation; reset
  bool rightFormationRandom = false;
  bool leftTaiGongFormation = false;  // fights in the special formation; reset
  bool rightTaiGongFormation = false;
  // HP and MP regeneration and drain: a speed in percent (0 = none) and the amount per tick; reset.
  int leftGeneralHPRecSpeed = 0;
  int rightGeneralHPRecSpeed = 0;
  int leftGeneralHPRec = 0;
  int rightGeneralHPRec = 0;
  int leftGeneralMPRecSpeed = 0;
  int rightGeneralMPRecSpeed = 0;
  int leftGeneralMPRec = 0;
  int rightGeneralMPRec = 0;
  int leftGeneralHPSubSpeed = 0;
  int rightGeneralHPSubSpeed = 0;
  int leftGeneralHPSub = 0;
  int rightGeneralHPSub = 0;
  int leftGeneralMPSubSpeed = 0;
  int rightGeneralMPSubSpeed = 0;
  int leftGeneralMPSub = 0;
  int rightGeneralMPSub = 0;
  // The general's HP and MP before a stratagem or hidden property raised them; -1 = nothing saved.
  int leftGeneralHP = -1;
  int rightGeneralHP = -1;
  int leftGeneralMP = -1;
  int rightGeneralMP = -1;
  int generalSubMin = 5;      // the drains never take HP or MP below this; reset
  int leftGeneralAttack = 0;  // bonus of the general's own attacks; reset
  int rightGeneralAttack = 0;
  bool leftEscapeBan = false;  // the general may not flee; reset
  bool rightEscapeBan = false;
  bool leftGeneralRetreat = false;  // the general may step back; reset
  bool rightGeneralRetreat = false;
  bool leftSaveGeneral = false;  // the soldiers may be called to protect the general; reset
  bool rightSaveGeneral = false;
  int leftAllApproach = 0;  // x distance by which the side's units start closer to the enemy; reset
  int rightAllApproach = 0;
  int leftSwordSpeedAdd = 0;  // skill-gauge speed bonus and malus; reset
  int rightSwordSpeedAdd = 0;
  int leftSwordSpeedSub = 0;
  int rightSwordSpeedSub = 0;
  // Experience per general level granted after a won battle. Not reset: a value stored for the losing
  // side stays and adds to that side's next grant.
  int leftExpAdd = 0;
  int rightExpAdd = 0;
  bool leftQuickEscape = false;  // the retreat command ends the battle at once; reset
  bool rightQuickEscape = false;
  int leftSwordUse = 0;  // percent of the skill gauge kept after a skill; reset
  int rightSwordUse = 0;
  bool leftSkillBan = false;  // the side may not use skills; reset
  bool rightSkillBan = false;
  int leftSaveMP = 0;  // MP cost reduction of the side's skills in percent; reset
  int rightSaveMP = 0;
  float ExtraStrLimit = 0.6f;  // HP / HPMax ratio at or below which the strength surge applies
  int leftExtraStr = 0;        // one-time strength surge; reset
  int rightExtraStr = 0;
  // Soldiers (1) and knights (2) of each general before a duel stripped them; -1 = nothing saved.
  int leftSoloForceBake1 = -1;
  int leftSoloForceBake2 = -1;
  int rightSoloForceBake1 = -1;
  int rightSoloForceBake2 = -1;
  // Soldiers (1) and knights (2) before a stratagem or hidden property raised them; -1 = nothing saved.
  int leftForceBake1 = -1;
  int leftForceBake2 = -1;
  int rightForceBake1 = -1;
  int rightForceBake2 = -1;
  int leftStealMp = 0;  // MP taken from the enemy general on a hit; reset
  int rightStealMp = 0;
  int leftSkillAdd = 0;  // percent added to, and taken from, the damage of the side's skills; reset
  int rightSkillAdd = 0;
  int leftSkillSub = 0;
  int rightSkillSub = 0;
  int leftForceAttackGeneralSub = 0;  // taken from the enemy soldiers' attack on this general; reset
  int rightForceAttackGeneralSub = 0;
  int leftSecKillChance = 0;  // stored by the hidden-property step, read by nobody; reset
  int rightSecKillChance = 0;
  bool leftPassiveSkill = true;  // the side's passive skill may fire; reset
  bool rightPassiveSkill = true;
  int leftPassiveChance = 0;  // added to the chance of the passive skill; reset
  int rightPassiveChance = 0;
  int leftSoloChance = 0;  // stored by the hidden-property step, read by nobody; reset
  int rightSoloChance = 0;

  // ---- Generals of the war ----

  // The generals of each side, and per general whether he may still fight (false once beaten in this
  // war) and his row (0 back, 1 front). The three lists of a side always have the same length.
  std::vector<data::InfoBean::General*> leftGeneralList;
  std::vector<data::InfoBean::General*> rightGeneralList;
  std::vector<bool> leftFlag;
  std::vector<bool> rightFlag;
  std::vector<int> leftPos;
  std::vector<int> rightPos;

  // The fighting pair, and the values of each taken before the battle (BakeGeneral); none until then.
  data::InfoBean::General* leftGeneral = nullptr;
  data::InfoBean::General* rightGeneral = nullptr;
  std::optional<data::InfoBean::General> leftGeneralBake;
  std::optional<data::InfoBean::General> rightGeneralBake;
  // The fighting general's place in his side's list (0 in a tournament duel) and his record index.
  int leftId = 0;
  int rightId = 0;
  int leftIdx = 0;
  int rightIdx = 0;
  int leftFormation = 0;  // unused
  int rightFormation = 0;
  int leftPolicy = 0;  // 0-based stratagem chosen for each side
  int rightPolicy = 0;
  int soloNum = 5;        // duel challenges the player has left in this war
  bool isSolo = false;    // the coming battle is a duel without soldiers
  bool isEscape = false;  // the last battle ended in a general's flight

  // ---- Opening a war ----

  // Kind 0: left = the city, right = the player's army.
  void AttackWar(data::InfoBean::Army& army, data::InfoBean::City& city);
  // Kind 1: left = the computer army, right = the player's city.
  void DefenseWar(data::InfoBean::Army& army, data::InfoBean::City& city);
  // Kind 2: left = army1, right = army2.
  void ArmyWar(data::InfoBean::Army& army1, data::InfoBean::Army& army2);
  // Kind 3: left = the boss band, right = the army.
  void BossWar(data::Boss& boss, data::InfoBean::Army& army);
  // The common start of every war: isBegin, no loser yet, the duel challenges of the difficulty, and
  // empty lists.
  void SetCommon();

  // The fighting general of a side by his place in the side's list; a place outside the list throws.
  void SetLeft(int id);
  void SetRight(int id);
  // A tournament duel without lists: the general by record index, place 0.
  void SetLeftGeneral(int gIdx);
  void SetRightGeneral(int gIdx);

  // ---- Before and after a battle ----

  // Backs up the values of both fighting generals that a battle may change (General::CopyData). A side
  // without a fighting general has no backup afterwards.
  void BakeGeneral();
  // Save the general's HP, MP, or soldiers and knights, before a stratagem or hidden property raises them.
  // Only the first save of a battle counts: a backup already taken is kept.
  void SaveLeftHP();
  void SaveLeftMP();
  void SaveRightHP();
  void SaveRightMP();
  void SaveLeftForce();
  void SaveRightForce();
  // The end of a battle, in order: (1) the backed-up values go back into both generals (a side without a
  // backup is skipped with an error in the log); (2) HP and MP come down to their saved values, never up;
  // (3) after a duel the troops are restored exactly and the ordinary troop backup is dropped; (4) outside
  // a duel the troops come down to the stratagem backup, which a duel keeps for the next battle; (5) the
  // winner (Right when the left side lost, else Left) gains Level x his ExpAdd experience when his
  // stratagem has effect 53, 54 or 55 and took effect; (6) ClearPolicy.
  void RecGeneral();
  // Puts back the start value of every field marked reset.
  void ClearPolicy();

  // ---- One side at a time ----

  // The fields of side Left or Right; any other side is a programming error and throws.
  WarSideFields Side(WarSide side);
  // The other one of Left and Right; any other side throws.
  static WarSide Opposite(WarSide side);
  // SaveLeftHP / SaveRightHP and their twins for a side given as a value; another side throws.
  void SaveHP(WarSide side);
  void SaveMP(WarSide side);
  void SaveForce(WarSide side);

  // Forgets a record that leaves the map: every side and pointer that named it becomes null.
  void Forget(const data::InfoBean::Army* army);
  void Forget(const data::Boss* boss);

 private:
  void Open(int kind, data::InfoBean::City* lCity, data::InfoBean::City* rCity, data::InfoBean::Army* lArmy,
            data::Boss* lBoss, data::InfoBean::Army* rArmy);
};

}  // namespace campaign
