// The save slots on screen: the rows of the continue scene and of the load and save dialogs, what a pick and
// a confirm do there, and the faults a player can meet, through the game's root on the packaged data.
#include <string>
#include <string_view>
#include <vector>

#include "FrontEndTestSupport.h"
#include "campaign/HeadlessCampaign.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "frontend/ContinueScene.h"
#include "map/MapPanels.h"
#include "map/MapScene.h"
#include "saves/Record.h"
#include "saves/RecordPanels.h"
#include "saves/SaveCipher.h"
#include "scenes/IaScene.h"
#include "ui/hub/HubLayout.h"

namespace frontendtest {
namespace {

using saves::RecordItem;

// The head of a slot document with the preview values given; `tail` follows the TimeSystem element.
std::string Head(const std::string& king, const std::string& city, const std::string& general,
                 const std::string& difficulty, const std::string& tail = "</GameRecord>") {
  // The values go in unescaped, so they must be fit for an XML attribute. The default tail closes
  // the root element; a test passes another tail to put broken text after the values a preview
  // needs.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameRecord>\n  <MainInfo Index=\"0\" King=\"" + king +
         "\" KingId=\"0\" City=\"" + city + "\" General=\"" + general + "\" Mod=\"0\" Scene=\"0\" Difficulty=\"" +
         difficulty + "\" />\n  <TimeSystem Time=\"x\" Year=\"190\" Month=\"3\" />\n" + tail;
}

// Opens the slot screens on files the tests put in place or on saves made by the game. Slot paths
// come from Record, so files can be written only once SetUp has made the root, and they must be
// there before a screen opens and reads its rows. The view helpers look their scene up at each
// call, so they are valid only while that scene is open; the two dialogs belong to the hub and
// last across scenes.
class SlotTest : public FrontEndTest {
 protected:
  static std::string PathOf(int slot) { return saves::Record::Instance().GetRecordPath(slot); }
  // A slot file holding the document, encrypted as the game writes it.
  static void PutSlot(int slot, std::string_view xml) { ASSERT_TRUE(saves::Record::SaveXml(PathOf(slot), xml)); }
  // A slot file holding these very bytes.
  static void PutBytes(int slot, std::string_view bytes) { ASSERT_TRUE(engine::Files::WriteText(PathOf(slot), bytes)); }

  ContinueScene::ContinueSceneView& Continue() {
    return *engine::World::Instance().FindFirst<ContinueScene::ContinueSceneView>();
  }
  ui::Misc& Hub() { return *ui::Misc::Instance(); }
  // A cast to a reference throws when the hub holds another kind of panel, so a wrong dialog fails
  // the test here and is not used by mistake.
  saves::Common::RecordPanel& SaveDialog() { return dynamic_cast<saves::Common::RecordPanel&>(*Hub().savePanel); }
  saves::Common::RecordPanel& LoadDialog() { return dynamic_cast<saves::Common::RecordPanel&>(*Hub().loadPanel); }
  MapScene::MapSceneView& Map() { return *engine::World::Instance().FindFirst<MapScene::MapSceneView>(); }
  IaScene::IaSceneView& Affairs() { return *engine::World::Instance().FindFirst<IaScene::IaSceneView>(); }

