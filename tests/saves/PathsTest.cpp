// The player's data folder on the desktop, and the folders inside it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "saves/Paths.h"

namespace {

using saves::Paths;

// Two halves are checked: how PlatformBase picks a folder from its four arguments, and how the
// folder getters build on the base that SetBase stores. PlatformBase takes the environment values
// as parameters, so the table needs no change to the real environment.
TEST(PathsTest, TheDataFolderFollowsTheXdgRulesAndFallsBackToTheWorkingFolder) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    std::optional<std::string> account;
    const char* folder;
    bool warned;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "/xdg/data/", "/home/a", "/home/b", "/xdg/data/fengyan", false},
      {"XDG_DATA_HOME relative, which the rules ignore", "data", "/home/a", std::nullopt,
       "/home/a/.local/share/fengyan", false},
      {"XDG_DATA_HOME empty", "", "/home/a", std::nullopt, "/home/a/.local/share/fengyan", false},
      {"only HOME", nullptr, "/home/a/", std::nullopt, "/home/a/.local/share/fengyan", false},
      {"no HOME but an account", nullptr, nullptr, "/home/b", "/home/b/.local/share/fengyan", false},
      {"no home at all", nullptr, "", std::nullopt, "/work/run", true},
  };
  for (const Case& c : cases) {
    // The last argument is the working folder, returned as it stands with a warning when nothing
    // else serves. Otherwise the slash at the end of an input is not doubled: "/xdg/data/" gives
    // "/xdg/data/fengyan".
    Paths::PlatformFolder got = Paths::PlatformBase(c.xdg, c.home, c.account, "/work/run");
    EXPECT_EQ(got.folder, c.folder) << c.name;
    EXPECT_EQ(!got.warning.empty(), c.warned) << c.name;
  }
}

TEST(PathsTest, EveryFolderLiesUnderTheBase) {
  // Both closing slashes must go, since the getters add their own.
  Paths::SetBase("/data/fengyan//");
  const Paths& paths = Paths::Instance();
  EXPECT_EQ(paths.Base(), "/data/fengyan");
  EXPECT_EQ(paths.GetRecordPath(), "/data/fengyan/Saves/");
  EXPECT_EQ(paths.GetModPath(), "/data/fengyan/Mod/");
  EXPECT_EQ(paths.GetModFacePath(10), "/data/fengyan/Mod/Face10/");
  EXPECT_EQ(paths.GetLogPath(), "/data/fengyan/Log/");
  EXPECT_EQ(paths.GetSettingsFile(), "/data/fengyan/Settings.txt");
  // The base is static and would outlive this test, so it is reset here.
  Paths::SetBase("");
  EXPECT_NE(paths.Base(), "/data/fengyan") << "back to the platform's folder";
}

}  // namespace
