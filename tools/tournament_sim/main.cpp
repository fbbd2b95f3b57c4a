// tournament_sim --scenario N [--seed S] [--year Y]: draws the duel tournament of a scenario and settles every
// duel at once, as a player who skips them all would see it: the brackets, each duel with both generals' HP
// before and after, the byes, and the champion and runner-up with their rewards. The same seed prints the
// same.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "campaign/Tournament.h"
#include "common/ScenarioFiles.h"
#include "common/ToolArgs.h"
#include "data/Info.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "main/GameRoot.h"

namespace {

using campaign::GeneralMatch;
using campaign::Tournament;
using campaign::WarSide;
using data::InfoBean::General;

// Bounds how many years the computer may have to play before the tournament; the usage text and
// the check of --year both take it from here.
constexpr long long kMaxYearsAhead = 1000;

// Builds the help text at run time because it names the scenarios found in the built-in assets. It
// is made before the options are parsed, so the list does not follow --assets.
std::string UsageText() {
  std::vector<long long> scenarios = tools::ScenarioIndexes(engine::TextAssets::Root());
  // The files are indexed from 0 and the command line counts from 1, so index 0 is shown as 1.
  for (long long& n : scenarios) ++n;
  return "usage: tournament_sim --scenario N [--seed S] [--year Y] [--assets DIR]\n"
         "Draws the duel tournament of a new game and settles every duel at once, and prints the brackets,\n"
         "each duel with both generals' HP before and after, the byes, and the champion and runner-up.\n"
         "  --scenario N    the scenario, counted from 1 (required): 1 to 10, where N reads INI/TIMES<N> and\n"
         "                  10 reads INI/TIMES0; the built-in data set has " +
         tools::NumberList(scenarios) +
         "\n"
         "  --seed S        seed of the random numbers, 0 to " +
         std::to_string(LLONG_MAX) +
         " (default 1); the same seed prints\n"
         "                  the same\n"
         "  --year Y        the campaign year of the tournament: the campaign is first played by the computer\n"
         "                  rules up to that year, at most " +
         std::to_string(kMaxYearsAhead) +
         " years past the scenario's start (default: the start year)\n"
         "  --assets DIR    the packaged assets folder, holding INI/ (default: the built-in one)\n"
         "  -h, --help      print this help and exit\n"
         "Exit codes: 0 played, 1 the data failed to load or a duel could not be settled, 2 a refused command\n"
         "line.\n";
}

// Takes an index counted from 0, which is a general's Sequence less 1. The reference leads to the
// shared record, so its HP and MP are the current ones and not those at some earlier moment.
const General& Gen(int gIdx) { return data::Info::Instance().GetGeneralInfo(gIdx); }

std::string Named(int gIdx) {
  const General& g = Gen(gIdx);
  return g.Name + " (" + std::to_string(g.STR()) + ")";
}

void PrintBracket(const char* title, const std::vector<GeneralMatch>& list) {
  std::printf("%s bracket:", title);
  for (size_t k = 0; k < list.size(); ++k) std::printf("%s %zu %s", k ? "," : "", k, Named(list[k].gIdx).c_str());
  std::printf("\n");
}

// Names the stage of the duel about to be settled, from the tournament's current side and round.
// The centre side is the final and has no round number.
std::string Part(const Tournament& t) {
  if (t.side == WarSide::Center) return "final";
  return std::string(t.side == WarSide::Left ? "upper" : "lower") + " round " + std::to_string(t.currentRound);
}

// Every entry's round, to find the byes a search for the next duel gave.
struct Snapshot {
  std::vector<GeneralMatch> top, down;
  std::vector<int> hp, mp;
};

// Copies the bracket entries and, beside them, the generals' HP and MP, which live in the shared
// records and would otherwise change under the snapshot. Both lists go into one flat row, upper
// first; PrintByes counts through it in the same order.
Snapshot Take(const Tournament& t) {
  Snapshot s{t.topGeneralList, t.downGeneralList, {}, {}};
  for (const auto* list : {&t.topGeneralList, &t.downGeneralList})
    for (const GeneralMatch& m : *list) {
      s.hp.push_back(Gen(m.gIdx).HP);
      s.mp.push_back(Gen(m.gIdx).MP);
    }
  return s;
}

// Compares entries position by position, so both brackets must still have the size and order they
// had when the snapshot was taken.
void PrintByes(const Snapshot& before, const Tournament& t) {
  // Runs on across both brackets to match the flat HP and MP rows: with 5 upper entries, lower
  // entry 2 is at 7. It advances in the loop header, so entries skipped by continue are counted
  // too.
  size_t at = 0;
  for (auto [was, now, title] :
       {std::tuple{&before.top, &t.topGeneralList, "upper"}, std::tuple{&before.down, &t.downGeneralList, "lower"}}) {
    for (size_t k = 0; k < now->size(); ++k, ++at) {
      // A higher round than in the snapshot means a bye, because a duel's own result is applied
      // before the snapshot is taken.
      const int gained = (*now)[k].round - (*was)[k].round;
      if (gained <= 0) continue;
      const General& g = Gen((*now)[k].gIdx);
      std::printf("  bye: %s, %s, to round %d; HP %d -> %d, MP %d -> %d\n", g.Name.c_str(), title, (*now)[k].round,
                  before.hp[at], g.HP, before.mp[at], g.MP);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<long long> scenario, seed, year;
  std::string assets;
  tools::ToolArgs args("tournament_sim", UsageText());
  args.Number("--scenario", 1, 10, &scenario, true);
  args.Number("--seed", 0, LLONG_MAX, &seed);
  // Only a loose range here: the real limits depend on the scenario's start year, which is known
  // once the game is loaded.
  args.Number("--year", 0, LLONG_MAX, &year);
  args.Text("--assets", "a folder", &assets);
  if (std::optional<int> exit = args.Parse(argc, argv)) return *exit;
  if (!assets.empty() && !engine::Files::FolderExists(assets)) return args.NotFound("--assets", "no folder " + assets);
  const std::string root = assets.empty() ? engine::TextAssets::Root() : assets;
  // Looks in the chosen folder, unlike the usage text, so a scenario missing from a custom data
  // set is refused before anything is loaded.
  std::vector<long long> scenarios = tools::ScenarioIndexes(root);
  for (long long& n : scenarios) ++n;
  if (std::find(scenarios.begin(), scenarios.end(), *scenario) == scenarios.end())
    return args.NotFound("--scenario", "the data set in " + root + " has no scenario " + std::to_string(*scenario) +
                                           " (no file " +
                                           data::Loader::TimeLoader::FileName(static_cast<int>(*scenario - 1)) +
                                           "); it has " + tools::NumberList(scenarios));

  try {
    game::RootConfig config;
    config.assetsFolder = assets;
    config.seed = static_cast<uint64_t>(seed.value_or(1));
    config.registerScenes = false;
    game::GameRoot game(config);
    campaign::HeadlessCampaign campaign;
    campaign.NewGame(static_cast<int>(*scenario - 1));
    data::Info& info = data::Info::Instance();
    const int start = info.system.Year;
    // The lower bound is tested first, so the subtraction cannot go negative or overflow. With a
    // start year of 190, the years 190 to 1190 pass.
    if (year && (*year < start || *year - start > kMaxYearsAhead))
      return args.NotFound("--year", "scenario " + std::to_string(*scenario) + " starts in " + std::to_string(start) +
                                         "; the year must be " + std::to_string(start) + " to " +
                                         std::to_string(start + kMaxYearsAhead));
    while (year && info.system.Year < *year) campaign.RunYear();
    std::printf("scenario %lld (%s), year %d, seed %lld\n", *scenario, info.system.Time.c_str(), info.system.Year,
                seed.value_or(1));

    Tournament& t = Tournament::Instance();
    t.InitGenerals(info);
    std::printf("entrants %zu\n", t.generalMatchList.size());
    // Too few entrants is a normal outcome, not an error, hence exit code 0.
    if (!t.HasEnoughEntrants()) {
      std::printf("fewer than two entrants: no tournament\n");
      return 0;
    }
    PrintBracket("upper", t.topGeneralList);
    PrintBracket("lower", t.downGeneralList);
    t.CheckCurrentSide();
    // The first search for a duel can already hand out byes, so a snapshot is needed before it as
    // well as after each duel.
    Snapshot before = Take(t);
    Tournament::Next next = t.CheckCurrentIdx(info);
    PrintByes(before, t);
    int duels = 0;
    while (next == Tournament::Next::Duel) {
      // Kept as references so that left.HP and right.HP show the settled values after the duel,
      // while leftHP and rightHP hold the ones before it.
      General& left = t.GetGeneralInfo(info, WarSide::Left);
      General& right = t.GetGeneralInfo(info, WarSide::Right);
      const int leftHP = left.HP, rightHP = right.HP;
      // Taken before the result is applied, since the calls that follow may move the side and
      // round on.
      const std::string part = Part(t);
      // Settled at once as a skipped duel is; the result applied before the search for the next duel, so
      // that the byes on the way show apart.
      const int winner = Tournament::SoloResult(info, left.Sequence - 1, right.Sequence - 1);
      // The duel has no winner to carry forward, so the run stops. Standard output is flushed
      // first to keep the duels already printed ahead of the message.
      if (winner == -1) {
        std::fflush(stdout);
        std::fprintf(stderr, "tournament_sim: %s: %s against %s cannot be settled, one of them has no HP\n",
                     part.c_str(), left.Name.c_str(), right.Name.c_str());
        return 1;
      }
      ++duels;
      // The duel takes indexes from 0 but answers with a Sequence. For Sequences 12 and 30 it is
      // given 11 and 29, and a result of 12 means the left one won.
      const bool leftWon = winner == left.Sequence;
      std::printf("duel %d, %s: %s HP %d -> %d against %s HP %d -> %d, %s wins\n", duels, part.c_str(),
                  Named(left.Sequence - 1).c_str(), leftHP, left.HP, Named(right.Sequence - 1).c_str(), rightHP,
                  right.HP, (leftWon ? left : right).Name.c_str());
      // This overload takes the side that lost, so a left win passes Right.
      t.SoloResult(leftWon ? WarSide::Right : WarSide::Left);
      t.CheckCurrentSide();
      before = Take(t);
      next = t.CheckCurrentIdx(info);
      PrintByes(before, t);
    }
    const Tournament::Finalists f = t.GetFinalists();
    // Closed before the two records are printed, so the strength and HP below include whatever the
    // closing changed.
    t.CloseSolo(info, f.champion, f.runnerUp);
    const General& champion = Gen(f.champion);
    const General& runnerUp = Gen(f.runnerUp);
    std::printf("duels %d\n", duels);
    std::printf("champion %s: strength %d, HP %d/%d\n", champion.Name.c_str(), champion.STR(), champion.HP,
                champion.HPMax);
    std::printf("runner-up %s: strength %d\n", runnerUp.Name.c_str(), runnerUp.STR());
  } catch (const std::exception& e) {
    // Pushes out the lines printed so far, so that they come before the error when both streams go
    // to one place.
    std::fflush(stdout);
    std::fprintf(stderr, "tournament_sim: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
