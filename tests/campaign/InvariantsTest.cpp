// The consistency checker finds each kind of broken world, and only broken ones.
#include <functional>

#include "WarTestSupport.h"

namespace campaigntest {
namespace {

// The three realms with generals in their cities, an army on the march, a band and a free person.
class InvariantsTest : public ThreeRealms {
 protected:
  // GoogleTest runs this before each test, and EachBrokenRuleIsNamed calls it again for every
  // case, so it has to leave the same sound world each time. The cases rely on who stands where:
  // 乙将 in 乙城, 关守 alone in 乙关, 丙 and 丙将 on the march.
  void SetUp() override {
    ThreeRealms::SetUp();
    Serve("甲", C("甲城"));
    Serve("乙", C("乙城"));
    Serve("乙将", C("乙城"));
    Serve("关守", C("乙关"));
    March("丙", {"丙", "丙将"});
    auto band = std::make_unique<data::Boss>();
    // King and leader are the same name, and he is also the band's one member. Later cases reach
    // this band as bosses[0].
    band->King = band->Major = "魔";
    band->Generals = {"魔"};
    World().bosses.push_back(std::move(band));
    AddGeneral("魔", "").Status = "未";
    InfoBean::General& free = AddGeneral("隐士", "");
    // A free person is tied to his city from both sides: his own City and the city's Persons list.
    // He has no ruler.
    free.City = "空城";
    C("空城").Persons.Set("隐士", IndexOf(free));
    // The dead man and the prisoner are put in no city, army or band. The sound world includes
    // them to show that standing nowhere is no breach for them.
    AddGeneral("亡者", "").Active = 0;
    AddGeneral("囚徒", "").Prison = 1;
  }
};

// The baseline for the cases below: a complaint found there comes from the change made, not from
// the fixture.
TEST_F(InvariantsTest, ASoundWorldHasNoComplaint) { ExpectSound(); }

TEST_F(InvariantsTest, EachBrokenRuleIsNamed) {
  struct Case {
    const char* what;
    // Looks up cities, rulers and generals when called, so it acts on the world that SetUp has
    // just rebuilt.
    std::function<void()> breakIt;
    const char* complaint;
  };
  const Case cases[] = {
      {"a city its ruler does not list", [&] { K("乙").Cities.Erase("乙关"); },
       "city 乙关 is held by 乙, who does not list it"},
      {"a ruler lists a city he does not hold", [&] { K("甲").Cities.Set("丙城", 3); }, "which is held by \"丙\""},
      {"a city of a ruler out of play", [&] { K("乙").Active = 0; }, "who is out of play"},
      {"a free city with generals", [&] { C("乙关").King.clear(); }, "city 乙关 has no ruler but 1 generals"},
      {"a general in a city and an army", [&] { ArmyOf("丙")->Generals.push_back("乙将"); }, "乙将 stands in 2 places"},
      {"a general listed twice in his army", [&] { ArmyOf("丙")->Generals.push_back("丙将"); },
       "丙将 stands in 2 places"},
      {"a band member also in a city", [&] { World().bosses[0]->Generals.push_back("甲"); }, "甲 stands in 2 places"},
      {"a serving general nowhere", [&] { C("乙城").Generals.Erase("乙将"); }, "乙将 serves \"乙\" but stands in no"},
      {"a general of another ruler in a city", [&] { G("乙将").King = "丙"; }, "who serves \"丙\" and not \"乙\""},
      {"a general whose city is another", [&] { G("关守").City = "乙城"; }, "whose city is \"乙城\""},
      {"a dead general in a city", [&] { G("乙将").Active = 0; }, "乙将, who is dead"},
      {"a prisoner in an army", [&] { G("丙将").Prison = 1; }, "丙将, who is a prisoner"},
      {"an army without generals", [&] { March("甲", {}); }, "has no generals"},
      {"an army of an unknown ruler", [&] { ArmyOf("丙")->King = "无名"; }, "belongs to no known ruler"},
      {"loyalty above the limit", [&] { G("乙将").Loyal = 101; }, "general 乙将's loyalty is 101, outside [0, 100]"},
      {"HP above the maximum", [&] { G("乙将").HP = G("乙将").HPMax + 1; }, "general 乙将's HP is 101"},
      {"a city in debt", [&] { C("甲城").Money = -1; }, "city 甲城's money is -1"},
      {"a city listed by two rulers", [&] { K("丙").Cities.Set("乙城", CityIndex("乙城")); },
       "city 乙城 is listed by 2 rulers: 乙, 丙"},
      {"a ruler serving in a city handed from under him",
       [&] {
         // Both city lists and the general's ruler are changed together, so the handover itself is
         // consistent. What remains wrong is that 甲, still a ruler, serves 乙.
         C("甲城").King = "乙";
         K("甲").Cities.Erase("甲城");
         K("乙").Cities.Set("甲城", CityIndex("甲城"));
         G("甲").King = "乙";
       },
       "ruler 甲 serves \"乙\" himself in city 甲城"},
      {"a ruler marching in another ruler's army",
       [&] {
         // He leaves the city before joining the army; otherwise he would also be reported as
         // standing in 2 places.
         C("甲城").Generals.Erase("甲");
         G("甲").City.clear();
         ArmyOf("丙")->Generals.push_back("甲");
         G("甲").King = "丙";
       },
       "ruler 甲 serves \"丙\" himself"},
      {"a stock below 0",
       [&] {
         AddItem("剑");
         K("乙").Morvus.Set(0, -2);
       },
       "ruler 乙's count of item 0 is -2, outside [0, 1000000]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts again from a sound world, so one case's damage can't produce the next one's
    // complaint.
    SetUp();
    c.breakIt();
    std::vector<std::string> problems = data::CheckWorld();
    bool named = false;
    // A fragment in any one line is enough, because a change may break several rules. Clearing
    // 乙关's ruler, for example, also leaves 乙 listing a city he doesn't hold.
    for (const std::string& p : problems) named = named || p.find(c.complaint) != std::string::npos;
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    EXPECT_TRUE(named) << "wanted \"" << c.complaint << "\" among:" << all;
    TearDown();
  }
}

// A check made once, as a campaign makes it for all its months, judges every later state of the world as
// a check made afresh does, the names looked up in the item, formation and troop tables included.
TEST_F(InvariantsTest, ACheckMadeOnceJudgesLaterStatesAsAFreshOne) {
  // The item, formation and troop type are entered before the check is built, so the first case
  // can use names already known to it.
  AddItem("青釭剑");
  AddItem("赤兔", "JEWEL_HORSE");
  InfoBean::Formation formation;
  formation.Simple = "鱼鳞";
  World().SetFormationInfo(formation);
  InfoBean::Force troops;
  troops.Warfare = "弓";
  World().SetForceInfo(troops);
  OpenStocks();
  // Built while the world is still sound, then reused for every case below.
  const data::WorldCheck check(World(), data::Setup::Instance());
  // Each change breaks one more rule (none for the first); what it breaks is named among the lines.
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* complaint;  // null: the world stays sound
  };
  // The order matters: nothing is reset between cases, so breaches pile up and the sound case has
  // to come first.
  const Case cases[] = {
      {"known names worn and used",
       [&] {
         G("乙将").Weapon = "青釭剑";
         G("乙将").Horse = "赤兔";
         G("乙将").BattleArray = {"鱼鳞"};
         G("乙将").UseForce = "弓";
       },
       nullptr},
      {"an unknown weapon", [&] { G("乙将").Weapon = "青龙刀"; }, "weapon is \"青龙刀\", not an item"},
      {"an item name cut short", [&] { G("乙将").Thing = "青釭"; }, "other item is \"青釭\", not an item"},
      {"an unknown formation",
       [&] {
         // The first name is known and the second is not, so the complaint shows that the check
         // reads past the first entry.
         G("甲").BattleArray = {"鱼鳞", "鹤翼"};
       },
       "formation is \"鹤翼\""},
      {"an unknown troop type", [&] { G("丙将").UseForce = "弩"; }, "troop type in use is \"弩\""},
      {"a general in an unknown city", [&] { G("隐士").City = "无城"; }, "general 隐士's city is \"无城\", no city"},
      {"a general of an unknown ruler", [&] { G("亡者").King = "无名"; }, "general 亡者's ruler is \"无名\", no ruler"},
      {"an army bound for an unknown city", [&] { ArmyOf("丙")->End = "无城"; }, "'s city is \"无城\", no city"},
      {"a city of an unknown ruler", [&] { C("甲城").King = "无名"; }, "held by the unknown ruler 无名"},
      {"loyalty above the limit", [&] { G("乙将").Loyal = 101; }, "loyalty is 101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    const std::vector<std::string> problems = check.Run();
    // Compares the whole lists, including wording and order, not just the complaint expected here.
    EXPECT_EQ(problems, data::CheckWorld());
    std::string all;
    for (const std::string& p : problems) all += "\n  " + p;
    // The sound case ends here, before the null complaint could reach the text search.
    if (!c.complaint) {
      EXPECT_TRUE(problems.empty()) << all;
      continue;
    }
    EXPECT_NE(all.find(c.complaint), std::string::npos) << "wanted \"" << c.complaint << "\" among:" << all;
  }
}

// A fallen ruler's realm goes to the bandits with everybody in it, himself too: he reigns no more, so his
// serving the heir is sound.
TEST_F(InvariantsTest, AFallenRulerMayServeHisHeir) {
  Ctrl().MoveKing(KingIndex("甲"));
  // Confirms that the move took place; without it, an unchanged world could pass the soundness
  // check.
  ASSERT_EQ(G("甲").King, "贼");
  ExpectSound();
}

}  // namespace
}  // namespace campaigntest
