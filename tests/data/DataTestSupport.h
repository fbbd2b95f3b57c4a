// Helpers of the data tests: scoped table loaders and a compact view of parsed files. Temporary folders and
// scoped asset folders come from tests/support.
#pragma once

#include <string>
#include <utility>

#include "data/Info.h"
#include "data/SectionReader.h"

namespace datatest {

// Installs table loaders for one test and gives the database back empty afterwards.
class LoaderScope {
 public:
  explicit LoaderScope(data::TableLoaders loaders) : old_(data::Info::Loaders()) {
    data::Info::Reset();
    data::Info::SetLoaders(std::move(loaders));
  }
  ~LoaderScope() {
    data::Info::SetLoaders(old_);
    data::Info::Reset();
  }

 private:
  data::TableLoaders old_;
};

// Parses inline text as the data file `name`.
inline void Parse(data::SectionReader& reader, const std::string& text, const std::string& name = "INI/TEST") {
  reader.Open(data::TextAsset{name, text});
}

// "NAME{k=v;k2=v2} NEXT{}" in file order.
inline std::string Render(const data::SectionReader::Sections& sections) {
  std::string out;
  for (const auto& [name, keys] : sections) {
    if (!out.empty()) out += ' ';
    out += name + "{";
    bool first = true;
    for (const auto& [key, value] : keys) {
      if (!first) out += ';';
      out += key + "=" + value;
      first = false;
    }
    out += "}";
  }
  return out;
}

}  // namespace datatest
