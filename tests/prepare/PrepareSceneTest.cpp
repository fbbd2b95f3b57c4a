// The pre-battle screen: the order and timing of its opening frame by frame, the cards' figures, the duel,
// the soldiers placed through the battle's placement, and the war button as the only way into the battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrepareSceneTestSupport.h"
#include "battle/ForceItem.h"
#include "engine/Input.h"

namespace preparetest {
namespace {

using WarScene::WarSceneController;

// 乙将 and 甲将 both start with spirit 45 (term -1), 60 foot soldiers and 40 knights (100 troops); 乙将 leads
// 刀 (type 0) in formation F1, 甲将 骑 (type 1) in F2; the battlefield is type 2.
constexpr int kBase = 200;

TEST_F(PrepareSceneTest, PropertiesThenStratagemsThenCardsThenSoldiersThenTheButton) {
  Bout(kFire, kFire);
  // 乙将's own property 5 lowers his enemy's spirit by 10; 甲将's stratagem lowers 乙将's by 25.
  G("乙将").Probability = 100;
  G("乙将").HideProperties1 = {5, 10};
  random.Push({0, 99, 0});  // the property fires; the left stratagem fails, the right one succeeds
  PrepareScene::PrepareSceneView& v = Open();

  EXPECT_EQ(TextOf(Card(WarSide::Left).hidePropertiesTmp), "名5 ");
  EXPECT_EQ(TextOf(Card(WarSide::Right).hidePropertiesTmp), "");
  EXPECT_EQ(TextOf(Card(WarSide::Left).policyTmp), "使用火计\n策略失败！！");
  EXPECT_EQ(TextOf(Card(WarSide::Right).policyTmp), "使用火计\n敌方士气下降25点");
  EXPECT_EQ(TextOf(Card(WarSide::Left).spiritTmp), "20") << "the enemy's stratagem shows on the card";
  EXPECT_EQ(TextOf(Card(WarSide::Right).spiritTmp), "35") << "the enemy's property shows on the card";
  EXPECT_EQ(TextOf(Card(WarSide::Left).nameTmp), campaign::Controller::AddTextLength("乙将"));
  EXPECT_TRUE(random.Empty());

  for (ui::FadeInOut* fade :
       {v.leftFaceFade.Get(), v.leftPolicyFade.Get(), v.rightFaceFade.Get(), v.rightPolicyFade.Get(), v.infoFade.Get()})
    EXPECT_EQ(fade->state, ui::FadeState::OnIn) << "all five panels slide in";
  EXPECT_FALSE(v.infoFade->isX);
  EXPECT_FALSE(Placed(WarSide::Left, 0));
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(FramesUntil([&] { return Placed(WarSide::Left, 0) && Placed(WarSide::Right, 0); }), 10);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(FramesUntil([&] { return ButtonShown(); }), 1);
  EXPECT_TRUE(v.sceneCtrl->Ready());
  EXPECT_EQ(opened["War"], 0) << "the battle waits for the button";
}

struct CardCase {
  const char* name;
  int leftPolicy, rightPolicy;
  bool leftAllowed, rightAllowed;
  std::vector<int> rolls;
  int leftTrue, rightTrue;            // the true formation indexes
  int leftFormation, rightFormation;  // the formation values on the cards
  int leftModifier, rightModifier;    // what the stratagems added to ForceAttack
};

TEST_F(PrepareSceneTest, CardFiguresAndTheAttackSums) {
  const CardCase cases[] = {
      {"no stratagem", kFire, kFire, false, false, {}, 1, 2, 12, 21, 0, 0},
      // The player's stratagem throws the left side into layout 9: its card reads formation 9 against F2,
      // the player's reads index 9 of F2's list.
      {"left in layout 9", kFire, kConfuse, true, true, {99, 0}, 9, 2, 92, 29, -30, 0},
      // The other way round the left side's list is one short of index 9: its value is 0.
      {"right in layout 9, short list", kConfuse, kFire, true, true, {0, 99}, 1, 9, 0, 91, 0, -30},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bout(c.leftPolicy, c.rightPolicy);
    W().leftPolicySuccess = c.leftAllowed;
    W().rightPolicySuccess = c.rightAllowed;
    W().leftDefense = 250;  // adds 2
    W().rightDefense = 99;  // adds nothing
    random.Push(c.rolls);
    Open();
    // Counter: 刀 against 骑 is Grams[1] = 5, 骑 against 刀 Grams[0] = 4; terrain: Terrain[2] = 2.
    const int leftA = kBase - 1 + 2 + 5 + 2 + c.leftFormation;
    const int rightA = kBase - 1 + 0 + 4 + 2 + c.rightFormation;
    PrepareScene::PrepareItem& l = Card(WarSide::Left);
    PrepareScene::PrepareItem& r = Card(WarSide::Right);
    EXPECT_EQ(TextOf(l.armsTmp), "5");
    EXPECT_EQ(TextOf(r.armsTmp), "4");
    EXPECT_EQ(TextOf(l.terrainTmp), "2");
    EXPECT_EQ(TextOf(r.terrainTmp), "2");
    EXPECT_EQ(TextOf(l.formationTmp), std::to_string(c.leftFormation));
    EXPECT_EQ(TextOf(r.formationTmp), std::to_string(c.rightFormation));
    EXPECT_EQ(TextOf(l.soldierTmp), "100");
    EXPECT_EQ(TextOf(l.powerTmp), std::to_string(leftA * 100)) << "the modifiers stay out of the shown power";
    EXPECT_EQ(TextOf(r.powerTmp), std::to_string(rightA * 100));
    EXPECT_EQ(W().leftForceAttack, leftA + c.leftModifier);
    EXPECT_EQ(W().rightForceAttack, rightA + c.rightModifier);
    EXPECT_EQ(W().leftForceData, 5);
    EXPECT_EQ(W().rightForceData, 4);
    FramesUntil([&] { return ButtonShown(); });
    EXPECT_EQ(W().leftTrueFormation, c.leftTrue);
    EXPECT_EQ(W().rightTrueFormation, c.rightTrue);
    EXPECT_TRUE(random.Empty());
  }
}

TEST_F(PrepareSceneTest, BothSidesPlacedThroughTheBattlesPlacement) {
  Bout(kFire, kFire);
  W().leftPolicySuccess = W().rightPolicySuccess = false;
  G("甲将").KnightCur = 30;
  G("甲将").SoldierCur = 50;
  Open();
  FramesUntil([&] { return ButtonShown(); });
  ui::Misc& hub = *ui::Misc::Instance();
  for (auto [side, items, posList, knights, troops] :
       {std::tuple{WarSide::Left, &WarSceneController::leftForceItems, &WarSceneController::leftPosList, 40, 100},
        std::tuple{WarSide::Right, &WarSceneController::rightForceItems, &WarSceneController::rightPosList, 30, 80}}) {
    SCOPED_TRACE(side == WarSide::Left ? "left" : "right");
    ASSERT_EQ(static_cast<int>(items->size()), troops);
    const auto& pool = side == WarSide::Left ? hub.leftForce : hub.rightForce;
    for (int k : {0, knights - 1, knights, troops - 1}) {
      const WarScene::ForceItem* item = (*items)[static_cast<size_t>(k)].Get();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(&item->GetObject(), pool[static_cast<size_t>(k)].Get());
      EXPECT_EQ(item->GetObject().name(), "Force" + std::to_string(k));
      EXPECT_EQ(item->isKnight, k < knights);
      EXPECT_EQ(item->formationListId, k);
    }
    EXPECT_TRUE(Placed(side, troops - 1));
    EXPECT_FALSE(Placed(side, troops));
    ASSERT_EQ(posList->size(), 200u);
    EXPECT_TRUE((*posList)[static_cast<size_t>(troops - 1)]);
    EXPECT_FALSE((*posList)[static_cast<size_t>(troops)]);
  }
  EXPECT_EQ(W().leftForceType, 0);
  EXPECT_EQ(W().rightForceType, 1);
}

TEST_F(PrepareSceneTest, ADuelEmptiesBothSidesOnTheDuelsTerms) {
  struct DuelCase {
    const char* name;
    bool chosen;  // on the front, or called by the player's stratagem during the opening
    std::vector<int> rolls;
  };
  const DuelCase cases[] = {
      {"chosen on the front", true, {}},
      {"called by a stratagem", false, {0, 59}},  // the stratagem succeeds and its duel roll comes up
  };
  for (const DuelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bout(kFire, kDuel, c.chosen);
    W().leftPolicySuccess = false;
    W().rightPolicySuccess = !c.chosen;
    // Set as a stratagem or property might have set them; the duel's settings replace them.
    W().leftEscapeBan = true;
    W().rightEscapeBan = false;
    W().leftSkillBan = W().rightSkillBan = false;
    Rules().aiSoloEscapeBan = false;
    Rules().playerSoloEscapeBan = true;
    Rules().soloSkillBan = true;
    WarSceneController::leftPosList = {true, false};
    random.Push(c.rolls);
    Open();
    EXPECT_TRUE(W().isSolo);
    for (WarSide side : {WarSide::Left, WarSide::Right}) {
      EXPECT_EQ(Mine(side).SoldierCur + Mine(side).KnightCur, 0);
      EXPECT_EQ(TextOf(Card(side).soldierTmp), "0");
      EXPECT_EQ(TextOf(Card(side).powerTmp), "0");
    }
    EXPECT_FALSE(W().leftEscapeBan);
    EXPECT_TRUE(W().rightEscapeBan);
    EXPECT_TRUE(W().leftSkillBan);
    EXPECT_TRUE(W().rightSkillBan);
    EXPECT_EQ(FramesUntil([&] { return ButtonShown(); }), 1) << "no wait for a placement";
    EXPECT_FALSE(Placed(WarSide::Left, 0));
    EXPECT_FALSE(Placed(WarSide::Right, 0));
    EXPECT_TRUE(WarSceneController::leftForceItems.empty());
    EXPECT_EQ(WarSceneController::leftPosList, (std::vector<bool>{true, false})) << "the lists are left alone";
    EXPECT_TRUE(random.Empty());

    W().RecGeneral();
    for (WarSide side : {WarSide::Left, WarSide::Right}) {
      EXPECT_EQ(Mine(side).SoldierCur, 60);
      EXPECT_EQ(Mine(side).KnightCur, 40);
    }
  }
}

TEST_F(PrepareSceneTest, TheWarButtonWorksOnceAndIsTheOnlyWayOut) {
  Bout(kFire, kFire);
  W().leftPolicySuccess = W().rightPolicySuccess = false;
  PrepareScene::PrepareSceneView& v = Open();
  engine::Input::ScriptBack();
  FramesUntil([&] { return ButtonShown(); });
  engine::Input::ScriptBack();
  app.Step(2);
  EXPECT_FALSE(ui::SceneLoader::IsSwitching()) << "the back action stays here";

  ASSERT_TRUE(v.warBtn->Click());
  EXPECT_FALSE(ButtonShown());
  EXPECT_TRUE(v.Leaving());
  v.OnWarBtn();  // a second press
  EXPECT_EQ(FramesUntil([&] { return v.infoFade->state == ui::FadeState::OnOut; }), 1) << "the panels slide out";
  for (ui::FadeInOut* fade :
       {v.leftFaceFade.Get(), v.leftPolicyFade.Get(), v.rightFaceFade.Get(), v.rightPolicyFade.Get()})
    EXPECT_EQ(fade->state, ui::FadeState::OnOut);
  EXPECT_EQ(FramesUntil([] { return ui::SceneLoader::IsSwitching(); }), 13) << "14 frames after the press";
  EXPECT_EQ(FramesUntil([&] { return opened["War"] > 0; }), 11) << "the loader's fade";
  EXPECT_EQ(opened["War"], 1);
  EXPECT_EQ(opened["ToWar"], 0);
}

}  // namespace
}  // namespace preparetest
