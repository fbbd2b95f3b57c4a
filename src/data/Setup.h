// The game-rule constants: value limits, army sizes, per-difficulty tables, spoils, duels and instant kills.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/DesignSize.h"
#include "engine/Vec.h"

namespace data {

class SectionReader;

// Built-in defaults at creation; Setup::LoadSetup overrides them once at start-up from "INI/SETUP", section
// SYSTEM, where every key is mandatory. Arrays of three are indexed by difficulty (0 普通, 1 中等, 2 困难).
class Setup {
 public:
  // The display and per-scenario values the setup file also sets. They belong to the campaign controller;
  // the controller takes them from here after LoadSetup, and the data loaders read them here.
  struct ControllerSettings {
    // The screen size the game starts with; the controller keeps the size in use.
    int ScreenWidth = engine::kDesignWidth;
    int ScreenHeight = engine::kDesignHeight;
    std::vector<engine::Vec2> MapSize;  // width and height of each scenario's map
    int BodyBlueBase = 600;
    int BodyRedBase = 800;
    std::string saveName = "MORVU";                                        // file-name prefix of the save slots
    std::vector<std::string> yearTitle;                                    // era title of each scenario
    std::array<int, 10> timeYear{184, 189, 200, 208, 219, 0, 0, 0, 0, 0};  // start year of each scenario
    int robberFlag = 27;                                                   // flag drawn for rulers whose FlagNum is 0
    // Population bands of a city's general capacity; not in the setup file.
    std::array<int, 5> cityLevel{0, 30000, 300000, 500000, 1000000};
  };

  static Setup& Instance();
  // Reads "INI/SETUP" into Instance(). Without a SYSTEM section nothing changes. A missing key or a
  // malformed value raises a DataError at that key; the keys before it stay applied.
  static void LoadSetup();
  // The same from a reader already opened.
  void Load(const SectionReader& reader);

  // Whether a text may serve as the prefix of save-file names: a plain name, no folders, no "..".
  static bool IsPlainFilePrefix(const std::string& prefix);

  ControllerSettings controller;

  int lvLimit = 128;
  int loyalLimit = 100;
  int spiritLimit = 100;
  int tireLimit = 100;
  int hmLimit = 9999;  // HP, MP and their maxima
  int expLimit = 9999999;
  int defenseLimit = 5000;
  int populationLimit = 1000000;
  int moneyLimit = 1000000;
  float SwordInitValue = 60000;                      // skill gauge at the start of a battle
  float SwordMaxValue = 120000;                      // a full skill gauge
  std::vector<int> bigBodyType{16, 17, 18, 19, 20};  // body types drawn with the big battle figure
  int playerArmyCityAddOne = 8;                      // one more general per this many cities owned
  int playerArmyGeneralMinNum = 5;
  std::array<int, 3> playerArmyGeneralMaxNum{7, 6, 5};
  int aiArmyYearAddOne = 1;  // one more general per this many years since the start
  int aiArmyGeneralMinNum = 3;
  std::array<int, 3> aiArmyGeneralMaxNum{6, 7, 8};
  int forceBaseAttack = 200;
  std::array<int, 3> surrenderLoyal{70, 60, 50};
  std::array<int, 3> playerLoyal{80, 70, 60};
  std::array<int, 3> aiLoyal{90, 90, 100};
  std::array<int, 3> playerSpirit{80, 70, 60};
  std::array<int, 3> aiSpirit{80, 90, 100};
  std::vector<float> forceSpeeds{2.0f, 1.9f, 1.9f, 2.1f, 1.9f, 2.1f, 2.1f, 1.9f, 1.8f, 2.2f, 2.0f, 2.0f, 2.3f,
                                 2.3f, 1.6f, 2.6f, 2.9f, 2.7f, 2.1f, 2.8f, 2.1f, 2.1f, 2.1f, 2.0f, 2.1f, 2.1f};
  int forceEscapeSpirit = 50;  // at or below this spirit the soldiers start to flee
  int forceEscapeTime = 50;
  std::array<int, 3> yearLimit{5000, 2000, 1000};
  std::vector<int> horseCanEscape = std::vector<int>(10, 0);  // item indexes of horses that may always flee
  bool playerDrop = true;
  bool aiDrop = true;
  std::array<int, 3> dropChance{100, 60, 40};
  std::array<int, 3> moneyChance{80, 80, 80};
  int moneyBase = 15;
  int levelSub = 50;
  int morvuSub = 99;
  std::vector<int> drop2000 = std::vector<int>(5, 0);
  std::vector<int> drop2001 = std::vector<int>(5, 0);
  std::vector<int> drop2002 = std::vector<int>(5, 0);
  std::vector<int> drop2003 = std::vector<int>(5, 0);
  std::vector<int> drop2004 = std::vector<int>(5, 0);
  int dropMoneyMin = 5000;
  int dropMoneyMax = 8000;
  int dropMorvuNumMin = 1;
  int dropMorvuNumMax = 2;
  std::array<int, 3> playerPolicyBase{40, 40, 40};
  std::array<int, 3> aiPolicyBase{40, 50, 60};
  int extraPolicyBase = 180;
  std::array<int, 3> playerPolicyMax{90, 80, 70};
  std::array<int, 3> aiPolicyMax{90, 100, 100};
  float boss1SaveDataMin = 0.2f;
  float boss1SaveDataMax = 0.25f;
  int bossAddStr = 2;
  int bossAddInt = 2;
  int bossAddHP = 3;
  int bossAddMP = 2;
  bool openSolo = true;
  std::array<int, 3> soloNum{5, 4, 3};
  bool playerSoloEscapeBan = true;
  bool soloSkillBan = true;
  bool aiSoloEscapeBan = true;
  int soloData = 25;
  std::array<int, 3> soloMaxChance{50, 40, 30};
  bool openSecKill = true;
  int secKillData1 = 25;
  int secKillData2 = 5;
  int secKillBase = 10;
  std::array<int, 3> aiSecKillExtraChance{5, 10, 15};
  std::array<int, 3> playerSecKillChance{50, 40, 30};
  std::array<int, 3> aiSecKillChance{50, 60, 70};
  int secKillTimeTick = 25000;  // full length of the instant-kill window
};

}  // namespace data
