// The root hands the screens the save service for the run, with the saves in the player's data folder.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/Preferences.h"
#include "main/GameRoot.h"
#include "saves/Paths.h"
#include "ui/hub/SaveHost.h"

namespace {

TEST(SaveHostRootTest, TheScreensSaveThroughTheServiceIntoTheDataFolderWhileTheRootRuns) {
  testsupport::TempFolder folder("fengyan_root_saves");
  {
    game::RootConfig config;
    config.dataFolder = folder.Path();
    config.settingsFile = folder.File("Settings.txt");
    game::GameRoot root(config);
    EXPECT_EQ(saves::Paths::Instance().GetRecordPath(), folder.Path() + "/Saves/");
    ui::SaveOutcome outcome = ui::SaveHost::Current().Save(0, 0);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.message, "cannot save slot 0: no campaign is running") << "the service answers";
  }
  EXPECT_EQ(ui::SaveHost::Current().Save(0, 0).message, "saving is not available");
  EXPECT_NE(saves::Paths::Instance().GetRecordPath(), folder.Path() + "/Saves/");
  engine::Preferences::SetPath("");
}

}  // namespace
