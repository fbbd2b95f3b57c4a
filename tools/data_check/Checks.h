// The parts of the data-set check: the collector of problems, the tables one load produced, the rule
// numbers the checks compare against, and the checks themselves.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "data/DataError.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "data/records/Message.h"
#include "data/records/Message2.h"
#include "data_check/DataCheck.h"

namespace datacheck::detail {

// The data files, as the loaders name them.
inline constexpr const char* kSetupFile = "INI/SETUP";
inline constexpr const char* kSoldierFile = "INI/SOLDIER";
inline constexpr const char* kSoldierDataFile = "INI/SOLDIERDATA";
inline constexpr const char* kFormationFile = "INI/FORMATION";
inline constexpr const char* kMagicFile = "INI/MAGIC";
inline constexpr const char* kMagicCBFile = "INI/MAGIC_CB";
inline constexpr const char* kMorvuFile = "INI/MORVU";
inline constexpr const char* kMessageFile = "INI/MESSAGE";
inline constexpr const char* kMessage2File = "INI/MESSAGE2";
inline constexpr const char* kRandomEventFile = "INI/RANDOMEVENT";
inline constexpr const char* kFlagColourFile = "INI/FLAGCOLOR";

// Numbers the rules of the game fix, which the data must fit.
namespace rules {
inline constexpr int kFormations = 11;     // layouts 0 to 10: 9 the scattered, 10 the special one
inline constexpr int kModerations = 11;    // a modifier against every formation
inline constexpr int kMinTroopTypes = 13;  // the troop picker: one page of 13, a second of up to 13
inline constexpr int kMaxTroopTypes = 26;
inline constexpr int kBattlefieldTypes = 12;  // terrain values 0 to 11
inline constexpr int kFirstScript = 501;      // skill effects 501 to 610
inline constexpr int kLastScript = 610;
inline constexpr int kComboScript544 = 544;  // fixed combos instead of an effect of their own
inline constexpr int kComboScript610 = 610;
inline constexpr int kCombo544[] = {25, 108, 43};
inline constexpr int kCombo610[] = {96, 78, 102};
inline constexpr int kLastExecute = 74;       // stratagem effects 1 to 74
inline constexpr int kHiddenProperties = 50;  // general and item properties 1 to 50
inline constexpr int kTroopProperties = 3;    // troop-type properties 1 to 3
inline constexpr int kSkillSlots = 8;
inline constexpr int kMinBodyType = 1;  // battle figures 1 to 20 (16 to 20 the big ones)
inline constexpr int kMaxBodyType = 20;
inline constexpr int kMaxWeaponType = 3;   // four weapon poses per body
inline constexpr int kMaxFlag = 99;        // flags are drawn by a two-digit number
inline constexpr float kMinFlagColourDistance = 20;  // two rulers' flag colours, apart in CIELAB
inline constexpr int kLinesBoss = 20;      // encounter lines, answers and band announcements
inline constexpr int kLinesBossZC = 22;    // taunts 0 to 11, victory lines 12 to 21
inline constexpr int kScenarioTitles = 5;  // Times01 to Times05 of the item file's header

// Whether a skill with this Script places an effect of its own (every Script 501 to 609 but 544).
inline bool PlacesEffect(int script) { return script >= 501 && script <= 609 && script != kComboScript544; }
// Whether a stratagem effect reads WiseLevel (a triple of values by level).
bool ExecuteHasLevels(int execute);
}  // namespace rules

// Collects problems in the order they are found; the same line is never entered twice.
class Problems {
 public:
  explicit Problems(std::vector<Problem>& out) : out_(out) {}
  void Add(const std::string& where, const std::string& what);
  // A load that stopped: the error's file, then its section, key and problem.
  void Add(const data::DataError& error);

 private:
  std::vector<Problem>& out_;
  std::set<std::string> seen_;  // the lines entered so far
};

// The static tables of one load and which of them came in whole; the checks that read a table that did
// not load are left out, its load error standing for them.
struct Tables {
  bool forces = false;
  bool formations = false;
  bool magic = false;  // skills, stratagems and combos
  bool items = false;  // items and their conditions
  bool message = false;
  bool message2 = false;
  data::InfoBean::Message messageRecord;
  data::InfoBean::Message2 message2Record;
  // Entries of the list-like sections of INI/SOLDIERDATA, which the troop records do not keep.
  int gramsRows = 0;
  int terrainRows = 0;
  int warfareEntries = 0;
};

// "1 line", "2 lines".
inline std::string Counted(size_t n, const std::string& one, const std::string& many = {}) {
  return std::to_string(n) + " " + (n == 1 ? one : many.empty() ? one + "s" : many);
}

// Quoted name for messages.
inline std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// The rule constants against the tables they index.
void CheckSetup(const data::Setup& setup, data::Info& info, const Tables& tables, Problems& problems);
// Troop types, formations, skills, combos, stratagems, items and dialogue texts, each on its own.
void CheckTables(data::Info& info, const Tables& tables, Problems& problems);
// One loaded scenario against the tables and the rule constants.
void CheckWorld(int scenario, data::Info& info, const Tables& tables, const data::Setup& setup, Problems& problems);

}  // namespace datacheck::detail
