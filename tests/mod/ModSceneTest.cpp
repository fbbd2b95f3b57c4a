// The mod editor's scene on the data set: the scenario buttons and the pick, the back action through every
// layer, the list's buttons and the delete-all confirmation, the rows, and the two screens as PNGs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ModTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Fonts.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "mod/ModScene.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace {

using ModScene::GeneralListPanel;
using ModScene::ModSceneView;
using modtest::General;
using modtest::kFreeCities;
using modtest::kOwnedCity;
using ScrollItem::ModGeneralListScrollItem;

// Stands for the editing container: one pop-up over it, closed first by its ClosePanel.
class FakeEditor final : public ui::PanelBase {
 public:
  // Set by a test. While it is true, the next ClosePanel call spends itself on the pop-up and the
  // panel under it stays open.
  bool popUp = false;
  // False tells the caller that only the pop-up went away. A second call, with popUp now false,
  // reaches PanelBase::ClosePanel and closes the container itself.
  bool ClosePanel() override {
    if (popUp) {
      popUp = false;
      return false;
    }
    return PanelBase::ClosePanel();
  }
  using PanelBase::OpenPanel;
};

// A headless app with the common hub, the stand-ins of the other scenes and the mod scene open.
class AppBase : public ::testing::Test {
 protected:
  // The member app is built before this body runs, so the three resets happen with a live app, and
  // they clear what an earlier test in the same process left in the singletons.
  AppBase() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
  }
  // Runs before app is destroyed, so the loader and the controller are reset while the engine
  // still exists.
  ~AppBase() override {
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
  }
  engine::App app{engine::AppConfig::Headless()};
};

// Adds the scene to the data-set fixture. Tests that need generals call Create before OpenScene,
// and the pick in the scene then reads them from the mod file.
class ModSceneTest : public modtest::ModTest<AppBase> {
 protected:
  // The base SetUp comes first: it points the mod paths at the temporary folder and loads the
  // scenario titles that the buttons show. The scenes are only registered here; each test opens
  // the mod scene itself.
  void SetUp() override {
    ModTest::SetUp();
    ui::HubLayout::Build();
    engine::World::Instance().RegisterScene("Mod", ModScene::BuildModScene);
    // The title of the app library above this one.
    engine::World::Instance().RegisterScene("Start", [](engine::Scene&) { engine::Object::Create("Title"); });
  }
  void OpenScene() {
    ASSERT_TRUE(engine::World::Instance().LoadScene("Mod"));
    // The scene was loaded through the World directly, so the loader's own record of the current
    // scene has to be set by hand. The last check of the back test reads that record.
    ui::SceneLoader::currentScene = ui::SceneType::Mod;
    app.Step(2);
    view = engine::World::Instance().FindFirst<ModSceneView>();
    ASSERT_NE(view, nullptr);
    list = view->generalListPanel.Get();
  }
  // The index is zero-based and equals the scenario number: PickButton(1) leaves State().time at
  // 1. An index past the last button throws from at().
  void PickButton(int i) {
    ASSERT_TRUE(view->timePanel->timeBtnList.at(static_cast<size_t>(i))->Click());
    app.Step(1);
  }
  std::string Label(int i) const {
    return view->timePanel->timeBtnList.at(static_cast<size_t>(i))
        ->GetObject()
        .Find("Text")
        ->GetBehaviour<engine::ui::Text>()
        ->text();
  }
  // Goes through the hub's return button, as a player would, and steps no frames. A test steps the
  // app itself where a panel needs time to close.
  void Back() { ui::Misc::Instance()->returnBtn->Click(); }
  // Holds only the rows the scroll view currently shows, in the order of ShownIndexes. With the
  // two or three generals used here, position i is general i.
  std::vector<ModGeneralListScrollItem*> Rows() const {
    std::vector<ModGeneralListScrollItem*> out;
    for (int i : list->scrollViewV->ShownIndexes())
      out.push_back(list->scrollViewV->ShownRow(i)->GetBehaviour<ModGeneralListScrollItem>());
    return out;
  }
  // The delete-all confirmation; its activeSelf tells whether it is up.
  engine::Object* Confirm() const { return list->buttonObj.Get(); }

  // Both pointers are null until OpenScene has run, and the scene owns what they point to.
  ModSceneView* view = nullptr;
  GeneralListPanel* list = nullptr;
};

