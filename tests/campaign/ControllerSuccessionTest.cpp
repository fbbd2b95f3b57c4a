// Moves of generals, cities changing hands, the choice of leaders, a fallen ruler's realm and the flight of
// a fallen city's generals.
#include <functional>

#include "WarTestSupport.h"

namespace campaigntest {
namespace {

using campaign::Controller;

// Kings 甲, 乙, 丙 and 贼 and cities such as 甲城, 乙城, 乙关, 空城 and 贼寨 come ready made from ThreeRealms;
// the tests below look them up by name and add further ones only where a case needs them.
class SuccessionTest : public ThreeRealms {};

// ---- Moves of one general ----

TEST_F(SuccessionTest, EachMoveTakesTheGeneralOutOfHisSourceAndSetsWhereHeStands) {
  enum From { kCity, kArmy };
  // Names the list that must hold him after the move. kNowhere means that neither the city nor
  // either of the two armies may list him.
  enum To { kNowhere, kToCity, kToArmy, kToOtherArmy };
  struct Case {
    const char* name;
    From from;
    // One signature for all moves lets a single table drive the different overloads; a lambda
    // leaves the arguments it does not need unnamed.
    std::function<void(Controller&, InfoBean::General&, InfoBean::City&, InfoBean::Army&, InfoBean::Army&)> move;
    To to;
    const char* king;
    const char* city;
    // The loop sets Prison to 1 before the move, so 0 here proves that the move clears it, while 1
    // is the state MovePrison must leave behind.
    int prison;
  };
  const Case cases[] = {
      {"city to army", kCity, [](Controller& c, auto& g, auto& city, auto& a, auto&) { c.MoveGeneral(g, city, a); },
       kToArmy, "乙", "", 0},
      {"army to city", kArmy, [](Controller& c, auto& g, auto& city, auto& a, auto&) { c.MoveGeneral(g, a, city); },
       kToCity, "甲", "甲城", 0},
      {"army to army", kArmy, [](Controller& c, auto& g, auto&, auto& a, auto& b) { c.MoveGeneral(g, a, b); },
       kToOtherArmy, "丙", "", 0},
      {"dead in a city", kCity, [](Controller& c, auto& g, auto& city, auto&, auto&) { c.GeneralDead(g, city); },
       kNowhere, "", "", 0},
      {"dead in an army", kArmy, [](Controller& c, auto& g, auto&, auto& a, auto&) { c.GeneralDead(g, a); }, kNowhere,
       "", "", 0},
      {"prisoner from a city", kCity, [](Controller& c, auto& g, auto& city, auto&, auto&) { c.MovePrison(g, city); },
       kNowhere, "", "", 1},
      {"prisoner from an army", kArmy, [](Controller& c, auto& g, auto&, auto& a, auto&) { c.MovePrison(g, a); },
       kNowhere, "", "", 1},
  };
  InfoBean::City& city = C("甲城");
  // This reference is read again after the loop has added seven more generals, so the test depends
  // on references to generals outliving later additions.
  InfoBean::General& stays = Serve("留", city);
  InfoBean::Army& army = March("乙", {"乙兵"});
  InfoBean::Army& other = March("丙", {"丙兵"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is shared by the cases, so the case name goes into the general's name; otherwise a
    // lookup by name could meet the general of an earlier round.
    InfoBean::General& g = AddGeneral(std::string("将") + c.name, c.from == kCity ? "甲" : "乙");
    if (c.from == kCity) {
      g.City = "甲城";
      // A city keeps its generals as name and index, an army just as a list of names, so placing
      // him by hand differs between the two.
      city.Generals.Set(g.Name, IndexOf(g));
    } else {
      army.Generals.push_back(g.Name);
    }
    // Both capture marks start dirty. IsPrion must be cleared by each of the seven moves, even by
    // MovePrison, which leaves Prison at 1.
    g.IsPrion = true;
    g.Prison = 1;
    g.Active = 0;  // a move never touches it
    c.move(Ctrl(), g, city, army, other);

    // Comparing two truth values checks both directions: he must be present in the target and
    // absent elsewhere, so a move that forgets to take him out of his source fails here.
    EXPECT_EQ(city.Generals.Find(g.Name) != nullptr, c.to == kToCity);
    if (c.to == kToCity) {
      EXPECT_EQ(*city.Generals.Find(g.Name), IndexOf(g));
    }
    EXPECT_EQ(Controller::ListHas(army.Generals, g.Name), c.to == kToArmy);
    EXPECT_EQ(Controller::ListHas(other.Generals, g.Name), c.to == kToOtherArmy);
    if (c.to == kToArmy) {
      // He joins at the end. The order matters because equals are decided in favour of the first
      // in the list when leaders are chosen.
      EXPECT_EQ(army.Generals.back(), g.Name);
    }
    // The ruler comes from the place he enters: from 甲城 into the army of 乙 he serves 乙, and into
    // the other army he serves 丙. The dead and the prisoners serve nobody.
    EXPECT_EQ(g.King, c.king);
    EXPECT_EQ(g.City, c.city);
    EXPECT_FALSE(g.IsPrion);
    EXPECT_EQ(g.Prison, c.prison);
    EXPECT_EQ(g.Active, 0);
    // Cleanup for the next case: he leaves whatever list he joined.
    city.Generals.Erase(g.Name);
    // Without this the next case would find an extra name in the shared armies, and the bystander
    // checks after the loop would fail.
    std::erase(army.Generals, g.Name);
    std::erase(other.Generals, g.Name);
  }
  // The bystanders stay where they were.
  EXPECT_TRUE(city.Generals.Contains(stays.Name));
  EXPECT_EQ(army.Generals, std::vector<std::string>{"乙兵"});
  EXPECT_EQ(other.Generals, std::vector<std::string>{"丙兵"});
}

TEST_F(SuccessionTest, AMoveIntoAListThatHoldsTheGeneralListsHimOnce) {
  InfoBean::City& city = C("乙城");
  InfoBean::General& g = Serve("重", city);
  InfoBean::Army& army = March("乙", {"甲士"});
  army.Generals.push_back("重");  // a stale entry
  Ctrl().MoveGeneral(g, city, army);
  // The move must drop him from the city and still not append a second 重 beside the stale one.
  EXPECT_EQ(army.Generals, (std::vector<std::string>{"甲士", "重"}));
  EXPECT_EQ(g.King, "乙");
  EXPECT_EQ(g.City, "");

  InfoBean::Army& other = March("乙", {"重"});  // he is in both armies now
  // Here source and target both list him. He has to leave the source even though the target needs
  // no new entry.
  Ctrl().MoveGeneral(g, army, other);
  EXPECT_EQ(army.Generals, std::vector<std::string>{"甲士"});
  EXPECT_EQ(other.Generals, std::vector<std::string>{"重"});
  ExpectSound();
}

TEST_F(SuccessionTest, AFoundPersonLeavesTheListsOfHisCityAndServesTheNewOne) {
  InfoBean::General& person = AddGeneral("隐士", "", 40, 90);
  person.City = "乙城";
  // Loyalty, tiredness, spirit and both capture marks start away from the values expected below,
  // so a field that AddPersonToCity forgets to reset shows up.
  person.Loyal = 10;
  person.Tire = 50;
  person.Spirit = 5;
  person.IsPrion = true;
  person.Prison = 1;
  // A free person stands in the Persons list of his city, not in Generals; joining has to clear
  // that entry as well as create the new one.
  C("乙城").Persons.Set(person.Name, IndexOf(person));
  Ctrl().AddPersonToCity(person, C("甲城"));
  EXPECT_FALSE(C("乙城").Persons.Contains("隐士"));
  EXPECT_FALSE(C("乙城").Generals.Contains("隐士"));
  EXPECT_EQ(*C("甲城").Generals.Find("隐士"), IndexOf(person));
  EXPECT_EQ(person.Status, "登");
  EXPECT_EQ(person.King, "甲");
  EXPECT_EQ(person.City, "甲城");
  // Loyalty is set to 90 outright rather than raised by a step: this man starts at 10, and the
  // prisoner further down also ends at 90.
  EXPECT_EQ(person.Loyal, 90);
  EXPECT_EQ(person.Tire, 0);
  EXPECT_EQ(person.Spirit, Rules().spiritLimit);
  EXPECT_EQ(person.Busy, 1);
  EXPECT_FALSE(person.IsPrion);
  EXPECT_EQ(person.Prison, 0);
  ExpectSound();

  // A persuaded prisoner stands in no list; he joins with the same values.
  InfoBean::General& prisoner = AddGeneral("降将", "", 70, 30);
  prisoner.Status = "登";
  prisoner.Prison = 1;
  // Nothing has to be removed from a list here, so AddPrisonToCity must manage without a source
  // city and take the new ruler from 乙城.
  Ctrl().AddPrisonToCity(prisoner, C("乙城"));
  EXPECT_TRUE(C("乙城").Generals.Contains("降将"));
  EXPECT_EQ(prisoner.King, "乙");
  EXPECT_EQ(prisoner.Loyal, 90);
  EXPECT_EQ(prisoner.Prison, 0);
  ExpectSound();
}

// ---- Cities and armies ----

TEST_F(SuccessionTest, ACityChangesHandsWithTheArmysOfficers) {
  InfoBean::City& city = C("空城");
  InfoBean::Army& army = March("丙", {"丙将", "丙师"});
  army.Major = "丙将";
  army.Wise = "丙师";
  Ctrl().AddCity(city, army);
  // The second call repeats the first on purpose: a city already owned must not be entered again,
  // which the count below confirms.
  Ctrl().AddCity(city, army);
  EXPECT_EQ(city.King, "丙");
  EXPECT_EQ(city.Major, "丙将");
  EXPECT_EQ(city.Wise, "丙师");
  EXPECT_EQ(*K("丙").Cities.Find("空城"), CityIndex("空城"));
  // The city 丙 held before plus 空城 makes 2, in spite of the two calls.
  EXPECT_EQ(K("丙").Cities.Count(), 2);

  // A city taken while its ruler still lists it leaves his list: it is never owned twice.
  Ctrl().AddCity(C("乙关"), army);
  EXPECT_FALSE(K("乙").Cities.Contains("乙关"));
  EXPECT_TRUE(K("丙").Cities.Contains("乙关"));

  // RemoveCity works from both ends: it takes the city off its ruler's list and clears ruler,
  // governor and adviser in the city.
  Ctrl().RemoveCity(city);
  EXPECT_FALSE(K("丙").Cities.Contains("空城"));
  EXPECT_EQ(city.King, "");
  EXPECT_EQ(city.Major, "");
  EXPECT_EQ(city.Wise, "");
  // The treasury survives the loss of the ruler. The flight test relies on the same rule when it
  // finds 700 still in the city.
  EXPECT_EQ(city.Money, 1000);
  // The armies are held through pointers in this list, so the reference army must not be used
  // after this line.
  World().armys.clear();  // the officers are kept by the test only
}

TEST_F(SuccessionTest, ArmiesLeaveTheMapByIdentityAndTheWarForgetsThem) {
  InfoBean::Army& first = March("乙", {});
  // A search that compared values would meet the first army and remove the wrong one; the two can
  // be told apart only by address.
  InfoBean::Army& second = March("乙", {});  // alike in every value
  host.Mark(second);
  campaign::War& war = campaign::War::Instance();
  war.leftArmy = &first;
  war.rightArmy = &second;
  // From here second may be gone, so the checks look at the list, the host and the war but do not
  // read through it.
  Ctrl().RemoveArmy(second);
  ASSERT_EQ(World().armys.size(), 1u);
  EXPECT_EQ(World().armys[0].get(), &first);
  EXPECT_TRUE(host.Called("DestroyArmyMarker 乙"));
  EXPECT_EQ(war.leftArmy, &first);
  // A pointer left on a removed army would dangle, so the side that held it becomes null while the
  // other side keeps its army.
  EXPECT_EQ(war.rightArmy, nullptr);
}

// ---- Leaders ----

TEST_F(SuccessionTest, LeadersAreTheRulerOrTheStrongestAndTheCleverestFirstAmongEquals) {
  struct Member {
    const char* name;
    int str;
    int intellect;
  };
  struct Case {
    const char* what;
    std::vector<Member> members;  // "王" stands for the ruler's own general
    const char* major;
    const char* wise;
  };
  // In the first case 强 has 90 against the ruler's 20, yet the ruler commands; the adviser goes by
  // intellect alone, so 智 with 95 beats the ruler's 30. Equal values keep the first met, and a
  // value must exceed 0 to count, hence no leader from 零.
  const Case cases[] = {
      {"the ruler commands though weaker", {{"强", 90, 10}, {"王", 20, 30}, {"智", 50, 95}}, "王", "智"},
      {"equals: the first met", {{"甲一", 80, 60}, {"甲二", 80, 60}}, "甲一", "甲一"},
      {"a value of 0 chooses nobody", {{"零", 0, 0}}, "", ""},
      {"nobody at all", {}, "", ""},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The world is not rebuilt between these cases, so king, city and generals carry the round
    // number: 王0, 城王0, 强王0 and so on.
    const std::string king = "王" + std::to_string(round++);
    AddKing(king);
    InfoBean::City& city = AddCity("城" + king, king, 1000);
    auto nameOf = [&](const char* who) { return std::string(who) == "王" ? king : who + king; };
    std::vector<std::string> names;
    for (const Member& m : c.members) {
      Serve(nameOf(m.name), city, m.str, m.intellect);
      names.push_back(nameOf(m.name));
    }
    // The empty name has to be caught first, because nameOf would turn it into the king's own
    // name.
    auto expected = [&](const char* who) { return *who ? nameOf(who) : std::string(); };

    Ctrl().FindCityMajor(CityIndex(city.Name));
    Ctrl().FindCityWise(CityIndex(city.Name));
    EXPECT_EQ(city.Major, expected(c.major));
    EXPECT_EQ(city.Wise, expected(c.wise));

    // This army never enters the world; its ruler and its list of names are enough for the search,
    // which must agree with the one over the city.
    InfoBean::Army army;
    army.King = king;
    army.Generals = names;
    Ctrl().FindArmyMajor(army);
    Ctrl().FindArmyWise(army);
    EXPECT_EQ(army.Major, expected(c.major));
    EXPECT_EQ(army.Wise, expected(c.wise));

    data::Boss band;
    band.Generals = names;
    Ctrl().FindBossWise(band);
    EXPECT_EQ(band.Wise, expected(c.wise));
  }
}

// ---- A fallen ruler ----

TEST_F(SuccessionTest, AFallenRulersRealmPassesToTheBandits) {
  for (bool onMap : {false, true}) {
    SCOPED_TRACE(onMap ? "on the map" : "off the map");
    // The framework has already run SetUp before the body and runs TearDown once more after it, so
    // both have to bear being called twice in a row.
    SetUp();
    host.scene = onMap ? campaign::SceneType::Map : campaign::SceneType::ToWar;
    host.view = onMap;
    AddCity("乙堡", "乙", 20000);
    Serve("乙守", C("乙城"), 70, 20);
    C("乙城").Major = "乙守";
    Serve("乙关守", C("乙关"));
    InfoBean::Army& army = March("乙", {"乙行", "乙从"});
    host.Mark(army);
    World().GetKingInfo(1).Morvus.Set(0, 3);

    // MoveKing handles the whole realm in one call: cities, the generals in them, armies and the
    // generals marching with them.
    Ctrl().MoveKing(KingIndex("乙"));

    InfoBean::King& fallen = K("乙");
    EXPECT_EQ(fallen.Active, 0);
    EXPECT_TRUE(fallen.Cities.Empty());
    EXPECT_EQ(*fallen.Morvus.Find(0), 3);  // his stock stays with his record
    for (const char* name : {"乙城", "乙关", "乙堡"}) {
      EXPECT_EQ(C(name).King, "贼") << name;
      EXPECT_TRUE(K("贼").Cities.Contains(name)) << name;
      // Called is compared with onMap, so the host must be told of each city on the map and must
      // stay untouched off it.
      EXPECT_EQ(host.Called("SetCity " + std::to_string(CityIndex(name))), onMap) << name;
    }
    EXPECT_EQ(C("乙城").Major, "乙守");  // the governors stay
    for (const char* name : {"乙守", "乙关守", "乙行", "乙从"}) EXPECT_EQ(G(name).King, "贼") << name;
    // The army is neither dissolved nor replaced; it marches on under the new ruler.
    EXPECT_EQ(army.King, "贼");
    EXPECT_EQ(host.Called("SetFlag 贼"), onMap);
    ExpectSound();
    TearDown();
  }
}

TEST_F(SuccessionTest, WithNoHeirInPlayTheRealmBreaksUp) {
  struct Case {
    const char* what;
    const char* fallen;
    // Both cases leave nobody to inherit: either the heir is the one who falls, or he was out of
    // play before.
    bool banditsOutOfPlay;
  };
  for (const Case& c :
       {Case{"the bandit ruler himself falls", "贼", false}, Case{"the bandits are out of play already", "乙", true}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    host.scene = campaign::SceneType::Map;
    host.view = true;
    if (c.banditsOutOfPlay) {
      // The lair goes first, so that the bandit king does not leave play while still owning a
      // city.
      Ctrl().RemoveCity(C("贼寨"));
      K("贼").Active = 0;
    }
    // As a std::string the name is compared by content and can be joined with other text; the
    // plain pointer would allow neither.
    const std::string fallen = c.fallen;
    InfoBean::City& home = C(fallen == "贼" ? "贼寨" : "乙城");
    Serve("守" + fallen, home, 80, 40);
    Serve("副" + fallen, home, 40, 80);
    InfoBean::Army& army = March(fallen, {"行" + fallen});
    host.Mark(army);
    InfoBean::Army& bystander = March("丙", {"丙行"});

    Ctrl().MoveKing(KingIndex(fallen));

    EXPECT_EQ(K(fallen).Active, 0);
    EXPECT_TRUE(K(fallen).Cities.Empty());
    EXPECT_EQ(home.King, "");
    // Two generals fit to lead stood here, yet no governor may remain, since both have lost their
    // ruler and left the city's generals.
    EXPECT_EQ(home.Major, "");
    EXPECT_TRUE(home.Generals.Empty());
    EXPECT_TRUE(host.Called("SetCity " + std::to_string(CityIndex(home.Name))));
    // His men are free persons now, to be found where they stood.
    for (const std::string& name : {"守" + fallen, "副" + fallen}) {
      EXPECT_EQ(G(name).Status, "野") << name;
      EXPECT_EQ(G(name).King, "") << name;
      EXPECT_EQ(G(name).City, home.Name) << name;
      EXPECT_TRUE(home.Persons.Contains(name)) << name;
    }
    EXPECT_EQ(G("行" + fallen).Status, "野");
    // He marched with an army and stood in no city, so he becomes free without a place and enters
    // no Persons list.
    EXPECT_EQ(G("行" + fallen).City, "");
    EXPECT_TRUE(host.Called("DestroyArmyMarker " + fallen));
    ASSERT_EQ(World().armys.size(), 1u);
    // The army of 丙 has to survive the removal of the other one, and its address shows that it is
    // the same object.
    EXPECT_EQ(World().armys[0].get(), &bystander);
    ExpectSound();

    // A free man of the fallen city can be found again.
    Ctrl().AddPersonToCity(G("守" + fallen), C("甲城"));
    EXPECT_FALSE(home.Persons.Contains("守" + fallen));
    ExpectSound();
    TearDown();
  }
}

// ---- Flight ----

TEST_F(SuccessionTest, TheGeneralsOfAFallenCityFleeTowardsTheBestNeighbour) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> neighbours;  // name, ruler
    // The numbers handed to the random source. With several neighbours one draw is taken even if a
    // single city is best; with one neighbour none is taken.
    std::vector<int> draws;
    const char* end;
  };
  // Own cities come before free ones and free ones before hostile ones; the draw counts within the
  // best group. In the first case 0 means 己城, though 敌城 is first on the roads, and with two
  // hostile cities 1 means 敌二.
  const Case cases[] = {
      {"an own city among three", {{"敌城", "甲"}, {"己城", "乙"}, {"荒城", ""}}, {0}, "己城"},
      {"two free cities: the first drawn", {{"荒一", ""}, {"荒二", ""}}, {0}, "荒一"},
      {"two free cities: the second drawn", {{"荒一", ""}, {"荒二", ""}}, {1}, "荒二"},
      {"a free city before a hostile one", {{"敌城", "甲"}, {"荒城", ""}}, {0}, "荒城"},
      {"only hostile cities", {{"敌一", "甲"}, {"敌二", "丙"}}, {1}, "敌二"},
      {"the only neighbour, whoever holds it", {{"敌城", "甲"}}, {}, "敌城"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    World().Paths().Drop();
    InfoBean::City& city = AddCity("危城", "乙", 50000);
    std::vector<std::pair<std::string, std::string>> roads;
    for (const auto& [name, king] : c.neighbours) {
      AddCity(name, king, 1000);
      roads.emplace_back("危城", name);
    }
    Roads(roads);
    Serve("勇", city, 90, 30);
    Serve("谋", city, 40, 95);
    city.Money = 700;
    random.Push(c.draws);

    // The order is needed: RemoveCity empties city.King, and that is why EscapeFromCity gets the
    // old ruler's name as an argument.
    Ctrl().RemoveCity(city);
    Ctrl().EscapeFromCity(CityIndex("危城"), "乙");

    InfoBean::Army* army = ArmyOf("乙");
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(army->Generals, (std::vector<std::string>{"勇", "谋"}));
    EXPECT_EQ(army->Major, "勇");
    EXPECT_EQ(army->Wise, "谋");
    // The fugitives carry nothing; the 700 stay in the city, as checked below.
    EXPECT_EQ(army->Money, 0);
    EXPECT_EQ(army->State, 3);
    EXPECT_EQ(army->Start, "危城");
    EXPECT_EQ(army->End, c.end);
    EXPECT_FALSE(host.HasArmyMarker(*army));  // no map, no marker
    EXPECT_TRUE(city.Generals.Empty());
    EXPECT_EQ(city.King, "");
    EXPECT_EQ(city.Major, "");
    EXPECT_EQ(city.Wise, "");
    EXPECT_EQ(city.Money, 700);
    EXPECT_EQ(G("勇").King, "乙");
    // No draw may be left over, so the number of draws is checked along with their effect.
    EXPECT_TRUE(random.Empty());
    ExpectSound();
    TearDown();
  }
}

TEST_F(SuccessionTest, OnTheMapTheFleeingArmyGetsAMarker) {
  host.scene = campaign::SceneType::Map;
  host.view = true;
  InfoBean::City& city = C("乙关");
  Serve("逃", city);
  Ctrl().RemoveCity(city);
  random.Push({0});  // the one own neighbour, 乙城
  Ctrl().EscapeFromCity(CityIndex("乙关"), "乙");
  InfoBean::Army* army = ArmyOf("乙");
  ASSERT_NE(army, nullptr);
  EXPECT_TRUE(host.HasArmyMarker(*army));
  EXPECT_EQ(army->End, "乙城");
  // The list is compared whole and in order: the marker exists before it is filled, the fallen
  // city is redrawn last, and the earlier RemoveCity has called nothing on the host.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"CreateArmyMarker", "InitArmyInfo 2 乙", "InitPathPoint 乙",
                                                  "SetEscape 乙", "SetCity 2"}));
  EXPECT_EQ(army->State, 3);
  ExpectSound();
}

}  // namespace
}  // namespace campaigntest
