/*
 * Checks the game database: lazy loading of its tables, replacing or parking the whole database,
 * rebuilding name maps, and the pools of special generals. Counting hooks stand in for the real
 * loaders, so a test can see which hook ran and how often. Reading a record of an unloaded table
 * calls its hook, which appends through Info::Instance(), and the record is then returned. Kings,
 * cities and generals share one scenario hook that starts a new database, so references to the old
 * one must not be used after such a read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "DataTestSupport.h"
#include "data/DataError.h"
#include "data/Info.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

using data::Info;
using data::TableLoaders;
namespace IB = data::InfoBean;

IB::King King(const std::string& name) {
  IB::King k;
  k.Name = name;
  return k;
}

IB::General General(const std::string& name) {
  IB::General g;
  g.Name = name;
  return g;
}

// A special general that a pool of his kind takes: not appeared, in no city, never by time.
IB::General Special(const std::string& name, int kind) {
  IB::General g = General(name);
  g.Boss = kind;
  g.PosTime = 99999;
  g.Pos = {"未", "未"};
  return g;
}

// Hooks that append one record each and count their calls.
struct CountingLoaders {
  // Keyed by hook name. The first increment creates an entry at zero, so the map stays empty until
  // some hook runs.
  std::map<std::string, int> calls;

  // The hooks capture this object, so it must outlive the loaders made from it. Sets made by
  // separate calls share the same counters, which lets a test replace one hook and still count
  // them all.
  TableLoaders Make() {
    TableLoaders l;
    // One hook fills two tables, skills and stratagems, so reading either of them marks both as
    // loaded.
    l.magic = [this] {
      ++calls["magic"];
      Info::Instance().SetMagicInfo({});
      Info::Instance().SetWiseInfo({});
    };
    l.magicCB = [this] {
      ++calls["magicCB"];
      Info::Instance().SetMagicCBInfo({});
    };
    l.forces = [this] {
      ++calls["forces"];
      Info::Instance().SetForceInfo({});
    };
    l.formations = [this] {
      ++calls["formations"];
      Info::Instance().SetFormationInfo({});
    };
    l.morvus = [this] {
      ++calls["morvus"];
      Info::Instance().SetMorvuInfo({});
    };
    l.morvuExtraConditions = [this] {
      ++calls["morvuExtraConditions"];
      Info::Instance().SetMorvuExtraCondition({});
    };
    // The message and event hooks return their record for the database to store, unlike the table
    // hooks, which append their records themselves.
    l.message = [this] {
      ++calls["message"];
      return IB::Message{};
    };
    l.message2 = [this] {
      ++calls["message2"];
      return IB::Message2{};
    };
    l.randomEvent = [this] {
      ++calls["randomEvent"];
      data::RandomEvent e;
      // Differs from the default of 12, so a test can tell the hook's record from a built-in one.
      e.Time = -4;
      return e;
    };
    l.scenario = [this](int scenario) {
      ++calls["scenario"];
      // The instance is fetched only after the reset, since a reference taken before it would
      // point into the discarded database.
      Info::Reset();
      Info& info = Info::Instance();
      info.CurrentTime = scenario;
      info.SetKingInfo(King("新王"));
      info.SetCityInfo({});
      info.SetPathInfo({});
      info.SetGeneralInfo(General("新将"));
    };
    // Adds to the current database without a reset, which is what lets roads come back in the
    // middle of a game.
    l.roads = [this](int) {
      ++calls["roads"];
      Info::Instance().SetPathInfo({});
    };
    return l;
  }
};

class InfoTest : public testing::Test {
 protected:
  InfoTest() : scope_(counting_.Make()) {}
  // Looking up a hook that has not run adds a zero entry, so a check that the map is empty has to
  // come before the first use of this.
  int Calls(const std::string& hook) { return counting_.calls[hook]; }

  // Must stay declared before scope_: members are built in declaration order, and scope_ is built
  // from the hooks made here.
  CountingLoaders counting_;
  datatest::LoaderScope scope_;
};

TEST_F(InfoTest, AFreshDatabaseCountsNothingAndCountingLoadsNothing) {
  Info& info = Info::Instance();
  // Counts cannot be negative, so a sum of zero means that each table is empty.
  EXPECT_EQ(info.KingCount() + info.CityCount() + info.PathCount() + info.GeneralCount() + info.MagicCount() +
                info.WiseCount() + info.MagicCBCount() + info.ForceCount() + info.FormationCount() + info.MorvuCount() +
                info.MorvuExtraConditionCount(),
            0);
  EXPECT_TRUE(counting_.calls.empty());
  EXPECT_FALSE(info.Kings().Loaded());
  EXPECT_EQ(info.CurrentTime, 0);
  EXPECT_EQ(info.PlayerKing, 0);
  EXPECT_EQ(info.system.Year, 184);
  EXPECT_EQ(info.morvuSystem.TotalThings, 500);
}

TEST_F(InfoTest, EachLazyTableLoadsOnceAndAgainAfterAReset) {
  struct Case {
    const char* hook;
    std::function<void()> read;
  };
  // The hook "magic" appears twice because skills and stratagems are two ways into the same load.
  const Case cases[] = {
      {"magic", [] { Info::Instance().GetMagicInfo(0); }},
      {"magic", [] { Info::Instance().GetWiseInfo(0); }},
      {"magicCB", [] { Info::Instance().GetMagicCBInfo(0); }},
      {"forces", [] { Info::Instance().GetForceInfo(0); }},
      {"formations", [] { Info::Instance().GetFormationInfo(0); }},
      {"morvus", [] { Info::Instance().GetMorvuInfo(0); }},
      {"morvuExtraConditions", [] { Info::Instance().GetMorvuExtraCondition(0); }},
      {"message", [] { Info::Instance().Message(); }},
      {"message2", [] { Info::Instance().Message2(); }},
      {"randomEvent", [] { Info::Instance().RandomEvent(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    // Both the database and the counters start again for each case; otherwise the second "magic"
    // case would find its table loaded and count no call.
    Info::Reset();
    counting_.calls.clear();
    c.read();
    c.read();
    EXPECT_EQ(Calls(c.hook), 1);
    Info::Reset();
    c.read();
    EXPECT_EQ(Calls(c.hook), 2);
  }
  // The last case read the event after the final reset, so its record is still in place and shows
  // that the hook's value was stored.
  EXPECT_EQ(Info::Instance().RandomEvent().Time, -4);
}

TEST_F(InfoTest, ASkillFileWithoutStratagemsIsNotReadTwice) {
  TableLoaders loaders = counting_.Make();
  loaders.magic = [this] {
    ++counting_.calls["magic"];
    Info::Instance().SetMagicInfo({});
  };
  Info::SetLoaders(loaders);
  Info::Instance().GetMagicInfo(0);
  // The hook supplied no stratagem, so there is no row 0 to return. The table must still count as
  // loaded: a second run of the hook would append the skill again and make MagicCount() 2.
  EXPECT_THROW(Info::Instance().GetWiseInfo(0), std::out_of_range);
  EXPECT_EQ(Calls("magic"), 1);
  EXPECT_EQ(Info::Instance().MagicCount(), 1);
}

TEST_F(InfoTest, AMissingLoaderLeavesItsTableEmptyAndSaysSo) {
  // An empty set has no hook at all. Row tables then log the lack and throw for the missing
  // record, while messages and events fall back to their default values.
  Info::SetLoaders(TableLoaders{});
  engine::LogCapture log;
  EXPECT_THROW(Info::Instance().GetForceInfo(0), std::out_of_range);
  EXPECT_THROW(Info::Instance().GetKingInfo(0), std::out_of_range);
  EXPECT_TRUE(log.Contains("troop type"));
  EXPECT_TRUE(log.Contains("scenario"));
  EXPECT_EQ(Info::Instance().Message().Assault, "全军突击！");  // the built-in texts stand
  EXPECT_EQ(Info::Instance().RandomEvent().Probability_B, 10);
}

TEST_F(InfoTest, AFailingLoaderStoresNothingAndTheNextReadTriesAgain) {
  TableLoaders loaders = counting_.Make();
  bool fail = true;
  // The flag is captured by reference, so clearing it below changes the hook that is already
  // installed.
  loaders.randomEvent = [&] {
    ++counting_.calls["randomEvent"];
    if (fail) throw data::DataError("INI/RANDOMEVENT", "SYSTEM", "TIME", "missing key");
    return data::RandomEvent{};
  };
  Info::SetLoaders(loaders);
  EXPECT_THROW(Info::Instance().RandomEvent(), data::DataError);
  fail = false;
  // 12 is the default time of a RandomEvent, returned by the second run of the hook. The first run
  // threw, and nothing of it was kept as a loaded record.
  EXPECT_EQ(Info::Instance().RandomEvent().Time, 12);
  EXPECT_EQ(Calls("randomEvent"), 2);
}

TEST_F(InfoTest, RecordsOutsideTheirTableAreProgrammingErrors) {
  Info& info = Info::Instance();
  // Appending a record by hand is enough to make the table count as loaded, so the reads below do
  // not start the scenario hook.
  info.SetKingInfo(King("甲"));
  EXPECT_EQ(info.GetKingInfo(0).Name, "甲");
  EXPECT_THROW(info.GetKingInfo(1), std::out_of_range);
  EXPECT_THROW(info.GetKingInfo(-1), std::out_of_range);
}

TEST_F(InfoTest, AppendsKeepEarlierRecordsInPlace) {
  Info& info = Info::Instance();
  IB::General& first = info.SetGeneralInfo(General("甲"));
  // Enough appends to force a plain growing array to move its records. The table must not move
  // them, because callers hold references across appends.
  for (int i = 0; i < 2000; ++i) info.SetGeneralInfo(General(std::to_string(i)));
  EXPECT_EQ(&first, &info.GetGeneralInfo(0));
}

TEST_F(InfoTest, RemoveRobberDropsTheLastRulerAndNeverFails) {
  // With no ruler to drop, the call does nothing harmful, but it does mark the king table as
  // loaded with zero rows.
  Info::Instance().RemoveRobber();
  EXPECT_TRUE(Info::Instance().Kings().Loaded());
  EXPECT_EQ(Info::Instance().KingCount(), 0);

  Info::Instance().SetKingInfo(King("甲"));
  Info::Instance().SetKingInfo(King("盗贼"));
  Info::Instance().RemoveRobber();
  ASSERT_EQ(Info::Instance().KingCount(), 1);
  EXPECT_EQ(Info::Instance().GetKingInfo(0).Name, "甲");
}

TEST_F(InfoTest, ResetStartsAnEmptyDatabase) {
  Info& old = Info::Instance();
  old.CurrentTime = 4;
  old.SetKingInfo(King("甲"));
  old.armys.push_back(std::make_unique<IB::Army>());
  old.kingIdx.Add("甲", 0);
  Info::Reset();
  // The instance has to be fetched again, as the reference taken before the reset refers to a
  // destroyed database.
  Info& fresh = Info::Instance();
  EXPECT_EQ(fresh.CurrentTime, 0);
  EXPECT_EQ(fresh.KingCount(), 0);
  EXPECT_TRUE(fresh.armys.empty());
  EXPECT_TRUE(fresh.kingIdx.Empty());
}

TEST_F(InfoTest, ExchangeParksTheDatabaseAndPutsItBackWhole) {
  Info::Instance().SetKingInfo(King("甲"));
  // Only an address to compare with: it shows that the same object comes back, not a copy of its
  // contents.
  Info* running = &Info::Instance();
  // Exchange installs the database it is given and hands ownership of the running one to the
  // caller, who keeps it alive while another is in use.
  std::unique_ptr<Info> parked = Info::Exchange(std::make_unique<Info>());
  ASSERT_EQ(parked.get(), running);
  EXPECT_NE(&Info::Instance(), running);
  EXPECT_EQ(Info::Instance().KingCount(), 0);
  Info::Instance().SetKingInfo(King("乙"));

  // Putting the parked database back returns the one that was running meanwhile, so each ruler
  // stays with its own database.
  std::unique_ptr<Info> staged = Info::Exchange(std::move(parked));
  EXPECT_EQ(&Info::Instance(), running);
  EXPECT_EQ(Info::Instance().GetKingInfo(0).Name, "甲");
  EXPECT_EQ(staged->GetKingInfo(0).Name, "乙");
  // Exchanging in nothing leaves no database, as a reset does.
  EXPECT_EQ(Info::Exchange(nullptr).get(), running);
  // Nothing called Instance() since the last exchange, so there is no database to hand back. The
  // next Instance() call creates an empty one.
  EXPECT_EQ(Info::Exchange(nullptr), nullptr);
  EXPECT_EQ(Info::Instance().KingCount(), 0);
}

TEST_F(InfoTest, AWorldTableReadBeforeItsLoadLoadsTheScenarioIntoANewDatabase) {
  Info& old = Info::Instance();
  // The scenario index 3 reaches the hook as its argument and ends up in the new database; the
  // ruler index and the army set here must be gone afterwards.
  old.CurrentTime = 3;
  old.PlayerKing = 2;
  old.armys.push_back(std::make_unique<IB::Army>());
  engine::LogCapture log;

  // Called through a reference to the old database, which dies only after the call.
  IB::King& king = old.GetKingInfo(0);
  EXPECT_EQ(king.Name, "新王");
  EXPECT_EQ(Calls("scenario"), 1);

  Info& now = Info::Instance();
  // The returned reference belongs to the new database, although the call was made on the old one.
  EXPECT_EQ(&king, &now.GetKingInfo(0));
  EXPECT_EQ(now.CurrentTime, 3);  // only the scenario index is carried over
  EXPECT_EQ(now.PlayerKing, 0);
  EXPECT_TRUE(now.armys.empty());
  EXPECT_TRUE(log.Contains("dropped"));  // losing a running game is never silent

  // Cities and generals came with the same scenario load, so reading them does not run the hook
  // again.
  now.GetCityInfo(0);
  now.GetGeneralInfo(0);
  EXPECT_EQ(Calls("scenario"), 1);
}

TEST_F(InfoTest, ReadingARoadNeverWipesARunningGame) {
  Info& info = Info::Instance();
  info.CurrentTime = 2;
  info.SetKingInfo(King("甲"));
  info.SetGeneralInfo(General("乙"));
  info.armys.push_back(std::make_unique<IB::Army>());
  info.SetPathInfo({});
  // Empties the roads alone, so the next road read needs a load while kings, generals and armies
  // are still in use.
  info.ResetPath();
  EXPECT_EQ(info.PathCount(), 0);

  // Since the database already holds world data, only the roads hook runs. The scenario hook would
  // start a new database and lose the game.
  info.GetPathInfo(0);
  EXPECT_EQ(Calls("roads"), 1);
  EXPECT_EQ(Calls("scenario"), 0);
  EXPECT_EQ(&info, &Info::Instance());
  EXPECT_EQ(info.GetKingInfo(0).Name, "甲");
  EXPECT_EQ(info.armys.size(), 1u);
}

TEST_F(InfoTest, ARoadReadInAnEmptyDatabaseLoadsTheWholeScenario) {
  // The same read as in the test above, but with no world data to protect, so the full scenario is
  // loaded instead of roads without cities or rulers.
  Info::Instance().GetPathInfo(0);
  EXPECT_EQ(Calls("scenario"), 1);
  EXPECT_EQ(Calls("roads"), 0);
  EXPECT_EQ(Info::Instance().GetKingInfo(0).Name, "新王");
}

TEST_F(InfoTest, ALoaderReadingItsOwnTableDoesNotCallItselfAgain) {
  TableLoaders loaders = counting_.Make();
  // The hook is started by a king read and asks for a general. Both tables belong to the scenario,
  // so the nested read must be refused even though the hook has reset the database in between.
  loaders.scenario = [this](int) {
    ++counting_.calls["scenario"];
    Info::Reset();
    Info::Instance().GetGeneralInfo(0);  // wrong: a loader reads its tables directly
  };
  loaders.forces = [this] {
    ++counting_.calls["forces"];
    Info::Instance().GetForceInfo(0);
  };
  Info::SetLoaders(loaders);
  engine::LogCapture log;
  EXPECT_THROW(Info::Instance().GetKingInfo(0), std::out_of_range);
  EXPECT_THROW(Info::Instance().GetForceInfo(0), std::out_of_range);
  EXPECT_EQ(Calls("scenario"), 1);
  EXPECT_EQ(Calls("forces"), 1);
  // One logged error for each of the two hooks that read back into its own load.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(InfoTest, NameMapsAreRebuiltOnlyOnRequest) {
  Info& info = Info::Instance();
  info.SetKingInfo(King("甲"));
  info.SetKingInfo(King("乙"));
  // Appending does not touch the maps, so they lag behind the table until a rebuild is asked for.
  EXPECT_TRUE(info.kingIdx.Empty());
  info.SetKingName();
  EXPECT_EQ(info.kingIdx.At("乙"), 1);

  IB::Force a, b;
  a.Name = "枪兵";
  a.Warfare = "枪";
  b.Name = "弓兵";
  b.Warfare = "弓";
  info.SetForceInfo(a);
  info.SetForceInfo(b);
  info.SetArmsName();
  EXPECT_EQ(info.force1Idx.At("弓兵"), 1);
  EXPECT_EQ(info.forceSimpleIdx.At("枪"), 0);

  // A leftover entry with no record behind it. The rebuild starts from an empty map, so the entry
  // disappears instead of pointing at row 7.
  info.kingIdx.Add("旧", 7);
  info.SetKingName();
  EXPECT_FALSE(info.kingIdx.Contains("旧"));
  info.SetFormationName();  // a table not loaded gives an empty map
  EXPECT_TRUE(info.formationIdx.Empty());
}

TEST_F(InfoTest, ANameUsedTwiceFailsTheRebuild) {
  Info& info = Info::Instance();
  info.SetGeneralInfo(General("甲"));
  info.SetGeneralInfo(General("乙"));
  info.SetGeneralInfo(General("甲"));
  try {
    info.SetGeneralName();
    FAIL() << "no error";
  } catch (const data::DataError& e) {
    // The message must contain the repeated name, or whoever edits the data could not find the two
    // records.
    EXPECT_NE(std::string(e.what()).find("甲"), std::string::npos);
  }
  IB::Formation f;
  f.Name = "鱼鳞";
  info.SetFormationInfo(f);
  // The names now differ, so the rebuild below can fail only over the codes.
  f.Name = "鹤翼";
  info.SetFormationInfo(f);  // both keep the empty code
  EXPECT_THROW(info.SetFormationName(), data::DataError);
}

class BossPoolTest : public InfoTest {
 protected:
  // The order of the appends fixes the row numbers that the tests expect, so new generals belong
  // at the end. Rows 1 to 3 each break a single condition of the pools: in a city, entering by
  // time, already seen.
  BossPoolTest() {
    Info& info = Info::Instance();
    info.SetGeneralInfo(Special("三甲", 3));  // 0
    IB::General placed = Special("三乙", 3);
    placed.City = "甲城";
    info.SetGeneralInfo(placed);  // 1: in a city
    IB::General byTime = Special("三丙", 3);
    byTime.PosTime = 190;
    info.SetGeneralInfo(byTime);  // 2: enters by time
    IB::General seen = Special("三丁", 3);
    seen.Pos = {"登", "野"};
    info.SetGeneralInfo(seen);                // 3: no "未" entry
    info.SetGeneralInfo(Special("五甲", 5));  // 4
    info.SetGeneralInfo(Special("七甲", 7));  // 5
    info.SetGeneralInfo(Special("四甲", 4));  // 6
    info.SetGeneralInfo(Special("四乙", 4));  // 7
  }

  // A band holds names, not row numbers or references, so leaders and members are matched to
  // generals by name.
  void AddBand(const std::string& leader, std::vector<std::string> members = {}) {
    auto band = std::make_unique<data::Boss>();
    band->King = leader;
    band->Generals = std::move(members);
    Info::Instance().bosses.push_back(std::move(band));
  }
};

TEST_F(BossPoolTest, PoolsHoldTheUnplacedSpecialGeneralsOfTheirKind) {
  Info& info = Info::Instance();
  EXPECT_EQ(info.Boss3(), (std::vector<int>{0}));
  EXPECT_EQ(info.Boss4(), (std::vector<int>{6, 7}));
  EXPECT_EQ(info.Boss5(), (std::vector<int>{4}));
  EXPECT_TRUE(info.Boss6().empty());
  EXPECT_EQ(info.Boss7(), (std::vector<int>{5}));
  EXPECT_TRUE(info.Boss8().empty());
  // Rows come in table order, not by kind: row 4 is of kind 5 and precedes rows 6 and 7 of kind 4.
  // Row 5, of kind 7, is left out.
  EXPECT_EQ(info.Boss38(), (std::vector<int>{0, 4, 6, 7}));
}

TEST_F(BossPoolTest, APoolIsBuiltOnceAndNeverRefreshed) {
  Info& info = Info::Instance();
  // This first read builds the pool and has to come before the changes below; a pool built after
  // them would leave the general out.
  ASSERT_EQ(info.Boss5(), (std::vector<int>{4}));
  info.GetGeneralInfo(4).Status = "登";
  info.GetGeneralInfo(4).City = "甲城";
  EXPECT_EQ(info.Boss5(), (std::vector<int>{4}));
}

TEST_F(BossPoolTest, APoolFirstReadBeforeTheGeneralsStaysEmpty) {
  Info::Reset();
  // Reading a pool does not load the scenario. With no generals present it is built empty and
  // stays that way, so generals have to be loaded before the first pool read.
  EXPECT_TRUE(Info::Instance().Boss3().empty());
  Info::Instance().SetGeneralInfo(Special("三甲", 3));
  EXPECT_TRUE(Info::Instance().Boss3().empty());
  EXPECT_EQ(Calls("scenario"), 0);
}

TEST_F(BossPoolTest, GetBossHandsOutOnlyFreeUnplacedLeaders) {
  Info& info = Info::Instance();
  // The pool of kind 7 does hold row 5, so the -1 comes from the kind and not from a lack of
  // candidates.
  EXPECT_EQ(info.GetBoss(7), -1);  // members never lead
  EXPECT_EQ(info.GetBoss(2), -1);
  EXPECT_EQ(info.GetBoss(6), -1);  // empty pool
  EXPECT_EQ(info.GetBoss(3), 0);

  AddBand("三甲");
  EXPECT_EQ(info.GetBoss(3), -1);  // the only leader of kind 3 leads a band already

  // The pick is random, so the test runs twenty seeds and accepts either free leader without
  // depending on which seed gives which.
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::Seed(static_cast<uint64_t>(seed));
    int pick = info.GetBoss(4);
    EXPECT_TRUE(pick == 6 || pick == 7);
  }
  // With one of the two leading a band, row 7 is the only choice left for all seeds.
  AddBand("四甲");
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::Seed(static_cast<uint64_t>(seed));
    EXPECT_EQ(info.GetBoss(4), 7);
  }

  ASSERT_EQ(info.Boss5(), (std::vector<int>{4}));
  info.GetGeneralInfo(4).Status = "登";  // entered play since the pool was built
  info.GetGeneralInfo(4).City = "甲城";
  // The pool still lists row 4, as it is not refreshed, so GetBoss has to look at the general's
  // present state before handing him out.
  EXPECT_EQ(info.GetBoss(5), -1);
}

TEST_F(BossPoolTest, BandsKnowTheirLeadersAndMembers) {
  Info& info = Info::Instance();
  // The leader is listed among the members too. Row 5 is a member without being the leader, which
  // separates the two questions asked below.
  AddBand("三甲", {"三甲", "七甲"});
  EXPECT_TRUE(info.HasBoss(info.GetGeneralInfo(0)));
  EXPECT_FALSE(info.HasBoss(info.GetGeneralInfo(5)));
  EXPECT_TRUE(info.HasBossGeneral(info.GetGeneralInfo(5)));
  EXPECT_FALSE(info.HasBossGeneral(info.GetGeneralInfo(4)));
}

}  // namespace
