// One campaign year of the first scenario without screens: every ruler's affairs, then the map day by day
// with its marches, wars, monthly expeditions and events, and the year end.
#include <benchmark/benchmark.h>

#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "data/Info.h"
#include "engine/Files.h"
#include "engine/Random.h"

namespace {

void BM_CampaignYear(benchmark::State& state) {
  engine::TextAssets::SetRoot(GAME_ASSETS_DIR);
  campaign::Controller::Instance().LoadSetup();
  campaign::HeadlessCampaign campaign;
  for (auto _ : state) {
    // Each year is the first of a new game with one seed, so every iteration plays the same year.
    state.PauseTiming();
    engine::Random::Seed(1);
    campaign.NewGame(0);
    state.ResumeTiming();
    campaign.RunYear();
    benchmark::DoNotOptimize(data::Info::Instance().armys.size());
  }
}
BENCHMARK(BM_CampaignYear)->Unit(benchmark::kMillisecond);

// One calendar tick of the map on the first scenario at the start of a new game: an ordinary day (no
// action), day 10 (every city's recovery, reservists and troops), and the change into February (the
// season's income, the idle armies, every city's expedition and the random events). A fresh game is
// played before each tick, so that every tick meets the same world.
void BM_CalendarTick(benchmark::State& state) {
  const int day = static_cast<int>(state.range(0));
  engine::TextAssets::SetRoot(GAME_ASSETS_DIR);
  campaign::Controller::Instance().LoadSetup();
  campaign::HeadlessCampaign campaign;
  for (auto _ : state) {
    state.PauseTiming();
    engine::Random::Seed(1);
    campaign.NewGame(0);  // a new database: the calendar is looked up afresh
    campaign.Map().Open();
    data::InfoBean::TimeSystem& time = data::Info::Instance().system;
    time.Month = 1;
    time.Day = day == 1 ? 30 : day - 1;
    state.ResumeTiming();
    campaign.Map().Rules().DayTick();
    benchmark::DoNotOptimize(data::Info::Instance().system.Day);
  }
}
// A new game before every tick is slow: a fixed number of ticks is enough for a steady median.
BENCHMARK(BM_CalendarTick)
    ->ArgName("day")
    ->Arg(3)
    ->Arg(10)
    ->Arg(1)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
