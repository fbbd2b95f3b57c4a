/*
 * Runs coroutines as tasks that suspend on waits and are resumed by a once-per-frame pass. Start
 * takes over the coroutine frame, links its promise to a RoutineTask and runs it; an awaiter
 * reaches that task through the promise and records its wait with Suspend, and ResumeDue picks out
 * the waits that have come due. Nested routines share the task and move its current handle inward
 * and back out. Stopping, cancelling, a dead owner and an exception all end in Free, which puts
 * off destroying a frame that is still executing.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

CancellationSource::CancellationSource() : state_(std::make_shared<CancellationToken::State>()) {}

CancellationSource::~CancellationSource() { Cancel(); }

void CancellationSource::Cancel() {
  if (state_->cancelled) return;
  // Set before the frames are freed: locals destroyed there may call Cancel again, which then
  // returns at once, and a wait or start on this token already sees it cancelled.
  state_->cancelled = true;
  RoutineRunner::Instance().CancelWaitsOf(state_.get());
}

// Does not cancel the old state: routines still holding an uncancelled old token are out of this
// source's reach afterwards. Call Cancel first to end them.
void CancellationSource::Renew() { state_ = std::make_shared<CancellationToken::State>(); }

// --------------------------------------------------------------------------------------- Routine plumbing

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  // Decides what runs after a routine's last line. A nested one hands control straight to its
  // awaiter within the same resume call; a top-level one marks its task finished and returns to
  // Resume, which frees the frame.
  promise_type& p = h.promise();
  if (p.continuation) {
    // Back to the awaiting routine; it becomes the innermost one again.
    if (p.task) p.task->current = std::coroutine_handle<promise_type>::from_address(p.continuation.address());
    return p.continuation;
  }
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

// The child inherits the task before it runs, so its own waits register with the same runner
// entry. Returning its handle starts it at once, with no frame lost between the two.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
  promise_type& child = handle_.promise();
  child.task = awaiting.promise().task;
  child.continuation = awaiting;
  if (child.task) child.task->current = handle_;
  return handle_;
}

void Routine::await_resume() {
  // An exception in a nested routine surfaces at the awaiting routine's co_await, where it can be
  // caught; uncaught, it climbs level by level to the root, and Resume logs it.
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool WaitAwaiter::await_ready() const noexcept {
  return request_.kind == WaitRequest::Kind::Frames && request_.frames <= 0;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineTask* task = h.promise().task;
  if (!task) return;  // not run by the runner: it simply stays suspended
  RoutineRunner::Instance().Suspend(*task, h, std::move(request_));
}

WaitAwaiter WaitFrames(int n) {
  WaitRequest r;
  r.kind = WaitRequest::Kind::Frames;
  r.frames = n;
  return WaitAwaiter(std::move(r));
}

WaitAwaiter WaitSeconds(double seconds) {
  WaitRequest r;
  r.kind = WaitRequest::Kind::Seconds;
  r.seconds = seconds;
  return WaitAwaiter(std::move(r));
}

WaitAwaiter WaitRealSeconds(double seconds) {
  WaitRequest r;
  r.kind = WaitRequest::Kind::RealSeconds;
  r.seconds = seconds;
  return WaitAwaiter(std::move(r));
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
  WaitRequest r;
  r.kind = WaitRequest::Kind::Until;
  r.until = std::move(condition);
  return WaitAwaiter(std::move(r));
}

// Ids start at 1, so 0 marks a handle that Start returned without starting anything.
bool RoutineHandle::IsRunning() const { return id_ && RoutineRunner::Instance().IsRunning(id_); }
void RoutineHandle::Stop() {
  if (id_) RoutineRunner::Instance().Stop(id_);
}

// --------------------------------------------------------------------------------------- the runner

RoutineRunner& RoutineRunner::Instance() {
  static RoutineRunner runner;
  return runner;
}

// An early return destroys the unstarted frame together with the routine parameter. The returned
// handle can already be stale, since the routine may finish during the first Resume.
RoutineHandle RoutineRunner::Start(Routine routine, Tracked* owner, CancellationToken token) {
  if (!routine.handle_) return {};
  if (token.IsCancelled() || (owner && !owner->IsAlive())) return {};  // ends before it begins
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  // Ownership moves to the task; otherwise the parameter's destructor would destroy the frame when
  // Start returns.
  task->root = std::exchange(routine.handle_, {});
  task->current = task->root;
  // Must precede Resume: without a task in the promise, the first wait would suspend without being
  // registered.
  task->root.promise().task = task.get();
  task->owner = Handle<Tracked>(owner);
  // Tells a routine started without an owner from one whose owner has died since; only the latter
  // counts as dead.
  task->hasOwner = owner != nullptr;
  task->token = std::move(token);
  // The task is on the heap, so this reference survives tasks_ growing when the routine starts
  // others during Resume.
  RoutineTask& ref = *task;
  uint64_t id = task->id;
  tasks_.push_back(std::move(task));
  Resume(ref);
  return RoutineHandle(id);
}

void RoutineRunner::Suspend(RoutineTask& task, std::coroutine_handle<Routine::promise_type> h, WaitRequest request) {
  task.current = h;
  if (task.token.IsCancelled()) {
    task.doomed = true;  // a wait on a cancelled token ends the routine
    return;
  }
  task.waiting = true;
  task.waitSequence = nextWait_++;
  // WaitFrames(5) begun in frame 100 is due in frame 105. The other kinds wait for the next frame
  // at the earliest, so WaitSeconds(0) in frame 100 resumes no sooner than 101.
  switch (request.kind) {
    case WaitRequest::Kind::Frames: task.dueFrame = Time::frameCount() + request.frames; break;
    case WaitRequest::Kind::Seconds:
      task.dueFrame = Time::frameCount() + 1;
      task.dueTime = Time::time() + request.seconds;
      break;
    case WaitRequest::Kind::RealSeconds:
      task.dueFrame = Time::frameCount() + 1;
      task.dueTime = Time::realtimeSinceStartup() + request.seconds;
      break;
    case WaitRequest::Kind::Until: task.dueFrame = Time::frameCount() + 1; break;
  }
  task.wait = std::move(request);
}

bool RoutineRunner::Dead(const RoutineTask& task) const {
  return task.finished || task.doomed || task.token.IsCancelled() || (task.hasOwner && !task.owner.Alive());
}

void RoutineRunner::Resume(RoutineTask& task) {
  ++depth_;
  // Cleared before resuming, because the routine's next wait sets it again through Suspend.
  task.waiting = false;
  task.resuming = true;
  task.current.resume();
  task.resuming = false;
  --depth_;
  if (task.root.promise().error) {
    try {
      std::rethrow_exception(task.root.promise().error);
    } catch (const std::exception& e) {
      Log::Error(std::string("a routine failed: ") + e.what());
    } catch (...) {
      Log::Error("a routine failed");
    }
    task.finished = true;
  }
  if (task.finished || task.doomed) Free(task);
}

// Callable from anywhere, even from inside the routine being freed: that one is only marked
// doomed, runs on to its next real suspension and is then freed by Resume.
void RoutineRunner::Free(RoutineTask& task) {
  if (!task.root) return;
  if (task.resuming) {
    task.doomed = true;  // freed when it yields back to the runner
    return;
  }
  // The root is emptied before destroy, so a destructor in the frame that stops this same routine
  // finds nothing left to free.
  auto root = std::exchange(task.root, {});
  task.current = {};
  task.finished = true;
  root.destroy();  // destroys the nested routines it holds too
}

// Works in two steps: collect the due tasks, then resume them. Waits begun while resuming are not
// in the collected list and stay for a later pass.
void RoutineRunner::ResumeDue() {
  int64_t frame = Time::frameCount();
  std::vector<RoutineTask*> due;
  for (auto& t : tasks_) {
    if (!t->root) continue;
    // A dead owner sends no notice to the runner; its routines are found and freed here.
    if (Dead(*t)) {
      Free(*t);
      continue;
    }
    if (!t->waiting || frame < t->dueFrame) continue;
    bool ready = true;
    switch (t->wait.kind) {
      case WaitRequest::Kind::Frames: break;
      // The small margin absorbs rounding: adding 0.1 ten times in double gives
      // 0.9999999999999999, which would otherwise miss a due time of 1.0 by a whole frame.
      case WaitRequest::Kind::Seconds: ready = Time::time() + 1e-9 >= t->dueTime; break;
      case WaitRequest::Kind::RealSeconds: ready = Time::realtimeSinceStartup() + 1e-9 >= t->dueTime; break;
      case WaitRequest::Kind::Until: ready = !t->wait.until || t->wait.until(); break;
    }
    if (ready) due.push_back(t.get());
  }
  // tasks_ is in start order, which may differ from wait order: a later task whose wait has
  // sequence 5 goes before an earlier one with 7.
  std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->waitSequence < b->waitSequence; });
  std::vector<uint64_t> ids;
  ids.reserve(due.size());
  for (auto* t : due) ids.push_back(t->id);
  // Tasks may be freed or added while others resume: look each one up again by id.
  for (uint64_t id : ids) {
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](const auto& t) { return t->id == id; });
    if (it == tasks_.end()) continue;
    RoutineTask& t = **it;
    // A routine resumed earlier in this pass may have stopped this one, cancelled its token or
    // destroyed its owner, so its state is checked again.
    if (!t.root || !t.waiting) continue;
    if (Dead(t)) {
      Free(t);
      continue;
    }
    Resume(t);
  }
  if (depth_ == 0) Compact();
}

// Freed tasks stay in tasks_ as entries without a root until they are erased here.
void RoutineRunner::Compact() {
  std::erase_if(tasks_, [](const auto& t) { return !t->root; });
}

void RoutineRunner::CancelWaitsOf(const CancellationToken::State* state) {
  // Goes by index and rereads the size, since destructors run by Free may start routines and so
  // reallocate tasks_.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.root && t.token.state_.get() == state) Free(t);
  }
}

// A routine that stopped itself counts as not running at once, though its frame lives until it
// yields.
bool RoutineRunner::IsRunning(uint64_t id) const {
  for (const auto& t : tasks_)
    if (t->id == id) return t->root && !Dead(*t);
  return false;
}

void RoutineRunner::Stop(uint64_t id) {
  for (size_t i = 0; i < tasks_.size(); ++i)
    if (tasks_[i]->id == id) Free(*tasks_[i]);
}

void RoutineRunner::Clear() {
  for (size_t i = 0; i < tasks_.size(); ++i) Free(*tasks_[i]);
  // With a Resume on the stack the task objects must outlive this call, because Resume still reads
  // its task afterwards; the emptied entries are left for a later Compact.
  if (depth_ == 0) tasks_.clear();
}

int RoutineRunner::Count() const {
  int n = 0;
  for (const auto& t : tasks_)
    if (t->root && !Dead(*t)) ++n;
  return n;
}

}  // namespace engine
