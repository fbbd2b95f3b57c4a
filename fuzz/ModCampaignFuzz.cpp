// The player's mod file of the packaged first scenario, through a whole new game: the merge, one year of the
// headless campaign, a save and the load of that save.
//
// The mod file is the player's and nothing in it is trusted. What holds whatever it says:
// - the new game, the year, the save and the load never throw and never crash;
// - a mod the merge takes gives a world that plays a year consistently, saves (the save never refuses the
//   world of a mod the merge took), and the saved slot loads.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "data/ModPaths.h"
#include "data/TimeLoader.h"
#include "data/WorldCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "saves/Paths.h"
#include "saves/Record.h"

namespace {

class ModCampaigns {
 public:
  ModCampaigns() {
    engine::Log::SetEchoToStderr(false);
    engine::TextAssets::SetRoot(GAME_ASSETS_DIR);
    saves::Paths::SetBase(folder_.Path());
    data::ModPaths::SetBaseFolder(folder_.Path());
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::InstallLoadStep();
  }

  void Run(std::string_view text) const {
    folder_.Write("Mod/" + data::ModPaths::ModFileName(0), text);
    engine::Random::Seed(1);
    try {
      campaign::HeadlessCampaign game;
      data::Loader::TimeLoader::LoadTime(0);
      const data::Loader::ModMerge merge = data::Loader::TimeLoader::LoadMod(0);
      if (merge != data::Loader::ModMerge::Merged) return;
      game.NewGame(0);
      game.RunYear();
    } catch (const std::exception& e) {
      fuzz::Finding("a new game with a merged mod plays its year", e.what());
    }
    const std::vector<std::string> problems = data::CheckWorld();
    FUZZ_REQUIRE(problems.empty(), "a year with a merged mod keeps the world consistent: " + problems.front());
    saves::RecordResult saved = saves::Record::Instance().SaveRecord(1);
    FUZZ_REQUIRE(saved, "the world of a merged mod saves: " + saved.message);
    saves::RecordResult loaded = saves::Record::Instance().LoadRecord(1);
    FUZZ_REQUIRE(loaded, "the save of a merged mod loads: " + loaded.message);
  }

 private:
  fuzz::TempFolder folder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ModCampaigns campaigns;
  campaigns.Run(fuzz::AsText({data, size}));
  return 0;
}