  // A new game of the first scenario, on the map (which saves nothing by itself).
  void OnTheMap() {
    GoTo(SceneType::Start);
    // The campaign is set up without the new-game screen; the map is then opened on that world.
    campaign::HeadlessCampaign::StartNewGame(0);
    GoTo(SceneType::Map);
  }
  // The internal-affairs menu's entry `entry` (save or load), once its dialog has slid in.
  void AffairsMenu(int entry) {
    // The menu's enum values serve as indices into its button list, and at() throws for one out of
    // range.
    Tap(Affairs().iaMenuPanel->menuBtnList.at(static_cast<size_t>(entry)));
    app().Step(20);
  }
  // The map's menu entry `entry` (save or load).
  void MapMenu(int entry) {
    Map().menuPanel->OpenPanel();
    Tap(Map().menuPanel->menuBtnList.at(static_cast<size_t>(entry)));
    app().Step(20);
  }
  // The text the common dialogue shows (all of it, after a click to finish the typing), or "".
  std::string Told() {
    ui::Common::DialoguePanel* dialogue = Hub().dialoguePanel.Get();
    if (!dialogue || !dialogue->IsOpen()) return "";
    // 600 frames let the typing run to its end, so the text read next is complete.
    app().Step(600);
    return dialogue->textTmp->text();
  }
  void Dismiss() {
    // One tap may only finish the typing and a message may have further pieces, so it taps until
    // the dialogue is closed.
    while (ui::Misc::IsDialogueOpen()) {
      Tap(Hub().dialoguePanel->GetObject());
      app().Step(20);
    }
  }
  // This reads the object's own flag only: a text that is switched on counts as shown even if a
  // parent is hidden.
  static bool Shown(const engine::Handle<engine::ui::Text>& text) { return text->GetObject().activeSelf(); }
  static bool Shown(const engine::Handle<engine::Object>& object) { return object->activeSelf(); }
};

TEST_F(SlotTest, WithoutASaveEveryRowIsEmptyAndOnlyTheSaveDialogTakesAClick) {
  GoTo(SceneType::Start);
  GoTo(SceneType::Continue);
  ContinueScene::ContinueSceneView& view = Continue();
  ASSERT_EQ(view.recordItemList.size(), 10u);
  for (auto& handle : view.recordItemList) {
    RecordItem& row = *handle;
    SCOPED_TRACE(row.idx);
    EXPECT_FALSE(row.isRecord);
    EXPECT_TRUE(Shown(row.flagTmp));
    EXPECT_EQ(row.flagTmp->text(), RecordItem::kEmptyLabel);
    for (auto* caption : {&row.title1Tmp, &row.title2Tmp, &row.title3Tmp}) EXPECT_FALSE(Shown(*caption));
    for (auto* value : {&row.nameTmp, &row.cityTmp, &row.generalTmp, &row.timeTmp, &row.difficultyTmp})
      EXPECT_EQ((*value)->text(), "");
    // An empty row of the continue scene has nothing to load, so the tap must not bring up the
    // confirm group.
    Tap(row.GetObject());
    EXPECT_FALSE(Shown(view.buttonObj));
  }

  OnTheMap();
  MapMenu(MapScene::MenuPanel::Save);
  saves::Common::RecordPanel& save = SaveDialog();
  ASSERT_TRUE(save.IsOpen());
  for (auto& handle : save.recordItemList) {
    SCOPED_TRACE(handle->idx);
    // isRecord says whether a row can be picked, not whether its slot is filled: in the save
    // dialog it is true for empty slots as well.
    EXPECT_TRUE(handle->isRecord);
    EXPECT_EQ(handle->flagTmp->text(), RecordItem::kEmptyLabel);
    // The confirm group is hidden again for every row; otherwise the first tap would satisfy the
    // check for all the others.
    save.buttonObj->SetActive(false);
    Tap(handle->GetObject());
    EXPECT_TRUE(Shown(save.buttonObj));
    EXPECT_EQ(save.currentIdx, handle->idx);
  }
}

TEST_F(SlotTest, RowsShowTheirPreviewInTheSlotColourAndTurnRedUnderThePointer) {
  struct Case {
    std::string king, city, general;
    std::string name, cityShown, generalShown;
  };
  // Numbers are padded to three digits, so 7 shows as 007, while 1234 keeps its four. A name of
  // two characters is spread with four spaces to the width of longer ones; names of one or three
  // stay as they are.
  const std::vector<Case> cases = {
      {"董", "7", "12", "董", "007", "012"},
      {"曹操", "123", "1234", "曹    操", "123", "1234"},
      {"孙伯符", "45", "6", "孙伯符", "045", "006"},
  };
  // The index doubles as the difficulty, so slots 0, 1 and 2 cover its three names.
  for (size_t i = 0; i < cases.size(); ++i)
    PutSlot(static_cast<int>(i), Head(cases[i].king, cases[i].city, cases[i].general, std::to_string(i)));
  GoTo(SceneType::Start);
  GoTo(SceneType::Continue);
  ContinueScene::ContinueSceneView& view = Continue();
  const char* difficulties[] = {"普通", "中等", "困难"};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].king);
    RecordItem& row = *view.recordItemList[i];
    EXPECT_TRUE(row.isRecord);
    EXPECT_FALSE(Shown(row.flagTmp));
    EXPECT_TRUE(Shown(row.title1Tmp) && Shown(row.title2Tmp) && Shown(row.title3Tmp));
    EXPECT_EQ(row.nameTmp->text(), cases[i].name);
    EXPECT_EQ(row.cityTmp->text(), cases[i].cityShown);
    EXPECT_EQ(row.generalTmp->text(), cases[i].generalShown);
    EXPECT_EQ(row.timeTmp->text(), "190年3月");
    EXPECT_EQ(row.difficultyTmp->text(), difficulties[i]);
  }

  // Slot 0 has the colour of the automatic save, 1 is an ordinary filled slot and 7 an empty one:
  // the pointer colours all three alike.
  for (size_t slot : {size_t{0}, size_t{1}, size_t{7}}) {
    SCOPED_TRACE(slot);
    RecordItem& row = *view.recordItemList[slot];
    const engine::Color own = slot == 0 ? RecordItem::kAutoColor : RecordItem::kSlotColor;
    for (auto* text : {&row.nameTmp, &row.title2Tmp, &row.flagTmp}) EXPECT_EQ((*text)->color(), own);
    engine::Input::ScriptPointerMove(uitest::CenterOf(row.GetObject()));
    app().Step(2);
    for (auto* text : {&row.nameTmp, &row.difficultyTmp, &row.flagTmp})
      EXPECT_EQ((*text)->color(), RecordItem::kPointedColor);
    // A point in the corner, off the rows, so the row must take its own colour back.
    engine::Input::ScriptPointerMove({5, 5});
    app().Step(2);
    EXPECT_EQ(row.timeTmp->color(), own);
  }

  // A secondary click on a filled slot does nothing; a primary one picks it.
  RecordItem& filled = *view.recordItemList[1];
  for (int button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
    uitest::Tap(app(), uitest::CenterOf(filled.GetObject()), button);
    EXPECT_FALSE(Shown(view.buttonObj));
  }
  Tap(filled.GetObject());
  EXPECT_TRUE(Shown(view.buttonObj));
  EXPECT_EQ(view.currentIdx, 1);
}

