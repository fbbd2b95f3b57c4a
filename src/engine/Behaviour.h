// Behaviours: the per-object game logic with lifecycle hooks that the engine calls in a fixed order.
#pragma once

#include <functional>
#include <memory>

#include "engine/Handle.h"

namespace engine {

class Object;
class World;

// Hooks, as the engine calls them:
//  Awake      once, when the behaviour's object is first active in the hierarchy (at AddBehaviour if it is).
//  OnEnable   every time the behaviour becomes enabled on an object active in the hierarchy (after Awake).
//  OnDisable  every time that stops being so, and before OnDestroy.
//  Start      once, at the start of the first frame in which the behaviour is enabled, before any Update of
//             that frame. A behaviour added during a frame starts in the next one.
//  Update     every frame while enabled. LateUpdate after every Update and the per-frame services.
//  OnDestroy  once, when the object or the behaviour is destroyed, if Awake ran.
// The engine's bookkeeping is not virtual: a subclass overrides only the hooks and never calls a base hook.
class Behaviour : public Tracked {
 public:
  Behaviour() = default;
  // Copies made by Object::Instantiate keep the settings of the original but none of its lifecycle state.
  Behaviour(const Behaviour& other);
  Behaviour& operator=(const Behaviour&) = delete;
  ~Behaviour() override;

  Object& GetObject() const { return *object_; }
  Object* object() const { return object_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object active in the hierarchy (OnEnable has run and OnDisable has not since).
  bool isActiveAndEnabled() const { return enabledState_; }
  bool HasStarted() const { return started_; }

  Handle<Behaviour> GetHandle() { return Handle<Behaviour>(this); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // The engine's own empty hooks note that the behaviour's type has none, so the frame loop stops calling it
  // (a subclass never calls a base hook, so only a type without its own hook reaches these).
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class World;

  // Brings the hook state in line with the object's activity: Awake, then OnEnable or OnDisable as needed.
  void Reconcile();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunDestroy();

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;
  bool started_ = false;
  bool destroying_ = false;
  bool noUpdate_ = false;      // its type has no Update of its own
  bool noLateUpdate_ = false;  // nor a LateUpdate
  std::function<std::unique_ptr<Behaviour>(const Behaviour&)> cloner_;
};

}  // namespace engine
