#include "data/MorvuLoader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Info.h"
#include "data/KeyReader.h"
#include "data/SectionReader.h"
#include "data/Text.h"

namespace data::Loader {
namespace {

using InfoBean::Morvu;
using IntReader = int (*)(const KeyReader&, const std::string&);

InfoBean::MorvuSystem ReadHeader(const KeyReader& keys) {
  InfoBean::MorvuSystem header;
  header.TotalTimes = keys.Int("TotalTimes");
  header.TotalGeneralType = keys.Int("TotalGeneralType");
  header.TotalThings = keys.Int("TotalThings");
  for (const char* key : {"Times01", "Times02", "Times03", "Times04", "Times05"})
    header.Times.push_back(keys.Text(key));
  header.FontDirectory = keys.Text("FontDirectory");
  header.DefaultFont = keys.Int("DefaultFont");
  header.TotalForce = keys.Int("TotalForce");
  return header;
}

// The keys in the order they are read, so the first bad one is the one reported.
Morvu ReadItem(const KeyReader& keys) {
  Morvu item;
  auto required = [&](const char* key, int Morvu::*field, IntReader read) { item.*field = read(keys, key); };
  // An absent optional key keeps the field's value at creation.
  auto optional = [&](const char* key, int Morvu::*field, IntReader read) {
    if (keys.Has(key)) item.*field = read(keys, key);
  };
  auto optionalList = [&](const char* key, std::vector<int> Morvu::*field) {
    if (keys.Has(key)) item.*field = MorvuLoader::GetList(keys, key);
  };
  const IntReader zeroWhenEmpty = &MorvuLoader::GetInt;
  const IntReader noneWhenEmpty = &MorvuLoader::GetInt1;

  item.Sequence = keys.Int("Sequence");
  item.Name = keys.Text("Name");
  item.Attrib = keys.Text("Attrib");
  item.Type = keys.Text("TYPE");
  required("WeaponType", &Morvu::WeaponType, zeroWhenEmpty);
  required("WeaponObject", &Morvu::WeaponObject, zeroWhenEmpty);
  required("SearchType", &Morvu::SearchType, zeroWhenEmpty);
  item.Sort = item.Sequence;
  item.Level = keys.Int("Level");
  item.Sprite = Text::ReplaceAll(keys.Text("Sprite"), "\\", "/");
  required("Rate", &Morvu::Rate, zeroWhenEmpty);
  required("STR", &Morvu::STR, zeroWhenEmpty);
  required("INT", &Morvu::INT, zeroWhenEmpty);
  required("MaxHP", &Morvu::MaxHP, zeroWhenEmpty);
  required("MaxMP", &Morvu::MaxMP, zeroWhenEmpty);
  optional("Force", &Morvu::Force, noneWhenEmpty);
  optional("Battle", &Morvu::Battle, noneWhenEmpty);
  optional("Skill", &Morvu::Skill, noneWhenEmpty);
  required("Speed", &Morvu::Speed, zeroWhenEmpty);
  required("HP", &Morvu::HP, zeroWhenEmpty);
  required("MP", &Morvu::MP, zeroWhenEmpty);
  required("Spirit", &Morvu::Spirit, zeroWhenEmpty);
  required("Loyal", &Morvu::Loyal, zeroWhenEmpty);
  required("Tire", &Morvu::Tire, zeroWhenEmpty);
  item.Description = keys.Text("Description");
  optional("Skillitem", &Morvu::SkillItem, noneWhenEmpty);
  optional("Wiseskill", &Morvu::WiseSkill, noneWhenEmpty);
  optional("Wisesitem", &Morvu::WiseItem, noneWhenEmpty);
  optional("Winning", &Morvu::Winning, zeroWhenEmpty);
  optional("Defeat", &Morvu::Defeat, zeroWhenEmpty);
  optional("BaseEXP", &Morvu::BaseEXP, zeroWhenEmpty);
  if (const std::string* rates = keys.Find("DROPRATE"); rates && !rates->empty())
    item.DropRate = keys.ParseIntList("DROPRATE", *rates);
  optional("CLASS", &Morvu::Class, zeroWhenEmpty);
  optionalList("GENERALSEXCLUSIVE", &Morvu::GeneralsExclusive);
  optional("DROP", &Morvu::Drop, zeroWhenEmpty);
  // The reader numbers a repeated HIDEPROPERTIES key; the first one is the item's own hidden property.
  optionalList("HIDEPROPERTIES1", &Morvu::HideProperties);
  optional("UPGRADE", &Morvu::Upgrade, noneWhenEmpty);
  optional("UPGRADECLASS", &Morvu::UpgradeClass, noneWhenEmpty);
  optionalList("GETHIDEPROPERTIES", &Morvu::GetHideProperties);
  optional("Price", &Morvu::Price, zeroWhenEmpty);
  return item;
}

// Applies a condition text to its item: an optional ruler clause, then one part or two parts joined by
// 或 (or) or 和 (and).
void ApplyCondition(Info& info, const InfoBean::MorvuExtraCondition& condition, const KeyReader& keys) {
  int position = condition.ItemNumber - 1;
  if (position < 0 || position >= info.MorvuCount())
    keys.Fail("ITEMNUMBER", "item " + std::to_string(condition.ItemNumber) + " does not exist (" +
                                std::to_string(info.MorvuCount()) + " items loaded)");
  Morvu& item = info.Morvus().At(position);
  item.HasExtraCondition = true;
  std::string text = Text::RemoveAll(condition.Condition, " ");

  const char* clause = Text::Contains(text, "非君主") ? "非君主" : Text::Contains(text, "君主") ? "君主" : nullptr;
  if (clause) {
    item.KingType = std::string_view(clause) == "非君主" ? 0 : 1;
    // The joining words go with the clause, so a ruler clause never joins: only the clause counts.
    text = Text::RemoveAll(Text::RemoveAll(Text::RemoveAll(text, "或"), "和"), clause);
    item.twoConditionType[0] = 6;
  }

  const char* join = nullptr;
  if (Text::Contains(text, "或")) {
    item.IsOr = true;
    join = "或";
  } else if (Text::Contains(text, "和")) {
    item.IsAnd = true;
    join = "和";
  }
  if (!join) {
    MorvuLoader::GetExtra(item, text, keys);
    return;
  }
  for (const std::string& part : Text::Split(text, join)) MorvuLoader::GetExtra(item, part, keys);
}

}  // namespace

int MorvuLoader::GetInt(const KeyReader& keys, const std::string& key) { return keys.IntOr(key, 0); }

int MorvuLoader::GetInt1(const KeyReader& keys, const std::string& key) { return keys.IntOr(key, -1); }

std::vector<int> MorvuLoader::GetList(const KeyReader& keys, const std::string& key) {
  const std::string& value = keys.Text(key);
  return value.empty() ? std::vector<int>{} : keys.ParseIntList(key, value);
}

void MorvuLoader::GetExtra(Morvu& item, const std::string& part, const KeyReader& where) {
  struct Attribute {
    const char* word;
    int code;
    int Morvu::*type;
    int Morvu::*limit;
  };
  static constexpr Attribute kAttributes[] = {
      {"武力", 0, &Morvu::StrType, &Morvu::StrLimit}, {"智力", 1, &Morvu::IntType, &Morvu::IntLimit},
      {"体力", 2, &Morvu::HpType, &Morvu::HpLimit},   {"技力", 3, &Morvu::MpType, &Morvu::MpLimit},
      {"胜场数", 4, &Morvu::WinType, &Morvu::WinLimit}, {"败场数", 5, &Morvu::LoseType, &Morvu::LoseLimit}};
  static constexpr const char* kSigns[] = {"＞", "＜", "≥", "≤", "＝"};  // comparisons 0 to 4

  const Attribute* attribute = nullptr;
  for (const Attribute& a : kAttributes) {
    if (Text::Contains(part, a.word)) {
      attribute = &a;
      break;
    }
  }
  if (!attribute) return;
  // Two conditions at most are registered; a third part still sets its comparison and limit.
  if (item.twoConditionType[0] == -1)
    item.twoConditionType[0] = attribute->code;
  else if (item.twoConditionType[1] == -1)
    item.twoConditionType[1] = attribute->code;

  for (int comparison = 0; comparison < 5; ++comparison) {
    if (!Text::Contains(part, kSigns[comparison])) continue;
    item.*attribute->type = comparison;
    std::string limit = Text::RemoveAll(part, std::string(attribute->word) + kSigns[comparison]);
    item.*attribute->limit = where.ParseInt("CONDITION", limit);
    return;
  }
}

void MorvuLoader::LoadMorvu() {
  Info& info = Info::Instance();
  SectionReader reader;
  reader.Open("INI/MORVU");
  if (reader.HasSection("SYSTEM")) info.morvuSystem = ReadHeader(reader.Keys("SYSTEM"));
  for (const auto& [name, entries] : reader.GetSections()) {
    if (!Text::Contains(name, "ITEM")) continue;
    info.SetMorvuInfo(ReadItem(KeyReader(reader.Source(), name, entries)));
  }
  reader.Close();
  LoadMorvuExtraCondition();
  info.SetMorvuName();
}

void MorvuLoader::LoadMorvuExtraCondition() {
  Info& info = Info::Instance();
  if (info.MorvuExtraConditions().Loaded()) return;
  SectionReader reader;
  reader.Open("INI/MORVU_EXTRACONDITION");
  for (const auto& [name, entries] : reader.GetSections()) {
    if (!Text::Contains(name, "MORVU")) continue;
    KeyReader keys(reader.Source(), name, entries);
    InfoBean::MorvuExtraCondition condition;
    if (keys.Has("ITEMNUMBER")) condition.ItemNumber = keys.Int("ITEMNUMBER");
    if (const std::string* text = keys.Find("CONDITION")) condition.Condition = *text;
    info.SetMorvuExtraCondition(condition);
    if (!condition.Condition.empty()) ApplyCondition(info, condition, keys);
  }
  reader.Close();
}

}  // namespace data::Loader
