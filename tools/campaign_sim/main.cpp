// campaign_sim --scenario N --years Y --seed S: plays a whole campaign without screens, every ruler (the
// player's too) by the computer rules, and prints one line a year. The consistency of the world is checked
// every month; the first broken rule ends the run with exit code 1 and names what broke.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "common/ScenarioFiles.h"
#include "common/ToolArgs.h"
#include "data/DataError.h"
#include "data/Info.h"
#include "data/ModPaths.h"
#include "data/SectionReader.h"
#include "data/TimeLoader.h"
#include "data/WorldCheck.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "main/GameRoot.h"

namespace {

// These limits feed both the usage text and the range checks in main, so the two change together.
// Speed and difficulty also have to stay small enough for the casts to int in StartGame.
constexpr long long kMaxYears = 100000;
constexpr long long kMaxSpeed = 20;
constexpr long long kMaxDifficulty = 2;

std::string UsageText() {
  // The text is built before the command line is read, so it lists the scenarios of the built-in
  // data set even if --assets names another folder.
  const std::string builtIn = engine::TextAssets::Root();
  std::vector<long long> scenarios = tools::ScenarioIndexes(builtIn);
  // Indexes become the numbers a user types: files for 0, 1 and 4 are shown as "1, 2 and 5".
  for (long long& n : scenarios) ++n;
  return "usage: campaign_sim --scenario N --years Y --seed S [options]\n"
         "Plays a whole campaign without screens, every ruler (the player's too) by the computer rules, and\n"
         "prints one line a year; the world is checked every month and the first broken rule ends the run.\n"
         "  --scenario N    the scenario, counted from 1 (required): 1 to 10, where N reads INI/TIMES<N> and\n"
         "                  10 reads INI/TIMES0; only those whose file the data set has (the built-in data\n"
         "                  set has " +
         tools::NumberList(scenarios) +
         ")\n"
         "  --years Y       campaign years to play, 1 to " +
         std::to_string(kMaxYears) +
         " (required); the run ends sooner once the year\n"
         "                  limit of the difficulty has passed\n"
         "  --seed S        seed of the random numbers, 0 to " +
         std::to_string(LLONG_MAX) +
         " (required); the same seed plays\n"
         "                  the same\n"
         "  --player K      the player's ruler, counted from 0 in the scenario's order (scenario_dump lists\n"
         "                  ruler K as K+1): 0 to the number of rulers - 1, the last being the bandits\n"
         "                  (default: the first ruler a player may take)\n"
         "  --speed G       game speed, 1 to " +
         std::to_string(kMaxSpeed) +
         " (default 1): how far armies march per calendar day\n"
         "  --difficulty D  0 to " +
         std::to_string(kMaxDifficulty) +
         " (default 0), from the easiest to the hardest\n"
         "  --assets DIR    the packaged assets folder, holding INI/ (default: the built-in " +
         builtIn +
         ")\n"
         "  --data DIR      the app's data folder: its data-file overrides and its mod file are used\n"
         "                  (default: none)\n"
         "  --events        also print every message the events would show the player (default: off)\n"
         "  -h, --help      print this help and exit\n"
         "Exit codes: 0 played, 1 a world check broke or the data failed to load, 2 a refused command line.\n";
}

// The command line, checked.
struct Options {
  // The three required values arrive in optionals of main and are copied here once parsing has
  // succeeded.
  long long scenario = 0;  // from 1
  long long years = 0;
  long long seed = 0;
  // Empty means the option was not given: speed and difficulty then stay as the controller has
  // them, and StartGame passes -1 for the player.
  std::optional<long long> player, speed, difficulty;
  std::string assets, dataFolder;
  bool events = false;
};

// A broken consistency rule, with the date it was found at.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Date() {
  const auto& time = data::Info::Instance().system;
  return "year " + std::to_string(time.Year) + " month " + std::to_string(time.Month);
}

