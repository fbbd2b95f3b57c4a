// The battle-front screen: the entries with their dialogues and menu states, the duel challenge, the general
// lists and their clicks, the masking on the hardest difficulty, the per-frame enemy draw, the back action and
// the end of a war.
#include <gtest/gtest.h>

#include <string>

#include "FrontSceneTestSupport.h"
#include "SurrenderStandIn.h"
#include "data/Setup.h"
#include "engine/Input.h"
#include "engine/ui/Scrollbar.h"

namespace {

using fronttest::FrontSceneTest;
namespace InfoBean = data::InfoBean;
using ToWarScene::ToWarSceneView;
using ToWarScene::War;
using ToWarScene::WarSide;

// Drives the battle-front view in a headless app through its menu buttons, list rows and
// dialogues, then checks the shown text against the state of the shared War instance. A case
// prepares a war, may queue values in rng.draws, and calls Open, which loads the scene and steps
// one frame. Whatever should shape the entry, such as flags, difficulty or rules, has to be set
// before Open. Next reads a line and taps it on, Quiet waits for the dialogue to slide out, and
// Settle steps frames until a scene switch has ended.
class FrontSceneViewTest : public FrontSceneTest {};

TEST_F(FrontSceneViewTest, TheFirstEntryFillsTheCardsAndTheLists) {
  War& war = Attack();
  // The entry uses the draws in this order: the enemy's general, the player's general, the enemy's
  // stratagem. Draw 1 makes position 1 the enemy, and the zeros take position 0 and the first
  // unlocked stratagem.
  rng.draws = {1, 0, 0};  // 文丑 against 张辽; 田丰's first stratagem
  ToWarSceneView& v = Open();
  EXPECT_EQ(TextOf(v.leftArmyItem->kingTmp), "袁绍军");
  EXPECT_EQ(TextOf(v.leftArmyItem->majorTmp), "颜良");
  EXPECT_EQ(TextOf(v.leftArmyItem->wiseTmp), "田丰");
  EXPECT_EQ(TextOf(v.leftArmyItem->generalNumTmp), "3");
  EXPECT_EQ(TextOf(v.leftArmyItem->policyTmp), "火计");
  EXPECT_EQ(TextOf(v.leftArmyItem->policyLevelTmp), "(初)");
  EXPECT_EQ(TextOf(v.rightArmyItem->kingTmp), "曹操军");
  EXPECT_EQ(TextOf(v.rightArmyItem->policyTmp), "落石");  // no unlocked stratagem: stratagem 1, level 0
  EXPECT_EQ(TextOf(v.rightArmyItem->policyLevelTmp), "");
  EXPECT_EQ(TextOf(v.leftGeneralItem->nameTmp), "文    丑");
  EXPECT_EQ(TextOf(v.rightGeneralItem->strTmp), "90");
  // The defending side's card shows its city's Defense, while the attacking army's card reads 0.
  EXPECT_EQ(TextOf(v.leftWarItem->defenseTmp), std::to_string(C("邺").Defense));
  EXPECT_EQ(TextOf(v.rightWarItem->defenseTmp), "0");
  EXPECT_EQ(TextOf(v.rightWarItem->generalPosTmp), "后列");
  EXPECT_EQ(TextOf(v.soloTmp), "（5）");
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Menu(v, i).interactable()) << i;
  EXPECT_EQ(v.rightScrollItem->scrollViewV->ShownIndexes().size(), 3u);
  // The flag is down once the first entry has run. Cases about a return from a bout set it to
  // false themselves before Open.
  EXPECT_FALSE(war.isBegin);
}

