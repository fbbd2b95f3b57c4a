// The game's root on the packaged data, with a data folder and settings file of the test's own, and the
// steps a player takes on the title and the new-game screen.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RealData.h"
#include "ScreenshotSupport.h"
#include "TempFolder.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "frontend/StartScene.h"
#include "frontend/TimeScene.h"
#include "main/GameRoot.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace frontendtest {

using campaign::SceneType;

inline campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
inline data::Info& World() { return data::Info::Instance(); }

class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::HasRealData())
        << "the packaged data set is missing from " << testsupport::RealDataFolder();
    game::RootConfig config;
    config.settingsFile = folder.File("Settings.txt");
    config.dataFolder = folder.Path();
    root.emplace(config);
  }
  void TearDown() override {
    if (root) root->ResetGameState();
    root.reset();
  }

  engine::App& app() { return root->app(); }
  void GoTo(SceneType type) {
    ASSERT_TRUE(ui::SceneLoader::LoadScene(type));
    app().Step(25);
    ASSERT_EQ(ui::SceneLoader::currentScene, type);
  }
  void Tap(const engine::Object& o) { uitest::Tap(app(), uitest::CenterOf(o)); }
  template <class B>
  void Tap(const engine::Handle<B>& b) {
    ASSERT_NE(b.Get(), nullptr);
    Tap(b->GetObject());
  }
  StartScene::StartSceneView& Title() { return *engine::World::Instance().FindFirst<StartScene::StartSceneView>(); }
  TimeScene::TimeSceneView& NewGame() { return *engine::World::Instance().FindFirst<TimeScene::TimeSceneView>(); }
  // What the settings file on disk says now.
  engine::Preferences Stored() const { return engine::Preferences(folder.File("Settings.txt")); }

  testsupport::TempFolder folder{"frontend"};
  std::optional<game::GameRoot> root;
};

}  // namespace frontendtest
