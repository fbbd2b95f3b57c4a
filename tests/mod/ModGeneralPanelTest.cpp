// The mod editor's editing container on the data set: the info page, the name and number entry, the pick
// lists, the body type page, the equipment page, the back action over the pop-ups, a whole create through the
// pages, and the screens as PNGs.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ModTestSupport.h"
#include "ScreenshotSupport.h"
#include "data/TimeLoader.h"
#include "engine/App.h"
#include "engine/DesignSize.h"
#include "engine/Fonts.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "mod/ModGeneralPanel.h"
#include "mod/ModScene.h"
#include "mod/PictureBrowser.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace {

using ModScene::GeneralPanel;
using ModScene::InfoPanel;
using ModScene::InputPanel;
using ModScene::InputType;
using ModScene::SelectPanel;
using ModScene::SelectType;
using ModScene::TypePanel;
using modtest::General;
using modtest::kFreeCities;
using modtest::kOwnedCity;

// Put under ModTest as its base, so the app is built before the rest of the fixture and destroyed
// after it. The app is a member, hence it also exists while the resets in the constructor and
// destructor run. Without them, state in these singletons would pass from one test to the next.
class AppBase : public ::testing::Test {
 protected:
  AppBase() {
    ui::TimerManager::Reset();
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
  }
  ~AppBase() override {
    ui::SceneLoader::Reset();
    campaign::Controller::Reset();
  }
  engine::App app{engine::AppConfig::Headless()};
};

// The mod scene open on the first scenario's list, then the editor opened by the list's create or modify.
class ModGeneralPanelTest : public modtest::ModTest<AppBase> {
 protected:
  // The scene must be registered under its name before OpenScene can load it.
  void SetUp() override {
    ModTest::SetUp();
    ui::HubLayout::Build();
    engine::World::Instance().RegisterScene("Mod", ModScene::BuildModScene);
  }
  // Opens the scene and the first scenario's list, and looks up view and editor anew. An ASSERT in
  // here leaves this helper and not the test, so after a failure the pointers may be null when the
  // test goes on. Both objects belong to the scene.
  void OpenScene() {
    ASSERT_TRUE(engine::World::Instance().LoadScene("Mod"));
    ui::SceneLoader::currentScene = ui::SceneType::Mod;
    // The load and the layout need steps of the app before the view can be found.
    app.Step(2);
    view = engine::World::Instance().FindFirst<ModScene::ModSceneView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->timePanel->timeBtnList.at(0)->Click());
    app.Step(1);
    editor = dynamic_cast<GeneralPanel*>(view->generalPanel.Get());
    ASSERT_NE(editor, nullptr);
  }
  void OpenCreate() {
    OpenScene();
    ASSERT_TRUE(view->generalListPanel->createBtn->Click());
    app.Step(1);
    ASSERT_TRUE(editor->IsOpen());
  }
  // Picks the general by his name in the list, then uses the list's modify button as a player
  // would. He must have been saved before this call, since the list is filled from the file. With
  // an unknown name nothing is selected.
  void OpenModify(const std::string& name) {
    OpenScene();
    for (size_t i = 0; i < State().generalList.size(); ++i)
      if (State().generalList[i].Name == name) view->generalListPanel->OnSelectGeneral(static_cast<int>(i));
    ASSERT_TRUE(view->generalListPanel->modifyBtn->Click());
    app.Step(1);
  }
  InfoPanel& Info() { return *editor->infoPanel; }
  SelectPanel& Select() { return *editor->selectPanel; }
  // Valid while a general is being edited; otherwise currentGeneral() is null. Writing to a field
  // directly does not update the page, which then needs RefreshPages or SetGeneral.
  General& G() { return *State().currentGeneral(); }
  static std::string T(const engine::Handle<engine::ui::Text>& t) { return t->text(); }

  // Types into the entry of that kind and confirms.
  void Enter(InputType type, const std::string& text) {
    // Opens the entry by its kind, without the page button. If the value is refused the entry
    // stays open, so callers check IsOpen afterwards.
    editor->OpenInput(type);
    editor->inputPanel->textIpf->Insert(text);
    editor->inputPanel->OnSure();
  }
  // Opens the pick list of that kind and picks the row with that text (the tag included).
  void Choose(SelectType type, const std::string& row, int slot = 0) {
    editor->OpenSelect(type, slot);
    // The row has to match in full, so a free city needs its "(空城)" behind the name. The position
    // found is what OnSelect takes, and rows is not used after that call, which may change the
    // list.
    const auto& rows = Select().stringList;
    auto at = std::find(rows.begin(), rows.end(), row);
    ASSERT_NE(at, rows.end()) << row;
    Select().OnSelect(static_cast<int>(at - rows.begin()));
  }
  // Gives -1 for a row that is not there, so a test can check for it without an iterator into the
  // list.
  static int RowOf(const std::vector<std::string>& rows, const std::string& row) {
    auto at = std::find(rows.begin(), rows.end(), row);
    return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
  }
  void Back() { ui::Misc::Instance()->returnBtn->Click(); }
  // False when the label has no button or the button refuses the click.
  static bool LabelClick(const engine::Handle<engine::ui::Text>& label) {
    auto* b = label->GetObject().GetBehaviour<engine::ui::Button>();
    return b && b->Click();
  }

  ModScene::ModSceneView* view = nullptr;
  GeneralPanel* editor = nullptr;
};

// ---- info page

TEST_F(ModGeneralPanelTest, ANewGeneralShowsTheDefaultsAndCannotBeSaved) {
  OpenCreate();
  InfoPanel& info = Info();
  EXPECT_EQ(T(info.nameTmp), "未设置");
  EXPECT_EQ(T(info.cityTmp), "未设置");
  // "未设置" is not the name of a city, so the ruler is shown as unknown with "---" and not as empty,
  // which stands for a free city.
  EXPECT_EQ(T(info.kingTmp), "---");
  EXPECT_EQ(T(info.levelTmp), "1");
  EXPECT_EQ(T(info.expTmp), "200");
  EXPECT_EQ(T(info.passiveSkillTmp), "未设置");
  EXPECT_EQ(T(info.typeTmp), "武将");
  EXPECT_EQ(T(info.sexTmp), "男");
  EXPECT_EQ(T(info.strTmp), "70");
  EXPECT_EQ(T(info.soldierTmp), "5");
  EXPECT_EQ(info.faceLoader->GetObject().GetBehaviour<engine::ui::Image>()->sprite(), nullptr);
  EXPECT_FALSE(info.sureBtn->IsInteractable());
  // The grey button is also clicked: the look alone would not prove that the save is blocked, the
  // empty list does.
  EXPECT_FALSE(info.sureBtn->Click());
  EXPECT_TRUE(State().generalList.empty());
}

TEST_F(ModGeneralPanelTest, InfoTextsForNamesClassesAndCities) {
  OpenCreate();
  struct Case {
    const char* name;
    const char* shown;
  };
  // A name of two characters is spread with four blanks between them; names of one or three are
  // shown as they are.
  for (const Case& c : {Case{"张三", "张    三"}, Case{"诸葛亮", "诸葛亮"}, Case{"甲", "甲"}}) {
    G().Name = c.name;
    Info().SetGeneral();
    EXPECT_EQ(T(Info().nameTmp), c.shown) << c.name;
  }
  // Classes 0 to 2 have names; the values just outside, 3 and -1, give the dashes and not a read
  // past the table.
  for (auto [cls, text] :
       std::vector<std::pair<int, std::string>>{{0, "武将"}, {1, "文官"}, {2, "全能"}, {3, "---"}, {-1, "---"}})
    EXPECT_EQ(InfoPanel::ClassText(cls), text) << cls;

  // RulerText has three results: empty for a city without a ruler, "---" for a name no city has,
  // and the ruler's name otherwise. It goes by the city and does not look at IsKing.
  G().City = kFreeCities[0];
  G().IsKing = true;
  EXPECT_EQ(InfoPanel::RulerText(G()), "");  // unowned, even when he is to rule it
  G().City = "无此城";
  EXPECT_EQ(InfoPanel::RulerText(G()), "---");
  G().City = kOwnedCity;
  EXPECT_FALSE(InfoPanel::RulerText(G()).empty());
  EXPECT_NE(InfoPanel::RulerText(G()), "---");

  // Passive skills are stored counting from 1 and the table counts from 0, so 1 is
  // GetMagicInfo(0). One past the count has no entry and reads as not set.
  G().PassiveSkill = 1;
  EXPECT_EQ(InfoPanel::PassiveSkillText(1), Db().GetMagicInfo(0).Name);
  EXPECT_EQ(InfoPanel::PassiveSkillText(Db().MagicCount() + 1), "未设置");
}