TEST_F(SlotTest, ADamagedSlotIsMarkedAndTheOtherRowsFill) {
  const std::string good = Head("刘备", "3", "9", "1");
  // The valid text is encrypted once by hand, so that half of it can be written as a file cut
  // short.
  const std::string cipher = saves::SaveCipher::Encrypt(good);
  PutSlot(0, good);
  PutBytes(1, cipher.substr(0, cipher.size() / 2));                                                // truncated
  PutBytes(2, saves::SaveCipher::EncryptWithKeyForTests(good, "11111111112222222222333333333344"));  // another key
  PutBytes(3, good);                                                                               // plain XML
  PutSlot(4, Head("刘备", "3", "9", "7"));                                                         // no such difficulty
  // There is no TimeSystem element, so year and month are missing. One absent preview value is
  // enough to mark the slot as damaged.
  PutSlot(5, "<GameRecord><MainInfo King=\"刘备\" City=\"3\" General=\"9\" Difficulty=\"1\" /></GameRecord>");
  PutSlot(6, "刘备 not XML at all");
  PutSlot(7, Head("刘备", "3", "9", "1", "  <AllKing Name=\"&bad\" <<< the tail is never read"));
  OnTheMap();

  struct Screen {
    const char* name;
    std::vector<engine::Handle<RecordItem>>* rows;
    bool save;
  };
  MapMenu(MapScene::MenuPanel::Load);
  ASSERT_TRUE(LoadDialog().IsOpen());
  std::vector<engine::Handle<RecordItem>> loadRows = LoadDialog().recordItemList;
  for (int slot = 0; slot < 10; ++slot) {
    SCOPED_TRACE(slot);
    RecordItem& row = *loadRows[static_cast<size_t>(slot)];
    // Slots 1 to 6 each fail in their own way. Slot 7 counts as filled although its tail is
    // broken, because the preview stops reading once it has its six values.
    const bool damaged = slot >= 1 && slot <= 6;
    const bool filled = slot == 0 || slot == 7;
    EXPECT_EQ(row.isDamaged, damaged);
    EXPECT_EQ(row.isRecord, filled) << "a damaged slot cannot be loaded";
    EXPECT_EQ(Shown(row.flagTmp), !filled);
    // The label tells the two unusable kinds apart: damaged for 1 to 6, empty for 8 and 9, and no
    // text on a filled row.
    EXPECT_EQ(row.flagTmp->text(), damaged ? RecordItem::kDamagedLabel : filled ? "" : RecordItem::kEmptyLabel);
    if (filled) EXPECT_EQ(row.nameTmp->text(), "刘    备");
    if (damaged) EXPECT_EQ(row.nameTmp->text(), "");
  }
  // A damaged row in the load dialog must not offer the confirm, just like an empty one.
  Tap(loadRows[4]->GetObject());
  EXPECT_FALSE(Shown(LoadDialog().buttonObj));
  ASSERT_TRUE(LoadDialog().ClosePanel());
  app().Step(20);
  // The dialog was closed by a direct call and not by the back action, so the test itself sets the
  // map running again before it opens the menu anew.
  Map().sceneCtrl->SetResume();

  // In the save dialog a damaged slot is written over like any other.
  MapMenu(MapScene::MenuPanel::Save);
  saves::Common::RecordPanel& save = SaveDialog();
  ASSERT_TRUE(save.recordItemList[4]->isRecord);
  Tap(save.recordItemList[4]->GetObject());
  Tap(save.sureBtn);
  // After the save the row is read again: the mark is gone and the current ruler's name stands in
  // it.
  EXPECT_FALSE(save.recordItemList[4]->isDamaged);
  EXPECT_EQ(save.recordItemList[4]->nameTmp->text(), campaign::Controller::AddTextLength(World().PlayerInfo().Name));
}

