/*
 * Checks the preferences store: typed values in memory, their tab-separated text file, and what
 * becomes of both when the file is damaged, blocked or shared. A store loads its file when it is
 * constructed and writes it only on Save, so the tests save through one store and construct
 * another on the same path to see what reached the disk. LogCapture is opened just before the step
 * whose warnings are counted. The last test forks two writer processes and reads the file while
 * they replace it.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

using namespace engine;

class PreferencesTest : public ::testing::Test {
 protected:
  // The order of these three members matters: path_ is built from root_, and root_ from temp_.
  testsupport::TempFolder temp_{"engine_prefs"};
  std::string root_ = temp_.Path();
  // The settings folder does not exist at first, so a plain Save has to create it.
  std::string path_ = Files::Join(root_, "settings/prefs.txt");
};

TEST_F(PreferencesTest, KeysHoldOneKindOfValueAndAreCaseSensitive) {
  Preferences prefs;
  EXPECT_EQ(prefs.GetInt("GameSpeed"), 0);
  EXPECT_EQ(prefs.GetInt("GameSpeed", 1), 1);
  EXPECT_FALSE(prefs.HasKey("GameSpeed"));

  prefs.SetInt("GameSpeed", 7);
  prefs.SetFloat("MusicVolume", 0.25f);
  EXPECT_EQ(prefs.GetInt("GameSpeed", 1), 7);
  EXPECT_FALSE(prefs.HasKey("gamespeed"));
  EXPECT_EQ(prefs.GetInt("gamespeed", -1), -1);
  // Asking for the other kind gives the fallback, not a converted value.
  EXPECT_EQ(prefs.GetFloat("GameSpeed", 9.5f), 9.5f);
  // The mismatch falls back in this direction as well: 0.25 is not cut to 0.
  EXPECT_EQ(prefs.GetInt("MusicVolume", 3), 3);
  EXPECT_EQ(prefs.GetFloat("MusicVolume"), 0.25f);

  prefs.SetFloat("GameSpeed", 2.5f);  // replaces the integer
  // A key has one slot whatever the kind, so setting the float removed the integer 7.
  EXPECT_EQ(prefs.GetInt("GameSpeed", -1), -1);
  EXPECT_EQ(prefs.GetFloat("GameSpeed"), 2.5f);

  prefs.DeleteKey("GameSpeed");
  // Deleting an unknown key is allowed and leaves the count alone: only MusicVolume remains.
  prefs.DeleteKey("NoSuchKey");
  EXPECT_FALSE(prefs.HasKey("GameSpeed"));
  EXPECT_EQ(prefs.Count(), 1);
  prefs.DeleteAll();
  EXPECT_EQ(prefs.Count(), 0);
}

TEST_F(PreferencesTest, SavedValuesReadBackExactlyWithTheirKind) {
  LogCapture log;
  {
    Preferences prefs(path_);  // no file yet: empty, and quietly so
    EXPECT_EQ(prefs.Count(), 0);
    prefs.SetInt("GameSpeed", 1);
    prefs.SetInt("Min", INT_MIN);
    prefs.SetInt("Max", INT_MAX);
    prefs.SetFloat("MusicVolume", 0.1f);
    prefs.SetFloat("Tiny", -1.0e-7f);
    prefs.SetFloat("Whole", 2.0f);
    prefs.SetInt("难度", 2);
    // Tab separates the fields and a line end closes the entry, so keys holding them survive only
    // if they are escaped in the file.
    prefs.SetInt("tab\there", 3);
    prefs.SetInt("line\nbreak\r", 4);
    // A real backslash followed by t; it must not come back as a tab.
    prefs.SetInt("back\\slash\\t", 5);
    prefs.SetInt("a = b # c", 6);
    // The empty key is a key like others and counts towards the 12 below.
    prefs.SetInt("", 7);
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_FALSE(Files::FileExists(path_ + ".tmp"));
  // The listing would also show a temporary file left under some other name.
  EXPECT_EQ(Files::ListFiles(Files::Join(root_, "settings")), std::vector<std::string>{"prefs.txt"});
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);

  std::string text = *Files::ReadText(path_);
  // The float is written in short form, 0.1 and not 0.100000001, yet must read back to the same
  // bits, which the exact comparisons below check.
  EXPECT_NE(text.find("float\tMusicVolume\t0.1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("int\t难度\t2\n"), std::string::npos) << text;

  Preferences back(path_);
  EXPECT_EQ(back.Count(), 12);
  EXPECT_EQ(back.GetInt("GameSpeed"), 1);
  EXPECT_EQ(back.GetInt("Min"), INT_MIN);
  EXPECT_EQ(back.GetInt("Max"), INT_MAX);
  EXPECT_EQ(back.GetFloat("MusicVolume"), 0.1f);
  EXPECT_EQ(back.GetFloat("Tiny"), -1.0e-7f);
  EXPECT_EQ(back.GetFloat("Whole"), 2.0f);
  EXPECT_EQ(back.GetInt("Whole", -1), -1);  // still a float although written "2"
  EXPECT_EQ(back.GetInt("难度"), 2);
  EXPECT_EQ(back.GetInt("tab\there"), 3);
  EXPECT_EQ(back.GetInt("line\nbreak\r"), 4);
  EXPECT_EQ(back.GetInt("back\\slash\\t"), 5);
  EXPECT_EQ(back.GetInt("a = b # c"), 6);
  EXPECT_EQ(back.GetInt("", -1), 7);

  // A deleted key stays deleted after the next save.
  back.DeleteKey("GameSpeed");
  ASSERT_TRUE(back.Save());
  EXPECT_FALSE(Preferences(path_).HasKey("GameSpeed"));
}

TEST_F(PreferencesTest, DamagedLinesAreSkippedAndTheRestKept) {
  // Holds a zero byte in the middle, so it is appended with an explicit length; the - 1 leaves out
  // only the terminator that ends the literal.
  const char garbageLine[] = "\x01\x02garbage\0\x7f\n";
  std::string text =
      "# header\n"
      "int\tGameSpeed\t7\r\n"  // Windows line end
      "\n"
      "float\tMusicVolume\t0.35\n"
      "int\tHalf\t1.5\n"     // fraction in an integer
      "float\tComma\t0,5\n"  // not en-US
      "double\tKind\t1\n"    // unknown kind
      "int\tNoValue\t\n"
      "int\tToo\tmany\t1\n"
      "int\tBad\\escape\t1\n"
      "int\t\xFF\xFE\t1\n"        // not UTF-8
      "int\tBig\t99999999999\n";  // out of range
  text.append(garbageLine, sizeof garbageLine - 1);
  text +=
      "int\tGameSpeed\t8\n"  // a later line wins
      "int\tFaceNew\t1\n"
      "float\tSoundVol";  // cut off mid-line
  ASSERT_TRUE(Files::WriteText(path_, text));
  LogCapture log;
  Preferences prefs(path_);
  EXPECT_EQ(prefs.GetInt("GameSpeed"), 8);
  EXPECT_EQ(prefs.GetFloat("MusicVolume"), 0.35f);
  EXPECT_EQ(prefs.GetInt("FaceNew"), 1);
  // GameSpeed, MusicVolume and FaceNew; the repeated GameSpeed counts once.
  EXPECT_EQ(prefs.Count(), 3);
  // Ten lines are damaged, but only five warnings are required, because warnings for single lines
  // may be limited; the next test allows six at most.
  EXPECT_GE(log.Count(LogLevel::Warning), 5);
  EXPECT_TRUE(log.Contains("line 5 of"));

  // Saving writes only what was readable; the damage is gone from the file.
  ASSERT_TRUE(prefs.Save());
  // A new capture, so that only warnings from reading the rewritten file are counted.
  LogCapture quiet;
  EXPECT_EQ(Preferences(path_).Count(), 3);
  EXPECT_EQ(quiet.Count(LogLevel::Warning), 0);
}

TEST_F(PreferencesTest, AFileOfGarbageGivesAFewWarningsAndAnEmptyStore) {
  std::string garbage;
  // The only line end is the last character, so this gives exactly 2000 bad lines.
  for (int i = 0; i < 2000; ++i) garbage += "\x89PNG\x1a\xff\xfe nonsense\n";
  ASSERT_TRUE(Files::WriteText(path_, garbage));
  LogCapture log;
  Preferences prefs(path_);
  EXPECT_EQ(prefs.Count(), 0);
  EXPECT_LE(log.Count(LogLevel::Warning), 6);
  // The total covers all the bad lines, including those that got no warning of their own.
  EXPECT_TRUE(log.Contains("skipped 2000 unreadable lines"));
}

// A line longer than any setting is skipped without being kept, wherever it stands and however long.
TEST_F(PreferencesTest, AnOverLongLineIsSkippedAndTheLinesAroundItKept) {
  struct Case {
    const char* label;
    size_t length;
    bool lastLine;  // the long line ends the file with no line end
  };
  const Case cases[] = {
      {"just over the cap", 4097, false},
      {"across many read pieces", size_t{3} << 20, false},
      {"at the end without a line end", size_t{1} << 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = "int\tBefore\t1\n";
    // So many sevens would be out of range for an integer anyway, so the missing key alone proves
    // little; the message about an over-long line shows which check refused it.
    text += "int\tLong\t" + std::string(c.length, '7');
    if (!c.lastLine) text += "\nint\tAfter\t2\n";
    ASSERT_TRUE(Files::WriteText(path_, text));
    LogCapture log;
    Preferences prefs(path_);
    EXPECT_EQ(prefs.GetInt("Before"), 1);
    EXPECT_FALSE(prefs.HasKey("Long"));
    // With lastLine set no After entry was written, so the fallback -1 is the right answer.
    EXPECT_EQ(prefs.GetInt("After", -1), c.lastLine ? -1 : 2);
    EXPECT_TRUE(log.Contains("skipped over-long line 2 of"));
    // One warning for the line, however many pieces it was read in.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
  // A line of a setting's own size is read.
  ASSERT_TRUE(Files::WriteText(path_, "int\tKey\t" + std::string(4000, '0') + "5\n"));
  // This line is 8 + 4000 + 1 = 4009 characters and must be read, while the first case above, 9 +
  // 4097 = 4106, must not: the cap has to stay between them. The leading zeros do not count as
  // overflow.
  EXPECT_EQ(Preferences(path_).GetInt("Key"), 5);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndTheValues) {
  Preferences first(path_);
  first.SetInt("GameSpeed", 3);
  ASSERT_TRUE(first.Save());

  // The target is turned into a folder, so the rename cannot replace it.
  std::string blocked = Files::Join(root_, "blocked");
  // The inner folder is looked for again afterwards, to show that the failed save did not clear
  // the target away.
  ASSERT_TRUE(Files::CreateFolder(Files::Join(blocked, "inside")));
  Preferences prefs(blocked);
  prefs.SetInt("GameSpeed", 5);
  // Opened after the store is constructed on a folder, so the error counted below comes from Save
  // and not from loading.
  LogCapture log;
  EXPECT_FALSE(prefs.Save());
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(prefs.GetInt("GameSpeed"), 5);
  EXPECT_TRUE(Files::FolderExists(Files::Join(blocked, "inside")));

  // A store without a path works in memory but has nowhere to save.
  Preferences unbound;
  unbound.SetInt("x", 1);
  EXPECT_FALSE(unbound.Save());
  EXPECT_EQ(Preferences(path_).GetInt("GameSpeed"), 3);
}

TEST_F(PreferencesTest, ASaveNeverWritesThroughALinkBesideTheFile) {
  std::string outside = Files::Join(root_, "outside.txt");
  ASSERT_TRUE(Files::WriteText(outside, "not a preference"));
  // The link needs its folder to exist, and no Save has run yet to create it.
  ASSERT_TRUE(Files::CreateFolder(Files::Join(root_, "settings")));
  // Where older versions put their temporary file.
  std::filesystem::create_symlink(outside, path_ + ".tmp");

  Preferences prefs(path_);
  prefs.SetInt("GameSpeed", 4);
  ASSERT_TRUE(prefs.Save());
  // The second save meets a file that already exists, with the link still beside it.
  ASSERT_TRUE(prefs.Save());
  // If the file has gone, value_or gives an empty text and the comparison fails, where
  // dereferencing would be undefined.
  EXPECT_EQ(Files::ReadText(outside).value_or(""), "not a preference");
  EXPECT_TRUE(std::filesystem::is_symlink(path_ + ".tmp"));
  EXPECT_EQ(Preferences(path_).GetInt("GameSpeed"), 4);
}

TEST_F(PreferencesTest, TheProcessStoreFollowsItsPath) {
  Preferences seed(path_);
  seed.SetInt("MapCameraSize", 250);
  ASSERT_TRUE(seed.Save());

  // Taken before the path is set: SetPath must reload this same object, so references held
  // elsewhere stay valid and see the new values.
  Preferences& store = Preferences::Instance();
  Preferences::SetPath(path_);
  EXPECT_EQ(&Preferences::Instance(), &store);
  EXPECT_EQ(store.GetInt("MapCameraSize"), 250);
  store.SetInt("MapCameraSize", 300);
  ASSERT_TRUE(Preferences::Instance().Save());
  EXPECT_EQ(Preferences(path_).GetInt("MapCameraSize"), 300);

  Preferences::SetPath(Files::Join(root_, "other.txt"));
  // Switching paths drops the old values instead of carrying them into the new file.
  EXPECT_FALSE(store.HasKey("MapCameraSize"));
  Preferences::SetPath("");
}

// A store whose every key names its writer, big enough to span several disk blocks, so a read
// that mixes two writers' files shows.
Preferences StoreOfWriter(const std::string& path, int writer) {
  Preferences prefs(path);
  // The constructor may have loaded the other writer's keys from the shared file; without this the
  // store would mix both and match neither expected text.
  prefs.DeleteAll();
  for (int i = 0; i < 400; ++i)
    prefs.SetInt("Writer" + std::to_string(writer) + ".Key" + std::to_string(i), writer * 1000 + i);
  return prefs;
}

TEST_F(PreferencesTest, TwoProcessesSavingOneFileNeverTearAReadNorFailASave) {
  constexpr int kSaves = 200;
  std::string texts[2];
  // Each writer's expected text comes from saving its store to a file of its own. This relies on
  // equal contents giving equal bytes whatever the path.
  for (int w = 0; w < 2; ++w) {
    std::string side = Files::Join(root_, "expected" + std::to_string(w) + ".txt");
    ASSERT_TRUE(StoreOfWriter(side, w).Save());
    texts[w] = *Files::ReadText(side);
  }
  // If the two texts were equal, a mixed read could not be told from a whole one.
  ASSERT_NE(texts[0], texts[1]);
  ASSERT_TRUE(StoreOfWriter(path_, 0).Save());  // the file exists from the first read on

  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0) << "fork failed";
    // The child reports through its exit status, 0 when no save failed. It leaves with _exit so
    // that the fixture's destructors do not run there and remove the folder the parent still uses.
    if (writers[w] == 0) {
      Preferences prefs = StoreOfWriter(path_, w);
      int failed = 0;
      for (int i = 0; i < kSaves; ++i) failed += prefs.Save() ? 0 : 1;
      ::_exit(failed == 0 ? 0 : 1);
    }
  }

  // Read for as long as either writer runs; every read must be one writer's whole file.
  int reads = 0;
  int torn = 0;
  std::string firstTorn;
  bool done[2] = {false, false};
  int status[2] = {0, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done[0] || !done[1]) {
    // WNOHANG makes waitpid return 0 while the child runs, so reading goes on. A child can be
    // reaped only once, hence the check of done first.
    for (int w = 0; w < 2; ++w)
      if (!done[w] && ::waitpid(writers[w], &status[w], WNOHANG) == writers[w]) done[w] = true;
    std::optional<std::string> text = Files::ReadText(path_);
    ++reads;
    // A missing file counts as torn too: a save must replace the file in one step, with no moment
    // when the path is empty.
    if (!text || (*text != texts[0] && *text != texts[1])) {
      if (torn++ == 0) firstTorn = text ? text->substr(0, 200) : "(no file)";
    }
    // Writers still running after 60 seconds are killed and then reaped with a blocking wait,
    // which ends the loop. Their status then shows a signal, so the check for a normal exit below
    // fails as well.
    if (std::chrono::steady_clock::now() > deadline) {
      for (int w = 0; w < 2; ++w)
        if (!done[w]) {
          ::kill(writers[w], SIGKILL);
          ::waitpid(writers[w], &status[w], 0);
          done[w] = true;
        }
      ADD_FAILURE() << "the writers did not finish in time";
    }
  }
  for (int w = 0; w < 2; ++w) {
    ASSERT_TRUE(WIFEXITED(status[w])) << "writer " << w << " did not exit normally";
    EXPECT_EQ(WEXITSTATUS(status[w]), 0) << "writer " << w << " had saves that failed";
  }
  EXPECT_EQ(torn, 0) << torn << " of " << reads << " reads were torn; the first began: " << firstTorn;
  // Either writer may have saved last, so both texts are accepted, but not a blend.
  std::string last = *Files::ReadText(path_);
  EXPECT_TRUE(last == texts[0] || last == texts[1]);
}

}  // namespace