TEST_F(ModGeneralPanelTest, WhileAPopUpIsOpenThePageFieldsAreInert) {
  OpenCreate();
  // The sex list is opened because none of the three buttons below would open it: had a click got
  // through, selectType, the title or the entry panel would differ.
  editor->OpenSelect(SelectType::Sex);
  ASSERT_TRUE(editor->HasPanelOpen());
  Info().levelBtn->Click();
  Info().nameBtn->Click();
  editor->equipmentPanel->thingBtn->Click();
  EXPECT_EQ(editor->selectType, SelectType::Sex);
  EXPECT_FALSE(editor->inputPanel->IsOpen());
  EXPECT_EQ(Select().title(), "选择性别");
}

// ---- entry

TEST_F(ModGeneralPanelTest, NumbersAreStoredAsTyped) {
  OpenCreate();
  // The bonus is kept apart from the base value. An entry must replace BaseSTR alone, and the page
  // shows the sum: 95 + 7 = 102.
  G().AddSTR = 7;
  struct Case {
    InputType type;
    const char* typed;
    int stored;
  };
  // The entry takes four characters, the sign included, so "12345" ends as 1234 while "-999" just
  // fits. A lone "-" counts as 0, and the leading zero of "0120" does not make it octal.
  const Case cases[] = {{InputType::Str, "-", 0},       {InputType::Str, "-999", -999},  {InputType::Int, "0120", 120},
                        {InputType::Int, "9999", 9999}, {InputType::Int, "12345", 1234}, {InputType::Str, "95", 95}};
  for (const Case& c : cases) {
    Enter(c.type, c.typed);
    EXPECT_FALSE(editor->inputPanel->IsOpen()) << c.typed;
    EXPECT_EQ(c.type == InputType::Str ? G().BaseSTR : G().BaseINT, c.stored) << c.typed;
  }
  EXPECT_EQ(G().AddSTR, 7);
  EXPECT_EQ(T(Info().strTmp), "102");
  Enter(InputType::Health, "250");
  EXPECT_EQ(G().HPMax, 250);
  // A new maximum also fills the current value, so a general does not start wounded.
  EXPECT_EQ(G().HP, 250);
  Enter(InputType::Mana, "60");
  EXPECT_EQ(G().MPMax, 60);
  EXPECT_EQ(G().MP, 60);
  EXPECT_EQ(T(Info().healthTmp), "250");
}

TEST_F(ModGeneralPanelTest, TheInputMethodsCompositionIsShownButNotStoredUntilCommitted) {
  OpenCreate();
  // The composition is text the input method still holds. It is drawn in the field's label but
  // stays out of text(), and the steps below check when it appears, what it does to the limit and
  // when it is gone.
  editor->OpenInput(InputType::Name);
  engine::ui::InputField& field = *editor->inputPanel->textIpf;
  ASSERT_TRUE(field.isFocused());
  app.Step(1);
  // The candidate window goes beside the focused field: its rect in window pixels, top-left origin.
  const SDL_Rect rect = engine::Input::lastTextInputRect();
  auto screen = field.GetObject().GetBehaviour<engine::ui::RectTransform>()->screenRect();
  ASSERT_TRUE(screen);
  EXPECT_NEAR(rect.x, screen->x0, 1);
  EXPECT_NEAR(rect.w, screen->width(), 1);
  // Screen rects count y from the bottom and the window from the top, so the upper edge y1 is
  // taken from the design height. The tolerance of 1 covers the rounding to whole pixels.
  EXPECT_NEAR(rect.y, engine::kDesignHeight - screen->y1, 1);

  // Scripted input is queued and reaches the field with the next step.
  engine::Input::ScriptText("赵");
  app.Step(1);
  engine::Input::ScriptTextEditing("yun");
  app.Step(1);
  EXPECT_EQ(field.text(), "赵");
  // The grey comes from a colour tag, so the label has to be switched to rich text for as long as
  // the composition lasts.
  EXPECT_EQ(field.textComponent()->text(), "赵<color=#9A9A9A>yun</color>");
  EXPECT_TRUE(field.textComponent()->richText());
  // Not counted either: five more units still fit beside it.
  field.Insert("一二三四五六");
  // The limit is six units: 赵 and five more fit, and the sixth inserted one is dropped. Had "yun"
  // been counted, there would have been room for two.
  EXPECT_EQ(field.text(), "赵一二三四五");
  field.SetText("赵");

  engine::Input::ScriptText("云");
  app.Step(1);
  EXPECT_EQ(field.text(), "赵云");
  // Once committed, the text is shown plain again, so tags a player types are not taken for
  // markup.
  EXPECT_EQ(field.textComponent()->text(), "赵云");
  EXPECT_FALSE(field.textComponent()->richText());

  // A "<" in the typed text: the composition is shown plain, so no tag is read from it.
  field.SetText("<i>");
  engine::Input::ScriptTextEditing("x");
  app.Step(1);
  EXPECT_FALSE(field.textComponent()->richText());
  EXPECT_EQ(field.textComponent()->text(), "<i>x");
  // An empty composition ends the pending one, so it is not carried into the next field.
  engine::Input::ScriptTextEditing("");
  app.Step(1);

  // Another focused field moves the rect.
  editor->inputPanel->OnCancel();
  ASSERT_TRUE(Info().bioBtn->Click());
  // Opening the page does not focus its field, and the rect is handed over during a step.
  editor->biographyPanel->textIpf->ActivateInputField();
  app.Step(1);
  EXPECT_NE(engine::Input::lastTextInputRect().y, rect.y);
}

TEST_F(ModGeneralPanelTest, AnEmptyEntryDoesNothingAndCancelStoresNothing) {
  OpenCreate();
  editor->OpenInput(InputType::Name);
  // With nothing typed, sure leaves the entry open and the name untouched.
  editor->inputPanel->OnSure();
  EXPECT_TRUE(editor->inputPanel->IsOpen());
  EXPECT_EQ(G().Name, "未设置");
  editor->inputPanel->textIpf->Insert("新人");
  editor->inputPanel->OnCancel();
  EXPECT_FALSE(editor->inputPanel->IsOpen());
  EXPECT_EQ(G().Name, "未设置");
  // The field starts empty each time, never with the value.
  editor->OpenInput(InputType::Str);
  EXPECT_EQ(editor->inputPanel->textIpf->text(), "");
  // Number entries accept whole numbers of up to four characters; the name entry has a limit of
  // its own.
  EXPECT_EQ(editor->inputPanel->textIpf->contentType(), engine::ui::InputField::ContentType::IntegerNumber);
  EXPECT_EQ(editor->inputPanel->textIpf->characterLimit(), 4);
}

