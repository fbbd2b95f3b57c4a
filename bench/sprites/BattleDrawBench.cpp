// battle_draw_bench [--frames N] [--warm-up N] [--workers W] [--shot FILE]: what drawing one frame of a full
// battle costs on the headless software renderer. Scenario 1, the two strongest generals with 100 foot soldiers
// and 100 knights each, both sides by the computer's rules with the assault ordered at once; after the warm-up
// (default 60 frames: the two lines close in, nobody has fallen yet) N frames follow, each stepped without
// drawing and then drawn on its own and timed. It prints the median and the 90th percentile of the drawing
// alone, the living soldiers at the start and the end of the timed frames and how many of them stand on the
// screen; --shot writes the first timed frame as a PNG. --plain draws every call through the renderer as it
// is, without the drawing's shortcuts (what the drawing cost before them), for a side-by-side comparison.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "battle/ForceItem.h"
#include "battle/ForcePlacement.h"
#include "battle/WarScene.h"
#include "campaign/War.h"
#include "crowd/CrowdSimulator.h"
#include "data/Info.h"
#include "data/records/Army.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Parallel.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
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


struct Figures {
  double median = 0, p90 = 0;  // milliseconds
  int frames = 0;
  int livingAtStart = 0, livingAtEnd = 0, onScreenAtStart = 0;
};

// The living soldiers of both sides, and how many of them the main camera shows.
std::pair<int, int> Living() {
  int living = 0, shown = 0;
  ui::Misc* hub = ui::Misc::Instance();
  engine::Camera* camera = engine::Camera::main();
  if (!hub) return {0, 0};
  for (const auto* pool : {&hub->leftForce, &hub->rightForce})
    for (const auto& h : *pool)
      if (engine::Object* o = h.Get())
        if (auto* f = o->GetBehaviour<WarScene::ForceItem>(); f && !f->IsDeath() && o->activeInHierarchy()) {
          ++living;
          if (!camera) continue;
          engine::Vec3 at = camera->WorldToScreen(o->position());
          if (at.x >= 0 && at.x < camera->pixelWidth() && at.y >= 0 && at.y < camera->pixelHeight()) ++shown;
        }
  return {living, shown};
}

std::optional<Figures> Measure(int frames, int warmUp, int workers, const std::string& shot) {
  game::RootConfig config;
  config.seed = 1;
  game::GameRoot root(config);
  engine::App& app = root.app();
  std::optional<engine::Handle<WarScene::WarSceneController>> opened = OpenMelee(app, workers, false);
  if (!opened) return std::nullopt;
  engine::Handle<WarScene::WarSceneController> handle = *opened;
  campaign::War& war = campaign::War::Instance();

  app.SetHeadlessRendering(false);
  Figures f;
  std::vector<double> drawn;
  for (int i = 0; i < warmUp + frames; ++i) {
    WarScene::WarSceneController* c = handle.Get();
    if (!c || c->isOver) break;
    for (data::InfoBean::General* g : {war.leftGeneral, war.rightGeneral})
      if (g) g->HP = std::max(g->HP, g->HPMax / 2);
    if (i % 20 == 0) Play(*c);
    app.Step(1);
    if (i < warmUp) continue;
    if (i == warmUp) {
      std::tie(f.livingAtStart, f.onScreenAtStart) = Living();
      if (!shot.empty() && !engine::Screenshot::Save(app, shot)) return std::nullopt;
    }
    Clock::time_point start = Clock::now();
    app.RenderNow();
    drawn.push_back(std::chrono::duration<double>(Clock::now() - start).count() * 1000);
  }
  f.livingAtEnd = Living().first;
  f.frames = static_cast<int>(drawn.size());
  f.median = Percentile(drawn, 0.5);
  f.p90 = Percentile(drawn, 0.9);
  if (ui::Misc* hub = ui::Misc::Instance()) {
    hub->RecycleMagic();
    hub->RecycleForce();
  }
  root.ResetGameState();
  return f;
}

const char* kUsage =
    "usage: battle_draw_bench [--frames N] [--warm-up N] [--workers W] [--shot FILE]\n"
    "Times the drawing of the frames of a battle of 200 soldiers a side on the headless software renderer.\n"
    "  --frames N    frames drawn and timed after the warm-up, 1 to 100000 (default 300)\n"
    "  --warm-up N   frames of the melee before the timing, 0 to 100000 (default 60)\n"
    "  --workers W   crowd and parallel workers, 1 to 64 (default: the machine's)\n"
    "  --shot FILE   write the first timed frame to FILE (PNG)\n"
    "  --plain       draw without the drawing's shortcuts\n"
    "  -h, --help    print this help and exit\n";

}  // namespace

int main(int argc, char** argv) {
  int frames = 300, warmUp = 60, workers = 0;
  std::string shot;
  bool plain = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--plain") {
      plain = true;
      engine::Graphics::SetShortcuts(false);
      continue;
    }
    bool ok = i + 1 < argc;
    if (ok && a == "--frames") {
      ok = Number(argv[++i], 1, 100000, frames);
    } else if (ok && a == "--warm-up") {
      ok = Number(argv[++i], 0, 100000, warmUp);
    } else if (ok && a == "--workers") {
      ok = Number(argv[++i], 1, 64, workers);
    } else if (ok && a == "--shot") {
      shot = argv[++i];
    } else {
      std::fprintf(stderr, "battle_draw_bench: unknown or incomplete argument \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "battle_draw_bench: %s: got \"%s\"\n%s", a.c_str(), argv[i], kUsage);
      return 2;
    }
  }
  engine::Log::SetFilter(engine::LogLevel::Error);
  const char* plainName = plain ? "plain drawing" : "with the shortcuts";
  if (workers == 0) workers = engine::Parallel::MaxWorkers();
  std::optional<Figures> f = Measure(frames, warmUp, workers, shot);
  if (!f) {
    std::fprintf(stderr, "battle_draw_bench: the battle did not open\n");
    return 1;
  }
  std::printf(
      "battle_draw_bench: %d workers, %s, %d frames drawn: median %.3f ms, 90th percentile %.3f ms; living soldiers "
      "%d at the start (%d on the screen), %d at the end\n",
      workers, plainName, f->frames, f->median, f->p90, f->livingAtStart, f->onScreenAtStart, f->livingAtEnd);
  return 0;
}
