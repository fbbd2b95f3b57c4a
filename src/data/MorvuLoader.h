// The loader of the item table ("INI/MORVU", with the header of scenario titles) and of the items' extra
// conditions on their users ("INI/MORVU_EXTRACONDITION").
#pragma once

#include <string>
#include <vector>

#include "data/records/Morvu.h"

namespace data {
class KeyReader;
}

namespace data::Loader {

class MorvuLoader {
 public:
  // Reads the header (section SYSTEM, when there: all eleven keys, "Times01" to "Times05" the scenario
  // titles) into morvuSystem, appends every item (every section whose name contains "ITEM") to the
  // current database, runs LoadMorvuExtraCondition and rebuilds morvuIdx. A missing file adds nothing. A
  // missing required key or a malformed number raises a DataError; the items before it stay.
  static void LoadMorvu();
  // Appends every extra condition (sections whose name contains "MORVU") and applies each non-empty one to
  // the item it names. Conditions are read once per database: while the condition table is loaded this
  // does nothing, so no condition is ever applied to its item twice. A condition for an item that is not
  // loaded, or a limit that is not a number, raises a DataError.
  static void LoadMorvuExtraCondition();

  // The readers of an item key's value: an empty value gives 0, -1 or an empty list; anything else must
  // be a number or a number list. A missing key raises a DataError.
  static int GetInt(const KeyReader& keys, const std::string& key);
  static int GetInt1(const KeyReader& keys, const std::string& key);
  static std::vector<int> GetList(const KeyReader& keys, const std::string& key);

  // Reads one part of a condition ("武力＞80") into the item: the attribute word (武力, 智力, 体力, 技力, 胜场数,
  // 败场数) registers its code in the first free place of twoConditionType, and the comparison sign (＞, ＜,
  // ≥, ≤, ＝) sets the attribute's comparison and the number after it its limit. A part without an
  // attribute word is ignored; one without a sign registers the code only. `where` names the condition's
  // file and section when the limit is not a number.
  static void GetExtra(InfoBean::Morvu& item, const std::string& part, const KeyReader& where);
};

}  // namespace data::Loader
