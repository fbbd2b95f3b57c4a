// The error a data file raises when it breaks its rules: it names the file, the section and the key.
#pragma once

#include <stdexcept>
#include <string>

namespace data {

class DataError : public std::runtime_error {
 public:
  // what() reads "<file> [<section>] <key>: <problem>", leaving out the parts that are empty.
  DataError(std::string file, std::string section, std::string key, const std::string& problem);

  const std::string& File() const { return file_; }
  const std::string& Section() const { return section_; }
  const std::string& Key() const { return key_; }

 private:
  static std::string Compose(const std::string& file, const std::string& section, const std::string& key,
                             const std::string& problem);

  std::string file_;
  std::string section_;
  std::string key_;
};

}  // namespace data
