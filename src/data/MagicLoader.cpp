/*
 * Turns the sections of two INI files, in file order, into numbered records kept in the shared
 * Info. LoadMagic fills the skills and stratagems and ends by calling LoadMagicCB, which has a
 * guard of its own and can also be called alone. The field tables tie each key to a record member
 * and to the way its value is read; ReadNumbered applies such a table and then sets the number.
 */
#include "data/MagicLoader.h"

#include <string>

#include "data/FieldTable.h"
#include "data/Info.h"
#include "data/KeyReader.h"
#include "data/SectionReader.h"
#include "data/Text.h"

namespace data::Loader {
namespace {

using InfoBean::Magic;
using InfoBean::MagicCB;
using InfoBean::Wise;

const FieldTable<Magic> kMagicFields = {
    {"NAME", field::Text(&Magic::Name)},     {"MP", field::Int(&Magic::MP)},
    {"POWER", field::Int(&Magic::Power)},    {"ATTACK", field::Int(&Magic::Attack)},
    {"SCRIPT", field::Int(&Magic::Script)},  {"ATTRIB", field::Text(&Magic::Attrib)},
    {"TITLE", field::Text(&Magic::Title)},   {"NOTE", field::Text(&Magic::Note)},
    {"ACTIVE", field::Text(&Magic::Active)},
};

// Stratagem keys are mixed in case, as the file writes them.
const FieldTable<Wise> kWiseFields = {
    {"Execute", field::Int(&Wise::Execute)}, {"WiseLevel", field::Int(&Wise::WiseLevel)},
    {"NAME", field::Text(&Wise::Name)},      {"ATTRIB", field::Int(&Wise::Attrib)},
    {"Rate", field::Int(&Wise::Rate)},       {"ACTIVE", field::Int(&Wise::Active)},
};

// An empty place holds no skill.
const FieldTable<MagicCB> kComboFields = {
    {"Num1", field::IntOr(&MagicCB::Num1, -1)},
    {"Num2", field::IntOr(&MagicCB::Num2, -1)},
    {"Num3", field::IntOr(&MagicCB::Num3, -1)},
    {"Num4", field::IntOr(&MagicCB::Num4, -1)},
};

// A record numbered by its place among the sections of its kind.
template <class Record>
Record ReadNumbered(const KeyReader& keys, int number, const FieldTable<Record>& fields) {
  Record record = ReadRecord(keys, fields);
  // No field table here has a row for Sequence, so the number comes from the caller's counter
  // alone.
  record.Sequence = number;
  return record;
}

}  // namespace

void MagicLoader::LoadMagic() {
  Info& info = Info::Instance();
  SectionReader reader;
  reader.Open("INI/MAGIC");
  // Each counter moves only when its own kind matches: sections MAGIC7, WISE3, MAGIC9 in this
  // order give skill 1, stratagem 1, skill 2.
  int skill = 1;
  int stratagem = 1;
  for (const auto& [name, entries] : reader.GetSections()) {
    KeyReader keys(reader.Source(), name, entries);
    if (Text::Contains(name, "MAGIC")) info.SetMagicInfo(ReadNumbered(keys, skill++, kMagicFields));
    if (Text::Contains(name, "WISE")) info.SetWiseInfo(ReadNumbered(keys, stratagem++, kWiseFields));
  }
  reader.Close();
  LoadMagicCB();
}

void MagicLoader::LoadMagicCB() {
  Info& info = Info::Instance();
  if (info.MagicCBs().Loaded()) return;
  SectionReader reader;
  reader.Open("INI/MAGIC_CB");
  int combo = 1;
  for (const auto& [name, entries] : reader.GetSections()) {
    // The counter moves only past this test, so skipped sections leave no gap in the combo
    // numbers.
    if (!Text::Contains(name, "MAGIC")) continue;
    info.SetMagicCBInfo(ReadNumbered(KeyReader(reader.Source(), name, entries), combo++, kComboFields));
  }
  reader.Close();
}

}  // namespace data::Loader
