// The campaign controller: the player's options, display and per-scenario constants, a few values of the
// running game, and the campaign rules that grow generals and cities and keep items and equipment in order.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "campaign/CampaignHost.h"
#include "campaign/MapCamera.h"
#include "campaign/PreferenceSetting.h"
#include "campaign/RandomSource.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/DesignSize.h"
#include "engine/Image.h"
#include "engine/Vec.h"
#include "formations/FormationLookup.h"

namespace campaign {

namespace InfoBean = data::InfoBean;

enum class WarSide;

// One process-wide object, created on first use and kept for the whole run. It holds no world data: the
// rules read and change the records of data::Info and take their limits from data::Setup.
//
// The rules are spread over several source files by family: Controller.cpp (options, display, name maps,
// list utilities, battlefield, army sizes), ControllerGrowth.cpp (experience, searches, development, income,
// reservists), ControllerItems.cpp (stock, equipment, permission, skill and stratagem lookups). Every change
// of a general's or a city's value is clamped at once to [0, its limit].
class Controller {
 public:
  static Controller& Instance();
  // Throws the controller away; the next Instance() builds a fresh one. The game never does this (the
  // controller lives for the whole run); tests start from a clean one.
  static void Reset();

  // The display size the setup data file gave (data::Setup::Instance().controller) becomes the start value.
  Controller();
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  // ---- Values of the running game, options and constants ----

  bool ButtonBan = false;  // global input lock during saves, loads and scene switches
  int ScreenWidthSub = 0;  // surplus of the real screen over the design aspect, in design units
  // The window's size now (the full-screen switch changes it) and the size it goes back to.
  int DefaultWidth = engine::kDesignWidth;
  int DefaultHeight = engine::kDesignHeight;
  int ScreenWidth = engine::kDesignWidth;
  int ScreenHeight = engine::kDesignHeight;
  int music1 = 1;
  int music2 = 2;
  int timeMusic = 3;
  int surrenderMusic = 3;
  int endMusic = 3;
  int startMusic = 4;
  int warMusic1 = 4;
  int warMusic2 = 5;
  int warMusic3 = 6;
  int mapMusic1 = 7;
  int mapMusic2 = 8;
  int mapMusic3 = 9;
  int iaMusic2 = 10;
  int iaMusic3 = 11;
  int iaMusic4 = 12;
  int iaMusic1 = 13;
  int iaMusic5 = 14;
  int music3 = 15;
  int music4 = 17;
  int toWarMusic = 17;
  int staffMusic = 18;
  int autoLevel = 2;  // yearly catch-up experience mode 0 to 2
  std::array<int, 3> autoLevels{0, 1, 2};
  int gameSpeed = 1;
  int gameSpeedMin = 1;
  int gameSpeedMax = 20;
  float musicVolume = 0.1f;
  float soundVolume = 0.1f;
  int difficulty = 0;  // 0 to 2, the index of every three-entry difficulty table
  std::array<int, 3> difficulties{0, 1, 2};
  std::array<std::string, 3> difficultyStr{"普通", "中等", "困难"};
  int generalPrison = 1;
  int fullScreen = 0;
  int faceNew = 0;
  int mapNew = 0;
  int errorShow = 0;
  int autonomyAffair = 0;
  int canShowAD = 0;
  engine::Vec3 CurrentMapPos;
  // True from the start of a new game until the strategy map first opens in it; kept in saved games.
  bool isFirstEnter = false;
  int MapCameraSize = 200;
  float MinCameraSize = 200;
  float MaxCameraSize = 350;
  int WarScene = 0;  // battlefield type 0 to 11 of the coming battle
  float edgeSize = 8;

  // ---- Per-scenario constants of the setup data file (kept in data::Setup, read here) ----

