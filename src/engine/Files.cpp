#include "engine/Files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

template <class Container>
std::optional<Container> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Container data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

std::atomic<Files::WriteStep> gWriteFault{Files::WriteStep::None};
std::atomic<int> gFaultNth{0};    // 0: every call of the step fails
std::atomic<int> gFaultCalls{0};  // calls of the step since the fault was set
std::mutex gSuffixMutex;
std::deque<std::string> gTestSuffixes;  // under gSuffixMutex

// Whether this call of the step is to fail; counts the call when a fault is set on the step.
bool FaultAt(Files::WriteStep step) {
  if (gWriteFault.load(std::memory_order_relaxed) != step) return false;
  const int nth = gFaultNth.load(std::memory_order_relaxed);
  return nth == 0 || gFaultCalls.fetch_add(1, std::memory_order_relaxed) + 1 == nth;
}
bool EveryCallFails() { return gFaultNth.load(std::memory_order_relaxed) == 0; }

std::string SystemError(int error) { return std::generic_category().message(error); }

// Twelve letters and digits, about 71 bits: two writers drawing the same name is not a worry, and
// when it happens anyway (or someone planted a file there) the exclusive create fails and we redraw.
constexpr size_t kSuffixLength = 12;
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;
// The longest file name the file systems we run on take; the temporary name must fit in it too.
constexpr size_t kMaxNameLength = 255;

std::string NextSuffix() {
  {
    std::lock_guard lock(gSuffixMutex);
    if (!gTestSuffixes.empty()) {
      std::string suffix = std::move(gTestSuffixes.front());
      gTestSuffixes.pop_front();
      return suffix;
    }
  }
  uint8_t bytes[kSuffixLength];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    // No system randomness yet (early boot): the process, the clock and a counter still keep
    // names apart well enough, and the exclusive create covers the rest.
    static std::atomic<uint64_t> counter{0};
    uint64_t x = (static_cast<uint64_t>(::getpid()) << 40) ^
                 static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (counter.fetch_add(1) * 0x9e3779b97f4a7c15ULL);
    for (uint8_t& b : bytes) {
      x ^= x >> 33;
      x *= 0xff51afd7ed558ccdULL;
      x ^= x >> 29;
      b = static_cast<uint8_t>(x);
    }
  }
  std::string suffix;
  for (uint8_t b : bytes) suffix += kAlphabet[b % kAlphabet.size()];
  return suffix;
}

// Writes every byte in pieces, carrying on after short writes and interruptions; false with errno set.
bool WriteAll(int fd, std::span<const uint8_t> data) {
  using Step = Files::WriteStep;
  // With every write set to fail, half the data goes out first and then the write fails.
  const bool failAfterHalf = EveryCallFails() && FaultAt(Step::Write);
  if (failAfterHalf) data = data.first(data.size() / 2);
  bool diskFull = false;  // after a short write of the test seam
  size_t done = 0;
  while (done < data.size()) {
    if (diskFull) {
      errno = ENOSPC;
      return false;
    }
    if (!EveryCallFails() && FaultAt(Step::Write)) {
      errno = EIO;
      return false;
    }
    size_t piece = std::min(data.size() - done, Files::kWritePiece);
    if (FaultAt(Step::ShortWrite)) {
      piece = std::max<size_t>(piece / 2, 1);
      diskFull = true;
    }
    ssize_t n = ::write(fd, data.data() + done, piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (failAfterHalf) {
    errno = EIO;
    return false;
  }
  return true;
}

int SyncFile(int fd) {
  int result;
  while ((result = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  return result;
}

// Flushes the folder's entries (a rename lives there); 0 or an errno.
int SyncFolder(const std::string& folder) {
  if (FaultAt(Files::WriteStep::FolderSync)) return EIO;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = SyncFile(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

std::string& RootStorage() {
  static std::string root = GAME_DEFAULT_ASSETS_DIR;
  return root;
}

std::string& GeneratedRootStorage() {
  static std::string root = GAME_DEFAULT_GENERATED_ASSETS_DIR;
  return root;
}

}  // namespace

bool Files::FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return FolderExists(path);
}

bool Files::DeleteFile(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  fs::remove(path, ec);
  return !fs::exists(path, ec);
}

bool Files::DeleteFolder(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  return !fs::exists(path, ec);
}

bool Files::Move(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    Log::Warning("cannot move " + from + ": it is no file");
    return false;
  }
  if (fs::is_directory(to, ec)) {
    Log::Warning("cannot move " + from + " onto the folder " + to);
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) {
    Log::Warning("cannot move " + from + " to " + to + ": " + ec.message());
    return false;
  }
  return true;
}

std::vector<std::string> Files::ListFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Files::IsTemporaryName(std::string_view name) {
  if (name.size() < kSuffixLength + 3 || name.front() != '.') return false;
  const std::string_view suffix = name.substr(name.size() - kSuffixLength);
  if (name[name.size() - kSuffixLength - 1] != '.') return false;
  return std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return kAlphabet.find(c) != std::string_view::npos; });
}

int Files::RemoveStaleTemporaries(const std::string& folder, std::chrono::seconds age) {
  int removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entry;
    if (!it->is_regular_file(entry) || it->is_symlink(entry)) continue;
    if (!IsTemporaryName(it->path().filename().string())) continue;
    const auto changed = it->last_write_time(entry);
    if (entry || now - changed < age) continue;
    if (fs::remove(it->path(), entry)) ++removed;
  }
  if (removed > 0)
    Log::Info("removed " + std::to_string(removed) + " temporary files of interrupted writes from " + folder);
  return removed;
}