TEST_F(ModGeneralPanelTest, NamesAreRefusedWithTheirReason) {
  // Saved to the mod before the editor opens, so that a taken name is tried from the scenario as
  // well as from the mod.
  Create("旧将", kOwnedCity);
  OpenCreate();
  // typed is a std::string because the first case takes its name from the loaded tables.
  struct Case {
    std::string typed;
    const char* reason;  // "" when stored
  };
  const std::string scenarioName = Db().GetGeneralInfo(0).Name;
  const Case cases[] = {
      {scenarioName, InputPanel::kTakenName},
      {"旧将", InputPanel::kTakenName},
      {"a/b", InputPanel::kBadName},
      {"a\\b", InputPanel::kBadName},
      {"a:b", InputPanel::kBadName},
      {"a,b", InputPanel::kBadName},
      {"..", InputPanel::kBadName},
      {"   ", ""},  // blanks alone, as nobody has that name
      {"新将", ""},
  };
  for (const Case& c : cases) {
    // Set back each time, so a name accepted in one case cannot pass for the result of the next.
    G().Name = "未设置";
    Enter(InputType::Name, c.typed);
    if (*c.reason) {
      EXPECT_TRUE(editor->inputPanel->IsOpen()) << c.typed;
      // A refusal puts its reason in the title and keeps the typed text for correction; the
      // general is not touched.
      EXPECT_EQ(editor->inputPanel->titleTmp->text(), c.reason) << c.typed;
      EXPECT_EQ(editor->inputPanel->textIpf->text(), c.typed);
      EXPECT_EQ(G().Name, "未设置") << c.typed;
      editor->inputPanel->OnCancel();
    } else {
      EXPECT_FALSE(editor->inputPanel->IsOpen()) << c.typed;
      EXPECT_EQ(G().Name, c.typed);
    }
  }
  // A control character never reaches the field; the rule refuses it all the same.
  EXPECT_EQ(InputPanel::NameRefusal("a\x01"
                                    "b"),
            InputPanel::kBadName);
  // The limit is six 16-bit units.
  editor->OpenInput(InputType::Name);
  // Each of these characters is one 16-bit unit, so the seventh is cut.
  editor->inputPanel->textIpf->Insert("一二三四五六七");
  EXPECT_EQ(editor->inputPanel->textIpf->text(), "一二三四五六");
}

TEST_F(ModGeneralPanelTest, AModifiedGeneralsUnchangedNameIsRefusedAndCancelKeepsIt) {
  Create("旧将", kOwnedCity);
  OpenModify("旧将");
  // He is in the list himself, so his own name counts as taken. Cancel is the way to keep it.
  Enter(InputType::Name, "旧将");
  EXPECT_TRUE(editor->inputPanel->IsOpen());
  EXPECT_EQ(editor->inputPanel->titleTmp->text(), InputPanel::kTakenName);
  editor->inputPanel->OnCancel();
  EXPECT_EQ(G().Name, "旧将");
  EXPECT_TRUE(Info().sureBtn->IsInteractable());  // a modify needs no new picture
}

// ---- pick lists

TEST_F(ModGeneralPanelTest, LevelsSetExperienceAndTroops) {
  OpenCreate();
  // An exp of -1 marks a level whose experience is not checked against a fixed number.
  struct Case {
    int level, exp, soldiers, knights;
  };
  // Each level gives 5 soldiers up to 100 at level 20; from level 21 each gives 5 knights, again
  // up to 100. Level 30 has 100 soldiers and (30 - 20) * 5 = 50 knights, and level 41 stays at 100
  // of both, the 200 shown on the page.
  for (const Case& c : {Case{1, 0, 5, 0}, Case{2, 120, 10, 0}, Case{3, 377, 15, 0}, Case{20, -1, 100, 0},
                        Case{21, -1, 100, 5}, Case{30, -1, 100, 50}, Case{41, -1, 100, 100}}) {
    Choose(SelectType::Level, std::to_string(c.level));
    EXPECT_EQ(G().Level, c.level);
    if (c.exp >= 0) {
      EXPECT_EQ(G().EXP, c.exp) << c.level;
    }
    EXPECT_EQ(G().SoldierMax, c.soldiers) << c.level;
    EXPECT_EQ(G().SoldierCur, c.soldiers) << c.level;
    EXPECT_EQ(G().KnightMax, c.knights) << c.level;
    EXPECT_EQ(G().KnightCur, c.knights) << c.level;
    EXPECT_FALSE(Select().IsOpen());
  }
  EXPECT_EQ(T(Info().levelTmp), "41");
  EXPECT_EQ(T(Info().soldierTmp), "200");
  EXPECT_LE(G().EXP, data::Setup::Instance().expLimit);
  Choose(SelectType::Level, "50");
  // The experience of a level is what the level before needs to rise, so level 50 asks for
  // GetNextExp(49). That is also the last row of the list.
  EXPECT_EQ(G().EXP, campaign::Controller::Instance().GetNextExp(49));
  EXPECT_EQ(Select().stringList.size(), 50u);
}

TEST_F(ModGeneralPanelTest, CityTagsAndTheRulerMark) {
  // Saved before the editor opens, so the city has its mod ruler when the list is built.
  Create("先王", kFreeCities[1], true);  // takes the second free city
  OpenCreate();
  editor->OpenSelect(SelectType::City);
  // A copy, because the checks go on while the list itself may be filled again.
  const auto rows = Select().stringList;
  EXPECT_EQ(rows.size(), static_cast<size_t>(Db().CityCount()));
  EXPECT_GE(RowOf(rows, kOwnedCity), 0);
  EXPECT_GE(RowOf(rows, std::string(kFreeCities[0]) + "(空城)"), 0);
  EXPECT_GE(RowOf(rows, kFreeCities[1]), 0) << "a city a mod ruler took has no tag";
  Back();
  ASSERT_FALSE(Select().IsOpen());

  Choose(SelectType::City, kOwnedCity);
  EXPECT_EQ(G().City, kOwnedCity);
  EXPECT_FALSE(G().IsKing);
  Choose(SelectType::City, kFreeCities[1]);
  EXPECT_FALSE(G().IsKing);
  // The tag belongs to the row alone: the stored city is the plain name, and the tag is what turns
  // the mark on. The two cities picked before had none and left it off.
  Choose(SelectType::City, std::string(kFreeCities[0]) + "(空城)");
  EXPECT_EQ(G().City, kFreeCities[0]);
  EXPECT_TRUE(G().IsKing);
  EXPECT_EQ(T(Info().cityTmp), kFreeCities[0]);
  EXPECT_EQ(T(Info().kingTmp), "");
  Choose(SelectType::City, kOwnedCity);
  EXPECT_TRUE(G().IsKing) << "the mark stays";
}

TEST_F(ModGeneralPanelTest, ClassSexAndPassiveSkill) {
  OpenCreate();
  Choose(SelectType::Type, "全能");
  Choose(SelectType::Sex, "女");
  editor->OpenSelect(SelectType::PassiveSkill);
  EXPECT_EQ(Select().title(), "选择必杀技");
  ASSERT_GE(Select().stringList.size(), 3u);
  // Rows count from 0 and the stored number from 1, so row 2 is stored as 3 and its name is
  // GetMagicInfo(2).
  Select().OnSelect(2);
  EXPECT_EQ(G().Class, 2);
  EXPECT_EQ(G().Sex, 1);
  EXPECT_EQ(G().PassiveSkill, 3);
  EXPECT_EQ(T(Info().typeTmp), "全能");
  EXPECT_EQ(T(Info().sexTmp), "女");
  EXPECT_EQ(T(Info().passiveSkillTmp), Db().GetMagicInfo(2).Name);
}

