// The item screen on the small world: opening and closing, the two lists and their sort buttons, what a click
// on an item does through the screen, the card, browsing the detail screen, and the rows' colours and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "MorvuTestSupport.h"
#include "engine/Input.h"
#include "ui/common/MorvuListPanels.h"
#include "ui/common/MorvuPanel.h"
#include "ui/common/MorvuScrollItems.h"

namespace {

using morvutest::General;
using morvutest::Morvu;
using ui::Common::MorvuPanel;
using ui::ScrollItem::MorvuGeneralScrollItem;
using ui::ScrollItem::MorvuScrollItem;
using Row = std::pair<std::string, std::string>;

// These are table indexes, not row numbers. The lists the tests expect hold 0, 2 and 4, so the
// third row is general 4. The last value relies on 王五 being appended behind the generals the small
// world already has; adding one to that world shifts him.
constexpr int kRuler = 0, kZhang = 2, kWang = 4;

// The player's ruler 甲王 with two more generals: 张三 (2) and 王五 (4, added here).
class MorvuPanelTest : public morvutest::MorvuTest {
 protected:
  // Runs after the base fixture has built the world, and before each test opens the screen. 王五
  // gets a weapon and a horse but no thing, so he starts with a blank equipment column.
  MorvuPanelTest() {
    data::Info& info = data::Info::Instance();
    General wang;
    // Sequence counts from 1 while the table index counts from 0, hence the count plus one for the
    // next free place.
    wang.Sequence = info.GeneralCount() + 1;
    wang.Name = "王五";
    wang.King = "甲王";
    wang.Weapon = "青锋剑";
    wang.Horse = "的卢马";
    info.SetGeneralInfo(wang);
    info.SetGeneralName();
    // The cast gives null if the hub holds another type. Only the first test asserts on it; the
    // others use the pointer unchecked.
    panel = dynamic_cast<MorvuPanel*>(hub->morvuPanel.Get());
  }

  ui::Common::MorvuJewelListPanel& Jewels() { return *panel->morvuJewelListPanel; }
  ui::Common::MorvuGeneralListPanel& Generals() { return *panel->morvuGeneralListPanel; }
  ui::Common::MorvuJewelInfoPanel& Card() { return *panel->morvuJewelInfoPanel; }

  // A missing part or a part without Text gives "?", which keeps it apart from a part that is
  // there but blank, as the take-off row's name often is.
  static std::string TextOf(const engine::Object& row, const char* part) {
    const engine::Object* o = row.Find(part);
    const auto* t = o ? o->GetBehaviour<engine::ui::Text>() : nullptr;
    return t ? t->text() : "?";
  }
  // Unlike TextOf this has no fallback: a wrong part name dereferences null instead of failing a
  // check.
  static engine::Color ColourOf(const engine::Object& row, const char* part) {
    return row.Find(part)->GetBehaviour<engine::ui::Text>()->color();
  }
  // The item rows shown, as (name, count); the take-off row last.
  std::vector<Row> ItemRows() {
    std::vector<Row> rows;
    // Reads what the list view reports as shown, not the panel's jewelList, so a list that was
    // changed but not refreshed is noticed.
    engine::ui::ListView& list = *Jewels().scrollViewV;
    for (int i : list.ShownIndexes())
      rows.emplace_back(TextOf(*list.ShownRow(i), "Name"), TextOf(*list.ShownRow(i), "Count"));
    return rows;
  }
  // The argument is the place in the list, not the item index: with items 2 and 3 in stock, row 0
  // is item 2.
  MorvuScrollItem& ItemRow(int i) { return *Jewels().scrollViewV->ShownRow(i)->GetBehaviour<MorvuScrollItem>(); }
  MorvuGeneralScrollItem& GeneralRow(int i) {
    return *Generals().scrollViewV->ShownRow(i)->GetBehaviour<MorvuGeneralScrollItem>();
  }
  // Takes the order from the panel's own data, with the plain names. ShownGeneralNames reads the
  // rows, where short names are padded with spaces, so the two results cannot be compared
  // directly.
  std::vector<std::string> GeneralNames() {
    std::vector<std::string> names;
    for (int g : panel->generalList) names.push_back(Gen(g).Name);
    return names;
  }
  std::vector<std::string> ShownGeneralNames() {
    std::vector<std::string> names;
    engine::ui::ListView& list = *Generals().scrollViewV;
    for (int i : list.ShownIndexes()) names.push_back(TextOf(*list.ShownRow(i), "Name"));
    return names;
  }
  std::string CardData() { return Card().dataTmp->text(); }
  bool Speaking() { return hub->dialoguePanel->IsOpen(); }
  // For calling a row's handlers directly. Only the button is set, so a test that depends on the
  // pointer's position has to go through uitest::Tap or the scripted pointer instead.
  static engine::ui::PointerEvent Press(engine::ui::PointerButton button = engine::ui::PointerButton::Primary) {
    engine::ui::PointerEvent e;
    e.button = button;
    return e;
  }

