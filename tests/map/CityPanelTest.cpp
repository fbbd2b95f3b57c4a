// The city panel and its dialogs on the first scenario's map: the commands a city offers, autonomy above
// the panel, the appointments with their announcement, browsing through a stand-in detail screen, the store,
// and a screenshot of the panel over the map.
#include <gtest/gtest.h>

#include <filesystem>

#include "MapSceneTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/Screenshot.h"
#include "map/CityPanels.h"
#include "map/ConscriptionPanel.h"
#include "ui/hub/GeneralScreen.h"

namespace maptest {
namespace {

using namespace MapScene;
using namespace MapScene::CityMenu;

// The detail screen as the lists see it: it writes its calls down.
class StandInScreen final : public ui::GeneralScreen {
 public:
  // The calls in the order they came, as "open n" or "refresh n", so a test can compare the whole
  // sequence at once.
  std::vector<std::string> calls;
  // The two callbacks handed over through SetButton. They are kept so that a test can press
  // "previous" and "next" itself without any real buttons.
  ui::ScrollItemBase::Delegate last, next;
  using GeneralScreen::OpenPanel;
  void OpenPanel(int idx) override {
    calls.push_back("open " + std::to_string(idx));
    GetObject().SetActive(true);
  }
  // Forwarded to OpenPanel, so the log reads "open n" whichever of the two entries a list uses.
  void OpenTexPanel(int idx) override { OpenPanel(idx); }
  void RefreshPanel(int idx) override { calls.push_back("refresh " + std::to_string(idx)); }
  // The step back comes first and the step forward second. Swapping them would reverse the
  // browsing direction in the tests.
  void SetButton(ui::ScrollItemBase::Delegate l, ui::ScrollItemBase::Delegate n) override {
    last = std::move(l);
    next = std::move(n);
  }
  bool IsInfoOpen() const override { return IsOpen(); }
  // Closing is not written to calls, so the log holds only the opens and refreshes.
  bool ClosePanel() override {
    GetObject().SetActive(false);
    return true;
  }
};

// view_ and ctrl_ stay null until OpenOn has run, and Panel(), Menu() and Info() all go through
// view_. Every test therefore calls OpenOn before it uses them.
class CityPanelTest : public MapSceneTest {
 protected:
  // Starts the scene, pauses it and shows the given city. The pointers must be stored before
  // Panel() is called, because Panel() reads view_.
  MapSceneView& OpenOn(int city) {
    Ctrl().isFirstEnter = false;
    MapSceneController& ctrl = Open();
    view_ = ctrl.sceneView.Get();
    ctrl_ = &ctrl;
    ctrl.SetPause();
    Panel().OpenPanel(city);
    return *view_;
  }
  // The view holds the panel under a more general type, so the cast is needed to reach its menu
  // and info parts.
  CityPanel& Panel() { return *dynamic_cast<CityPanel*>(view_->cityPanel.Get()); }
  CityMenuPanel& Menu() { return *Panel().cityMenuPanel; }
  CityInfoPanel& Info() { return *Panel().cityInfoPanel; }
  MapSceneView* view_ = nullptr;
  MapSceneController* ctrl_ = nullptr;
};

TEST_F(CityPanelTest, OwnAndOtherCitiesOfferTheirCommands) {
  const int own = CityOf(true);
  OpenOn(own);
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_TRUE(Info().IsOpen());
  // The expected flags come from the same city record and player name through CommandsEnabled, so
  // this loop checks that the menu carries the rule's result over. The two fixed checks after it
  // do not depend on that function.
  const auto expected = CommandsEnabled(World().GetCityInfo(own), PlayerName());
  for (int i = kExpedition; i < kCommands; ++i)
    EXPECT_EQ(Menu().enabled[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]) << i;
  EXPECT_TRUE(Menu().enabled[kExpedition]);
  EXPECT_TRUE(Menu().enabled[kCityGenerals]);

  const int theirs = CityOf(false);
  Panel().OpenPanel(theirs);
  for (bool on : Menu().enabled) EXPECT_FALSE(on);
  // The handler is called directly, which bypasses the button, so the refusal has to come from the
  // handler itself.
  Menu().OnMenuBtn(kStore);
  EXPECT_TRUE(Panel().IsOpen()) << "a disabled command does nothing";

  Panel().ClosePanel();
  // Without an argument the panel takes the city shown last. That is the foreign one here, not the
  // first one opened, so the two cases can be told apart.
  Panel().OpenPanel();
  EXPECT_EQ(Info().cIdx, theirs) << "reopens on the last city";

  engine::Object* bare = engine::Object::Create("Bare");
  auto* fresh = bare->AddBehaviour<CityPanel>();
  // Switched off first, so that the check below would notice if OpenPanel() switched it on.
  bare->SetActive(false);
  fresh->OpenPanel();
  EXPECT_FALSE(fresh->IsOpen()) << "nothing before any city was shown";
}

TEST_F(CityPanelTest, AutonomyOpensAboveThePanelAndHoldsItsCommands) {
  const int own = CityOf(true);
  OpenOn(own);
  data::InfoBean::City& city = World().GetCityInfo(own);
  // Starts from no autonomy, where no button is marked. The stored value is one more than the
  // button index, so 0 corresponds to -1.
  city.Autonomy = 0;
  Menu().OnMenuBtn(kAutonomy);
  auto& autonomy = *dynamic_cast<AutonomyPanel*>(view_->autonomyPanel.Get());
  ASSERT_TRUE(autonomy.IsOpen());
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_EQ(autonomy.marked, -1);

  Menu().OnMenuBtn(kCityGenerals);
  EXPECT_FALSE(view_->cityGeneralPanel->IsOpen()) << "ignored while the autonomy menu is open";
  EXPECT_TRUE(Panel().IsOpen());

  // Button 2 stores 3 and marks index 2. Button 4 is the exception: it stores 0 and clears the
  // mark instead of storing 5. The summary in the info panel must follow at once, without
  // reopening.
  autonomy.OnMenuBtn(2);
  EXPECT_EQ(city.Autonomy, 3);
  EXPECT_EQ(autonomy.marked, 2);
  EXPECT_EQ(Info().summary.autonomy, "有");
  autonomy.OnMenuBtn(4);
  EXPECT_EQ(city.Autonomy, 0);
  EXPECT_EQ(autonomy.marked, -1);
  EXPECT_EQ(Info().summary.autonomy, "无");

  ctrl_->OnReturn();
  EXPECT_FALSE(autonomy.IsOpen());
  EXPECT_TRUE(Panel().IsOpen()) << "the back key closes only the menu";
}

TEST_F(CityPanelTest, AnAppointmentSetsThePostReopensThePanelAndIsAnnounced) {
  int own = -1;
  for (int c = 0; c < World().CityCount() && own < 0; ++c) {
    const auto& city = World().GetCityInfo(c);
    // The governor must not be the king, because the announcement expected below has the king name
    // the governor. The loop stops at the first match, and own stays -1 if there is none.
    if (city.King == PlayerName() && city.Generals.Count() >= 2 && city.Major != city.King) own = c;
  }
  ASSERT_GE(own, 0);
  OpenOn(own);
  data::InfoBean::City& city = World().GetCityInfo(own);
  Menu().OnMenuBtn(kAppointWise);
  auto& wise = *dynamic_cast<AppointCityPanel*>(view_->appointCityWisePanel.Get());
  ASSERT_TRUE(wise.IsOpen());
  EXPECT_FALSE(Panel().IsOpen());
  ASSERT_EQ(wise.generalList.size(), static_cast<size_t>(city.Generals.Count()));
  // A reference to the record itself, so the comparison after sorting is by address and shows that
  // the same general still stands in front.
  const data::InfoBean::General& first = *wise.generalList.front();
  wise.OnSortBtn(6);  // the troop-type column keeps the order
  EXPECT_EQ(wise.generalList.front(), &first);

  // The pointer over a row colours its texts red, and white again when it leaves.
  Run(1);
  engine::Object* row = wise.scrollViewV->ShownRow(0);
  ASSERT_NE(row, nullptr);
  auto* hover = row->GetBehaviour<RowHover>();
  ASSERT_NE(hover, nullptr);
  engine::ui::PointerEvent pointer{};
  auto* name = row->Find("C0")->GetBehaviour<engine::ui::Text>();
  hover->OnPointerEnter(pointer);
  EXPECT_EQ(name->color(), (engine::Color{1, 0, 0, 1}));
  hover->OnPointerExit(pointer);
  EXPECT_EQ(name->color(), (engine::Color{1, 1, 1, 1}));

  // Copied before the appointment, so the later checks compare with the name as it was and not
  // with the field itself.
  const std::string major = city.Major;
  // The city stores generals by name while the list selects by index, so the name is translated
  // first.
  const int majorIdx = World().generalIdx.At(major);
  // This one call has to set the post, close the list, bring the city panel back and queue the
  // announcement. The checks below take these in turn.
  wise.OnSelectGeneral(majorIdx);
  EXPECT_EQ(city.Wise, major) << "the governor may be the strategist too";
  EXPECT_FALSE(wise.IsOpen());
  EXPECT_TRUE(Panel().IsOpen());
  ASSERT_FALSE(host.lines.empty());
  EXPECT_EQ(host.lines.back(), "王: 命" + major + "为" + CityTitle(city) + "军师。");

  // Backing out changes nothing and shows the city panel again.
  host.AnswerAll();
  Menu().OnMenuBtn(kAppointMajor);
  ASSERT_TRUE(view_->appointCityMajorPanel->IsOpen());
  ctrl_->OnReturn();
  EXPECT_FALSE(view_->appointCityMajorPanel->IsOpen());
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_EQ(city.Major, major);
}

TEST_F(CityPanelTest, BrowsingStepsThroughTheListAndTheBackKeyReturnsToIt) {
  int own = -1;
  for (int c = 0; c < World().CityCount() && own < 0; ++c) {
    const auto& city = World().GetCityInfo(c);
    // Two generals are the minimum here: stepping back from the last entry needs a predecessor,
    // and the army part uses order[0] and order[1].
    if (city.King == PlayerName() && city.Generals.Count() >= 2) own = c;
  }
  ASSERT_GE(own, 0);
  OpenOn(own);
  engine::Object* screenObj = engine::Object::Create("Screen");
  screenObj->SetActive(false);
  auto* screen = screenObj->AddBehaviour<StandInScreen>();
  // The lists reach the detail screen through this shared instance, so it is set before a general
  // is selected and cleared again at the end of the test.
  ui::Misc::Instance()->generalPanel = screen;

  Menu().OnMenuBtn(kCityGenerals);
  auto& list = *dynamic_cast<CityGeneralPanel*>(view_->cityGeneralPanel.Get());
  ASSERT_TRUE(list.IsOpen());
  // A copy, to prove later that returning from the detail screen leaves the list's order alone.
  const std::vector<int> order = list.browser.generalList;
  EXPECT_EQ(order.front(), World().GetCityInfo(own).Generals.EntryAt(0).second);
  // Choosing the last entry puts browsing at its upper end. With two generals, next stays on
  // order[1] and last moves to order[0].
  list.OnSelectGeneral(order.back());
  EXPECT_FALSE(list.IsOpen());
  ASSERT_TRUE(screen->next && screen->last);
  screen->next();  // at the end: nothing
  screen->last();
  // The ignored step leaves no entry. A successful step refreshes the open screen instead of
  // opening it again.
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"open " + std::to_string(order.back()),
                                                     "refresh " + std::to_string(order[order.size() - 2])}));

  ctrl_->OnReturn();
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_TRUE(list.IsOpen()) << "the back key returns to the list";
  EXPECT_EQ(list.browser.generalList, order);

  // The army list is rebuilt from the army at each opening.
  auto& army = *dynamic_cast<ArmyGeneralPanel*>(view_->armyGeneralPanel.Get());
  data::InfoBean::Army record;
  record.Generals = {World().GetGeneralInfo(order[1]).Name};
  // The panel is given the address of the record, and the change made further down must show
  // without a second SetArmy. The record therefore has to outlive both openings.
  army.SetArmy(0, &record);
  army.OpenPanel();
  // The army names its generals, while the browser lists their indexes in the army's order.
  EXPECT_EQ(army.browser.generalList, std::vector<int>{order[1]});
  EXPECT_EQ(view_->generalType, 1);
  army.ClosePanel();
  record.Generals.push_back(World().GetGeneralInfo(order[0]).Name);
  army.OpenPanel();
  EXPECT_EQ(army.browser.generalList, (std::vector<int>{order[1], order[0]}));
  army.ClosePanel();
  ui::Misc::Instance()->generalPanel = nullptr;
}