TEST_F(ModGeneralPanelTest, SkillAndStratagemSlots) {
  OpenCreate();
  ASSERT_GE(Db().MagicCount(), 5);
  // Slots count from 0, so slot 2 is Skill3. Of the two numbers stored, the first comes with the
  // slot and the second is the picked row plus 1: row 4 gives 5.
  editor->OpenSelect(SelectType::Magic, 2);
  Select().OnSelect(4);
  EXPECT_EQ(G().Skill3, (std::vector<int>{12, 5}));
  // The other seven slots must still be empty, which shows that the pick went to the right one.
  for (int s : {1, 2, 4, 5, 6, 7, 8}) EXPECT_EQ(G().SkillSlot(s), (std::vector<int>{-1, -1})) << s;
  editor->OpenSelect(SelectType::Wise, 7);
  ASSERT_FALSE(Select().stringList.empty());
  // Slot 7 is the last stratagem, WiseSkill8, and row 0 is stored as 1.
  Select().OnSelect(0);
  EXPECT_EQ(G().WiseSkill8, (std::vector<int>{37, 1}));

  // Levels 1 to 3 add a tag to the name; any other level, such as 0, 4 or -1, leaves the name
  // bare.
  struct Case {
    int level;
    const char* row;
  };
  for (const Case& c : {Case{0, "火计"}, Case{1, "火计 (初)"}, Case{2, "火计 (中)"}, Case{3, "火计 (高)"},
                        Case{4, "火计"}, Case{-1, "火计"}})
    EXPECT_EQ(SelectPanel::WiseRow("火计", c.level), c.row) << c.level;
  const auto& wise = Db().GetWiseInfo(0);
  editor->OpenSelect(SelectType::Wise, 0);
  EXPECT_EQ(Select().stringList[0], SelectPanel::WiseRow(wise.Name, wise.WiseLevel));
}

TEST_F(ModGeneralPanelTest, SpecialPropertiesRefuseAHeldOneAndSetTheProbability) {
  OpenCreate();
  // 13 is not a value a pick would set, so it shows whether the probability was written.
  G().Probability = 13;
  editor->OpenSelect(SelectType::Special, 0);
  EXPECT_EQ(Select().title(), "选择特技");
  EXPECT_LE(Select().stringList.size(), 50u);
  ASSERT_GE(Select().stringList.size(), 15u);
  // Row 14 is property 15. Its pick also sets the probability to 50, whatever it was.
  Select().OnSelect(14);
  EXPECT_EQ(G().HideProperties1, (std::vector<int>{15, 70}));
  EXPECT_EQ(G().Probability, 50);
  // Put back to 13, so the refused pick below can be seen to leave it alone.
  G().Probability = 13;
  editor->OpenSelect(SelectType::Special, 1);
  Select().OnSelect(14);  // held in slot 1
  // A property already held in another slot is refused without closing the list, so the player can
  // pick another row at once.
  EXPECT_TRUE(Select().IsOpen());
  EXPECT_EQ(G().HideProperties2, (std::vector<int>{-1, -1}));
  EXPECT_EQ(G().Probability, 13);
  Select().OnSelect(0);
  EXPECT_EQ(G().HideProperties2, (std::vector<int>{1, 50}));
  EXPECT_EQ(G().HideProperties1, (std::vector<int>{15, 70}));
  EXPECT_EQ(G().Probability, 50);
}

TEST_F(ModGeneralPanelTest, EquipmentListsNeverOfferTheBannedItemsNorAnEmptyRow) {
  OpenCreate();
  // Two items of the data set renamed to the banned names.
  int renamed = 0;
  for (int i = 0; i < Db().MorvuCount() && renamed < 2; ++i) {
    // A reference into the table, so the renaming reaches the lists, which are built when they are
    // opened. The first item found becomes 四象神兵 and the second 四象神装, as renamed++ yields 0 and
    // then 1.
    auto& item = Db().GetMorvuInfo(i);
    if (item.Type == "JEWEL_WEAPON" || item.Type == "JEWEL_THING") item.Name = renamed++ ? "四象神装" : "四象神兵";
  }
  // With fewer than two renamed, a banned name would be missing from the data and the loop below
  // would pass without testing it.
  ASSERT_EQ(renamed, 2);
  for (SelectType type :
       {SelectType::Weapon, SelectType::Horse, SelectType::Thing, SelectType::Type, SelectType::Level, SelectType::City,
        SelectType::Sex, SelectType::PassiveSkill, SelectType::Magic, SelectType::Wise, SelectType::Special}) {
    // No slot is given, so the skill, stratagem and property lists open for slot 0.
    editor->OpenSelect(type);
    for (const std::string& row : Select().stringList) {
      EXPECT_FALSE(row.empty()) << static_cast<int>(type);
      EXPECT_NE(row, "四象神兵");
      EXPECT_NE(row, "四象神装");
    }
    Back();
  }
}

// ---- equipment page

TEST_F(ModGeneralPanelTest, TheEquipmentPageShowsAndPicksItems) {
  OpenCreate();
  auto& page = *editor->equipmentPanel;
  for (auto* t : {page.weapnTmp.Get(), page.horseTmp.Get(), page.thingTmp.Get()}) EXPECT_EQ(t->text(), "未设置");
  // Without a horse the button has no picture; the sprite is checked again after the pick.
  EXPECT_EQ(page.horseBtn->GetObject().GetBehaviour<engine::ui::Image>()->sprite(), nullptr);
  ASSERT_TRUE(page.thingBtn->Click());
  EXPECT_EQ(Select().title(), "选择物品");
  Back();
  ASSERT_TRUE(page.horseBtn->Click());
  // Copied before the pick, because at(0) refers into the list.
  const std::string horse = Select().stringList.at(0);
  Select().OnSelect(0);
  EXPECT_EQ(G().Horse, horse);
  EXPECT_EQ(page.horseTmp->text(), horse);
  EXPECT_NE(page.horseBtn->GetObject().GetBehaviour<engine::ui::Image>()->sprite(), nullptr);
}

// ---- body type page

TEST_F(ModGeneralPanelTest, TheBodyTypePageStepsRoundAndStoresOnlyOnSure) {
  OpenCreate();
  TypePanel& page = *editor->typePanel;
  ASSERT_TRUE(Info().typeBtn->Click());
  ASSERT_TRUE(page.IsOpen());
  // typeList holds the body types and typeIdx the position in it, so the type is read through
  // both. It runs from 1 to 15, and stepping past either end comes out at the other.
  EXPECT_EQ(page.typeList[page.typeIdx], 1);
  page.OnLast();
  EXPECT_EQ(page.typeList[page.typeIdx], 15);
  page.OnNext();
  EXPECT_EQ(page.typeList[page.typeIdx], 1);
  // One step back and two forward leave the page on type 2, so the 1 found after the cancel proves
  // that nothing was stored.
  page.OnLast();
  page.OnNext();
  page.OnNext();
  page.OnCancel();
  EXPECT_EQ(G().Type, 1);
  EXPECT_FALSE(page.IsOpen());

  G().Type = 99;  // a hand-edited file
  editor->OpenType();
  // A type outside the list starts the page at its first entry. Two steps forward lead to 3, and
  // sure replaces the 99.
  EXPECT_EQ(page.typeList[page.typeIdx], 1);
  page.OnNext();
  page.OnNext();
  page.OnSure();
  EXPECT_EQ(G().Type, 3);
}

