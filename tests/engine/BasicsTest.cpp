/*
 * Checks the engine's basic helpers one by one: random draws, the log, file handling, text assets,
 * number text and parallel loops. The tests share no objects, but several change settings that
 * belong to the whole process, namely the shared random seed, the log filter, the text asset root,
 * the C locale and the worker limit. The asset root, the locale and the worker limit are put back
 * at the end of their tests, so a new early exit there would leak the changed setting into later
 * tests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Parallel.h"
#include "engine/Random.h"

namespace {

using namespace engine;

TEST(Random, IntegerRangesExcludeTheUpperBoundAndEmptyRangesGiveLower) {
  Rng rng(42);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 5000; ++i) {
    int v = rng.Range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ++seen[v];
  }
  // An even spread gives about 1000 hits per value, so 800 leaves ample room for chance, and the
  // fixed seed makes the outcome repeatable.
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(rng.Range(7, 7), 7);
  EXPECT_EQ(rng.Range(7, 3), 7);
  EXPECT_EQ(rng.Range(-3, -2), -3);
  EXPECT_EQ(rng.Below(0), 0);
}

TEST(Random, FloatRangesStayInsideBothEndsAndCirclePointsInsideTheCircle) {
  Rng rng(1);
  for (int i = 0; i < 2000; ++i) {
    float f = rng.Range(-2.5f, 4.0f);
    ASSERT_GE(f, -2.5f);
    // The upper end itself is allowed here, unlike in the integer form.
    ASSERT_LE(f, 4.0f);
    Vec2 p = rng.InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
  }
  EXPECT_EQ(rng.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, SameSeedSameSequenceAndShufflesArePermutations) {
  Random::Seed(99);
  std::vector<int> a;
  for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
  Random::Seed(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[i]);

  std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  Random::Shuffle(items);
  // Sorting undoes the shuffle, so a lost or doubled item shows up whatever order came out.
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Log, FilterAndListenersFromOtherThreads) {
  LogCapture capture;
  Log::Warning("first");
  std::thread t([] { Log::Error("from a worker"); });
  // The join makes sure the worker's message has been logged before the checks look for it.
  t.join();
  Log::SetFilter(LogLevel::Error);
  Log::Info("dropped");
  Log::Warning("dropped too");
  EXPECT_TRUE(capture.Contains("first"));
  EXPECT_TRUE(capture.Contains("from a worker"));
  // Covers both filtered messages, since "dropped" is also part of "dropped too".
  EXPECT_FALSE(capture.Contains("dropped"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_EQ(LogLevelName(LogLevel::Warning), "WARNING");
}

// Each test works in a fresh temporary folder.
class FilesTest : public ::testing::Test {
 protected:
  testsupport::TempFolder temp_{"engine_files"};
  // Must stay below temp_: members are initialised in declaration order, and this one reads the
  // folder's path.
  std::string root_ = temp_.Path();
};

TEST_F(FilesTest, FoldersFilesTextAndBytes) {
  std::string folder = Files::Join(root_, "a/b");
  EXPECT_FALSE(Files::FolderExists(folder));
  EXPECT_TRUE(Files::CreateFolder(folder));
  std::string path = Files::Join(folder, "x.txt");
  EXPECT_FALSE(Files::ReadText(path).has_value());
  ASSERT_TRUE(Files::WriteText(path, "汉字 text"));
  EXPECT_EQ(*Files::ReadText(path), "汉字 text");
  EXPECT_FALSE(Files::FileExists(path + ".tmp"));
  std::vector<uint8_t> bytes{0, 1, 255, 0, 7};
  ASSERT_TRUE(Files::WriteBytes(Files::Join(folder, "y.bin"), bytes));
  EXPECT_EQ(*Files::ReadBytes(Files::Join(folder, "y.bin")), bytes);
  EXPECT_EQ(Files::ListFiles(folder), (std::vector<std::string>{"x.txt", "y.bin"}));
  EXPECT_TRUE(Files::DeleteFile(path));
  EXPECT_FALSE(Files::FileExists(path));
  // The folder still holds a/b/y.bin, so the delete has to take nested contents along.
  EXPECT_TRUE(Files::DeleteFolder(root_));
  EXPECT_FALSE(Files::FolderExists(folder));
}

TEST_F(FilesTest, MoveRenamesOverTheTargetAndRefusesWhatIsNoFile) {
  std::string a = Files::Join(root_, "a.png"), b = Files::Join(root_, "b.png");
  ASSERT_TRUE(Files::WriteText(a, "new"));
  ASSERT_TRUE(Files::WriteText(b, "old"));
  EXPECT_TRUE(Files::Move(a, b));
  EXPECT_FALSE(Files::FileExists(a));
  EXPECT_EQ(*Files::ReadText(b), "new");

  LogCapture capture;
  EXPECT_FALSE(Files::Move(a, Files::Join(root_, "c.png")));  // the source is gone
  std::string folder = Files::Join(root_, "sub");
  ASSERT_TRUE(Files::CreateFolder(folder));
  EXPECT_FALSE(Files::Move(b, folder));  // a folder is never replaced
  EXPECT_FALSE(Files::Move(folder, Files::Join(root_, "d")));
  EXPECT_EQ(*Files::ReadText(b), "new");
  EXPECT_TRUE(Files::FolderExists(folder));
  // One warning for each of the three refused moves; the capture starts after the successful one.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 3);
}

TEST_F(FilesTest, TextAssetsStayInsideTheirRoot) {
  Files::CreateFolder(Files::Join(root_, "assets/INI"));
  Files::WriteText(Files::Join(root_, "assets/INI/SETUP"), "[SYSTEM]");
  // Lies one level above the asset root, so "../secret" and "INI/../../secret" lead to a real file
  // and can fail only by being refused.
  Files::WriteText(Files::Join(root_, "secret"), "no");
  std::string old = TextAssets::Root();
  TextAssets::SetRoot(Files::Join(root_, "assets"));
  EXPECT_EQ(TextAssets::Read("INI/SETUP").value_or(""), "[SYSTEM]");
  LogCapture quiet;
  for (const char* bad : {"../secret", "/etc/passwd", "INI\\SETUP", "INI/../../secret", "", "INI//SETUP", "C:/x"})
    EXPECT_FALSE(TextAssets::Read(bad).has_value()) << bad;
  TextAssets::SetRoot(old);
}

TEST(NumberText, WritesAndReadsTheEnUsFormWhateverTheLocale) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale, if the machine has one
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatFloat(2.0f), "2");
  // 1234567.125 is exact in binary, a true tie, and it must round away from zero.
  EXPECT_EQ(FormatFixed(1234567.125, 2), "1234567.13");
  // A value that rounds to zero loses its minus sign.
  EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
  // The float nearest 1.005 lies slightly below it, hence 1.00 and not 1.01.
  EXPECT_EQ(FormatVector(Vec2{1.005f, -3.5f}), "(1.00, -3.50)");
  EXPECT_EQ(FormatVector(Vec3{0, 2, -6.5f}), "(0.00, 2.00, -6.50)");
  EXPECT_EQ(ParseFloat(" 3.25 ").value_or(0), 3.25f);
  EXPECT_EQ(ParseInt("-17").value_or(0), -17);
  EXPECT_EQ(ParseInt("+4").value_or(0), 4);
  for (const char* bad : {"", "3,5", "1 2", "abc", "12x", "1.5"}) EXPECT_FALSE(ParseInt(bad).has_value()) << bad;
  EXPECT_FALSE(ParseFloat("3,5").has_value());
  std::setlocale(LC_ALL, "C");
}

TEST(Parallel, ForCoversEveryIndexOnceWithAnyWorkerCount) {
  for (int workers : {1, 4, 0}) {
    int old = Parallel::SetMaxWorkers(workers);
    std::vector<std::atomic<int>> hits(10000);
    Parallel::For(10000, 64, [&](int begin, int end) {
      // Ranges may run on several threads at once, so the counters are atomic; end is exclusive.
      for (int i = begin; i < end; ++i) hits[i].fetch_add(1);
    });
    // An index left out would show 0 and one covered by two ranges 2.
    for (auto& h : hits) ASSERT_EQ(h.load(), 1);
    Parallel::SetMaxWorkers(old);
  }
  int calls = 0;
  Parallel::For(0, 1, [&](int, int) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
