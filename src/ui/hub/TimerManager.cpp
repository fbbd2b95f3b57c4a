#include "ui/hub/TimerManager.h"

#include <algorithm>

#include "engine/Time.h"

namespace ui {
namespace {

std::unique_ptr<TimerManager>& Slot() {
  static std::unique_ptr<TimerManager> instance;
  return instance;
}

}  // namespace

TimerManager& TimerManager::instance() {
  std::unique_ptr<TimerManager>& slot = Slot();
  if (!slot) {
    slot.reset(new TimerManager());
    timerList().push_back(slot.get());
  }
  return *slot;
}

std::vector<IAnimatable*>& TimerManager::timerList() {
  static std::vector<IAnimatable*> list;
  return list;
}

void TimerManager::RemoveTimer(IAnimatable* timerMgr) { std::erase(timerList(), timerMgr); }

void TimerManager::Reset() {
  std::unique_ptr<TimerManager>& slot = Slot();
  if (!slot) return;
  RemoveTimer(slot.get());
  slot.reset();
}

int64_t TimerManager::currentTime() const { return engine::Time::realtimeMilliseconds(); }

bool TimerManager::Has(const CallbackId& method) const {
  return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h->id == method; });
}

void TimerManager::Register(bool useFrame, bool repeat, bool cover, int delay, const CallbackId& id,
                            std::function<void()> method) {
  FlushReturns();
  std::unique_ptr<TimerHandler> record;
  auto same = std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h->id == id; });
  if (same != handlers_.end() && cover) {
    record = std::move(*same);
    handlers_.erase(same);
  } else if (!pool_.empty()) {
    record = std::move(pool_.back());
    pool_.pop_back();
  } else {
    record = std::make_unique<TimerHandler>();
  }
  record->userFrame = useFrame;
  record->repeat = repeat;
  record->delay = delay;
  record->id = id;
  record->method = std::move(method);
  record->exeTime = (useFrame ? currFrame_ : currentTime()) + delay;
  record->fill = ++fills_;
  record->registered = true;
  handlers_.push_back(std::move(record));
  ++changes_;
}

void TimerManager::RemoveHandler(CallbackId method) {
  if (!method.IsSet()) return;
  std::vector<std::unique_ptr<TimerHandler>> removed;
  for (auto it = handlers_.begin(); it != handlers_.end();) {
    if ((*it)->id == method) {
      removed.push_back(std::move(*it));
      it = handlers_.erase(it);
    } else {
      ++it;
    }
  }
  if (removed.empty()) return;
  ++changes_;
  for (auto& record : removed) {
    record->registered = false;
    record->clear();
    ReturnToPool(std::move(record));
  }
}

void TimerManager::RemoveAllHandler() {
  while (!handlers_.empty()) {
    CallbackId first = handlers_.front()->id;
    if (!first.IsSet()) {  // cannot happen for a registered record; never loop on one
      handlers_.erase(handlers_.begin());
      ++changes_;
      continue;
    }
    RemoveHandler(first);
  }
}

void TimerManager::ReturnToPool(std::unique_ptr<TimerHandler> record) {
  // A removed record may still be running its callback further up the stack; it is kept apart for a while
  // rather than refilled at once.
  if (deferReturns_)
    returning_.emplace_back(engine::Time::time() + 1.0, std::move(record));
  else
    pool_.push_back(std::move(record));
}

void TimerManager::FlushReturns() {
  double now = engine::Time::time();
  for (auto it = returning_.begin(); it != returning_.end();) {
    if (it->first <= now + 1e-9) {
      pool_.push_back(std::move(it->second));
      it = returning_.erase(it);
    } else {
      ++it;
    }
  }
}

void TimerManager::AdvanceTime() {
  ++currFrame_;
  FlushReturns();
  uint64_t scan = ++scans_;
  // Each registered handler is examined once, in list order, also when callbacks add or remove handlers as
  // the scan goes: after a change the walk starts over and passes the ones already examined.
  size_t i = 0;
  while (i < handlers_.size()) {
    TimerHandler& handler = *handlers_[i];
    if (handler.scanned == scan) {
      ++i;
      continue;
    }
    handler.scanned = scan;
    uint64_t changes = changes_;
    Examine(handler);
    if (changes_ == changes)
      ++i;
    else
      i = 0;
  }
}

void TimerManager::Examine(TimerHandler& handler) {
  int64_t now = handler.userFrame ? currFrame_ : currentTime();
  if (now < handler.exeTime) return;
  if (handler.repeat) {
    uint64_t fill = handler.fill;
    while (handler.exeTime <= now && handler.registered && handler.fill == fill) {
      handler.exeTime += handler.delay;
      std::function<void()> call = handler.method;  // the callback may remove (and clear) its own record
      call();
    }
    return;
  }
  std::function<void()> call = handler.method;
  RemoveHandler(handler.id);  // by value: the record's own id is cleared on the way
  call();
}

}  // namespace ui
