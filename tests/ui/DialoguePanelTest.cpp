// The portrait dialogue: typing speed, the two presses of its exit button, continuations on the same and the
// other panel, a chain of dialogues that ends in a scene switch, and the portraits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "ShellScreens.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace {

using ui::SceneLoader;
using ui::SceneType;
using ui::Common::DialoguePanel;

class DialogueTest : public frametest::FrameworkTest {
 protected:
  DialogueTest() : hub(ui::HubLayout::Build()), panel(*hub.dialoguePanel), other(*hub.dialoguePanel1) {}
  static std::string Shown(DialoguePanel& d) { return d.textTmp->text(); }
  static bool Exit(DialoguePanel& d) { return d.exitBtn->Click(); }
  static float FaceAlpha(DialoguePanel& d) {
    return d.faceLoader->GetObject().GetBehaviour<engine::ui::Image>()->color().a;
  }

  ui::Misc& hub;
  DialoguePanel& panel;
  DialoguePanel& other;
};

TEST_F(DialogueTest, TextIsTypedOneCharacterEverySecondFrame) {
  panel.SetGeneralDialogue(0, "甲乙丙", nullptr);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(Shown(panel), "");
  const char* expected[] = {"", "甲", "甲", "甲乙", "甲乙", "甲乙丙"};
  for (int frame = 1; frame <= 6; ++frame) {
    app.Step(1);
    EXPECT_EQ(Shown(panel), expected[frame - 1]) << "frame " << frame;
  }
  EXPECT_FALSE(panel.isLogging);
}

TEST_F(DialogueTest, TextIsSplitIntoWholeCharacters) {
  const std::string rare = "\xF0\xA0\x80\x80";  // U+20000: one character, two UTF-16 units
  EXPECT_EQ(DialoguePanel::SortString("a" + rare + "张"), (std::vector<std::string>{"a", rare, "张"}));
  EXPECT_EQ(DialoguePanel::SortString("甲\xff乙"), (std::vector<std::string>{"甲", "\xEF\xBF\xBD", "乙"}));
  EXPECT_TRUE(DialoguePanel::SortString("").empty());
  panel.SetGeneralDialogue(0, rare + "乙", nullptr);
  app.Step(2);
  EXPECT_EQ(Shown(panel), rare) << "never half a character on screen";
}

TEST_F(DialogueTest, TheFirstPressCompletesTheTextAndTheSecondRunsTheContinuation) {
  int continued = 0;
  panel.SetGeneralDialogue(0, "这是一段很长的话，要打很久。", [&] { ++continued; });
  app.Step(4);
  EXPECT_TRUE(Exit(panel));
  EXPECT_EQ(Shown(panel), "这是一段很长的话，要打很久。");
  EXPECT_EQ(continued, 0);
  app.Step(3);
  EXPECT_TRUE(Exit(panel));
  EXPECT_EQ(continued, 1);
  // The panel never closes itself; its exit stays disabled until the next text.
  EXPECT_FALSE(Exit(panel));
  app.Step(30);
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_FALSE(panel.exitBtn->interactable());
}

TEST_F(DialogueTest, APressAnywhereOnThePanelWorksTheExit) {
  int continued = 0;
  panel.SetGeneralDialogue(0, "点一下看完，再点一下继续。", [&] { ++continued; });
  app.Step(30);  // in place
  engine::Vec2 at = frametest::CenterOf(panel.textTmp->GetObject());
  engine::Input::ScriptTap(at);
  app.Step(3);
  EXPECT_EQ(Shown(panel), "点一下看完，再点一下继续。");
  engine::Input::ScriptTap(at);
  app.Step(3);
  EXPECT_EQ(continued, 1);
}

TEST_F(DialogueTest, AnEmptyTextWaitsForOnePress) {
  int continued = 0;
  panel.SetGeneralDialogue(0, "", [&] { ++continued; });
  EXPECT_FALSE(panel.isLogging);
  app.Step(5);
  EXPECT_EQ(Shown(panel), "");
  Exit(panel);
  EXPECT_EQ(continued, 1);
}

TEST_F(DialogueTest, AContinuationShowsTheNextTextOnTheSamePanel) {
  frametest::SmallWorld();
  std::vector<std::string> steps;
  panel.SetGeneralDialogue(0, "第一句", [&] {
    steps.push_back("one");
    panel.SetGeneralDialogue(2, "第二句", [&] { steps.push_back("two"); });
  });
  panel.jumpBtn->GetObject().SetActive(true);  // a scene offered a skip for the first text
  app.Step(30);                                // typed out: one press continues
  Exit(panel);
  EXPECT_EQ(steps, (std::vector<std::string>{"one"}));
  EXPECT_FALSE(panel.jumpBtn->GetObject().activeSelf()) << "the next text hides the skip";
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(Shown(panel), "");
  EXPECT_EQ(panel.faceLoader->GetObject().GetBehaviour<engine::ui::Image>()->sprite()->name(), "张三");
  EXPECT_FLOAT_EQ(panel.GetObject().localPosition().x, 0) << "an open panel does not slide in again";
  app.Step(6);
  EXPECT_EQ(Shown(panel), "第二句");
  EXPECT_TRUE(Exit(panel));
  EXPECT_EQ(steps, (std::vector<std::string>{"one", "two"}));
}

