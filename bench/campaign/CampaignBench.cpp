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

}  // namespace

BENCHMARK_MAIN();