TEST_F(SlotTest, ContinueLoadsTheSlotPickedAndOpensTheSceneItWasSavedIn) {
  OnTheMap();
  const std::string ruler = World().PlayerInfo().Name;
  for (int scene : {0, 1}) {
    // The scene number is stored with the save, so it has to be set first: slot 3 gets scene 0 and
    // slot 4 gets scene 1.
    saves::Record::Instance().recordScene = scene;
    ASSERT_TRUE(saves::Record::Instance().SaveRecord(3 + scene));
  }
  for (int scene : {0, 1}) {
    SCOPED_TRACE(scene);
    // The running game is dropped before each load, so the scene and the ruler checked at the end
    // have to come from the slot.
    root->ResetGameState();
    GoTo(SceneType::Start);
    GoTo(SceneType::Continue);
    ContinueScene::ContinueSceneView& view = Continue();
    Tap(view.recordItemList.at(static_cast<size_t>(3 + scene))->GetObject());
    ASSERT_TRUE(Shown(view.buttonObj));
    // Cancel must only hide the group; the same row can then be picked again and confirmed.
    Tap(view.cancelBtn);
    EXPECT_FALSE(Shown(view.buttonObj));
    Tap(view.recordItemList.at(static_cast<size_t>(3 + scene))->GetObject());
    Tap(view.sureBtn);
    app().Step(30);
    EXPECT_EQ(ui::SceneLoader::currentScene, scene == 0 ? SceneType::IA : SceneType::Map);
    EXPECT_EQ(World().PlayerInfo().Name, ruler);
  }
}

TEST_F(SlotTest, TheContinueBackActionHidesTheConfirmFirstThenLeavesForTheTitle) {
  // A preview alone is enough here, since the slot is picked but never loaded.
  PutSlot(2, Head("刘备", "3", "9", "1"));
  GoTo(SceneType::Start);
  GoTo(SceneType::Continue);
  ContinueScene::ContinueSceneView& view = Continue();
  Tap(view.recordItemList[2]->GetObject());
  // The first back is used up by the confirm group, so three frames later the scene is still the
  // same; only the second one starts a switch.
  engine::Input::ScriptBack();
  app().Step(3);
  EXPECT_FALSE(Shown(view.buttonObj));
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Continue);
  engine::Input::ScriptBack();
  app().Step(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Start);
}

