// battle_bench [--skills SCRIPT,...] [benchmark flags]: frames of a running battle of 30 soldiers a side, in
// which both sides cast the listed skills in turn (by default the support skills), keeping effects in flight;
// once for the logic alone and once with every sprite drawn, each with its median frame and the effect objects
// in flight on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/ForcePlacement.h"
#include "battle/WarScene.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/records/Army.h"
#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "main/GameRoot.h"
#include "skills/SkillController.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using campaign::WarSide;

std::vector<int> gScripts = {501, 509, 523, 524, 563, 565, 584};
constexpr int kTroops = 30;
constexpr int kCastPeriod = 20;      // frames between two casts
constexpr int kRecycleCasts = 2000;  // effects are put away as the internal affairs would

// The effect objects switched on under the effects' root: masters and their pieces in flight.
long long ActivePieces() {
  ui::Misc* hub = ui::Misc::Instance();
  engine::Object* root = hub ? hub->magicTran.Get() : nullptr;
  if (!root) return 0;
  long long n = 0;
  std::function<void(const engine::Object&)> count = [&](const engine::Object& o) {
    for (int i = 0; i < o.childCount(); ++i) {
      const engine::Object* c = o.child(i);
      if (!c->activeSelf() || c->name() == "Pieces") continue;
      ++n;
      count(*c);
    }
  };
  count(*root);
  return n;
}

struct Battle {
  game::GameRoot root{Config()};
  std::vector<int> skills;
  data::InfoBean::General* left = nullptr;
  data::InfoBean::General* right = nullptr;
  engine::Handle<WarScene::WarSceneController> ctrl;
  long long frame = 0, casts = 0;

  static game::RootConfig Config() {
    game::RootConfig c;
    c.seed = 1;
    return c;
  }

  Battle() {
    data::Info::Instance().CurrentTime = 0;
    data::Info::Instance().GetKingInfo(0);  // the first use loads the scenario into a new database
    data::Info& info = data::Info::Instance();
    info.GetMorvuInfo(0);
    info.GetForceInfo(0);
    info.GetFormationInfo(0);
    info.GetMagicInfo(0);
    for (int script : gScripts)
      for (int i = 0; i < info.MagicCount(); ++i)
        if (info.GetMagicInfo(i).Script == script) {
          skills.push_back(info.GetMagicInfo(i).Sequence);
          break;
        }
    left = &info.GetGeneralInfo(0);
    right = &info.GetGeneralInfo(1);
    ui::HubLayout::Build();
    Open();
  }

  void Open() {
    for (data::InfoBean::General* g : {left, right}) {
      g->SoldierCur = kTroops;
      g->KnightCur = 0;
    }
    data::InfoBean::Army la, ra;
    la.King = left->King;
    la.Major = left->Name;
    la.Generals = {left->Name};
    ra.King = right->King;
    ra.Major = right->Name;
    ra.Generals = {right->Name};
    campaign::War& war = campaign::War::Instance();
    war.ArmyWar(la, ra);
    war.SetLeft(0);
    war.SetRight(0);
    war.BakeGeneral();
    battle::SetModel(*left, WarSide::Left);
    battle::SetModel(*right, WarSide::Right);
    engine::World::Instance().LoadScene("War");
    ui::SceneLoader::currentScene = campaign::SceneType::War;
    root.app().Step(1);
    ctrl = engine::World::Instance().FindFirst<WarScene::WarSceneController>();
    if (ctrl) {
      ctrl->SetResume();
      ctrl->isGeneralAttack = true;
    }
  }

  void Frame() {
    if (!ctrl || ctrl->isOver) Open();
    WarScene::WarSceneController* c = ctrl.Get();
    if (!c) return;
    for (data::InfoBean::General* g : {left, right}) {
      g->HP = g->HPMax - 5;
      g->MP = g->MPMax;
    }
    if (!skills.empty() && ++frame % kCastPeriod == 0) {
      auto* sk = dynamic_cast<skills::SkillController*>(c->skillCtrl.get());
      WarSide side = casts % 2 == 0 ? WarSide::Left : WarSide::Right;
      int idx = skills[static_cast<size_t>(casts / 2 % static_cast<long long>(skills.size()))];
      if (sk) {
        if (c->isSkill)
          sk->SetPassiveSkill(side, idx);
        else
          sk->SetSkill(side, idx);
      }
      if (++casts % kRecycleCasts == 0)
        if (ui::Misc* hub = ui::Misc::Instance()) hub->RecycleMagic();
    }
    root.app().Step(1);
  }
};

// The middle of the frame times, in microseconds.
double Median(std::vector<double> times) {
  if (times.empty()) return 0;
  auto mid = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
  std::nth_element(times.begin(), mid, times.end());
  return *mid;
}

// The frames one by one: the mean (the benchmark's own figure), the median frame and the effects in flight.
void RunFrames(benchmark::State& state, bool draw) {
  engine::Log::SetFilter(engine::LogLevel::Error);
  Battle battle;
  battle.root.app().SetHeadlessRendering(draw);
  std::vector<double> times;
  long long pieces = 0, samples = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    battle.Frame();
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (times.size() % 50 == 0) {
      pieces += ActivePieces();
      ++samples;
    }
  }
  battle.root.app().SetHeadlessRendering(false);
  state.counters["median_us"] = Median(std::move(times));
  state.counters["casts"] = static_cast<double>(battle.casts);
  state.counters["pieces"] = samples > 0 ? static_cast<double>(pieces) / static_cast<double>(samples) : 0;
  if (ui::Misc* hub = ui::Misc::Instance()) {
    state.counters["effects"] = static_cast<double>(hub->magicList.size());
    hub->RecycleMagic();
  }
}

void BM_BattleFrameWithSkills(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_BattleFrameWithSkills)->Unit(benchmark::kMicrosecond);

// The same frames with every sprite drawn by the headless renderer.
void BM_BattleFrameWithSkillsDrawn(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_BattleFrameWithSkillsDrawn)->Unit(benchmark::kMicrosecond);

// "--skills 501,509" (or "--skills=501,509"); false for a malformed list.
bool TakeSkills(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string list;
    int used = 0;
    if (a == "--skills" && i + 1 < argc) {
      list = argv[i + 1];
      used = 2;
    } else if (a.rfind("--skills=", 0) == 0) {
      list = a.substr(9);
      used = 1;
    } else {
      continue;
    }
    gScripts.clear();
    size_t at = 0;
    while (at < list.size()) {
      size_t end = list.find(',', at);
      std::string n = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos) return false;
      int script = std::stoi(n);
      if (script < 501 || script > 610) return false;
      gScripts.push_back(script);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    if (gScripts.empty()) return false;
    for (int k = i; k + used < argc; ++k) argv[k] = argv[k + used];
    argc -= used;
    return true;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!TakeSkills(argc, argv)) {
    std::fprintf(stderr, "battle_bench: --skills: a comma-separated list of scripts 501 to 610\n");
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
