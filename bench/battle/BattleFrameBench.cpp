// battle_frame_bench [--frames N] [--workers W] [--draw]: what one frame of a full battle costs. Scenario 1,
// the two strongest generals with 100 foot soldiers and 100 knights each (the left side archers), both
// sides by the computer's rules with the assault ordered at once and the opening closed by scripted input.
// The fronts march into each other; the timing starts with the first soldier to fall (at the latest after 600
// frames) and takes N frames one by one, while neither general falls nor casts a skill that would sweep the
// field, so the melee of nearly 2 x 200 goes on through them. It prints the living soldiers of both sides at
// the start and at the end of the timed frames, the median and the 90th
// percentile of the whole frame and the share of the avoidance step and of the contact pass, for the logic
// alone and, with --draw, once more with every sprite and the HUD drawn by the headless software renderer,
// each with the process's resident memory while the battle is still open.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "battle/ForcePlacement.h"
#include "battle/WarScene.h"
#include "campaign/War.h"
#include "crowd/CrowdSimulator.h"
#include "data/Info.h"
#include "data/records/Army.h"
#include "engine/App.h"
#include "engine/Contacts.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Parallel.h"
#include "engine/Scene.h"
#include "main/GameRoot.h"
#include "support/MeleeBattle.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using benchsupport::Number;
using benchsupport::OpenMelee;
using benchsupport::Percentile;
using benchsupport::Play;
using campaign::WarSide;
using Clock = std::chrono::steady_clock;

constexpr int kMaxWarmUpFrames = 600;

struct Figures {
  double median = 0, p90 = 0;          // milliseconds
  double avoidance = 0, contacts = 0;  // shares of the frame time
  int frames = 0;
  int leftAlive = 0, rightAlive = 0;      // at the end
  int leftAtStart = 0, rightAtStart = 0;  // when the timing began
  double resident = 0;                    // MiB, with the battle still open
};

int Living(WarSide side) {
  int n = 0;
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return 0;
  for (const auto& h : side == WarSide::Left ? hub->leftForce : hub->rightForce)
    if (engine::Object* o = h.Get())
      if (auto* f = o->GetBehaviour<WarScene::ForceItem>(); f && !f->IsDeath()) ++n;
  return n;
}

std::optional<Figures> Measure(int frames, int workers, bool draw) {
  game::RootConfig config;
  config.seed = 1;
  game::GameRoot root(config);
  engine::App& app = root.app();
  std::optional<engine::Handle<WarScene::WarSceneController>> opened = OpenMelee(app, workers, true);
  if (!opened) return std::nullopt;
  engine::Handle<WarScene::WarSceneController> handle = *opened;
  campaign::War& war = campaign::War::Instance();

  // The contact pass, timed by services just before and after it.
  Clock::time_point contactStart{};
  double contactSeconds = 0;
  int before = app.AddSystem(engine::FramePhase::AfterUpdate, engine::Contacts::kSystemOrder - 1,
                             [&] { contactStart = Clock::now(); });
  int after = app.AddSystem(engine::FramePhase::AfterUpdate, engine::Contacts::kSystemOrder + 1, [&] {
    contactSeconds = std::chrono::duration<double>(Clock::now() - contactStart).count();
  });
  app.SetHeadlessRendering(draw);
  Figures f;
  std::vector<double> total;
  double avoidance = 0, contacts = 0, sum = 0;
  const int fullField = Living(WarSide::Left) + Living(WarSide::Right);
  bool timing = false;
  for (int i = 0, timed = 0; timed < frames && i < kMaxWarmUpFrames + frames; ++i) {
    WarScene::WarSceneController* c = handle.Get();
    if (!c || c->isOver) break;
    // The melee goes on: neither general falls, and neither has the MP for a skill, while it is measured.
    for (data::InfoBean::General* g : {war.leftGeneral, war.rightGeneral})
      if (g) {
        g->HP = std::max(g->HP, g->HPMax / 2);
        g->MP = 0;
      }
    if (!timing && (i >= kMaxWarmUpFrames || Living(WarSide::Left) + Living(WarSide::Right) < fullField)) {
      timing = true;
      f.leftAtStart = Living(WarSide::Left);
      f.rightAtStart = Living(WarSide::Right);
    }
    if (i % 20 == 0) Play(*c);
    c->avoidanceSeconds = 0;
    contactSeconds = 0;
    Clock::time_point start = Clock::now();
    app.Step(1);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!timing) continue;
    ++timed;
    total.push_back(seconds * 1000);
    sum += seconds;
    if (WarScene::WarSceneController* live = handle.Get()) avoidance += live->avoidanceSeconds;
    contacts += contactSeconds;
  }
  app.RemoveSystem(before);
  app.RemoveSystem(after);
  f.frames = static_cast<int>(total.size());
  f.median = Percentile(total, 0.5);
  f.p90 = Percentile(total, 0.9);
  f.avoidance = sum > 0 ? avoidance / sum : 0;
  f.contacts = sum > 0 ? contacts / sum : 0;
  f.leftAlive = Living(WarSide::Left);
  f.rightAlive = Living(WarSide::Right);
  f.resident = engine::ResidentMegabytes();
  if (ui::Misc* hub = ui::Misc::Instance()) {
    hub->RecycleMagic();
    hub->RecycleForce();
  }
  root.ResetGameState();
  return f;
}

void Print(const char* what, const Figures& f) {
  std::printf(
      "%-12s %d frames: median %.3f ms, 90th percentile %.3f ms; avoidance step %.1f %%, contact pass "
      "%.1f %%; living soldiers left %d, right %d at the start, %d and %d at the end; resident %.0f MiB\n",
      what, f.frames, f.median, f.p90, f.avoidance * 100, f.contacts * 100, f.leftAtStart, f.rightAtStart, f.leftAlive,
      f.rightAlive, f.resident);
}

const char* kUsage =
    "usage: battle_frame_bench [--frames N] [--workers W] [--draw]\n"
    "Times the frames of a battle of 200 soldiers a side fought by the computer's rules on both sides.\n"
    "  --frames N    frames timed from the first soldier's fall, 1 to 100000 (default 120)\n"
    "  --workers W   crowd and parallel workers, 1 to 64 (default: the machine's)\n"
    "  --draw        also time the frames with every sprite and the HUD drawn by the headless renderer\n"
    "  -h, --help    print this help and exit\n";

}  // namespace

int main(int argc, char** argv) {
  int frames = 120, workers = 0;
  bool draw = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--draw") {
      draw = true;
    } else if ((a == "--frames" || a == "--workers") && i + 1 < argc) {
      bool ok = a == "--frames" ? Number(argv[++i], 1, 100000, frames) : Number(argv[++i], 1, 64, workers);
      if (!ok) {
        std::fprintf(stderr, "battle_frame_bench: %s: got \"%s\"\n%s", a.c_str(), argv[i], kUsage);
        return 2;
      }
    } else {
      std::fprintf(stderr, "battle_frame_bench: unknown argument \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  engine::Log::SetFilter(engine::LogLevel::Error);
  if (workers == 0) workers = engine::Parallel::MaxWorkers();
  std::printf("battle_frame_bench: %d workers\n", workers);
  for (bool drawn : {false, true}) {
    if (drawn && !draw) break;
    std::optional<Figures> f = Measure(frames, workers, drawn);
    if (!f) {
      std::fprintf(stderr, "battle_frame_bench: the battle did not open\n");
      return 1;
    }
    Print(drawn ? "with drawing" : "logic", *f);
  }
  return 0;
}
