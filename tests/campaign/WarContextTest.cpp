// The battle context as the war settlement reads it: the kinds of war, the sides and their general lists.
#include <functional>
#include <stdexcept>

#include "WarTestSupport.h"

namespace campaigntest {
namespace {

using campaign::War;
using campaign::WarSide;

// Opens four kinds of war on the shared War instance, checks the sides each one sets up, then
// checks how the fighting pair is picked. SetUp adds garrisons, two armies and a boss band to the
// three realms; the armies are owned by the world, the band by the fixture. The War instance
// outlives each opening, so whatever one war left behind has to be replaced or cleared by the
// next.
class WarContextTest : public ThreeRealms {
 protected:
  void SetUp() override {
    ThreeRealms::SetUp();
    InfoBean::City& city = C("乙城");
    Serve("乙守", city, 80, 20);
    Serve("乙师", city, 20, 90);
    city.Major = "乙守";
    city.Wise = "乙师";
    city.Defense = 740;
    C("甲城").Defense = 260;
    Serve("甲守", C("甲城"));
    C("甲城").Major = "甲守";  // and no strategist
    // The world holds armies by unique_ptr, so this pointer stays valid when the next March grows
    // the list.
    mine = &March("甲", {"甲一", "甲二"});
    theirs = &March("丙", {"丙一"});
    band = std::make_unique<data::Boss>();
    band->King = band->Major = band->Wise = "魔";
    band->Generals = {"魔", "怪"};
    AddGeneral("魔", "");
    AddGeneral("怪", "");
  }
  std::vector<std::string> Names(const std::vector<InfoBean::General*>& list) {
    std::vector<std::string> names;
    for (const InfoBean::General* g : list) names.push_back(g->Name);
    return names;
  }
  // Position in the general records, not the position in a side's list that SetLeft and SetRight
  // take.
  int Index(const std::string& name) { return World().generalIdx.At(name); }

  InfoBean::Army* mine = nullptr;
  InfoBean::Army* theirs = nullptr;
  std::unique_ptr<data::Boss> band;
};

TEST_F(WarContextTest, EachKindOfWarSetsItsSidesAndFillsTheirLists) {
  struct Case {
    const char* what;
    std::function<void(War&)> open;
    int type;
    std::vector<std::string> left, right;
    // Rulers count in the order they were added (甲 0, 乙 1, 丙 2), and the band's side expects 0.
    // Leaders are record indices, -1 where the city names none. A side that is not a city has
    // defence 0.
    int leftKing, rightKing, leftMajor, rightMajor, leftWise, rightWise, leftDefense, rightDefense;
  };
  const Case cases[] = {
      {"attack on a city",
       [&](War& w) { w.AttackWar(*mine, C("乙城")); },
       0,
       {"乙守", "乙师"},
       {"甲一", "甲二"},
       1,
       0,
       Index("乙守"),
       Index(mine->Major),
       Index("乙师"),
       Index(mine->Wise),
       740,
       0},
      {"defence of a city",
       [&](War& w) { w.DefenseWar(*theirs, C("甲城")); },
       1,
       {"丙一"},
       {"甲守"},
       2,
       0,
       Index("丙一"),
       Index("甲守"),
       Index("丙一"),
       -1,
       0,
       260},
      {"two armies",
       [&](War& w) { w.ArmyWar(*theirs, *mine); },
       2,
       {"丙一"},
       {"甲一", "甲二"},
       2,
       0,
       Index("丙一"),
       Index(mine->Major),
       Index("丙一"),
       Index(mine->Wise),
       0,
       0},
      {"a boss band",
       [&](War& w) { w.BossWar(*band, *mine); },
       3,
       {"魔", "怪"},
       {"甲一", "甲二"},
       0,
       0,
       Index("魔"),
       Index(mine->Major),
       Index("魔"),
       Index(mine->Wise),
       0,
       0},
  };
  Ctrl().difficulty = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    War& war = War::Instance();
    // Start from wrong values, so the last three checks pass only if opening the war resets them.
    war.loseSide = WarSide::Left;
    war.isBegin = false;
    war.soloNum = 0;
    c.open(war);
    EXPECT_EQ(war.type, c.type);
    // The null cases matter as much as the set ones: the defence row runs right after the attack
    // row, so 乙城 must be gone from leftCity and mine from rightArmy.
    EXPECT_EQ(war.leftCity, c.type == 0 ? &C("乙城") : nullptr);
    EXPECT_EQ(war.rightCity, c.type == 1 ? &C("甲城") : nullptr);
    EXPECT_EQ(war.leftArmy, c.type == 1 || c.type == 2 ? theirs : nullptr);
    EXPECT_EQ(war.leftBoss, c.type == 3 ? band.get() : nullptr);
    EXPECT_EQ(war.rightArmy, c.type == 1 ? nullptr : mine);
    EXPECT_EQ(Names(war.leftGeneralList), c.left);
    EXPECT_EQ(Names(war.rightGeneralList), c.right);
    // Flags and positions run parallel to the general list, one entry per general, starting at
    // true and 0.
    EXPECT_EQ(war.leftFlag, std::vector<bool>(c.left.size(), true));
    EXPECT_EQ(war.rightFlag, std::vector<bool>(c.right.size(), true));
    EXPECT_EQ(war.leftPos, std::vector<int>(c.left.size(), 0));
    EXPECT_EQ(war.rightPos, std::vector<int>(c.right.size(), 0));
    EXPECT_EQ(war.leftKing, c.leftKing);
    EXPECT_EQ(war.rightKing, c.rightKing);
    EXPECT_EQ(war.leftMajor, c.leftMajor);
    EXPECT_EQ(war.rightMajor, c.rightMajor);
    EXPECT_EQ(war.leftWise, c.leftWise);
    EXPECT_EQ(war.rightWise, c.rightWise);
    EXPECT_EQ(war.leftDefense, c.leftDefense);
    EXPECT_EQ(war.rightDefense, c.rightDefense);
    EXPECT_TRUE(war.isBegin);
    EXPECT_EQ(war.loseSide, WarSide::None);
    EXPECT_EQ(war.soloNum, Rules().soloNum[2]);
  }
}

TEST_F(WarContextTest, TheFightingPairComesFromTheListsOrTheRecords) {
  War& war = War::Instance();
  war.AttackWar(*mine, C("乙城"));
  war.SetLeft(1);
  war.SetRight(0);
  EXPECT_EQ(war.leftGeneral, &G("乙师"));
  // leftId is the place in the side's list, leftIdx the place in the general records.
  EXPECT_EQ(war.leftId, 1);
  EXPECT_EQ(war.leftIdx, Index("乙师"));
  EXPECT_EQ(war.rightGeneral, &G("甲一"));
  // The left list holds two generals, so 2 is one past its end.
  EXPECT_THROW(war.SetLeft(2), std::out_of_range);
  // 魔 is not in the right list: this call takes a record index and bypasses the list, so rightId 0
  // does not identify him.
  war.SetRightGeneral(Index("魔"));
  EXPECT_EQ(war.rightGeneral, &G("魔"));
  EXPECT_EQ(war.rightId, 0);
  EXPECT_EQ(war.rightIdx, Index("魔"));

  // A city with nobody in it gives an empty side.
  war.AttackWar(*mine, C("丙城"));
  // 丙一 serves 丙 but was put straight into an army by March, so 丙城 has no generals.
  EXPECT_TRUE(war.leftGeneralList.empty());
  EXPECT_TRUE(war.leftFlag.empty());
  EXPECT_EQ(war.leftMajor, -1);
}

}  // namespace
}  // namespace campaigntest
