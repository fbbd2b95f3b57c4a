#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using Step = Files::WriteStep;

// Read with the standard library, so a fault in the game's own reading cannot hide one in writing.
std::optional<std::string> Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every name in the folder: files, folders, links (dangling ones too) and hidden names.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Pattern(size_t size, char seed) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(seed + i * 31 + i / 7);
  return s;
}

class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_);
    fs::create_directories(fs::path(victim_).parent_path());
    std::ofstream(victim_) << "precious";
  }
  void TearDown() override {
    Files::SetWriteFaultForTests(Step::None);
    Files::SetTemporarySuffixesForTests({});
  }

  testsupport::TempFolder temp_{"engine_atomic"};
  std::string folder_ = temp_.File("data");
  std::string target_ = temp_.File("data/prefs.txt");
  // Outside the data folder: nothing written into the data folder may ever reach it.
  std::string victim_ = temp_.File("outside/victim.txt");
};

TEST_F(AtomicWriteTest, ReplacesTheWholeFileAndLeavesNothingElse) {
  struct Case {
    const char* name;
    std::string data;
  };
  const Case cases[] = {
      {"empty", ""},
      {"text with zero bytes", std::string("a\0b\0\n", 5)},
      {"several megabytes", Pattern(3 << 20, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Files::WriteAtomic(target_, std::string_view("the old file, longer than some of the new ones")));
    ASSERT_TRUE(Files::WriteAtomic(target_, c.data));
    EXPECT_EQ(Contents(target_), c.data);
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"prefs.txt"});
  }

  // Bytes as well as text, into folders that do not exist yet.
  const std::vector<uint8_t> bytes{0, 255, 1, 254};
  std::string deep = temp_.File("data/new/deeper/save.bin");
  ASSERT_TRUE(Files::WriteAtomic(deep, std::span<const uint8_t>(bytes)));
  EXPECT_EQ(Contents(deep), std::string("\0\xff\x01\xfe", 4));
  EXPECT_EQ(Entries(temp_.File("data/new/deeper")), std::vector<std::string>{"save.bin"});
}

// Temporary files that a killed write left behind go at start-up once they are an hour old; a write that
// may still be running keeps its own, and nothing else in the folder is touched.
TEST_F(AtomicWriteTest, StaleTemporariesOfInterruptedWritesAreRemoved) {
  const std::string folder = temp_.File("Saves");
  ASSERT_TRUE(Files::CreateFolder(folder));
  struct Case {
    const char* name;
    bool old;
    bool removed;
  };
  const Case cases[] = {
      {".MORVU01.SAV.Ab3dEf9hIj0K", true, true},
      {".Time1.Data.zzzzzzzzzzzz", true, true},
      {".MORVU02.SAV.Ab3dEf9hIj0K", false, false},  // a write of a running game may own it
      {"MORVU01.SAV", true, false},
      {".hidden", true, false},
      {".MORVU01.SAV.short", true, false},
      {".MORVU01.SAV.Ab3dEf9hIj0-", true, false},
  };
  const auto hourAndMinuteAgo = fs::file_time_type::clock::now() - std::chrono::minutes(61);
  for (const Case& c : cases) {
    const std::string path = Files::Join(folder, c.name);
    ASSERT_TRUE(Files::WriteText(path, "x"));
    if (c.old) fs::last_write_time(path, hourAndMinuteAgo);
  }
  // A link named like a temporary stays, and so does the file it points to.
  const std::string target = temp_.File("target");
  ASSERT_TRUE(Files::WriteText(target, "keep"));
  fs::create_symlink(target, Files::Join(folder, ".MORVU03.SAV.Ab3dEf9hIj0K"));
  EXPECT_TRUE(Files::IsTemporaryName(".MORVU03.SAV.Ab3dEf9hIj0K"));

  EXPECT_EQ(Files::RemoveStaleTemporaries(folder, std::chrono::hours(1)), 2);
  for (const Case& c : cases) EXPECT_EQ(Files::FileExists(Files::Join(folder, c.name)), !c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(Files::Join(folder, ".MORVU03.SAV.Ab3dEf9hIj0K")));
  EXPECT_EQ(*Files::ReadText(target), "keep");
  EXPECT_EQ(Files::RemoveStaleTemporaries(temp_.File("missing"), std::chrono::hours(1)), 0);
}

