/*
 * Turns the text values of one parsed section into numbers, flags and lists, and throws a
 * DataError when a value does not fit. Mandatory reads fetch the value through Text, which rejects
 * an absent key, and the numeric ones pass it to a Parse method; optional reads use Find, so
 * absence is no error there. Failures go through Fail, which adds the file and section given at
 * construction.
 */
#include "data/KeyReader.h"

#include <utility>

#include "data/DataError.h"
#include "data/Text.h"
#include "engine/NumberText.h"

namespace data {
namespace {

// "\"value\" <what>", built by appending (GCC 12 warns falsely on chains of operator+ here).
std::string Problem(std::string_view value, const char* what) {
  // The 40 extra characters cover the quotes, the blank and the texts used below, the longest of
  // which has 25; a longer one would merely reallocate.
  std::string out;
  out.reserve(value.size() + 40);
  out.append("\"").append(value).append("\" ").append(what);
  return out;
}

}  // namespace

// Keeps the section's address and copies none of its keys, so references returned by Text point
// into the caller's section.
KeyReader::KeyReader(std::string source, std::string section, const IniSection& keys)
    : source_(std::move(source)), section_(std::move(section)), keys_(&keys) {}

void KeyReader::Fail(const std::string& key, const std::string& problem) const {
  throw DataError(source_, section_, key, problem);
}

const std::string& KeyReader::Text(const std::string& key) const {
  const std::string* value = Find(key);
  if (!value) Fail(key, "missing key");
  return *value;
}

int KeyReader::ParseInt(const std::string& key, std::string_view value) const {
  std::optional<int> n = engine::ParseInt(value);
  if (!n) Fail(key, Problem(value, "is not an integer"));
  return *n;
}

float KeyReader::ParseFloat(const std::string& key, std::string_view value) const {
  std::optional<float> f = engine::ParseFloat(value);
  if (!f) Fail(key, Problem(value, "is not a number"));
  return *f;
}

int KeyReader::Int(const std::string& key) const { return ParseInt(key, Text(key)); }

// Only an empty value gives the default: an absent key still fails in Text, and "7x" fails in
// ParseInt.
int KeyReader::IntOr(const std::string& key, int whenEmpty) const {
  const std::string& value = Text(key);
  return value.empty() ? whenEmpty : ParseInt(key, value);
}

float KeyReader::Float(const std::string& key) const { return ParseFloat(key, Text(key)); }

// "0", an empty value and "true" all read as false without an error; an absent key still raises
// one.
bool KeyReader::Flag(const std::string& key) const { return Text(key) == "1"; }

// "1, 2,,3" gives "1", "2", "" and "3". Blanks inside a piece go too, so "1 2,3" gives "12" and
// "3". The data:: prefix is needed because the member function Text hides that name here.
std::vector<std::string> KeyReader::ListPieces(std::string_view value) {
  return data::Text::Split(data::Text::RemoveAll(value, " "), ",");
}

// One bad piece rejects the whole list, and the error quotes the full value rather than the piece.
std::vector<int> KeyReader::ParseIntList(const std::string& key, std::string_view value) const {
  std::vector<int> out;
  for (const std::string& piece : ListPieces(value)) {
    std::optional<int> n = engine::ParseInt(piece);
    if (!n) Fail(key, Problem(value, "is not a list of integers"));
    out.push_back(*n);
  }
  return out;
}

std::vector<float> KeyReader::ParseFloatList(const std::string& key, std::string_view value) const {
  std::vector<float> out;
  for (const std::string& piece : ListPieces(value)) {
    std::optional<float> f = engine::ParseFloat(piece);
    if (!f) Fail(key, Problem(value, "is not a list of numbers"));
    out.push_back(*f);
  }
  return out;
}

std::vector<int> KeyReader::IntList(const std::string& key) const { return ParseIntList(key, Text(key)); }

std::vector<int> KeyReader::IntListOrEmpty(const std::string& key) const {
  const std::string& value = Text(key);
  return value.empty() ? std::vector<int>{} : ParseIntList(key, value);
}

std::vector<float> KeyReader::FloatList(const std::string& key) const { return ParseFloatList(key, Text(key)); }

std::vector<std::string> KeyReader::TextList(const std::string& key) const { return ListPieces(Text(key)); }

// Absent and empty are treated alike, but a value that is present and malformed still raises an
// error.
std::optional<int> KeyReader::OptionalInt(const std::string& key) const {
  const std::string* value = Find(key);
  if (!value || value->empty()) return std::nullopt;
  return ParseInt(key, *value);
}

// An empty value gives nullopt here, where IntListOrEmpty gives an empty list.
std::optional<std::vector<int>> KeyReader::OptionalIntList(const std::string& key) const {
  const std::string* value = Find(key);
  if (!value || value->empty()) return std::nullopt;
  return ParseIntList(key, *value);
}

}  // namespace data