  MorvuPanel* panel = nullptr;
};

const engine::Color kWhite = ui::ScrollItem::kRowWhite, kGrey = ui::ScrollItem::kRowGrey,
                    kRed = ui::ScrollItem::kRowRed, kYellow = ui::ScrollItem::kRowYellow;

TEST_F(MorvuPanelTest, OpeningListsTheRulersGeneralsAndTheItemsHeHolds) {
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentSelect, -1);
  EXPECT_FALSE(panel->IsOpen());
  // Stocked in the reverse of index order, so the expected list cannot come out right by merely
  // following the order of stocking.
  Stock(3, 1);
  Stock(2, 2);
  panel->OpenPanel();
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(panel->IsScreenOpen());
  EXPECT_EQ(panel->generalList, (std::vector<int>{kRuler, kZhang, kWang}));
  // The first general of the list is selected by opening alone, without a click.
  EXPECT_EQ(panel->currentSelect, kRuler);
  EXPECT_EQ(panel->infoIdx, 0);
  // Two-character names are padded with four spaces to line up in the column, while the weapon's
  // name below is shown as it is.
  EXPECT_EQ(ShownGeneralNames(), (std::vector<std::string>{"甲    王", "张    三", "王    五"}));
  EXPECT_EQ(TextOf(*Generals().scrollViewV->ShownRow(1), "Weapon"), "青锋剑");
  // By item index, then the take-off row, blank for a general without a thing.
  EXPECT_EQ(panel->jewelList, (std::vector<ui::Common::JewelNum>{{2, 2}, {3, 1}}));
  EXPECT_EQ(ItemRows(), (std::vector<Row>{{"玉佩", "2"}, {"铁甲", "1"}, {"", ""}}));

  EXPECT_TRUE(panel->ClosePanel());
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FALSE(panel->IsScreenOpen());
  EXPECT_FALSE(Jewels().IsOpen());
  // Closing keeps the selection; only the next opening sets it anew.
  EXPECT_EQ(panel->currentSelect, kRuler);

  // An empty store leaves only the take-off row.
  Stock(2, 0);
  Stock(3, 0);
  panel->OpenPanel();
  EXPECT_EQ(ItemRows(), (std::vector<Row>{{"", ""}}));
}

TEST_F(MorvuPanelTest, TakingAThingOffBringsItBackAtItsPlaceInTheList) {
  Stock(2, 1);
  Stock(3, 1);
  panel->OpenPanel();
  // Reading the counter also resets it, as the two later checks for exactly 1 show. This call
  // throws away whatever was counted up to here.
  Clicks();
  panel->OnSelectJewel(2, false);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Gen(kRuler).Thing, "玉佩");
  // The only 玉佩 is now worn, so its row is gone, and the last row carries its caption because
  // there is something to take off.
  EXPECT_EQ(ItemRows(), (std::vector<Row>{{"铁甲", "1"}, {"卸下物品", ""}}));

  // With the second argument true the call means taking off, and the item index plays no part.
  panel->OnSelectJewel(-1, true);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Gen(kRuler).Thing, "");
  // 玉佩 has index 2 and goes back in front of 铁甲 with index 3, not to the end of the list.
  EXPECT_EQ(ItemRows(), (std::vector<Row>{{"玉佩", "1"}, {"铁甲", "1"}, {"", ""}}));
  // Nothing left to take off.
  panel->OnSelectJewel(-1, true);
  EXPECT_EQ(Held(2), 1);
}

