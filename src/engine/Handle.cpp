/*
 * Gives each Tracked instance a slot, reusing freed ones first, and publishes the table through
 * trackedView, where handles resolve.
 */
#include "engine/Handle.h"

#include <vector>

namespace engine {
namespace {

using Slot = detail::TrackedSlot;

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

namespace detail {
TrackedView trackedView{nullptr, 0, 0};
}  // namespace detail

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
    t.slots.push_back({nullptr, 1});
    // push_back may have moved the slots, so the view needs the new address; reusing a freed slot
    // moves nothing.
    detail::trackedView.slots = t.slots.data();
    detail::trackedView.size = static_cast<uint32_t>(t.slots.size());
  }
  t.slots[slot_].target = this;
  generation_ = t.slots[slot_].generation;
  ++t.live;
}

void Tracked::Untrack() {
  // After an early Untrack the destructor calls this again; returning keeps the slot from being
  // freed twice.
  if (slot_ == kNoSlot) return;
  Table& t = TheTable();
  Slot& s = t.slots[slot_];
  s.target = nullptr;
  // A slot first held at generation 1 passes to its next holder at 2, so handles storing 1 stop
  // matching.
  ++s.generation;
  t.free.push_back(slot_);
  --t.live;
  ++detail::trackedView.deaths;
  slot_ = kNoSlot;
}

namespace detail {

int LiveTrackedCount() { return TheTable().live; }

}  // namespace detail
}  // namespace engine
