// The player's mod file over the test scenario. The input is Mod/Time1.Data in the mod folder; the scenario
// (the test scenario's INI/TIMES1 with its item list) is loaded with it as a new game loads scenario 0.
//
// The mod file is the player's and nothing in it is trusted. What holds whatever it says:
// - the reader's document keeps its own promises: plain, distinct names, plain portrait file names, full HP
//   and MP, every general marked as a mod general;
// - the load never fails on a mod: no DataError, no other exception, no crash;
// - a file the reader refuses is refused by the merge too, and a refused mod leaves the world exactly as the
//   scenario loads without it;
// - a merged mod puts its rulers before the bandits and its generals after the scenario's, keeps everything
//   the loader builds (see BrokenLoaderRules), and the world check finds nothing in the merged world that it
//   does not find in the scenario without the mod.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "FuzzSupport.h"
#include "WorldFuzzSupport.h"
#include "data/DataError.h"
#include "data/ModFile.h"
#include "data/ModPaths.h"
#include "data/TimeLoader.h"

namespace {

using data::Loader::ModMerge;
using data::Loader::TimeLoader;

const char* Name(ModMerge merge) {
  switch (merge) {
    case ModMerge::None: return "none";
    case ModMerge::Merged: return "merged";
    case ModMerge::Refused: return "refused";
  }
  return "?";
}

// The scenario loaded with whatever mod file is in place; a DataError here is a finding, since a mod never
// ends a load.
ModMerge LoadWithMod() {
  fuzz::SeedForLoad();
  try {
    TimeLoader::LoadTime(0);
    ModMerge merge = TimeLoader::LoadMod(0);
    TimeLoader::Check();
    return merge;
  } catch (const data::DataError& e) {
    fuzz::Finding("a mod file never ends the load of its scenario", e.what());
  }
}

void RequireDocumentPromises(const data::ModDocument& doc) {
  std::unordered_set<std::string> names;
  for (const auto& king : doc.kings) {
    FUZZ_REQUIRE(data::ModFile::IsPlainName(king.Name), "ruler \"" + king.Name + "\"");
    FUZZ_REQUIRE(names.insert(king.Name).second, "ruler \"" + king.Name + "\" twice");
  }
  names.clear();
  for (const auto& g : doc.generals) {
    FUZZ_REQUIRE(data::ModFile::IsPlainName(g.Name), "general \"" + g.Name + "\"");
    FUZZ_REQUIRE(names.insert(g.Name).second, "general \"" + g.Name + "\" twice");
    FUZZ_REQUIRE(data::ModFile::IsPlainFileName(g.Face), "portrait \"" + g.Face + "\" of " + g.Name);
    FUZZ_REQUIRE(g.IsMod && g.HP == g.HPMax && g.MP == g.MPMax, "general \"" + g.Name + "\"");
  }
}

class ModFolders {
 public:
  ModFolders() {
    folder_.CopyFixture("data/scenario/INI/TIMES1", "assets/INI/TIMES1");
    folder_.CopyFixture("data/scenario/INI/MORVU", "assets/INI/MORVU");
    fuzz::PrepareLoads(folder_.Path() + "/assets");
    // The scenario without a mod, for comparison.
    ModMerge none = LoadWithMod();
    FUZZ_REQUIRE(none == ModMerge::None, Name(none));
    baseWorld_ = fuzz::WorldPicture();
    baseProblems_ = fuzz::WorldProblems();
    const data::Info& info = data::Info::Instance();
    baseKings_ = info.KingCount();
    baseGenerals_ = info.GeneralCount();
    FUZZ_REQUIRE(baseKings_ > 0, "the test scenario has rulers");
    bandits_ = info.Kings().At(baseKings_ - 1).Name;
    data::ModPaths::SetBaseFolder(folder_.Path() + "/data");
    modFile_ = "data/Mod/" + data::ModPaths::ModFileName(0);
  }

  void Run(std::string_view text) const {
    engine::Result<data::ModDocument> doc = data::ModFile::Parse(text);
    if (doc) RequireDocumentPromises(*doc);

    folder_.Write(modFile_, text);
    const ModMerge merge = LoadWithMod();
    FUZZ_REQUIRE(merge != ModMerge::None, "a mod file in place is either merged or refused");
    FUZZ_REQUIRE(doc || merge == ModMerge::Refused, "a file the reader refuses is merged: " + doc.Error());
    if (merge == ModMerge::Refused) {
      const std::string world = fuzz::WorldPicture();
      FUZZ_REQUIRE(world == baseWorld_, "without the mod:\n" + baseWorld_ + "after the refused mod:\n" + world);
      const std::vector<std::string> problems = fuzz::WorldProblems();
      FUZZ_REQUIRE(problems == baseProblems_, "after the refused mod:\n" + fuzz::Lines(problems));
      return;
    }

    const data::Info& info = data::Info::Instance();
    const int kings = baseKings_ + static_cast<int>(doc->kings.size());
    const int generals = baseGenerals_ + static_cast<int>(doc->generals.size());
    FUZZ_REQUIRE(info.KingCount() == kings && info.GeneralCount() == generals,
                 std::to_string(info.KingCount()) + " rulers and " + std::to_string(info.GeneralCount()) +
                     " generals after the merge");
    for (size_t i = 0; i < doc->kings.size(); ++i)
      FUZZ_REQUIRE(info.Kings().At(baseKings_ - 1 + static_cast<int>(i)).Name == doc->kings[i].Name,
                   "mod ruler " + doc->kings[i].Name);
    FUZZ_REQUIRE(info.Kings().At(kings - 1).Name == bandits_, "the last ruler is " + info.Kings().At(kings - 1).Name);
    for (size_t i = 0; i < doc->generals.size(); ++i) {
      const auto& g = info.Generals().At(baseGenerals_ + static_cast<int>(i));
      FUZZ_REQUIRE(g.Name == doc->generals[i].Name && g.IsMod, "mod general " + doc->generals[i].Name);
    }
    fuzz::RequireLoaderRules("a mod merge");

    std::vector<std::string> added;
    for (const std::string& problem : fuzz::WorldProblems())
      if (std::find(baseProblems_.begin(), baseProblems_.end(), problem) == baseProblems_.end())
        added.push_back(problem);
    if (!added.empty()) fuzz::Finding("a merged mod keeps the world sound", fuzz::Lines(added));
  }

 private:
  fuzz::TempFolder folder_;
  std::string modFile_;
  std::string baseWorld_;
  std::vector<std::string> baseProblems_;
  int baseKings_ = 0;
  int baseGenerals_ = 0;
  std::string bandits_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ModFolders folders;
  folders.Run(fuzz::AsText({data, size}));
  return 0;
}
