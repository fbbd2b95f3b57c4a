// The twelve scenes: each registered by name with its own controller and view classes, a stand-in
// leading on through a fade, and the return button on the stand-ins.
#include <gtest/gtest.h>

#include <string>

#include "FrameworkTestSupport.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/scenes/GameScenes.h"
#include "ui/scenes/SceneShell.h"

namespace {

using ui::SceneLoader;
using ui::SceneType;

class ScenesTest : public frametest::FrameworkTest {
 protected:
  ScenesTest() { ui::RegisterGameScenes(); }

  template <class Controller, class View>
  void ExpectScene(SceneType type) {
    std::string name(ui::SceneName(type));
    ASSERT_TRUE(engine::World::Instance().HasScene(name));
    ASSERT_TRUE(engine::World::Instance().LoadScene(name));
    app.Step(1);
    auto* controller = engine::World::Instance().FindFirst<Controller>();
    auto* view = engine::World::Instance().FindFirst<View>();
    ASSERT_NE(controller, nullptr) << name;
    ASSERT_NE(view, nullptr) << name;
    EXPECT_EQ(controller->sceneName, name);
    EXPECT_EQ(controller->view.Get(), view);
    EXPECT_EQ(view->caption->text(), ui::ShellPlanOf(type).caption);
    EXPECT_EQ(view->exitButtons.size(), ui::ShellPlanOf(type).exits.size());
  }
};

TEST_F(ScenesTest, EveryStandInHasGivenWayToItsScreen) {
  for (SceneType type : ui::kAllScenes) EXPECT_FALSE(ui::StandInScene(type)) << ui::SceneName(type);
}

TEST_F(ScenesTest, AStandInLeadsOnThroughAFadeAndTheReturnButtonLeadsBackToTheTitle) {
  // The title, as the app library above this one builds it: with the hub.
  engine::World::Instance().RegisterScene("Start", [](engine::Scene&) {
    engine::Object::Create("Title");
    if (!ui::Misc::Instance()) ui::HubLayout::Build();
  });
  // Shells with exits and a return to the title, under the names of the continue and captives screens.
  for (SceneType type : {SceneType::Continue, SceneType::Surrender})
    engine::World::Instance().RegisterScene(std::string(ui::SceneName(type)), [type](engine::Scene&) {
      ui::ShellLayout::Build<ui::ShellController, ui::ShellView>(type);
    });
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Start));
  app.Step(21);
  ui::Misc* hub = ui::Misc::Instance();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Continue));
  app.Step(21);
  auto* shell = engine::World::Instance().FindFirst<ui::ShellView>();
  ASSERT_NE(shell, nullptr);
  ASSERT_EQ(ui::ShellPlanOf(SceneType::Continue).exits.back(), SceneType::Start);
  engine::Input::ScriptTap(frametest::CenterOf(shell->exitButtons.back()->GetObject()));
  app.Step(3);
  EXPECT_TRUE(SceneLoader::IsSwitching());
  app.Step(21);
  EXPECT_EQ(SceneLoader::currentScene, SceneType::Start);

  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Continue));
  app.Step(21);
  engine::ui::Button& back = *hub->returnBtn;
  ASSERT_TRUE(back.GetObject().activeSelf());
  engine::Input::ScriptTap(frametest::CenterOf(back.GetObject()));
  app.Step(3);
  EXPECT_TRUE(SceneLoader::IsSwitching());
  app.Step(21);
  EXPECT_EQ(SceneLoader::currentScene, SceneType::Start);
  EXPECT_FALSE(back.GetObject().activeSelf());

  // The captives screen shows the button without a handler.
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Surrender));
  app.Step(21);
  EXPECT_TRUE(back.GetObject().activeSelf());
  back.Click();
  app.Step(2);
  EXPECT_FALSE(SceneLoader::IsSwitching());
}

}  // namespace