TEST_F(FrontSceneViewTest, AWonBoutKeepsTheMenuAndALostOneLeavesOnlyTheRetreat) {
  for (WarSide loser : {WarSide::Left, WarSide::Right}) {
    SCOPED_TRACE(loser == WarSide::Right ? "lost" : "won");
    // The test framework has already run SetUp once, so each pass tears down first. Otherwise the
    // second pass would inherit the flags and HP of the first.
    TearDown();
    SetUp();
    War& war = Attack();
    war.isBegin = false;
    war.SetLeft(0);
    war.SetRight(1);
    war.loseSide = loser;
    (loser == WarSide::Right ? war.rightFlag[1] : war.leftFlag[0]) = false;
    war.leftGeneral->HP = war.rightGeneral->HP = 10;  // nobody is taken
    ToWarSceneView& v = Open();
    ASSERT_TRUE(Talking());
    EXPECT_EQ(Next(), loser == WarSide::Right ? "很遗憾，我军战败了...." : "我军大获全胜！！");
    Quiet();
    // A beaten general stays selected on the player's side, so the five buttons that need a usable
    // general are off until another one is picked.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Menu(v, i).interactable(), loser != WarSide::Right) << i;
    EXPECT_TRUE(Menu(v, 5).interactable());
    EXPECT_EQ(war.rightId, 1);  // the player's general stays selected
    if (loser == WarSide::Right) {
      // Picking an available general enables the menu again.
      v.OnSelectGeneral(0, IndexOf(G("张辽")));
      EXPECT_EQ(war.rightGeneral->Name, "张辽");
      for (int i = 0; i < 6; ++i) EXPECT_TRUE(Menu(v, i).interactable()) << i;
    } else {
      // No draws are queued, so the source answers with the lowest value. Position 0 is beaten,
      // which leaves 1 and 2, and 1 is taken.
      EXPECT_EQ(war.leftId, 1);  // the next enemy among the two left
    }
  }
}

TEST_F(FrontSceneViewTest, EveryChallengeLowersTheCountAndARefusalKeepsThePair) {
  War& war = Attack();
  war.soloNum = 2;
  ToWarSceneView& v = Open();
  EXPECT_EQ(TextOf(v.soloTmp), "（2）");
  const int left = war.leftId;
  for (int round = 0; round < 2; ++round) {
    // Queued after Open, because the entry makes draws of its own. The source cuts a value to the
    // top of the range asked for, so 99 stands for the highest possible roll.
    rng.draws = {0, 99};  // the exchange, then a roll that misses
    Menu(v, ToWarSceneView::kSolo).Click();
    EXPECT_EQ(Next(), "出来受死！");
    EXPECT_EQ(Next(), "不敢。");
    Quiet();
  }
  EXPECT_EQ(war.soloNum, 0);
  EXPECT_EQ(TextOf(v.soloTmp), "（0）");
  EXPECT_FALSE(Menu(v, ToWarSceneView::kSolo).interactable());
  // EnableMenu turns the menu back on in general, so it has to respect the used-up count: 2
  // challenges minus 2 rounds leaves 0.
  v.EnableMenu();
  EXPECT_FALSE(Menu(v, ToWarSceneView::kSolo).interactable());
  EXPECT_EQ(war.leftId, left);
  EXPECT_EQ(opened["Prepare"], 0);
  EXPECT_FALSE(war.isSolo);
}

TEST_F(FrontSceneViewTest, AnAcceptedChallengeGoesToTheDuel) {
  War& war = Attack();
  ToWarSceneView& v = Open();
  // The first 0 picks the exchange of lines, the second is the lowest roll and makes the enemy
  // accept.
  rng.draws = {0, 0};
  Menu(v, ToWarSceneView::kSolo).Click();
  EXPECT_EQ(Next(), "出来受死！");
  EXPECT_EQ(Next(), "谁怕谁！");
  EXPECT_EQ(Next(), data::Info::Instance().Message().SoloSuccess);
  Settle();
  EXPECT_TRUE(war.isSolo);
  // A filled bake shows that the pair has been committed, just as the battle button's case checks
  // for the enemy's general.
  EXPECT_TRUE(war.rightGeneralBake.has_value());
  EXPECT_EQ(opened["Prepare"], 1);
}