TEST_F(DialogueTest, PortraitsOfRulersAndGenerals) {
  frametest::SmallWorld();
  struct Case {
    bool king;
    int idx;
    const char* name;  // the portrait shown, or none
  };
  const Case cases[] = {{false, 0, "甲王"},  {false, 3, "李四"},
                        {true, 1, "乙王"},   {true, 2, nullptr},  // no general of that name
                        {false, 9, nullptr}, {true, -1, nullptr}};
  for (const Case& c : cases) {
    panel.SetDialogue(c.king, c.idx, "……", nullptr);
    const auto* image = panel.faceLoader->GetObject().GetBehaviour<engine::ui::Image>();
    if (c.name) {
      ASSERT_NE(image->sprite(), nullptr) << c.name;
      EXPECT_EQ(image->sprite()->name(), c.name);
      EXPECT_FLOAT_EQ(FaceAlpha(panel), 1);
    } else {
      EXPECT_FLOAT_EQ(FaceAlpha(panel), 0) << (c.king ? "ruler " : "general ") << c.idx;
    }
  }
}

TEST_F(DialogueTest, AChainOfDialoguesEndsInASceneSwitch) {
  frametest::SmallWorld();
  engine::World::Instance().RegisterScene("Continue", [](engine::Scene&) { engine::Object::Create("Screen"); });
  // A screen other than the title that binds a return handler of its own, as the internal-affairs scene of a
  // library above this one does.
  engine::World::Instance().RegisterScene("IA", [](engine::Scene&) {
    engine::Object::Create("Screen");
    ui::Misc::Instance()->SetReturnBtn([] {});
  });
  engine::World::Instance().RegisterScene("Start", [](engine::Scene&) { engine::Object::Create("Title"); });
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Start));
  app.Step(21);
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::IA));
  app.Step(21);
  ASSERT_EQ(SceneLoader::currentScene, SceneType::IA);
  engine::ui::Button& back = *hub.returnBtn;
  ASSERT_TRUE(back.GetObject().activeSelf());

  std::vector<std::string> steps;
  panel.SetKingDialogue(0, "甲王：出兵！", [&] {
    steps.push_back("order");
    panel.SetGeneralDialogue(2, "张三：遵命。", [&] {
      steps.push_back("answer");
      other.SetKingDialogue(1, "乙王：来者何人？", [&] {
        steps.push_back("enemy");
        other.ClosePanel();
        panel.ClosePanel();
        SceneLoader::LoadScene(SceneType::Continue);
      });
    });
  });
  // Each text takes two presses of the return button (complete, continue), the second panel's before the first's.
  for (int press = 0; press < 6; ++press) {
    app.Step(3);
    ASSERT_TRUE(back.Click()) << "press " << press;
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"order", "answer", "enemy"}));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Exit(panel) == false && Exit(other) == false) << "both disarmed";
  app.Step(21);
  EXPECT_EQ(SceneLoader::currentScene, SceneType::Continue);
  EXPECT_EQ(engine::World::Instance().ActiveSceneName(), "Continue");
  app.Step(3);  // the slides out last a little longer than the switch
  EXPECT_FALSE(panel.IsOpen());
  EXPECT_FALSE(other.IsOpen());
  EXPECT_FALSE(Locked());
}

TEST_F(DialogueTest, TheBackKeyNeverAdvancesADialogue) {
  engine::World::Instance().RegisterScene("Start", [](engine::Scene&) { engine::Object::Create("Title"); });
  // A shell whose back action returns to the title, under the continue screen's name.
  engine::World::Instance().RegisterScene("Continue", [](engine::Scene&) {
    ui::ShellLayout::Build<ui::ShellController, ui::ShellView>(SceneType::Continue);
  });
  ASSERT_TRUE(SceneLoader::LoadScene(SceneType::Continue));
  app.Step(21);
  int continued = 0;
  panel.SetGeneralDialogue(0, "甲", [&] { ++continued; });
  app.Step(3);
  engine::Input::ScriptBack();
  app.Step(2);
  engine::Input::ScriptBack();
  app.Step(2);
  EXPECT_EQ(continued, 0);
  EXPECT_FALSE(SceneLoader::IsSwitching()) << "nor reaches the scene while the dialogue is open";
  panel.ClosePanel();
  app.Step(30);
  engine::Input::ScriptBack();
  app.Step(2);
  EXPECT_TRUE(SceneLoader::IsSwitching()) << "the stand-in returns to the title";
}

}  // namespace
