/*
 * Describes a general's attributes in one table that serves both writing and reading. Each row
 * pairs an attribute name and the files that carry it with two callables, one turning the field
 * into text and one storing the attribute back into the record. The row kinds build these pairs
 * from a single field argument, so both directions reach the same field. Row order matters, since
 * the two files differ in layout.
 */
#include "data/GeneralFields.h"

#include <functional>
#include <utility>

#include "data/Text.h"

namespace data {
namespace {

using G = InfoBean::General;
using F = GeneralFile;

std::string Join(const std::vector<int>& items) { return Text::Join(items, ","); }
std::string Join(const std::vector<std::string>& items) { return Text::Join(items, ","); }

// ---- Kinds of rows; `field` is a member pointer or a callable giving the field of a record. ----

// The field's value written as `show` gives it and read as `take` gives it.
template <class Field, class Show, class Take>
GeneralField Row(const char* name, F files, Field field, Show show, Take take) {
  // std::invoke accepts a member pointer as well as a callable, which lets plain fields and
  // numbered slots share this code. The field is reached on a const record when writing and on a
  // mutable one when reading, so a callable must accept both and return a reference.
  return {name, files, [field, show](const G& g) { return show(std::invoke(field, g)); },
          [field, take](G& g, const GeneralAttrs& a, const char* n) { std::invoke(field, g) = take(a, n); }};
}

// Reads without checking that the attribute is there; OptionalIntRow is the kind for one that a
// file may lack.
template <class Field>
GeneralField IntRow(const char* name, F files, Field field) {
  return Row(
      name, files, field, [](int v) { return std::to_string(v); },
      [](const GeneralAttrs& a, const char* n) { return a.Int(n); });
}
// Read only when present; absent, the field keeps its value at creation.
template <class Field>
GeneralField OptionalIntRow(const char* name, F files, Field field) {
  GeneralField row = IntRow(name, files, field);
  // Only the reading side is replaced; the value is still turned into text like that of a plain
  // IntRow.
  row.read = [field](G& g, const GeneralAttrs& a, const char* n) {
    if (a.Has(n)) std::invoke(field, g) = a.Int(n);
  };
  return row;
}
template <class Field>
GeneralField TextRow(const char* name, F files, Field field) {
  return Row(
      name, files, field, [](const std::string& v) { return v; },
      [](const GeneralAttrs& a, const char* n) { return a.Text(n); });
}
// Texts joined with ","; an empty attribute reads as one empty entry.
template <class Field>
GeneralField TextListRow(const char* name, F files, Field field) {
  // An entry must not contain a comma: the single entry "a,b" is written as a,b and comes back as
  // two entries.
  return Row(
      name, files, field, [](const std::vector<std::string>& v) { return Join(v); },
      [](const GeneralAttrs& a, const char* n) { return Text::Split(a.Text(n), ","); });
}
template <class Field>
GeneralField IntListRow(const char* name, F files, Field field) {
  // The list {3, 12} is written as 3,12. An empty list becomes an empty text, which is why Lines
  // has a row of its own.
  return Row(
      name, files, field, [](const std::vector<int>& v) { return Join(v); },
      [](const GeneralAttrs& a, const char* n) { return a.IntList(n); });
}

// Numbered slot i, through the record's accessor get(g, i).
template <class Get>
GeneralField SlotRow(const char* name, int i, Get get) {
  // The generic lambda takes const and mutable records alike. Without the auto& return type it
  // would hand back a copy, and reading would assign to that copy and leave the slot unchanged.
  return IntListRow(
      name, F::Both, [ get, i ](auto& g) -> auto& { return get(g, i); });
}

}  // namespace

const std::vector<GeneralField>& GeneralFields() {
  // Built by the lambda on the first call and kept until the program ends, so callers may hold on
  // to the returned reference.
  static const std::vector<GeneralField> rows = [] {
    auto skill = [](auto& g, int i) -> auto& { return g.SkillSlot(i); };
    auto wiseSkill = [](auto& g, int i) -> auto& { return g.WiseSkillSlot(i); };
    auto hidden = [](auto& g, int i) -> auto& { return g.HidePropertiesSlot(i); };
    // A file gives only the fields its rows name. The mod file has no rows for HP, MP, the troop
    // counts or King, for instance, so reading one leaves those as the record has them.
    // Probability has two rows, one per file, so each file still meets it once.
    return std::vector<GeneralField>{
        IntRow("Sequence", F::Save, &G::Sequence),  // the mod file keeps its own number apart
        TextRow("Name", F::Both, &G::Name),
        TextRow("Face", F::Both, &G::Face),
        IntRow("BaseSTR", F::Both, &G::BaseSTR),
        IntRow("BaseINT", F::Both, &G::BaseINT),
        IntRow("AddSTR", F::Save, &G::AddSTR),
        IntRow("AddINT", F::Save, &G::AddINT),
        IntRow("HP", F::Save, &G::HP),
        IntRow("MP", F::Save, &G::MP),
        IntRow("HPMax", F::Both, &G::HPMax),
        IntRow("MPMax", F::Both, &G::MPMax),
        IntRow("Loyal", F::Both, &G::Loyal),
        IntRow("Spirit", F::Both, &G::Spirit),
        TextListRow("Pos", F::Both, &G::Pos),
        IntRow("Level", F::Save, &G::Level),
        IntRow("EXP", F::Both, &G::EXP),
        TextRow("City", F::Both, &G::City),
        TextRow("Status", F::Both, &G::Status),
        OptionalIntRow("Prison", F::Save, &G::Prison),
        TextRow("Weapon", F::Both, &G::Weapon),
        TextRow("Horse", F::Both, &G::Horse),
        TextRow("Thing", F::Both, &G::Thing),
        TextListRow("BattleArray", F::Both, &G::BattleArray),
        TextRow("UseBattleArray", F::Both, &G::UseBattleArray),
        TextListRow("Force", F::Both, &G::Force),
        TextRow("UseForce", F::Both, &G::UseForce),
        TextRow("LoyalKing", F::Both, &G::LoyalKing),
        TextRow("Blood", F::Both, &G::Blood),
        IntRow("Constancy", F::Both, &G::Constancy),
        IntRow("Type", F::Both, &G::Type),
        IntRow("Flags", F::Both, &G::Flags),
        SlotRow("Skill1", 1, skill),
        SlotRow("Skill2", 2, skill),
        SlotRow("Skill3", 3, skill),
        SlotRow("Skill4", 4, skill),
        SlotRow("Skill5", 5, skill),
        SlotRow("Skill6", 6, skill),
        SlotRow("Skill7", 7, skill),
        SlotRow("Skill8", 8, skill),
        SlotRow("WiseSkill1", 1, wiseSkill),
        SlotRow("WiseSkill2", 2, wiseSkill),
        SlotRow("WiseSkill3", 3, wiseSkill),
        SlotRow("WiseSkill4", 4, wiseSkill),
        SlotRow("WiseSkill5", 5, wiseSkill),
        SlotRow("WiseSkill6", 6, wiseSkill),
        SlotRow("WiseSkill7", 7, wiseSkill),
        SlotRow("WiseSkill8", 8, wiseSkill),
        IntRow("Drop", F::Both, &G::Drop),
        IntRow("Captured", F::Both, &G::Captured),
        IntRow("NameNum", F::Both, &G::NameNum),
        IntRow("Sex", F::Both, &G::Sex),
        IntRow("Children", F::Both, &G::Children),
        // The two files place Probability on either side of the hidden properties.
        IntRow("Probability", F::Mod, &G::Probability),
        SlotRow("HideProperties1", 1, hidden),
        SlotRow("HideProperties2", 2, hidden),
        SlotRow("HideProperties3", 3, hidden),
        IntRow("Probability", F::Save, &G::Probability),
        IntRow("PassiveSkill", F::Both, &G::PassiveSkill),
        IntRow("PassiveSkillNum", F::Both, &G::PassiveSkillNum),
        IntRow("Class", F::Both, &G::Class),
        IntRow("Boss", F::Both, &G::Boss),
        TextRow("Biography", F::Both, &G::Biography),
        // "0" stands for no lines at all, so an empty list survives; any other text is a list
        // ("" gives [-1, -1], as older files have it).
        {"Lines", F::Both, [](const G& g) { return g.Lines.empty() ? std::string("0") : Join(g.Lines); },
         [](G& g, const GeneralAttrs& a, const char* n) {
           // For "0" the list is left alone, not cleared, so this relies on a record whose Lines
           // is still empty. A list holding just the number 0 is also written as "0" and so reads
           // back as no lines.
           if (a.Text(n) != "0") g.Lines = a.IntList(n);
         }},
        IntRow("MsLines", F::Both, &G::MsLines),
        IntRow("PosTime", F::Both, &G::PosTime),
        IntRow("SoldierMax", F::Save, &G::SoldierMax),
        IntRow("SoldierCur", F::Save, &G::SoldierCur),
        IntRow("KnightMax", F::Save, &G::KnightMax),
        IntRow("KnightCur", F::Save, &G::KnightCur),
        TextRow("King", F::Save, &G::King),
        IntRow("Tire", F::Save, &G::Tire),
        IntRow("Win", F::Save, &G::Win),
        IntRow("Lose", F::Save, &G::Lose),
        IntRow("Busy", F::Save, &G::Busy),
        OptionalIntRow("Month", F::Save, &G::Month),
        {"IsMod", F::Save, [](const G& g) { return std::string(g.IsMod ? "1" : "0"); },
         [](G& g, const GeneralAttrs& a, const char* n) { g.IsMod = a.Text(n) == "1"; }},
        // A dead general stays dead; files without it read every general as alive.
        OptionalIntRow("Active", F::Save, &G::Active),
    };
  }();
  return rows;
}

}  // namespace data