TEST_F(MorvuPanelTest, EquippingOverAWornWeaponReturnsTheOldOneAndAUsedUpItemLeavesTheList) {
  Stock(0, 1);
  Morvu pill = Misc("大力丸");
  pill.STR = 3;
  // The small world's table ends at index 4, so the pill gets 5 and sorts behind every weapon used
  // here.
  const int pillIdx = AddItem(pill, 1);
  panel->OpenPanel();
  EXPECT_EQ(ItemRows(), (std::vector<Row>{{"青锋剑", "1"}, {"大力丸", "1"}, {"", ""}}));

  panel->OnSelectJewel(0, false);  // 青锋剑 over 宝弓
  EXPECT_EQ(Gen(kRuler).Weapon, "青锋剑");
  // The old weapon has index 4 and still comes before the pill at 5, so it takes over the first
  // row.
  EXPECT_EQ(ItemRows(), (std::vector<Row>{{"宝弓", "1"}, {"大力丸", "1"}, {"", ""}}));
  EXPECT_FALSE(Speaking());

  Gen(kRuler).BaseSTR = 40;
  // Read after the weapon change, so it already includes what the weapon gives and the pill's 3 is
  // the only difference left.
  const int strength = Gen(kRuler).STR();
  panel->OnSelectJewel(pillIdx, false);
  EXPECT_EQ(Gen(kRuler).STR(), strength + 3);
  EXPECT_FALSE(Speaking());
  // The last pill is spent: a row disappears at count 0 rather than staying with a zero.
  EXPECT_EQ(ItemRows(), (std::vector<Row>{{"宝弓", "1"}, {"", ""}}));
  // The card shows the values from before the change and is not rebuilt after it.
  EXPECT_EQ(CardData(), "武力 " + std::to_string(strength) + " -> " + std::to_string(strength + 3) + "   ");
  // The general rows show the new equipment.
  EXPECT_EQ(TextOf(*Generals().scrollViewV->ShownRow(0), "Weapon"), "青锋剑");
}

TEST_F(MorvuPanelTest, AMessageIsSpokenByTheRulerOverTheScreenAndARefusalUsesNothingUp) {
  Morvu token = Misc("兵符");
  // Force is a bit mask: 1 << 2 is 4, whose highest bit is 2, and that is the number named in the
  // message.
  token.Force = 1 << 2;
  const int idx = AddItem(token, 2);
  panel->OpenPanel();
  panel->OnSelectJewel(idx, false);
  EXPECT_TRUE(Speaking());
  // One of the two is used up as soon as the item is applied, while the message is still being
  // spoken.
  EXPECT_EQ(Held(idx), 1);
  EXPECT_EQ(ItemRows().front(), (Row{"兵符", "1"}));
  app.Step(200);  // the whole text typed
  EXPECT_EQ(hub->dialoguePanel->textTmp->text(), "甲王成功使用此兵符，可使用第2营了！");
  // The first press completes, the second closes; the item screen stays.
  hub->dialoguePanel->exitBtn->Click();
  hub->dialoguePanel->exitBtn->Click();
  // Closing the dialogue takes some frames, so its state is checked only after they have run.
  app.Step(30);
  EXPECT_FALSE(Speaking());
  EXPECT_TRUE(panel->IsScreenOpen());

  // He learned the troop type from the first token, so the second is refused with a message and
  // the stock stays at 1.
  panel->OnSelectJewel(idx, false);
  app.Step(200);
  EXPECT_EQ(hub->dialoguePanel->textTmp->text(), "甲王已学会此兵种，无需重复使用！");
  EXPECT_EQ(Held(idx), 1);
}

TEST_F(MorvuPanelTest, AnItemTheRulerNoLongerHoldsIsNeverApplied) {
  Stock(4, 1);
  Stock(0, 1);
  panel->OpenPanel();
  // Fills the card with another item first, so that a click which wrongly went through would show
  // as a changed card.
  panel->OnSetInfo(0);
  const std::string card = CardData();
  // The row is still shown, but the stock ran out meanwhile.
  Stock(4, 0);
  panel->OnSelectJewel(4, false);
  // The stock is checked again at the click, so it stays at 0 instead of falling to -1.
  EXPECT_EQ(Held(4), 0);
  EXPECT_EQ(Gen(kZhang).Weapon, "青锋剑");
  EXPECT_EQ(Card().nameTmp->text(), "青锋剑");
  EXPECT_EQ(CardData(), card);
  // Here -1 comes without the take-off flag and so is just an index outside the table, like 99.
  for (int bad : {-1, 99}) panel->OnSelectJewel(bad, false);
  EXPECT_EQ(Held(0), 1);
}