  const std::array<int, 5>& cityLevel() const { return Constants().cityLevel; }  // population bands of city capacity
  int BodyRedBase() const { return Constants().BodyRedBase; }
  int BodyBlueBase() const { return Constants().BodyBlueBase; }
  const std::string& saveName() const { return Constants().saveName; }
  const std::vector<std::string>& yearTitle() const { return Constants().yearTitle; }  // era title of each scenario
  const std::array<int, 10>& timeYear() const { return Constants().timeYear; }         // start year of each scenario
  int robberFlag() const { return Constants().robberFlag; }  // flag of a ruler whose FlagNum is 0
  // Map width and height of each scenario, and of one scenario ((0, 0) for an index without a size).
  const std::vector<engine::Vec2>& MapSize() const { return Constants().MapSize; }
  engine::Vec2 MapSizeOf(int scenario) const;

  // ---- Services ----

  // The app's host and the random source; null puts back the headless host or the engine's source.
  void SetHost(CampaignHost* host);
  CampaignHost& Host() const { return *host_; }
  void SetRandomSource(RandomSource* source);
  RandomSource& Random() const { return *random_; }

  // ---- Start-up ----

  // Makes every scenario load end by bringing each general's level in line with his experience
  // (CheckAllGeneralLevel of the controller in use). The game root installs it once at start-up.
  static void InstallLoadStep();

  // Reads "INI/SETUP" and checks it. Without the file or its SYSTEM section the built-in rules stay, with a
  // warning. A key missing or malformed, fewer than ten map sizes or era titles, or a screen size of 0 the
  // game cannot run with: a data::DataError says why, and nothing of the file is applied. On success the
  // values are applied to data::Setup::Instance() and to this controller.
  void LoadSetup();
  // The checks of LoadSetup on values already read; throws data::DataError.
  static void CheckSetup(const data::Setup& setup);
  // Takes the display size of the setup values.
  void ApplySetup(const data::Setup& setup);

  // ---- Preferences ----

  // The settings table: "GameSpeed", "GameLevelUp", "MusicVolume", "SoundVolume", "GameDifficulty",
  // "GeneralPrison", "FullScreen", "FaceNew", "MapNew", "MapCameraSize", "ErrorShow".
  static const std::vector<PreferenceSetting>& PreferenceSettings();
  // Writes every missing key with its default, then reads every key back into its field (kept in range).
  void LoadPreferences();
  // Store the value when the key is missing (and save the store); otherwise nothing.
  void CheckPlayerPrefInt(const std::string& key, int value);
  void CheckPlayerPrefFloat(const std::string& key, float value);
  // Store the value and save the store at once.
  void SetPlayerPrefInt(const std::string& key, int value);
  void SetPlayerPrefFloat(const std::string& key, float value);

  // ---- Display and map camera ----

  // Desktop build only: full screen at 1080 lines, or a window of 800 or 1000 by 600. A full screen the desktop
  // cannot give falls back to the window, with fullScreen 0 (the stored setting is the caller's to write).
  void SetFullScreen();
  // Puts the camera at pos, kept inside the current scenario's map; nothing without a camera.
  void SetMapCameraPos(MapCamera* camera, engine::Vec3 pos) const;
  // Recomputes ScreenWidthSub from the host's screen size and returns it.
  int UpdateScreenWidthSub();
  // The desktop edge-scrolling test: true and a unit direction when the mouse is on a screen edge.
  bool IsMouseOnEdge(engine::Vec2& direction);

  // ---- Name maps of the database ----

  void SetKingName() { data::Info::Instance().SetKingName(); }
  void SetCityName() { data::Info::Instance().SetCityName(); }
  void SetGeneralName() { data::Info::Instance().SetGeneralName(); }
  void SetArmsName() { data::Info::Instance().SetArmsName(); }
  void SetFormationName() { data::Info::Instance().SetFormationName(); }
  void SetMorvuName() { data::Info::Instance().SetMorvuName(); }

  // ---- Sorting of general lists, largest key first (not stable); each returns the list it sorted ----

