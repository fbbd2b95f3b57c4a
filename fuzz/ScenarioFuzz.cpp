// Scenario loads of mutated data files. The input is the scenario file INI/TIMES1 in a folder of the packaged
// item tables (INI/MORVU and its extra conditions; the troop, formation and skill tables, which no scenario
// changes, are left out), loaded twice: once by the scenario loader alone, once as the start of a new game
// of the headless campaign, which also resolves the items every general wears.
//
// The data files are trusted: a mutated one may load into a world the world check complains about (a
// loyalty of 500, a general serving in a city nobody holds), and that is the file's fault, not the loader's.
// What holds whatever the file says:
// - each load ends in a world or in a DataError; any other exception or a crash is a finding;
// - the world has everything the loader builds itself (see BrokenLoaderRules), before and after the new
//   game's steps, and the world check runs on it;
// - both loads read the same file the same way: the same DataError, or the same world with the same
//   complaints when the scenario loader is done.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "WorldFuzzSupport.h"
#include "campaign/HeadlessCampaign.h"
#include "data/DataError.h"
#include "data/TimeLoader.h"

namespace {

struct Outcome {
  std::optional<std::string> error;  // the DataError's message
  std::string world;                 // when the scenario loader was done
  std::vector<std::string> problems;
};

// Filled by the post-load step, the last step of the scenario loader.
Outcome* capture = nullptr;

void CaptureWorld() {
  if (!capture) return;
  fuzz::RequireLoaderRules("a scenario load");
  capture->world = fuzz::WorldPicture();
  capture->problems = fuzz::WorldProblems();
}

class ScenarioFolder {
 public:
  ScenarioFolder() {
    const std::string packaged = engine::TextAssets::Root();  // before PrepareLoads points it here
    for (const char* table : {"MORVU", "MORVU_EXTRACONDITION", "SETUP"})
      folder_.Copy(packaged + "/INI/" + table, std::string("INI/") + table);
    fuzz::PrepareLoads(folder_.Path());
    campaign::Controller::Instance().LoadSetup();
    // The game's own post-load step, then the picture of the world it leaves.
    auto step = data::Loader::TimeLoader::PostLoadStep();
    data::Loader::TimeLoader::SetPostLoadStep([step] {
      if (step) step();
      CaptureWorld();
    });
  }

  void Write(std::string_view scenario) const { folder_.Write("INI/TIMES1", scenario); }

 private:
  fuzz::TempFolder folder_;
};

// The scenario loader alone.
Outcome LoadScenario() {
  Outcome outcome;
  capture = &outcome;
  fuzz::SeedForLoad();
  try {
    data::Loader::TimeLoader::LoadScenario(0);
  } catch (const data::DataError& e) {
    outcome.error = e.what();
  }
  capture = nullptr;
  return outcome;
}

// A new game on the scenario: its load, then the player's ruler, the items and what the generals wear.
Outcome NewGame() {
  Outcome outcome;
  capture = &outcome;
  fuzz::SeedForLoad();
  try {
    campaign::HeadlessCampaign campaign;
    campaign.NewGame(0);
    capture = nullptr;
    fuzz::RequireLoaderRules("the start of a new game");
    fuzz::WorldProblems();
  } catch (const data::DataError& e) {
    outcome.error = e.what();
  }
  capture = nullptr;
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScenarioFolder folder;
  folder.Write(fuzz::AsText({data, size}));

  const Outcome loaded = LoadScenario();
  const Outcome started = NewGame();
  if (loaded.error) {
    FUZZ_REQUIRE(started.error == loaded.error,
                 "the scenario loader: " + *loaded.error + "\nthe new game: " + started.error.value_or("started"));
    return 0;
  }
  FUZZ_REQUIRE(started.world == loaded.world, "the scenario loader:\n" + loaded.world + "the new game:\n" +
                                                  started.world + started.error.value_or(""));
  FUZZ_REQUIRE(started.problems == loaded.problems, "the scenario loader:\n" + fuzz::Lines(loaded.problems) +
                                                        "the new game:\n" + fuzz::Lines(started.problems));
  return 0;
}
