// The loader of the skill and stratagem tables ("INI/MAGIC") and of the skill combos ("INI/MAGIC_CB").
#pragma once

namespace data::Loader {

// In "INI/MAGIC" a section whose name contains "MAGIC" is a skill and one whose name contains "WISE" is a
// stratagem (a name with both words gives one of each). Skills and stratagems are numbered separately,
// 1 for the first section of each kind, whatever digits the section names carry. Every key is mandatory.
class MagicLoader {
 public:
  // Appends every skill and stratagem to the current database, then runs LoadMagicCB. A missing file adds
  // nothing; a missing key or a malformed number raises a DataError, and the records before it stay.
  static void LoadMagic();
  // Appends every combo of "INI/MAGIC_CB" (sections whose name contains "MAGIC"; Num1 to Num4 all present,
  // an empty one meaning no skill in that place). Combos are read once per database: while the combo
  // table is loaded (say, by an earlier lazy read), this does nothing, so a later LoadMagic never adds
  // them a second time.
  static void LoadMagicCB();
};

}  // namespace data::Loader