TEST_F(ModGeneralPanelTest, TheBodyPreviewFollowsTheWeapon) {
  OpenCreate();
  TypePanel& page = *editor->typePanel;
  const int base = campaign::Controller::Instance().BodyBlueBase();
  // Without a weapon, type 2 starts four frames after the base. The kind of the weapon is then
  // added: one with WeaponType 2 would give base + 6.
  EXPECT_EQ(TypePanel::BodyFrame(2, ""), base + 4);
  editor->OpenType();
  EXPECT_NE(page.bodySprite->sprite(), nullptr);
  EXPECT_EQ(page.weaponSprite->sprite(), nullptr);
  EXPECT_EQ(page.horseSprite->sprite(), nullptr);
  Back();

  // A weapon whose kind moves the body frame.
  std::string weapon;
  // The search keeps the last weapon with a kind other than 0, as kind 0 would leave the frame
  // where it was. If the data has none, any weapon serves and the sum below still holds.
  for (const auto& item : Db().Morvus())
    if (item.Type == "JEWEL_WEAPON" && item.WeaponType != 0) weapon = item.Name;
  if (weapon.empty()) weapon = FirstItem("JEWEL_WEAPON");
  Choose(SelectType::Weapon, weapon);
  Choose(SelectType::Horse, FirstItem("JEWEL_HORSE"));
  const int* idx = Db().morvuIdx.Find(weapon);
  ASSERT_NE(idx, nullptr);
  EXPECT_EQ(TypePanel::BodyFrame(2, weapon), base + 4 + Db().GetMorvuInfo(*idx).WeaponType);
  editor->OpenType();
  EXPECT_NE(page.weaponSprite->sprite(), nullptr);
  EXPECT_NE(page.horseSprite->sprite(), nullptr);
  // The preview takes the first frame of the waiting animation, for the type he has and the weapon
  // picked before.
  EXPECT_EQ(page.bodySprite->sprite(), ui::Bundle::LoadBody(1, TypePanel::BodyFrame(1, weapon))->Wait.front());
}

// ---- ability pages

TEST_F(ModGeneralPanelTest, ANewGeneralsAbilityPages) {
  OpenCreate();
  for (auto& t : editor->magicPanel->magicTmpList) EXPECT_EQ(t->text(), "未设置");
  for (auto& t : editor->wisePanel->wIseTmpList) EXPECT_EQ(t->text(), "未设置");
  for (auto& t : editor->wisePanel->wIseLevelTmpList) EXPECT_EQ(t->text(), "");
  const auto& arms = editor->armsPanel->display->armsTmpList;
  ASSERT_GE(arms.size(), 2u);
  // A new general knows the first troop type and the first formation, and the colour of the label
  // tells known from unknown.
  EXPECT_EQ(arms[0]->color(), ui::Common::GeneralInfo::ArmsPanel::kKnown);
  EXPECT_EQ(arms[1]->color(), ui::Common::GeneralInfo::ArmsPanel::kUnknown);
  EXPECT_TRUE(editor->armsPanel->display->armsFlagImg->GetObject().activeSelf());
  const auto& formations = editor->formationPanel->display->formationTmpList;
  ASSERT_GE(formations.size(), 2u);
  EXPECT_EQ(formations[0]->color(), ui::Common::GeneralInfo::FormationPanel::kKnown);
  EXPECT_EQ(formations[1]->color(), ui::Common::GeneralInfo::FormationPanel::kUnknown);

  // Slots show their skill whatever the level.
  ASSERT_GE(Db().MagicCount(), 7);
  // The numbers 40 and 5 lie above the level 1 of a new general, yet the names must show. The
  // second number counts from 1, so 7 is GetMagicInfo(6).
  G().Skill8 = {40, 7};
  G().WiseSkill2 = {5, 1};
  // The slots were written directly, so the labels have to be filled again.
  editor->RefreshPages();
  EXPECT_EQ(editor->magicPanel->magicTmpList[7]->text(), Db().GetMagicInfo(6).Name);
  EXPECT_EQ(editor->wisePanel->wIseTmpList[1]->text(), Db().GetWiseInfo(0).Name);
}

TEST_F(ModGeneralPanelTest, TapsTeachThenChooseTroopTypesAndFormations) {
  OpenCreate();
  editor->ShowTab(1);
  auto& arms = *editor->armsPanel;
  const std::string second = Db().Forces().At(1).Warfare;
  const auto force = G().Force;
  // The first tap adds the type to those he knows, the second makes it the one in use, and a third
  // changes nothing.
  arms.OnArms(1);
  EXPECT_EQ(G().Force.size(), force.size() + 1);
  EXPECT_EQ(G().Force.back(), second);
  EXPECT_NE(G().UseForce, second);
  EXPECT_EQ(arms.display->armsTmpList[1]->color(), ui::Common::GeneralInfo::ArmsPanel::kKnown);
  arms.OnArms(1);
  EXPECT_EQ(G().UseForce, second);
  // A copy of the whole general, since G() would follow the changes.
  const General before = G();
  arms.OnArms(1);
  EXPECT_EQ(G().Force, before.Force);
  EXPECT_EQ(G().UseForce, second);

  editor->ShowTab(4);
  const std::string formation = Db().Formations().At(1).Simple;
  // The first tap goes through the label's button and the second through the page's method, so the
  // wiring between the two is covered as well.
  ASSERT_TRUE(
      editor->formationPanel->display->formationTmpList[1]->GetObject().GetBehaviour<engine::ui::Button>()->Click());
  EXPECT_TRUE(campaign::Controller::ListHas(G().BattleArray, formation));
  editor->formationPanel->OnFormation(1);
  EXPECT_EQ(G().UseBattleArray, formation);

  // The second page: labels past the last troop type are empty and do nothing.
  if (Db().ForceCount() > 13 && Db().ForceCount() < 26) {
    arms.OnChange();
    EXPECT_EQ(arms.page(), 1);
    // A page has 13 labels, so this is the first one past the last troop type: with 20 types the
    // second page fills labels 0 to 6 and this is 7. The condition above makes sure that the
    // second page exists and is not full.
    const int last = Db().ForceCount() - 13;
    EXPECT_EQ(arms.display->armsTmpList[static_cast<size_t>(last)]->text(), "");
    const General held = G();
    arms.OnArms(last);
    EXPECT_EQ(G().Force, held.Force);
  }
}

TEST_F(ModGeneralPanelTest, WithThePickListOpenThePagesAreSilent) {
  OpenCreate();
  editor->ShowTab(2);
  // The label's index becomes magicSort, the slot the pick will go to.
  ASSERT_TRUE(LabelClick(editor->magicPanel->magicTmpList[3]));
  ASSERT_TRUE(Select().IsOpen());
  EXPECT_EQ(editor->magicSort, 3);
  EXPECT_EQ(Select().title(), "选择武将技");
  const General before = G();
  // The page methods are called directly, so it is the methods themselves that must hold still
  // while the list is open, not just their buttons.
  editor->armsPanel->OnArms(1);
  editor->armsPanel->OnChange();
  editor->formationPanel->OnFormation(1);
  LabelClick(editor->magicPanel->magicTmpList[5]);
  editor->tabBtnList[3]->Click();
  EXPECT_EQ(editor->tab, 2);
  EXPECT_EQ(editor->magicSort, 3);
  EXPECT_EQ(editor->armsPanel->page(), 0);
  EXPECT_EQ(G().Force, before.Force);
  EXPECT_EQ(G().BattleArray, before.BattleArray);
  // The pick still goes to the slot it was opened for: index 3 is Skill4, and row 1 is stored as
  // 2.
  Select().OnSelect(1);
  EXPECT_EQ(G().Skill4, (std::vector<int>{18, 2}));
  EXPECT_EQ(editor->magicPanel->magicTmpList[3]->text(), Db().GetMagicInfo(1).Name);
}