// The first loop pins how a title is cut from its entry: the text between the first and the second
// comma, so "3,甲,乙" gives "甲", and an entry without a comma gives an empty title.
TEST_F(ModSceneTest, TheButtonsShowTheTitlesAndAPickOpensTheListOfThatFile) {
  const std::pair<const char*, const char*> titles[] = {{"1,九州烽起", "九州烽起"}, {"3,甲,乙", "甲"}, {"甲", ""}};
  for (const auto& [entry, title] : titles) EXPECT_EQ(ModScene::EditState::TitleOf(entry), title);
  OpenScene();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Label(i), Title(i));
  EXPECT_TRUE(view->timePanel->IsOpen());
  EXPECT_FALSE(list->IsOpen());

  // With the folder gone, the title found in the file below can only come from a file the pick
  // itself wrote.
  engine::Files::DeleteFolder(folder.File("Mod"));
  PickButton(1);
  EXPECT_FALSE(view->timePanel->IsOpen());
  EXPECT_TRUE(list->IsOpen());
  EXPECT_EQ(State().time, 1);
  EXPECT_NE(FileText().find("Time=\"" + Title(1) + "\""), std::string::npos);
  EXPECT_EQ(list->titleTmp->text(), Title(1) + "  模组武将");
}

TEST_F(ModSceneTest, BackWalksThroughEveryLayerToTheTitleAndIsInertWhileADialogueOrTheLockIsUp) {
  Create("甲", kFreeCities[0], true);
  Create("乙", kOwnedCity);
  // Snapshot from before the scene opens; the same text at the end shows that nothing on the way
  // wrote to the file.
  const std::string file = FileText();
  OpenScene();
  engine::Object* editorObject = engine::Object::Create("FakeEditor");
  editorObject->SetParent(&view->GetObject());
  editorObject->SetActive(false);
  auto* editor = editorObject->AddBehaviour<FakeEditor>();
  view->generalPanel = editor;
  PickButton(0);
  list->OnSelectGeneral(1);
  list->modifyBtn->Click();
  // Type 1 is a modify and 0 a create, as in the fixture's Modify and Fresh.
  EXPECT_EQ(State().currentType, 1);
  EXPECT_TRUE(editor->IsOpen());
  EXPECT_FALSE(list->IsOpen());
  editor->popUp = true;
  State().currentGeneral()->BaseSTR = 5;  // changed in the pages, never saved

  // Inert while the lock is set or a dialogue is up.
  campaign::Controller::Instance().ButtonBan = true;
  // The pop-up is the topmost layer, so a popUp that is still true proves the call closed nothing
  // at all.
  view->sceneCtrl->OnReturn();
  EXPECT_TRUE(editor->popUp);
  campaign::Controller::Instance().ButtonBan = false;
  GeneralListPanel::Tell("说");
  ASSERT_TRUE(ui::Misc::IsDialogueOpen());
  view->sceneCtrl->OnReturn();
  EXPECT_TRUE(editor->popUp);
  ui::Misc::Instance()->dialoguePanel->ClosePanel();
  app.Step(30);
  ASSERT_FALSE(ui::Misc::IsDialogueOpen());

  Back();  // the pop-up alone
  EXPECT_FALSE(editor->popUp);
  EXPECT_TRUE(editor->IsOpen());
  Back();  // the container; the list again with the same row selected
  app.Step(30);
  EXPECT_FALSE(editor->IsOpen());
  EXPECT_TRUE(list->IsOpen());
  EXPECT_EQ(State().currentSelect, 1);
  // The edit was made in the list entry itself and not in a copy, so leaving the container without
  // saving keeps the 5 in memory until the next pick.
  EXPECT_EQ(State().generalList[1].BaseSTR, 5);
  Back();  // the scenario panel
  app.Step(30);
  EXPECT_FALSE(list->IsOpen());
  EXPECT_TRUE(view->timePanel->IsOpen());

  // A pick again reads the file: the change is gone, the file untouched.
  PickButton(0);
  // 70 is the strength a new general starts with and the one Create saved.
  EXPECT_EQ(State().generalList[1].BaseSTR, 70);
  EXPECT_EQ(State().currentSelect, -1);
  EXPECT_EQ(FileText(), file);
  Back();
  app.Step(30);
  Back();  // the title
  app.Step(40);
  EXPECT_EQ(ui::SceneLoader::currentScene, ui::SceneType::Start);
}

