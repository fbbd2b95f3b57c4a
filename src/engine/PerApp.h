// State of an engine service that belongs to the running app: made on first use, dropped with the app.
#pragma once

#include <memory>

#include "engine/App.h"

namespace engine {

// Holds one State for the app alive now. Get() makes it on first use and calls State::Install(app, lifetime),
// in which the service registers its per-frame systems; each system must keep a copy of `lifetime`. When the
// app is destroyed it drops its systems, the last copy of `lifetime` goes, and the state is destroyed with it,
// after the world's objects (and their destroy hooks) are gone. The next app starts with a fresh state.
//
// A State's destructor must not call into the app: it runs while the app takes its systems down.
template <class State>
class PerApp {
 public:
  // The state of the running app, made on first use; nullptr when no app runs (or while it is being dropped).
  State* Get() {
    if (state_) return state_.get();
    App* app = App::Current();
    if (!app || dropping_) return nullptr;
    state_ = std::make_unique<State>();
    std::shared_ptr<void> lifetime = std::make_shared<Lifetime>(this);
    state_->Install(*app, lifetime);
    return state_.get();
  }
  // The state if it has been made, without making it.
  State* Peek() const { return state_.get(); }

 private:
  struct Lifetime {
    explicit Lifetime(PerApp* o) : owner(o) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    PerApp* owner;
    ~Lifetime() {
      owner->dropping_ = true;
      owner->state_.reset();
      owner->dropping_ = false;
    }
  };
  std::unique_ptr<State> state_;
  bool dropping_ = false;
};

}  // namespace engine
