// ui_pass_bench [--repeats N] [--workers W] [--tree]: the UI passes that run every frame of a battle, on the open
// melee of the frame bench (scenario 1, 2 x 200). It prints what the UI trees hold (per canvas: the objects a
// walk reaches, those with a graphic that takes the pointer, the scroll views and the widgets), then the median
// time of the hover test at a few points (an empty spot of the field, over the small map, over the HUD) and of
// the widget pass, each repeated N times on the same frame.
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Parallel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"
#include "main/GameRoot.h"
#include "support/MeleeBattle.h"
#include "ui/hub/Misc.h"

namespace {

using benchsupport::Number;
using benchsupport::Percentile;
using Clock = std::chrono::steady_clock;
using engine::Behaviour;
using engine::Object;
using engine::Vec2;
namespace eui = engine::ui;

// Upper limit on the frames stepped after the melee opens and before anything is counted; the loop
// in main stops sooner if the battle ends.
constexpr int kMeleeFrames = 240;

// Each field counts objects, not components: an object carrying two widgets adds one to
// selectables.
struct Census {
  int objects = 0, targets = 0, scrolls = 0, selectables = 0;
};

// Walks the tree depth first and adds to c without clearing it, so the caller passes a fresh
// Census for each separate figure. An inactive or dying object returns at once, which leaves out
// its whole subtree, and o itself is counted too.
void Count(const Object& o, Census& c) {
  if (!o.activeInHierarchy() || o.IsDestroying()) return;
  ++c.objects;
  bool target = false, scroll = false, selectable = false;
  for (int i = 0; i < o.behaviourCount(); ++i) {
    Behaviour* b = o.behaviour(i);
    // A switched-off component doesn't mark its object, though the object still counts in objects.
    if (!b->isActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<eui::Graphic*>(b); g && g->raycastTarget()) target = true;
    if (dynamic_cast<eui::ScrollRect*>(b)) scroll = true;
    if (dynamic_cast<eui::Selectable*>(b)) selectable = true;
  }
  c.targets += target;
  c.scrolls += scroll;
  c.selectables += selectable;
  for (int i = 0; i < o.childCount(); ++i) Count(*o.child(i), c);
}

// Times each run on its own, so one slow run shifts the median little. With 2000 repeats
// Percentile takes index 0.5 * 1999 + 0.5 = 1000 of the sorted times, the upper of the two middle
// ones.
double MedianMicros(int repeats, const std::function<void()>& pass) {
  std::vector<double> t;
  t.reserve(repeats);
  for (int i = 0; i < repeats; ++i) {
    Clock::time_point start = Clock::now();
    pass();
    t.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return Percentile(t, 0.5);
}

const char* kUsage =
    "usage: ui_pass_bench [--repeats N] [--workers W] [--tree]\n"
    "Times the per-frame UI passes (hover test, widget pass) on an open battle of 200 soldiers a side.\n"
    "  --repeats N   times each pass is run, 1 to 1000000 (default 2000)\n"
    "  --workers W   crowd and parallel workers, 1 to 64 (default: the machine's)\n"
    "  --tree        also print each canvas's subtrees, down to those of at most 8 objects\n"
    "  -h, --help    print this help and exit\n";

}  // namespace

int main(int argc, char** argv) {
  // Zero workers means the option was not given; Number accepts nothing below 1, so the command
  // line can't produce it.
  int repeats = 2000, workers = 0;
  bool tree = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--tree") {
      tree = true;
      continue;
    }
    // An option standing last has no value and falls through to the unknown-argument message.
    // Since a keeps the option's name, argv[i] can move on to the value and the error can print
    // both.
    if ((a == "--repeats" || a == "--workers") && i + 1 < argc) {
      bool ok = a == "--repeats" ? Number(argv[++i], 1, 1000000, repeats) : Number(argv[++i], 1, 64, workers);
      if (!ok) {
        std::fprintf(stderr, "ui_pass_bench: %s: got \"%s\"\n%s", a.c_str(), argv[i], kUsage);
        return 2;
      }
    } else {
      std::fprintf(stderr, "ui_pass_bench: unknown argument \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  engine::Log::SetFilter(engine::LogLevel::Error);
  if (workers == 0) workers = engine::Parallel::MaxWorkers();
  game::RootConfig config;
  config.seed = 1;
  game::GameRoot root(config);
  engine::App& app = root.app();
  // The last argument makes the left side's troop type shoot. The result is empty when fewer than
  // two generals qualify, the War scene does not load or the opening does not finish in time.
  std::optional<engine::Handle<WarScene::WarSceneController>> opened = benchsupport::OpenMelee(app, workers, true);
  if (!opened) {
    std::fprintf(stderr, "ui_pass_bench: the battle did not open\n");
    return 1;
  }
  for (int i = 0; i < kMeleeFrames; ++i) {
    // The handle is looked up anew each frame, because a step may end the battle or destroy the
    // controller; the dereference below relies on this check.
    if (WarScene::WarSceneController* c = opened->Get(); !c || c->isOver) break;
    if (i % 20 == 0) benchsupport::Play(**opened);
    app.Step(1);
  }

  Census all;
  for (eui::Canvas* canvas : eui::UiTree::CanvasesInDrawOrder()) {
    Census c;
    Count(canvas->GetObject(), c);
    std::printf("canvas %-24s %-8s order %3d: %5d objects, %4d pointer targets, %d scroll views, %3d widgets\n",
                canvas->GetObject().name().c_str(),
                canvas->renderMode() == eui::Canvas::RenderMode::Overlay ? "overlay" : "world", canvas->sortingOrder(),
                c.objects, c.targets, c.scrolls, c.selectables);
    if (tree) {
      // A std::function because the lambda calls itself. It recounts every subtree at each level,
      // which costs time but lies outside the timed passes.
      std::function<void(const Object&, int)> show = [&](const Object& o, int depth) {
        for (int i = 0; i < o.childCount(); ++i) {
          Census k;
          Count(*o.child(i), k);
          // Zero objects means the child is inactive or being destroyed.
          if (k.objects == 0) continue;
          std::printf("%*s%s: %d objects, %d targets, %d widgets\n", depth * 2 + 2, "", o.child(i)->name().c_str(), k.objects, k.targets, k.selectables);
          // Depth is capped as well as size: children are printed at depths 0 to 4, so a larger
          // subtree at depth 4 is not opened further.
          if (k.objects > 8 && depth < 4) show(*o.child(i), depth + 1);
        }
      };
      show(canvas->GetObject(), 0);
    }
    all.objects += c.objects;
    all.targets += c.targets;
    all.scrolls += c.scrolls;
    all.selectables += c.selectables;
  }
  std::printf("all canvases: %d objects, %d pointer targets, %d scroll views, %d widgets\n", all.objects, all.targets,
              all.scrolls, all.selectables);

  // These figures come from the lists the classes keep themselves, not from the tree walk, so they
  // can be set against the totals above.
  int graphics = 0, live = 0, widgets = 0, scrolls = 0;
  eui::Graphic::ForEachListed([&](eui::Graphic& g) {
    ++graphics;
    live += g.isActiveAndEnabled();
  });
  eui::Selectable::ForEachListed([&](eui::Selectable&) { ++widgets; });
  eui::ScrollRect::ForEachListed([&](eui::ScrollRect&) { ++scrolls; });
  std::printf("listed: %d graphics taking the pointer (%d switched on), %d widgets, %d scroll views\n", graphics, live,
              widgets, scrolls);

  float w = static_cast<float>(engine::Graphics::ScreenWidth()), h = static_cast<float>(engine::Graphics::ScreenHeight());
  struct Spot {
    const char* name;
    Vec2 at;
  };
  // Points scale with the screen and y grows downwards: on 1000 x 600 the first is (500, 270) and
  // the last (500, 596).
  for (Spot s : {Spot{"the field's middle", {w * 0.5f, h * 0.45f}}, Spot{"the top left corner", {4, 4}},
                 Spot{"the top right corner", {w - 4, 4}}, Spot{"the bottom middle", {w * 0.5f, h - 4}}}) {
    // The object hit is looked up once outside the timing, just for its name. No frame is stepped
    // between the passes, so every repeat meets the same UI.
    Object* hit = eui::EventSystem::Raycast(s.at);
    double us = MedianMicros(repeats, [&] { eui::EventSystem::Raycast(s.at); });
    std::printf("hover test at %-20s (%6.1f, %6.1f): %8.2f us, hits %s\n", s.name, s.at.x, s.at.y, us,
                hit ? hit->name().c_str() : "nothing");
  }
  std::printf("widget pass:                                  %8.2f us\n",
              MedianMicros(repeats, [] { eui::EventSystem::SyncWidgets(); }));
  std::printf("canvases in drawing order:                    %8.2f us\n",
              MedianMicros(repeats, [] { eui::UiTree::CanvasesInDrawOrder(); }));
  // The hub's effects and troops are put away while root still lives and before the game state is
  // reset.
  if (ui::Misc* hub = ui::Misc::Instance()) {
    hub->RecycleMagic();
    hub->RecycleForce();
  }
  root.ResetGameState();
  return 0;
}
