// The data-file reader on arbitrary text, then every typed read of every key of every section.
//
// What holds for any text:
// - the reader parses it (no exception): every section it keeps is found by its name, and no section or key
//   name is empty, holds a line break, or (a key) holds "=";
// - a typed read either gives a value or raises a DataError that names the file, the section and the key;
//   any other exception or a crash is a finding;
// - the reads agree with one another: Text is the value, Flag is exactly "1", the list reads have one entry
//   per piece, and the "Or", "OrEmpty" and "Optional" reads are the plain read except on an empty value;
// - a missing section or key raises a DataError naming it;
// - valid UTF-8 text, written back as "[section]" and "key=value" lines, parses into the same sections.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/DataError.h"
#include "data/KeyReader.h"
#include "data/SectionReader.h"
#include "engine/Utf8.h"

namespace {

const std::string kSource = "INI/FUZZ";
// No section or key name can hold a line break, so this one is never there.
const std::string kAbsent = "no\nsuch";

// The value of a read, or nothing when it raised a DataError; the error must name where it was raised.
template <class Read>
auto Try(const data::KeyReader& keys, const std::string& key, Read read) -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const data::DataError& e) {
    FUZZ_REQUIRE(e.File() == kSource && e.Section() == keys.SectionName() && e.Key() == key,
                 std::string("raised at ") + e.File() + " [" + e.Section() + "] " + e.Key() + " for [" +
                     keys.SectionName() + "] " + key + ": " + e.what());
    return std::nullopt;
  }
}

// A read that must match `plain` except on an empty value, where it gives `whenEmpty`.
template <class T>
void RequireSameUnlessEmpty(const std::string& value, const std::optional<T>& plain, const std::optional<T>& read,
                            const std::optional<T>& whenEmpty, const char* what) {
  if (value.empty()) {
    FUZZ_REQUIRE(read == whenEmpty, std::string(what) + " on an empty value");
  } else {
    FUZZ_REQUIRE(read == plain, std::string(what) + " on \"" + value + "\"");
  }
}

void ReadEveryKey(const data::KeyReader& keys) {
  for (const auto& entry : keys.Keys()) {
    const std::string& key = entry.first;  // plain references: lambdas below capture them
    const std::string& value = entry.second;
    FUZZ_REQUIRE(!key.empty() && key.find_first_of("\r\n=") == std::string::npos, "key \"" + key + "\"");
    FUZZ_REQUIRE(value.find_first_of("\r\n") == std::string::npos, "value of " + key);
    FUZZ_REQUIRE(keys.Has(key) && keys.Find(key) == &value, key);
    FUZZ_REQUIRE(&keys.Text(key) == &value, key);
    FUZZ_REQUIRE(keys.Flag(key) == (value == "1"), key);

    const std::vector<std::string> pieces = data::KeyReader::ListPieces(value);
    FUZZ_REQUIRE(!pieces.empty() && keys.TextList(key) == pieces, key);

    const std::optional<int> number = Try(keys, key, [&] { return keys.Int(key); });
    const std::optional<int> numberOr = Try(keys, key, [&] { return keys.IntOr(key, -12345); });
    RequireSameUnlessEmpty<int>(value, number, numberOr, -12345, "IntOr");
    const std::optional<std::optional<int>> optional = Try(keys, key, [&] { return keys.OptionalInt(key); });
    RequireSameUnlessEmpty<std::optional<int>>(value, number ? std::optional<std::optional<int>>(number) : std::nullopt,
                                               optional, std::optional<int>(std::nullopt), "OptionalInt");

    const std::optional<std::vector<int>> list = Try(keys, key, [&] { return keys.IntList(key); });
    FUZZ_REQUIRE(!list || list->size() == pieces.size(), key);
    RequireSameUnlessEmpty<std::vector<int>>(value, list, Try(keys, key, [&] { return keys.IntListOrEmpty(key); }),
                                             std::vector<int>{}, "IntListOrEmpty");
    const auto optionalList = Try(keys, key, [&] { return keys.OptionalIntList(key); });
    RequireSameUnlessEmpty<std::optional<std::vector<int>>>(
        value, list ? std::optional<std::optional<std::vector<int>>>(list) : std::nullopt, optionalList,
        std::optional<std::vector<int>>(std::nullopt), "OptionalIntList");

    Try(keys, key, [&] { return keys.Float(key); });
    const std::optional<std::vector<float>> floats = Try(keys, key, [&] { return keys.FloatList(key); });
    FUZZ_REQUIRE(!floats || floats->size() == pieces.size(), key);
  }
  FUZZ_REQUIRE(!keys.Has(kAbsent) && !keys.Find(kAbsent), keys.SectionName());
  FUZZ_REQUIRE(!Try(keys, kAbsent, [&] { return keys.Text(kAbsent); }), "a missing key is read");
  FUZZ_REQUIRE(!Try(keys, kAbsent, [&] { return keys.Int(kAbsent); }), "a missing key is read");
}

// The sections as a data file again.
std::string Write(const data::SectionReader::Sections& sections) {
  std::string out;
  for (const auto& [name, keys] : sections) {
    out += "[" + name + "]\n";
    for (const auto& [key, value] : keys) out += key + "=" + value + "\n";
  }
  return out;
}

bool Same(const data::SectionReader::Sections& a, const data::SectionReader::Sections& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    const auto& [nameA, keysA] = a.EntryAt(i);
    const auto& [nameB, keysB] = b.EntryAt(i);
    if (nameA != nameB || keysA.Count() != keysB.Count()) return false;
    for (int k = 0; k < keysA.Count(); ++k)
      if (keysA.EntryAt(k) != keysB.EntryAt(k)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::AsText({data, size}));
  data::SectionReader::SetDataFolder("");  // the text is the whole file: no override folder
  data::SectionReader reader;
  reader.Open(data::TextAsset{kSource, text});
  FUZZ_REQUIRE(reader.Error() == 0 && reader.Source() == kSource, reader.Source());

  for (const auto& [name, section] : reader.GetSections()) {
    FUZZ_REQUIRE(!name.empty() && name.find_first_of("\r\n") == std::string::npos, "section \"" + name + "\"");
    FUZZ_REQUIRE(reader.HasSection(name) && reader.FindSection(name) == &section, name);
    data::KeyReader keys = reader.Keys(name);
    FUZZ_REQUIRE(&keys.Keys() == &section && keys.Source() == kSource && keys.SectionName() == name, name);
    ReadEveryKey(keys);
  }
  try {
    reader.Keys(kAbsent);
    fuzz::Finding("a missing section raises a DataError");
  } catch (const data::DataError& e) {
    FUZZ_REQUIRE(e.Section() == kAbsent, e.what());
  }

  if (engine::Utf8::IsValid(text)) {
    const std::string written = Write(reader.GetSections());
    data::SectionReader again;
    again.Open(data::TextAsset{kSource, written});
    FUZZ_REQUIRE(Same(reader.GetSections(), again.GetSections()), "written back:\n" + written);
  }
  return 0;
}
