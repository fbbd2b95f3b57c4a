// Developer diagnostics: every message of the engine log, from any thread, captured into one text file per
// run in the log folder. Capturing only queues under a lock; the file is written once a frame, after the
// lock is released, so a thread that logs never waits for the disk.
#pragma once

#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace frontend {

// A local date and time to the millisecond.
struct LogStamp {
  std::tm local{};
  int millis = 0;
};
LogStamp LocalNow();
using LogClock = std::function<LogStamp()>;

struct LogItem {
  std::string messageString;
  engine::LogLevel logType = engine::LogLevel::Log;
  LogStamp time;
};

class DebugHelper {
 public:
  static constexpr const char* kInsideVersion = "1.0.0";
  static constexpr size_t kViewerLines = 50;

  // Makes the folder and this run's file and starts capturing; nullptr, with one line on stderr, when the
  // folder or file cannot be made, and nullptr with a log line when a file log already runs.
  static std::unique_ptr<DebugHelper> Open(const std::string& folder, LogClock clock = LocalNow);
  ~DebugHelper();
  DebugHelper(const DebugHelper&) = delete;
  DebugHelper& operator=(const DebugHelper&) = delete;

  // The lowest level captured.
  engine::LogLevel SaveLogLevel = engine::LogLevel::Log;

  // Writes what was captured since the last call as one batch; a batch that cannot be appended is lost
  // and the failure is logged as an error.
  void Refresh();

  const std::string& path() const { return path_; }
  // The last lines written, for the on-screen viewer; counts every batch written.
  std::vector<std::string> LastLines() const;
  int batches() const { return batches_; }

  // "Log" + yyyyMMddHHmmss + ".txt".
  static std::string FileName(const LogStamp& start);
  // "[product] - yyyy/MM/dd HH:mm:ss".
  static std::string Header(const LogStamp& start);
  // "HH:mm:ss.ff-[Kind]message", errors with "==>" after the message (there are no stack traces).
  static std::string Line(const LogItem& item);

 private:
  DebugHelper() = default;
  void OnLogMessageThread(engine::LogLevel level, std::string_view message);

  LogClock clock_;
  std::string logFolder_;
  std::string path_;
  std::mutex mutex_;  // guards m_vLogs
  std::deque<LogItem> m_vLogs;
  std::deque<std::string> lastLines_;
  int listener_ = 0;
  int batches_ = 0;
};

}  // namespace frontend
