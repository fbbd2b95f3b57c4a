// Weak handles: a slot and a generation that resolve to the object only while it lives.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

// Base of everything a handle can point at. Each instance takes a slot in one process-wide table; the slot's
// generation changes when the instance dies, so old handles resolve to null instead of a dangling pointer.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&);  // a copy is a new instance with a slot of its own
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

  uint32_t TrackSlot() const { return slot_; }
  uint32_t TrackGeneration() const { return generation_; }
  // Whether handles to this instance still resolve (false once its destruction has begun).
  bool IsAlive() const { return slot_ != kNoSlot; }

 protected:
  // Ends the instance's life for every handle at once, before its destructor runs.
  void Untrack();

 private:
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  uint32_t slot_ = kNoSlot;
  uint32_t generation_ = 0;
  void TakeSlot();
};

namespace detail {
// The slot table as the handles read it: kept up to date by Tracked (main thread), read inline by every
// Handle::Get. A plain aggregate with constant initialisation, so it is there before any static constructor.
struct TrackedSlot {
  Tracked* target;
  uint32_t generation;
};
struct TrackedView {
  const TrackedSlot* slots;
  uint32_t size;
  // Counts every instance whose life ended: while it stays the same, a handle resolves as it did before.
  uint64_t deaths;
};
extern TrackedView trackedView;

inline Tracked* ResolveTracked(uint32_t slot, uint32_t generation) {
  if (slot >= trackedView.size) return nullptr;
  const TrackedSlot& s = trackedView.slots[slot];
  return s.generation == generation ? s.target : nullptr;
}
inline uint64_t TrackedDeaths() { return trackedView.deaths; }
int LiveTrackedCount();
}  // namespace detail

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
    if (target && target->IsAlive()) {
      slot_ = target->TrackSlot();
      generation_ = target->TrackGeneration();
      set_ = true;
    }
  }
  template <class U>
  Handle(const Handle<U>& other) : slot_(other.slot_), generation_(other.generation_), set_(other.set_) {
    static_assert(std::is_base_of_v<T, U>, "handle conversion must go to a base class");
  }

  T* Get() const {
    if (!set_) return nullptr;
    return static_cast<T*>(detail::ResolveTracked(slot_, generation_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  // Whether the handle was ever pointed at something (alive or not).
  bool IsSet() const { return set_; }
  void Reset() { *this = Handle(); }

  bool operator==(const Handle& o) const {
    return set_ == o.set_ && (!set_ || (slot_ == o.slot_ && generation_ == o.generation_));
  }

 private:
  template <class U>
  friend class Handle;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  bool set_ = false;
};

}  // namespace engine
