#include "engine/Contacts.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/ContactListener.h"
#include "engine/ContactShape.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/PerApp.h"

namespace engine {
namespace {

// A shape spread over more cells than this is tested against every other shape instead of being hashed.
constexpr int64_t kMaxCellsPerShape = 64;

enum class Event { Enter, Stay, Exit };

struct ContactWorld {
  struct ShapeEntry {
    uint64_t order;
    Handle<ContactShape> shape;
  };
  struct PairRecord {
    uint64_t a, b;  // making orders, a < b
    Handle<ContactShape> ha, hb;
  };
  struct Part {
    ContactShape* shape;
    const Object* object;
    uint64_t order;
    ContactShape::Footprint f;
    float minX, minZ, maxX, maxZ;
    int x0 = 0, z0 = 0;  // the lowest cell it covers
  };

  std::vector<ShapeEntry> shapes;  // by making order
  std::vector<PairRecord> pairs;   // the contacts of the last pass, by (a, b)
  float cellSize = 1.5f;
  bool inPass = false;

  // Scratch space kept between passes.
  std::vector<Part> parts;
  std::vector<std::pair<uint64_t, int>> cells;
  std::vector<int> big;
  std::vector<std::pair<int, int>> found;
  std::vector<PairRecord> next;
  std::vector<PairRecord> exits;
  std::vector<std::pair<size_t, Event>> events;
  std::vector<ContactShape::ListenerRef> calling;

  void Install(App& app, std::shared_ptr<void> lifetime) {
    app.AddSystem(FramePhase::AfterUpdate, Contacts::kSystemOrder, [this, lifetime] { Pass(); });
  }

  void Register(ContactShape& shape) {
    auto at = std::lower_bound(shapes.begin(), shapes.end(), shape.order(),
                               [](const ShapeEntry& e, uint64_t order) { return e.order < order; });
    if (at != shapes.end() && at->order == shape.order()) {
      at->shape = Handle<ContactShape>(&shape);
      return;
    }
    shapes.insert(at, ShapeEntry{shape.order(), Handle<ContactShape>(&shape)});
  }

  void Unregister(const ContactShape& shape) {
    auto at = std::lower_bound(shapes.begin(), shapes.end(), shape.order(),
                               [](const ShapeEntry& e, uint64_t order) { return e.order < order; });
    if (at != shapes.end() && at->order == shape.order()) shapes.erase(at);
  }

  static int CellOf(float v, float perCell) {
    float c = std::floor(v * perCell);
    return static_cast<int>(std::clamp(c, -1.0e9f, 1.0e9f));
  }

  static uint64_t Key(int cx, int cz) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
  }

  void Gather() {
    parts.clear();
    size_t kept = 0;
    for (size_t r = 0; r < shapes.size(); ++r) {
      ContactShape* s = shapes[r].shape.Get();
      if (!s) continue;  // destroyed: forget it
      if (kept != r) shapes[kept] = shapes[r];
      ++kept;
      if (!s->TakesPart()) continue;
      ContactShape::Footprint f = s->WorldFootprint();
      if (!std::isfinite(f.a.x) || !std::isfinite(f.a.y) || !std::isfinite(f.b.x) || !std::isfinite(f.b.y) ||
          !std::isfinite(f.radius) || std::isnan(f.bottom) || std::isnan(f.top))
        continue;  // a shape at no real place touches nothing
      parts.push_back({s, s->object(), s->order(), f, std::min(f.a.x, f.b.x) - f.radius,
                       std::min(f.a.y, f.b.y) - f.radius, std::max(f.a.x, f.b.x) + f.radius,
                       std::max(f.a.y, f.b.y) + f.radius});
    }
    shapes.resize(kept);
  }

  // Whether two shapes whose boxes overlap are in contact.
  void Test(int i, int j) {
    const Part& p = parts[i];
    const Part& q = parts[j];
    if (p.object == q.object) return;
    if (ContactShape::Overlaps(p.f, q.f)) found.emplace_back(i, j);
  }

  static bool BoxesOverlap(const Part& p, const Part& q) {
    return p.minX < q.maxX && q.minX < p.maxX && p.minZ < q.maxZ && q.minZ < p.maxZ;
  }

