// Small helpers shared by the loaders of the static tables.
#pragma once

#include <string>

#include "data/KeyReader.h"
#include "data/SectionReader.h"
#include "data/Table.h"

namespace data::Loader::detail {

// Runs `apply(keys, key, value, position)` over the entries of a list-like section, in file order, when the
// section is there. Such sections count only the order of their entries; the keys serve error messages.
template <class Apply>
void EachEntry(const SectionReader& reader, const std::string& section, Apply apply) {
  const IniSection* entries = reader.FindSection(section);
  if (!entries) return;
  KeyReader keys(reader.Source(), section, *entries);
  int position = 0;
  for (const auto& [key, value] : *entries) apply(keys, key, value, position++);
}

// The record at `position` of a table that a list-like entry fills; an entry past the last record raises a
// DataError at its key.
template <class T>
T& AtPosition(Table<T>& table, int position, const KeyReader& keys, const std::string& key, const char* what) {
  if (position < 0 || position >= table.Count())
    keys.Fail(key, std::string("entry ") + std::to_string(position + 1) + " is for a " + what +
                       " that does not exist (" + std::to_string(table.Count()) + " loaded)");
  return table.At(position);
}

}  // namespace data::Loader::detail
