// Reads one INI-style data file into ordered sections of ordered keys, numbering repeated names.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "data/KeyReader.h"
#include "data/OrderedMap.h"

namespace data {

// A packaged text asset: its path under the assets folder ("INI/SETUP") and its text.
struct TextAsset {
  std::string name;
  std::string text;
};

// The reader of every data file of the game.
//
// Syntax: lines end at LF, CR or CRLF and are trimmed of Unicode white space. "[NAME]" (three characters
// or more) opens a section; "key=value" adds a key to the open section (first "=", both sides trimmed,
// the value may be empty); every other line is skipped, and there are no comments. The bare headers
// OBJECT, ITEM, WISE, MORVU, LINES and MAGIC are numbered from 1 and GENERAL from 0, counting over the
// whole file; the keys SKILL, WISESKILL and HIDEPROPERTIES are numbered from 1 within their section.
// When a section or key name comes twice, the first one wins and the later one is dropped.
//
// A file in the app's data folder under the asset's own path (<data folder>/INI/SETUP) replaces the
// packaged asset completely.
class SectionReader {
 public:
  using Section = IniSection;
  using Sections = OrderedMap<std::string, Section>;

  SectionReader() = default;
  SectionReader(const SectionReader&) = delete;
  SectionReader& operator=(const SectionReader&) = delete;

  // Opens the packaged asset at `assetPath`; a missing asset opens nothing.
  void Open(std::string_view assetPath);
  // Opens an asset already in hand, or nothing: then Error() is 1 and there are no sections.
  // An override file that exists but cannot be read raises a DataError.
  void Open(const std::optional<TextAsset>& asset);
  // Drops the text; the parsed sections stay readable.
  void Close();

  // 1 when Open was given no asset, else 0.
  int Error() const { return error_; }
  // The override file that was looked for; empty when no asset was given or no data folder is set.
  const std::string& FileName() const { return fileName_; }
  // Where the text came from, for messages: the override file when one was used, else the asset name.
  const std::string& Source() const { return source_; }
  // The whole text being parsed (empty after Close).
  const std::string& IniString() const { return iniString_; }

  const Sections& GetSections() const { return sections_; }
  bool HasSection(const std::string& name) const { return sections_.Contains(name); }
  const Section* FindSection(const std::string& name) const { return sections_.Find(name); }
  // The keys of a section that must be there; a missing section raises a DataError.
  KeyReader Keys(const std::string& section) const;

  // The app's private data folder, where override data files live; empty (the default) means no overrides.
  static void SetDataFolder(std::string folder);
  static const std::string& DataFolder();
  // The override file for an asset path, or "" when there is no data folder or the path is not a plain
  // relative path that stays inside it.
  static std::string OverridePath(std::string_view assetPath);

 private:
  void Parse(std::string_view text);

  int error_ = 0;
  std::mutex lock_;
  std::string fileName_;
  std::string source_;
  std::string iniString_;
  Sections sections_;
};

}  // namespace data