// The world check of the campaign played: its new game has loaded the tables the check looks names up
// in, and they stay as they are for the rest of the run.
void Check(const data::WorldCheck& check) {
  // All problems found in one pass go into a single exception, one per line under the date, so a
  // broken month is reported in full. When called from the monthly callback, the exception leaves
  // through RunYear and ends the campaign in main.
  std::vector<std::string> problems = check.Run();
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
    // The last entry is the bandits: with 5 entries, index 4 is not counted as a ruler, though its
    // cities are still listed below. A ruler without cities is counted but not listed.
    if (k + 1 < info.KingCount()) ++rulers;
    if (king.Cities.Empty()) continue;
    cities += (cities.empty() ? "" : " ") + king.Name + ":" + std::to_string(king.Cities.Count());
  }
  // A city belongs to nobody when its King is an empty text.
  int free = 0;
  for (const data::InfoBean::City& city : info.Cities())
    if (city.King.empty()) ++free;
  int generals = 0;
  // The status is compared as text, so this source file and the data have to agree on the encoding
  // of the character. A general must also be active and have a ruler to be counted.
  for (const data::InfoBean::General& g : info.Generals())
    if (g.Status == "登" && g.Active != 0 && !g.King.empty()) ++generals;
  // A dash stands in when no ruler holds a city, which keeps the line's fields in place for
  // whoever reads them by position.
  std::printf("year %d  rulers %d  cities %s free:%d  generals %d  armies %zu  bands %zu\n", info.system.Year, rulers,
              cities.empty() ? "-" : cities.c_str(), free, generals, info.armys.size(), info.bosses.size());
}

// The game's start-up for a new campaign: where the data files are, the random numbers, the rule constants
// and the controller's settings, then the new game of the scenario. Faulty data files raise exceptions.
// The game started as the desktop program starts it, without a window and without scenes.
game::RootConfig RootOf(const Options& o) {
  game::RootConfig config;
  config.assetsFolder = o.assets;
  config.dataFolder = o.dataFolder;
  // The seed was checked to be 0 or more, so the cast to unsigned keeps its value.
  config.seed = static_cast<uint64_t>(o.seed);
  config.registerScenes = false;
  return config;
}