  void FindPairs() {
    cells.clear();
    big.clear();
    found.clear();
    const float perCell = 1.0f / cellSize;
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
      Part& p = parts[i];
      int x0 = CellOf(p.minX, perCell), x1 = CellOf(p.maxX, perCell);
      int z0 = CellOf(p.minZ, perCell), z1 = CellOf(p.maxZ, perCell);
      p.x0 = x0;
      p.z0 = z0;
      if (static_cast<int64_t>(x1 - x0 + 1) * static_cast<int64_t>(z1 - z0 + 1) > kMaxCellsPerShape) {
        big.push_back(i);
        continue;
      }
      for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) cells.emplace_back(Key(x, z), i);
    }
    std::sort(cells.begin(), cells.end());
    for (size_t start = 0; start < cells.size();) {
      size_t end = start + 1;
      while (end < cells.size() && cells[end].first == cells[start].first) ++end;
      uint64_t key = cells[start].first;
      for (size_t m = start; m < end; ++m)
        for (size_t n = m + 1; n < end; ++n) {
          int i = cells[m].second, j = cells[n].second;
          const Part& p = parts[i];
          const Part& q = parts[j];
          if (!BoxesOverlap(p, q)) continue;
          // A pair shares several cells: test it only in the one holding the low corner of their overlap.
          if (Key(std::max(p.x0, q.x0), std::max(p.z0, q.z0)) != key) continue;
          Test(i, j);
        }
      start = end;
    }
    for (size_t m = 0; m < big.size(); ++m) {
      int b = big[m];
      for (int o = 0; o < static_cast<int>(parts.size()); ++o) {
        if (o == b || !BoxesOverlap(parts[b], parts[o])) continue;
        if (o < b && std::binary_search(big.begin(), big.end(), o)) continue;  // tested from the other side
        Test(std::min(b, o), std::max(b, o));
      }
    }
    std::sort(found.begin(), found.end());
  }

  void Compare() {
    next.clear();
    exits.clear();
    events.clear();
    for (auto [i, j] : found)
      next.push_back(
          {parts[i].order, parts[j].order, Handle<ContactShape>(parts[i].shape), Handle<ContactShape>(parts[j].shape)});
    auto less = [](const PairRecord& x, const PairRecord& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
    size_t p = 0, n = 0;
    while (p < pairs.size() || n < next.size()) {
      if (n == next.size() || (p < pairs.size() && less(pairs[p], next[n]))) {
        exits.push_back(pairs[p++]);
      } else if (p == pairs.size() || less(next[n], pairs[p])) {
        events.emplace_back(n++, Event::Enter);
      } else {
        events.emplace_back(n++, Event::Stay);
        ++p;
      }
    }
    pairs.swap(next);
  }

  void Deliver(Event event, const Handle<ContactShape>& self, const Handle<ContactShape>& other) {
    ContactShape* s = self.Get();
    if (!s || !other.Alive() || !s->TakesPart()) return;
    calling = s->Listeners();
    for (const auto& ref : calling) {
      s = self.Get();
      ContactShape* o = other.Get();
      if (!s || !o || !s->TakesPart()) return;
      Behaviour* b = ref.behaviour.Get();
      if (!b || !b->isActiveAndEnabled()) continue;
      try {
        switch (event) {
          case Event::Enter: ref.listener->OnContactEnter(*s, *o); break;
          case Event::Stay: ref.listener->OnContactStay(*s, *o); break;
          case Event::Exit: ref.listener->OnContactExit(*s, *o); break;
        }
      } catch (const std::exception& e) {
        Log::Error(std::string("a contact listener failed: ") + e.what());
      } catch (...) {
        Log::Error("a contact listener failed");
      }
    }
  }

  void Pass() {
    if (inPass) return;
    inPass = true;
    Gather();
    FindPairs();
    Compare();
    for (const PairRecord& e : exits) {
      if (!e.ha.Alive() || !e.hb.Alive()) continue;  // a shape that no longer exists ends its contacts quietly
      Deliver(Event::Exit, e.ha, e.hb);
      Deliver(Event::Exit, e.hb, e.ha);
    }
    for (size_t k = 0; k < events.size(); ++k) {
      // Copies: the handles are read again after listeners had their say.
      PairRecord pair = pairs[events[k].first];
      Deliver(events[k].second, pair.ha, pair.hb);
      Deliver(events[k].second, pair.hb, pair.ha);
    }
    inPass = false;
  }
};

PerApp<ContactWorld>& TheWorld() {
  static PerApp<ContactWorld> world;
  return world;
}

}  // namespace

void Contacts::Step() {
  if (ContactWorld* w = TheWorld().Peek()) w->Pass();
}

int Contacts::ShapeCount() {
  ContactWorld* w = TheWorld().Peek();
  return w ? static_cast<int>(w->shapes.size()) : 0;
}

int Contacts::ContactCount() {
  ContactWorld* w = TheWorld().Peek();
  return w ? static_cast<int>(w->pairs.size()) : 0;
}

void Contacts::SetCellSize(float size) {
  if (ContactWorld* w = TheWorld().Get()) w->cellSize = std::isfinite(size) ? std::max(size, 0.05f) : 1.5f;
}

float Contacts::CellSize() {
  ContactWorld* w = TheWorld().Peek();
  return w ? w->cellSize : 1.5f;
}

void Contacts::Register(ContactShape& shape) {
  if (ContactWorld* w = TheWorld().Get()) w->Register(shape);
}

void Contacts::Unregister(ContactShape& shape) {
  if (ContactWorld* w = TheWorld().Peek()) w->Unregister(shape);
}

}  // namespace engine
