// A general's attributes in the game's XML files, listed once: the mod file (which the editor writes and the
// game and the editor read) and the saved game. Each row is an attribute with the files it stands in, how its
// value is written and how it is read; each file writes its rows in table order.
//
//   for (const GeneralField& row : GeneralFields())
//     if (row.In(GeneralFile::Save)) node.append_attribute(row.name).set_value(row.write(general).c_str());
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/records/General.h"

namespace data {

// The files a row stands in.
enum class GeneralFile : unsigned { Mod = 1, Save = 2, Both = 3 };

// The attributes of one element as a file's reader gives them; each reader names the element in its faults.
class GeneralAttrs {
 public:
  virtual ~GeneralAttrs() = default;
  virtual bool Has(const char* name) const = 0;
  // A missing attribute reads as "".
  virtual std::string Text(const char* name) const = 0;
  // A missing or malformed number fails.
  virtual int Int(const char* name) const = 0;
  // A list as ModFile::StringToList reads it; a malformed one fails.
  virtual std::vector<int> IntList(const char* name) const = 0;
};

struct GeneralField {
  const char* name;
  GeneralFile files;
  std::function<std::string(const InfoBean::General&)> write;
  std::function<void(InfoBean::General&, const GeneralAttrs&, const char* name)> read;

  bool In(GeneralFile file) const { return (static_cast<unsigned>(files) & static_cast<unsigned>(file)) != 0; }
};

// Every row, in the order the files write them.
const std::vector<GeneralField>& GeneralFields();

}  // namespace data
