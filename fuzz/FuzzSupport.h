// Shared by the fuzz targets: how a broken rule stops the run, the fixed key of the cipher target, and a
// temporary folder for the targets that read files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

// A rule that must hold for every input is broken: say which one and abort, so libFuzzer saves the input.
[[noreturn]] inline void Finding(std::string_view rule, std::string_view detail = {}) {
  std::fprintf(stderr, "\n==== fuzz finding: %.*s\n", static_cast<int>(rule.size()), rule.data());
  if (!detail.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
  std::fflush(stderr);
  std::abort();
}

// The detail is only worked out when the rule is broken.
#define FUZZ_REQUIRE(condition, detail)                    \
  do {                                                     \
    if (!(condition)) ::fuzz::Finding(#condition, detail); \
  } while (0)

inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The key of the cipher target and of its seeds (32 bytes, AES-256).
inline constexpr std::string_view kCipherKey = "fengyan-fuzz-key-0123456789abcde";
static_assert(kCipherKey.size() == 32);

// The test fixtures, tests/fixtures, as the build knows them.
inline std::string FixturePath(std::string_view relative) {
  return std::string(GAME_FUZZ_FIXTURES) + "/" + std::string(relative);
}

// A fresh folder under $TMPDIR (or /tmp) for the life of the process; removed again at a normal exit.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/fengyan-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) Finding("a temporary folder can be made", pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }

  // Writes `relative` below the folder, making its folders; a failed write stops the run.
  void Write(const std::string& relative, std::string_view bytes) const {
    std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) Finding("the fuzz input can be written to the temporary folder", file.string());
  }

  // Copies a file to `relative` below the folder.
  void Copy(const std::string& from, const std::string& relative) const {
    std::ifstream in(from, std::ios::binary);
    if (!in) Finding("the file to copy is there", from);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Write(relative, text);
  }
  // The same for a fixture file, relative to tests/fixtures.
  void CopyFixture(const std::string& fixture, const std::string& relative) const {
    Copy(FixturePath(fixture), relative);
  }

 private:
  std::string path_;
};

}  // namespace fuzz
