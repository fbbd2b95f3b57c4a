// A fresh folder of a test's own under the system's temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

// Made empty on construction and removed with everything in it at the end. The name carries the label, the
// process and a counter, so tests running side by side (or from another build tree) never share a folder.
// It reaches the disk through the standard library only, so the game's own file code can be tested in it.
class TempFolder {
 public:
  explicit TempFolder(std::string_view label = "game_tests") {
    static std::atomic<int> counter{0};
    path_ = (std::filesystem::temp_directory_path() /
             (std::string(label) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                .string();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
    if (ec) ADD_FAILURE() << "cannot make the temporary folder " << path_ << ": " << ec.message();
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // The path of a file or folder inside, "a/b.txt" relative to the folder.
  std::string File(std::string_view relative) const { return (std::filesystem::path(path_) / relative).string(); }

  // Writes the text as the file `relative`, making its folders; gives the full path.
  std::string Write(std::string_view relative, std::string_view text) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) ADD_FAILURE() << "cannot write " << full;
    return full.string();
  }

 private:
  std::string path_;
};

}  // namespace testsupport