TEST_F(ModSceneTest, TheListButtonsAndTheDeleteAllConfirmation) {
  OpenScene();
  PickButton(0);
  // On an empty list modify, delete and delete-all do nothing.
  const std::string empty = FileText();
  // Nothing is selected and there is nothing to select, so none of the three may act, and the
  // confirmation must not come up.
  list->modifyBtn->Click();
  list->deleteBtn->Click();
  list->deleteAllBtn->Click();
  EXPECT_FALSE(Confirm()->activeSelf());
  EXPECT_EQ(FileText(), empty);

  Create("甲", kFreeCities[0]);
  Create("乙", kFreeCities[1]);
  // The two generals were saved through the state and not through the panel, so it is opened again
  // to show them.
  list->OpenPanel(0);
  ASSERT_EQ(Rows().size(), 2u);
  // With the confirmation up, a row click, create, modify or delete only hide it; delete-all toggles it.
  using Press = void (*)(GeneralListPanel&);
  const Press presses[] = {
      [](GeneralListPanel& l) { l.OnSelectGeneral(0); }, [](GeneralListPanel& l) { l.createBtn->Click(); },
      [](GeneralListPanel& l) { l.modifyBtn->Click(); }, [](GeneralListPanel& l) { l.deleteBtn->Click(); },
      [](GeneralListPanel& l) { l.deleteAllBtn->Click(); }};
  // Each round raises the confirmation first. The selection still at -1 shows that the row click
  // was swallowed, and the size still at 2 that nothing was deleted.
  for (Press press : presses) {
    list->deleteAllBtn->Click();
    ASSERT_TRUE(Confirm()->activeSelf());
    press(*list);
    EXPECT_FALSE(Confirm()->activeSelf());
    EXPECT_EQ(State().currentSelect, -1);
    EXPECT_EQ(State().generalList.size(), 2u);
  }
  list->deleteAllBtn->Click();
  list->cancelBtn->Click();
  EXPECT_FALSE(Confirm()->activeSelf());
  EXPECT_EQ(State().generalList.size(), 2u);

  // Delete removes the selected general at once; create leaves no row selected.
  list->OnSelectGeneral(0);
  // No confirmation here, unlike delete-all. Index 0 goes and "乙" moves up into its place.
  list->deleteBtn->Click();
  ASSERT_EQ(State().generalList.size(), 1u);
  EXPECT_EQ(State().generalList[0].Name, "乙");
  EXPECT_EQ(list->scrollViewV->count(), 1);
  // A row is selected first, so that the -1 after create shows create clearing it.
  list->OnSelectGeneral(0);
  list->createBtn->Click();
  EXPECT_EQ(State().currentSelect, -1);
  EXPECT_EQ(State().currentType, 0);
  EXPECT_EQ(State().currentGeneral()->Name, "未设置");
  // Create opened the editing pages; back shows the list again.
  EXPECT_FALSE(list->IsOpen());
  Back();
  ASSERT_TRUE(list->IsOpen());

  list->deleteAllBtn->Click();
  list->sureBtn->Click();
  EXPECT_FALSE(Confirm()->activeSelf());
  EXPECT_TRUE(State().generalList.empty());
  EXPECT_EQ(list->scrollViewV->count(), 0);
  EXPECT_FALSE(engine::Files::FolderExists(State().FaceFolder()));
  // Back to the text of a file that never held a general, with the portrait folder gone as well.
  EXPECT_EQ(FileText(), empty);
}

// An unreadable file must not block the panel: it opens without rows and a dialogue gives the
// reason.
TEST_F(ModSceneTest, ARefusedFileOpensAnEmptyListAndSaysWhy) {
  OpenScene();
  // The file of scenario 0, numbered from one in its name. It is replaced after the scene opens
  // and before the pick, because the pick is what reads it.
  folder.Write("Mod/Time1.Data", "<Mod><GeneralInfo Name=\"../x\"/></Mod>");
  PickButton(0);
  EXPECT_TRUE(list->IsOpen());
  EXPECT_EQ(list->scrollViewV->count(), 0);
  ASSERT_TRUE(ui::Misc::IsDialogueOpen());
  app.Step(200);
  const std::string said = ui::Misc::Instance()->dialoguePanel->textTmp->text();
  // rfind with position 0 can match only at the very start, so this checks the prefix and leaves
  // the reason after it open.
  EXPECT_EQ(said.rfind("模组文件无法读取：", 0), 0u) << said;
  // Delete-all may still be asked for: it is the way out.
  list->deleteAllBtn->Click();
  EXPECT_TRUE(Confirm()->activeSelf());
}

