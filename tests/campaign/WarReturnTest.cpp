// What the map settles after a war: level-up messages, the band bonus and the campaign's outcome.
#include "WarTestSupport.h"
#include "campaign/WarReturn.h"

namespace campaigntest {
namespace {

// Fills the fields of the shared battle context by hand, without opening a war, and checks what
// the settlement functions make of them. Level-ups and the band bonus read the context's lists and
// sides and change the generals' records, while the campaign's outcome depends on the world's
// rulers alone. The base fixture resets the context before each test, so a test sets just the
// fields its function needs.
class WarReturnTest : public ThreeRealms {
 protected:
  campaign::War& Context() { return campaign::War::Instance(); }
};

TEST_F(WarReturnTest, EveryLevelGainedIsOneMessageWithWhatItUnlocks) {
  for (int i = 1; i <= 3; ++i) {
    InfoBean::Magic magic;
    magic.Sequence = i;
    magic.Name = "技" + std::to_string(i);
    World().SetMagicInfo(magic);
    InfoBean::Wise wise;
    wise.Sequence = i;
    wise.Name = "策" + std::to_string(i);
    World().SetWiseInfo(wise);
  }
  InfoBean::General& mine = AddGeneral("升", "甲", 200, 100);
  mine.EXP = 500;  // levels 2 (from 377) and 3 (from 771 on: not yet)
  // Each pair is the level that unlocks the skill, then the skill's sequence: {2, 1} gives 技1 at
  // level 2, {3, 2} gives 技2 at level 3, and {4, 3} stays locked because he stops at level 3.
  mine.Skill1 = {2, 1};
  mine.Skill2 = {3, 2};
  mine.Skill3 = {4, 3};
  mine.WiseSkill1 = {3, 3};
  // Strength, intellect and experience match those of mine, so his ruler is what keeps him at
  // level 1.
  InfoBean::General& turned = AddGeneral("降", "乙", 200, 100);  // captured: he serves another ruler now
  turned.EXP = 500;
  Context().rightGeneralList = {&mine, &turned};
  const std::vector<std::string> messages = campaign::LevelUpMessages(Context());
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "升等级升为第2级\n体力最大值上升4\n技力最大值上升3\n领悟武将技：技1\n",
                          "升等级升为第3级\n体力最大值上升4\n技力最大值上升3\n领悟武将技：技2\n领悟军师技：策3\n",
                      }));
  // The level is written back to the record, which is why a second call finds nothing to report.
  EXPECT_EQ(mine.Level, 3);
  EXPECT_EQ(turned.Level, 1);
  EXPECT_TRUE(campaign::LevelUpMessages(Context()).empty());  // nothing more to gain
}

TEST_F(WarReturnTest, TheBandBonusNeedsAWonBandWarWhoseLastGeneralWasSpecial) {
  struct Case {
    int type, boss;
    campaign::WarSide lost;
    bool due;
  };
  // Each false row changes one value of the first: the last general's Boss, the losing side, or
  // the type of war. The band stands on the left, so Left losing means the band was beaten.
  const Case cases[] = {{3, 5, campaign::WarSide::Left, true},
                        {3, 7, campaign::WarSide::Left, false},
                        {3, 5, campaign::WarSide::Right, false},
                        {2, 5, campaign::WarSide::Left, false}};
  InfoBean::General& last = AddGeneral("仙", "");
  // The band's leader plays no part: only the last general fought counts.
  AddGeneral("首", "").Boss = 5;
  data::Boss band;
  band.Major = "首";
  band.Generals = {"首", "仙"};
  Context().leftBoss = &band;
  for (const Case& c : cases) {
    Context().type = c.type;
    last.Boss = c.boss;
    Context().leftGeneral = &last;
    Context().loseSide = c.lost;
    EXPECT_EQ(campaign::BossBonusDue(Context()), c.due) << c.type << " " << c.boss;
  }
}

TEST_F(WarReturnTest, TheBandBonusRaisesTheWholeSideWithinTheLimit) {
  // HPMax 100 plus 3 would be 103, so this limit cuts the gain to 1, though the message still
  // announces the full 3.
  Rules().hmLimit = 101;
  InfoBean::Army& army = March("甲", {"甲将", "甲兵"});
  InfoBean::General& a = G("甲将");
  InfoBean::General& b = G("甲兵");
  b.HPMax = 100;
  b.HP = 40;
  Context().rightArmy = &army;
  Context().rightGeneralList = {&a, &b};
  const std::string line = campaign::ApplyBossBonus(Context());
  EXPECT_EQ(line, "我军" + army.Major +
                      "部队领受仙法加身！部队所有武将属性上升！\n武力增加2点\n智力增加2点\n最大体力上限增加3点\n"
                      "最大技力上限增加2点");
  EXPECT_EQ(b.AddSTR, 2);
  EXPECT_EQ(b.AddINT, 2);
  EXPECT_EQ(b.HPMax, 101);
  // Only the maximum rises; current health is not refilled.
  EXPECT_EQ(b.HP, 40);
  EXPECT_EQ(b.MPMax, 52);
  EXPECT_EQ(a.AddSTR, 2);
}

TEST_F(WarReturnTest, TheCampaignIsWonWhenOnlyTheBanditsAreLeftAndLostWithThePlayer) {
  struct Case {
    bool playerIn, secondIn, thirdIn, banditsIn;
    campaign::CampaignOutcome outcome;
  };
  using campaign::CampaignOutcome;
  // A single rival still in play keeps the campaign going. The last row has no ruler active at
  // all, and the player's absence still makes it a defeat.
  const Case cases[] = {{true, true, false, true, CampaignOutcome::GoOn},
                        {true, false, false, true, CampaignOutcome::Victory},
                        {false, true, true, true, CampaignOutcome::Defeat},
                        {false, false, false, false, CampaignOutcome::Defeat}};
  for (const Case& c : cases) {
    // All four rulers are set on each pass, so no state carries over from the row before.
    K("甲").Active = c.playerIn ? 1 : 0;
    K("乙").Active = c.secondIn ? 1 : 0;
    K("丙").Active = c.thirdIn ? 1 : 0;
    K("贼").Active = c.banditsIn ? 1 : 0;
    EXPECT_EQ(campaign::CheckCampaignOutcome(World()), c.outcome)
        << c.playerIn << c.secondIn << c.thirdIn << c.banditsIn;
  }
}

}  // namespace
}  // namespace campaigntest
