/*
 * Joins the parts of a data error into one message and keeps each part for its getter.
 */
#include "data/DataError.h"

#include <utility>

namespace data {

// The base class is initialised before the members, so Compose reads the strings before the moves
// below empty them.
DataError::DataError(std::string file, std::string section, std::string key, const std::string& problem)
    : std::runtime_error(Compose(file, section, key, problem)),
      file_(std::move(file)),
      section_(std::move(section)),
      key_(std::move(key)) {}

std::string DataError::Compose(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& problem) {
  std::string out = file.empty() ? std::string("(no file)") : file;
  if (!section.empty()) out += " [" + section + "]";
  if (!key.empty()) out += " " + key;
  out += ": " + problem;
  return out;
}

}  // namespace data
