#include "data/Setup.h"

#include <functional>
#include <string>
#include <utility>

#include "data/KeyReader.h"
#include "data/SectionReader.h"
#include "engine/Log.h"

namespace data {
namespace {

using Apply = std::function<void(Setup&, const KeyReader&, const std::string& key)>;

struct Row {
  std::string key;
  Apply apply;
};

Apply IntField(int Setup::*field) {
  return [field](Setup& s, const KeyReader& r, const std::string& key) { s.*field = r.Int(key); };
}

Apply FloatField(float Setup::*field) {
  return [field](Setup& s, const KeyReader& r, const std::string& key) { s.*field = r.Float(key); };
}

Apply FlagField(bool Setup::*field) {
  return [field](Setup& s, const KeyReader& r, const std::string& key) { s.*field = r.Flag(key); };
}

// A per-difficulty table: the i-th number replaces entry i; fewer than three leave the rest alone.
Apply DifficultyField(std::array<int, 3> Setup::*field) {
  return [field](Setup& s, const KeyReader& r, const std::string& key) {
    std::vector<int> values = r.IntList(key);
    if (values.size() > 3) r.Fail(key, "more than three values for three difficulties");
    for (size_t i = 0; i < values.size(); ++i) (s.*field)[i] = values[i];
  };
}

// A replacing list: the old entries go, every number of the value comes in.
Apply IntListField(std::vector<int> Setup::*field) {
  return [field](Setup& s, const KeyReader& r, const std::string& key) { s.*field = r.IntList(key); };
}

Apply FloatListField(std::vector<float> Setup::*field) {
  return [field](Setup& s, const KeyReader& r, const std::string& key) { s.*field = r.FloatList(key); };
}

// One entry per scenario: the first ten pieces count, fewer is an error.
std::vector<std::string> TenPieces(const KeyReader& r, const std::string& key) {
  std::vector<std::string> pieces = KeyReader::ListPieces(r.Text(key));
  if (pieces.size() < 10)
    r.Fail(key, "needs ten entries, one per scenario, but has " + std::to_string(pieces.size()));
  pieces.resize(10);
  return pieces;
}

std::vector<int> TenInts(const KeyReader& r, const std::string& key) {
  std::vector<int> out;
  for (const std::string& piece : TenPieces(r, key)) out.push_back(r.ParseInt(key, piece));
  return out;
}

// The keys of section SYSTEM, in the order they are read.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"ScreenWidth",
       [](Setup& s, const KeyReader& r, const std::string& key) {
         s.controller.ScreenWidth = r.Int(key);
       }},
      {"ScreenHeight",
       [](Setup& s, const KeyReader& r, const std::string& key) {
         s.controller.ScreenHeight = r.Int(key);
       }},
      // MapWidth and MapHeight are paired by position into one size per scenario.
      {"MapWidth",
       [](Setup& s, const KeyReader& r, const std::string&) {
         std::vector<int> widths = TenInts(r, "MapWidth");
         std::vector<int> heights = TenInts(r, "MapHeight");
         s.controller.MapSize.clear();
         for (size_t i = 0; i < 10; ++i)
           s.controller.MapSize.emplace_back(static_cast<float>(widths[i]), static_cast<float>(heights[i]));
       }},
      {"BodyBlueBase",
       [](Setup& s, const KeyReader& r, const std::string& key) { s.controller.BodyBlueBase = r.Int(key); }},
      {"BodyRedBase",
       [](Setup& s, const KeyReader& r, const std::string& key) { s.controller.BodyRedBase = r.Int(key); }},
      // The prefix becomes part of the save files' names, so only a plain name is taken.
      {"SaveName",
       [](Setup& s, const KeyReader& r, const std::string& key) {
         const std::string& name = r.Text(key);
         if (Setup::IsPlainFilePrefix(name)) {
           s.controller.saveName = name;
         } else {
           engine::Log::Error(r.Source() + " [" + r.SectionName() + "] " + key + ": \"" + name +
                              "\" is not a plain file-name prefix; the save files keep the prefix \"" +
                              s.controller.saveName + "\"");
         }
       }},
      {"YearTitle",
       [](Setup& s, const KeyReader& r, const std::string& key) { s.controller.yearTitle = TenPieces(r, key); }},
      {"TimeYear",
       [](Setup& s, const KeyReader& r, const std::string& key) {
         std::vector<int> years = TenInts(r, key);
         for (size_t i = 0; i < 10; ++i) s.controller.timeYear[i] = years[i];
       }},
      {"RobberFlag",
       [](Setup& s, const KeyReader& r, const std::string& key) { s.controller.robberFlag = r.Int(key); }},
      {"LvLimit", IntField(&Setup::lvLimit)},
      {"LoyalLimit", IntField(&Setup::loyalLimit)},
      {"SpiritLimit", IntField(&Setup::spiritLimit)},
      {"TireLimit", IntField(&Setup::tireLimit)},
      {"HmLimit", IntField(&Setup::hmLimit)},
      {"ExpLimit", IntField(&Setup::expLimit)},
      {"DefenseLimit", IntField(&Setup::defenseLimit)},
      {"PopulationLimit", IntField(&Setup::populationLimit)},
      {"MoneyLimit", IntField(&Setup::moneyLimit)},
      {"SwordInitValue", FloatField(&Setup::SwordInitValue)},
      {"SwordMaxValue", FloatField(&Setup::SwordMaxValue)},
      {"BigBodyType", IntListField(&Setup::bigBodyType)},
      {"PlayerArmyCityAddOne", IntField(&Setup::playerArmyCityAddOne)},
      {"PlayerArmyGeneralMinNum", IntField(&Setup::playerArmyGeneralMinNum)},
      {"PlayerArmyGeneralMaxNum", DifficultyField(&Setup::playerArmyGeneralMaxNum)},
      {"AiArmyYearAddOne", IntField(&Setup::aiArmyYearAddOne)},
      {"AiArmyGeneralMinNum", IntField(&Setup::aiArmyGeneralMinNum)},
      {"AiArmyGeneralMaxNum", DifficultyField(&Setup::aiArmyGeneralMaxNum)},
      {"ForceBaseAttack", IntField(&Setup::forceBaseAttack)},
      {"SurrenderLoyal", DifficultyField(&Setup::surrenderLoyal)},
      {"PlayerLoyal", DifficultyField(&Setup::playerLoyal)},
      {"AiLoyal", DifficultyField(&Setup::aiLoyal)},
      {"PlayerSpirit", DifficultyField(&Setup::playerSpirit)},
      {"AiSpirit", DifficultyField(&Setup::aiSpirit)},
      {"ForceSpeeds", FloatListField(&Setup::forceSpeeds)},
      {"ForceEscapeSpirit", IntField(&Setup::forceEscapeSpirit)},
      {"ForceEscapeTime", IntField(&Setup::forceEscapeTime)},
      {"YearLimit", DifficultyField(&Setup::yearLimit)},
      {"HorseCanEscape", IntListField(&Setup::horseCanEscape)},
      {"PlayerDrop", FlagField(&Setup::playerDrop)},
      {"AiDrop", FlagField(&Setup::aiDrop)},
      {"DropChance", DifficultyField(&Setup::dropChance)},
      {"MoneyChance", DifficultyField(&Setup::moneyChance)},
      {"MoneyBase", IntField(&Setup::moneyBase)},
      {"LevelSub", IntField(&Setup::levelSub)},
      {"MorvuSub", IntField(&Setup::morvuSub)},
      {"Drop2000", IntListField(&Setup::drop2000)},
      {"Drop2001", IntListField(&Setup::drop2001)},
      {"Drop2002", IntListField(&Setup::drop2002)},
      {"Drop2003", IntListField(&Setup::drop2003)},
      {"Drop2004", IntListField(&Setup::drop2004)},
      {"DropMoneyMin", IntField(&Setup::dropMoneyMin)},
      {"DropMoneyMax", IntField(&Setup::dropMoneyMax)},
      {"DropMorvuNumMin", IntField(&Setup::dropMorvuNumMin)},
      {"DropMorvuNumMax", IntField(&Setup::dropMorvuNumMax)},
      {"PlayerPolicyBase", DifficultyField(&Setup::playerPolicyBase)},
      {"AiPolicyBase", DifficultyField(&Setup::aiPolicyBase)},
      {"ExtraPolicyBase", IntField(&Setup::extraPolicyBase)},
      {"PlayerPolicyMax", DifficultyField(&Setup::playerPolicyMax)},
      {"AiPolicyMax", DifficultyField(&Setup::aiPolicyMax)},
      {"Boss1SaveDataMin", FloatField(&Setup::boss1SaveDataMin)},
      {"Boss1SaveDataMax", FloatField(&Setup::boss1SaveDataMax)},
      {"BossAddStr", IntField(&Setup::bossAddStr)},
      {"BossAddInt", IntField(&Setup::bossAddInt)},
      {"BossAddHP", IntField(&Setup::bossAddHP)},
      {"BossAddMP", IntField(&Setup::bossAddMP)},
      {"OpenSolo", FlagField(&Setup::openSolo)},
      {"SoloNum", DifficultyField(&Setup::soloNum)},
      {"PlayerSoloEscapeBan", FlagField(&Setup::playerSoloEscapeBan)},
      {"SoloSkillBan", FlagField(&Setup::soloSkillBan)},
      {"AiSoloEscapeBan", FlagField(&Setup::aiSoloEscapeBan)},
      {"SoloData", IntField(&Setup::soloData)},
      {"SoloMaxChance", DifficultyField(&Setup::soloMaxChance)},
      {"OpenSecKill", FlagField(&Setup::openSecKill)},
      {"SecKillData1", IntField(&Setup::secKillData1)},
      {"SecKillData2", IntField(&Setup::secKillData2)},
      {"SecKillBase", IntField(&Setup::secKillBase)},
      {"AiSecKillExtraChance", DifficultyField(&Setup::aiSecKillExtraChance)},
      {"PlayerSecKillChance", DifficultyField(&Setup::playerSecKillChance)},
      {"AiSecKillChance", DifficultyField(&Setup::aiSecKillChance)},
      {"SecKillTimeTick", IntField(&Setup::secKillTimeTick)},
  };
  return rows;
}

}  // namespace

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
  if (!reader.HasSection("SYSTEM")) return;  // no file, or no SYSTEM: the built-in values stand
  KeyReader keys = reader.Keys("SYSTEM");
  for (const Row& row : Rows()) row.apply(*this, keys, row.key);
}

bool Setup::IsPlainFilePrefix(const std::string& prefix) {
  if (prefix.empty() || prefix.find("..") != std::string::npos) return false;
  for (char c : prefix) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
    switch (c) {
      case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace data
