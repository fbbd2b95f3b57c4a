// A weak reference from an animator to the picture it draws on, which a copied animator does not inherit.
#pragma once

#include "engine/Handle.h"

namespace ui {

// Copies start empty: an animator copied with its object (Object::Instantiate) finds the picture of the copy
// when it wakes or is initialised, and never draws on the original's.
template <class T>
class TargetSlot {
 public:
  TargetSlot() = default;
  TargetSlot(const TargetSlot&) {}
  TargetSlot& operator=(const TargetSlot&) { return *this; }

  T* Get() const { return handle_.Get(); }
  void Set(T* target) { handle_ = engine::Handle<T>(target); }
  bool IsSet() const { return handle_.Alive(); }

 private:
  engine::Handle<T> handle_;
};

}  // namespace ui