TEST_F(SlotTest, TheLoadDialogWorksFromInternalAffairsAndFromTheMap) {
  OnTheMap();
  const std::string ruler = World().PlayerInfo().Name;
  saves::Record::Instance().recordScene = 1;
  ASSERT_TRUE(saves::Record::Instance().SaveRecord(5));

  // From internal affairs, through its menu: the map the game was saved on opens.
  GoTo(SceneType::IA);
  AffairsMenu(IaScene::IaMenuPanel::Load);
  // The reference stays good through the scene switches below, because the dialog hangs on the hub
  // and not on a scene.
  saves::Common::RecordPanel& load = LoadDialog();
  ASSERT_TRUE(load.IsOpen());
  EXPECT_TRUE(load.recordItemList[0]->isRecord) << "the automatic save of the opening";
  EXPECT_EQ(load.recordItemList[5]->nameTmp->text(), campaign::Controller::AddTextLength(ruler));
  // Slot 5 was saved with scene 1, so loading it must lead to the map although the dialog was
  // opened elsewhere.
  Tap(load.recordItemList[5]->GetObject());
  Tap(load.sureBtn);
  app().Step(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Map);
  EXPECT_FALSE(load.IsOpen()) << "closed after the load";

  // From the map: the automatic save returns to internal affairs.
  MapMenu(MapScene::MenuPanel::Load);
  ASSERT_TRUE(load.IsOpen());
  // The same dialog now leads the other way: the scene opened depends on the slot, not on where
  // the dialog was called up.
  Tap(load.recordItemList[0]->GetObject());
  Tap(load.sureBtn);
  app().Step(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::IA);
  EXPECT_FALSE(load.IsOpen());
}

TEST_F(SlotTest, SavingOnTheMapStoresTheCameraAndTheDialogStaysOpenWithTheNewRow) {
  OnTheMap();
  MapMenu(MapScene::MenuPanel::Save);
  saves::Common::RecordPanel& save = SaveDialog();
  ASSERT_TRUE(save.IsOpen());
  EXPECT_EQ(save.recordItemList[6]->flagTmp->text(), RecordItem::kEmptyLabel);
  // The camera moves after the dialog opened: the save takes where it stands at the confirm.
  Map().sceneCtrl->CentreCamera({321, 234});
  // Taken after the move, so it differs from where the camera stood when the dialog opened.
  const engine::Vec3 camera = Map().sceneCtrl->mapCamera->GetObject().localPosition();
  // Deliberately the wrong scene number for the map. The 1 found after the save proves that the
  // confirm sets it and does not rely on an earlier value.
  saves::Record::Instance().recordScene = 0;
  Tap(save.recordItemList[6]->GetObject());
  Tap(save.sureBtn);
  EXPECT_TRUE(save.IsOpen());
  EXPECT_FALSE(Shown(save.buttonObj));
  RecordItem& row = *save.recordItemList[6];
  EXPECT_TRUE(Shown(row.title1Tmp));
  EXPECT_EQ(row.nameTmp->text(), campaign::Controller::AddTextLength(World().PlayerInfo().Name));
  // The row must agree with the running world: cities counted and padded as in the other previews,
  // and below it the date as year and month.
  EXPECT_EQ(row.cityTmp->text(),
            campaign::Controller::AddNumberLength(std::to_string(World().PlayerInfo().Cities.Count())));
  EXPECT_EQ(row.timeTmp->text(),
            std::to_string(World().system.Year) + "年" + std::to_string(World().system.Month) + "月");
  EXPECT_EQ(saves::Record::Instance().recordScene, 1);

  // The file is decrypted and parsed again, so scene and camera are checked as a later load would
  // find them.
  engine::Result<std::string> xml = saves::Record::LoadXml(PathOf(6));
  ASSERT_TRUE(xml);
  engine::Result<saves::SaveGame> game = saves::SaveDocument::Read(*xml);
  ASSERT_TRUE(game) << game.Error();
  EXPECT_EQ(game->main.Scene, 1);
  EXPECT_NEAR(game->main.MapCameraPos.x, camera.x, 0.01f);
  EXPECT_NEAR(game->main.MapCameraPos.y, camera.y, 0.01f);

  // Back with the confirm group shown only hides it; the next back closes the dialog and the map runs on.
  Tap(row.GetObject());
  // False means the dialog is still open: this call only hid the confirm group. The back after it
  // finds no group and closes the dialog.
  EXPECT_FALSE(save.ClosePanel());
  EXPECT_TRUE(save.IsOpen());
  engine::Input::ScriptBack();
  app().Step(30);
  EXPECT_FALSE(save.IsOpen());
  EXPECT_FALSE(Map().sceneCtrl->isPause);
}

