// Saving, loading and previewing a slot of the first scenario two campaign years on: the automatic save runs
// at every entry into internal affairs, so a save must stay well under a frame's worth of waiting.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "data/Info.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "saves/Paths.h"
#include "saves/Record.h"

namespace {

// A campaign two years on, saved into slot 1 of a scratch data folder; the folder lives for the program.
class TwoYears {
 public:
  TwoYears() {
    folder_ = (std::filesystem::temp_directory_path() / ("saves_bench_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder_);
    saves::Paths::SetBase(folder_);
    engine::TextAssets::SetRoot(GAME_ASSETS_DIR);
    campaign::Controller::Instance().LoadSetup();
    campaign::Controller::InstallLoadStep();
    engine::Random::Seed(1);
    campaign::HeadlessCampaign campaign;
    campaign.NewGame(0);
    campaign.RunYear();
    campaign.RunYear();
    if (!saves::Record::Instance().SaveRecord(1)) engine::Log::Error("the benchmark's save failed");
  }
  ~TwoYears() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::string folder_;
};

TwoYears& World() {
  static TwoYears world;
  return world;
}

void BM_Save(benchmark::State& state) {
  World();
  for (auto _ : state) benchmark::DoNotOptimize(saves::Record::Instance().SaveRecord(2).ok);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saves::Record::Instance().GetRecordPath(2)));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Load(benchmark::State& state) {
  World();
  for (auto _ : state) benchmark::DoNotOptimize(saves::Record::Instance().LoadRecord(1).ok);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Preview(benchmark::State& state) {
  World();
  for (auto _ : state) benchmark::DoNotOptimize(saves::Record::Instance().PreviewRecord(1).Ok());
}
BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
