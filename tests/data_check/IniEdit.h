// Line-level edits of a data file for the data-check tests: a copy of the shipped data set is broken in
// one place, so the check must report exactly that place.
#pragma once

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace datachecktest {

// A data file as blocks of lines, one per section, named the way the game's reader names them: bare
// OBJECT, ITEM, WISE, MORVU, LINES and MAGIC headers numbered from 1 and GENERAL from 0 over the file.
class IniFile {
 public:
  struct Block {
    std::string name;                // "" for the lines before the first header
    std::vector<std::string> lines;  // the header first
  };

  explicit IniFile(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path_);
    std::map<std::string, int> counters{{"OBJECT", 1}, {"ITEM", 1},  {"WISE", 1},   {"MORVU", 1},
                                        {"LINES", 1},  {"MAGIC", 1}, {"GENERAL", 0}};
    blocks_.push_back({"", {}});
    std::string line;
    while (std::getline(in, line)) {
      if (line.size() >= 3 && line.front() == '[' && line.back() == ']') {
        std::string name = line.substr(1, line.size() - 2);
        if (auto it = counters.find(name); it != counters.end()) name += std::to_string(it->second++);
        blocks_.push_back({name, {line}});
      } else {
        blocks_.back().lines.push_back(line);
      }
    }
  }

  void Save() const {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    for (const Block& block : blocks_)
      for (const std::string& line : block.lines) out << line << '\n';
  }

  // The value of the n-th line of `key` in a section (repeated keys such as SKILL count from 1).
  std::string Get(const std::string& section, const std::string& key, int occurrence = 1) const {
    const Block& block = Find(section);
    size_t at = KeyLine(block, key, occurrence);
    if (at == 0) throw std::runtime_error(path_ + " [" + section + "] has no " + key);
    return block.lines[at].substr(block.lines[at].find('=') + 1);
  }
  // Replaces that line's value, or adds the key right after the header when the section lacks it.
  void Set(const std::string& section, const std::string& key, const std::string& value, int occurrence = 1) {
    Block& block = Find(section);
    size_t at = KeyLine(block, key, occurrence);
    if (at == 0)
      block.lines.insert(block.lines.begin() + 1, key + "=" + value);
    else
      block.lines[at] = key + "=" + value;
  }
  void Erase(const std::string& section, const std::string& key) {
    Block& block = Find(section);
    if (size_t at = KeyLine(block, key, 1)) block.lines.erase(block.lines.begin() + static_cast<long>(at));
  }

  // The key lines of a list-like section, by 0-based position (-1: the last one).
  std::string Entry(const std::string& section, int position) const {
    const Block& block = Find(section);
    const std::string& line = block.lines[EntryLine(block, position)];
    return line.substr(line.find('=') + 1);
  }
  void SetEntry(const std::string& section, int position, const std::string& value) {
    Block& block = Find(section);
    std::string& line = block.lines[EntryLine(block, position)];
    line = line.substr(0, line.find('=') + 1) + value;
  }
  void EraseEntry(const std::string& section, int position) {
    Block& block = Find(section);
    block.lines.erase(block.lines.begin() + static_cast<long>(EntryLine(block, position)));
  }

  void EraseSection(const std::string& section) { blocks_.erase(blocks_.begin() + (&Find(section) - blocks_.data())); }
  void EraseSections(const std::function<bool(const IniFile&, const std::string& section)>& drop) {
    std::vector<std::string> names;
    for (const Block& block : blocks_)
      if (!block.name.empty() && drop(*this, block.name)) names.push_back(block.name);
    for (const std::string& name : names) EraseSection(name);
  }

  bool Has(const std::string& section, const std::string& key) const { return KeyLine(Find(section), key, 1) != 0; }
  // The first section whose `key` has this value.
  std::string SectionWhere(const std::string& key, const std::string& value) const {
    for (const Block& block : blocks_)
      if (!block.name.empty() && KeyLine(block, key, 1) != 0 && Get(block.name, key) == value) return block.name;
    throw std::runtime_error(path_ + ": no section with " + key + "=" + value);
  }

 private:
  const Block& Find(const std::string& section) const {
    for (const Block& block : blocks_)
      if (block.name == section) return block;
    throw std::runtime_error(path_ + " has no section " + section);
  }
  Block& Find(const std::string& section) {
    return const_cast<Block&>(static_cast<const IniFile&>(*this).Find(section));
  }
  // Index of the n-th line "key=..." of the block, 0 when there is none (line 0 is the header).
  static size_t KeyLine(const Block& block, const std::string& key, int occurrence) {
    for (size_t i = 1; i < block.lines.size(); ++i)
      if (block.lines[i].compare(0, key.size() + 1, key + "=") == 0 && --occurrence == 0) return i;
    return 0;
  }
  size_t EntryLine(const Block& block, int position) const {
    std::vector<size_t> entries;
    for (size_t i = 1; i < block.lines.size(); ++i)
      if (block.lines[i].find('=') != std::string::npos) entries.push_back(i);
    if (position < 0) position += static_cast<int>(entries.size());
    if (position < 0 || position >= static_cast<int>(entries.size()))
      throw std::runtime_error(path_ + " [" + block.name + "] has no entry " + std::to_string(position));
    return entries[static_cast<size_t>(position)];
  }

  std::string path_;
  std::vector<Block> blocks_;
};

}  // namespace datachecktest