TEST_F(ModSceneTest, RowsShowTheRulerAndMarkTheSelectionOnAPrimaryClickOnly) {
  Create("新王", kFreeCities[0], true);
  Create("客将", kOwnedCity);
  General& g = Fresh("无物", kFreeCities[1]);
  g.Thing = "";
  // Saved directly, without the CheckGeneral call that Create makes first.
  ASSERT_TRUE(State().OnSureBtn().finished);
  OpenScene();
  PickButton(0);
  std::vector<ModGeneralListScrollItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  const std::string weapon = FirstItem("JEWEL_WEAPON"), horse = FirstItem("JEWEL_HORSE");
  // Column 0 is the name, 1 the ruler, 2 the city and 7 the thing. The first general is a ruler,
  // so his own name stands in both 0 and 1.
  EXPECT_EQ(rows[0]->Texts(),
            (std::vector<std::string>{"新王", "新王", kFreeCities[0], "70", "70", weapon, horse, ""}));
  EXPECT_EQ(rows[1]->Texts()[1], "萧承岳");  // the scenario's ruler of his city
  EXPECT_EQ(rows[2]->Texts()[1], "");        // a free city nobody holds
  EXPECT_EQ(rows[2]->Texts()[7], "");        // no thing
  for (auto* row : rows)
    EXPECT_EQ(row->nameTmp.Get<engine::ui::Text>(row->GetObject())->color(), ModGeneralListScrollItem::kNormal);

  engine::ui::PointerEvent pointer;
  rows[0]->OnPointerEnter(pointer);
  EXPECT_EQ(rows[0]->nameTmp.Get<engine::ui::Text>(rows[0]->GetObject())->color(), ModGeneralListScrollItem::kPointed);
  rows[0]->OnPointerExit(pointer);
  EXPECT_EQ(rows[0]->nameTmp.Get<engine::ui::Text>(rows[0]->GetObject())->color(), ModGeneralListScrollItem::kNormal);

  app.Step(2);
  engine::Vec2 at = uitest::CenterOf(rows[1]->GetObject());
  uitest::Tap(app, at, SDL_BUTTON_RIGHT);
  EXPECT_EQ(State().currentSelect, -1);
  engine::Color shown = rows[1]->nameTmp.Get<engine::ui::Text>(rows[1]->GetObject())->color();
  // The pointer may still rest on the row after the tap, so the pointed colour is accepted as well
  // as the normal one.
  EXPECT_NE(shown, ModGeneralListScrollItem::kSelected);
  uitest::Tap(app, at);
  EXPECT_EQ(State().currentSelect, 1);
  // The current general is the list entry itself, which is why edits show in the list at once.
  EXPECT_EQ(State().currentGeneral(), &State().generalList[1]);
  rows[1]->SetColor();
  EXPECT_EQ(rows[1]->nameTmp.Get<engine::ui::Text>(rows[1]->GetObject())->color(), ModGeneralListScrollItem::kSelected);
}

// ---- screenshots

class ModScreenshotTest : public ModSceneTest {
 protected:
  // Steps 40 frames so that the panels settle, then captures. On failure it returns a 1x1 image,
  // and the caller's width check ends the test. The checks inside are EXPECT because a fatal
  // assertion cannot be used in a function that returns a value.
  engine::Image Shot(const char* file) {
    app.Step(40);
    auto shot = engine::Screenshot::Capture(app);
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    if (!shot.Ok()) return engine::Image(1, 1);
    engine::Image image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / file).string()));
    return image;
  }
};

TEST_F(ModScreenshotTest, TheScenarioPanel) {
  OpenScene();
  engine::Image image = Shot("mod_scenario_panel.png");
  ASSERT_GT(image.Width(), 100);
  // Looks at a 400 pixel wide strip around the middle; at a width of 1280 that is 440 to 840. More
  // than three colours means the panel was drawn and the strip is not one flat background.
  EXPECT_GT(uitest::DistinctColours(image, image.Width() / 2 - 200, 100, image.Width() / 2 + 200, 500), 3);
}

TEST_F(ModScreenshotTest, TheGeneralListWithThreeGeneralsOneSelected) {
  Create("新王", kFreeCities[0], true);
  Create("客将", kOwnedCity);
  Create("谋士", kFreeCities[0]);
  OpenScene();
  PickButton(0);
  list->OnSelectGeneral(1);
  engine::Image image = Shot("mod_general_list.png");
  ASSERT_GT(image.Width(), 100);
  EXPECT_GT(uitest::DistinctColours(image, 60, 60, image.Width() - 60, image.Height() - 60), 4);
  // This area is where the rows' text is expected, so it is checked only when fonts are available
  // to draw it.
  if (engine::Fonts::Available()) EXPECT_GT(uitest::DistinctColours(image, 80, 120, 600, 260), 3);
}

}  // namespace
