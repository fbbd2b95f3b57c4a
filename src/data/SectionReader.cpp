/*
 * Turns one asset's text, or the override file standing in for it, into sections and keys. Open by
 * path fetches the packaged text and passes it to Open by asset, which picks the source, keeps the
 * text and runs Parse over it; Keys then wraps a parsed section in a KeyReader. The data folder is
 * shared by all readers and looked up at each Open, so it must be set before a file is opened for
 * an override to count.
 */
#include "data/SectionReader.h"

#include <array>
#include <utility>

#include "data/DataError.h"
#include "data/Text.h"
#include "engine/Files.h"

namespace data {
namespace {

std::string& DataFolderStorage() {
  static std::string folder;
  return folder;
}

// A counter that numbers one repeated name.
struct Counter {
  const char* name;
  int start;
  int next;
};

// Matches the whole name only: ITEM is numbered, while ITEM7 gets null back and keeps the name it
// has.
template <size_t N>
Counter* FindCounter(std::array<Counter, N>& counters, std::string_view name) {
  for (Counter& c : counters)
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace

void SectionReader::SetDataFolder(std::string folder) { DataFolderStorage() = std::move(folder); }
const std::string& SectionReader::DataFolder() { return DataFolderStorage(); }

std::string SectionReader::OverridePath(std::string_view assetPath) {
  const std::string& folder = DataFolder();
  if (folder.empty() || !engine::TextAssets::IsSafeRelativePath(assetPath)) return {};
  return engine::Files::Join(folder, assetPath);
}

void SectionReader::Open(std::string_view assetPath) {
  std::optional<std::string> text = engine::TextAssets::Read(assetPath);
  if (!text) {
    Open(std::nullopt);
    // The call above cleared the source, so the path is put back for messages such as the missing
    // section raised by Keys.
    source_ = std::string(assetPath);
    return;
  }
  Open(TextAsset{std::string(assetPath), std::move(*text)});
}

void SectionReader::Open(const std::optional<TextAsset>& asset) {
  std::string text;
  if (!asset) {
    error_ = 1;
    fileName_.clear();
    source_.clear();
  } else {
    error_ = 0;
    fileName_ = OverridePath(asset->name);
    source_ = asset->name;
    if (!fileName_.empty() && engine::Files::FileExists(fileName_)) {
      std::optional<std::string> local = engine::Files::ReadText(fileName_);
      if (!local) throw DataError(fileName_, "", "", "the override file cannot be read");
      text = std::move(*local);
      source_ = fileName_;
    } else {
      text = asset->text;
    }
  }
  std::lock_guard<std::mutex> guard(lock_);
  iniString_ = std::move(text);
  // Parse works on a view of iniString_ but copies names and values into strings of their own, so
  // Close can clear the text and leave the sections intact.
  Parse(Text::SkipByteOrderMark(iniString_));
}

void SectionReader::Close() {
  std::lock_guard<std::mutex> guard(lock_);
  // Nothing is ever written back to a data file, so closing only lets go of the text.
  fileName_.clear();
  iniString_.clear();
}

KeyReader SectionReader::Keys(const std::string& section) const {
  const Section* keys = FindSection(section);
  if (!keys) throw DataError(source_, section, "", "missing section");
  return KeyReader(source_, section, *keys);
}

void SectionReader::Parse(std::string_view text) {
  sections_.Clear();
  std::array<Counter, 7> sectionCounters{{{"OBJECT", 1, 1},
                                          {"ITEM", 1, 1},
                                          {"GENERAL", 0, 0},
                                          {"WISE", 1, 1},
                                          {"MORVU", 1, 1},
                                          {"LINES", 1, 1},
                                          {"MAGIC", 1, 1}}};
  std::array<Counter, 3> keyCounters{{{"SKILL", 1, 1}, {"WISESKILL", 1, 1}, {"HIDEPROPERTIES", 1, 1}}};
  Section* current = nullptr;

  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Text::Trim(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size()) {
      if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
      ++pos;
    }

    if (line.size() >= 2 && line.front() == '[' && line.back() == ']' && Text::Utf16Length(line) >= 3) {
      // Key numbers restart at each header: two SKILL lines give SKILL1 and SKILL2, and the next
      // section begins at SKILL1 again.
      for (Counter& c : keyCounters) c.next = c.start;
      std::string name(line.substr(1, line.size() - 2));
      // The counter moves on even when the numbered name is taken: after an explicit [ITEM1], the
      // first bare [ITEM] becomes ITEM1 and is dropped, and the second becomes ITEM2.
      if (Counter* c = FindCounter(sectionCounters, name)) name += std::to_string(c->next++);
      if (sections_.Contains(name)) {
        current = nullptr;  // the first section of a name wins; this one is dropped with its keys
      } else {
        sections_.Add(name, Section{});
        // Looked up anew for each section, since adding an entry may move the earlier ones in
        // memory.
        current = sections_.Find(name);
      }
      continue;
    }
    if (!current) continue;

    size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    std::string key(Text::Trim(line.substr(0, equals)));
    if (key.empty()) continue;
    std::string value(Text::Trim(line.substr(equals + 1)));
    if (Counter* c = FindCounter(keyCounters, key)) key += std::to_string(c->next++);
    current->TryAdd(key, std::move(value));
  }
}

}  // namespace data