TEST_F(CityPanelTest, TheStoreKeepsItsCategoryAndGreysWhatTheCityCannotPay) {
  int own = -1;
  for (int c = 0; c < World().CityCount() && own < 0; ++c) {
    const auto& city = World().GetCityInfo(c);
    if (city.King == PlayerName() && city.Type == 1) own = c;
  }
  ASSERT_GE(own, 0);
  OpenOn(own);
  Menu().OnMenuBtn(kStore);
  auto& store = *dynamic_cast<StorePanel*>(view_->storePanel.Get());
  ASSERT_TRUE(store.IsOpen());
  // The category is a static member, shared by all openings of the store, and a fresh scene must
  // begin at 0.
  EXPECT_EQ(StorePanel::type, 0);
  store.OnSortBtn(2);
  EXPECT_EQ(store.morvuList, StoreList(World(), 2));
  ctrl_->OnReturn();
  EXPECT_TRUE(Panel().IsOpen());
  Menu().OnMenuBtn(kStore);
  EXPECT_EQ(StorePanel::type, 2) << "the category survives reopening";

  store.OnSortBtn(4);
  ASSERT_FALSE(store.morvuList.empty());
  const int item = store.morvuList.front();
  data::InfoBean::City& city = World().GetCityInfo(own);
  const int price = World().GetMorvuInfo(item).Price;
  // Exactly the price, the edge case where the purchase must still go through and leave 0. For a
  // price of 300, the city holds 300 and then nothing.
  city.Money = price;
  const int before = World().PlayerInfo().Morvus[item];
  store.OnSelectMorvu(0, item, own);
  EXPECT_EQ(city.Money, 0);
  EXPECT_EQ(World().PlayerInfo().Morvus[item], before + 1);
  store.OnSelectMorvu(0, item, own);  // no money left: nothing changes
  EXPECT_EQ(World().PlayerInfo().Morvus[item], before + 1);
  // Lets the rows be drawn again after the purchase before their buttons are read.
  Run(2);
  // Only rows currently on display have objects to look at. With no money left, each of their buy
  // buttons must be disabled.
  for (int i : store.scrollViewV->ShownIndexes()) {
    engine::Object* buy = store.scrollViewV->ShownRow(i)->Find("BuyBtn");
    EXPECT_FALSE(buy->GetBehaviour<engine::ui::Button>()->interactable()) << i;
  }

  // A new map scene starts on the first category.
  Open();
  // Since the category is static, it would still be 4 here if opening a scene did not reset it.
  EXPECT_EQ(StorePanel::type, 0);
}

