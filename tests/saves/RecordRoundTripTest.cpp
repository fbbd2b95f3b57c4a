// A campaign a year on saves, loads over another game and saves to the same plaintext; the loaded world and
// the running values are the saved ones, and what a load must start afresh does.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "SavedCampaign.h"
#include "data/TimeLoader.h"
#include "saves/SaveCodec.h"

namespace apptest {
namespace {

using saves::Record;
using saves::SaveCodec::Join;
using saves::SaveCodec::Vector;

// Asks for the instance at every call, so the getters in Fields read whatever world is current
// when they run.
data::Info& w() { return data::Info::Instance(); }

// Takes a plain function pointer, so the lambdas passed in cannot capture anything. Names come in
// table order, which makes the comparison sensitive to order as well as to membership.
std::string Names(bool (*pick)(const IB::General&)) {
  std::vector<std::string> names;
  for (const IB::General& g : w().Generals())
    if (pick(g)) names.push_back(g.Name);
  return Join(names);
}

std::string ArmyText(const IB::Army& a) {
  std::vector<std::string> points;
  for (engine::Vec2 p : a.CurrentPoint) points.push_back(Vector(p));
  return a.King + "|" + a.Major + "|" + a.Wise + "|" + std::to_string(a.Money) + "|" + a.Start + "|" + a.End + "|" +
         std::to_string(a.State) + "|" + std::to_string(a.Hide) + "|" + saves::SaveCodec::Float(a.TimeTick) + "|" +
         Join(a.Paths) + "|" + std::to_string(a.CurrentPath) + "|" + Join(points) + "|" +
         std::to_string(a.NextPointId) + "|" + Vector(a.Pos) + "|" + std::to_string(a.Direction) + "|" +
         (a.IsFlipped ? "flipped" : "") + "|" + Join(a.Generals);
}

// The flags become 0 or 1 to fit into the list of integers. A field of a general is compared by
// value only if it is listed here, so a new saved field should be added.
std::string GeneralText(const IB::General& g) {
  return g.Name + "|" + g.King + "|" + g.City + "|" + g.Status + "|" +
         Join(std::vector<int>{g.BaseSTR, g.AddSTR, g.HP, g.MPMax, g.Level, g.EXP, g.Prison, g.Loyal, g.Tire, g.Busy,
                               g.SoldierCur, g.KnightCur, g.Win, g.Active, g.IsMod ? 1 : 0, g.IsKing ? 1 : 0,
                               g.IsPrion ? 1 : 0}) +
         "|" + Join(g.Skill1) + "|" + Join(g.Lines) + "|" + g.Weapon + "|" + Join(g.Force);
}

// Gives "key:value," for each entry, for example "0:2,1:0,". Entries come in the map's own order,
// so two maps with equal entries in a different order give different texts.
template <class Map>
std::string MapText(const Map& map) {
  std::string out;
  for (const auto& [key, value] : map) {
    // The branch has to be chosen at compile time, since std::to_string does not accept a string
    // key. The decay removes the const of the map's key, without which the comparison with int
    // would be false.
    if constexpr (std::is_same_v<std::decay_t<decltype(key)>, int>) {
      out += std::to_string(key);
    } else {
      out += key;
    }
    out += ":" + std::to_string(value) + ",";
  }
  return out;
}

// What a load must give back, each value as text.
std::vector<std::pair<std::string, std::function<std::string()>>> Fields() {
  // The controller entry copies this lambda instead of referring to it, because the returned
  // functions run after this function and its locals are gone.
  auto c = [] { return &campaign::Controller::Instance(); };
  // Pairs a label with a function, not with a finished text, so the same list can be evaluated
  // before the save and again after the load. The test matches both runs by position, so the order
  // must not depend on the world.
  return {
      {"player", [] { return std::to_string(w().PlayerKing) + " " + w().PlayerInfo().Name; }},
      {"scenario", [] { return std::to_string(w().CurrentTime); }},
      {"calendar",
       [] {
         const IB::TimeSystem& t = w().system;
         return t.Time + Join(std::vector<int>{t.Year, t.Month, t.Day, t.TotalKing, t.TotalGeneral, t.TotalCity});
       }},
      {"table sizes",
       [] {
         return Join(std::vector<int>{w().KingCount(), w().CityCount(), w().GeneralCount(),
                                      static_cast<int>(w().armys.size()), static_cast<int>(w().bosses.size())});
       }},
      {"name maps",
       [] {
         // Besides the sizes this looks up one name, so a map of the right size that leads to
         // another index is noticed too.
         return Join(std::vector<int>{w().kingIdx.Count(), w().cityIdx.Count(), w().generalIdx.Count(),
                                      w().generalIdx.At("自创将")});
       }},
      {"static tables",
       [] {
         // Sizes alone show a load that empties these tables or fills them a second time.
         return Join(std::vector<int>{w().PathCount(), w().MorvuCount(), w().ForceCount(), w().FormationCount(),
                                      w().MagicCount(), w().WiseCount(), w().morvuIdx.Count()});
       }},
      {"prisoners", [] { return Names([](const IB::General& g) { return g.Prison == 1; }); }},
      {"the dead", [] { return Names([](const IB::General& g) { return g.Active == 0; }); }},
      {"mod generals", [] { return Names([](const IB::General& g) { return g.IsMod; }); }},
      {"the player's items", [] { return MapText(w().PlayerInfo().Morvus); }},
      {"the player's cities", [] { return MapText(w().PlayerInfo().Cities); }},
      {"rulers",
       [] {
         std::string out;
         for (const IB::King& k : w().Kings())
           out += k.Name + Join(std::vector<int>{k.Sequence, k.FlagNum, k.Select, k.Type, k.Active}) + ";";
         return out;
       }},
      {"cities",
       [] {
         std::string out;
         for (const IB::City& city : w().Cities())
           out += city.Name + city.King + city.Major + city.Wise + Vector(city.Pos) + Vector(city.FlagPos) +
                  Join(std::vector<int>{city.Population, city.Money, city.Reservist, city.Autonomy, city.Rate}) +
                  MapText(city.Generals) + MapText(city.Persons) + ";";
         return out;
       }},
      {"generals",
       [] {
         std::string out;
         for (const IB::General& g : w().Generals()) out += GeneralText(g) + ";";
         return out;
       }},
      {"the marching army", [] { return ArmyText(*w().armys.back()); }},
      {"the band",
       [] {
         // Needs at least one band in the list; the army entry above likewise needs an army and
         // describes the last one.
         const data::Boss& b = *w().bosses.back();
         return b.King + b.Major + b.Wise + std::to_string(b.Type) + std::to_string(b.Month) + Vector(b.Pos) +
                Join(b.Generals);
       }},
      {"controller",
       [c] {
         return Join(
                    std::vector<int>{c()->difficulty, c()->isFirstEnter ? 1 : 0, c()->autonomyAffair, c()->canShowAD}) +
                Vector(c()->CurrentMapPos);
       }},
      {"scene", [] { return std::to_string(Record::Instance().recordScene); }},
  };
}

TEST_F(SavedCampaignTest, ACampaignSavesLoadsOverAnotherGameAndSavesToTheSamePlaintext) {
  // Without a prisoner and a dead general, those entries would compare one empty text with another
  // and prove nothing.
  ASSERT_NE(Names([](const IB::General& g) { return g.Prison == 1; }), "");
  ASSERT_NE(Names([](const IB::General& g) { return g.Active == 0; }), "");
  ASSERT_GT(World().armys.size(), 1u) << "the year's own armies and the player's";
  Record& record = Record::Instance();
  std::vector<std::string> saved;
  // Evaluated now, while the original campaign still runs; the texts stay untouched while the
  // world is replaced.
  for (const auto& [name, value] : Fields()) saved.push_back(value());

  // Checked as soon as SaveRecord returns, so the callback has to run within the call and not at
  // some later time.
  bool called = false;
  saves::RecordResult result = record.SaveRecord(3, [&] {
    called = true;
    EXPECT_FALSE(Ctrl().ButtonBan) << "the lock is free before the callback";
  });
  ASSERT_TRUE(result) << result.message;
  EXPECT_TRUE(called);
  EXPECT_FALSE(Ctrl().ButtonBan);
  engine::Result<std::string> first = Record::LoadXml(record.GetRecordPath(3));
  ASSERT_TRUE(first.Ok()) << first.Error();
  EXPECT_TRUE(SameBeyondTheIndex(*first, Document())) << "the slot holds the running world";

  // Another game runs when the slot is loaded: another scenario, other values, a war and a tournament.
  data::Loader::TimeLoader::LoadScenario(1);
  // The running values are overwritten so that one the load forgets to restore shows up as a
  // mismatch below.
  Ctrl().difficulty = 2;
  Ctrl().isFirstEnter = false;
  Ctrl().CurrentMapPos = {};
  Ctrl().autonomyAffair = Ctrl().canShowAD = 0;
  record.recordScene = 0;
  // Leftovers of the other game. Neither is restored from the slot: the load itself has to put
  // both back to their starting values.
  campaign::War::Instance().warXMax = {-1, 1};
  campaign::Tournament::Instance().matchState = 1;

  called = false;
  result = record.LoadRecord(3, [&] {
    called = true;
    EXPECT_FALSE(Ctrl().ButtonBan);
  });
  ASSERT_TRUE(result) << result.message;
  EXPECT_TRUE(called);
  EXPECT_FALSE(Ctrl().ButtonBan);
  size_t i = 0;
  // The index advances with the list, pairing each getter with the text it gave before the save;
  // the label names the field that differs.
  for (const auto& [name, value] : Fields()) EXPECT_EQ(value(), saved[i++]) << name;
  // The texts above cannot show the rounding, because Vector rounds both sides alike, so the
  // number itself is checked here.
  EXPECT_FLOAT_EQ(World().armys.back()->Pos.x, 123.46f) << "positions come back rounded to 0.01";
  EXPECT_EQ(campaign::War::Instance().warXMax.x, -35) << "the war record starts afresh";
  EXPECT_EQ(campaign::Tournament::Instance().matchState, 0) << "the tournament is not part of a save";

  // Saves what was just loaded into another slot. Values already rounded must round to themselves,
  // 123.46 to "123.46", or each load and save would shift the world a little.
  ASSERT_TRUE(record.SaveRecord(4));
  engine::Result<std::string> second = Record::LoadXml(record.GetRecordPath(4));
  ASSERT_TRUE(second.Ok());
  // The slot number is written into the document as Index, so slots 3 and 4 differ there and may
  // differ nowhere else.
  EXPECT_TRUE(SameBeyondTheIndex(*second, *first));
}

TEST_F(SavedCampaignTest, ALoadedDifficultyLeavesThePlayersPreferenceAlone) {
  // The preference is 0 while the campaign runs at 1, so a value that leaks from one to the other
  // is visible.
  engine::Preferences::Instance().SetInt("GameDifficulty", 0);
  ASSERT_TRUE(engine::Preferences::Instance().Save());
  // The whole settings text is kept, so that a load which rewrites the file with any other content
  // is caught, not only one that changes this key.
  const std::string before = *engine::Files::ReadText(folder_.File("Settings.txt"));
  ASSERT_EQ(Ctrl().difficulty, 1);
  ASSERT_TRUE(Record::Instance().SaveRecord(0));
  // Moved away from the saved value, so the 1 expected after the load can come only from the slot.
  Ctrl().difficulty = 0;
  ASSERT_TRUE(Record::Instance().LoadRecord(0));
  EXPECT_EQ(Ctrl().difficulty, 1);
  // The fallback of -1 tells a key that has vanished from one that still holds 0.
  EXPECT_EQ(engine::Preferences::Instance().GetInt("GameDifficulty", -1), 0);
  EXPECT_EQ(engine::Files::ReadText(folder_.File("Settings.txt")), before);
}

TEST_F(SavedCampaignTest, TheSlotPreviewShowsTheRulerAndTheDate) {
  ASSERT_TRUE(Record::Instance().SaveRecord(2));
  engine::Result<saves::SaveDocument::Preview> preview = Record::Instance().PreviewRecord(2);
  ASSERT_TRUE(preview.Ok()) << preview.Error();
  // The expected values are taken from the live world, which ties the head of the file to the
  // tables it sums up: the city and general numbers must equal the ruler's real counts.
  EXPECT_EQ(preview->King, World().PlayerInfo().Name);
  EXPECT_EQ(preview->City, World().PlayerInfo().Cities.Count());
  EXPECT_EQ(preview->General, World().PlayerInfo().GeneralNum());
  EXPECT_EQ(preview->Difficulty, 1);
  EXPECT_EQ(preview->Year, World().system.Year);
  EXPECT_EQ(preview->Month, World().system.Month);
  // A slot never written is reported as an error with this exact text, not as a preview full of
  // zeros.
  EXPECT_EQ(Record::Instance().PreviewRecord(5).Error(), "slot empty");
}

}  // namespace
}  // namespace apptest
