// The war being prepared or fought: its kind, its two sides with their generals, and the result.
#pragma once

#include <vector>

#include "data/Boss.h"
#include "data/records/Army.h"
#include "data/records/City.h"
#include "data/records/General.h"

namespace campaign {

// Which side of a battle: the left side is always the computer's, the right side always the player's.
enum class WarSide { None = 0, Left = 1, Right = 2, Center = 3 };

// One process-wide record, created on first use and kept for the whole run; never saved. The strategy map
// opens a war with one of the four war constructors; the battle-front scene picks the fighting pairs; the
// battle writes the result; the campaign rules read the sides when they settle the war.
//
// Record pointers lead into data::Info and are not owned. When the rules take an army or a boss band off
// the map they clear every side that pointed at it, so a side is either a live record or null.
class War {
 public:
  static War& Instance();
  // Throws the record away; the next Instance() builds a fresh one. The game never does this; tests start
  // from a clean one.
  static void Reset();

  // ---- Kind and sides ----

  // 0 the player's army attacks a city, 1 a computer army attacks the player's city, 2 army against army,
  // 3 the player's army against a boss band.
  int type = 0;
  data::InfoBean::City* leftCity = nullptr;   // the enemy city attacked (kind 0)
  data::InfoBean::City* rightCity = nullptr;  // the player's city defended (kind 1)
  data::InfoBean::Army* leftArmy = nullptr;   // the computer's army (kinds 1 and 2)
  data::Boss* leftBoss = nullptr;             // the boss band (kind 3)
  data::InfoBean::Army* rightArmy = nullptr;  // the player's army (kinds 0, 2 and 3)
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

  // The generals of each side, and per general whether he may still fight (false once beaten in this
  // war) and his row (0 back, 1 front). The three lists of a side always have the same length.
  std::vector<data::InfoBean::General*> leftGeneralList;
  std::vector<data::InfoBean::General*> rightGeneralList;
  std::vector<bool> leftFlag;
  std::vector<bool> rightFlag;
  std::vector<int> leftPos;
  std::vector<int> rightPos;

  // The fighting pair: the general, his place in his side's list and his record index.
  data::InfoBean::General* leftGeneral = nullptr;
  data::InfoBean::General* rightGeneral = nullptr;
  int leftId = 0;
  int rightId = 0;
  int leftIdx = 0;
  int rightIdx = 0;

  // ---- Course and result ----

  bool isBegin = true;               // no pair of this war has been drawn yet
  int soloNum = 5;                   // duel challenges the player has left in this war
  WarSide loseSide = WarSide::None;  // the side that lost the last battle
  bool isEscape = false;             // the last battle ended in a general's flight
  bool isWarOver = false;            // the whole war is settled; the map clears it when it has handled it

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

  // Forgets a record that leaves the map: every side and pointer that named it becomes null.
  void Forget(const data::InfoBean::Army* army);
  void Forget(const data::Boss* boss);

 private:
  void Open(int kind, data::InfoBean::City* lCity, data::InfoBean::City* rCity, data::InfoBean::Army* lArmy,
            data::Boss* lBoss, data::InfoBean::Army* rArmy);
};

}  // namespace campaign