TEST_F(SlotTest, BackInInternalAffairsWithTheConfirmShownOnlyHidesIt) {
  GoTo(SceneType::Start);
  campaign::HeadlessCampaign::StartNewGame(0);
  GoTo(SceneType::IA);
  AffairsMenu(IaScene::IaMenuPanel::Save);
  saves::Common::RecordPanel& save = SaveDialog();
  ASSERT_TRUE(save.IsOpen());
  Tap(save.recordItemList[2]->GetObject());
  // This back must stop at the confirm group. If it went further, the dialog would close and the
  // menu below would already be open.
  engine::Input::ScriptBack();
  app().Step(3);
  EXPECT_TRUE(save.IsOpen());
  EXPECT_FALSE(Shown(save.buttonObj));
  // The menu stays closed for as long as the dialog stands in its place, and only the next back
  // brings it up again.
  EXPECT_FALSE(Affairs().iaMenuPanel->IsOpen());
  engine::Input::ScriptBack();
  app().Step(30);
  EXPECT_FALSE(save.IsOpen());
  EXPECT_TRUE(Affairs().iaMenuPanel->IsOpen()) << "the menu comes back";
}

TEST_F(SlotTest, AFailingSaveOrLoadSaysWhyAndLeavesTheScreensUsable) {
  OnTheMap();
  PutSlot(8, Head("刘备", "3", "9", "1"));  // previews, but holds no world
  MapMenu(MapScene::MenuPanel::Save);
  saves::Common::RecordPanel& save = SaveDialog();
  Tap(save.recordItemList[8]->GetObject());
  // The write fails at the step that would put the new file in the old one's place, so slot 8 must
  // keep its former content.
  engine::Files::SetWriteFaultForTests(engine::Files::WriteStep::Rename, 1);
  Tap(save.sureBtn);
  // The fault is cleared at once, because the save to slot 9 below has to succeed.
  engine::Files::SetWriteFaultForTests(engine::Files::WriteStep::None);
  std::string told = Told();
  // Only the start of the message is compared; the reason after the colon may vary.
  EXPECT_EQ(told.rfind("存档失败：cannot save slot 8: ", 0), 0u) << told;
  EXPECT_TRUE(save.IsOpen());
  EXPECT_EQ(save.recordItemList[8]->nameTmp->text(), "刘    备") << "the row and the slot as they were";
  // ButtonBan locks input. If a failed save left it set, the screens could not be used any more.
  EXPECT_FALSE(Ctrl().ButtonBan);
  Dismiss();
  Tap(save.recordItemList[9]->GetObject());
  Tap(save.sureBtn);
  // A save that succeeds says nothing, so an empty text here means no dialogue came up.
  EXPECT_EQ(Told(), "");
  EXPECT_TRUE(save.recordItemList[9]->isRecord);
  EXPECT_TRUE(engine::Files::FileExists(PathOf(9)));
  ASSERT_TRUE(save.ClosePanel());
  app().Step(20);
  Map().sceneCtrl->SetResume();

  const std::string ruler = World().PlayerInfo().Name;
  MapMenu(MapScene::MenuPanel::Load);
  saves::Common::RecordPanel& load = LoadDialog();
  // The preview of slot 8 is complete, so the row can be picked; the fault shows only when the
  // confirm reads the whole document.
  Tap(load.recordItemList[8]->GetObject());
  Tap(load.sureBtn);
  told = Told();
  EXPECT_EQ(told.rfind("读档失败：cannot load slot 8: ", 0), 0u) << told;
  EXPECT_TRUE(load.IsOpen()) << "the dialog stays for another pick";
  // A failed load must not leave a half-filled world: the ruler is the same as before the attempt.
  EXPECT_EQ(World().PlayerInfo().Name, ruler) << "the running game is kept";
  Dismiss();
  app().Step(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Map);

  GoTo(SceneType::Start);
  GoTo(SceneType::Continue);
  // The continue scene has a confirm of its own, so the same failure is tried there too: the scene
  // must stay open for another pick.
  Tap(Continue().recordItemList[8]->GetObject());
  Tap(Continue().sureBtn);
  told = Told();
  EXPECT_EQ(told.rfind("读档失败：", 0), 0u) << told;
  Dismiss();
  app().Step(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Continue);
  // Slot 9 was saved from the map earlier in this test, so it opens the map.
  Tap(Continue().recordItemList[9]->GetObject());
  Tap(Continue().sureBtn);
  app().Step(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Map) << "another slot still loads";
}