  using GeneralList = std::vector<InfoBean::General*>;
  static GeneralList& GeneralLevelComparer(GeneralList& list);
  static GeneralList& GeneralSTRComparer(GeneralList& list);
  static GeneralList& GeneralINTComparer(GeneralList& list);
  static GeneralList& GeneralHPComparer(GeneralList& list);
  static GeneralList& GeneralMPComparer(GeneralList& list);
  // By item-table index; a missing or unknown item counts as -1.
  static GeneralList& GeneralWeaponComparer(GeneralList& list);
  static GeneralList& GeneralHorseComparer(GeneralList& list);
  static GeneralList& GeneralThingComparer(GeneralList& list);
  static GeneralList& GeneralSpiritComparer(GeneralList& list);
  static GeneralList& GeneralTireComparer(GeneralList& list);
  static GeneralList& GeneralSoldierComparer(GeneralList& list);

  // ---- Ruler flag ----

  // The keys of the four flag pictures of a ruler, "Troop/FLAG" + flag number + "01" to "04"; the asset
  // cache turns them into pictures.
  std::array<std::string, 4> GetFlagSprite(const InfoBean::King& king) const;

  // ---- List and text utilities ----

  static bool ListHas(const std::vector<int>& list, int data);
  static bool ListHas(const std::vector<std::string>& list, const std::string& data);
  template <class T>
  static std::vector<T> CopyList(const std::vector<T>& list) {
    return list;
  }
  // A new list with the elements in random order: each element in turn is inserted at a uniformly drawn
  // position of the list built so far.
  template <class T>
  std::vector<T> RandomSort(const std::vector<T>& list) const {
    std::vector<T> result;
    result.reserve(list.size());
    for (const T& item : list) {
      int at = Random().Range(0, static_cast<int>(result.size()) + 1);
      result.insert(result.begin() + at, item);
    }
    return result;
  }
  static std::vector<int> FlipList(const std::vector<int>& list);
  static std::vector<engine::Vec2> FlipList(const std::vector<engine::Vec2>& list);
  // A two-character name spread over six places: first character, four blanks, second character.
  static std::string AddTextLength(const std::string& text);
  // A number text padded with zeros in front to three characters.
  static std::string AddNumberLength(const std::string& text);

  // ---- Battlefield, season, army size, formations ----

  // The battlefield type 0 to 11 at a point of the strategy map, from the season's terrain picture; also
  // stored in WarScene.
  int CheckWarScene(engine::Vec3 pos);
  // The battlefield type of one terrain pixel: its exact colour, else the nearest colour of the table.
  static int TerrainType(engine::Image::Rgba pixel);
  // The name the map shows for a battlefield type ("不明" for 0 or an unknown type).
  static std::string WarSceneName(int type);
  // Colour distance in [0, 1] on the 8-bit channels; alpha plays no part.
  static float Difference(engine::Image::Rgba c1, engine::Image::Rgba c2);
  // "春", "夏", "秋" or "冬" for the calendar's month, "无" for a month outside 1 to 12.
  std::string GetSeason() const;
  // The most generals the player, or a computer ruler, may send in one expedition.
  int GetPlayerArmyGeneralNum() const;
  int GetAiArmyGeneralNum() const;

  static formations::FormationLists GetFormation(int formationId) {
    return formations::FormationLookup::GetFormation(formationId);
  }
  static formations::WarPos GetWarPos(int formationId, formations::FormationPoint pos) {
    return formations::FormationLookup::GetWarPos(formationId, pos);
  }
  static formations::WarZPos GetWarZPos(formations::FormationPoint pos) {
    return formations::FormationLookup::GetWarZPos(pos);
  }

  // ---- Experience and levels (ControllerGrowth.cpp) ----

  // The experience total at which a level ends, capped at the experience limit.
  int GetNextExp(int level) const;
  // One level up with its HP and MP gains; (0, 0) and no change at the level limit.
  std::pair<int, int> OneLevelUp(InfoBean::General& general);
  // As many level-ups as the general's experience allows.
  void GeneralLevelUp(int gIdx);
  void GeneralLevelUp(InfoBean::General& general);
  void CheckAllGeneralLevel();
  // The highest experience of the generals in play, at least 1.
  int GetMaxExp() const;
  // The highest level of the ruler's generals, at least 1.
  int GetGeneralMaxLevel(const InfoBean::King& king) const;
  // The yearly catch-up experience, by autoLevel.
  void AutoLevelUp();

