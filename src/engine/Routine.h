// Asynchronous routines: C++20 coroutines that wait frames or seconds, owned by objects and cancelled by tokens.
//
//   Routine Blink(Handle<Object> self) {
//     while (true) { self->SetActive(!self->activeSelf()); co_await WaitFrames(5); }
//   }
//   Routines::Start(Blink(obj), obj);              // ends silently when obj is destroyed
//   Routines::Start(Fade(), obj, source.Token());  // ends at once when the source is cancelled
//
// Waits that end in the same frame resume in the order in which they were started, at the start of the frame
// before its per-frame updates. A routine runs at once up to its first wait when started. A routine whose owner
// was destroyed, or whose token was cancelled, never resumes again and its frame is freed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Handle.h"

namespace engine {

class RoutineRunner;

// One side of cancellation: an object owns a source; its routines take the source's token.
// Destroying the source cancels it.
class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancelled() const { return state_ && state_->cancelled; }
  bool CanBeCancelled() const { return state_ != nullptr; }

 private:
  friend class CancellationSource;
  friend class RoutineRunner;
  struct State {
    bool cancelled = false;
  };
  explicit CancellationToken(std::shared_ptr<State> s) : state_(std::move(s)) {}
  std::shared_ptr<State> state_;
};

class CancellationSource {
 public:
  CancellationSource();
  ~CancellationSource();
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;

  CancellationToken Token() const { return CancellationToken(state_); }
  // Ends every routine waiting on this source's tokens at once. Later waits on them end their routine too.
  void Cancel();
  bool IsCancelled() const { return state_->cancelled; }
  // A fresh, uncancelled source in place of this one (old tokens stay cancelled if they were).
  void Renew();

 private:
  std::shared_ptr<CancellationToken::State> state_;
};

struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;           // the top-level routine this frame belongs to
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine runs it as part of the awaiting one (same owner, same token).
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
  void await_resume();

 private:
  friend class RoutineRunner;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// What a routine waits for.
struct WaitRequest {
  enum class Kind { Frames, Seconds, RealSeconds, Until };
  Kind kind = Kind::Frames;
  int64_t frames = 0;
  double seconds = 0;
  std::function<bool()> until;
};

class WaitAwaiter {
 public:
  explicit WaitAwaiter(WaitRequest request) : request_(std::move(request)) {}
  bool await_ready() const noexcept;
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}

 private:
  WaitRequest request_;
};

// Resumes n frames later (n <= 0 does not wait).
WaitAwaiter WaitFrames(int n);
// Resumes at the first frame start at which at least that many scaled game seconds have passed (at least one
// frame later).
WaitAwaiter WaitSeconds(double seconds);
// The same in unpaused real time.
WaitAwaiter WaitRealSeconds(double seconds);
// Resumes at the first frame start at which the condition holds (tested once per frame).
WaitAwaiter WaitUntil(std::function<bool()> condition);

// A started routine, to ask about or stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop();

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

struct RoutineTask {
  uint64_t id = 0;
  std::coroutine_handle<Routine::promise_type> root;
  std::coroutine_handle<Routine::promise_type> current;  // the innermost routine, the one that waits
  Handle<Tracked> owner;
  bool hasOwner = false;
  CancellationToken token;
  WaitRequest wait;
  int64_t dueFrame = 0;
  double dueTime = 0;
  uint64_t waitSequence = 0;
  bool waiting = false;
  bool finished = false;
  bool doomed = false;
  bool resuming = false;  // on the call stack right now: freed only once it yields
};

// Runs every routine of the app. The app resumes due waits once per frame.
class RoutineRunner {
 public:
  static RoutineRunner& Instance();

  // Starts a routine owned by an object (or by nobody) and runs it up to its first wait.
  RoutineHandle Start(Routine routine, Tracked* owner = nullptr, CancellationToken token = {});
  // Resumes the waits that are due this frame, in the order they began.
  void ResumeDue();
  // Frees every routine (app shutdown, tests).
  void Clear();
  int Count() const;

  bool IsRunning(uint64_t id) const;
  void Stop(uint64_t id);
  void CancelWaitsOf(const CancellationToken::State* state);

  // Called by the awaiters.
  void Suspend(RoutineTask& task, std::coroutine_handle<Routine::promise_type> h, WaitRequest request);

 private:
  RoutineRunner() = default;
  void Resume(RoutineTask& task);
  void Free(RoutineTask& task);
  bool Dead(const RoutineTask& task) const;
  void Compact();

  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  uint64_t nextId_ = 1;
  uint64_t nextWait_ = 1;
  int depth_ = 0;
};

// Convenience front of the runner.
class Routines {
 public:
  static RoutineHandle Start(Routine routine, Tracked* owner = nullptr, CancellationToken token = {}) {
    return RoutineRunner::Instance().Start(std::move(routine), owner, std::move(token));
  }
};

}  // namespace engine
