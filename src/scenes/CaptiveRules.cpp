/*
 * Decides searches, persuasion and the fate of captives by drawing from the controller's random
 * source and changing the records directly. For prisoners, PrisonList feeds PersuadeAll, which
 * asks each through IsRefuse and then applies SurrenderRefuse or SurrenderAnswer. After a war the
 * SurrenderScene half reuses PersuadeChance behind stricter conditions, and SettleWar closes the
 * war. Busy is the shared mark of a general who has acted or a prisoner who has been asked.
 */
#include "scenes/CaptiveRules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "campaign/Controller.h"
#include "data/Setup.h"
#include "scenes/IaRules.h"

namespace IaScene {
namespace {

campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }

// The difficulty is clamped into the list, so with three limits a difficulty of 5 reads the last
// one. The list must hold at least one limit.
int SurrenderLoyal() {
  const auto& limits = data::Setup::Instance().surrenderLoyal;
  const int d = std::clamp(Ctrl().difficulty, 0, static_cast<int>(limits.size()) - 1);
  return limits[static_cast<size_t>(d)];
}

// The index is checked before PlayerInfo is called, so the order of these conditions matters.
bool RulerHoldsAPlace(data::Info& info) {
  return info.PlayerKing >= 0 && info.PlayerKing < info.KingCount() && !info.PlayerInfo().Cities.Empty();
}

}  // namespace

// ---- searching a city

SearchFind SearchBand(int r) {
  // Tested from the top down, so each limit is the lowest draw of its band. Of 200 draws, 55 find
  // nothing, 70 an item, 15 a person, 30 money and 30 volunteers.
  if (r >= 145) return SearchFind::Nothing;
  if (r >= 75) return SearchFind::Item;
  if (r >= 60) return SearchFind::Person;
  if (r >= 30) return SearchFind::Money;
  return SearchFind::Volunteers;
}

SearchResult DoHandSearch(data::Info& info, InfoBean::General& general, InfoBean::City& city) {
  campaign::Controller& ctrl = Ctrl();
  // Set before the draw, so a search that finds nothing still uses up the general's action.
  general.Busy = 1;
  SearchResult result;
  result.find = SearchBand(ctrl.Random().Range(0, 200));
  switch (result.find) {
    case SearchFind::Nothing: break;
    case SearchFind::Item:
      result.item = ctrl.SearchMorvu(info.PlayerInfo());
      if (result.item < 0) result.find = SearchFind::Nothing;
      break;
    case SearchFind::Person:
      result.person = ctrl.SearchPerson(city);
      // An index outside the table becomes -1 and the find becomes Nothing, so a result of Person
      // carries a usable index.
      if (result.person < 0 || result.person >= info.GeneralCount()) {
        result.person = -1;
        result.find = SearchFind::Nothing;
      }
      break;
    case SearchFind::Money: result.amount = ctrl.SearchMoney(general, city); break;
    case SearchFind::Volunteers: result.amount = ctrl.SearchReservist(general, city); break;
  }
  return result;
}

std::string SearchLine(const SearchResult& result, const InfoBean::City& city) {
  // This is the amount drawn, while the totals below are read from the city, so a city at its
  // limit may have risen by less. Finds other than money and volunteers give an empty line.
  const std::string n = std::to_string(result.amount);
  if (result.find == SearchFind::Money)
    return "找到" + n + "俩【金钱】，【" + city.Name + "】金钱增加至" + std::to_string(city.Money) + "。";
  if (result.find == SearchFind::Volunteers)
    return "主公威名远扬！又有" + n + "名【乡勇】慕名来投，【" + city.Name + "】预备兵增加至" +
           std::to_string(city.Reservist) + "。";
  return {};
}

bool PersonJoins() { return Ctrl().Random().Range(0, 100) < 50; }

// ---- prisoners

std::vector<int> PrisonList(data::Info& info) {
  std::vector<int> list;
  if (!RulerHoldsAPlace(info)) return list;
  for (int g = 0; g < info.GeneralCount(); ++g)
    if (info.GetGeneralInfo(g).Prison == 1) list.push_back(g);
  return list;
}

int PersuadeChance(const InfoBean::General& prison) {
  // Constancy weighs three times as much as loyalty: Constancy 10 and Loyal 70 give 145 - 30 - 70
  // = 45. Constancy 20 and Loyal 80 give 5, raised to 10.
  return std::clamp(145 - 3 * prison.Constancy - prison.Loyal, 10, 100);
}

bool IsRefuse(const InfoBean::General& prison) {
  if (prison.Loyal > SurrenderLoyal()) return true;
  // The draw is 0 to 99, so a chance of 45 accepts on 0 to 44 and refuses on the other 55.
  return Ctrl().Random().Range(0, 100) >= PersuadeChance(prison);
}

std::string ChangeMsg(std::string msg, const std::string& kingName, const std::string& prisonName) {
  // Replace matches case, so both spellings of each marker need their own pass.
  msg = Replace(std::move(msg), "%S1%", kingName);
  msg = Replace(std::move(msg), "%S2%", prisonName);
  msg = Replace(std::move(msg), "%s1%", kingName);
  return Replace(std::move(msg), "%s2%", prisonName);
}

