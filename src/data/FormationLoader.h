// The loader of the formation table, "INI/FORMATION".
#pragma once

namespace data::Loader {

// Formations: section FORMATIONS names them (entry i is formation i + 1), SIMPLE gives their short codes and
// MODERATION their rows of modifiers against the other formations, each by position; only the order of the
// entries counts, not their keys. Every section is optional.
class FormationLoader {
 public:
  // Appends the formations to the current database and rebuilds formationIdx and formationSimpleIdx. A
  // missing file adds nothing. A SIMPLE or MODERATION entry past the last formation, or a malformed number,
  // raises a DataError.
  static void LoadFormation();
};

}  // namespace data::Loader