TEST_F(MorvuPanelTest, TheCardShowsThePointedItemAndIgnoresIndexesOutsideTheTable) {
  Stock(0, 1);
  Item(0).Description = "一把好剑";
  Item(0).STR = 6;
  panel->OpenPanel();
  // Opening selects a general but points at no item, so the card starts blank.
  EXPECT_EQ(Card().nameTmp->text(), "");
  panel->OnSetInfo(0);
  EXPECT_EQ(Card().nameTmp->text(), "青锋剑");
  EXPECT_EQ(Card().infoTmp->text(), "一把好剑");
  EXPECT_EQ(CardData(), "武力 1 -> 6   ");  // against 甲王's 宝弓
  ASSERT_NE(Card().jewelLoader.Get(), nullptr);
  EXPECT_NE(Card().jewelLoader->GetObject().GetBehaviour<engine::ui::Image>()->sprite(), nullptr);
  // 5 is the first index past the five items, the edge that a check with the wrong comparison
  // would let through.
  for (int bad : {-1, 5, 99}) {
    panel->OnSetInfo(bad);
    EXPECT_EQ(Card().nameTmp->text(), "青锋剑") << bad;
    EXPECT_EQ(CardData(), "武力 1 -> 6   ") << bad;
  }
  // Reopening keeps the card as it was.
  panel->ClosePanel();
  panel->OpenPanel();
  EXPECT_EQ(Card().nameTmp->text(), "青锋剑");
}

TEST_F(MorvuPanelTest, TheSortButtonsOrderTheListByTheirKeys) {
  // Neither horse is in stock. They are added only to give the horse key two more indexes to order
  // by.
  AddItem(Wear("赤兔马", "JEWEL_HORSE"), 0);  // 5
  AddItem(Wear("绝影", "JEWEL_HORSE"), 0);    // 6
  struct Values {
    int level, str, intellect;
    const char *weapon, *horse, *thing;
  };
  // Each key has its own ranking of the three, so a button that sorts by the wrong value is likely
  // to give a wrong order.
  const Values values[] = {
      {3, 40, 70, "宝弓", "赤兔马", "玉佩"}, {7, 75, 20, "青锋剑", "的卢马", ""}, {5, 60, 50, "宝弓", "绝影", "铁甲"}};
  const int generals[] = {kRuler, kZhang, kWang};
  for (int i = 0; i < 3; ++i) {
    General& g = Gen(generals[i]);
    g.Level = values[i].level;
    g.BaseSTR = values[i].str;
    g.BaseINT = values[i].intellect;
    g.Weapon = values[i].weapon;
    g.Horse = values[i].horse;
    g.Thing = values[i].thing;
  }
  // Replaces two weapons from the table above, leaving 宝弓 with 甲王 and 张三 and 青锋剑 with 王五 alone.
  Gen(kWang).Weapon = "青锋剑";
  Gen(kZhang).Weapon = "宝弓";
  panel->OpenPanel();
  // Selects a general who moves between first and last place, to show that the selection follows
  // the general and not the row.
  panel->OnSelectGeneral(kZhang);
  // The keys sort downwards, the highest value first. For equipment the value is the item's index,
  // and wearing none ranks below index 0.
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {1, {"张三", "王五", "甲王"}},  // level 7, 5, 3
      {2, {"张三", "王五", "甲王"}},  // strength 75, 60, 40
      {3, {"甲王", "王五", "张三"}},  // intellect 70, 50, 20
      {5, {"王五", "甲王", "张三"}},  // horse 6, 5, 1
      {6, {"王五", "甲王", "张三"}},  // thing 3, 2, none
      {0, {"王五", "甲王", "张三"}},  // no key: the order stays
      {9, {"王五", "甲王", "张三"}},
  };
  // The cases share one list and build on each other: keys 0 and 9 expect the order left by key 6,
  // so a new case belongs before them or must end in the same order.
  for (const auto& [key, order] : cases) {
    SCOPED_TRACE(key);
    Generals().OnSortBtn(key);
    EXPECT_EQ(GeneralNames(), order);
    EXPECT_EQ(ShownGeneralNames().front(), campaign::Controller::AddTextLength(order.front()));
    EXPECT_EQ(panel->currentSelect, kZhang);
  }
  // Weapon indexes 4 (宝弓, twice) and 0: the two with 宝弓 first, in either order.
  Generals().OnSortBtn(4);
  EXPECT_EQ(GeneralNames().back(), "王五");
  // Sorting a copy proves that no general was lost or doubled, without fixing the order of the two
  // that tie.
  std::vector<int> sorted = panel->generalList;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{kRuler, kZhang, kWang}));

  // The buttons are the column captions, 0 to 6.
  ASSERT_EQ(Generals().sortBtnList.size(), 7u);
  // Caption 2 is strength. The list stands in weapon order at this point, so the click has to
  // rearrange it.
  Generals().sortBtnList[2]->Click();
  EXPECT_EQ(GeneralNames(), (std::vector<std::string>{"张三", "王五", "甲王"}));

  // The next opening starts again in table order, on the first general.
  panel->ClosePanel();
  panel->OpenPanel();
  EXPECT_EQ(GeneralNames(), (std::vector<std::string>{"甲王", "张三", "王五"}));
  EXPECT_EQ(panel->currentSelect, kRuler);
}