// Lower loyalty also lifts PersuadeChance, so a prisoner at 45 stands at 50 when next asked,
// unless a bound of the clamp applies.
void SurrenderRefuse(InfoBean::General& prison) { prison.Loyal = std::clamp(prison.Loyal - 5, 0, 100); }

int SurrenderAnswer(data::Info& info, InfoBean::General& prison) {
  // This also guarantees that the draw below has at least one place to pick from.
  if (!RulerHoldsAPlace(info)) return -1;
  campaign::Controller& ctrl = Ctrl();
  ctrl.Boss1SubData(prison);
  std::vector<int> places;
  for (const auto& [name, c] : info.PlayerInfo().Cities) places.push_back(c);
  const int c = places[static_cast<size_t>(ctrl.Random().Range(0, static_cast<int>(places.size())))];
  if (c < 0 || c >= info.CityCount()) return -1;
  ctrl.AddPrisonToCity(prison, info.GetCityInfo(c));
  return c;
}

std::string PersuadeAll(data::Info& info, const std::vector<int>& prisonList) {
  std::string names;
  for (int g : prisonList) {
    if (g < 0 || g >= info.GeneralCount()) continue;
    InfoBean::General& prison = info.GetGeneralInfo(g);
    // Busy is set as soon as a prisoner is asked, so an index listed twice, or a second call in
    // the same phase, does not ask him again.
    if (prison.Busy != 0) continue;
    prison.Busy = 1;
    if (IsRefuse(prison)) {
      SurrenderRefuse(prison);
    } else if (SurrenderAnswer(info, prison) >= 0) {
      names += (names.empty() ? "" : "、") + prison.Name;
    }
  }
  return names.empty() ? std::string("招降结束！") : "招降结束！" + names + "加入我方！";
}

}  // namespace IaScene

namespace SurrenderScene {

std::vector<InfoBean::General*> CaptiveList(const campaign::War& war) {
  std::vector<InfoBean::General*> list;
  for (InfoBean::General* g : war.leftGeneralList)
    if (g && g->IsPrion) list.push_back(g);
  return list;
}

bool IsRefuse(const InfoBean::General& captive) {
  const auto& limits = data::Setup::Instance().surrenderLoyal;
  const int d = std::clamp(campaign::Controller::Instance().difficulty, 0, static_cast<int>(limits.size()) - 1);
  // Constancy 21 refuses even at Loyal 0, where PersuadeChance alone would give 82.
  if (captive.Loyal > limits[static_cast<size_t>(d)] || captive.Constancy > 20) return true;
  return campaign::Controller::Instance().Random().Range(0, 100) >= IaScene::PersuadeChance(captive);
}

Imprison ImprisonOutcome(const InfoBean::General& captive) {
  // Constancy is tested before Tire, so a captive with Constancy 21 cannot be held however tired
  // he is.
  if (captive.Constancy > 20) return Imprison::Fails;
  if (captive.Tire >= 20) return Imprison::Imprisoned;
  return campaign::Controller::Instance().Random().Range(0, 100) >= 40 ? Imprison::Imprisoned : Imprison::Escapes;
}

DeHeadLines PickDeHead(const std::vector<std::string>& lines) {
  const int pairs = static_cast<int>(lines.size() / 2);
  if (pairs == 0) return {kDeHeadAsk, kDeHeadReply};
  const size_t e = 2 * static_cast<size_t>(campaign::Controller::Instance().Random().Range(0, pairs));
  return {lines[e], lines[e + 1]};
}

Settlement SettlementFor(int warType) {
  switch (warType) {
    case 0: return Settlement::ArmyTakesCity;
    case 1: return Settlement::CityHolds;
    case 2: return Settlement::ArmyBeatsArmy;
    default: return Settlement::None;
  }
}

void SettleWar(campaign::War& war) {
  campaign::Controller& ctrl = campaign::Controller::Instance();
  switch (SettlementFor(war.type)) {
    case Settlement::ArmyTakesCity:
      // The city is passed as its Sequence less one, so Sequence 1 goes in as 0. In a war of type
      // 0 the army is on the right and the city on the left; type 1 has them the other way round.
      if (war.rightArmy && war.leftCity) ctrl.ArmyVSCity(*war.rightArmy, war.leftCity->Sequence - 1, 1);
      break;
    case Settlement::CityHolds:
      if (war.leftArmy && war.rightCity) ctrl.ArmyVSCity(*war.leftArmy, war.rightCity->Sequence - 1, 2);
      break;
    case Settlement::ArmyBeatsArmy:
      if (war.rightArmy && war.leftArmy) ctrl.ArmyVSArmy(*war.rightArmy, *war.leftArmy);
      break;
    case Settlement::None: break;
  }
  // Set even when a side was null and no settlement call was made, so the war ends in either case.
  war.isWarOver = true;
}

}  // namespace SurrenderScene