TEST_F(FrontSceneViewTest, WithDuelsSwitchedOffTheCountIsEmptyAndTheButtonStaysOff) {
  Rules().openSolo = false;
  Attack();
  ToWarSceneView& v = Open();
  EXPECT_EQ(TextOf(v.soloTmp), "");
  EXPECT_FALSE(Menu(v, ToWarSceneView::kSolo).interactable());
  v.EnableMenu();
  EXPECT_FALSE(Menu(v, ToWarSceneView::kSolo).interactable());
  // Calls the handler directly, past the disabled button, to show that the handler refuses a duel
  // by itself.
  v.OnMenuBtn(ToWarSceneView::kSolo);
  EXPECT_FALSE(Talking());
}

TEST_F(FrontSceneViewTest, RowsSelectOnTheLeftButtonAndShowDetailsOnTheRight) {
  War& war = Attack();
  // Cleared before Open so that the row is already grey when the list is first filled.
  war.rightFlag[2] = false;  // 典韦 is beaten
  rng.draws = {0, 0};
  ToWarSceneView& v = Open();
  app.Step(2);
  engine::ui::ListView& list = *v.rightScrollItem->scrollViewV;
  ASSERT_NE(list.ShownRow(2), nullptr);
  uitest::Tap(app, uitest::CenterOf(*list.ShownRow(2)));
  EXPECT_EQ(war.rightId, 0) << "a greyed row ignores the left button";
  uitest::Tap(app, uitest::CenterOf(*list.ShownRow(1)));
  EXPECT_EQ(war.rightId, 1);
  EXPECT_EQ(TextOf(v.rightGeneralItem->nameTmp), "许    褚");
  EXPECT_TRUE(list.ShownRow(1)->Find("Light")->activeSelf());
  EXPECT_FALSE(list.ShownRow(0)->Find("Light")->activeSelf());
  // Rows of the enemy never select.
  uitest::Tap(app, uitest::CenterOf(*v.leftScrollItem->scrollViewV->ShownRow(1)));
  EXPECT_EQ(war.leftId, 0);
  // The right button opens the greyed general's details; the left button then does nothing.
  uitest::Tap(app, uitest::CenterOf(*list.ShownRow(2)), SDL_BUTTON_RIGHT);
  ASSERT_TRUE(hub->generalPanel->IsInfoOpen());
  // Row 0 is an available general, so a tap that got through the open details would change rightId
  // from 1 to 0.
  uitest::Tap(app, uitest::CenterOf(*list.ShownRow(0)));
  EXPECT_EQ(war.rightId, 1);
  v.sceneCtrl->OnReturn();
  EXPECT_FALSE(hub->generalPanel->IsInfoOpen());
  // The info button of a row.
  list.ShownRow(0)->Find("Info")->GetBehaviour<engine::ui::Button>()->Click();
  EXPECT_TRUE(hub->generalPanel->IsInfoOpen());
}

TEST_F(FrontSceneViewTest, FiveGeneralsOrFewerShowNoScrollBar) {
  // Three named generals plus 2 make five, which fit without a bar; plus 3 make six, which need
  // one. The enemy's three stay below the limit in both passes.
  for (int extra : {2, 3}) {
    SCOPED_TRACE(extra);
    TearDown();
    SetUp();
    std::vector<std::string> names = {"张辽", "许褚", "典韦"};
    for (int i = 0; i < extra; ++i) names.push_back("兵" + std::to_string(i));
    InfoBean::Army& army = March("曹操", names);
    War::Instance().AttackWar(army, C("邺"));
    ToWarSceneView& v = Open();
    engine::ui::Scrollbar* bar = v.rightScrollItem->scrollViewV->verticalScrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetObject().activeSelf(), names.size() > 5);
    EXPECT_FALSE(v.leftScrollItem->scrollViewV->verticalScrollbar()->GetObject().activeSelf());
  }
}