  // ---- Searches and development (ControllerGrowth.cpp) ----

  // One value of source drawn with the chance weight / total; -1 for lists of unequal length, empty lists
  // or a total weight of 0 or less.
  int GetRandomItemByWeight(const std::vector<int>& source, const std::vector<int>& weight) const;
  // An item search for the ruler: the found item (index) goes into his stock; -1 when none qualifies.
  int SearchMorvu(InfoBean::King& king);
  // A free person of the city (or of the whole world when the city lists none) as a general index, or -1.
  int SearchPerson(const InfoBean::City& city) const;
  // Money or reservists found; the gain is returned before the city's value is clamped.
  int SearchMoney(const InfoBean::General& general, InfoBean::City& city);
  int SearchReservist(const InfoBean::General& general, InfoBean::City& city);
  // Develops a city: (population gain, defence gain), before the clamps.
  std::pair<int, int> DoCityAffair(const InfoBean::General& general, InfoBean::City& city);
  // Develops a pass: the defence gain.
  int DoGuanAffair(const InfoBean::General& general, InfoBean::City& city);

  // ---- Income and reservists (ControllerGrowth.cpp) ----

  void SeasonMoney();
  void YearMoney();
  // The city buys reservists with its money while it can.
  void AddReservist(InfoBean::City& city);

  // ---- Items and equipment (ControllerItems.cpp) ----

  // One more, or one fewer (never below 0), of an item in the ruler's stock; an item missing from the
  // stock map is left alone.
  void AddKingMorvu(InfoBean::King& king, int sIdx);
  void SubKingMorvu(InfoBean::King& king, int sIdx);
  // Adds, or takes away, an item's attribute bonuses; HP and MP stay within their new maxima.
  void AddEquipmentData(int sIdx, int gIdx);
  void SubEquipmentData(int sIdx, int gIdx);
  // Puts an item on in the slot of its type; the item worn before goes back to the ruler's stock.
  void ChangeEquipment(int gIdx, int sIdx);
  // Takes the general's thing off, back into the stock; other types change nothing.
  void DischargeEquipment(int gIdx, const std::string& type);
  // Uses one item of the ruler's stock up on the general.
  void UseMorvu(int sIdx, int gIdx);
  // Upgrades the item in the slot with an upgrade material; the message, or "" when nothing happened.
  std::string UpgradeWeapon(InfoBean::General& general, const InfoBean::Morvu& material);
  std::string UpgradeHorse(InfoBean::General& general, const InfoBean::Morvu& material);
  std::string UpgradeThing(InfoBean::General& general, const InfoBean::Morvu& material);
  // Whether the general may equip, use or learn from the item.
  bool CanUse(const InfoBean::General& general, const InfoBean::Morvu& item);
  // One extra condition of the item on the general.
  bool IsTrue(int conditionType, const InfoBean::General& general, const InfoBean::Morvu& item) const;

  // ---- Skill and stratagem lookups (ControllerItems.cpp); slots are numbered 1 to 8 ----

  std::string GetGeneralSkillName(int gIdx, int item);
  std::string GetGeneralWiseSkillName(int gIdx, int item);
  // (1, the 0-based numbers of the stratagems unlocked at the general's level, in slot order).
  std::pair<int, std::vector<int>> GetGeneralWise(int gIdx) const;
  // Unlock levels and names of every filled skill, or stratagem, slot, whatever the general's level.
  std::pair<std::vector<int>, std::vector<std::string>> GetGeneralSkill1(const InfoBean::General& general);
  std::pair<std::vector<int>, std::vector<std::string>> GetGeneralWise1(const InfoBean::General& general);
  // The name of the general's current formation, "" when no formation has his formation code.
  std::string GetGeneralFormation(int gIdx) const;

