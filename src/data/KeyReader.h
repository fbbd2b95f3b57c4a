// Typed, checked reads of the keys of one parsed data-file section; every failure names file, section and key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/OrderedMap.h"

namespace data {

// The keys of one section, in file order, with their trimmed text values.
using IniSection = OrderedMap<std::string, std::string>;

class KeyReader {
 public:
  // `source` names the file in error messages; the section must outlive the reader.
  KeyReader(std::string source, std::string section, const IniSection& keys);

  const std::string& Source() const { return source_; }
  const std::string& SectionName() const { return section_; }
  const IniSection& Keys() const { return *keys_; }

  bool Has(const std::string& key) const { return keys_->Contains(key); }
  // The value, or null when the key is absent.
  const std::string* Find(const std::string& key) const { return keys_->Find(key); }

  // Mandatory keys: an absent key raises a DataError.
  const std::string& Text(const std::string& key) const;
  // A decimal integer (optional sign, blanks around it allowed); anything else raises a DataError.
  int Int(const std::string& key) const;
  // Like Int, but an empty value gives `whenEmpty`.
  int IntOr(const std::string& key, int whenEmpty) const;
  // A decimal number with "." as separator.
  float Float(const std::string& key) const;
  // True exactly when the value is the text "1".
  bool Flag(const std::string& key) const;
  // Number lists: every blank is removed, the text split at "," and every piece must be a number.
  std::vector<int> IntList(const std::string& key) const;
  std::vector<float> FloatList(const std::string& key) const;
  // Like IntList, but an empty value gives an empty list.
  std::vector<int> IntListOrEmpty(const std::string& key) const;
  // The same split without parsing, for lists of texts.
  std::vector<std::string> TextList(const std::string& key) const;

  // Optional keys: absent, or present with an empty value, gives nothing; otherwise the value must parse.
  std::optional<int> OptionalInt(const std::string& key) const;
  std::optional<std::vector<int>> OptionalIntList(const std::string& key) const;

  // Parsing of a value already in hand, reported against `key` when it fails.
  int ParseInt(const std::string& key, std::string_view value) const;
  float ParseFloat(const std::string& key, std::string_view value) const;
  std::vector<int> ParseIntList(const std::string& key, std::string_view value) const;
  std::vector<float> ParseFloatList(const std::string& key, std::string_view value) const;

  // Raises a DataError at `key` of this section.
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

  // The pieces of a list value: blanks removed, split at ",", empty pieces kept.
  static std::vector<std::string> ListPieces(std::string_view value);

 private:
  std::string source_;
  std::string section_;
  const IniSection* keys_;
};

}  // namespace data