std::optional<std::string> Files::ReadText(const std::string& path) { return ReadWhole<std::string>(path); }

std::optional<std::vector<uint8_t>> Files::ReadBytes(const std::string& path) {
  return ReadWhole<std::vector<uint8_t>>(path);
}

Files::WriteOutcome Files::WriteAtomicTold(const std::string& path, std::span<const uint8_t> data) {
  WriteOutcome outcome;
  auto refuse = [&](std::string message) {
    Log::Error(message);
    outcome.error = std::move(message);
    return outcome;
  };
  const fs::path target(path);
  const std::string name = target.filename().string();
  if (name.empty() || name == "." || name == "..") {
    return refuse("cannot write " + path + ": no file name");
  }
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  std::error_code ec;
  fs::create_directories(folder, ec);  // when this fails, making the temporary file says why

  // Hidden, and cut short so that a long name still leaves room for the suffix.
  std::string prefix(1, '.');
  prefix.append(name, 0, kMaxNameLength - kSuffixLength - 2).push_back('.');
  std::string temp;
  int fd = -1;
  int error = 0;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temp = (fs::path(folder) / (prefix + NextSuffix())).string();
    if (FaultAt(WriteStep::Open)) {
      error = EIO;
      break;
    }
    // O_EXCL fails on any existing name, a symbolic link included; O_NOFOLLOW says so twice.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = errno;
      if (error != EEXIST && error != EINTR) break;
    }
  }
  if (fd < 0) {
    return refuse("cannot write " + path + ": cannot make a temporary file in " + folder + ": " + SystemError(error));
  }

  auto fail = [&](std::string_view what, int cause) {
    std::string message = "cannot write " + path + ": " + std::string(what) + ": " + SystemError(cause);
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) message += "; the temporary file " + temp + " is left behind";
    return refuse(std::move(message));
  };
  if (!WriteAll(fd, data)) {
    error = errno;
    ::close(fd);
    return fail("writing failed", error);
  }
  error = FaultAt(WriteStep::FileSync) ? EIO : (SyncFile(fd) == 0 ? 0 : errno);
  if (error != 0) {
    ::close(fd);
    return fail("flushing to disk failed", error);
  }
  // The descriptor is gone whatever close says; an interruption after the flush above loses nothing.
  if (FaultAt(WriteStep::Close)) {
    ::close(fd);
    return fail("closing failed", EIO);
  }
  if (::close(fd) != 0 && errno != EINTR) return fail("closing failed", errno);
  // Replaces the name itself: a symbolic link at the target is swapped for the file, never followed.
  if (FaultAt(WriteStep::Rename)) return fail("cannot replace the file", EIO);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the file", errno);

  outcome.written = true;
  if (int folderError = SyncFolder(folder)) {
    outcome.warning = "wrote " + path + " but cannot flush its folder to disk: " + SystemError(folderError);
    Log::Warning(outcome.warning);
  }
  return outcome;
}

bool Files::WriteAtomic(const std::string& path, std::span<const uint8_t> data) {
  return WriteAtomicTold(path, data).written;
}

Files::WriteOutcome Files::WriteAtomicTold(const std::string& path, std::string_view data) {
  return WriteAtomicTold(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

bool Files::WriteAtomic(const std::string& path, std::string_view data) {
  return WriteAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

bool Files::WriteText(const std::string& path, std::string_view text) { return WriteAtomic(path, text); }

bool Files::WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteAtomic(path, std::span<const uint8_t>(bytes));
}

void Files::SetWriteFaultForTests(WriteStep step, int nth) {
  gWriteFault.store(WriteStep::None, std::memory_order_relaxed);
  gFaultCalls.store(0, std::memory_order_relaxed);
  gFaultNth.store(nth < 0 ? 0 : nth, std::memory_order_relaxed);
  gWriteFault.store(step, std::memory_order_relaxed);
}

void Files::SetTemporarySuffixesForTests(std::vector<std::string> suffixes) {
  std::lock_guard lock(gSuffixMutex);
  gTestSuffixes.assign(std::make_move_iterator(suffixes.begin()), std::make_move_iterator(suffixes.end()));
}

std::string Files::Join(std::string_view a, std::string_view b) {
  std::string out(a);
  while (!out.empty() && out.back() == '/') out.pop_back();
  while (!b.empty() && b.front() == '/') b.remove_prefix(1);
  if (out.empty()) return std::string(b);
  out += '/';
  out += b;
  return out;
}

void TextAssets::SetRoot(std::string root) { RootStorage() = std::move(root); }
const std::string& TextAssets::Root() { return RootStorage(); }
void TextAssets::SetGeneratedRoot(std::string root) { GeneratedRootStorage() = std::move(root); }
const std::string& TextAssets::GeneratedRoot() { return GeneratedRootStorage(); }

bool TextAssets::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view piece = path.substr(start, end - start);
    if (piece.empty() || piece == "." || piece == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> TextAssets::Read(std::string_view path) {
  if (!IsSafeRelativePath(path)) {
    Log::Error("refused asset path outside the assets folder: " + std::string(path));
    return std::nullopt;
  }
  return Files::ReadText(Files::Join(Root(), path));
}

}  // namespace engine
