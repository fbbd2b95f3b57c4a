/*
 * Builds the paths of the mod data from one base folder held for the whole program. Each path is
 * made anew from the current base, so SetBaseFolder has to run before the first path is asked for;
 * an empty GetModPath makes the paths built on it empty too.
 */
#include "data/ModPaths.h"

#include <utility>

namespace data {
namespace {

std::string& BaseStorage() {
  static std::string base;
  return base;
}

}  // namespace

void ModPaths::SetBaseFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  BaseStorage() = std::move(folder);
}

const std::string& ModPaths::BaseFolder() { return BaseStorage(); }

std::string ModPaths::GetModPath() {
  const std::string& base = BaseFolder();
  if (base.empty()) return {};
  // SetBaseFolder keeps a lone "/", which is replaced by "" here to give "/Mod/" and not "//Mod/".
  return (base == "/" ? std::string() : base) + "/Mod/";
}

std::string ModPaths::GetModFacePath(int time) {
  std::string mod = GetModPath();
  if (mod.empty()) return {};
  return mod + "Face" + std::to_string(time) + "/";
}

std::string ModPaths::ModFileName(int scenario) { return "Time" + std::to_string(scenario + 1) + ".Data"; }

std::string ModPaths::ModFile(int scenario) {
  std::string mod = GetModPath();
  if (mod.empty()) return {};
  return mod + ModFileName(scenario);
}

}  // namespace data