TEST_F(ModGeneralPanelTest, TheSpecialPageOpensThePickListOverItself) {
  OpenCreate();
  ASSERT_TRUE(Info().specialBtn->Click());
  auto& special = *editor->specialPanel;
  ASSERT_TRUE(special.IsOpen());
  ASSERT_TRUE(special.selectBtnList[2]->Click());
  ASSERT_TRUE(Select().IsOpen());
  EXPECT_EQ(editor->specialSort, 2);
  special.selectBtnList[0]->Click();  // the list is open: nothing
  EXPECT_EQ(editor->specialSort, 2);
  // Row 4 is property 5 and goes to the third slot, as specialSort stayed at 2. The pick closes
  // the list and leaves the page below it open.
  Select().OnSelect(4);
  EXPECT_EQ(G().HideProperties3, (std::vector<int>{5, 20}));
  EXPECT_TRUE(special.IsOpen());
  EXPECT_NE(special.display->nameTmpList[0]->text(), "");  // the rows close up over the empty slots
  // The list is already closed, so this back takes the special page and leaves the editor.
  Back();
  EXPECT_FALSE(special.IsOpen());
  EXPECT_TRUE(editor->IsOpen());
}

TEST_F(ModGeneralPanelTest, TheBiographyIsWrittenAsItIsTyped) {
  OpenCreate();
  G().Biography = "少有大志";
  ASSERT_TRUE(Info().bioBtn->Click());
  auto& bio = *editor->biographyPanel;
  // Unlike the name entry, this field opens with the text he already has.
  EXPECT_EQ(bio.textIpf->text(), "少有大志");
  // There is no sure button involved: the general follows the field with each change.
  bio.textIpf->Insert("，善骑射");
  EXPECT_EQ(G().Biography, "少有大志，善骑射");
  EXPECT_EQ(bio.textIpf->characterLimit(), 500);
  // Enter breaks the line instead of ending the edit.
  bio.textIpf->ActivateInputField();
  engine::Input::ScriptKey(SDLK_RETURN);
  app.Step(2);
  EXPECT_TRUE(bio.textIpf->isFocused());
  EXPECT_EQ(G().Biography, "少有大志，善骑射\n");
  // With the eight Chinese characters and the line break, 491 of the 600 letters still fit into
  // the 500 units.
  bio.textIpf->Insert(std::string(600, 'a'));
  EXPECT_EQ(G().Biography.size(), 500u + 8 * 2);  // 500 units: eight of them Chinese, three bytes each
  Back();
  EXPECT_FALSE(bio.IsOpen());
  EXPECT_EQ(bio.textIpf->text(), G().Biography);
}

// ---- picture browser

using ModScene::PictureBrowser;

// The width is how a test recognises a picture later on; one pixel is coloured and the second row
// leaves room for the scaling.
engine::Image Swatch(int width) {
  engine::Image image(width, 2);
  image.SetRgba(0, 0, {200, 30, 30, 255});
  return image;
}

// A picture folder with sub-folders, pictures of each kind and files that are no pictures.
struct PictureFolder {
  // Tests open entries by position: folders first, then files by name, which gives 0 A folder, 1
  // Sub, 2 b_wide.png, 3 broken.jpg, 4 c_photo.jpeg, 5 damaged.png. A file added here may shift
  // the numbers used below.
  testsupport::TempFolder root{"mod_pictures"};
  PictureFolder() {
    // The red rises by 1 every 8 columns and ends at 249, the blue every 4 rows at 249 too, so
    // neither wraps in its byte and each place has a colour that can be worked out.
    engine::Image wide(2000, 1000);
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 2000; ++x)
        wide.SetRgba(x, y, {static_cast<uint8_t>(x / 8), 90, static_cast<uint8_t>(y / 4), 255});
    EXPECT_TRUE(wide.SavePng(root.File("b_wide.png")));
    std::filesystem::create_directories(root.File("Sub"));
    // The extension in capitals must count as a picture too.
    EXPECT_TRUE(Swatch(40).SavePng(root.File("Sub/inner.PNG")));
    std::filesystem::create_directories(root.File("A folder"));
    root.Write("notes.txt", "not a picture");
    root.Write(".hidden.png", "x");
    // The two files start like a real JPEG and PNG but hold no picture. They are listed, as the
    // list goes by the name, and refused when they are opened.
    root.Write("broken.jpg", "\xFF\xD8\xFF garbage");
    root.Write("damaged.png", "\x89PNG\r\n\x1A\n not really");
    // A JPEG made by the image library itself.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    EXPECT_EQ(IMG_SaveJPG(surface, root.File("c_photo.jpeg").c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
  }
};

TEST(PictureBrowserTest, ListsFoldersFirstThenOnlyPictures) {
  PictureFolder f;
  std::vector<std::string> names;
  // A slash is put before folders, so that the comparison sees the kind as well as the name.
  for (const auto& e : PictureBrowser::List(f.root.Path())) names.push_back((e.folder ? "/" : "") + e.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"/A folder", "/Sub", "b_wide.png", "broken.jpg", "c_photo.jpeg", "damaged.png"}));
}

TEST(PictureBrowserTest, PicturesAreDecodedFittedOrRefusedWithAMessage) {
  PictureFolder f;
  auto wide = PictureBrowser::LoadPicture(f.root.File("b_wide.png"));
  ASSERT_TRUE(wide.Ok()) << wide.Error();
  // The longer side is brought to 512 and the other follows: 2000 x 1000 becomes 512 x 256.
  engine::Image fitted = PictureBrowser::Fit(wide.Value(), PictureBrowser::kFitSide);
  EXPECT_EQ(fitted.Width(), 512);
  EXPECT_EQ(fitted.Height(), 256);
  // A box of 4 x 4 source pixels: the mean of their reds.
  // Pixel 100 of 512 is the mean of source pixels 390 to 393, whose reds are 48 and 49.
  EXPECT_EQ(fitted.GetRgba(100, 10).r, 48);
  // A picture smaller than the side keeps its size and is not blown up.
  engine::Image small = PictureBrowser::Fit(Swatch(40), 512);
  EXPECT_EQ(small.Width(), 40);

  auto photo = PictureBrowser::LoadPicture(f.root.File("c_photo.jpeg"));
  ASSERT_TRUE(photo.Ok()) << photo.Error();
  EXPECT_EQ(photo.Value().Width(), 64);
  EXPECT_EQ(photo.Value().Height(), 48);
  // JPEG loses a little colour, so the red is allowed to be off by 6.
  EXPECT_NEAR(photo.Value().GetRgba(10, 10).r, 200, 6);

  // A PNG header claiming 9000 x 10, a file over 32 MiB, damaged files.
  std::string header = "\x89PNG\r\n\x1A\n";
  // The length is given because the literal holds zero bytes and would otherwise end at the first.
  // 23 28 in hex is 9000 and 0A is 10. No valid image data follows, so the answer "too big" and
  // not "damaged" shows that the size is read from the header before anything is decoded.
  header += std::string("\0\0\0\x0DIHDR\0\0\x23\x28\0\0\0\x0A\x08\x06\0\0\0", 21);
  f.root.Write("huge.png", header + std::string(16, '\0'));
  const std::string big = f.root.Write("big.png", "x");
  // One byte over the limit. The content is no PNG either, so the size of the file must be checked
  // before its content.
  std::filesystem::resize_file(big, PictureBrowser::kMaxFileBytes + 1);
  struct Case {
    const char* file;
    const char* message;
  };
  // A file that does not exist gives the same message as a damaged one.
  for (const Case& c : {Case{"huge.png", PictureBrowser::kTooBig}, Case{"big.png", PictureBrowser::kTooLarge},
                        Case{"damaged.png", PictureBrowser::kDamaged}, Case{"broken.jpg", PictureBrowser::kDamaged},
                        Case{"missing.png", PictureBrowser::kDamaged}}) {
    auto r = PictureBrowser::LoadPicture(f.root.File(c.file));
    ASSERT_FALSE(r.Ok()) << c.file;
    EXPECT_EQ(r.Error(), c.message) << c.file;
  }
}

