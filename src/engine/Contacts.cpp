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
    ContactShape *sa, *sb;  // what the handles resolved to in the pass that found the pair
  };
  struct Part {
    ContactShape* shape;
    Handle<ContactShape> handle;
    const Object* object;
    uint64_t order;
    ContactShape::Footprint f;
    bool point;  // the footprint is a circle (its segment is one point)
    bool placed;  // the footprint is at a real place
    float minX, minZ, maxX, maxZ;
  };

  std::vector<ShapeEntry> shapes;  // by making order
  std::vector<PairRecord> pairs;   // the contacts of the last pass, by (a, b)
  float cellSize = 1.5f;
  bool inPass = false;

  // A part's box along the sweep axis (lo, hi) and across it, and the strips across the field it lies in.
  struct SweepBox {
    float lo, hi, crossLo, crossHi;
    int index;
    int strip, lastStrip;
  };

  // Scratch space kept between passes.
  std::vector<Part> parts;
  std::vector<SweepBox> sweep;
  std::vector<SweepBox> byIndex;    // the boxes by part index, while the sweep is put back in its last order
  std::vector<SweepBox> strips;     // the boxes of every strip, each strip sorted along the sweep
  std::vector<int> stripStart;      // where each strip begins in `strips` (one more entry than strips)
  std::vector<int> stripFill;
  std::vector<int> lastOrder;       // the parts' indexes sorted along the sweep, from the last pass
  std::vector<uint64_t> lastParts;  // the making orders of the last pass's parts
  bool lastAlongX = true;
  std::vector<std::pair<int, int>> found;
  std::vector<std::pair<int, int>> byFirst;
  std::vector<int> firstStart;
  std::vector<PairRecord> next;
  std::vector<PairRecord> exits;
  std::vector<std::pair<size_t, Event>> events;
  std::vector<ContactShape::ListenerRef> calling;
  uint64_t passDeaths = 0;  // the count of deaths when the pass resolved its shapes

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
    const Object* frameOf = nullptr;
    float frameM[3][3];
    Vec3 frameT;
    size_t kept = 0;
    for (size_t r = 0; r < shapes.size(); ++r) {
      ContactShape* s = shapes[r].shape.Get();
      if (!s) continue;  // destroyed: forget it
      if (kept != r) shapes[kept] = shapes[r];
      ++kept;
      if (!s->TakesPart()) continue;
      Part& p = parts.emplace_back();
      p.shape = s;
      p.handle = shapes[kept - 1].shape;
      p.object = s->object();
      p.order = s->order();
      // Shapes come mostly in runs under one parent (the soldiers of a side): its transform is worked out once.
      if (const Object* parent = p.object->parent()) {
        if (parent != frameOf) {
          parent->WorldTransform(frameM, frameT);
          frameOf = parent;
        }
        Place(p, p.shape->WorldFootprint(frameM, frameT));
      } else {
        Place(p, p.shape->WorldFootprint());
      }
      if (!p.placed) parts.pop_back();  // a shape at no real place touches nothing
    }
    shapes.resize(kept);
  }

  static void Place(Part& p, const ContactShape::Footprint& f) {
    p.f = f;
    p.placed = std::isfinite(f.a.x) && std::isfinite(f.a.y) && std::isfinite(f.b.x) && std::isfinite(f.b.y) &&
               std::isfinite(f.radius) && !std::isnan(f.bottom) && !std::isnan(f.top);
    p.point = f.a == f.b;
    p.minX = std::min(f.a.x, f.b.x) - f.radius;
    p.minZ = std::min(f.a.y, f.b.y) - f.radius;
    p.maxX = std::max(f.a.x, f.b.x) + f.radius;
    p.maxZ = std::max(f.a.y, f.b.y) + f.radius;
  }

  // Whether two shapes whose boxes overlap are in contact (i < j).
  void Test(int i, int j) {
    const Part& p = parts[i];
    const Part& q = parts[j];
    if (p.object == q.object) return;
    bool touch;
    if (p.point && q.point) {
      // Two circles: the distance of the segments is that of their centres, worked out as the general test
      // would (its point-to-segment distance of a segment of one point).
      if (!(p.f.bottom < q.f.top && q.f.bottom < p.f.top)) return;
      Vec2 d = p.f.a - q.f.a;
      float reach = p.f.radius + q.f.radius;
      touch = Dot(d, d) < reach * reach;
    } else {
      touch = ContactShape::Overlaps(p.f, q.f);
    }
    if (touch) found.emplace_back(i, j);
  }

  // The boxes sorted along the sweep by (lo, index). The last pass's order is the starting point when the
  // same shapes take part again: they moved a little, so an insertion sort has little to do.
  void SortSweep(bool alongX) {
    auto before = [](const SweepBox& a, const SweepBox& b) { return a.lo != b.lo ? a.lo < b.lo : a.index < b.index; };
    const size_t n = parts.size();
    bool same = alongX == lastAlongX && lastParts.size() == n && lastOrder.size() == n;
    for (size_t i = 0; same && i < n; ++i) same = lastParts[i] == parts[i].order;
    if (same) {
      byIndex.swap(sweep);
      sweep.clear();
      for (int i : lastOrder) sweep.push_back(byIndex[i]);
      // Insertion sort, given up for a full sort when the boxes moved too far.
      size_t budget = 8 * n + 64;
      for (size_t m = 1; m < n && same; ++m) {
        SweepBox box = sweep[m];
        size_t k = m;
        while (k > 0 && before(box, sweep[k - 1])) {
          sweep[k] = sweep[k - 1];
          --k;
          if (--budget == 0) {
            same = false;
            break;
          }
        }
        sweep[k] = box;
      }
    }
    if (!same) std::sort(sweep.begin(), sweep.end(), before);
    lastAlongX = alongX;
    lastParts.resize(n);
    lastOrder.resize(n);
    for (size_t i = 0; i < n; ++i) {
      lastParts[i] = parts[i].order;
      lastOrder[i] = sweep[i].index;
    }
  }

  // Every pair of parts whose boxes overlap is tested once: the parts sorted along the axis over which they
  // spread the most and dealt into strips across it; in each strip, each against those that start before it
  // ends. A pair is tested only in the first strip that holds both (the strip of the larger of their low
  // edges across). What is found does not depend on how the candidates are met, since it is sorted at the
  // end.
  void FindPairs() {
    found.clear();
    sweep.clear();
    if (parts.empty()) return;
    float loX = parts[0].minX, hiX = parts[0].maxX, loZ = parts[0].minZ, hiZ = parts[0].maxZ;
    double extentX = 0, extentZ = 0;
    for (const Part& p : parts) {
      loX = std::min(loX, p.minX);
      hiX = std::max(hiX, p.maxX);
      loZ = std::min(loZ, p.minZ);
      hiZ = std::max(hiZ, p.maxZ);
      extentX += static_cast<double>(p.maxX) - p.minX;
      extentZ += static_cast<double>(p.maxZ) - p.minZ;
    }
    const bool alongX = !(hiZ - loZ > hiX - loX);
    const int n = static_cast<int>(parts.size());
    // Strips about as wide as the average box across, at most kMaxStrips of them.
    constexpr int kMaxStrips = 64;
    constexpr double kStripWidth = 1.0;  // in average boxes
    const double crossLo = alongX ? loZ : loX;
    const double crossSpan = alongX ? static_cast<double>(hiZ) - loZ : static_cast<double>(hiX) - loX;
    const double width = std::max(kStripWidth * (alongX ? extentZ : extentX) / n, crossSpan / kMaxStrips);
    int stripCount = 1;
    double perWidth = 0;
    if (std::isfinite(crossSpan) && std::isfinite(width) && width > 0) {
      stripCount = std::clamp(static_cast<int>(crossSpan / width) + 1, 1, kMaxStrips);
      perWidth = 1.0 / width;
    }
    // Any rising cut gives the same pairs; this one is cheap.
    auto stripOf = [&](float x) {
      double t = (static_cast<double>(x) - crossLo) * perWidth;
      if (!(t > 0)) return 0;
      if (t >= stripCount) return stripCount - 1;
      return static_cast<int>(t);
    };
    for (int i = 0; i < n; ++i) {
      const Part& p = parts[i];
      SweepBox box = alongX ? SweepBox{p.minX, p.maxX, p.minZ, p.maxZ, i, 0, 0}
                            : SweepBox{p.minZ, p.maxZ, p.minX, p.maxX, i, 0, 0};
      if (stripCount > 1) {
        box.strip = stripOf(box.crossLo);
        box.lastStrip = stripOf(box.crossHi);
      }
      sweep.push_back(box);
    }
    SortSweep(alongX);

    // Deal the sorted boxes into their strips, keeping the order.
    stripStart.assign(stripCount + 1, 0);
    for (const SweepBox& b : sweep)
      for (int s = b.strip; s <= b.lastStrip; ++s) ++stripStart[s + 1];
    for (int s = 0; s < stripCount; ++s) stripStart[s + 1] += stripStart[s];
    strips.resize(stripStart[stripCount]);
    stripFill.assign(stripStart.begin(), stripStart.end());
    for (const SweepBox& b : sweep)
      for (int s = b.strip; s <= b.lastStrip; ++s) strips[stripFill[s]++] = b;

    for (int s = 0; s < stripCount; ++s) SweepStrip(s);
    SortFound();
  }

  void SweepStrip(int s) {
    const size_t begin = stripStart[s], end = stripStart[s + 1];
    for (size_t m = begin; m < end; ++m) {
      const SweepBox a = strips[m];
      for (size_t k = m + 1; k < end; ++k) {
        const SweepBox& b = strips[k];
        if (!(b.lo < a.hi)) break;  // this one and all after it start at or past a's end
        if (!(a.lo < b.hi) || !(a.crossLo < b.crossHi) || !(b.crossLo < a.crossHi)) continue;
        if (std::max(a.strip, b.strip) != s) continue;  // met in an earlier strip
        Test(std::min(a.index, b.index), std::max(a.index, b.index));
      }
    }
  }

  // Sorts the pairs found by (first, second): dealt by their first part, then each part's few sorted.
  void SortFound() {
    const int n = static_cast<int>(parts.size());
    firstStart.assign(n + 1, 0);
    for (const auto& f : found) ++firstStart[f.first + 1];
    for (int i = 0; i < n; ++i) firstStart[i + 1] += firstStart[i];
    byFirst.resize(found.size());
    for (const auto& f : found) byFirst[firstStart[f.first]++] = f;
    for (size_t begin = 0, i = 0; i < static_cast<size_t>(n); ++i) {
      const size_t end = firstStart[i];
      if (end - begin > 24) {
        std::sort(byFirst.begin() + begin, byFirst.begin() + end);
      } else {
        for (size_t m = begin + 1; m < end; ++m) {
          auto v = byFirst[m];
          size_t k = m;
          for (; k > begin && v.second < byFirst[k - 1].second; --k) byFirst[k] = byFirst[k - 1];
          byFirst[k] = v;
        }
      }
      begin = end;
    }
    found.swap(byFirst);
  }

  void Compare() {
    next.clear();
    exits.clear();
    events.clear();
    for (auto [i, j] : found)
      next.push_back({parts[i].order, parts[j].order, parts[i].handle, parts[j].handle, parts[i].shape, parts[j].shape});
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

  // Calls the listeners of `self` (s, what the handle resolves to now) about `other` (o, likewise). Handles are
  // read again only after something died: until then, what they resolved to still stands.
  void Deliver(Event event, ContactShape* s, ContactShape* o, const Handle<ContactShape>& self,
               const Handle<ContactShape>& other) {
    if (!s || !o || !s->TakesPart()) return;
    uint64_t deaths = detail::TrackedDeaths();
    const std::vector<ContactShape::ListenerRef>& listeners = s->Listeners();
    // Heard by the listeners as they were when the delivery began (one of them may add or remove others).
    const ContactShape::ListenerRef* begin = listeners.data();
    const ContactShape::ListenerRef* end = begin + listeners.size();
    ContactShape::ListenerRef only;
    if (listeners.size() == 1) {
      only = listeners[0];
      begin = &only;
      end = begin + 1;
    } else if (listeners.size() > 1) {
      calling = listeners;
      begin = calling.data();
      end = begin + calling.size();
    }
    for (const ContactShape::ListenerRef* ref = begin; ref != end; ++ref) {
      Behaviour* b = ref->target;
      if (detail::TrackedDeaths() != deaths) {
        deaths = detail::TrackedDeaths();
        s = self.Get();
        o = other.Get();
        if (!s || !o) return;
        b = ref->behaviour.Get();
      }
      if (!s->TakesPart()) return;
      if (!b || !b->isActiveAndEnabled()) continue;
      try {
        switch (event) {
          case Event::Enter: ref->listener->OnContactEnter(*s, *o); break;
          case Event::Stay: ref->listener->OnContactStay(*s, *o); break;
          case Event::Exit: ref->listener->OnContactExit(*s, *o); break;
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
    passDeaths = detail::TrackedDeaths();
    Gather();
    FindPairs();
    Compare();
    for (const PairRecord& e : exits) {
      if (!e.ha.Alive() || !e.hb.Alive()) continue;  // a shape that no longer exists ends its contacts quietly
      Deliver(Event::Exit, e.ha.Get(), e.hb.Get(), e.ha, e.hb);
      Deliver(Event::Exit, e.hb.Get(), e.ha.Get(), e.hb, e.ha);
    }
    // `pairs` stays as it is while listeners run: a pass never starts inside another.
    for (const auto& [index, event] : events) {
      const PairRecord& pair = pairs[index];
      if (detail::TrackedDeaths() == passDeaths) {
        Deliver(event, pair.sa, pair.sb, pair.ha, pair.hb);
      } else {
        Deliver(event, pair.ha.Get(), pair.hb.Get(), pair.ha, pair.hb);
      }
      if (detail::TrackedDeaths() == passDeaths) {
        Deliver(event, pair.sb, pair.sa, pair.hb, pair.ha);
      } else {
        Deliver(event, pair.hb.Get(), pair.ha.Get(), pair.hb, pair.ha);
      }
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
