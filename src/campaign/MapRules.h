// The strategy map without its pictures: the calendar, the armies marching along the roads, their contacts
// with cities, armies and boss bands, entering cities, and the month change and year end. The map scene and
// the headless campaign both drive this one implementation; the scene's markers only draw the records.
#pragma once

#include <string>
#include <vector>

#include "campaign/AIAction.h"
#include "data/Boss.h"
#include "data/Info.h"
#include "engine/Vec.h"

namespace campaign {

// A contact of the player's side that becomes a war. The map freezes; the host shows the lines and, once
// they are read, starts the war (MapRules::StartWar).
struct MapEncounter {
  enum class Kind {
    Defense,  // a computer army at one of the player's cities
    Attack,   // the player's army at a computer ruler's city
    Armies,   // the player's army and a computer army meet
    Band,     // the player's army meets a boss band
  };
  // One side of the war: an army, a city (with its index) or a band.
  struct Side {
    InfoBean::Army* army = nullptr;
    InfoBean::City* city = nullptr;
    int cityIndex = -1;
    data::Boss* band = nullptr;
  };
  struct Line {
    std::string speaker;  // the general who says it
    std::string text;
  };

  Kind kind = Kind::Defense;
  Side computer;            // the computer's side first,
  Side player;              // the player's second
  engine::Vec2 camera;      // where the map camera is centred
  std::vector<Line> lines;  // in the order they are spoken
};

// What a host of the map rules decides or is told. The defaults are the map scene's rules.
class MapHost {
 public:
  virtual ~MapHost() = default;

  // The computer rules play the player's side as well: his contacts are settled like a computer ruler's,
  // his idle armies re-enter and march on, his cities send expeditions and refill their troops, and boss
  // bands pass armies by.
  virtual bool ComputerPlaysPlayer() const { return false; }
  // Asked before every army's step: the map stands still (a pause or a blocking panel).
  virtual bool StandsStill() const { return false; }
  // Before an army's step (after the calendar).
  virtual void BeforeArmyStep(InfoBean::Army& army) { (void)army; }
  // A contact with the player has frozen the map; the encounter holds everything the war needs.
  virtual void Encounter(const MapEncounter& encounter) { (void)encounter; }
  // After the month action of every new month.
  virtual void MonthChanged() {}
  // The year has ended: the calendar stopped on the first day of the new year and the map is paused.
  // withinLimit: the new year is within the difficulty's year limit (else the campaign is lost by time).
  virtual void YearEnded(bool withinLimit) { (void)withinLimit; }
};

class MapRules {
 public:
  explicit MapRules(MapHost& host);

  // ---- Opening and the frame step ----

  // The map opens on the loaded scenario: the road graph is built for the scenario's map size, the calendar
  // runs from an empty accumulator and no war is pending.
  void Open();
  // One frame of scaled game time: the calendar first, then every army in the order of the database's list.
  // still: the map stands still this frame (a pause, a blocking panel); nothing moves then. An army removed
  // during the step is skipped, and one created during it starts in the next frame. A war with the player
  // freezes the rest of the frame and every later one until the map opens again.
  void Step(float dt, bool still);

  bool IsWar() const { return isWar_; }
  bool IsStop() const { return isStop_; }
  float TimeTick() const { return timeTick_; }

  // ---- Calendar ----

  // The period a tick needs strictly more than: 0.13 s at game speed 1, 0.0025 s less per step of speed.
  static float TickPeriod(int gameSpeed);
  // Month lengths 31, 28, 31, 30, 31, 30, 31, 30, 31, 30, 31, 30; February 29 days in a Gregorian leap year.
  static int MonthDays(int month, int year);
  // Whether the year is within the difficulty's year limit counted from the scenario's start year.
  static bool WithinYearLimit(int year);
  // One day of the calendar, as the tick runs it.
  void DayTick();
  // The change of month: idle armies re-enter their own cities, the cities' expeditions, the random events.
  void MonthAction();
  // The year's closing steps once the internal-affairs phase is to begin: action marks cleared, the bands
  // restored, the yearly catch-up and income, autonomy and the advertisement reset, and whether the
  // tournament is due.
  static void TimeOver();

  // ---- The record side of an army marker ----

