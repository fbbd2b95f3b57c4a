// Frames per second with 2,000 sprites drawn every frame on the headless software renderer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"

namespace {

using namespace engine;

constexpr int kSprites = 2000;

// A battle-sized crowd: soldiers of 64 x 64 pixels spread over the field, half of them facing left.
// With `battleView` the camera looks down at the field and the crowd walks, so the depth order changes
// every frame; otherwise it is the plain level view of the map.
void DrawSprites(benchmark::State& state, bool battleView) {
  AppConfig config;
  config.headless = true;
  App app(config);
  app.SetHeadlessRendering(true);
  Object* cam = Object::Create("Camera");
  Camera* camera = cam->AddBehaviour<Camera>();
  camera->SetOrthographicSize(battleView ? 4 : 3);
  if (battleView) {
    camera->SetPitch(30);
    cam->SetLocalPosition({0, 2.5f, -9});
  } else {
    cam->SetLocalPosition({0, 0, -10});
  }
  std::vector<SpriteRef> pictures;
  for (int i = 0; i < 8; ++i)
    pictures.push_back(Assets::PlaceholderSprite("Force/" + std::to_string(6000 + i), 64, 64));
  Rng rng(42);
  std::vector<Object*> units;
  for (int i = 0; i < kSprites; ++i) {
    Object* o = Object::Create("Unit");
    o->SetLocalPosition(battleView ? Vec3{rng.Range(-6.0f, 6.0f), 0, rng.Range(-6.5f, 6.5f)}
                                   : Vec3{rng.Range(-6.0f, 6.0f), rng.Range(-3.0f, 3.0f), 0});
    o->SetLocalScale({i % 2 ? -1.0f : 1.0f, 1, 1});
    o->AddBehaviour<SpriteRenderer>()->SetSprite(pictures[i % pictures.size()]);
    units.push_back(o);
  }
  app.Step(1);
  int frame = 0;
  for (auto _ : state) {
    if (battleView) {
      float step = (frame++ % 2 ? 0.01f : -0.01f);
      for (size_t i = 0; i < units.size(); ++i) {
        Vec3 p = units[i]->localPosition();
        p.z += i % 2 ? step : -step;
        units[i]->SetLocalPosition(p);
      }
    }
    app.Step(1);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["sprites"] = kSprites;
}

void BM_LevelView(benchmark::State& state) { DrawSprites(state, false); }
void BM_BattleView(benchmark::State& state) { DrawSprites(state, true); }

}  // namespace

BENCHMARK(BM_LevelView)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleView)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
