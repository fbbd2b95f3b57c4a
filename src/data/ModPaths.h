// Where the player's mod files and mod portraits live: folders under the app's data folder.
#pragma once

#include <string>

namespace data {

// The app sets the base folder once at start-up (the private data folder on the phone, the working folder on
// the desktop). With no base folder, the default, every path below is empty and the game sees no mod at all.
// Nothing here creates, tests or deletes a folder or file; callers test for existence themselves.
class ModPaths {
 public:
  // Trailing "/" are dropped, so the joins below always put exactly one separator in.
  static void SetBaseFolder(std::string folder);
  static const std::string& BaseFolder();

  // base + "/Mod/", or "" without a base folder.
  static std::string GetModPath();
  // base + "/Mod/Face" + time + "/"; callers pass the scenario index + 1. "" without a base folder.
  static std::string GetModFacePath(int time);
  // The mod file of a scenario: "Time" + (index + 1) + ".Data", and the same inside the mod folder ("" without
  // a base folder).
  static std::string ModFileName(int scenario);
  static std::string ModFile(int scenario);
};

}  // namespace data