  // The army stands at city cIdx.
  void InitArmyInfo(int cIdx, InfoBean::Army& army) const;
  // Plans the route Start to End and stands on its first point. Without a road there the army stays
  // garrisoned at Start with End cleared.
  void InitPathPoint(InfoBean::Army& army) const;
  // An army with no road to walk stays garrisoned.
  void SetRunning(InfoBean::Army& army) const;
  void SetVictory(InfoBean::Army& army) const;
  void SetEscape(InfoBean::Army& army) const;
  void SetGarrison(InfoBean::Army& army) const;
  // Re-plans a beaten army's retreat by the number of roads in its route.
  void RefreshArmy(InfoBean::Army& army) const;
  // A new destination for an army on a road; false (and nothing changed) when no road reaches it.
  bool ChangePath(int cityId, InfoBean::Army& army) const;
  // The army is put back when the map opens, by what its record holds: on its road, on a new retreat, on a
  // re-planned retreat, or at its start city.
  void RecoverArmy(InfoBean::Army& army) const;
  // The speed bonus of the commander's strength: STR / 20 within 1 to 15.
  static int ExtraSpeed(const InfoBean::Army& army);
  // Map units a second: the bonus + 5 per game speed above 1 + 10, half as fast again while escaping.
  static float Speed(const InfoBean::Army& army, int gameSpeed);
  // Heading (Direction) and mirroring (IsFlipped) towards the point walked to.
  static void CheckDirection(InfoBean::Army& army);

  // ---- Contacts ----

  // One army's step of the frame.
  void StepArmy(InfoBean::Army& army, float dt);
  // Contact with the end city of the current road; true when the army's step ends (it may be gone).
  bool ArmyToCity(InfoBean::Army& army);
  // Contact with a hostile army or a boss band; true when a war began or was settled (armies may be gone).
  bool ArmyToArmy(InfoBean::Army& army);
  // The army enters city cIdx: as many as there is room for, the ruler, commander and strategist first.
  void EnterCity(InfoBean::Army& army, int cIdx);
  // Fills the battle context for the encounter's war.
  static void StartWar(const MapEncounter& encounter);

  // ---- Counts of the run ----

  struct Tally {
    int cityWars = 0;  // contacts with a hostile city
    int armyWars = 0;  // contacts of two hostile armies (and bands)
    int expeditions = 0;
    int bands = 0;  // boss bands that came up
  };
  const Tally& Counts() const { return tally_; }

  AIAction ai;

 private:
  bool IsPlayers(const std::string& king) const;
  // The side is played by the computer rules.
  bool Computer(const std::string& king) const;
  void NextRoad(InfoBean::Army& army) const;
  // As the public ones, with the commander's table index found last time (-1 for none), updated, and the
  // database the frame steps (looked up once a frame rather than for every army).
  void StepArmy(InfoBean::Army& army, float dt, int* majorHint, const data::Info& world);
  static int ExtraSpeed(const InfoBean::Army& army, int* hint, const data::Info& world);
  static float Speed(const InfoBean::Army& army, int gameSpeed, int* hint, const data::Info& world);
  void Freeze(MapEncounter& encounter, engine::Vec2 battlefield);

  MapHost& host_;
  float timeTick_ = 0;
  bool isStop_ = true;
  bool isWar_ = false;
  int changes_ = 0;  // settlements and entries so far: the frame's snapshot is checked again after one
  Tally tally_;
  // Where the armies of the database's list stand, in its order, while a frame steps them; x and y apart,
  // so that the search compares several at a time.
  struct Places {
    std::vector<InfoBean::Army*> army;
    std::vector<float> x, y;
  };
  void PlaceArmies();
  // The first army from list position `from` on, other than `army`, within contact reach of it; `from`
  // is left at its position. Null when there is none.
  InfoBean::Army* NextInReach(const InfoBean::Army& army, size_t& from) const;

  std::vector<InfoBean::Army*> spareArmies_;  // the last frame's snapshot, kept for its room
  std::vector<int> majorHints_;               // by position in the frame's snapshot
  Places placed_;
  std::vector<size_t> slots_;  // by position in the frame's snapshot: the army's entry in placed_
  bool placing_ = false;       // placed_ holds the frame's places
};

// The army's money goes into the city it enters, in full: above the city's money limit too, since no campaign
// rule clamps this sum. Only a sum past the bound of what a world may hold (far above anything a campaign
// gathers) stops there. The army keeps none.
void BringMoneyIn(InfoBean::City& city, InfoBean::Army& army);

}  // namespace campaign
