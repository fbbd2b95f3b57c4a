/*
 * Passes each message that meets the filter to stderr and to the registered listeners, under one
 * mutex shared by all threads. Log's static functions work on a single LogState behind State().
 * LogCapture is built on top: it registers a listener, opens the filter, silences the echo, and
 * puts the old settings back when destroyed.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel filter = LogLevel::Log;
  bool echo = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so logging works even from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "LOG";
    case LogLevel::Warning: return "WARNING";
    case LogLevel::Error: return "ERROR";
  }
  // Reached only by a value outside the enum, which is named like the lowest level.
  return "LOG";
}

void Log::Info(std::string_view message) { Write(LogLevel::Log, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

// The mutex is held while listeners run and is not recursive, so a listener must not call back
// into Log.
void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Levels compare by number: with the filter at Warning (1), Log (0) is dropped and Error (2)
  // passes.
  if (level < s.filter) return;
  if (s.echo) {
    // A string_view need not end in a null byte, so the lengths are passed explicitly.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()), LogLevelName(level).data(),
                 static_cast<int>(message.size()), message.data());
  }
  for (auto& [id, listener] : s.listeners) listener(level, message);
}

void Log::SetFilter(LogLevel minimum) {
  std::lock_guard lock(State().mutex);
  State().filter = minimum;
}

LogLevel Log::Filter() {
  std::lock_guard lock(State().mutex);
  return State().filter;
}

void Log::SetEchoToStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().echo = on;
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<Entry> entries;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
  oldFilter_ = Log::Filter();
  {
    // The inner scope frees the mutex before SetFilter below locks it again. engine:: is needed
    // because LogCapture has a State of its own.
    std::lock_guard lock(engine::State().mutex);
    oldEcho_ = engine::State().echo;
  }
  Log::SetFilter(LogLevel::Log);
  Log::SetEchoToStderr(false);
  std::weak_ptr<State> weak = state_;
  id_ = Log::AddListener([weak](LogLevel level, std::string_view message) {
    if (auto s = weak.lock()) {
      std::lock_guard lock(s->mutex);
      s->entries.push_back({level, std::string(message)});
    }
  });
}

LogCapture::~LogCapture() {
  // Taking the log's lock waits for a message being delivered, so none arrives after this.
  // Overlapping captures must end in reverse order, as each restores the settings it found.
  Log::RemoveListener(id_);
  Log::SetFilter(oldFilter_);
  Log::SetEchoToStderr(oldEcho_);
}

// Returns a copy, so the caller can read it while other threads go on logging.
std::vector<LogCapture::Entry> LogCapture::Entries() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  return std::any_of(state_->entries.begin(), state_->entries.end(),
                     [&](const Entry& e) { return e.message.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(
      std::count_if(state_->entries.begin(), state_->entries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace engine
