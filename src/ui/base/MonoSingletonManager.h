// The scene-object singleton: the one active component of a type, found in the loaded scenes on first need.
#pragma once

#include "engine/Handle.h"
#include "engine/Scene.h"

namespace ui {

// T derives from MonoSingletonManager<T>. A subclass that overrides OnDestroy calls this one.
template <class T>
class MonoSingletonManager : public engine::Behaviour {
 public:
  static T* GetInstance() {
    if (T* live = instance().Get()) return live;
    T* found = engine::World::Instance().FindFirst<T>();
    instance() = engine::Handle<T>(found);
    return found;
  }

 protected:
  void OnDestroy() override {
    if (instance().Get() == static_cast<T*>(this)) instance() = {};
  }

 private:
  static engine::Handle<T>& instance() {
    static engine::Handle<T> held;
    return held;
  }
};

}  // namespace ui
