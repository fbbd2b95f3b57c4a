// A whole campaign without screens: a new game, then year after year of affairs and map, every side played
// by the computer rules.
#pragma once

#include "campaign/CampaignHost.h"
#include "campaign/HeadlessMap.h"

namespace campaign {

// Installs its headless map as the controller's host for its lifetime and gives the previous host back
// afterwards. The setup must be loaded first (Controller::LoadSetup): the scenario loader and the map
// read the start years and the map sizes from it.
class HeadlessCampaign {
 public:
  HeadlessCampaign();
  ~HeadlessCampaign();
  HeadlessCampaign(const HeadlessCampaign&) = delete;
  HeadlessCampaign& operator=(const HeadlessCampaign&) = delete;

  // The start of a new game: scenario index 0 to 9 loaded with its mod, the player's ruler chosen (-1:
  // the first ruler a player may take), every ruler holding a count of 0 of every item, every general
  // carrying the bonuses of what he wears, and the troop types, formations and skills loaded. Broken
  // data files raise data::DataError.
  void NewGame(int scenario, int player = -1);
  // The same start of a new game under any host (the map scene opened with no scenario loaded uses it).
  static void StartNewGame(int scenario, int player = -1);
  // The second half of that start, on the scenario already loaded with its mod (the new-game screen loads it
  // at the pick and completes it at the confirm): the player's ruler, the items and their counts, the worn
  // bonuses, the troop, formation and skill tables and the rewarded favour; the war
  // record and the tournament start afresh. The controller's other values, the difficulty among them, stay.
  static void CompleteNewGame(int player);

  // One campaign year: the internal affairs of the player's ruler and of the computer rulers, then the
  // map from the first day of the year to its end (the year end included).
  void RunYear();

  // The calendar is over the difficulty's year limit: the campaign is lost by time.
  bool PastYearLimit() const;

  HeadlessMap& Map() { return map_; }

 private:
  HeadlessMap map_;
  CampaignHost* previous_;
};

}  // namespace campaign