  // ---- Succession and flight (ControllerSuccession.cpp) ----
  //
  // Moves of one general: each takes him out of the source and clears his capture marks (MovePrison marks
  // him a prisoner instead). A general stands in at most one city or army; adding a name already present
  // adds nothing, removing an absent one does nothing.

  void MoveGeneral(InfoBean::General& general, InfoBean::City& fromCity, InfoBean::Army& toArmy);
  void MoveGeneral(InfoBean::General& general, InfoBean::Army& fromArmy, InfoBean::City& toCity);
  void MoveGeneral(InfoBean::General& general, InfoBean::Army& fromArmy, InfoBean::Army& toArmy);
  // The general has been beheaded (his Active is already 0): he leaves his city or army for good.
  void GeneralDead(InfoBean::General& general, InfoBean::City& city);
  void GeneralDead(InfoBean::General& general, InfoBean::Army& army);
  // The general is taken away to be held prisoner.
  void MovePrison(InfoBean::General& general, InfoBean::City& fromCity);
  void MovePrison(InfoBean::General& general, InfoBean::Army& fromArmy);
  // A found, appearing or newborn person joins the city, leaving the lists of the city he stood in.
  void AddPersonToCity(InfoBean::General& person, InfoBean::City& city);
  // A persuaded prisoner joins the city.
  void AddPrisonToCity(InfoBean::General& person, InfoBean::City& city);
  // The city passes to the army's ruler, with the army's commander and strategist as its officers.
  void AddCity(InfoBean::City& city, InfoBean::Army& army);
  // The city leaves its ruler and has no officers.
  void RemoveCity(InfoBean::City& city);
  // The army leaves the map: out of the database's list (which destroys it: the reference is dead
  // afterwards), its marker destroyed, and forgotten by the war in progress.
  void RemoveArmy(InfoBean::Army& army);
  // A new marker for the army from the map; false while the map is not open.
  bool GetArmyItem(InfoBean::Army& army);
  // Leaders: the army's ruler, else the strongest, commands; the cleverest advises. Ties go to the first
  // in list order; nobody is chosen on a value of 0.
  void FindArmyMajor(InfoBean::Army& army);
  void FindArmyWise(InfoBean::Army& army);
  void FindBossWise(data::Boss& boss);
  void FindCityMajor(int cIdx);
  void FindCityWise(int cIdx);
  // Ruler kIdx has fallen (beheaded, imprisoned or captured): his cities, armies and their generals pass
  // to the last ruler, the bandits. When there is no heir in play (the bandit ruler himself falls, or the
  // bandits are out of play already) the realm breaks up instead: its cities are freed and its generals
  // become free persons.
  void MoveKing(int kIdx);
  // Every general of the fallen city cIdx flees as a new army of ruler cityKing, towards a neighbour city.
  void EscapeFromCity(int cIdx, const std::string& cityKing);

  // ---- War settlement (ControllerWar.cpp) ----

  // An army against city cIdx: result 1 the city falls to the army, 2 it holds; any other value does
  // nothing. The fates marked on the beaten generals (Active 0 beheaded, Prison 1 imprisoned, IsPrion
  // captured) take effect here. When the city falls the army moves into it and is removed: the reference
  // is dead afterwards; so is a beaten army that has no general left.
  void ArmyVSCity(InfoBean::Army& army, int cIdx, int result);
  // Two armies: the loser's marked generals meet their fates, its money goes to the winner, and it
  // retreats, or is removed when it has no general left.
  void ArmyVSArmy(InfoBean::Army& winner, InfoBean::Army& loser);
  // The army on the right of the war has beaten the boss band on the left, or lost to it.
  void WinBoss();
  void LoseBoss();
  // The boss band leaves the map (out of the database's list, which destroys it), with its marker.
  void RemoveBoss(data::Boss& boss);
  // After-war adjustments of one general: the winners gain, the losers suffer, and everyone comes back
  // from a war with at least a floor of HP, MP and spirit.
  void WinAdd(InfoBean::General& general);
  void LoseSub(InfoBean::General& general);
  void CheckGeneralWarOver(InfoBean::General& general);
  // The losses of a city that held, or fell.
  void CityWin(InfoBean::City& cInfo);
  void CityLose(InfoBean::City& cInfo);