TEST_F(AtomicWriteTest, NamesThatLeaveTheTemporaryNameLittleRoom) {
  // The longest name a folder takes: the temporary name beside it must still fit.
  const std::string longName(255, 'n');
  ASSERT_TRUE(Files::WriteAtomic(Files::Join(folder_, longName), std::string_view("long")));
  EXPECT_EQ(Contents(Files::Join(folder_, longName)), "long");
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{longName});

  // A bare file name lands in the working folder, and so does its temporary file.
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  const bool written = Files::WriteAtomic("here.txt", std::string_view("here"));
  fs::current_path(before);
  ASSERT_TRUE(written);
  EXPECT_EQ(Contents(Files::Join(folder_, "here.txt")), "here");
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"here.txt", longName}));
}

TEST_F(AtomicWriteTest, LinksPlantedAtGuessableTemporaryNamesAreLeftAlone) {
  ASSERT_TRUE(Files::WriteAtomic(target_, std::string_view("old")));
  // The fixed name older versions wrote through, and names a guesser might try next.
  const std::vector<std::string> planted = {"prefs.txt.tmp",           ".prefs.txt.tmp",          ".prefs.txt.XXXXXX",
                                            ".prefs.txt.000000000000", ".prefs.txt.AAAAAAAAAAAA", "prefs.txt~",
                                            ".prefs.txt.swp"};
  for (const std::string& name : planted) fs::create_symlink(victim_, Files::Join(folder_, name));

  for (int i = 0; i < 20; ++i) ASSERT_TRUE(Files::WriteAtomic(target_, "new " + std::to_string(i)));
  EXPECT_EQ(Contents(target_), "new 19");
  EXPECT_EQ(Contents(victim_), "precious");
  for (const std::string& name : planted) {
    std::string link = Files::Join(folder_, name);
    EXPECT_TRUE(fs::is_symlink(link)) << name;
    EXPECT_EQ(fs::read_symlink(link), victim_) << name;
  }
  std::vector<std::string> expected = planted;
  expected.push_back("prefs.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(folder_), expected);
}

TEST_F(AtomicWriteTest, ATakenTemporaryNameIsPassedOverNeverWrittenThrough) {
  ASSERT_TRUE(Files::WriteAtomic(target_, std::string_view("old")));
  // The first names drawn are already there: links to a file and to nothing (following that one
  // would create a file outside), and another writer's temporary file.
  const std::string created = temp_.File("outside/created.txt");
  fs::create_symlink(victim_, Files::Join(folder_, ".prefs.txt.link"));
  fs::create_symlink(created, Files::Join(folder_, ".prefs.txt.dangling"));
  std::ofstream(Files::Join(folder_, ".prefs.txt.taken")) << "another writer's";
  Files::SetTemporarySuffixesForTests({"link", "dangling", "taken", "free"});

  ASSERT_TRUE(Files::WriteAtomic(target_, std::string_view("new")));
  EXPECT_EQ(Contents(target_), "new");
  EXPECT_EQ(Contents(victim_), "precious");
  EXPECT_FALSE(fs::exists(fs::symlink_status(created)));
  EXPECT_EQ(Contents(Files::Join(folder_, ".prefs.txt.taken")), "another writer's");
  EXPECT_EQ(Entries(folder_),
            (std::vector<std::string>{".prefs.txt.dangling", ".prefs.txt.link", ".prefs.txt.taken", "prefs.txt"}));
}

TEST_F(AtomicWriteTest, ATargetThatIsALinkIsReplacedByTheFileNotFollowed) {
  struct Case {
    const char* name;
    std::string pointsAt;
  };
  const Case cases[] = {
      {"link to a file", victim_},
      {"dangling link", temp_.File("outside/missing.txt")},
      {"link into the data folder", Files::Join(folder_, "real.txt")},
  };
  std::ofstream(Files::Join(folder_, "real.txt")) << "real";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(target_);
    fs::create_symlink(c.pointsAt, target_);
    ASSERT_TRUE(Files::WriteAtomic(target_, std::string_view("new")));
    EXPECT_EQ(fs::symlink_status(target_).type(), fs::file_type::regular);
    EXPECT_EQ(Contents(target_), "new");
  }
  EXPECT_EQ(Contents(victim_), "precious");
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp_.File("outside/missing.txt"))));
  EXPECT_EQ(Contents(Files::Join(folder_, "real.txt")), "real");
  EXPECT_EQ(Entries(folder_), (std::vector<std::string>{"prefs.txt", "real.txt"}));
}

