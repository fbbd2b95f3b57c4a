// Where the player's own files live: the data folder with the saved games, the mods, the log, the settings
// and the data-file overrides.
#pragma once

#include <optional>
#include <string>

namespace saves {

// One process-wide object. The base folder is worked out anew on every call unless SetBase fixed it:
//   - $XDG_DATA_HOME/fengyan when that variable holds an absolute folder;
//   - otherwise ~/.local/share/fengyan under the home folder ($HOME, else the account's home);
//   - without any home folder, the working folder (as the desktop build on Windows does), with a warning.
// Nothing here creates, tests or deletes a folder or file; the writers make their folders when they first
// write into them.
class Paths {
 public:
  static Paths& Instance();

  // Fixes the base folder (trailing "/" dropped); an empty text goes back to the platform's folder. For
  // tests and tools.
  static void SetBase(std::string folder);

  // The base folder, without a trailing "/".
  std::string Base() const;
  // base + "/Saves/": the save slots.
  std::string GetRecordPath() const;
  // base + "/Mod/": the mod files.
  std::string GetModPath() const;
  // base + "/Mod/Face" + time + "/": one scenario's mod portraits; callers pass the scenario index + 1.
  std::string GetModFacePath(int time) const;
  // base + "/Log/": the diagnostics log files.
  std::string GetLogPath() const;
  // base + "/Settings.txt": the settings store.
  std::string GetSettingsFile() const;

  // The platform's folder for the environment given (each value null when unset); the warning says why the
  // working folder was taken, when it was. Exposed for tests.
  struct PlatformFolder {
    std::string folder;
    std::string warning;
  };
  static PlatformFolder PlatformBase(const char* xdgDataHome, const char* home,
                                     const std::optional<std::string>& account, const std::string& workingFolder);
};

}  // namespace saves