TEST(PictureBrowserTest, ThePicturesRootComesFromTheUserDirsFile) {
  testsupport::TempFolder home{"mod_home"};
  const char* old = std::getenv("HOME");
  // Copied at once, because the pointer from getenv may not outlive the setenv below.
  const std::string saved = old ? old : "";
  setenv("HOME", home.Path().c_str(), 1);
  // The three checks climb the order of choice: the home folder itself, then Pictures once it
  // exists, then the folder named in user-dirs.dirs, which wins although Pictures is still there.
  // $HOME in that file is replaced by the home folder.
  EXPECT_EQ(PictureBrowser::PicturesRoot(), home.Path());
  std::filesystem::create_directories(home.File("Pictures"));
  EXPECT_EQ(PictureBrowser::PicturesRoot(), home.File("Pictures"));
  std::filesystem::create_directories(home.File("Bilder"));
  home.Write(".config/user-dirs.dirs", "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(PictureBrowser::PicturesRoot(), home.File("Bilder"));
  setenv("HOME", saved.c_str(), 1);
}

TEST_F(ModGeneralPanelTest, TheFaceButtonBrowsesPicksAndNeverLeavesTheRoot) {
  PictureFolder f;
  OpenCreate();
  ASSERT_TRUE(Info().faceBtn->Click());
  PictureBrowser& browser = *editor->pictureBrowser;
  ASSERT_TRUE(browser.IsOpen());
  EXPECT_TRUE(editor->HasPanelOpen());
  // The folder given to Browse becomes the root, and the way up ends there.
  browser.Browse(f.root.Path());
  EXPECT_FALSE(browser.upBtn->IsInteractable());
  browser.OnUp();
  EXPECT_EQ(browser.folder, f.root.Path());
  browser.OnEntry(1);  // Sub
  EXPECT_EQ(browser.folder, f.root.File("Sub"));
  ASSERT_EQ(browser.entries.size(), 1u);
  browser.OnUp();
  // The first step up leaves Sub; the second starts at the root and must do nothing.
  browser.OnUp();
  EXPECT_EQ(browser.folder, f.root.Path());

  // A refused picture: a message, nothing chosen.
  browser.OnEntry(5);  // damaged.png
  EXPECT_EQ(browser.message(), PictureBrowser::kDamaged);
  // The damaged file left nothing to choose, so the browser stays open and the state gets no
  // picture.
  browser.OnChoose();
  EXPECT_TRUE(browser.IsOpen());
  EXPECT_FALSE(State().facePicture);

  browser.OnEntry(2);  // b_wide.png
  EXPECT_NE(browser.preview->sprite(), nullptr);
  browser.OnChoose();
  EXPECT_FALSE(browser.IsOpen());
  ASSERT_TRUE(State().facePicture);
  // What is handed over is the picture already fitted to 512, not the 2000 x 1000 original.
  // faceChange tells the save that it is new.
  EXPECT_EQ(State().facePicture->Width(), 512);
  EXPECT_EQ(State().facePicture->Height(), 256);
  EXPECT_TRUE(State().faceChange);

  // Cancel keeps the picture.
  Info().faceBtn->Click();
  // Cancel closes the browser and leaves the picture of the earlier choice in place.
  browser.OnCancel();
  EXPECT_EQ(State().facePicture->Width(), 512);
  Info().faceBtn->Click();
  Back();
  EXPECT_FALSE(browser.IsOpen());
  EXPECT_TRUE(editor->IsOpen());
}

TEST_F(ModGeneralPanelTest, WithNoPicturesOfHisOwnThePlayerPicksOneOfTheGamesPortraits) {
  // One folder is an empty home and the other stands in for the drawn art, with a single portrait
  // three folders down.
  testsupport::TempFolder home{"mod_home_empty"};
  testsupport::TempFolder art{"mod_game_art"};
  std::filesystem::create_directories(art.File("Arts/Shape/Face/T1"));
  EXPECT_TRUE(Swatch(200).SavePng(art.File("Arts/Shape/Face/T1/G001.png")));
  // Root and home are both replaced before the scene opens, as the browser looks them up, and put
  // back at the end for the tests that follow.
  const std::string oldGenerated = engine::TextAssets::GeneratedRoot();
  engine::TextAssets::SetGeneratedRoot(art.Path());
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.Path().c_str(), 1);

  OpenCreate();
  ASSERT_TRUE(Info().faceBtn->Click());
  PictureBrowser& browser = *editor->pictureBrowser;
  ASSERT_TRUE(browser.IsOpen());
  // The home has no Pictures folder, so it is the root itself.
  EXPECT_EQ(browser.folder, home.Path());
  EXPECT_EQ(browser.message(), "此文件夹中没有图片，可选「游戏头像」");
  // The button of the place being shown is inactive, and the two swap when the place changes.
  EXPECT_FALSE(browser.mineBtn->IsInteractable());
  ASSERT_TRUE(browser.gameBtn->IsInteractable());
  ASSERT_TRUE(browser.gameBtn->Click());
  EXPECT_EQ(browser.folder, art.File("Arts/Shape/Face"));
  EXPECT_TRUE(browser.mineBtn->IsInteractable());
  EXPECT_FALSE(browser.gameBtn->IsInteractable());
  browser.OnEntry(0);  // T1
  ASSERT_EQ(browser.entries.size(), 1u);
  browser.OnEntry(0);  // G001.png
  browser.OnChoose();
  EXPECT_FALSE(browser.IsOpen());
  ASSERT_TRUE(State().facePicture);
  // A width of 200 is below the limit of 512, so the portrait is taken over unscaled.
  EXPECT_EQ(State().facePicture->Width(), 200);
  // Back to his own folder through the other button.
  Info().faceBtn->Click();
  browser.gameBtn->Click();
  browser.mineBtn->Click();
  EXPECT_EQ(browser.folder, home.Path());
  browser.OnCancel();

  setenv("HOME", savedHome.c_str(), 1);
  engine::TextAssets::SetGeneratedRoot(oldGenerated);
}

// ---- back action, save

TEST_F(ModGeneralPanelTest, BackClosesTheTopPopUpFirstThenThePages) {
  OpenCreate();
  editor->OpenInput(InputType::Name);
  Back();
  EXPECT_FALSE(editor->inputPanel->IsOpen());
  EXPECT_TRUE(editor->IsOpen());
  editor->OpenType();
  Back();
  EXPECT_FALSE(editor->typePanel->IsOpen());
  EXPECT_TRUE(editor->IsOpen());
  // Escape is the same back action.
  editor->OpenSelect(SelectType::Level);
  // The scripted key is handled in the next step, unlike Back(), which clicks the button at once.
  engine::Input::ScriptBack();
  app.Step(1);
  EXPECT_FALSE(Select().IsOpen());
  EXPECT_TRUE(editor->IsOpen());
  // With no pop-up left, back closes the editor and the list shows again.
  Back();
  EXPECT_FALSE(editor->IsOpen());
  EXPECT_TRUE(view->generalListPanel->IsOpen());
}