TEST_F(AtomicWriteTest, AFaultAtAnyStepBeforeTheRenameKeepsTheOldFileAndNoTemporaryFile) {
  const std::string oldData = Pattern(200000, 'o');
  const std::string newData = Pattern(300000, 'n');
  const std::pair<Step, const char*> steps[] = {{Step::Open, "open"},
                                                {Step::Write, "write"},
                                                {Step::FileSync, "flush"},
                                                {Step::Close, "close"},
                                                {Step::Rename, "rename"}};
  for (const auto& [step, stepName] : steps) {
    SCOPED_TRACE(stepName);
    for (bool oldFile : {true, false}) {
      SCOPED_TRACE(oldFile ? "over an old file" : "no file yet");
      fs::remove(target_);
      if (oldFile) {
        ASSERT_TRUE(Files::WriteAtomic(target_, oldData));
      }
      Files::SetWriteFaultForTests(step);
      LogCapture log;
      EXPECT_FALSE(Files::WriteAtomic(target_, newData));
      Files::SetWriteFaultForTests(Step::None);
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
      if (oldFile) {
        EXPECT_EQ(Contents(target_), oldData);
        EXPECT_EQ(Entries(folder_), std::vector<std::string>{"prefs.txt"});
      } else {
        EXPECT_TRUE(Entries(folder_).empty());
      }
    }
  }
}

TEST_F(AtomicWriteTest, AFaultAtTheNthCallOfAStepStrikesThatCallOnlyAndIsTold) {
  const std::string oldData = Pattern(1000, 'o');
  const std::string newData = Pattern(3 * Files::kWritePiece + 100, 'n');  // four write calls
  ASSERT_TRUE(Files::WriteAtomic(target_, oldData));
  const std::pair<Step, int> faults[] = {{Step::Open, 1},     {Step::Write, 1}, {Step::Write, 4}, {Step::ShortWrite, 2},
                                         {Step::FileSync, 1}, {Step::Close, 1}, {Step::Rename, 1}};
  for (const auto& [step, nth] : faults) {
    SCOPED_TRACE(static_cast<int>(step));
    SCOPED_TRACE(nth);
    Files::SetWriteFaultForTests(step, nth);
    LogCapture log;
    Files::WriteOutcome outcome = Files::WriteAtomicTold(target_, newData);
    EXPECT_FALSE(outcome.written);
    EXPECT_NE(outcome.error.find("cannot write " + target_), std::string::npos) << outcome.error;
    EXPECT_TRUE(log.Contains(outcome.error));
    EXPECT_EQ(Contents(target_), oldData);
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"prefs.txt"});
    // The fault has struck; the next write goes through.
    if (step == Step::ShortWrite) {
      EXPECT_NE(outcome.error.find("No space left"), std::string::npos) << outcome.error;
    }
    EXPECT_TRUE(Files::WriteAtomic(target_, oldData));
  }
  // A fault on a call that never comes leaves the write alone.
  Files::SetWriteFaultForTests(Step::Write, 5);
  EXPECT_TRUE(Files::WriteAtomicTold(target_, newData).written);
  EXPECT_EQ(Contents(target_), newData);
  Files::SetWriteFaultForTests(Step::FolderSync, 1);
  Files::WriteOutcome outcome = Files::WriteAtomicTold(target_, oldData);
  EXPECT_TRUE(outcome.written);
  EXPECT_NE(outcome.warning.find("cannot flush its folder"), std::string::npos);
}

TEST_F(AtomicWriteTest, AFaultFlushingTheFolderComesAfterTheNewFileIsInPlace) {
  ASSERT_TRUE(Files::WriteAtomic(target_, std::string_view("old")));
  Files::SetWriteFaultForTests(Step::FolderSync);
  LogCapture log;
  EXPECT_TRUE(Files::WriteAtomic(target_, std::string_view("new")));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(Contents(target_), "new");
  EXPECT_EQ(Entries(folder_), std::vector<std::string>{"prefs.txt"});
}

TEST_F(AtomicWriteTest, RealFailuresKeepEverythingAsItWas) {
  // A regular file where a folder should be: neither the folder nor the temporary file can be made.
  std::ofstream(Files::Join(folder_, "blocker")) << "blocker";
  // An existing folder at the target: the rename fails after the temporary file is written.
  fs::create_directories(Files::Join(folder_, "occupied/inside"));
  const std::vector<std::string> before = Entries(folder_);

  for (const std::string& path :
       {Files::Join(folder_, "blocker/prefs.txt"), Files::Join(folder_, "occupied"), folder_ + "/", folder_ + "/.."}) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(path, std::string_view("new")));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Entries(folder_), before);
    EXPECT_EQ(Contents(Files::Join(folder_, "blocker")), "blocker");
    EXPECT_EQ(Entries(Files::Join(folder_, "occupied")), std::vector<std::string>{"inside"});
  }
  EXPECT_EQ(Entries(temp_.Path()), (std::vector<std::string>{"data", "outside"}));
}

}  // namespace
