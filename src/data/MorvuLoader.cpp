/*
 * Fills the item header, the items and their extra conditions in the shared Info. LoadMorvu reads
 * the header and items first and the conditions after them, because a condition names its item by
 * its place in the loaded table. ApplyCondition takes a condition text apart and passes the parts
 * to GetExtra, which writes an attribute code, a comparison and a limit into the item.
 */
#include "data/MorvuLoader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/FieldTable.h"
#include "data/Info.h"
#include "data/KeyReader.h"
#include "data/SectionReader.h"
#include "data/Text.h"

namespace data::Loader {
namespace {

using InfoBean::Morvu;
using InfoBean::MorvuSystem;

// The header: every key is mandatory.
const FieldTable<MorvuSystem> kHeaderFields = [] {
  // Each title key adds the next scenario title.
  auto title = [](MorvuSystem& header, const KeyReader& keys, const std::string& key) {
    // The five title rows share this reader, so the titles stand in the order in which the rows
    // are read.
    header.Times.push_back(keys.Text(key));
  };
  return FieldTable<MorvuSystem>{
      {"TotalTimes", field::Int(&MorvuSystem::TotalTimes)},
      {"TotalGeneralType", field::Int(&MorvuSystem::TotalGeneralType)},
      {"TotalThings", field::Int(&MorvuSystem::TotalThings)},
      {"Times01", title},
      {"Times02", title},
      {"Times03", title},
      {"Times04", title},
      {"Times05", title},
      {"FontDirectory", field::Text(&MorvuSystem::FontDirectory)},
      {"DefaultFont", field::Int(&MorvuSystem::DefaultFont)},
      {"TotalForce", field::Int(&MorvuSystem::TotalForce)},
  };
}();

using field::IfPresent;
using field::IntOr;

// The item keys in the order they are read, so the first bad one is the one reported. An empty number
// reads as 0, or as -1 (none) for the references to other tables; an absent optional key keeps the
// field's value at creation.
const FieldTable<Morvu> kItemFields = {
    {"Sequence", field::Int(&Morvu::Sequence)},
    {"Name", field::Text(&Morvu::Name)},
    {"Attrib", field::Text(&Morvu::Attrib)},
    {"TYPE", field::Text(&Morvu::Type)},
    {"WeaponType", IntOr(&Morvu::WeaponType, 0)},
    {"WeaponObject", IntOr(&Morvu::WeaponObject, 0)},
    {"SearchType", IntOr(&Morvu::SearchType, 0)},
    {"Level", field::Int(&Morvu::Level)},
    {"Sprite", field::FilePath(&Morvu::Sprite)},
    {"Rate", IntOr(&Morvu::Rate, 0)},
    {"STR", IntOr(&Morvu::STR, 0)},
    {"INT", IntOr(&Morvu::INT, 0)},
    {"MaxHP", IntOr(&Morvu::MaxHP, 0)},
    {"MaxMP", IntOr(&Morvu::MaxMP, 0)},
    {"Force", IfPresent(IntOr(&Morvu::Force, -1))},
    {"Battle", IfPresent(IntOr(&Morvu::Battle, -1))},
    {"Skill", IfPresent(IntOr(&Morvu::Skill, -1))},
    {"Speed", IntOr(&Morvu::Speed, 0)},
    {"HP", IntOr(&Morvu::HP, 0)},
    {"MP", IntOr(&Morvu::MP, 0)},
    {"Spirit", IntOr(&Morvu::Spirit, 0)},
    {"Loyal", IntOr(&Morvu::Loyal, 0)},
    {"Tire", IntOr(&Morvu::Tire, 0)},
    {"Description", field::Text(&Morvu::Description)},
    {"Skillitem", IfPresent(IntOr(&Morvu::SkillItem, -1))},
    {"Wiseskill", IfPresent(IntOr(&Morvu::WiseSkill, -1))},
    {"Wisesitem", IfPresent(IntOr(&Morvu::WiseItem, -1))},
    {"Winning", IfPresent(IntOr(&Morvu::Winning, 0))},
    {"Defeat", IfPresent(IntOr(&Morvu::Defeat, 0))},
    {"BaseEXP", IfPresent(IntOr(&Morvu::BaseEXP, 0))},
    {"DROPRATE", field::OptionalIntList(&Morvu::DropRate)},
    {"CLASS", IfPresent(IntOr(&Morvu::Class, 0))},
    {"GENERALSEXCLUSIVE", IfPresent(field::IntListOrEmpty(&Morvu::GeneralsExclusive))},
    {"DROP", IfPresent(IntOr(&Morvu::Drop, 0))},
    // The reader numbers a repeated HIDEPROPERTIES key; the first one is the item's own hidden property.
    {"HIDEPROPERTIES1", IfPresent(field::IntListOrEmpty(&Morvu::HideProperties))},
    {"UPGRADE", IfPresent(IntOr(&Morvu::Upgrade, -1))},
    {"UPGRADECLASS", IfPresent(IntOr(&Morvu::UpgradeClass, -1))},
    {"GETHIDEPROPERTIES", IfPresent(field::IntListOrEmpty(&Morvu::GetHideProperties))},
    {"Price", IfPresent(IntOr(&Morvu::Price, 0))},
};

const FieldTable<InfoBean::MorvuExtraCondition> kConditionFields = {
    {"ITEMNUMBER", IfPresent(field::Int(&InfoBean::MorvuExtraCondition::ItemNumber))},
    {"CONDITION", field::OptionalText(&InfoBean::MorvuExtraCondition::Condition)},
};

Morvu ReadItem(const KeyReader& keys) {
  Morvu item = ReadRecord(keys, kItemFields);
  // No key of the item table fills Sort; it starts out equal to the item's own number.
  item.Sort = item.Sequence;
  return item;
}

// Applies a condition text to its item: an optional ruler clause, then one part or two parts joined by
// 或 (or) or 和 (and).
void ApplyCondition(Info& info, const InfoBean::MorvuExtraCondition& condition, const KeyReader& keys) {
  // ITEMNUMBER counts from 1 in load order, so 1 means position 0. It is not compared with the
  // item's Sequence key.
  int position = condition.ItemNumber - 1;
  if (position < 0 || position >= info.MorvuCount())
    keys.Fail("ITEMNUMBER", "item " + std::to_string(condition.ItemNumber) + " does not exist (" +
                                std::to_string(info.MorvuCount()) + " items loaded)");
  Morvu& item = info.Morvus().At(position);
  item.HasExtraCondition = true;
  // Blanks must go first, since GetExtra removes the attribute word and the sign as one adjoining
  // text: "武力 ＞ 80" becomes "武力＞80".
  std::string text = Text::RemoveAll(condition.Condition, " ");

  // 非君主 contains 君主, so the longer word has to be tested first, or every negated clause would be
  // taken for the plain one.
  const char* clause = Text::Contains(text, "非君主") ? "非君主" : Text::Contains(text, "君主") ? "君主" : nullptr;
  if (clause) {
    item.KingType = std::string_view(clause) == "非君主" ? 0 : 1;
    // The joining words go with the clause, so a ruler clause never joins: only the clause counts.
    text = Text::RemoveAll(Text::RemoveAll(Text::RemoveAll(text, "或"), "和"), clause);
    // Code 6 marks the ruler clause beside the attribute codes 0 to 5 of GetExtra. It takes the
    // first place, so a remaining attribute goes to the second: on an item with both places at -1,
    // "君主和武力＞80" leaves "武力＞80" and ends with the codes 6 and 0.
    item.twoConditionType[0] = 6;
  }

  const char* join = nullptr;
  // 或 is looked for first, so a text with both joining words counts as an "or" and is split at 或
  // only.
  if (Text::Contains(text, "或")) {
    item.IsOr = true;
    join = "或";
  } else if (Text::Contains(text, "和")) {
    item.IsAnd = true;
    join = "和";
  }
  // A lone ruler clause arrives here as "", in which GetExtra finds no attribute and changes
  // nothing.
  if (!join) {
    MorvuLoader::GetExtra(item, text, keys);
    return;
  }
  // For example "武力≥80或智力≥90" sets IsOr and gives two parts: codes 0 and 1, StrType and IntType 2,
  // StrLimit 80 and IntLimit 90.
  for (const std::string& part : Text::Split(text, join)) MorvuLoader::GetExtra(item, part, keys);
}

}  // namespace

// The two number readers differ only in the fallback they pass on: 0 here, -1 in GetInt1.
int MorvuLoader::GetInt(const KeyReader& keys, const std::string& key) { return keys.IntOr(key, 0); }

int MorvuLoader::GetInt1(const KeyReader& keys, const std::string& key) { return keys.IntOr(key, -1); }

std::vector<int> MorvuLoader::GetList(const KeyReader& keys, const std::string& key) {
  return keys.IntListOrEmpty(key);
}

void MorvuLoader::GetExtra(Morvu& item, const std::string& part, const KeyReader& where) {
  struct Attribute {
    const char* word;
    int code;
    // Pointers to members let the one loop below write the comparison and limit of whichever
    // attribute was found.
    int Morvu::*type;
    int Morvu::*limit;
  };
  static constexpr Attribute kAttributes[] = {
      {"武力", 0, &Morvu::StrType, &Morvu::StrLimit},   {"智力", 1, &Morvu::IntType, &Morvu::IntLimit},
      {"体力", 2, &Morvu::HpType, &Morvu::HpLimit},     {"技力", 3, &Morvu::MpType, &Morvu::MpLimit},
      {"胜场数", 4, &Morvu::WinType, &Morvu::WinLimit}, {"败场数", 5, &Morvu::LoseType, &Morvu::LoseLimit}};
  static constexpr const char* kSigns[] = {"＞", "＜", "≥", "≤", "＝"};  // comparisons 0 to 4

  const Attribute* attribute = nullptr;
  // The first match in table order wins, so a part that names two attributes counts for the
  // earlier row only.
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

  // The signs are single characters, with ＞, ＜ and ＝ in full width. A part without one of them
  // keeps its registered code but sets neither comparison nor limit.
  for (int comparison = 0; comparison < 5; ++comparison) {
    if (!Text::Contains(part, kSigns[comparison])) continue;
    item.*attribute->type = comparison;
    // What is left is the number: "体力≤50" gives comparison 3 and the rest "50", which goes to
    // HpLimit. ParseInt gets the key CONDITION because the text came from there.
    std::string limit = Text::RemoveAll(part, std::string(attribute->word) + kSigns[comparison]);
    item.*attribute->limit = where.ParseInt("CONDITION", limit);
    return;
  }
}

void MorvuLoader::LoadMorvu() {
  Info& info = Info::Instance();
  SectionReader reader;
  reader.Open("INI/MORVU");
  // The header is replaced by a new record, so a second load does not pile up titles. Without a
  // SYSTEM section the header already in Info stays.
  if (reader.HasSection("SYSTEM")) info.morvuSystem = ReadRecord(reader.Keys("SYSTEM"), kHeaderFields);
  for (const auto& [name, entries] : reader.GetSections()) {
    if (!Text::Contains(name, "ITEM")) continue;
    info.SetMorvuInfo(ReadItem(KeyReader(reader.Source(), name, entries)));
  }
  reader.Close();
  // Must follow the item loop, since ApplyCondition raises an error for an item number beyond
  // those loaded so far.
  LoadMorvuExtraCondition();
  info.SetMorvuName();
}

void MorvuLoader::LoadMorvuExtraCondition() {
  Info& info = Info::Instance();
  // Besides storing duplicates, a second run would register the codes again: an item with the
  // codes 0 and -1 after "武力≥80" would end with 0 and 0.
  if (info.MorvuExtraConditions().Loaded()) return;
  SectionReader reader;
  reader.Open("INI/MORVU_EXTRACONDITION");
  for (const auto& [name, entries] : reader.GetSections()) {
    if (!Text::Contains(name, "MORVU")) continue;
    KeyReader keys(reader.Source(), name, entries);
    InfoBean::MorvuExtraCondition condition = ReadRecord(keys, kConditionFields);
    // The record is stored even when its text is empty; only a text that is not empty is applied
    // to an item.
    info.SetMorvuExtraCondition(condition);
    if (!condition.Condition.empty()) ApplyCondition(info, condition, keys);
  }
  reader.Close();
}

}  // namespace data::Loader
