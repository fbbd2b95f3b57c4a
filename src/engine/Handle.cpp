#include "engine/Handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Tracked* target = nullptr;
  uint32_t generation = 1;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  int live = 0;
};

// Never destroyed: objects that outlive main (an exit() from inside a library) still untrack safely.
Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

}  // namespace

Tracked::Tracked() { TakeSlot(); }
Tracked::Tracked(const Tracked&) { TakeSlot(); }
Tracked::~Tracked() { Untrack(); }

void Tracked::TakeSlot() {
  Table& t = TheTable();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[slot_].target = this;
  generation_ = t.slots[slot_].generation;
  ++t.live;
}

void Tracked::Untrack() {
  if (slot_ == kNoSlot) return;
  Table& t = TheTable();
  Slot& s = t.slots[slot_];
  s.target = nullptr;
  ++s.generation;
  t.free.push_back(slot_);
  --t.live;
  slot_ = kNoSlot;
}

namespace detail {

Tracked* ResolveTracked(uint32_t slot, uint32_t generation) {
  Table& t = TheTable();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.target : nullptr;
}

int LiveTrackedCount() { return TheTable().live; }

}  // namespace detail
}  // namespace engine
