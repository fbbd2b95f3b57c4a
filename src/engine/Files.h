// File-system access: tests, folders, and whole-file reads and writes of text and bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
 public:
  static bool FileExists(const std::string& path);
  static bool FolderExists(const std::string& path);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateFolder(const std::string& path);
  // Removes a file; true when it is gone afterwards.
  static bool DeleteFile(const std::string& path);
  // Removes a folder and all it holds; true when it is gone afterwards.
  static bool DeleteFolder(const std::string& path);
  // The names (not paths) of the files in a folder, sorted; empty when the folder is missing.
  static std::vector<std::string> ListFiles(const std::string& folder);

  static std::optional<std::string> ReadText(const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
  // Writes through a temporary file beside the target and a rename, so a crash never leaves half a file.
  static bool WriteText(const std::string& path, std::string_view text);
  static bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

  // Joins two path pieces with one "/".
  static std::string Join(std::string_view a, std::string_view b);
};

// Packaged text assets (the INI data files and the like), read by path relative to the assets folder.
class TextAssets {
 public:
  // The folder of the packaged assets; defaults to the one the build was configured with.
  static void SetRoot(std::string root);
  static const std::string& Root();
  // The text of "assets/<path>", or nothing when the path is missing or tries to leave the assets folder.
  static std::optional<std::string> Read(std::string_view path);
  // Whether an asset path stays inside its root: relative, forward slashes, no "." or ".." pieces.
  static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
