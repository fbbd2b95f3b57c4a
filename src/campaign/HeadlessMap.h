// The strategy map without a screen: the shared map rules driven frame by frame, with contacts between
// hostile sides settled at once and the calendar running the campaign year day by day.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "campaign/CampaignHost.h"
#include "campaign/MapRules.h"

namespace campaign {

// A campaign host that stands in for the map scene. The map counts as the current scene (so the rules
// level generals up at once and let captives escape, as after a war on the map) but there is no map view:
// the rules change the records alone, and the map rules give every army its route and position from them.
//
// What differs from the map scene: every side is played by the computer rules, the player's ruler
// included (his contacts are settled like a computer ruler's, his cities send expeditions and refill their
// troops), boss bands pass armies by (they fight only on the battle screens), and an army that the rules
// left without a route is put back on one before its step, as the map does for such armies when it opens.
class HeadlessMap : public CampaignHost, private MapHost {
 public:
  HeadlessMap();

  // The map opens on the loaded scenario: the road graph is built and the armies of the database are put
  // back on their roads. The map size is the setup's for the current scenario.
  void Open();

  // ---- The calendar (one frame of game time at a time) ----

  // Advances the map by one frame: the calendar first, then every army. Returns false once the year is
  // over (the calendar stops on the first day of the new year, and the year's closing steps have run) and
  // stays so until Open.
  bool Frame(float dt);
  // Runs frames of the given length until the year ends.
  void RunYear(float dt = 1.0f / 60.0f);
  static int MonthDays(int month, int year) { return MapRules::MonthDays(month, year); }

  // Called after every change of month (after the month's actions), and after the year end.
  std::function<void()> onMonth;

  // ---- Wars and sights of the run ----

  using Tally = MapRules::Tally;
  const Tally& Counts() const { return rules_.Counts(); }
  // Every line the events would have shown the player, in order, since the last take; kept only while
  // keepLines is set.
  bool keepLines = false;
  std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }

  MapRules& Rules() { return rules_; }

  // ---- CampaignHost: the marker calls reach the map rules ----

  SceneType CurrentScene() const override { return SceneType::Map; }
  bool RunsMapRules() const override { return true; }
  void InitArmyInfo(int cIdx, InfoBean::Army& army) override { rules_.InitArmyInfo(cIdx, army); }
  void InitPathPoint(InfoBean::Army& army) override { rules_.InitPathPoint(army); }
  void SetEscape(InfoBean::Army& army) override { rules_.SetEscape(army); }
  void SetVictory(InfoBean::Army& army) override { rules_.SetVictory(army); }
  void RefreshArmy(InfoBean::Army& army) override { rules_.RefreshArmy(army); }
  void SetRunning(InfoBean::Army& army) override { rules_.SetRunning(army); }
  void SetPause() override { paused_ = true; }
  void SetResume() override { paused_ = false; }
  void SetKingDialogue(const std::string& text, std::function<void()> next) override;
  void SetGeneralDialogue(const InfoBean::General& general, const std::string& text,
                          std::function<void()> next) override;

 private:
  // ---- MapHost ----
  bool ComputerPlaysPlayer() const override { return true; }
  bool StandsStill() const override { return paused_; }
  void BeforeArmyStep(InfoBean::Army& army) override;
  void MonthChanged() override;
  void YearEnded(bool withinLimit) override;

  MapRules rules_;
  bool paused_ = false;
  std::vector<std::string> lines_;
};

}  // namespace campaign
