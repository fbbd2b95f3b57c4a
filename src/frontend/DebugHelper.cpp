/*
 * Captures log messages and appends them to a text file named after the start time. Open creates
 * the file, writes the header and only then registers the listener. The listener queues messages
 * under a mutex, and they reach the file when Refresh drains the queue as one batch. gInited
 * allows one running file log per process, and the newest lines also stay in memory for LastLines.
 */
#include "frontend/DebugHelper.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Files.h"
#include "engine/Product.h"

namespace frontend {
namespace {

bool gInited = false;  // a file log runs in this process

std::string Format(const char* pattern, const LogStamp& t) {
  // The text and its terminator must fit, since strftime leaves the buffer unspecified otherwise;
  // the longest pattern used here gives 19 characters.
  char text[64];
  std::strftime(text, sizeof text, pattern, &t.local);
  return text;
}

std::string_view KindName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Warning: return "Warning";
    case engine::LogLevel::Error: return "Error";
    default: return "Log";
  }
}

}  // namespace

LogStamp LocalNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  LogStamp stamp;
  localtime_r(&seconds, &stamp.local);
  // Taken from the same clock reading as the seconds, so both parts describe one instant.
  stamp.millis =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return stamp;
}

std::string DebugHelper::FileName(const LogStamp& start) { return "Log" + Format("%Y%m%d%H%M%S", start) + ".txt"; }

std::string DebugHelper::Header(const LogStamp& start) {
  return std::string("[") + engine::kProductName + "] - " + Format("%Y/%m/%d %H:%M:%S", start);
}

std::string DebugHelper::Line(const LogItem& item) {
  char hundredths[8];
  // Cut, not rounded: 45 milliseconds become .04 and 987 become .98.
  std::snprintf(hundredths, sizeof hundredths, ".%02d", item.time.millis / 10);
  std::string line = Format("%H:%M:%S", item.time) + hundredths + "-[" + std::string(KindName(item.logType)) + "]" +
                     item.messageString;
  if (item.logType == engine::LogLevel::Error) line += "==>";
  return line;
}

std::unique_ptr<DebugHelper> DebugHelper::Open(const std::string& folder, LogClock clock) {
  if (gInited) {
    engine::Log::Info("existed logfile object，break");
    return nullptr;
  }
  std::unique_ptr<DebugHelper> helper(new DebugHelper());
  helper->clock_ = clock ? std::move(clock) : LogClock(LocalNow);
  LogStamp start = helper->clock_();
  helper->logFolder_ = folder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  helper->path_ = engine::Files::Join(folder, FileName(start));
  std::ofstream file(helper->path_, std::ios::binary | std::ios::trunc);
  // The error code overload reports a failed folder creation here instead of throwing; a folder
  // that already exists is no error.
  if (error || !file) {
    // The game goes on without diagnostics.
    std::fprintf(stderr, "%s: diagnostics are off for this run: cannot create the log file %s\n", engine::kProductName,
                 helper->path_.c_str());
    return nullptr;
  }
  file << Header(start) << "\n";
  file.close();
  // The header may sit in the stream's buffer until close, so a failed write can show up only now.
  if (!file) {
    std::fprintf(stderr, "%s: diagnostics are off for this run: cannot write the log file %s\n", engine::kProductName,
                 helper->path_.c_str());
    return nullptr;
  }
  gInited = true;
  // Logged before the listener is added, so this message does not go into the file itself.
  engine::Log::Info("日志文件已创建：" + helper->path_);
  // The listener keeps a plain pointer. It stays valid when the unique_ptr is moved to the caller,
  // and the destructor removes the listener before the object goes.
  DebugHelper* raw = helper.get();
  helper->listener_ = engine::Log::AddListener(
      [raw](engine::LogLevel level, std::string_view message) { raw->OnLogMessageThread(level, message); });
  engine::Log::Info("日志系统已启动");
  engine::Log::Info(std::string("当前客户端版本:") + kInsideVersion);
  return helper;
}

DebugHelper::~DebugHelper() {
  // A helper that Open gave up on never registered a listener and never set gInited, so it has
  // nothing to undo.
  if (listener_ != 0) {
    engine::Log::RemoveListener(listener_);
    gInited = false;
  }
}

void DebugHelper::OnLogMessageThread(engine::LogLevel level, std::string_view message) {
  if (static_cast<int>(level) < static_cast<int>(SaveLogLevel)) return;
  // The text is copied because the view may not outlive the call, and the time is that of arrival,
  // not of the later write. It is read before the lock, so lines from two threads can be queued
  // slightly out of time order.
  LogItem item{std::string(message), level, clock_()};
  std::lock_guard lock(mutex_);
  m_vLogs.push_back(std::move(item));
}

void DebugHelper::Refresh() {
  std::string batch;
  std::vector<std::string> lines;
  {
    // Held only while the queue is drained. Logging threads do not wait for the disk, and the
    // Error call below can come back through the listener, which takes this same mutex.
    std::lock_guard lock(mutex_);
    while (!m_vLogs.empty()) {
      lines.push_back(Line(m_vLogs.front()));
      m_vLogs.pop_front();
      batch += lines.back() + "\r\n";
    }
  }
  if (batch.empty()) return;
  // Done before the file is touched, so LastLines has these lines even if the append fails.
  for (std::string& line : lines) {
    lastLines_.push_back(std::move(line));
    if (lastLines_.size() > kViewerLines) lastLines_.pop_front();
  }
  std::ofstream file(path_, std::ios::binary | std::ios::app);
  if (file) file << batch << "\n";
  // Closing flushes the batch, so the check that follows also sees errors that surface only then.
  if (file) file.close();
  if (!file) {
    // The batch is lost; this line itself is captured for the next frame.
    engine::Log::Error("cannot append to the log file " + path_);
    return;
  }
  ++batches_;
}

std::vector<std::string> DebugHelper::LastLines() const { return {lastLines_.begin(), lastLines_.end()}; }

}  // namespace frontend
