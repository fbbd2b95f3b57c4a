// The computer rulers: their yearly affairs, the recovery and refill of their cities on fixed days, the
// monthly expeditions and random events, and the wars between two computer sides, settled at once.
#pragma once

#include <string>
#include <vector>

#include "data/Info.h"

namespace campaign {

namespace InfoBean = data::InfoBean;

// The computer rulers' part of the strategy map. It keeps no state: everything lives in the records of
// data::Info, the draws come from the controller's random source, and the map (markers, pause, dialogue)
// is reached through the controller's host. The road graph is RoadGraph::Current().
//
// Who calls what: the end of the player's internal-affairs turn DoAiAffair; days 5, 15 and 25 of every
// month GeneralAction for every city; days 10 and 20 GeneralAction and then ForceAction, city by city;
// every month, after the idle armies have re-entered their cities, CityAction for every city and then
// SetRandomEvent; an army marker ArmyVSCity or ArmyVSArmy when two computer sides meet.
class AIAction {
 public:
  // ---- Yearly affairs ----

  // Every ruler in play but the player develops and searches with his cities' generals, then equips his
  // generals from his stock and applies his upgrade materials.
  static void DoAiAffair();
  // The affairs of one ruler, whoever plays him (the headless campaign plays the player's ruler too).
  static void DoKingAffair(InfoBean::King& king);

  // ---- Days of the month ----

  // The generals of a city with a ruler recover HP, MP, fatigue, spirit and loyalty.
  void GeneralAction(int cityId);
  // A city with a ruler buys reservists; a computer ruler's city then refills its generals' troops.
  void ForceAction(int cityId);
  // The refill part of ForceAction, for any city: knights first, then soldiers, general by general while
  // reservists last.
  void RefillTroops(int cityId);

  // ---- Expeditions ----

  // A computer ruler's city may send an expedition against a neighbour, or move generals to its own.
  void CityAction(int cityId);
  // The decision of CityAction for a city of any ruler.
  void Expedition(int cityId);
  // Forms an army of at most count generals of healthList (generals of city start) and sends it towards
  // city end. A ruler never marches alone.
  void SetArmy(int start, int end, const std::vector<InfoBean::General*>& healthList, int count);

  // ---- Random events ----

  // Once a month: the bands age and leave, the temporary special generals count their months down, then
  // at most one new event: a boss band comes up, or a special general joins a ruler.
  void SetRandomEvent();
  // The chance threshold of an event parameter: 100 / (p + 1) in single precision, truncated and kept
  // within 0 to 100; 0 for p of -1 or less.
  static int EventThreshold(int p);

  // ---- Automatic wars ----

  // A computer army has reached city cIdx of another computer ruler.
  void ArmyVSCity(InfoBean::Army& army, int cIdx);
  // The moving army has met an army of another computer ruler.
  void ArmyVSArmy(InfoBean::Army& army, InfoBean::Army& enemy);
  // One pairing's outcome: the bout settlement, the troops both keep, the loser's capture and the spoils.
  // city is given when the winner defends it, army when the winner belongs to it.
  void WarResult(InfoBean::General& winner, InfoBean::General& loser, const std::string& winnerKing,
                 const std::string& loserKing, InfoBean::City* city, InfoBean::Army* army);
  // The capture chance of a beaten general by his fatigue.
  static int CaptureChance(int tire);

 private:
  // The steps of the monthly events; CountDownSpecials is true when the month's events end with it.
  void AgeBands();
  bool CountDownSpecials();
  // Event A; false when its roll failed (or it is switched off), so that event B may follow.
  bool NewBand();
  void SpecialGeneral();
  // A free leader of a band of kind 3 to 6, as a general index, or -1.
  int DrawBandLeader(int kind);
  // The pairing score of one general.
  int Score(const InfoBean::General& general, int sideCount, int defense);
};

}  // namespace campaign
