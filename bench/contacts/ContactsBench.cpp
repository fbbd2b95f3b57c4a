// The contact pass of a full battle: two generals, 400 soldiers and 200 flying arrows, all moving every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/ContactListener.h"
#include "engine/ContactShape.h"
#include "engine/Contacts.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace {

using namespace engine;

// Listens like a unit of the battle: a tag test per contact, the enemy counted.
class Listener : public Behaviour, public ContactListener {
 public:
  std::string enemySoldiers;
  std::string enemyGeneral;
  int hits = 0;
  void OnContactEnter(ContactShape&, ContactShape& other) override { Hear(other); }
  void OnContactStay(ContactShape&, ContactShape& other) override { Hear(other); }
  void OnContactExit(ContactShape&, ContactShape& other) override { Hear(other); }

 private:
  void Hear(ContactShape& other) {
    const Object& o = other.GetObject();
    if (o.CompareTag(enemySoldiers) || o.CompareTag(enemyGeneral)) ++hits;
  }
};

struct Mover {
  Object* object;
  Vec3 velocity;  // field units per frame
};

struct Battle {
  std::vector<Mover> movers;
  Object* field = nullptr;

  Battle() {
    field = Object::Create("field");
    Rng rng(42);
    for (int side = 0; side < 2; ++side) {
      const char* own = side == 0 ? "LeftForce" : "RightForce";
      const char* foeSoldiers = side == 0 ? "RightForce" : "LeftForce";
      const char* foeGeneral = side == 0 ? "RightGeneral" : "LeftGeneral";
      float dir = side == 0 ? 1.0f : -1.0f;
      Object* general = Unit(side == 0 ? "LeftGeneral" : "RightGeneral", foeSoldiers, foeGeneral);
      general->GetBehaviour<ContactShape>()->SetCapsule(0.35f, 2.0f, Axis::Y);
      general->SetLocalPosition({-10.0f * dir, 0, 0});
      movers.push_back({general, {0.03f * dir, 0, 0}});
      // 200 soldiers in a 10 x 20 block, packed so that neighbours touch.
      for (int i = 0; i < 200; ++i) {
        Object* s = Unit(own, foeSoldiers, foeGeneral);
        s->GetBehaviour<ContactShape>()->SetCircle(0.3f);
        s->SetLocalPosition(
            {(-4.0f - static_cast<float>(i % 10) * 0.55f) * dir, 0, -6.0f + static_cast<float>(i / 10) * 0.62f});
        movers.push_back({s, {rng.Range(0.01f, 0.04f) * dir, 0, rng.Range(-0.01f, 0.01f)}});
      }
      // 100 arrows of the side in flight.
      for (int i = 0; i < 100; ++i) {
        Object* a = Unit(side == 0 ? "LeftArrow" : "RightArrow", foeSoldiers, foeGeneral);
        a->GetBehaviour<ContactShape>()->SetCapsule(0.05f, 0.6f, Axis::X);
        a->SetLocalPosition({rng.Range(-30.0f, 30.0f), 0, rng.Range(-6.5f, 6.5f)});
        movers.push_back({a, {0.2f * dir, 0, 0}});
      }
    }
  }

  Object* Unit(const char* tag, const char* foeSoldiers, const char* foeGeneral) {
    Object* o = Object::Create(tag, field);
    o->SetTag(tag);
    o->AddBehaviour<ContactShape>();
    auto* l = o->AddBehaviour<Listener>();
    l->enemySoldiers = foeSoldiers;
    l->enemyGeneral = foeGeneral;
    return o;
  }

  void Move() {
    for (Mover& m : movers) {
      Vec3 p = m.object->localPosition() + m.velocity;
      if (p.x > 35) p.x -= 70;
      if (p.x < -35) p.x += 70;
      if (p.z > 6.5f || p.z < -6.5f) m.velocity.z = -m.velocity.z;
      m.object->SetLocalPosition(p);
    }
  }
};

void BM_ContactPass(benchmark::State& state) {
  AppConfig config;
  config.headless = true;
  App app(config);
  Contacts::SetCellSize(static_cast<float>(state.range(0)) / 10.0f);
  Battle battle;
  // Let the armies close in for a while, so that the measured frames have their real crowding.
  for (int i = 0; i < 200; ++i) {
    battle.Move();
    Contacts::Step();
  }
  int64_t pairs = 0;
  for (auto _ : state) {
    battle.Move();
    Contacts::Step();
    pairs += Contacts::ContactCount();
  }
  state.counters["shapes"] = static_cast<double>(Contacts::ShapeCount());
  state.counters["pairs/frame"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
  state.SetLabel("402 units + 200 arrows, cell " + std::to_string(state.range(0) / 10.0).substr(0, 4));
}
// Cell sizes in tenths of a unit; 15 is the default.
BENCHMARK(BM_ContactPass)->Arg(10)->Arg(15)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
