/*
 * Loads the formations from three sections of one file. FORMATIONS creates the records, so it must
 * be read before SIMPLE and MODERATION, which only complete records already in the table; the name
 * maps are rebuilt once all of them are in.
 */
#include "data/FormationLoader.h"

#include <string>
#include <utility>

#include "data/Info.h"
#include "data/KeyReader.h"
#include "data/LoaderSupport.h"
#include "data/SectionReader.h"

namespace data::Loader {

using detail::AtPosition;
using detail::EachEntry;
using InfoBean::Formation;

void FormationLoader::LoadFormation() {
  Info& info = Info::Instance();
  Table<Formation>& formations = info.Formations();
  SectionReader reader;
  reader.Open("INI/FORMATION");
  EachEntry(reader, "FORMATIONS", [&](const KeyReader&, const std::string&, const std::string& value, int i) {
    Formation formation;
    // Positions start at 0 and sequence numbers at 1, so the entry at position 0 gets Sequence 1.
    formation.Sequence = i + 1;
    formation.Name = value;
    info.SetFormationInfo(std::move(formation));
  });
  EachEntry(reader, "SIMPLE", [&](const KeyReader& keys, const std::string& key, const std::string& value, int i) {
    AtPosition(formations, i, keys, key, "formation").Simple = value;
  });
  EachEntry(reader, "MODERATION", [&](const KeyReader& keys, const std::string& key, const std::string& value, int i) {
    AtPosition(formations, i, keys, key, "formation").Moderation = keys.ParseIntList(key, value);
  });
  reader.Close();
  info.SetFormationName();
}

}  // namespace data::Loader
