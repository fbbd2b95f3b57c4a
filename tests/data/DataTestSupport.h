// Helpers of the data tests: temporary folders, scoped global settings, and a compact view of parsed files.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

#include "data/Info.h"
#include "data/SectionReader.h"
#include "engine/Files.h"

namespace datatest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = (std::filesystem::temp_directory_path() /
             ("data_tests_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                .string();
    engine::Files::CreateFolder(path_);
  }
  ~TempFolder() { engine::Files::DeleteFolder(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Write(const std::string& relative, const std::string& text) const {
    std::string full = engine::Files::Join(path_, relative);
    engine::Files::WriteText(full, text);
    return full;
  }

 private:
  std::string path_;
};

// Points the packaged assets and the data folder somewhere else for one test.
class AssetScope {
 public:
  AssetScope(std::string assetRoot, std::string dataFolder)
      : oldRoot_(engine::TextAssets::Root()), oldData_(data::SectionReader::DataFolder()) {
    engine::TextAssets::SetRoot(std::move(assetRoot));
    data::SectionReader::SetDataFolder(std::move(dataFolder));
  }
  ~AssetScope() {
    engine::TextAssets::SetRoot(oldRoot_);
    data::SectionReader::SetDataFolder(oldData_);
  }

 private:
  std::string oldRoot_;
  std::string oldData_;
};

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
