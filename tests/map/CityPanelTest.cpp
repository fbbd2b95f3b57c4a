// The city panel and its dialogs on the first scenario's map: the commands a city offers, autonomy above
// the panel, the appointments with their announcement, browsing through a stand-in detail screen, the store,
// and a screenshot of the panel over the map.
#include <gtest/gtest.h>

#include <filesystem>

#include "MapSceneTestSupport.h"
#include "ScreenshotSupport.h"
#include "engine/Screenshot.h"
#include "map/CityPanels.h"
#include "ui/hub/GeneralScreen.h"

namespace maptest {
namespace {

using namespace MapScene;
using namespace MapScene::CityMenu;

// The detail screen as the lists see it: it writes its calls down.
class StandInScreen final : public ui::GeneralScreen {
 public:
  std::vector<std::string> calls;
  ui::ScrollItemBase::Delegate last, next;
  using GeneralScreen::OpenPanel;
  void OpenPanel(int idx) override {
    calls.push_back("open " + std::to_string(idx));
    GetObject().SetActive(true);
  }
  void OpenTexPanel(int idx) override { OpenPanel(idx); }
  void RefreshPanel(int idx) override { calls.push_back("refresh " + std::to_string(idx)); }
  void SetButton(ui::ScrollItemBase::Delegate l, ui::ScrollItemBase::Delegate n) override {
    last = std::move(l);
    next = std::move(n);
  }
  bool IsInfoOpen() const override { return IsOpen(); }
  bool ClosePanel() override {
    GetObject().SetActive(false);
    return true;
  }
};

class CityPanelTest : public MapSceneTest {
 protected:
  MapSceneView& OpenOn(int city) {
    Ctrl().isFirstEnter = false;
    MapSceneController& ctrl = Open();
    view_ = ctrl.sceneView.Get();
    ctrl_ = &ctrl;
    ctrl.SetPause();
    Panel().OpenPanel(city);
    return *view_;
  }
  CityPanel& Panel() { return *dynamic_cast<CityPanel*>(view_->cityPanel.Get()); }
  CityMenuPanel& Menu() { return *Panel().cityMenuPanel; }
  CityInfoPanel& Info() { return *Panel().cityInfoPanel; }
  MapSceneView* view_ = nullptr;
  MapSceneController* ctrl_ = nullptr;
};

TEST_F(CityPanelTest, OwnAndOtherCitiesOfferTheirCommands) {
  if (!OnRealData()) return;
  const int own = CityOf(true);
  OpenOn(own);
  ASSERT_TRUE(Panel().IsOpen());
  EXPECT_TRUE(Info().IsOpen());
  const auto expected = CommandsEnabled(World().GetCityInfo(own), PlayerName());
  for (int i = kAppointMajor; i < kCommands; ++i)
    EXPECT_EQ(Menu().enabled[static_cast<size_t>(i)], expected[static_cast<size_t>(i)]) << i;
  EXPECT_FALSE(Menu().enabled[kExpedition]) << "the expedition dialog is not hung yet";
  EXPECT_TRUE(Menu().enabled[kCityGenerals]);

  const int theirs = CityOf(false);
  Panel().OpenPanel(theirs);
  for (bool on : Menu().enabled) EXPECT_FALSE(on);
  Menu().OnMenuBtn(kStore);
  EXPECT_TRUE(Panel().IsOpen()) << "a disabled command does nothing";

  Panel().ClosePanel();
  Panel().OpenPanel();
  EXPECT_EQ(Info().cIdx, theirs) << "reopens on the last city";

  engine::Object* bare = engine::Object::Create("Bare");
  auto* fresh = bare->AddBehaviour<CityPanel>();
  bare->SetActive(false);
  fresh->OpenPanel();
  EXPECT_FALSE(fresh->IsOpen()) << "nothing before any city was shown";
}

TEST_F(CityPanelTest, AutonomyOpensAboveThePanelAndHoldsItsCommands) {
  if (!OnRealData()) return;
  const int own = CityOf(true);
  OpenOn(own);
  data::InfoBean::City& city = World().GetCityInfo(own);
  city.Autonomy = 0;
  Menu().OnMenuBtn(kAutonomy);
  auto& autonomy = *dynamic_cast<AutonomyPanel*>(view_->autonomyPanel.Get());
  ASSERT_TRUE(autonomy.IsOpen());
  EXPECT_TRUE(Panel().IsOpen());
  EXPECT_EQ(autonomy.marked, -1);

  Menu().OnMenuBtn(kCityGenerals);
  EXPECT_FALSE(view_->cityGeneralPanel->IsOpen()) << "ignored while the autonomy menu is open";
  EXPECT_TRUE(Panel().IsOpen());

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
  if (!OnRealData()) return;
  int own = -1;
  for (int c = 0; c < World().CityCount() && own < 0; ++c) {
    const auto& city = World().GetCityInfo(c);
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
  const data::InfoBean::General& first = *wise.generalList.front();
  wise.OnSortBtn(6);  // the troop-type column keeps the order
  EXPECT_EQ(wise.generalList.front(), &first);

  const std::string major = city.Major;
  const int majorIdx = World().generalIdx.At(major);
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
  if (!OnRealData()) return;
  int own = -1;
  for (int c = 0; c < World().CityCount() && own < 0; ++c) {
    const auto& city = World().GetCityInfo(c);
    if (city.King == PlayerName() && city.Generals.Count() >= 2) own = c;
  }
  ASSERT_GE(own, 0);
  OpenOn(own);
  engine::Object* screenObj = engine::Object::Create("Screen");
  screenObj->SetActive(false);
  auto* screen = screenObj->AddBehaviour<StandInScreen>();
  ui::Misc::Instance()->generalPanel = screen;

  Menu().OnMenuBtn(kCityGenerals);
  auto& list = *dynamic_cast<CityGeneralPanel*>(view_->cityGeneralPanel.Get());
  ASSERT_TRUE(list.IsOpen());
  const std::vector<int> order = list.browser.generalList;
  EXPECT_EQ(order.front(), World().GetCityInfo(own).Generals.EntryAt(0).second);
  list.OnSelectGeneral(order.back());
  EXPECT_FALSE(list.IsOpen());
  ASSERT_TRUE(screen->next && screen->last);
  screen->next();  // at the end: nothing
  screen->last();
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
  army.SetArmy(0, &record);
  army.OpenPanel();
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
  if (!OnRealData()) return;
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
  city.Money = price;
  const int before = World().PlayerInfo().Morvus[item];
  store.OnSelectMorvu(0, item, own);
  EXPECT_EQ(city.Money, 0);
  EXPECT_EQ(World().PlayerInfo().Morvus[item], before + 1);
  store.OnSelectMorvu(0, item, own);  // no money left: nothing changes
  EXPECT_EQ(World().PlayerInfo().Morvus[item], before + 1);
  Run(2);
  for (int i : store.scrollViewV->ShownIndexes()) {
    engine::Object* buy = store.scrollViewV->ShownRow(i)->Find("BuyBtn");
    EXPECT_FALSE(buy->GetBehaviour<engine::ui::Button>()->interactable()) << i;
  }

  // A new map scene starts on the first category.
  Open();
  EXPECT_EQ(StorePanel::type, 0);
}

TEST_F(CityPanelTest, ScreenshotOfThePanelOverTheMap) {
  if (!OnRealData()) return;
  OpenOn(CityOf(true));
  Run(30);
  auto shot = engine::Screenshot::Capture(app);
  ASSERT_TRUE(shot.Ok()) << shot.Error();
  EXPECT_TRUE(shot.Value().SavePng((std::filesystem::temp_directory_path() / "map_city_panel.png").string()));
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
