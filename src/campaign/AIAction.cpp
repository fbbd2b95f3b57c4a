/*
 * Plays the computer's rulers and the monthly events on the campaign map: yearly city work and
 * equipment, daily recovery, expeditions, random events and automatic battles. The methods work
 * directly on the shared world records, draw their chances from the controller's random generator,
 * and leave most moves between cities, armies and bands to the controller. GeneralAction,
 * ForceAction and CityAction are entry points for one city; the last two keep the player's cities
 * out of refilling and expeditions. SetRandomEvent runs its steps in a fixed order and stops after
 * the first event. Automatic battles pair generals by list position and pass each duel to
 * WarResult before the controller settles the whole fight.
 */
#include "campaign/AIAction.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/RecordLookup.h"
#include "campaign/RoadGraph.h"
#include "data/Setup.h"

namespace campaign {
namespace {

Controller& Ctrl() { return Controller::Instance(); }
data::Info& World() { return data::Info::Instance(); }
// The upper bound is exclusive, as the list picks R(0, size) in this file require: R(0, 100) gives
// 0 to 99, so a test "<= 39" passes 40 times in 100.
int R(int lo, int hi) { return Ctrl().Random().Range(lo, hi); }

// value x factor in single precision, truncated toward zero.
int Scaled(int value, float factor) { return static_cast<int>(static_cast<float>(value) * factor); }

// The player's ruler, or null when the database has none at that index.
InfoBean::King* PlayerRuler() {
  data::Info& info = World();
  if (info.PlayerKing < 0 || info.PlayerKing >= info.KingCount()) return nullptr;
  return &info.Kings().At(info.PlayerKing);
}

// Rulers are matched by name. An empty name, as an unowned city has, is nobody's, and without a
// valid player record nothing is the player's.
bool IsPlayers(const std::string& king) {
  const InfoBean::King* player = PlayerRuler();
  return player && !king.empty() && king == player->Name;
}

// A general of an army's list; the names of the records are trusted, and an unknown one throws.
InfoBean::General& ListedGeneral(const std::string& name) { return World().Generals().At(World().generalIdx.At(name)); }

// The text at a 1-based line number of a list, "" when the number names no line.
std::string LineNumbered(const std::vector<std::string>& lines, const std::vector<int>& numbers, size_t which) {
  if (which >= numbers.size()) return {};
  // The stored numbers count from 1 and the list from 0: with numbers 5, 6, 7 and `which` 1, the
  // line at index 5 is read.
  return InfoBean::Message2::At(lines, numbers[which] - 1);
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. `what` must not be empty: an empty text is found at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// The end of every message chain of the events: the panel closes and the map runs on.
std::function<void()> CloseAndResume() {
  // The host is looked up when the callback runs, not when it is made. The event methods that call
  // SetPause count on this callback to start the map again.
  return [] {
    CampaignHost& host = Ctrl().Host();
    host.CloseDialogue();
    host.SetResume();
  };
}

const std::vector<int>& BossPool(int kind) {
  data::Info& info = World();
  switch (kind) {
    case 3: return info.Boss3();
    case 4: return info.Boss4();
    case 5: return info.Boss5();
    case 6: return info.Boss6();
    case 7: return info.Boss7();
    default: return info.Boss8();
  }
}

// A pool member who may still be taken into a band: unplaced and in no band yet. The pools are never
// refreshed, so a member who has entered play since stands in them all the same and is passed over here.
bool FreeForBand(const InfoBean::General& general, int kind) {
  return data::Info::IsUnplacedSpecial(general, kind) && !World().HasBoss(general) && !World().HasBossGeneral(general);
}

// Whether a new item of the equipment list is no worse than what the general wears in its slot.
bool BetterOrEqual(const InfoBean::General& general, int itemIdx, const InfoBean::Morvu& item) {
  // The slot is a pointer to the general's member for that item type, so the same code reads
  // weapon, horse or any other slot.
  std::string InfoBean::General::*slot = InfoBean::EquipmentSlotOf(item.Type);
  if (!slot) return false;  // not worn at all
  const std::string& worn = general.*slot;
  if (worn.empty()) return true;
  const int* current = World().morvuIdx.Find(worn);
  if (!current) return true;  // what he wears is no item at all: anything is better
  // List order outranks the values: an item that stands earlier in the list than the worn one is
  // refused, however strong it is.
  if (itemIdx < *current) return false;
  const InfoBean::Morvu& old = World().GetMorvuInfo(*current);
  if (slot == &InfoBean::General::Weapon) return item.STR >= old.STR;
  if (slot == &InfoBean::General::Horse) return item.Speed >= old.Speed;
  // Other slots need both values to hold up: 2 more strength with 1 less intellect is refused.
  return item.STR >= old.STR && item.INT >= old.INT;
}

}  // namespace

// ---- Yearly affairs ----

void AIAction::DoAiAffair() {
  data::Info& info = World();
  for (int k = 0; k < info.KingCount(); ++k) {
    InfoBean::King& king = info.Kings().At(k);
    if (king.Active == 0 || k == info.PlayerKing) continue;
    DoKingAffair(king);
  }
}

void AIAction::DoKingAffair(InfoBean::King& king) {
  data::Info& info = World();
  Controller& ctrl = Ctrl();

  // City affairs: the first half of each city's generals develop it, the others search.
  std::vector<int> cities;
  // Indices are copied out before any work, here and for the generals below, so changes to the
  // maps during the affairs neither disturb the loops nor give a newcomer a turn.
  for (const auto& [name, index] : king.Cities) cities.push_back(index);
  for (int cityIndex : cities) {
    InfoBean::City& city = info.Cities().At(cityIndex);
    std::vector<int> generals;
    for (const auto& [name, index] : city.Generals) generals.push_back(index);
    const int n = static_cast<int>(generals.size());
    for (int i = 0; i < n; ++i) {
      InfoBean::General& general = info.Generals().At(generals[static_cast<size_t>(i)]);
      // Integer division favours the searchers: of 5 generals 2 develop and 3 search, and a lone
      // general searches.
      if (i < n / 2) {
        if (city.Type == 1) {
          ctrl.DoCityAffair(general, city);
        } else {
          ctrl.DoGuanAffair(general, city);
        }
        continue;
      }
      // The roll runs from 0 to 149: items take 60 of the 150 values (40%), and persons, money and
      // reservists 30 each (20%).
      int o = R(0, 150);
      if (o >= 90) {
        ctrl.SearchMorvu(king);
      } else if (o >= 60) {
        int person = ctrl.SearchPerson(city);
        // -1 means nobody was found. A found person joins in 40 cases of 100, so at most 8% of the
        // searches bring one in.
        if (person != -1 && R(0, 100) <= 39) ctrl.AddPersonToCity(info.Generals().At(person), city);
      } else if (o >= 30) {
        ctrl.SearchMoney(general, city);
      } else {
        ctrl.SearchReservist(general, city);
      }
    }
  }

  // The stock: what can be worn, and upgrade materials.
  std::vector<int> equipment;
  std::vector<int> upgrades;
  for (int item = 0; item < info.MorvuCount(); ++item) {
    const int* count = king.Morvus.Find(item);
    if (!count || *count < 1) continue;
    const InfoBean::Morvu& morvu = info.GetMorvuInfo(item);
    // The slot test comes first, so an item that can be worn is treated as equipment even if it
    // also has an upgrade class.
    if (InfoBean::EquipmentSlotOf(morvu.Type)) {
      equipment.push_back(item);
    } else if (morvu.UpgradeClass != -1) {
      upgrades.push_back(item);
    }
  }
  if (equipment.empty() && upgrades.empty()) return;

  Controller::GeneralList generals;
  for (InfoBean::General& general : info.Generals())
    if (general.King == king.Name && general.Boss != 2) generals.push_back(&general);
  // The order matters because both loops below stop at the first general who qualifies.
  Controller::GeneralSTRComparer(generals);

  // Each item is offered once, to the strongest general who may wear it and wears nothing better.
  for (int item : equipment) {
    const InfoBean::Morvu& morvu = info.GetMorvuInfo(item);
    for (InfoBean::General* general : generals) {
      if (!BetterOrEqual(*general, item, morvu) || !ctrl.CanUse(*general, morvu)) continue;
      // Sequence counts from 1, while the call takes an index from 0.
      ctrl.ChangeEquipment(general->Sequence - 1, item);
      // One pass hands out at most one piece of an item, even when the stock holds several.
      break;
    }
  }
  // Each material goes to the first general whose item it upgrades.
  for (int item : upgrades) {
    const InfoBean::Morvu& material = info.GetMorvuInfo(item);
    for (InfoBean::General* general : generals) {
      // A non-empty text from the upgrade call marks success and ends the search; an empty one
      // moves on to the next general. An unlisted class leaves it empty for everyone, so the
      // material stays unused.
      std::string done;
      switch (material.UpgradeClass) {
        case 1: done = ctrl.UpgradeHorse(*general, material); break;
        case 2: done = ctrl.UpgradeWeapon(*general, material); break;
        case 3:
          if (!general->Thing.empty()) done = ctrl.UpgradeThing(*general, material);
          break;
        default: break;
      }
      if (!done.empty()) break;
    }
  }
}

// ---- Days of the month ----

void AIAction::GeneralAction(int cityId) {
  data::Info& info = World();
  if (cityId < 0 || cityId >= info.CityCount()) return;
  InfoBean::City& city = info.Cities().At(cityId);
  if (city.King.empty()) return;
  const data::Setup& setup = data::Setup::Instance();
  for (const auto& [name, index] : city.Generals) {
    InfoBean::General& g = info.Generals().At(index);
    // Recovery is 4% of the maximum, rounded down: a maximum of 120 gives 4 points, one of 20
    // gives none.
    if (g.HP < g.HPMax) AddClamped(g.HP, Scaled(g.HPMax, 0.04f), 0, std::max(g.HPMax, 0));
    if (g.MP < g.MPMax) AddClamped(g.MP, Scaled(g.MPMax, 0.04f), 0, std::max(g.MPMax, 0));
    // Fatigue 1 falls to -2 here; the clamps at the end of the loop bring such overshoots back
    // into range.
    if (g.Tire >= 1) g.Tire -= 3;
    // Spirit rises in 70 cases of 100, and the roll is made only while it is 89 or less.
    if (g.Spirit <= 89 && R(0, 100) <= 69) g.Spirit += 3;
    // The drift looks at the fatigue that is left.
    if (g.Tire >= 50 && g.Loyal >= 91) {
      // Tiredness wears loyalty down to 90 and no further. A general at fatigue 52 has just
      // dropped to 49 and is spared.
      g.Loyal -= 1;
    } else if (g.Loyal <= 29) {
      // The lower the loyalty, the faster it recovers: 25 goes to 35, 41, 47, 53, then by 3 to 71
      // and by 1 to 90, where no branch applies.
      g.Loyal += 10;
    } else if (g.Loyal <= 49) {
      g.Loyal += 6;
    } else if (g.Loyal <= 69) {
      g.Loyal += 3;
    } else if (g.Loyal <= 89) {
      g.Loyal += 1;
    }
    g.HP = ClampValue(g.HP, 0, g.HPMax);
    g.MP = ClampValue(g.MP, 0, g.MPMax);
    g.Tire = ClampValue(g.Tire, 0, setup.tireLimit);
    g.Spirit = ClampValue(g.Spirit, 0, setup.spiritLimit);
    g.Loyal = ClampValue(g.Loyal, 0, setup.loyalLimit);
  }
}

void AIAction::ForceAction(int cityId) {
  data::Info& info = World();
  if (cityId < 0 || cityId >= info.CityCount()) return;
  InfoBean::City& city = info.Cities().At(cityId);
  if (city.King.empty()) return;
  // Reservists are added before the refill, so the new ones can join the troops in the same call.
  // The player's cities gain them too.
  Ctrl().AddReservist(city);
  if (IsPlayers(city.King)) return;
  RefillTroops(cityId);
}

void AIAction::RefillTroops(int cityId) {
  data::Info& info = World();
  if (cityId < 0 || cityId >= info.CityCount()) return;
  InfoBean::City& city = info.Cities().At(cityId);
  for (const auto& [name, index] : city.Generals) {
    // Generals are served in the city's order, knights before soldiers, until the pool is empty.
    // With 50 reservists, a general short of 30 knights and 40 soldiers gets 30 and 20, and the
    // next gets nothing.
    if (city.Reservist < 1) break;
    InfoBean::General& g = info.Generals().At(index);
    // The difference is negative when a general has more than his maximum; the test below then
    // keeps troops from flowing back.
    int knights = std::min(city.Reservist, g.KnightMax - g.KnightCur);
    if (knights > 0) {
      city.Reservist -= knights;
      g.KnightCur += knights;
    }
    int soldiers = std::min(city.Reservist, g.SoldierMax - g.SoldierCur);
    if (soldiers > 0) {
      city.Reservist -= soldiers;
      g.SoldierCur += soldiers;
    }
  }
}

// ---- Expeditions ----

void AIAction::CityAction(int cityId) {
  data::Info& info = World();
  if (cityId < 0 || cityId >= info.CityCount()) return;
  const InfoBean::City& city = info.Cities().At(cityId);
  // The player's cities are filtered out here only; Expedition itself makes no such check.
  if (city.King.empty() || IsPlayers(city.King)) return;
  Expedition(cityId);
}

void AIAction::Expedition(int cityId) {
  data::Info& info = World();
  if (cityId < 0 || cityId >= info.CityCount()) return;
  InfoBean::City& city = info.Cities().At(cityId);
  if (city.King.empty()) return;

  // The first neighbour of another ruler or none; else, among own neighbours, one at random.
  std::vector<int> near;
  // Indices outside the city list and the city itself are dropped, so the lookups below need no
  // further check.
  for (int c : RoadGraph::Current().Near(cityId))
    if (c >= 0 && c < info.CityCount() && c != cityId) near.push_back(c);
  if (near.empty()) return;
  int targetId = -1;
  for (int c : near) {
    const InfoBean::City& neighbour = info.Cities().At(c);
    if (neighbour.King.empty() || neighbour.King != city.King) {
      targetId = c;
      break;
    }
  }
  if (targetId < 0) targetId = near[static_cast<size_t>(R(0, static_cast<int>(near.size())))];
  const InfoBean::City& target = info.Cities().At(targetId);
  // A target with no room for another general calls the expedition off, whoever owns it.
  if (target.Generals.Count() >= target.GeneralMax()) return;

  const int nOwn = city.Generals.Count();
  const int nTarget = target.Generals.Count();
  const InfoBean::King* king = KingNamed(city.King);
  const int64_t type = king ? king->Type : 0;
  // Example: 8 own generals against 3 with ruler type 2 give 10 - 8 + 36 = 38. The clamp leaves at
  // least 5 chances in 100.
  const int chance = ClampValue((static_cast<int64_t>(nOwn) - nTarget) * 2 - type * 4 + 36, 5, 100);

  std::vector<InfoBean::General*> healthy;
  for (const auto& [name, index] : city.Generals) {
    InfoBean::General& g = info.Generals().At(index);
    // Only generals with at least 70% of their health may march.
    if (g.HP >= Scaled(g.HPMax, 0.7f)) healthy.push_back(&g);
  }
  // Shuffled because SetArmy takes generals from the front of the list.
  healthy = Ctrl().RandomSort(healthy);
  const int h = static_cast<int>(healthy.size());
  // At least 4 generals in the city and 2 healthy ones are needed; the sizes worked out below
  // build on this.
  if (nOwn < 4 || h < 2) return;
  if (R(0, 100) >= chance) return;

  // The army aims at one more than the defenders, then is cut by one: with 6 own generals, 5
  // healthy and 3 defenders, g = 4, m = 4 and k = 3. An empty target gives k = 1. At least two
  // generals stay behind, as k cannot exceed nOwn - 2.
  int g = nTarget == 0 ? 2 : std::min(h, nTarget + 1);
  int m = g < nOwn ? g : nOwn - 1;
  int k = std::max(m - 1, 1);
  SetArmy(cityId, targetId, healthy, std::min(k, Ctrl().GetAiArmyGeneralNum()));
}

void AIAction::SetArmy(int start, int end, const std::vector<InfoBean::General*>& healthList, int count) {
  // The limit from GetAiArmyGeneralNum also reaches this count, so zero is handled here.
  if (count <= 0) return;
  data::Info& info = World();
  Controller& ctrl = Ctrl();
  InfoBean::City& city = info.Cities().At(start);
  const InfoBean::City& destination = info.Cities().At(end);

  auto army = std::make_unique<InfoBean::Army>();
  army->King = city.King;
  army->Start = city.Name;
  army->End = destination.Name;
  const size_t take = std::min(static_cast<size_t>(count), healthList.size());
  // A ruler never marches alone: such an expedition is called off before anything moves.
  if (count == 1 && take == 1 && healthList[0]->Name == city.King) return;
  for (size_t i = 0; i < take; ++i) {
    InfoBean::General& general = *healthList[i];
    // A marching holder of a city office keeps it in the army. The names are compared before
    // MoveGeneral, while the city record is still untouched by this move.
    if (general.Name == city.Major) army->Major = general.Name;
    if (general.Name == city.Wise) army->Wise = general.Name;
    ctrl.MoveGeneral(general, city, *army);
  }
  // The army is not in the world's list yet, so leaving here simply discards it.
  if (army->Generals.empty()) return;

  // The army takes part of the city's money with it; what it carries is no longer the city's.
  int money = R(0, city.Money / 3);
  // The sum stays below a third of the city's money: 3000 allows 0 to 999.
  army->Money = money;
  AddClamped(city.Money, -static_cast<int64_t>(money), 0, data::Setup::Instance().moneyLimit);

  // Offices not filled by a marching holder are filled now. The city then gets the same treatment,
  // since its own holders may have left.
  if (army->Major.empty()) ctrl.FindArmyMajor(*army);
  if (army->Wise.empty()) ctrl.FindArmyWise(*army);
  if (!city.Generals.Empty()) {
    ctrl.FindCityMajor(start);
    ctrl.FindCityWise(start);
  } else {
    ctrl.RemoveCity(city);  // nobody is left to hold it
  }

  // The reference is taken before the pointer moves into the list. It stays valid because the list
  // owns a pointer and the army itself does not move.
  InfoBean::Army& sent = *army;
  info.armys.push_back(std::move(army));
  CampaignHost& host = ctrl.Host();
  ctrl.GetArmyItem(sent);
  // The army already stands in the world's list when the host sets up its display and path;
  // SetRunning comes last.
  host.InitArmyInfo(start, sent);
  host.InitPathPoint(sent);
  host.SetRunning(sent);
}

// ---- Random events ----

int AIAction::EventThreshold(int p) {
  // The threshold is 100 / (p + 1): p = 0 gives 100, 1 gives 50, 3 gives 25. The early return also
  // keeps p = -1 from dividing by zero. Callers compare inclusively, so 25 lets 26 of 100 rolls
  // through.
  if (p <= -1) return 0;
  float c = 1.0f / (static_cast<float>(p) + 1.0f) * 100.0f;
  return std::clamp(static_cast<int>(c), 0, 100);
}

// Bands age in each call. After that a step that returns true has used up the month, so at most
// one event opens its dialogue.
void AIAction::SetRandomEvent() {
  AgeBands();
  if (CountDownSpecials()) return;
  if (NewBand()) return;
  SpecialGeneral();
}

void AIAction::AgeBands() {
  std::vector<std::unique_ptr<data::Boss>>& bosses = World().bosses;
  // Walking from the back keeps the indices still to come valid when a band is removed.
  for (size_t i = bosses.size(); i-- > 0;) {
    data::Boss& band = *bosses[i];
    // A band with no months left goes at once, and `continue` keeps the code from touching it
    // after the removal. A band at 1 is counted down to 0 and removed in the same pass.
    if (band.Month < 1) {
      Ctrl().RemoveBoss(band);
      continue;
    }
    band.Month -= 1;
    if (band.Month == 0) Ctrl().RemoveBoss(band);
  }
}

bool AIAction::CountDownSpecials() {
  data::Info& info = World();
  for (InfoBean::General& general : info.Generals()) {
    // A counter at 0 or below is not running; SpecialGeneral starts it when it draws a general.
    if (general.Boss != 2 || general.Month <= 0) continue;
    general.Month -= 1;
    // The general must reach exactly 0 to leave. The return that follows also means that generals
    // further down the list are not counted down in this call.
    if (general.Month != 0) continue;
    // The first one whose time is up ends the month's events.
    std::string king = general.King;
    // The ruler's name was copied beforehand, so the test below does not depend on what the
    // removal does to the record.
    Ctrl().RemoveBoss2(general);
    // A special general leaving another ruler does so without a message, but still ends the
    // month's events.
    if (!IsPlayers(king)) return true;
    CampaignHost& host = Ctrl().Host();
    std::string farewell = LineNumbered(info.Message2().LinesBossTwo, general.Lines, 1);
    std::string leaves = general.Name + "离开了我军.....";
    host.SetPause();
    // The general's farewell comes first, then the news, then the map resumes. The text is
    // captured by value because the callback may run after this method has returned.
    host.SetGeneralDialogue(general, farewell, [leaves] { Ctrl().Host().SetKingDialogue(leaves, CloseAndResume()); });
    return true;
  }
  return false;
}

int AIAction::DrawBandLeader(int kind) {
  const std::vector<int>& pool = BossPool(kind);
  // This guard also keeps the random pick below from being asked for an empty range.
  if (pool.empty()) return -1;
  data::Info& info = World();
  auto isFree = [&](int index) {
    const InfoBean::General& general = info.Generals().At(index);
    return !info.HasBoss(general) && data::Info::IsUnplacedSpecial(general, kind);
  };
  // One random pick, then the first free member in pool order; -1 is returned only when nobody in
  // the pool is free.
  int pick = pool[static_cast<size_t>(R(0, static_cast<int>(pool.size())))];
  if (isFree(pick)) return pick;
  for (int index : pool)
    if (isFree(index)) return index;
  return -1;
}

bool AIAction::NewBand() {
  data::Info& info = World();
  const data::RandomEvent& settings = info.RandomEvent();
  if (settings.Open != 1) return false;
  // The comparison is inclusive, so a threshold of 50 lets 51 of 100 rolls through.
  if (R(0, 100) > EventThreshold(settings.Probability)) return false;

  // The roll came up: whatever follows, no other event this month.
  std::vector<int> kinds;
  // Only kinds 3 to 6 supply leaders; pools 7 and 8 provide followers further down.
  for (int kind = 3; kind <= 6; ++kind)
    if (!BossPool(kind).empty()) kinds.push_back(kind);
  if (kinds.empty()) return true;
  int leaderIdx = -1;
  // Two draws are made at most, and the second may hit the same kind again. With no leader after
  // that, the month passes without an event.
  for (int attempt = 0; attempt < 2 && leaderIdx < 0; ++attempt)
    leaderIdx = DrawBandLeader(kinds[static_cast<size_t>(R(0, static_cast<int>(kinds.size())))]);
  if (leaderIdx < 0) return true;
  const RoadGraph& roads = RoadGraph::Current();
  if (roads.pathInfos.empty()) return true;  // a map without roads has nowhere to put a band

  const InfoBean::General& leader = info.Generals().At(leaderIdx);
  auto band = std::make_unique<data::Boss>();
  band->King = leader.Name;
  band->Major = leader.Name;
  band->Type = leader.Boss;
  band->Month = settings.Time;
  band->Generals = {leader.Name};
  auto inBand = [&](const InfoBean::General& g) {
    return std::find(band->Generals.begin(), band->Generals.end(), g.Name) != band->Generals.end();
  };
  switch (band->Type) {
    case 3:
      for (int index : info.Boss7()) {
        // The leader counts towards the limit, so at most four followers join.
        if (band->Generals.size() >= 5) break;
        const InfoBean::General& member = info.Generals().At(index);
        if (FreeForBand(member, 7) && !inBand(member)) band->Generals.push_back(member.Name);
      }
      Ctrl().FindBossWise(*band);
      break;
    case 4: {
      const std::vector<int>& pool = info.Boss8();
      // The limit includes the leader and lies between 2 and 5, but not above the pool plus one: a
      // pool of 2 allows 3 at most. Each free follower joins in only 60 of 100 cases, so the band
      // can stay smaller.
      const size_t limit = static_cast<size_t>(std::min(1 + static_cast<int>(pool.size()), R(2, 6)));
      for (int index : pool) {
        if (band->Generals.size() >= limit) break;
        const InfoBean::General& member = info.Generals().At(index);
        if (!FreeForBand(member, 8) || inBand(member)) continue;
        if (R(0, 100) <= 59) band->Generals.push_back(member.Name);
      }
      Ctrl().FindBossWise(*band);
      break;
    }
    // Other kinds get no followers, so the leader also takes the adviser's post.
    default: band->Wise = leader.Name; break;
  }
  // Taken before the pointer moves into the list, as `band` is empty afterwards.
  data::Boss& placed = *band;
  info.bosses.push_back(std::move(band));

  const PathCity& road = roads.pathInfos[static_cast<size_t>(R(0, static_cast<int>(roads.pathInfos.size())))];
  if (!road.Points.empty()) {
    // The band stands at the road's middle point, index 2 of 5. A road without points falls back
    // to the city at its end, and without that city the position stays as constructed.
    placed.Pos = road.Points[road.Points.size() / 2];
  } else if (roads.HasCity(road.End)) {
    placed.Pos = roads.cityPos[static_cast<size_t>(road.End)];
  }
  CampaignHost& host = Ctrl().Host();
  Ctrl().GetBossItem(placed);
  host.InitBossInfo(placed, placed.Pos);

  std::string city = road.End >= 0 && road.End < info.CityCount() ? info.Cities().At(road.End).Name : std::string();
  // The line depends on the band's type: type 3 reads index 16. The placeholder in it becomes the
  // name of the city at the road's end, or nothing if that index is invalid.
  std::string news = ReplaceAll(InfoBean::Message2::At(info.Message2().LinesBoss, 13 + placed.Type), "%s", city);
  host.SetPause();
  host.SetKingDialogue(news, CloseAndResume());
  return true;
}

void AIAction::SpecialGeneral() {
  data::Info& info = World();
  const data::RandomEvent& settings = info.RandomEvent();
  if (settings.Open_B != 1) return;
  const int g = EventThreshold(settings.Probability_A);
  const int d = R(0, 100);
  bool forPlayer = false;
  // With a threshold of 25 and Probability_B 10, rolls 0 to 35 favour the player. Otherwise a
  // second roll of 0 to 25 gives the general to another ruler. The sum is widened so that a large
  // setting cannot overflow.
  if (d <= static_cast<int64_t>(settings.Probability_B) + g) {
    forPlayer = true;
  } else if (R(0, 100) > g) {
    return;
  }

  std::vector<int> candidates;
  for (int index = 0; index < info.GeneralCount(); ++index) {
    const InfoBean::General& general = info.Generals().At(index);
    if (general.PosTime == 99999 && general.City.empty() && general.Status == "未" && general.Boss == 2 &&
        general.Month == 0 && std::find(general.Pos.begin(), general.Pos.end(), "未") != general.Pos.end())
      candidates.push_back(index);
  }
  if (candidates.empty()) return;
  InfoBean::General& special =
      info.Generals().At(candidates[static_cast<size_t>(R(0, static_cast<int>(candidates.size())))]);
  // The counter starts before a ruler is chosen. As candidates need Month 0, he cannot be drawn
  // again until it has run out.
  special.Month = settings.Time_A;

  CampaignHost& host = Ctrl().Host();
  InfoBean::King* player = PlayerRuler();
  // If the player has no city, the event passes on to the other rulers below.
  if (forPlayer && player && !player->Cities.Empty()) {
    int cityIdx = player->Cities.EntryAt(R(0, player->Cities.Count())).second;
    InfoBean::City& city = info.Cities().At(cityIdx);
    Ctrl().AddBoss2ToCity(special, city);
    const std::vector<std::string>& lines = info.Message2().LinesBossTwo;
    // Of the general's three line numbers, the first is his greeting and the third the answer;
    // CountDownSpecials uses the second as his farewell.
    std::string greeting = LineNumbered(lines, special.Lines, 0);
    std::string answer = LineNumbered(lines, special.Lines, 2);
    std::string joined = special.Name + "加入我军，入驻" + city.Name + "！！";
    host.SetPause();
    // Each dialogue opens the next from its callback: greeting, answer, news of the joining, then
    // resume. The texts are copied into the callbacks so they outlive this call.
    host.SetGeneralDialogue(special, greeting, [answer, joined] {
      Ctrl().Host().SetKingDialogue(answer, [joined] { Ctrl().Host().SetKingDialogue(joined, CloseAndResume()); });
    });
    return;
  }

  std::vector<InfoBean::King*> rulers;
  // The draw leaves out the last ruler record, the player, inactive rulers and those without a
  // city.
  for (int k = 0; k + 1 < info.KingCount(); ++k) {
    InfoBean::King& king = info.Kings().At(k);
    if (k != info.PlayerKing && king.Active != 0 && !king.Cities.Empty()) rulers.push_back(&king);
  }
  if (rulers.empty()) return;  // he keeps his months and stays out of play
  InfoBean::King& king = *rulers[static_cast<size_t>(R(0, static_cast<int>(rulers.size())))];
  InfoBean::City& city = info.Cities().At(king.Cities.EntryAt(R(0, king.Cities.Count())).second);
  Ctrl().AddBoss2ToCity(special, city);
  host.SetPause();
  host.SetKingDialogue("听闻" + king.Name + "军获得神人相助，实力大增！", CloseAndResume());
}

// ---- Automatic wars ----

int AIAction::Score(const InfoBean::General& general, int sideCount, int defense) {
  // Example: 20 knights, level 10, 100 soldiers, strength 80, 100 HP and 50 MP make 400. A roll of
  // 30, a side of 5 and defense 1000 add 30 + 50 + 20, giving 500. The sum is kept in 64 bits
  // until Saturate returns it as an int.
  int64_t score = static_cast<int64_t>(general.KnightCur) + static_cast<int64_t>(general.Level) * 5 +
                  general.SoldierCur + general.STR() + general.HP + general.MP;
  score += R(0, 50);
  score += static_cast<int64_t>(sideCount) * 10 + defense / 50;
  return Saturate(score);
}

void AIAction::ArmyVSCity(InfoBean::Army& army, int cIdx) {
  data::Info& info = World();
  InfoBean::City& city = info.Cities().At(cIdx);
  std::vector<int> defenders;
  for (const auto& [name, index] : city.Generals) defenders.push_back(index);
  // Names and lists are copied before the duels, because WarResult hands the army and city to the
  // controller, and the pairing must not shift under the loop.
  const std::vector<std::string> attackers = army.Generals;
  const std::string armyKing = army.King;
  const std::string cityKing = city.King;
  const int defenderCount = static_cast<int>(defenders.size());
  const int attackerCount = static_cast<int>(attackers.size());
  int a = defenderCount;  // defenders still unbeaten
  int d = attackerCount;  // attackers still unbeaten
  // Only as many duels are fought as the smaller side has generals; the rest count as unbeaten.
  const size_t pairs = std::min(defenders.size(), attackers.size());
  for (size_t i = 0; i < pairs; ++i) {
    InfoBean::General& attacker = ListedGeneral(attackers[i]);
    InfoBean::General& defender = info.Generals().At(defenders[i]);
    int attackScore = Score(attacker, attackerCount, 0);
    int defendScore = Score(defender, defenderCount, city.Defense);
    // A tie goes to the defender.
    if (attackScore > defendScore) {
      --a;
      // The last two arguments name the place the winner fights for: the army here, the city in
      // the other branch.
      WarResult(attacker, defender, armyKing, cityKing, nullptr, &army);
    } else {
      --d;
      WarResult(defender, attacker, cityKing, armyKing, &city, nullptr);
    }
  }
  // The side with more unbeaten generals wins, so numbers can outweigh duels. With 5 attackers
  // against 3 defenders, one won duel leaves a = 2 and d = 3, and the attackers win. Equal counts
  // go to the city.
  Ctrl().ArmyVSCity(army, cIdx, a < d ? 1 : 2);
}

void AIAction::ArmyVSArmy(InfoBean::Army& army, InfoBean::Army& enemy) {
  const std::vector<std::string> ours = army.Generals;
  const std::vector<std::string> theirs = enemy.Generals;
  const std::string ourKing = army.King;
  const std::string theirKing = enemy.King;
  const int ourCount = static_cast<int>(ours.size());
  const int theirCount = static_cast<int>(theirs.size());
  int e = theirCount;  // the met army's generals still unbeaten
  int n = ourCount;    // the moving army's
  const size_t pairs = std::min(ours.size(), theirs.size());
  for (size_t i = 0; i < pairs; ++i) {
    InfoBean::General& mover = ListedGeneral(ours[i]);
    InfoBean::General& met = ListedGeneral(theirs[i]);
    int moverScore = Score(mover, ourCount, 0);
    int metScore = Score(met, theirCount, 0);
    if (moverScore > metScore) {
      --e;
      WarResult(mover, met, ourKing, theirKing, nullptr, &army);
    } else {
      --n;
      WarResult(met, mover, theirKing, ourKing, nullptr, &enemy);
    }
  }
  // The winning army is passed first; equal counts go to the army that was met.
  if (e < n) {
    Ctrl().ArmyVSArmy(army, enemy);
  } else {
    Ctrl().ArmyVSArmy(enemy, army);
  }
}

// Each bound belongs to the lower step: fatigue 80 gives 60, 81 gives 75.
int AIAction::CaptureChance(int tire) {
  if (tire > 90) return 90;
  if (tire > 80) return 75;
  if (tire > 60) return 60;
  if (tire > 40) return 45;
  if (tire > 20) return 30;
  return 10;
}

void AIAction::WarResult(InfoBean::General& winner, InfoBean::General& loser, const std::string& winnerKing,
                         const std::string& loserKing, InfoBean::City* city, InfoBean::Army* army) {
  Controller& ctrl = Ctrl();
  // Called before the losses, so it sees both generals with the strength they fought with.
  ctrl.OneWin(winner, loser);
  // The winner keeps 70% and the loser 35%, rounded down: 101 soldiers become 70 or 35. The losses
  // go into the records, so they count in later battles.
  for (auto [general, keep] : {std::pair{&winner, 0.7f}, std::pair{&loser, 0.35f}}) {
    general->KnightCur = Scaled(general->KnightCur, keep);
    general->SoldierCur = Scaled(general->SoldierCur, keep);
    general->HP = Scaled(general->HP, keep);
    general->MP = Scaled(general->MP, keep);
  }
  int chance = CaptureChance(loser.Tire);
  if (!loserKing.empty() && loser.Name == loserKing) {
    // A ruler is harder to catch: fatigue 50 gives 45 - 20 = 25. At fatigue 20 or less the chance
    // falls to -10, which the roll below cannot meet.
    chance -= 20;
    const InfoBean::King* ruler = KingNamed(loserKing);
    int cities = ruler ? ruler->CityNum() : 0;
    if ((city && cities >= 2) || (army && cities >= 1)) chance = 0;
  }
  // The strict comparison makes a chance of 0 or less never capture, and 90 capture in 90 of 100
  // cases. The flag is overwritten either way, so an old value does not linger.
  loser.IsPrion = R(0, 100) < chance;
  // Drop runs last, when the losses and the capture flag are settled, and is skipped when the
  // winning side has no ruler on record.
  if (InfoBean::King* king = KingNamed(winnerKing)) ctrl.Drop(*king, winner, loser, city, army);
}

}  // namespace campaign
