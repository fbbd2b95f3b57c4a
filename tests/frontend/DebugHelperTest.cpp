// The developer diagnostics: the log file of a run with its name, header and lines, messages from other
// threads, the switch off, and a log folder that cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "frontend/DebugHelper.h"
#include "frontend/GameMain.h"

namespace {

// The tm fields count years from 1900 and months from 0, so 11 is December and the log file name
// carries 20261218.
frontend::LogStamp At(int hour, int minute, int second, int millis) {
  frontend::LogStamp stamp;
  stamp.local.tm_year = 2026 - 1900;
  stamp.local.tm_mon = 11;
  stamp.local.tm_mday = 18;
  stamp.local.tm_hour = hour;
  stamp.local.tm_min = minute;
  stamp.local.tm_sec = second;
  stamp.millis = millis;
  return stamp;
}

// A file that cannot be read gives an empty list, so the caller's comparison fails instead of the
// read. Blank lines are dropped, which means these tests do not notice them.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream text(engine::Files::ReadText(path).value_or(""));
  for (std::string line; std::getline(text, line);) {
    // getline splits at the line feed alone and would leave the carriage return of a CRLF ending
    // on the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// The log's echo and filter are shared by the whole process, so the destructor puts them back.
// Some tests here end with the filter at Error, which would otherwise carry over into the next
// one.
class DebugHelperTest : public ::testing::Test {
 protected:
  DebugHelperTest() { engine::Log::SetEchoToStderr(false); }
  ~DebugHelperTest() override {
    engine::Log::SetEchoToStderr(true);
    engine::Log::SetFilter(engine::LogLevel::Log);
  }
  // Gives only a path and creates nothing; the test with the diagnostics off relies on the folder
  // not being there.
  std::string LogFolder() const { return folder_.File("Log"); }
  testsupport::TempFolder folder_{"debug_helper_tests"};
};

TEST_F(DebugHelperTest, TheRunsFileIsNamedByItsStartAndHoldsTheHeaderAndEveryLineForm) {
  frontend::LogStamp now = At(9, 5, 7, 0);
  // The clock reads now by reference, so assigning to it later moves the helper's time. It is
  // declared before the helper so that it outlives it.
  auto helper = frontend::DebugHelper::Open(LogFolder(), [&] { return now; });
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->path(), engine::Files::Join(LogFolder(), "Log20261218090507.txt"));
  now = At(9, 5, 8, 250);
  engine::Log::Error("boom");
  engine::Log::Warning("careful");
  engine::Log::Info("plain");
  helper->Refresh();
  std::vector<std::string> lines = Lines(helper->path());
  // The start-up lines keep the opening time although the clock has moved on by the time of the
  // refresh. Fractions are shown in hundredths, so 250 ms reads as .25, and only the error has ==>
  // added to its text.
  std::vector<std::string> expected = {"[烽烟] - 2026/12/18 09:05:07",          "09:05:07.00-[Log]日志系统已启动",
                                       "09:05:07.00-[Log]当前客户端版本:1.0.0", "09:05:08.25-[Error]boom==>",
                                       "09:05:08.25-[Warning]careful",          "09:05:08.25-[Log]plain"};
  EXPECT_EQ(lines, expected);
  // A second file log in the same run is refused; the first goes on.
  EXPECT_EQ(frontend::DebugHelper::Open(folder_.File("Other")), nullptr);
  engine::Log::Info("still here");
  helper->Refresh();
  EXPECT_EQ(Lines(helper->path()).back(), "09:05:08.25-[Log]still here");
}

TEST_F(DebugHelperTest, MessagesOfAWorkerThreadAreWrittenInTheOrderTheyWereCaptured) {
  auto helper = frontend::DebugHelper::Open(LogFolder());
  ASSERT_NE(helper, nullptr);
  // Brings the start-up lines into the file first, so that the count taken next leaves exactly the
  // 200 + 50 new messages to be added.
  helper->Refresh();
  size_t before = Lines(helper->path()).size();
  std::thread worker([] {
    for (int i = 0; i < 200; ++i) engine::Log::Info("worker " + std::to_string(i));
  });
  // Runs alongside the worker, so the mix of the two differs from run to run. The check below
  // therefore follows the order within each thread and not between them.
  for (int i = 0; i < 50; ++i) engine::Log::Info("main " + std::to_string(i));
  worker.join();
  helper->Refresh();
  std::vector<std::string> lines = Lines(helper->path());
  ASSERT_EQ(lines.size(), before + 250);
  int nextWorker = 0;
  int nextMain = 0;
  for (size_t i = before; i < lines.size(); ++i) {
    // Cuts off the time and level: "09:05:08.25-[Log]main 3" becomes "main 3".
    std::string message = lines[i].substr(lines[i].find(']') + 1);
    if (message.rfind("worker ", 0) == 0) {
      EXPECT_EQ(message, "worker " + std::to_string(nextWorker++));
    } else {
      EXPECT_EQ(message, "main " + std::to_string(nextMain++));
    }
  }
  // With 250 new lines in total, 200 from the worker leave 50 for the main thread, so neither
  // count can fall short unnoticed.
  EXPECT_EQ(nextWorker, 200);
}

TEST_F(DebugHelperTest, WithTheDiagnosticsOffNoFolderFileOrViewerIsMade) {
  engine::App app(engine::AppConfig::Headless());
  frontend::GameMainOptions options;
  options.logEnabled = false;
  options.logFolder = LogFolder();
  frontend::GameMain* main = frontend::GameMain::Create(options);
  app.Step(5);
  engine::Log::Info("a plain line");
  // One more frame after the message gives a viewer the chance to appear if the message could
  // bring one up.
  app.Step(1);
  EXPECT_EQ(main->debugHelper(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(LogFolder()));
  EXPECT_EQ(engine::World::Instance().FindObject("LogViewer"), nullptr);
  EXPECT_EQ(engine::World::Instance().FindFirst<frontend::DebugUI>(), nullptr);
  EXPECT_EQ(engine::Log::Filter(), engine::LogLevel::Error);
}

TEST_F(DebugHelperTest, WithTheDiagnosticsOnTheViewerShowsTheLinesAndTheFrameRateLineRuns) {
  engine::App app(engine::AppConfig::Headless());
  frontend::GameMainOptions options;
  options.logEnabled = true;
  options.logFolder = LogFolder();
  frontend::GameMain* main = frontend::GameMain::Create(options);
  ASSERT_NE(main->debugHelper(), nullptr);
  engine::Log::Info("shown on screen");
  // At 60 frames a second, 30 frames make half a second, so 31 go just past it. The pause check at
  // the end depends on this.
  app.Step(31);
  auto* viewer = engine::World::Instance().FindObject("LogViewer");
  ASSERT_NE(viewer, nullptr);
  auto* lines = viewer->GetBehaviourInChildren<engine::ui::Text>();
  ASSERT_NE(lines, nullptr);
  EXPECT_NE(lines->text().find("shown on screen"), std::string::npos);
  auto* rate = engine::World::Instance().FindFirst<frontend::DebugUI>();
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(rate->fps->text(), "60.00");
  EXPECT_EQ(rate->version->text(), "1.0.0");
  // Past the first half second a pause notice says the run is "init".
  engine::LogCapture capture;
  // Clearing the flag first shows that the notice works the state out afresh from the time already
  // run.
  main->isInit = false;
  main->OnPauseNotice(true);
  EXPECT_TRUE(capture.Contains("OnApplicationPause:True,init:True"));
}

TEST_F(DebugHelperTest, APauseWithinTheFirstHalfSecondIsNotYetInit) {
  engine::App app(engine::AppConfig::Headless());
  frontend::GameMainOptions options;
  options.logEnabled = false;
  frontend::GameMain* main = frontend::GameMain::Create(options);
  engine::LogCapture capture;
  // Ten frames are about 0.17 seconds, well inside the first half second. They run under the
  // capture, so they must log nothing for the count of two below to hold.
  app.Step(10);
  main->OnPauseNotice(true);
  // No frame runs between the two notices, so init turns from False to True through the notices
  // themselves and not because time has passed.
  main->OnPauseNotice(false);
  auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 2u);
  // Only the start of the message is compared, since the time at its end is not fixed by this
  // test.
  EXPECT_EQ(entries[0].message.rfind("OnApplicationPause:True,init:False,time:", 0), 0u) << entries[0].message;
  EXPECT_EQ(entries[1].message.rfind("OnApplicationPause:False,init:True,time:", 0), 0u) << entries[1].message;
}

TEST_F(DebugHelperTest, ALogFolderThatCannotBeMadeLeavesTheGameRunningWithoutDiagnostics) {
  // A plain file takes the place of the parent folder, so a folder beneath it cannot be created.
  ASSERT_TRUE(engine::Files::WriteText(folder_.File("blocker"), "a file, not a folder"));
  engine::App app(engine::AppConfig::Headless());
  frontend::GameMainOptions options;
  options.logEnabled = true;
  options.logFolder = folder_.File("blocker/Log");
  frontend::GameMain* main = frontend::GameMain::Create(options);
  app.Step(10);
  EXPECT_EQ(main->debugHelper(), nullptr);
  EXPECT_EQ(engine::World::Instance().FindObject("LogViewer"), nullptr);
  // The outcome matches that of diagnostics switched off: no helper, no viewer and the filter at
  // Error, with all ten frames still run.
  EXPECT_EQ(engine::Log::Filter(), engine::LogLevel::Error);
  EXPECT_EQ(app.FramesRun(), 10);
}

}  // namespace
