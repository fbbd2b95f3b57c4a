// The timer service: callbacks after a delay or periodically, in milliseconds of unpaused real time or in
// frames, driven once per frame by the common UI hub and emptied at every scene switch.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/hub/Handler.h"

namespace ui {

// Something the hub advances by one frame each frame.
class IAnimatable {
 public:
  virtual ~IAnimatable() = default;
  virtual void AdvanceTime() = 0;
};

// One process-wide service, made on first use. Every registration names a delay (milliseconds or frames), a
// callback and its arguments, and whether it replaces ("covers") an earlier registration of the same callback:
//   TimerManager::instance().DoLoop(1800, Handler<>::Bind(this, &WarClock::Tick));
//   TimerManager::instance().DoFrameOnce(1, Handler<int>::Bind(this, &Panel::Show), false, 3);
// A delay of 0 or less runs the callback at once and registers nothing. Loops keep their period from the
// scheduled times and catch up after a long frame; a one-shot removes every registration of its callback
// before it runs. A callback that throws ends the frame's scan (the hub logs it); the handlers not yet
// examined run in the next frame's scan.
class TimerManager final : public IAnimatable {
 public:
  // What create did.
  enum class Created { Nothing, RanAtOnce, Registered };

  struct TimerHandler {
    int delay = 0;                 // the delay and period, in milliseconds or frames
    bool repeat = false;           // a loop
    bool userFrame = false;        // delay and exeTime count frames
    int64_t exeTime = 0;           // when it is next due
    CallbackId id;                 // the callback's identity
    std::function<void()> method;  // the callback with its arguments bound
    // Bookkeeping of the scan: the fill a running callback belongs to, and the scan that examined it last.
    uint64_t fill = 0;
    uint64_t scanned = 0;
    bool registered = false;
    void clear() {
      method = nullptr;
      id = {};
    }
  };

  static TimerManager& instance();
  // Everything the hub advances each frame, in order (the service adds itself when it is made).
  static std::vector<IAnimatable*>& timerList();
  static void RemoveTimer(IAnimatable* timerMgr);
  // Drops the service (tests); the next use makes a new one.
  static void Reset();

  template <class... A>
  void DoOnce(int delay, const Handler<A...>& method, bool cover = false, std::type_identity_t<A>... args) {
    create(false, false, cover, delay, method, std::move(args)...);
  }
  template <class... A>
  void DoLoop(int delay, const Handler<A...>& method, bool cover = false, std::type_identity_t<A>... args) {
    create(false, true, cover, delay, method, std::move(args)...);
  }
  template <class... A>
  void DoFrameOnce(int delay, const Handler<A...>& method, bool cover = false, std::type_identity_t<A>... args) {
    create(true, false, cover, delay, method, std::move(args)...);
  }
  template <class... A>
  void DoFrameLoop(int delay, const Handler<A...>& method, bool cover = false, std::type_identity_t<A>... args) {
    create(true, true, cover, delay, method, std::move(args)...);
  }

  template <class... A>
  Created create(bool useFrame, bool repeat, bool cover, int delay, const Handler<A...>& method,
                 std::type_identity_t<A>... args) {
    if (!method) return Created::Nothing;
    if (delay <= 0) {
      method(args...);
      return Created::RanAtOnce;
    }
    Register(useFrame, repeat, cover, delay, method.id(), [method, args...] { method(args...); });
    return Created::Registered;
  }

  template <class... A>
  void RemoveHandler(const Handler<A...>& method) {
    RemoveHandler(method.id());
  }
  void RemoveHandler(CallbackId method);
  void RemoveAllHandler();

  // Runs the handlers that are due; the hub calls it once per frame.
  void AdvanceTime() override;

  // Unpaused real time in milliseconds.
  int64_t currentTime() const;
  // Frames driven so far.
  int64_t currentFrame() const { return currFrame_; }

  int handlerCount() const { return static_cast<int>(handlers_.size()); }
  // Whether a callback has a registration.
  bool Has(const CallbackId& method) const;
  // Records kept for reuse, and records on their way back to the pool.
  int poolCount() const { return static_cast<int>(pool_.size()); }
  int returningCount() const { return static_cast<int>(returning_.size()); }
  // While the hub exists removed records go back to the pool one second of game time later; without it at once.
  void SetDeferPoolReturns(bool on) { deferReturns_ = on; }

 private:
  TimerManager() = default;
  void Register(bool useFrame, bool repeat, bool cover, int delay, const CallbackId& id, std::function<void()> method);
  void Examine(TimerHandler& handler);
  void ReturnToPool(std::unique_ptr<TimerHandler> record);
  void FlushReturns();

  std::vector<std::unique_ptr<TimerHandler>> pool_;
  std::vector<std::unique_ptr<TimerHandler>> handlers_;
  std::vector<std::pair<double, std::unique_ptr<TimerHandler>>> returning_;  // (due game time, record)
  int64_t currFrame_ = 0;
  uint64_t fills_ = 0;
  uint64_t scans_ = 0;
  uint64_t changes_ = 0;  // structural changes of handlers_
  bool deferReturns_ = false;
};

}  // namespace ui
