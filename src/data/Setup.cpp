/*
 * Fills the game-rule constants from the setup file through a table that pairs keys with functions
 * writing the fields. LoadSetup opens a reader and hands it to Load, which passes the keys of
 * SYSTEM and the table from Rows to ReadFields. Plain numbers, flags and lists use the shared
 * field helpers, while DifficultyField, TenPieces and TenInts cover arrays by difficulty and lists
 * by scenario. Values go straight into the object being loaded, so code that reads Setup::Instance
 * before LoadSetup sees the built-in defaults.
 */
#include "data/Setup.h"

#include <string>
#include <utility>

#include "data/FieldTable.h"
#include "data/KeyReader.h"
#include "data/SectionReader.h"
#include "engine/Log.h"

namespace data {
namespace {

using Apply = FieldRow<Setup>::Apply;
using Controller = Setup::ControllerSettings;

// A field of the controller's settings, as a field of the setup.
template <class T>
auto Ctrl(T Controller::*member) {
  // The explicit T& matters: without it the lambda would return a copy, and the value read would
  // never reach the setup.
  return [member](Setup& s) -> T& { return s.controller.*member; };
}

// A per-difficulty table: the i-th number replaces entry i; fewer than three leave the rest alone.
Apply DifficultyField(std::array<int, 3> Setup::*field) {
  // The new numbers overlay the old ones: surrenderLoyal starts as 70, 60, 50, so a list of 65 and
  // 55 leaves 65, 55, 50.
  return [field](Setup& s, const KeyReader& r, const std::string& key) {
    std::vector<int> values = r.IntList(key);
    // Checked before the loop because the array has three slots, and a fourth value would be
    // written past its end.
    if (values.size() > 3) r.Fail(key, "more than three values for three difficulties");
    for (size_t i = 0; i < values.size(); ++i) (s.*field)[i] = values[i];
  };
}

// One entry per scenario: the first ten pieces count, fewer is an error.
std::vector<std::string> TenPieces(const KeyReader& r, const std::string& key) {
  std::vector<std::string> pieces = KeyReader::ListPieces(r.Text(key));
  if (pieces.size() < 10) r.Fail(key, "needs ten entries, one per scenario, but has " + std::to_string(pieces.size()));
  // Callers index 0 to 9 without a check of their own, so exactly ten must come back; of twelve
  // pieces the last two are cut here.
  pieces.resize(10);
  return pieces;
}

// Pieces beyond the tenth are gone before parsing, so a malformed eleventh one raises nothing.
std::vector<int> TenInts(const KeyReader& r, const std::string& key) {
  std::vector<int> out;
  for (const std::string& piece : TenPieces(r, key)) out.push_back(r.ParseInt(key, piece));
  return out;
}

// The keys of section SYSTEM, in the order they are read.
const FieldTable<Setup>& Rows() {
  // Built once, at the first call, and shared by later loads. The rows hold member pointers rather
  // than addresses, so the same table can fill any Setup that Load is called on.
  static const FieldTable<Setup> rows = {
      {"ScreenWidth", field::Int(Ctrl(&Controller::ScreenWidth))},
      {"ScreenHeight", field::Int(Ctrl(&Controller::ScreenHeight))},
      // MapWidth and MapHeight are paired by position into one size per scenario.
      {"MapWidth",
       [](Setup& s, const KeyReader& r, const std::string&) {
         // Both lists are parsed before MapSize is touched, so a bad number in either leaves the
         // old sizes in place. MapHeight has no row of its own, because this row reads it too.
         std::vector<int> widths = TenInts(r, "MapWidth");
         std::vector<int> heights = TenInts(r, "MapHeight");
         // Emptied first because the loop appends: a second load would otherwise leave twenty
         // sizes.
         s.controller.MapSize.clear();
         for (size_t i = 0; i < 10; ++i)
           s.controller.MapSize.emplace_back(static_cast<float>(widths[i]), static_cast<float>(heights[i]));
       }},
      {"BodyBlueBase", field::Int(Ctrl(&Controller::BodyBlueBase))},
      {"BodyRedBase", field::Int(Ctrl(&Controller::BodyRedBase))},
      // The prefix becomes part of the save files' names, so only a plain name is taken.
      {"SaveName",
       [](Setup& s, const KeyReader& r, const std::string& key) {
         // A refused name is logged rather than raised as a DataError, so the rest of the table is
         // still read and saveName keeps the value it had.
         const std::string& name = r.Text(key);
         if (Setup::IsPlainFilePrefix(name)) {
           s.controller.saveName = name;
         } else {
           engine::Log::Error(r.Source() + " [" + r.SectionName() + "] " + key + ": \"" + name +
                              "\" is not a plain file-name prefix; the save files keep the prefix \"" +
                              s.controller.saveName + "\"");
         }
       }},
      {"YearTitle", field::Set(Ctrl(&Controller::yearTitle), TenPieces)},
      {"TimeYear",
       [](Setup& s, const KeyReader& r, const std::string& key) {
         // All ten years are parsed before the first is stored, so a malformed one leaves timeYear
         // as it was.
         std::vector<int> years = TenInts(r, key);
         for (size_t i = 0; i < 10; ++i) s.controller.timeYear[i] = years[i];
       }},
      {"RobberFlag", field::Int(Ctrl(&Controller::robberFlag))},
      {"LvLimit", field::Int(&Setup::lvLimit)},
      {"LoyalLimit", field::Int(&Setup::loyalLimit)},
      {"SpiritLimit", field::Int(&Setup::spiritLimit)},
      {"TireLimit", field::Int(&Setup::tireLimit)},
      {"HmLimit", field::Int(&Setup::hmLimit)},
      {"ExpLimit", field::Int(&Setup::expLimit)},
      {"DefenseLimit", field::Int(&Setup::defenseLimit)},
      {"PopulationLimit", field::Int(&Setup::populationLimit)},
      {"MoneyLimit", field::Int(&Setup::moneyLimit)},
      {"SwordInitValue", field::Float(&Setup::SwordInitValue)},
      {"SwordMaxValue", field::Float(&Setup::SwordMaxValue)},
      {"BigBodyType", field::IntList(&Setup::bigBodyType)},
      {"PlayerArmyCityAddOne", field::Int(&Setup::playerArmyCityAddOne)},
      {"PlayerArmyGeneralMinNum", field::Int(&Setup::playerArmyGeneralMinNum)},
      {"PlayerArmyGeneralMaxNum", DifficultyField(&Setup::playerArmyGeneralMaxNum)},
      {"AiArmyYearAddOne", field::Int(&Setup::aiArmyYearAddOne)},
      {"AiArmyGeneralMinNum", field::Int(&Setup::aiArmyGeneralMinNum)},
      {"AiArmyGeneralMaxNum", DifficultyField(&Setup::aiArmyGeneralMaxNum)},
      {"ForceBaseAttack", field::Int(&Setup::forceBaseAttack)},
      {"SurrenderLoyal", DifficultyField(&Setup::surrenderLoyal)},
      {"PlayerLoyal", DifficultyField(&Setup::playerLoyal)},
      {"AiLoyal", DifficultyField(&Setup::aiLoyal)},
      {"PlayerSpirit", DifficultyField(&Setup::playerSpirit)},
      {"AiSpirit", DifficultyField(&Setup::aiSpirit)},
      {"ForceSpeeds", field::FloatList(&Setup::forceSpeeds)},
      {"ForceEscapeSpirit", field::Int(&Setup::forceEscapeSpirit)},
      {"ForceEscapeTime", field::Int(&Setup::forceEscapeTime)},
      {"YearLimit", DifficultyField(&Setup::yearLimit)},
      {"HorseCanEscape", field::IntList(&Setup::horseCanEscape)},
      {"PlayerDrop", field::Flag(&Setup::playerDrop)},
      {"AiDrop", field::Flag(&Setup::aiDrop)},
      {"DropChance", DifficultyField(&Setup::dropChance)},
      {"MoneyChance", DifficultyField(&Setup::moneyChance)},
      {"MoneyBase", field::Int(&Setup::moneyBase)},
      {"LevelSub", field::Int(&Setup::levelSub)},
      {"MorvuSub", field::Int(&Setup::morvuSub)},
      {"Drop2000", field::IntList(&Setup::drop2000)},
      {"Drop2001", field::IntList(&Setup::drop2001)},
      {"Drop2002", field::IntList(&Setup::drop2002)},
      {"Drop2003", field::IntList(&Setup::drop2003)},
      {"Drop2004", field::IntList(&Setup::drop2004)},
      {"DropMoneyMin", field::Int(&Setup::dropMoneyMin)},
      {"DropMoneyMax", field::Int(&Setup::dropMoneyMax)},
      {"DropMorvuNumMin", field::Int(&Setup::dropMorvuNumMin)},
      {"DropMorvuNumMax", field::Int(&Setup::dropMorvuNumMax)},
      {"PlayerPolicyBase", DifficultyField(&Setup::playerPolicyBase)},
      {"AiPolicyBase", DifficultyField(&Setup::aiPolicyBase)},
      {"ExtraPolicyBase", field::Int(&Setup::extraPolicyBase)},
      {"PlayerPolicyMax", DifficultyField(&Setup::playerPolicyMax)},
      {"AiPolicyMax", DifficultyField(&Setup::aiPolicyMax)},
      {"Boss1SaveDataMin", field::Float(&Setup::boss1SaveDataMin)},
      {"Boss1SaveDataMax", field::Float(&Setup::boss1SaveDataMax)},
      {"BossAddStr", field::Int(&Setup::bossAddStr)},
      {"BossAddInt", field::Int(&Setup::bossAddInt)},
      {"BossAddHP", field::Int(&Setup::bossAddHP)},
      {"BossAddMP", field::Int(&Setup::bossAddMP)},
      {"OpenSolo", field::Flag(&Setup::openSolo)},
      {"SoloNum", DifficultyField(&Setup::soloNum)},
      {"PlayerSoloEscapeBan", field::Flag(&Setup::playerSoloEscapeBan)},
      {"SoloSkillBan", field::Flag(&Setup::soloSkillBan)},
      {"AiSoloEscapeBan", field::Flag(&Setup::aiSoloEscapeBan)},
      {"SoloData", field::Int(&Setup::soloData)},
      {"SoloMaxChance", DifficultyField(&Setup::soloMaxChance)},
      {"OpenSecKill", field::Flag(&Setup::openSecKill)},
      {"SecKillData1", field::Int(&Setup::secKillData1)},
      {"SecKillData2", field::Int(&Setup::secKillData2)},
      {"SecKillBase", field::Int(&Setup::secKillBase)},
      {"AiSecKillExtraChance", DifficultyField(&Setup::aiSecKillExtraChance)},
      {"PlayerSecKillChance", DifficultyField(&Setup::playerSecKillChance)},
      {"AiSecKillChance", DifficultyField(&Setup::aiSecKillChance)},
      {"SecKillTimeTick", field::Int(&Setup::secKillTimeTick)},
  };
  return rows;
}

}  // namespace

// The shared object is created with its defaults at the first call, whichever code makes it.
Setup& Setup::Instance() {
  static Setup setup;
  return setup;
}

void Setup::LoadSetup() {
  SectionReader reader;
  reader.Open("INI/SETUP");
  Instance().Load(reader);
  reader.Close();
}

void Setup::Load(const SectionReader& reader) {
  // Asked before Keys, which raises a DataError for a section that is not there; without this test
  // a missing setup file would stop the load.
  if (!reader.HasSection("SYSTEM")) return;  // no file, or no SYSTEM: the built-in values stand
  KeyReader keys = reader.Keys("SYSTEM");
  ReadFields(*this, keys, Rows());
}

// Two dots in a row are refused anywhere, so a..b fails while a.b passes.
bool Setup::IsPlainFilePrefix(const std::string& prefix) {
  if (prefix.empty() || prefix.find("..") != std::string::npos) return false;
  for (char c : prefix) {
    // Where char is signed, a UTF-8 byte such as 0xE6 would compare as -26, fall below 0x20 and be
    // taken for a control character; the cast keeps it at 230, so names in Chinese pass.
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
    switch (c) {
      // The slashes would lead into another folder, and the other characters are barred from
      // Windows file names.
      case '/':
      case '\\':
      case ':':
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|': return false;
      default: break;
    }
  }
  return true;
}

}  // namespace data