TEST_F(MorvuPanelTest, ASecondClickOnTheSelectedGeneralOpensHisDetailsToBrowse) {
  Stock(3, 1);
  panel->OpenPanel();
  // A first click on a general who is not selected only selects him; the details stay closed.
  panel->OnSelectGeneral(kWang);
  EXPECT_EQ(panel->currentSelect, kWang);
  // infoIdx is the place in generalList, not the general's index: 王五 is general 4 but stands at
  // place 2.
  EXPECT_EQ(panel->infoIdx, 2);
  EXPECT_FALSE(screen->IsInfoOpen());
  panel->OnSelectGeneral(kRuler);
  EXPECT_EQ(panel->infoIdx, 0);
  // He is already selected, so this click opens the details, with browsing allowed.
  panel->OnSelectGeneral(kRuler);
  ASSERT_TRUE(screen->IsInfoOpen());
  EXPECT_EQ(screen->gIdx, kRuler);
  EXPECT_TRUE(screen->infoPanel->nextBtn->GetObject().activeSelf());
  // Three steps from place 0 go to places 1, 2 and 2 again: browsing stops at the end and does not
  // wrap round.
  const std::vector<int> shown = {kZhang, kWang, kWang};
  for (int expected : shown) {
    screen->infoPanel->nextBtn->Click();
    EXPECT_EQ(screen->gIdx, expected);
  }
  EXPECT_EQ(panel->infoIdx, 2);
  // Goes one place back, from 2 to 1, which is 张三.
  panel->OnLast();
  EXPECT_EQ(screen->gIdx, kZhang);
  // Browsing moves infoIdx and the detail screen but leaves the selection alone.
  EXPECT_EQ(panel->currentSelect, kRuler);
  EXPECT_TRUE(screen->ClosePanel());
  EXPECT_TRUE(panel->IsScreenOpen());

  // Another general, then closing and reopening: the first one is selected again, browsing from the start.
  panel->OnSelectGeneral(kWang);
  panel->ClosePanel();
  panel->OpenPanel();
  EXPECT_EQ(panel->currentSelect, kRuler);
  EXPECT_EQ(panel->infoIdx, 0);
  // At place 0 stepping back has no effect, the counterpart of the stop at the end.
  panel->OnLast();
  EXPECT_EQ(panel->infoIdx, 0);
}

TEST_F(MorvuPanelTest, WithoutAListedGeneralTheListsAreEmptyAndNothingActs) {
  // With another king none of the three belongs to 甲王 any more, so the general list comes out
  // empty although the stock does not.
  for (int g : {kRuler, kZhang, kWang}) Gen(g).King = "乙王";
  Stock(2, 1);
  panel->OpenPanel();
  EXPECT_EQ(panel->currentSelect, -1);
  EXPECT_TRUE(panel->generalList.empty());
  // Even the take-off row is missing here, unlike with an empty store, where a selected general
  // still gets it.
  EXPECT_TRUE(ItemRows().empty());
  panel->OnSelectJewel(2, false);
  panel->OnSelectJewel(-1, true);
  panel->OnSelectGeneral(-1);
  panel->OnNext();
  panel->OnLast();
  EXPECT_EQ(Held(2), 1);
  EXPECT_FALSE(screen->IsInfoOpen());
}

