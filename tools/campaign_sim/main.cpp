// campaign_sim --scenario N --years Y --seed S: plays a whole campaign without screens, every ruler (the
// player's too) by the computer rules, and prints one line a year. The consistency of the world is checked
// every month; the first broken rule ends the run with exit code 1 and names what broke.
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/Invariants.h"
#include "data/DataError.h"
#include "data/Info.h"
#include "data/ModPaths.h"
#include "data/SectionReader.h"
#include "engine/Files.h"
#include "engine/NumberText.h"
#include "engine/Random.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: campaign_sim --scenario N --years Y --seed S [options]\n"
               "  --scenario N    the scenario data file INI/TIMES<N>: 1 to 9, and 10 for TIMES0\n"
               "                  (the scenario index is N - 1)\n"
               "  --years Y       campaign years to play (at least 1)\n"
               "  --seed S        seed of the random numbers; the same seed gives the same run\n"
               "  --player K      index of the player's ruler (default: the first one a player may take)\n"
               "  --speed G       game speed 1 to 20 (default 1): how far armies march per calendar day\n"
               "  --difficulty D  0 to 2 (default 0)\n"
               "  --assets DIR    the packaged assets folder (holding INI/), instead of the built-in one\n"
               "  --data DIR      the app's data folder: its data-file overrides and its mod file are used\n"
               "  --events        also print every message the events would show the player\n");
  return 2;
}

// A broken consistency rule, with the date it was found at.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Date() {
  const auto& time = data::Info::Instance().system;
  return "year " + std::to_string(time.Year) + " month " + std::to_string(time.Month);
}

void Check() {
  std::vector<std::string> problems = campaign::CheckInvariants();
  if (problems.empty()) return;
  std::string text = "invariant broken in " + Date() + ":";
  for (const std::string& p : problems) text += "\n  " + p;
  throw Broken(text);
}

// year, rulers in play, cities per ruler, generals in play, armies, bands.
void PrintYear() {
  data::Info& info = data::Info::Instance();
  int rulers = 0;
  std::string cities;
  for (int k = 0; k < info.KingCount(); ++k) {
    const data::InfoBean::King& king = info.Kings().At(k);
    if (king.Active == 0) continue;
    if (k + 1 < info.KingCount()) ++rulers;
    if (king.Cities.Empty()) continue;
    cities += (cities.empty() ? "" : " ") + king.Name + ":" + std::to_string(king.Cities.Count());
  }
  int free = 0;
  for (const data::InfoBean::City& city : info.Cities())
    if (city.King.empty()) ++free;
  int generals = 0;
  for (const data::InfoBean::General& g : info.Generals())
    if (g.Status == "登" && g.Active != 0 && !g.King.empty()) ++generals;
  std::printf("year %d  rulers %d  cities %s free:%d  generals %d  armies %zu  bands %zu\n", info.system.Year,
              rulers, cities.empty() ? "-" : cities.c_str(), free, generals, info.armys.size(), info.bosses.size());
}

std::optional<long long> Number(const char* text) { return engine::ParseInt64(text); }

}  // namespace

int main(int argc, char** argv) {
  std::optional<long long> scenario, years, seed, player, speed, difficulty;
  std::string assets, dataFolder;
  bool events = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    std::optional<long long>* number = arg == "--scenario"     ? &scenario
                                       : arg == "--years"      ? &years
                                       : arg == "--seed"       ? &seed
                                       : arg == "--player"     ? &player
                                       : arg == "--speed"      ? &speed
                                       : arg == "--difficulty" ? &difficulty
                                                               : nullptr;
    if (number) {
      const char* text = value();
      if (!text || !(*number = Number(text))) return Usage();
    } else if (arg == "--assets" || arg == "--data") {
      const char* text = value();
      if (!text) return Usage();
      (arg == "--assets" ? assets : dataFolder) = text;
    } else if (arg == "--events") {
      events = true;
    } else {
      return Usage();
    }
  }
  if (!scenario || !years || !seed || *scenario < 1 || *scenario > 10 || *years < 1 || *years > 100000 ||
      *seed < 0 || (speed && (*speed < 1 || *speed > 20)) || (difficulty && (*difficulty < 0 || *difficulty > 2)))
    return Usage();
  if (!assets.empty()) {
    if (!engine::Files::FolderExists(assets)) {
      std::fprintf(stderr, "campaign_sim: no folder %s\n", assets.c_str());
      return 2;
    }
    engine::TextAssets::SetRoot(assets);
  }
  data::SectionReader::SetDataFolder(dataFolder);
  data::ModPaths::SetBaseFolder(dataFolder);

  try {
    engine::Random::Seed(static_cast<uint64_t>(*seed));
    campaign::Controller& ctrl = campaign::Controller::Instance();
    ctrl.LoadSetup();
    if (speed) ctrl.gameSpeed = static_cast<int>(*speed);
    if (difficulty) ctrl.difficulty = static_cast<int>(*difficulty);

    campaign::HeadlessCampaign campaign;
    campaign.NewGame(static_cast<int>(*scenario - 1), player ? static_cast<int>(*player) : -1);
    campaign.Map().keepLines = events;
    campaign.Map().onMonth = Check;
    Check();
    const data::Info& info = data::Info::Instance();
    std::printf("scenario %lld (%s), start %d, player %s, seed %lld\n", *scenario, info.system.Time.c_str(),
                info.system.Year, info.Kings().At(info.PlayerKing).Name.c_str(), *seed);
    for (long long y = 0; y < *years; ++y) {
      campaign.RunYear();
      if (events) {
        for (const std::string& line : campaign.Map().TakeLines()) std::printf("  | %s\n", line.c_str());
      }
      PrintYear();
      if (campaign.PastYearLimit()) {
        std::printf("the year limit of the difficulty has passed: the campaign is lost\n");
        break;
      }
    }
    const campaign::HeadlessMap::Tally& tally = campaign.Map().Counts();
    std::printf("expeditions %d  city wars %d  army wars %d  bands %d\n", tally.expeditions, tally.cityWars,
                tally.armyWars, tally.bands);
  } catch (const Broken& broken) {
    std::fflush(stdout);
    std::fprintf(stderr, "campaign_sim: %s\n", broken.what());
    return 1;
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "campaign_sim: error in %s: %s\n", Date().c_str(), e.what());
    return 1;
  }
  return 0;
}