// Needs a GameRoot to exist already, as main arranges. Speed and difficulty are set before
// NewGame, so the campaign begins with them. Scenario 10 of the command line is passed on as index
// 9.
void StartGame(const Options& o, campaign::HeadlessCampaign& campaign) {
  campaign::Controller& ctrl = campaign::Controller::Instance();
  if (o.speed) ctrl.gameSpeed = static_cast<int>(*o.speed);
  if (o.difficulty) ctrl.difficulty = static_cast<int>(*o.difficulty);
  campaign.NewGame(static_cast<int>(o.scenario - 1), o.player ? static_cast<int>(*o.player) : -1);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::optional<long long> scenario, years, seed;
  tools::ToolArgs args("campaign_sim", UsageText());
  args.Number("--scenario", 1, 10, &scenario, true);
  args.Number("--years", 1, kMaxYears, &years, true);
  args.Number("--seed", 0, LLONG_MAX, &seed, true);
  // No upper bound can be given here, since the number of rulers is known only once the scenario
  // has loaded; main compares the value with KingCount after that.
  args.Number("--player", 0, LLONG_MAX, &o.player);
  args.Number("--speed", 1, kMaxSpeed, &o.speed);
  args.Number("--difficulty", 0, kMaxDifficulty, &o.difficulty);
  args.Text("--assets", "a folder", &o.assets);
  args.Text("--data", "a folder", &o.dataFolder);
  args.Switch("--events", &o.events);
  if (std::optional<int> exit = args.Parse(argc, argv)) return *exit;
  // Parse returned nothing, so the three required options were all given and their optionals can
  // be read.
  o.scenario = *scenario;
  o.years = *years;
  o.seed = *seed;
  if (!o.assets.empty() && !engine::Files::FolderExists(o.assets))
    return args.NotFound("--assets", "no folder " + o.assets);
  if (!o.dataFolder.empty() && !engine::Files::FolderExists(o.dataFolder))
    return args.NotFound("--data", "no folder " + o.dataFolder);
  // The chosen folder is not yet the assets root at this point; GameRoot receives it later through
  // its configuration. The scenario check therefore has to use the path itself, or it would look
  // in the built-in data set.
  const std::string root = o.assets.empty() ? engine::TextAssets::Root() : o.assets;
  std::vector<long long> scenarios = tools::ScenarioIndexes(root);
  for (long long& n : scenarios) ++n;
  if (std::find(scenarios.begin(), scenarios.end(), o.scenario) == scenarios.end())
    return args.NotFound("--scenario", "the data set in " + root + " has no scenario " + std::to_string(o.scenario) +
                                           " (no file " +
                                           data::Loader::TimeLoader::FileName(static_cast<int>(o.scenario - 1)) +
                                           "); it has " + tools::NumberList(scenarios));

  try {
    // The game root is declared before the campaign, so it is set up first and destroyed last.
    game::GameRoot game(RootOf(o));
    campaign::HeadlessCampaign campaign;  // its map answers the rules while it runs
    StartGame(o, campaign);
    const data::Info& info = data::Info::Instance();
    // Rulers count from 0, so with 6 of them the value 5 is the bandits and 6 is refused. This is
    // a refused command line with exit code 2, although the game has already started.
    if (o.player && *o.player >= info.KingCount()) {
      std::string rulers = info.KingCount() == 0 ? "it has no ruler"
                                                 : "its rulers are 0 to " + std::to_string(info.KingCount() - 1) +
                                                       ", the last the bandits";
      return args.NotFound("--player", "scenario " + std::to_string(o.scenario) + " has no ruler " +
                                           std::to_string(*o.player) + "; " + rulers);
    }
    campaign.Map().keepLines = o.events;
    const data::WorldCheck check(info, data::Setup::Instance());
    // The callback keeps a reference to `check`, so `check` has to live until the last RunYear;
    // both stay in this block.
    campaign.Map().onMonth = [&check] { Check(check); };
    // The starting world is checked as well, before the header line is printed, so a scenario that
    // is broken from the outset is not blamed on its first month.
    Check(check);
    std::printf("scenario %lld (%s), start %d, player %s, seed %lld\n", o.scenario, info.system.Time.c_str(),
                info.system.Year, info.Kings().At(info.PlayerKing).Name.c_str(), o.seed);
    for (long long y = 0; y < o.years; ++y) {
      campaign.RunYear();
      // The messages of a year are printed before that year's summary line.
      if (o.events) {
        for (const std::string& line : campaign.Map().TakeLines()) std::printf("  | %s\n", line.c_str());
      }
      PrintYear();
      // The year that passes the limit still gets its own line. Leaving the loop this way goes on
      // to the tally and exit code 0, since a lost campaign is not an error.
      if (campaign.PastYearLimit()) {
        std::printf("the year limit of the difficulty has passed: the campaign is lost\n");
        break;
      }
    }
    const campaign::HeadlessMap::Tally& tally = campaign.Map().Counts();
    std::printf("expeditions %d  city wars %d  army wars %d  bands %d\n", tally.expeditions, tally.cityWars,
                tally.armyWars, tally.bands);
  } catch (const Broken& broken) {
    // Standard output may be buffered; flushing it first keeps the year lines ahead of the error
    // when both streams go to one place. Broken has to be caught before std::exception, its base
    // class, because its text already holds the date and the handler below would add a second one.
    std::fflush(stdout);
    std::fprintf(stderr, "campaign_sim: %s\n", broken.what());
    return 1;
  } catch (const std::exception& e) {
    std::fflush(stdout);
    // The game and the campaign are already destroyed by the time this handler runs, so the date
    // comes from the shared Info instance and not from them.
    std::fprintf(stderr, "campaign_sim: error in %s: %s\n", Date().c_str(), e.what());
    return 1;
  }
  return 0;
}
