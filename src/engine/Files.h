// File-system access: tests, folders, and whole-file reads and writes of text and bytes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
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
  // Renames a file within one file system, replacing a file at `to` in one step. False, with a warning
  // logged, when `from` is no file, `to` is a folder or the rename fails; nothing changes then.
  static bool Move(const std::string& from, const std::string& to);
  // The names (not paths) of the files in a folder, sorted; empty when the folder is missing.
  static std::vector<std::string> ListFiles(const std::string& folder);

  // Reads open the file once and read that one file to its end, so a read racing WriteAtomic gets the
  // old file or the new one, whole.
  static std::optional<std::string> ReadText(const std::string& path);
  static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);

  // Replaces the file at `path` by the data so that a reader, another writer (thread or process) or a
  // power cut finds either the old file or the new one, whole. Every whole-file write that must not be
  // torn goes through here. Missing parent folders are made first.
  //
  // The data goes to a fresh temporary file of a unique name in the same folder (".<name>.<random>"),
  // created exclusively so that nothing planted there, a symbolic link least of all, is ever written
  // through. It is written out, flushed to disk and closed, then renamed over the target, and the
  // folder is flushed so the rename itself survives a power cut. When the target is a symbolic link,
  // the link itself is replaced by the new file; the file it pointed to stays untouched.
  //
  // False, with one error logged, when the new file could not be put in place: the old file then
  // stays exactly as it was and no temporary file is left behind. True once the rename is done; when
  // only the folder flush fails after it, a warning is logged and the result is still true, since the
  // new file is already the one every reader sees.
  //
  // The new file gets the permissions of any new file (the umask decides), not those of the old one.
  static bool WriteAtomic(const std::string& path, std::span<const uint8_t> data);
  static bool WriteAtomic(const std::string& path, std::string_view data);

  // Removes the temporary files that writes cut short (a kill, a power cut) left in a folder: files named
  // as WriteAtomic names its temporaries (".<name>.<suffix>") and last changed longer than `age` ago, so a
  // write running now keeps its own. Links and folders are left alone. Returns how many went.
  static int RemoveStaleTemporaries(const std::string& folder, std::chrono::seconds age);
  // Whether a file name is one WriteAtomic gives its temporary files.
  static bool IsTemporaryName(std::string_view name);

  // What a WriteAtomic call came to, for callers that tell the player why a write failed.
  struct WriteOutcome {
    bool written = false;  // the new file is the one every reader sees
    std::string error;     // why it is not (the line WriteAtomic logs); empty when written
    std::string warning;   // what failed after the new file was in place (the folder flush); may be empty
  };
  // WriteAtomic, logging the same, with the outcome in words.
  static WriteOutcome WriteAtomicTold(const std::string& path, std::span<const uint8_t> data);
  static WriteOutcome WriteAtomicTold(const std::string& path, std::string_view data);
  // WriteAtomic by the names older code knows it by.
  static bool WriteText(const std::string& path, std::string_view text);
  static bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

  // The steps of WriteAtomic, in order. The data goes out in pieces of kWritePiece bytes, one write
  // call each; ShortWrite is a write call that puts out only part of its piece.
  enum class WriteStep { None, Open, Write, ShortWrite, FileSync, Close, Rename, FolderSync };
  static constexpr size_t kWritePiece = size_t{64} << 10;
  // Tests only: later WriteAtomic calls fail at the step as if the system call had failed. With `nth` 0
  // every call of the step fails (a Write fault then comes after half the data is written); with `nth`
  // n > 0 only the n-th call of the step from now on does (counting over every WriteAtomic, 1 for the
  // first), and a Write fault then writes nothing of its piece. A ShortWrite fault writes half of its
  // piece, and the next write call finds the disk full. None turns any fault off.
  static void SetWriteFaultForTests(WriteStep step, int nth = 0);
  // Tests only: the suffixes the next temporary names take, in order, before random ones again.
  static void SetTemporarySuffixesForTests(std::vector<std::string> suffixes);

  // Joins two path pieces with one "/".
  static std::string Join(std::string_view a, std::string_view b);
};

// Packaged text assets (the INI data files and the like), read by path relative to the assets folder.
class TextAssets {
 public:
  // The folder of the packaged assets; defaults to the one the build was configured with.
  static void SetRoot(std::string root);
  static const std::string& Root();
  // The folder the build's generators write pictures and sounds into, looked in after Root() (so a packaged
  // file wins); defaults to the one the build was configured with. Empty means none.
  static void SetGeneratedRoot(std::string root);
  static const std::string& GeneratedRoot();
  // The text of "assets/<path>", or nothing when the path is missing or tries to leave the assets folder.
  static std::optional<std::string> Read(std::string_view path);
  // Whether an asset path stays inside its root: relative, forward slashes, no "." or ".." pieces.
  static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