// ---- Rows ----

TEST_F(MorvuPanelTest, TheSelectedGeneralRowStaysYellowAndARightClickOpensDetailsWithoutSelecting) {
  panel->OpenPanel();
  MorvuGeneralScrollItem& first = GeneralRow(0);
  MorvuGeneralScrollItem& second = GeneralRow(1);
  // Opening selected the first general, so his row is already yellow in every column.
  EXPECT_EQ(ColourOf(first.GetObject(), "Thing"), kYellow);
  EXPECT_EQ(ColourOf(second.GetObject(), "Name"), kWhite);
  auto e = Press();
  // Pointing at a row turns it red whether or not it is selected; leaving it has to bring back the
  // right one of two colours.
  for (MorvuGeneralScrollItem* row : {&first, &second}) {
    row->OnPointerEnter(e);
    EXPECT_EQ(ColourOf(row->GetObject(), "Level"), kRed);
  }
  first.OnPointerExit(e);
  second.OnPointerExit(e);
  EXPECT_EQ(ColourOf(first.GetObject(), "Level"), kYellow);
  EXPECT_EQ(ColourOf(second.GetObject(), "Level"), kWhite);

  // A left click selects and the highlight moves.
  second.OnPointerClick(e);
  EXPECT_EQ(panel->currentSelect, kZhang);
  EXPECT_EQ(ColourOf(first.GetObject(), "Name"), kWhite);
  EXPECT_EQ(ColourOf(second.GetObject(), "Name"), kYellow);

  // A right click with the real pointer: the details of that general, the selection unchanged.
  app.Step(2);
  uitest::Tap(app, uitest::CenterOf(GeneralRow(2).GetObject()), SDL_BUTTON_RIGHT);
  ASSERT_TRUE(screen->IsInfoOpen());
  EXPECT_EQ(screen->gIdx, kWang);
  EXPECT_EQ(panel->currentSelect, kZhang);
  // Details opened by a right click show one general only, so the button for browsing is hidden,
  // unlike after the second left click.
  EXPECT_FALSE(screen->infoPanel->nextBtn->GetObject().activeSelf());
  // Not again while it is open; a middle click does nothing either.
  auto right = Press(engine::ui::PointerButton::Secondary);
  // The click is on 甲王's row, yet the open details stay on 王五.
  first.OnPointerClick(right);
  EXPECT_EQ(screen->gIdx, kWang);
  screen->ClosePanel();
  auto middle = Press(engine::ui::PointerButton::Middle);
  first.OnPointerClick(middle);
  EXPECT_FALSE(screen->IsInfoOpen());
  EXPECT_EQ(panel->currentSelect, kZhang);
}

TEST_F(MorvuPanelTest, AGreyItemRowTakesNoClickAndStaysGreyButFillsTheCard) {
  Stock(0, 1);
  Morvu scroll = Misc("秘籍");
  // The level is what makes this item grey for 甲王. A consumable without one, such as 大力丸 in the
  // next test, can be used.
  scroll.Level = 9;
  scroll.Description = "高深";
  const int idx = AddItem(scroll, 1);
  panel->OpenPanel();
  MorvuScrollItem& weapon = ItemRow(0);
  MorvuScrollItem& grey = ItemRow(1);
  EXPECT_TRUE(weapon.canUse);
  EXPECT_FALSE(grey.canUse);
  EXPECT_EQ(ColourOf(grey.GetObject(), "Name"), kGrey);
  auto e = Press();
  // Pointing still describes the item on the card, while the red highlight is left out for a grey
  // row.
  grey.OnPointerEnter(e);
  EXPECT_EQ(ColourOf(grey.GetObject(), "Count"), kGrey);
  EXPECT_EQ(Card().nameTmp->text(), "秘籍");
  grey.OnPointerExit(e);
  EXPECT_EQ(ColourOf(grey.GetObject(), "Count"), kGrey);
  grey.OnPointerClick(e);
  EXPECT_EQ(Held(idx), 1);

  weapon.OnPointerEnter(e);
  EXPECT_EQ(ColourOf(weapon.GetObject(), "Name"), kRed);
  weapon.OnPointerExit(e);
  EXPECT_EQ(ColourOf(weapon.GetObject(), "Name"), kWhite);
  auto right = Press(engine::ui::PointerButton::Secondary);
  // Only the left button applies an item; the right one opens details on general rows but does
  // nothing here.
  weapon.OnPointerClick(right);
  EXPECT_EQ(Held(0), 1);
  weapon.OnPointerClick(e);
  EXPECT_EQ(Gen(kRuler).Weapon, "青锋剑");

  // The take-off row of a general without a thing: blank, and a click changes nothing.
  MorvuScrollItem& off = ItemRow(static_cast<int>(panel->jewelList.size()));
  EXPECT_TRUE(off.disCharge);
  EXPECT_EQ(TextOf(off.GetObject(), "Name"), "");
  off.OnPointerClick(e);
  EXPECT_EQ(Gen(kRuler).Thing, "");
  EXPECT_EQ(ItemRows(), (std::vector<Row>{{"宝弓", "1"}, {"秘籍", "1"}, {"", ""}}));
}