TEST_F(FrontSceneViewTest, TheHardestDifficultyMasksTheComputersStrategistAndStratagem) {
  Ctrl().difficulty = 2;
  War& war = Attack();
  // The third draw gives the enemy 火计, which differs from the player's 落石, so name and level are
  // both masked.
  rng.draws = {0, 0, 0};
  ToWarSceneView& v = Open();
  EXPECT_EQ(TextOf(v.leftArmyItem->wiseTmp), "---");
  EXPECT_EQ(TextOf(v.rightArmyItem->wiseTmp), "张辽");
  EXPECT_EQ(TextOf(v.leftArmyItem->policyTmp), "---");
  EXPECT_EQ(TextOf(v.leftArmyItem->policyLevelTmp), "---");
  war.rightPolicy = war.leftPolicy;  // the same stratagem as the player's shows
  // Changing the war's field does not redraw the card, so SetPolicy is called again. Both sides
  // now hold stratagem 0 and the mask is lifted.
  v.leftArmyItem->SetPolicy(war.leftPolicy);
  EXPECT_EQ(TextOf(v.leftArmyItem->policyTmp), "火计");
  // A band's strategist is never masked.
  auto band = std::make_unique<data::Boss>();
  band->King = band->Major = band->Wise = "魔";
  v.leftArmyItem->SetItem(WarSide::Left, *band);
  EXPECT_EQ(TextOf(v.leftArmyItem->wiseTmp), "魔");
  Ctrl().difficulty = 1;
  // The mask is decided while the card is being filled, so the lower difficulty shows after
  // another SetItem.
  v.leftArmyItem->SetItem(WarSide::Left, C("邺"));
  EXPECT_EQ(TextOf(v.leftArmyItem->wiseTmp), "田丰");
}

TEST_F(FrontSceneViewTest, Effect34DrawsTheEnemyEveryFrameUntilTheBattleIsCommitted) {
  War& war = Attack();
  // Draw 1 picks the second unlocked entry, {1, 3}. Stratagem number 3 has index 2, hence the
  // leftPolicy of 2 below.
  rng.draws = {0, 0, 1};  // 田丰's second stratagem: effect 34
  ToWarSceneView& v = Open();
  ASSERT_TRUE(ToWarScene::ToWarSceneController::randLeft);
  EXPECT_EQ(war.leftPolicy, 2);
  // The hub advances the timers once a frame.
  for (int frame = 0; frame < 3; ++frame) {
    // One value is queued for each frame. Alternating 2 and 1 proves that every step draws anew,
    // since a skipped draw would leave the previous general in place.
    rng.draws = {2};
    app.Step(1);
    EXPECT_EQ(war.leftId, 2);
    rng.draws = {1};
    app.Step(1);
    EXPECT_EQ(war.leftId, 1);
    EXPECT_EQ(TextOf(v.leftGeneralItem->nameTmp), "文    丑");
  }
  // No row of the enemy's list is lit meanwhile.
  v.leftScrollItem->scrollViewV->RefreshShown();
  for (int i : v.leftScrollItem->scrollViewV->ShownIndexes())
    EXPECT_FALSE(v.leftScrollItem->scrollViewV->ShownRow(i)->Find("Light")->activeSelf());
  // The battle draws once more and fixes that general.
  rng.draws = {2};
  Menu(v, ToWarSceneView::kBattle).Click();
  EXPECT_EQ(war.leftId, 2);
  EXPECT_EQ(war.leftIdx, IndexOf(G("田丰")));
  EXPECT_TRUE(war.leftGeneralBake.has_value());
  // A draw after the commitment would move the enemy to position 0; three frames later he is still
  // at 2.
  rng.draws = {0};
  app.Step(3);
  EXPECT_EQ(war.leftId, 2);
  Settle();
  EXPECT_EQ(opened["Prepare"], 1);
}

TEST_F(FrontSceneViewTest, TheBackActionClosesAPickerButNeverTheScene) {
  Attack();
  ToWarSceneView& v = Open();
  // With no picker open the back action has nothing to close, and it must not start a scene switch
  // either.
  v.sceneCtrl->OnReturn();
  EXPECT_FALSE(ui::SceneLoader::IsSwitching());
  for (int button : {ToWarSceneView::kFormation, ToWarSceneView::kPosition, ToWarSceneView::kPolicy}) {
    Menu(v, button).Click();
    EXPECT_TRUE(v.InPanel());
    Menu(v, ToWarSceneView::kBattle).Click();  // ignored while a picker is open
    EXPECT_EQ(opened["Prepare"], 0);
    v.sceneCtrl->OnReturn();
    EXPECT_FALSE(v.InPanel()) << button;
  }
  // Escape and the hub's return button lead there too.
  Menu(v, ToWarSceneView::kFormation).Click();
  // The scripted back press is taken up by the frames stepped after it, unlike the direct calls to
  // OnReturn above.
  engine::Input::ScriptBack();
  app.Step(2);
  EXPECT_FALSE(v.InPanel());
  Menu(v, ToWarSceneView::kPolicy).Click();
  hub->returnBtn->Click();
  EXPECT_FALSE(v.InPanel());
  EXPECT_EQ(opened["Map"], 0);
}

