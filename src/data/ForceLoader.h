// The loader of the troop-type table: "INI/SOLDIER", completed by "INI/SOLDIERDATA".
#pragma once

namespace data::Loader {

// Troop types. Every section of "INI/SOLDIER" whose name contains "ITEM" is one type, in file order; every
// key of it is mandatory. "INI/SOLDIERDATA" then completes the types by position.
class ForceLoader {
 public:
  // Appends the troop types to the current database, completes them (LoadData) and rebuilds force1Idx
  // and forceSimpleIdx. A missing file adds nothing. A bad key raises a DataError; the types appended
  // before it stay and the name maps are left alone.
  static void LoadForce();
  // Fills the counter rows (GRAMS), terrain values (TERRAIN) and short codes (WARFARE) of the troop types
  // already loaded. Only the order of the entries of a section counts, not their keys; an entry for a
  // position past the last troop type raises a DataError.
  static void LoadData();
};

}  // namespace data::Loader
