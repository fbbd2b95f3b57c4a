// The player's preference store: named integers and floats kept in a small text file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Each key (case-sensitive UTF-8) holds one integer or one float; setting the other kind replaces
// it. Changes stay in memory until Save(), which rewrites the whole file with Files::WriteAtomic, so
// another process saving or reading the same file, or a power cut, never sees half of it. The file
// reads back on construction; a damaged line is skipped with a warning and every readable line
// kept, so a bad file never costs more than its bad lines.
//
// File format, one entry a line, sorted by key:
//   int<TAB>key<TAB>value     or     float<TAB>key<TAB>value
// Numbers are written as en-US text. In keys, backslash, tab, carriage return and line feed are
// written \\, \t, \r and \n. Empty lines and lines starting with "#" are ignored.
class Preferences {
 public:
  // An empty store bound to no file: Save() fails until a path is given.
  Preferences() = default;
  // Reads the file when it exists; a missing file gives an empty store.
  explicit Preferences(std::string path);

  // The value under the key, or the fallback when the key is missing or holds the other kind.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  int Count() const { return static_cast<int>(values_.size()); }

  // Writes every entry to the file; false (and an error logged) when it cannot, the old file
  // then stays as it was and the store keeps its values.
  bool Save() const;
  const std::string& Path() const { return path_; }

  // The process-wide store. The app's start-up points it at the settings file; before that it
  // is an empty store that cannot be saved. Main thread only.
  static Preferences& Instance();
  // Replaces the process-wide store by the one read from the path; references stay valid.
  static void SetPath(std::string path);

 private:
  void Load();

  using Value = std::variant<int, float>;
  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