TEST_F(SlotTest, NoConfirmActsWhileInputIsLocked) {
  OnTheMap();
  // The load dialog needs a filled slot to pick, and slot 1 serves the continue scene further down
  // as well.
  ASSERT_TRUE(saves::Record::Instance().SaveRecord(1));
  MapMenu(MapScene::MenuPanel::Save);
  saves::Common::RecordPanel& save = SaveDialog();
  for (saves::Common::RecordPanel* panel : {&save, &LoadDialog()}) {
    SCOPED_TRACE(panel == &save ? "save" : "load");
    // The save dialog is already open from the menu; the load dialog is opened directly.
    if (!panel->IsOpen()) panel->OpenPanel();
    // Saving aims at slot 2, which has no file, and loading at slot 1, which has one. Either
    // confirm would leave a trace if it went through.
    panel->OnSelectRecord(panel == &save ? 2 : 1);
    // The lock is set by hand around a direct call of the handler, so the handler's own check is
    // tested and not the blocking of taps.
    Ctrl().ButtonBan = true;
    panel->OnSureBtn();
    Ctrl().ButtonBan = false;
    EXPECT_TRUE(Shown(panel->buttonObj)) << "nothing happened";
    EXPECT_FALSE(engine::Files::FileExists(PathOf(2)));
    EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Map);
    EXPECT_FALSE(ui::SceneLoader::IsSwitching());
    // The group is hidden by hand because the confirm left it up, so the next dialog starts
    // without it.
    panel->buttonObj->SetActive(false);
  }

  GoTo(SceneType::Start);
  GoTo(SceneType::Continue);
  Continue().OnSelectRecord(1);
  Ctrl().ButtonBan = true;
  Continue().OnSureBtn();
  // Back is held to the same rule: under the lock it may neither hide the group nor leave the
  // scene.
  Continue().sceneCtrl->OnReturn();
  Ctrl().ButtonBan = false;
  EXPECT_TRUE(Shown(Continue().buttonObj));
  // A switch begun by mistake would need frames to show, so the scene is checked only after these
  // have run.
  app().Step(30);
  EXPECT_EQ(ui::SceneLoader::currentScene, SceneType::Continue);
}

TEST_F(SlotTest, TheHubGetsBothDialogsAndAScreenAddedToALiveHubIsBuiltAtOnce) {
  GoTo(SceneType::Start);
  ASSERT_NE(dynamic_cast<saves::Common::LoadPanel*>(Hub().loadPanel.Get()), nullptr);
  ASSERT_NE(dynamic_cast<saves::Common::SavePanel*>(Hub().savePanel.Get()), nullptr);
  // Later siblings are drawn over earlier ones, so the dialogue needs the higher index to lie on
  // top of the save dialog.
  EXPECT_LT(Hub().savePanel->GetObject().siblingIndex(), Hub().dialoguePanel->GetObject().siblingIndex())
      << "the dialogue tells the outcome over the dialog";
  int built = 0;
  // The hub is already live, so the function runs within this call, once, and is handed that hub.
  ui::HubLayout::AddSharedScreen([&built](ui::Misc& hub) {
    ++built;
    EXPECT_EQ(&hub, ui::Misc::Instance());
  });
  EXPECT_EQ(built, 1);
  // Another scene makes no new hub, so the function is not run again and the count stays at 1.
  GoTo(SceneType::Continue);
  EXPECT_EQ(built, 1) << "the hub lasts, and so do its screens";
}

TEST(RecordItemTest, ThePreviewStopsAtItsSixValuesAndNeverReadsTheTail) {
  // The bare & and the <<< are not valid XML, so a reader that parsed the whole text would fail on
  // them.
  const std::string text = Head("曹操", "12", "34", "2", "  <AllKing Name=\"a\" & <<<");
  // The sixth value is in TimeSystem, just ahead of the broken tail, so the read ends before it
  // meets the fault.
  auto info = RecordItem::ReadSaveInfo(text, RecordItem::PreviewKeys());
  EXPECT_EQ(
      info,
      (std::map<std::string, std::string>{
          {"King", "曹操"}, {"City", "12"}, {"General", "34"}, {"Difficulty", "2"}, {"Year", "190"}, {"Month", "3"}}));
  // A value missing: the read goes on to the fault and gives what it found.
  auto partial = RecordItem::ReadSaveInfo(text, {"King", "Day"});
  // King was collected before the fault and is kept. Day is simply not in the map, so a caller
  // learns of a missing value only by the absent key.
  EXPECT_EQ(partial, (std::map<std::string, std::string>{{"King", "曹操"}}));
}

}  // namespace
}  // namespace frontendtest
