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
  };

  std::vector<ShapeEntry> shapes;  // by making order
  std::vector<PairRecord> pairs;   // the contacts of the last pass, by (a, b)
  float cellSize = 1.5f;
  bool inPass = false;

  // A part's box along the sweep axis (lo, hi) and across it.
  struct SweepBox {
    float lo, hi, crossLo, crossHi;
    int index;
  };

  // Scratch space kept between passes.
  std::vector<Part> parts;
  std::vector<SweepBox> sweep;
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

  // Whether two shapes whose boxes overlap are in contact (i < j).
  void Test(int i, int j) {
    const Part& p = parts[i];
    const Part& q = parts[j];
    if (p.object == q.object) return;
    if (ContactShape::Overlaps(p.f, q.f)) found.emplace_back(i, j);
  }

  // Every pair of parts whose boxes overlap is tested once: the parts sorted along the axis over which they
  // spread the most, each against those that start before it ends. What is found does not depend on how the
  // candidates are met, since it is sorted at the end.
  void FindPairs() {
    found.clear();
    sweep.clear();
    if (parts.empty()) return;
    float loX = parts[0].minX, hiX = parts[0].maxX, loZ = parts[0].minZ, hiZ = parts[0].maxZ;
    for (const Part& p : parts) {
      loX = std::min(loX, p.minX);
      hiX = std::max(hiX, p.maxX);
      loZ = std::min(loZ, p.minZ);
      hiZ = std::max(hiZ, p.maxZ);
    }
    const bool alongX = !(hiZ - loZ > hiX - loX);
    for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
      const Part& p = parts[i];
      sweep.push_back(alongX ? SweepBox{p.minX, p.maxX, p.minZ, p.maxZ, i}
                             : SweepBox{p.minZ, p.maxZ, p.minX, p.maxX, i});
    }
    std::sort(sweep.begin(), sweep.end(),
              [](const SweepBox& a, const SweepBox& b) { return a.lo != b.lo ? a.lo < b.lo : a.index < b.index; });
    const size_t n = sweep.size();
    for (size_t m = 0; m < n; ++m) {
      const SweepBox a = sweep[m];
      for (size_t k = m + 1; k < n; ++k) {
        const SweepBox& b = sweep[k];
        if (!(b.lo < a.hi)) break;  // this one and all after it start at or past a's end
        if (!(a.lo < b.hi) || !(a.crossLo < b.crossHi) || !(b.crossLo < a.crossHi)) continue;
        Test(std::min(a.index, b.index), std::max(a.index, b.index));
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
