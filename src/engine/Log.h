// The engine log: three levels, a filter, and listeners that may be called from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

// Text of a level as the log files write it: "LOG", "WARNING", "ERROR".
std::string_view LogLevelName(LogLevel level);

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view message)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Messages below this level are dropped before they reach stderr or any listener.
  static void SetFilter(LogLevel minimum);
  static LogLevel Filter();

  // Whether messages are echoed to stderr (on by default; tests may silence it).
  static void SetEchoToStderr(bool on);

  // Listeners run on the thread that logged, under the log's lock: keep them short.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

// Collects every message logged while it lives; handy in tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Entry {
    LogLevel level;
    std::string message;
  };
  std::vector<Entry> Entries() const;
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  int id_ = 0;
  LogLevel oldFilter_;
  bool oldEcho_;
};

}  // namespace engine