TEST_F(MorvuPanelTest, ASpecialGeneralGetsGreyEquipmentAndABlankGreyTakeOffRow) {
  Gen(kZhang).Boss = 2;
  // Set directly and not through the screen, so none is in stock. If taking off were wrongly
  // allowed, the count checked below would rise to 1.
  Gen(kZhang).Thing = "玉佩";
  Stock(3, 1);
  Morvu pill = Misc("大力丸");
  const int usable = AddItem(pill, 1);
  Morvu book = Misc("秘籍");
  book.Level = 9;
  AddItem(book, 1);
  panel->OpenPanel();
  panel->OnSelectGeneral(kZhang);
  // 铁甲, 大力丸, 秘籍 and the take-off row, in index order. The row numbers below rely on this.
  ASSERT_EQ(ItemRows().size(), 4u);
  auto e = Press();
  MorvuScrollItem& thing = ItemRow(0);
  EXPECT_FALSE(thing.canUse);
  EXPECT_EQ(ColourOf(thing.GetObject(), "Name"), kGrey);
  thing.OnPointerClick(e);
  EXPECT_EQ(Gen(kZhang).Thing, "玉佩");
  // Equipment is barred for him but consumables are not. The book in the next row is grey for its
  // level, as it would be for others.
  EXPECT_TRUE(ItemRow(1).canUse);
  EXPECT_EQ(ColourOf(ItemRow(1).GetObject(), "Name"), kWhite);
  EXPECT_FALSE(ItemRow(2).canUse);

  MorvuScrollItem& off = ItemRow(3);
  // The row is present but carries no take-off action, although he does wear a thing.
  EXPECT_FALSE(off.disCharge);
  EXPECT_EQ(TextOf(off.GetObject(), "Name"), "");
  EXPECT_EQ(ColourOf(off.GetObject(), "Name"), kGrey);
  off.OnPointerClick(e);
  EXPECT_EQ(Gen(kZhang).Thing, "玉佩");
  EXPECT_EQ(Held(2), 0);

  // Comes last because using up the only pill removes its row and moves the rows behind it. The
  // pill has no values at all and is still consumed.
  ItemRow(1).OnPointerClick(e);
  EXPECT_EQ(Held(usable), 0);
}

TEST_F(MorvuPanelTest, WithTheMouseHoverFillsTheCardAndALeftClickApplies) {
  Stock(0, 1);
  Stock(3, 1);
  panel->OpenPanel();
  app.Step(2);
  // Goes through the real input path, so the row's enter handler is reached by hit testing. The
  // frames that follow let the move be processed.
  engine::Input::ScriptPointerMove(uitest::CenterOf(ItemRow(1).GetObject()));
  app.Step(2);
  EXPECT_EQ(Card().nameTmp->text(), "铁甲");
  EXPECT_EQ(ColourOf(ItemRow(1).GetObject(), "Name"), kRed);
  uitest::Tap(app, uitest::CenterOf(ItemRow(0).GetObject()));
  EXPECT_EQ(Gen(kRuler).Weapon, "青锋剑");
  // After the exchange 青锋剑 has left the list and the first row is 铁甲, yet the card still describes
  // the item that was clicked.
  EXPECT_EQ(Card().nameTmp->text(), "青锋剑");
  // A left click on another general's row selects him.
  uitest::Tap(app, uitest::CenterOf(GeneralRow(1).GetObject()));
  EXPECT_EQ(panel->currentSelect, kZhang);
}

}  // namespace