TEST_F(FrontSceneViewTest, AConfirmedRetreatLosesTheWar) {
  // The player defends here, so a lost war costs him 许昌 and the change of ruler can be checked.
  War& war = Defend();
  ToWarSceneView& v = Open();
  Menu(v, ToWarSceneView::kRetreat).Click();
  ASSERT_TRUE(v.buttonObj->activeSelf());
  v.cancelOverBtn->Click();
  EXPECT_FALSE(v.buttonObj->activeSelf());
  Menu(v, ToWarSceneView::kRetreat).Click();
  v.sureOverBtn->Click();
  EXPECT_FALSE(v.buttonObj->activeSelf()) << "the question goes with its answer";
  EXPECT_EQ(Next(), "情况不妙全军撤退....");
  Settle();
  EXPECT_EQ(war.loseSide, WarSide::Right);
  EXPECT_TRUE(war.isWarOver);
  EXPECT_EQ(C("许昌").King, "袁绍");  // the attacker takes the player's city
  EXPECT_EQ(opened["Map"], 1);
}

TEST_F(FrontSceneViewTest, ASideWithoutGeneralsEndsTheWarWithoutABout) {
  for (bool playerEmpty : {false, true}) {
    SCOPED_TRACE(playerEmpty ? "the player's side is empty" : "the enemy's side is empty");
    TearDown();
    SetUp();
    War& war = Attack();
    if (playerEmpty) {
      // The list, the flags and the positions are parallel and share one index, so all three are
      // emptied together.
      war.rightGeneralList.clear();
      war.rightFlag.clear();
      war.rightPos.clear();
    } else {
      war.leftGeneralList.clear();
      war.leftFlag.clear();
      war.leftPos.clear();
    }
    Open();
    Settle();
    EXPECT_FALSE(Talking());
    EXPECT_TRUE(war.isWarOver);
    // The player attacks 邺: with no generals of his own the city stays with 袁绍, with no defenders
    // it falls to 曹操.
    EXPECT_EQ(C("邺").King, playerEmpty ? "袁绍" : "曹操");
    EXPECT_EQ(opened["Map"], 1);
  }
}

TEST_F(FrontSceneViewTest, TheLastEnemyTakenGoesToTheCaptivesAndTheStandInSettles) {
  War& war = Attack();
  war.isBegin = false;
  war.SetLeft(0);
  war.SetRight(0);
  war.loseSide = WarSide::Left;
  // All three enemy flags are down, so no further bout is possible, and an HP of 0 is what gets
  // the beaten general captured.
  war.leftFlag.assign(3, false);
  war.leftGeneral->HP = 0;
  war.leftGeneral->Tire = 80;
  // Replaces the counting builder that SetUp registered under this name, so it has to come after
  // SetUp and before the switch to the captives.
  engine::World::Instance().RegisterScene("Surrender", testsupport::BuildSurrenderStandIn);
  ToWarSceneView& v = Open();
  (void)v;
  EXPECT_EQ(Next(), "我军大获全胜！！");
  EXPECT_EQ(Next(), "我们俘虏了敌方武将 颜良！");
  Settle();
  Settle();
  EXPECT_FALSE(G("颜良").IsPrion);
  EXPECT_TRUE(war.isWarOver);
  EXPECT_EQ(C("邺").King, "曹操");
  EXPECT_EQ(opened["Map"], 1);
}

}  // namespace