  // ---- Instant kill (ControllerSecKill.cpp) ----

  // Whether the strike of the side's fighting general kills at once: a chance from the two generals'
  // strength, capped by side and difficulty, against one draw of 0 to 99.
  bool IsSecKill(WarSide side);

  // ---- Bout settlement and spoils (ControllerSpoils.cpp) ----

  // After one bout: fatigue and experience for both, loyalty and spirit lost by the loser, the tallies.
  void OneWin(InfoBean::General& winner, InfoBean::General& loser);
  // The spoils of a won bout for the winner's ruler: an item into his stock, or money into the winner's
  // city or army (either may be null). Returns the message for the player, "" when nothing was won.
  std::string Drop(InfoBean::King& king, InfoBean::General& general, InfoBean::General& enemy, InfoBean::City* mineCity,
                   InfoBean::Army* mineArmy);
  // Whether the enemy general accepts the duel that mine challenges him to: refused without a roll when mine
  // leads in strength by more than the setup's duel lead; a stronger challenger has a chance of the smaller
  // of the difficulty's cap and 50 - lead (none above a lead of 50), a challenger not stronger 100 against
  // an enemy with more HP, else 70; one draw of 0 to 99.
  bool IsSolo(const InfoBean::General& mine, const InfoBean::General& enemy);
  // Whether a one-of-a-kind item already has an owner: in a ruler's stock or worn by a general.
  bool HasOnlyOne(const InfoBean::Morvu& item) const;

  // ---- Special generals and boss bands (ControllerEvents.cpp) ----

  // A temporary special general joins the city, fresh and fully loyal.
  void AddBoss2ToCity(InfoBean::General& boss2, InfoBean::City& city);
  // A temporary special general leaves play: out of his city (a city left without generals is given up)
  // or his army (an army left empty is removed), back to "not yet appeared". His months are kept.
  void RemoveBoss2(InfoBean::General& boss2);
  // A special general of kind 1 who joins the player is weakened, once.
  void Boss1SubData(InfoBean::General& boss1);
  // A new marker for the band from the map; false while the map is not open.
  bool GetBossItem(data::Boss& boss);
  // The map's rules run and can place this army: on screen through its marker, without screens directly.
  bool RulesPlace(const InfoBean::Army* army) const;

 private:
  // Whether the strategy map is the current scene, and whether its view exists as well.
  bool MapIsCurrent() const;
  bool MapViewOpen() const;
  // Frees the cities of a ruler who leaves no heir, and lets his generals go.
  void BreakUpRealm(InfoBean::King& fallen);
  // Whether a war of the battle screens against a boss band is being settled.
  bool IsBossWar() const;
  // The difficulty as a table index, kept inside 0 to 2.
  int DifficultyIndex() const;
  // The player ruler's name, "" when the ruler table does not hold him.
  std::string PlayerKingName() const;
  // The stock of the general's ruler, or null when he serves no known ruler.
  InfoBean::King* RulerOf(const InfoBean::General& general) const;
  // The item-table index of an item name, or -1.
  static int ItemIndex(const std::string& name);
  void ApplyItemStats(const InfoBean::Morvu& item, InfoBean::General& general, int sign) const;
  void UseMorvuOn(int sIdx, InfoBean::General& general);
  std::string Upgrade(InfoBean::General& general, const InfoBean::Morvu& material,
                      std::string InfoBean::General::*slot);
  int Income(const InfoBean::City& city, bool yearly) const;
  static const data::Setup::ControllerSettings& Constants() { return data::Setup::Instance().controller; }

  CampaignHost* host_;
  RandomSource* random_;
};

}  // namespace campaign