TEST_F(CityPanelTest, ScreenshotOfThePanelOverTheMap) {
  OpenOn(CityOf(true));
  // Gives the scene some frames to settle before the picture is taken.
  Run(30);
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  EXPECT_TRUE(shot.Value().SavePng((std::filesystem::temp_directory_path() / "map_city_panel.png").string()));
  // A coarse check that something was drawn: a blank or nearly uniform picture has too few colours
  // to pass.
  EXPECT_GT(uitest::DistinctColours(shot.Value(), 0, 0, shot.Value().Width(), shot.Value().Height(), 2), 20);

  Menu().OnMenuBtn(kStore);
  Run(30);
  auto store = engine::Screenshot::Capture(app);
  ASSERT_TRUE(store.Ok()) << store.Error();
  EXPECT_TRUE(store.Value().SavePng((std::filesystem::temp_directory_path() / "map_city_store.png").string()));
  EXPECT_GT(uitest::DistinctColours(store.Value(), 0, 0, store.Value().Width(), store.Value().Height(), 2), 20);
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

using namespace MapScene::CityMenu;

// own_ is kept between calls of OpenDialog within a test, while ctrl_ is replaced by each newly
// opened scene.
class ConscriptionPanelTest : public MapSceneTest {
 protected:
  // Opens the dialog the way a player does, through the city menu's command. The search is skipped
  // when own_ is already set, so a second call returns to the same city.
  ConscriptionPanel& OpenDialog() {
    Ctrl().isFirstEnter = false;
    ctrl_ = &Open();
    for (int c = 0; c < World().CityCount() && own_ < 0; ++c) {
      const auto& city = World().GetCityInfo(c);
      if (city.King == PlayerName() && city.Type == 1 && city.Generals.Count() >= 2) own_ = c;
    }
    // EXPECT and not ASSERT, because the fatal form can only be used in functions returning void.
    EXPECT_GE(own_, 0);
    ctrl_->SetPause();
    view().cityPanel->OpenPanel(own_);
    dynamic_cast<MapScene::CityPanel*>(view().cityPanel.Get())->cityMenuPanel->OnMenuBtn(kConscription);
    return *dynamic_cast<ConscriptionPanel*>(view().conscriptionPanel.Get());
  }
  // Looked up through ctrl_ on each call, so it follows the latest scene after a second
  // OpenDialog.
  MapScene::MapSceneView& view() { return *ctrl_->sceneView; }
  // Troop types appended until the table holds n.
  static void GrowForces(int n) {
    // Each entry takes the next free sequence number, counted from 1, and must raise ForceCount()
    // for the loop to end. From 13 types to 20, it adds the numbers 14 to 20.
    while (World().ForceCount() < n) {
      data::InfoBean::Force f;
      f.Sequence = World().ForceCount() + 1;
      f.Name = "新军" + std::to_string(f.Sequence);
      f.Warfare = "新" + std::to_string(f.Sequence);
      World().SetForceInfo(f);
    }
    World().SetArmsName();
  }
  MapScene::MapSceneController* ctrl_ = nullptr;
  int own_ = -1;
};

TEST_F(ConscriptionPanelTest, OpensOnTheFirstGeneralAndMovesMenOfTheSelectedRow) {
  // The selection is static, with -1 meaning none. The dialog sets it when opening and puts it
  // back when closing.
  ASSERT_EQ(ConscriptionPanel::selectIdx, -1);
  ConscriptionPanel& panel = OpenDialog();
  ASSERT_TRUE(panel.IsOpen());
  data::InfoBean::City& city = World().GetCityInfo(own_);
  EXPECT_EQ(ConscriptionPanel::selectIdx, city.Generals.EntryAt(0).second);
  EXPECT_EQ(panel.generalList.size(), static_cast<size_t>(city.Generals.Count()));

  data::InfoBean::General& second = World().GetGeneralInfo(city.Generals.EntryAt(1).second);
  // Takes the row and the general's index, which is one less than his sequence number.
  panel.OnSelectGeneral(1, second.Sequence - 1);
  // Round figures for the steps below: room for 40 soldiers and 10 knights, none present, and 25
  // men in reserve.
  second.SoldierCur = second.KnightCur = 0;
  second.SoldierMax = 40;
  second.KnightMax = 10;
  city.Reservist = 25;
  // Asking for 30 meets a reserve of 25, so 10 become knights, 15 become soldiers and the reserve
  // is empty.
  panel.OnNumSlider(30);  // knights first, then what is left
  EXPECT_EQ(second.KnightCur, 10);
  EXPECT_EQ(second.SoldierCur, 15);
  EXPECT_EQ(city.Reservist, 0);
  panel.Step(-1);  // soldiers go back first
  EXPECT_EQ(second.SoldierCur, 14);
  EXPECT_EQ(city.Reservist, 1);
  city.Reservist = 100;
  // The knights are full and 14 soldiers are present, so 26 more are needed: 100 - 26 leaves 74 in
  // reserve.
  panel.OnMaxBtn();
  EXPECT_EQ(second.SoldierCur, 40);
  EXPECT_EQ(city.Reservist, 74);

  Run(2);
  engine::Object* row = panel.scrollViewV->ShownRow(1);
  ASSERT_NE(row, nullptr);
  auto* slider = row->Find("NumSli")->GetBehaviour<engine::ui::Slider>();
  EXPECT_TRUE(slider->GetObject().activeSelf()) << "the slider sits on the selected row";
  // The slider shows the general's total, 40 soldiers plus 10 knights.
  EXPECT_EQ(slider->value(), 50.f);
  EXPECT_FALSE(panel.scrollViewV->ShownRow(0)->Find("NumSli")->activeSelf());
}

TEST_F(ConscriptionPanelTest, ThePickerPagesAndTheBackKeyOrder) {
  ASSERT_GE(World().ForceCount(), 13);
  // The single-page case can only be seen while the table holds exactly 13 types, so it runs
  // before the table is grown.
  if (World().ForceCount() == 13) {
    ConscriptionPanel& panel = OpenDialog();
    panel.OnChangeBtn();
    ASSERT_TRUE(panel.IsArmsOpen());
    EXPECT_FALSE(panel.togglesObj->activeSelf()) << "13 types: one page";
    // The first close takes away the picker, the second the dialog beneath it.
    panel.ClosePanel();
    panel.ClosePanel();
  }
  GrowForces(20);
  ConscriptionPanel& panel = OpenDialog();
  data::InfoBean::General& g = *panel.Selected();
  g.Force.push_back(World().GetForceInfo(15).Warfare);
  g.Force.push_back(World().GetForceInfo(19).Warfare);
  // The type in use decides the page and the mark, so it is set before the picker opens.
  g.UseForce = World().GetForceInfo(15).Warfare;
  panel.OnChangeBtn();
  EXPECT_TRUE(panel.togglesObj->activeSelf());
  // A page holds 13 types, so index 15 falls on page 1 at slot 15 - 13 = 2, the slot checked
  // below.
  EXPECT_EQ(panel.page, 1) << "type 15 opens on the second page";
  EXPECT_TRUE(panel.selectTogList[1]->isOn());
  EXPECT_TRUE(panel.arms[2].inUse);
  // With 20 types, the second page holds indexes 13 to 19 in slots 0 to 6. Slot 7 would be index
  // 20, which does not exist.
  EXPECT_TRUE(panel.armsBtnList[6]->GetObject().activeSelf());
  EXPECT_FALSE(panel.armsBtnList[7]->GetObject().activeSelf()) << "past the last type";
  // Slot 6 on this page is 13 + 6 = 19, one of the two types given to the general above.
  panel.OnArmsBtn(6);
  EXPECT_EQ(g.UseForce, World().GetForceInfo(19).Warfare);
  // Slot 9 would be index 22, beyond the table, so the handler must leave the choice alone even
  // when called directly.
  panel.OnArmsBtn(9);  // hidden: nothing
  EXPECT_EQ(g.UseForce, World().GetForceInfo(19).Warfare);

  ctrl_->OnReturn();
  EXPECT_FALSE(panel.IsArmsOpen());
  EXPECT_TRUE(panel.IsOpen()) << "the back key closes the picker first";
  ctrl_->OnReturn();
  EXPECT_FALSE(panel.IsOpen());
  // Closing must clear the static selection, or the next dialog would start with a stale one.
  EXPECT_EQ(ConscriptionPanel::selectIdx, -1);
  EXPECT_TRUE(view().cityPanel->IsOpen()) << "then the dialog, and the city panel shows again";
}

TEST_F(ConscriptionPanelTest, ScreenshotWithThePickerOpen) {
  ConscriptionPanel& panel = OpenDialog();
  // The picker is opened before the frames run, so the picture shows it lying over the dialog.
  panel.OnChangeBtn();
  Run(30);
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  EXPECT_TRUE(shot.Value().SavePng((std::filesystem::temp_directory_path() / "map_conscription.png").string()));
  EXPECT_GT(uitest::DistinctColours(shot.Value(), 0, 0, shot.Value().Width(), shot.Value().Height(), 2), 20);
}

}  // namespace
}  // namespace maptest
