// The strategy map without a screen: armies march along the roads of the loaded scenario, contacts between
// hostile sides start wars that are settled at once, and the calendar runs the campaign year day by day.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "campaign/AIAction.h"
#include "campaign/CampaignHost.h"

namespace campaign {

// A campaign host that stands in for the map scene. The map counts as the current scene (so the rules
// level generals up at once and let captives escape, as after a war on the map) but there is no map view:
// the rules change the records alone and this map gives every army its route and position from them, as
// the map scene does when it rebuilds its markers.
//
// Every side is played by the computer rules, the player's ruler included: his armies march on and
// re-enter like a computer ruler's, and his wars are settled like theirs (the battle screens would fight
// them). Boss bands fight only the player's armies on the battle screens, so here they pass each other.
class HeadlessMap : public CampaignHost {
 public:
  HeadlessMap();

  // The map scene opens on the loaded scenario: the road graph is built and the armies of the database
  // are put back on their roads. The map size is the setup's for the current scenario.
  void Open();

  // ---- The calendar (one frame of game time at a time) ----

  // Advances the map by one frame: the calendar first, then every army. Returns false once the year is
  // over (the calendar stops on the first day of the new year) and stays so until Open.
  bool Frame(float dt);
  // Runs frames of the given length until the year ends.
  void RunYear(float dt = 1.0f / 60.0f);
  // The length of the current month: 28 or 29 days in February by the Gregorian rule, and 31 and 30 in
  // turn from March on.
  static int MonthDays(int month, int year);

  // Called after every change of month (after the month's actions), and after the year end.
  std::function<void()> onMonth;

  // ---- Wars and sights of the run ----

  struct Tally {
    int cityWars = 0;  // an army at a hostile city
    int armyWars = 0;  // two hostile armies meeting
    int expeditions = 0;
    int bands = 0;  // boss bands that came up
  };
  const Tally& Counts() const { return tally_; }
  // Every line the events would have shown the player, in order, since the last take; kept only while
  // keepLines is set.
  bool keepLines = false;
  std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }

  // ---- CampaignHost ----

  SceneType CurrentScene() const override { return SceneType::Map; }
  void InitArmyInfo(MapScene::ArmyItem* marker, int cIdx, InfoBean::Army& army) override;
  void InitPathPoint(InfoBean::Army& army) override;
  void SetPause() override { paused_ = true; }
  void SetResume() override { paused_ = false; }
  void SetKingDialogue(const std::string& text, std::function<void()> next) override;
  void SetGeneralDialogue(const InfoBean::General& general, const std::string& text,
                          std::function<void()> next) override;

  AIAction ai;

 private:
  void DayTick();
  void MonthAction();
  void YearEnd();
  bool IsPlayers(const std::string& king) const;

  // An army the rules left without a route (a fallen city's generals in flight, a beaten army with
  // nowhere planned) gets one, as the map does for such armies when it opens.
  void Recover(InfoBean::Army& army);
  void StepArmy(InfoBean::Army& army, float dt);
  int ExtraSpeed(const InfoBean::Army& army) const;
  void CheckDirection(InfoBean::Army& army) const;
  // Contact with the end city of the current road; true when the army's step ends (it may be gone).
  bool ArmyToCity(InfoBean::Army& army);
  // Contact with a hostile army; true when a war was settled (either army may be gone).
  bool ArmyToArmy(InfoBean::Army& army);
  void NextRoad(InfoBean::Army& army) const;
  void EnterCity(InfoBean::Army& army, int cIdx);
  int CityIndex(const std::string& name) const;

  float timeTick_ = 0;
  bool stopped_ = true;
  bool paused_ = false;
  Tally tally_;
  std::vector<std::string> lines_;
};

}  // namespace campaign