TEST_F(ModGeneralPanelTest, ACreateThroughThePagesSavesTheRulerWithHisPortrait) {
  // Follows a player from the empty page to the saved file and on into a new game. The button and
  // the line with the missing parts are checked after the steps that change them.
  OpenCreate();
  Enter(InputType::Name, "新王");
  Enter(InputType::Str, "88");
  Enter(InputType::Int, "77");
  Choose(SelectType::City, std::string(kFreeCities[2]) + "(空城)");
  Choose(SelectType::Weapon, FirstItem("JEWEL_WEAPON"));
  EXPECT_FALSE(Info().sureBtn->IsInteractable()) << "no horse, no portrait";
  // The parts are named in their fixed order, portrait before horse, whatever the order of entry.
  // Each choice updates the line.
  EXPECT_EQ(Info().missingTmp->text(), "尚缺：\n头像、坐骑") << "the page says what is missing";
  Choose(SelectType::Horse, FirstItem("JEWEL_HORSE"));
  EXPECT_EQ(Info().missingTmp->text(), "尚缺：\n头像");
  editor->OpenSelect(SelectType::Magic, 0);
  Select().OnSelect(0);
  editor->OpenSelect(SelectType::Magic, 1);
  Select().OnSelect(1);
  EXPECT_FALSE(Info().sureBtn->IsInteractable()) << "no portrait";
  PictureFolder pictures;
  ASSERT_TRUE(Info().faceBtn->Click());
  editor->pictureBrowser->Browse(pictures.root.Path());
  // Before this the state has no portrait, so the choice supplies the last missing part and the
  // button comes alive.
  editor->pictureBrowser->OnEntry(4);  // c_photo.jpeg
  editor->pictureBrowser->OnChoose();
  EXPECT_TRUE(State().faceChange);
  EXPECT_NE(Info().faceLoader->GetObject().GetBehaviour<engine::ui::Image>()->sprite(), nullptr);
  ASSERT_TRUE(Info().sureBtn->IsInteractable());
  EXPECT_EQ(Info().missingTmp->text(), "");
  ASSERT_TRUE(Info().sureBtn->Click());
  app.Step(1);

  EXPECT_FALSE(editor->IsOpen());
  EXPECT_TRUE(view->generalListPanel->IsOpen());
  ASSERT_EQ(State().generalList.size(), 1u);
  const General& saved = State().generalList[0];
  EXPECT_EQ(saved.Name, "新王");
  EXPECT_EQ(saved.BaseSTR, 88);
  EXPECT_EQ(saved.BaseINT, 77);
  EXPECT_EQ(saved.City, kFreeCities[2]);
  // The first number comes with the slot, 1 and 6 for the first two, and the second is the picked
  // row plus 1.
  EXPECT_EQ(saved.Skill1, (std::vector<int>{1, 1}));
  EXPECT_EQ(saved.Skill2, (std::vector<int>{6, 2}));
  EXPECT_TRUE(std::filesystem::exists(Face("新王")));
  bool rules = false;
  // Name and ruler must match in the same city, hence the flag over all of them.
  for (const auto& c : State().cityList) rules |= c.Name == kFreeCities[2] && c.King == "新王";
  EXPECT_TRUE(rules);

  // A new game of the scenario has him as the ruler of that city, with his portrait.
  data::Loader::TimeLoader::LoadScenario(0);
  // The tables were loaded again just above, so from here on Db() answers from the new game and
  // not from the editor's state.
  EXPECT_NE(Db().kingIdx.Find("新王"), nullptr);
  const int* city = Db().cityIdx.Find(kFreeCities[2]);
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(Db().GetCityInfo(*city).King, "新王");
  engine::SpriteRef face = ui::Loader::FaceLoader::LoadFace(0, "新王");
  ASSERT_NE(face, nullptr);
}

// ---- screenshots

class ModGeneralPanelScreenshotTest : public ModGeneralPanelTest {
 protected:
  // The forty steps let the pages settle before the capture. The PNG goes to the temp folder for a
  // look by eye, while the tests measure the image returned.
  engine::Image Shot(const char* file) {
    app.Step(40);
    auto shot = engine::Screenshot::Capture(app);
    EXPECT_TRUE(shot.Ok()) << shot.Error();
    // The check cannot end the test from here, so a picture of one pixel is returned; where a test
    // asks for a width above 100, it stops there.
    if (!shot.Ok()) return engine::Image(1, 1);
    engine::Image image = shot.Value();
    EXPECT_TRUE(image.SavePng((std::filesystem::temp_directory_path() / file).string()));
    return image;
  }
  // Fills the fields directly and refreshes once, which is quicker than going through the lists.
  // Then a portrait is set.
  void Fill() {
    G().Name = "赵云";
    G().City = kFreeCities[0];
    G().Weapon = FirstItem("JEWEL_WEAPON");
    G().Horse = FirstItem("JEWEL_HORSE");
    editor->RefreshPages();
    // A gradient of many shades, so that the portrait cannot be mistaken for a flat area. The red
    // ends at 219 and the green at 139, both within a byte.
    engine::Image face(200, 240);
    for (int y = 0; y < 240; ++y)
      for (int x = 0; x < 200; ++x)
        face.SetRgba(x, y, {static_cast<uint8_t>(120 + x / 2), static_cast<uint8_t>(60 + y / 3), 70, 255});
    Info().SetPicture(std::move(face));
  }
};

TEST_F(ModGeneralPanelScreenshotTest, AFreshGeneralSaysUnderThePortraitWhatHeLacks) {
  OpenCreate();
  engine::Image image = Shot("mod_general_missing.png");
  engine::ui::Text& missing = *Info().missingTmp;
  // Five parts are missing, and the line is broken after the third so that it fits under the
  // portrait.
  EXPECT_EQ(missing.text(), "尚缺：\n姓名、头像、城池、\n武器、坐骑");
  auto rect = missing.GetObject().GetBehaviour<engine::ui::RectTransform>()->screenRect();
  ASSERT_TRUE(rect.has_value());
  const int x0 = static_cast<int>(rect->x0), x1 = static_cast<int>(rect->x1);
  // Image rows count from the top and the rect from the bottom, so the upper edge y1 gives the
  // first row.
  const int y0 = image.Height() - static_cast<int>(rect->y1), y1 = image.Height() - static_cast<int>(rect->y0);
  EXPECT_GT(uitest::DistinctColours(image, x0, y0, x1, y1), 3) << "the words are drawn";
}

TEST_F(ModGeneralPanelScreenshotTest, TheInfoAndEquipmentPages) {
  OpenCreate();
  Fill();
  engine::Image image = Shot("mod_general_panel.png");
  ASSERT_GT(image.Width(), 100);
  // A border of 60 pixels is left out, so the colours have to come from the pages and not from the
  // edge of the screen.
  EXPECT_GT(uitest::DistinctColours(image, 60, 60, image.Width() - 60, image.Height() - 60), 5);
}

TEST_F(ModGeneralPanelScreenshotTest, ThePickListOverThePages) {
  OpenCreate();
  Fill();
  editor->OpenSelect(SelectType::City);
  engine::Image image = Shot("mod_select_panel.png");
  ASSERT_GT(image.Width(), 100);
  // A strip 300 pixels wide around the middle, where the list lies over the pages.
  EXPECT_GT(uitest::DistinctColours(image, image.Width() / 2 - 150, 100, image.Width() / 2 + 150, 600), 3);
}

TEST_F(ModGeneralPanelScreenshotTest, ThePictureBrowser) {
  PictureFolder f;
  OpenCreate();
  Info().faceBtn->Click();
  editor->pictureBrowser->Browse(f.root.Path());
  // Entry 2 is b_wide.png, whose gradient gives the preview many colours.
  editor->pictureBrowser->OnEntry(2);
  engine::Image image = Shot("mod_picture_browser.png");
  ASSERT_GT(image.Width(), 100);
  // The area lies to the right of the middle and is 260 pixels wide, the place of the preview.
  EXPECT_GT(uitest::DistinctColours(image, image.Width() / 2 + 120, 150, image.Width() / 2 + 380, 420), 5);
}

TEST_F(ModGeneralPanelScreenshotTest, TheBodyTypePage) {
  OpenCreate();
  Fill();
  editor->OpenType();
  engine::Image image = Shot("mod_type_panel.png");
  ASSERT_GT(image.Width(), 100);
  // Weapon and horse were set by Fill, so the middle of the page has more to draw than the bare
  // body.
  EXPECT_GT(uitest::DistinctColours(image, image.Width() / 2 - 150, 200, image.Width() / 2 + 150, 500), 3);
}

}  // namespace
