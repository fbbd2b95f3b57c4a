#include "data/ForceLoader.h"

#include <string>
#include <vector>

#include "data/Info.h"
#include "data/KeyReader.h"
#include "data/LoaderSupport.h"
#include "data/SectionReader.h"
#include "data/Text.h"

namespace data::Loader {
namespace {

using InfoBean::Force;
using detail::AtPosition;
using detail::EachEntry;

constexpr const char* kSoldierFile = "INI/SOLDIER";
constexpr const char* kSoldierDataFile = "INI/SOLDIERDATA";

constexpr int Force::*kAttributes[] = {
    &Force::AttriButes1, &Force::AttriButes2,  &Force::AttriButes3,  &Force::AttriButes4, &Force::AttriButes5,
    &Force::AttriButes6, &Force::AttriButes7,  &Force::AttriButes8,  &Force::AttriButes9, &Force::AttriButes10,
    &Force::AttriButes11, &Force::AttriButes12, &Force::AttriButes13};

Force ReadForce(const KeyReader& keys) {
  Force force;
  force.Sequence = keys.Int("No");
  force.Name = keys.Text("Name");
  for (int i = 0; i < 13; ++i) {
    std::string key = "AttriButes" + std::to_string(i + 1);
    // A type without arrows leaves its arrow frame set empty.
    force.*kAttributes[i] = i == 6 ? keys.IntOr(key, -1) : keys.Int(key);
  }
  const std::string& properties = keys.Text("PROPERTIES");
  force.Hideproperties.clear();
  if (!properties.empty()) force.Hideproperties = keys.ParseIntList("PROPERTIES", properties);
  return force;
}

}  // namespace

void ForceLoader::LoadForce() {
  Info& info = Info::Instance();
  SectionReader reader;
  reader.Open(kSoldierFile);
  for (const auto& [name, entries] : reader.GetSections()) {
    if (!Text::Contains(name, "ITEM")) continue;
    info.SetForceInfo(ReadForce(KeyReader(reader.Source(), name, entries)));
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
    if (static_cast<int>(values.size()) > forces.Count())
      keys.Fail(key, "has " + std::to_string(values.size()) + " values for " + std::to_string(forces.Count()) +
                         " troop types");
    for (size_t j = 0; j < values.size(); ++j) forces.At(static_cast<int>(j)).Terrain.push_back(values[j]);
  });
  EachEntry(reader, "WARFARE", [&](const KeyReader& keys, const std::string& key, const std::string& value, int i) {
    AtPosition(forces, i, keys, key, "troop type").Warfare = value;
  });
  reader.Close();
}

}  // namespace data::Loader
