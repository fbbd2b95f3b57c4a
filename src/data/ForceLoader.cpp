/*
 * Builds the troop-type table in two passes. LoadForce turns each matching section into a record
 * through the field table and appends it; LoadData then opens a second file and fills in further
 * fields by position. That order is needed because the second pass only changes records already
 * there. The name maps are rebuilt last.
 */
#include "data/ForceLoader.h"

#include <string>
#include <vector>

#include "data/FieldTable.h"
#include "data/Info.h"
#include "data/KeyReader.h"
#include "data/LoaderSupport.h"
#include "data/SectionReader.h"
#include "data/Text.h"

namespace data::Loader {
namespace {

using detail::AtPosition;
using detail::EachEntry;
using InfoBean::Force;

constexpr const char* kSoldierFile = "INI/SOLDIER";
constexpr const char* kSoldierDataFile = "INI/SOLDIERDATA";

// Filled during static initialisation, so LoadForce must not be called from a static initialiser
// in another source file, where the table may still be empty.
const FieldTable<Force> kForceFields = {
    {"No", field::Int(&Force::Sequence)},
    {"Name", field::Text(&Force::Name)},
    {"AttriButes1", field::Int(&Force::AttriButes1)},
    {"AttriButes2", field::Int(&Force::AttriButes2)},
    {"AttriButes3", field::Int(&Force::AttriButes3)},
    {"AttriButes4", field::Int(&Force::AttriButes4)},
    {"AttriButes5", field::Int(&Force::AttriButes5)},
    {"AttriButes6", field::Int(&Force::AttriButes6)},
    // A type without arrows leaves its arrow frame set empty.
    {"AttriButes7", field::IntOr(&Force::AttriButes7, -1)},
    {"AttriButes8", field::Int(&Force::AttriButes8)},
    {"AttriButes9", field::Int(&Force::AttriButes9)},
    {"AttriButes10", field::Int(&Force::AttriButes10)},
    {"AttriButes11", field::Int(&Force::AttriButes11)},
    {"AttriButes12", field::Int(&Force::AttriButes12)},
    {"AttriButes13", field::Int(&Force::AttriButes13)},
    {"PROPERTIES", field::IntListOrEmpty(&Force::Hideproperties)},
};

}  // namespace

void ForceLoader::LoadForce() {
  Info& info = Info::Instance();
  SectionReader reader;
  reader.Open(kSoldierFile);
  for (const auto& [name, entries] : reader.GetSections()) {
    if (!Text::Contains(name, "ITEM")) continue;
    // The record is complete before it is stored, so a section with a bad key adds no half-filled
    // type.
    info.SetForceInfo(ReadRecord(KeyReader(reader.Source(), name, entries), kForceFields));
  }
  reader.Close();
  LoadData();
  info.SetArmsName();
}

void ForceLoader::LoadData() {
  Table<Force>& forces = Info::Instance().Forces();
  SectionReader reader;
  reader.Open(kSoldierDataFile);
  EachEntry(reader, "GRAMS", [&](const KeyReader& keys, const std::string& key, const std::string& value, int i) {
    AtPosition(forces, i, keys, key, "troop type").Grams = keys.ParseIntList(key, value);
  });
  // Entry t is battlefield type t; its j-th number goes to troop type j.
  EachEntry(reader, "TERRAIN", [&](const KeyReader& keys, const std::string& key, const std::string& value, int) {
    std::vector<int> values = keys.ParseIntList(key, value);
    // Checked before the loop, so an entry with too many values stores none of them: with 4 troop
    // types, 5 values fail, while 3 fill types 0 to 2.
    if (static_cast<int>(values.size()) > forces.Count())
      keys.Fail(key, "has " + std::to_string(values.size()) + " values for " + std::to_string(forces.Count()) +
                         " troop types");
    // Each entry appends, so Terrain[t] belongs to battlefield type t only if the list started
    // empty and every earlier entry had a value for this troop type.
    for (size_t j = 0; j < values.size(); ++j) forces.At(static_cast<int>(j)).Terrain.push_back(values[j]);
  });
  EachEntry(reader, "WARFARE", [&](const KeyReader& keys, const std::string& key, const std::string& value, int i) {
    AtPosition(forces, i, keys, key, "troop type").Warfare = value;
  });
  reader.Close();
}

}  // namespace data::Loader
