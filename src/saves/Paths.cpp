/*
 * Builds the paths for saves, mods, log and settings as text on one base folder. A base fixed
 * through SetBase is shared by the whole process under a mutex and wins over the environment,
 * which is otherwise read again on each call. PlatformBase gets its inputs as arguments, so the
 * choice of folder can be tried without touching the real environment.
 */
#include "saves/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/Product.h"

namespace saves {
namespace {

std::mutex gBaseMutex;
std::string gFixedBase;  // under gBaseMutex; empty: the platform's folder

// The size test keeps the root folder: "/data//" becomes "/data", but "/" stays "/" instead of
// turning into the empty text that means no fixed base.
std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsAbsolute(const char* folder) { return folder && folder[0] == '/'; }

// The home folder of the account the game runs under, from the system's account database.
std::optional<std::string> AccountHome() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system names no limit, and the 16384 bytes serve then.
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  // A zero return with a null found means the account has no entry. The strings of entry lie in
  // buffer, so pw_dir is copied out before buffer goes.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
  if (!IsAbsolute(found->pw_dir)) return std::nullopt;
  return std::string(found->pw_dir);
}

std::string WorkingFolder() {
  std::error_code ec;
  std::string folder = std::filesystem::current_path(ec).string();
  return ec ? std::string(".") : folder;
}

}  // namespace

Paths& Paths::Instance() {
  static Paths paths;
  return paths;
}

void Paths::SetBase(std::string folder) {
  std::lock_guard lock(gBaseMutex);
  gFixedBase = folder.empty() ? std::string() : WithoutTrailingSlash(std::move(folder));
}

Paths::PlatformFolder Paths::PlatformBase(const char* xdgDataHome, const char* home,
                                          const std::optional<std::string>& account, const std::string& workingFolder) {
  const std::string product = engine::kProductFileName;
  // The XDG rules ignore a relative value.
  if (IsAbsolute(xdgDataHome)) return {WithoutTrailingSlash(xdgDataHome) + "/" + product, ""};
  std::string homeFolder;
  if (IsAbsolute(home)) {
    homeFolder = home;
  } else if (account) {
    homeFolder = *account;
  }
  if (!homeFolder.empty()) return {WithoutTrailingSlash(homeFolder) + "/.local/share/" + product, ""};
  return {WithoutTrailingSlash(workingFolder),
          "no home folder: the saved games, mods and settings are kept in the working folder " + workingFolder};
}

std::string Paths::Base() const {
  {
    std::lock_guard lock(gBaseMutex);
    if (!gFixedBase.empty()) return gFixedBase;
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // The account database is asked only when neither variable is absolute, since its answer would
  // go unused otherwise.
  PlatformFolder platform =
      PlatformBase(xdg, home, IsAbsolute(xdg) || IsAbsolute(home) ? std::nullopt : AccountHome(), WorkingFolder());
  if (!platform.warning.empty()) {
    // Each path request comes through here, so without the flag the same warning would fill the
    // log.
    static std::once_flag warned;
    std::call_once(warned, [&] { engine::Log::Warning(platform.warning); });
  }
  return platform.folder;
}

std::string Paths::GetRecordPath() const { return Base() + "/Saves/"; }
std::string Paths::GetModPath() const { return Base() + "/Mod/"; }
std::string Paths::GetModFacePath(int time) const { return Base() + "/Mod/Face" + std::to_string(time) + "/"; }
std::string Paths::GetLogPath() const { return Base() + "/Log/"; }
std::string Paths::GetSettingsFile() const { return Base() + "/Settings.txt"; }

}  // namespace saves
