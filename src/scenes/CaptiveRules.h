// The rules of searching a city, of persuading the prisoners in internal affairs and of deciding the fate of
// the captives after a won war, on the records alone: every draw goes through the campaign's random source,
// and every line comes from the message lists with a built-in line when a list is too short.
#pragma once

#include <string>
#include <vector>

#include "campaign/War.h"
#include "data/Info.h"

namespace IaScene {

namespace InfoBean = data::InfoBean;

// ---- searching a city

enum class SearchFind { Nothing, Item, Person, Money, Volunteers };

// The outcome of a draw r of 0 to 199.
SearchFind SearchBand(int r);

// One search by hand, made at the click: the general is busy afterwards and what was found is already in
// the world, except a found person, who only joins when the player's ruler has asked him.
struct SearchResult {
  SearchFind find = SearchFind::Nothing;  // Nothing also when no item or no free person could be found
  int item = -1;                          // the item found
  int person = -1;                        // the free person found
  int amount = 0;                         // money or volunteers drawn, before the city's limit
};
SearchResult DoHandSearch(data::Info& info, InfoBean::General& general, InfoBean::City& city);

// The searching general's line for money or volunteers, with the city's total after the change.
std::string SearchLine(const SearchResult& result, const InfoBean::City& city);

// Whether a found person joins: one draw, made when the player's ruler has spoken (50 of 100).
bool PersonJoins();

// ---- prisoners

// The generals held prisoner, in table order; none while the player's ruler holds no place.
std::vector<int> PrisonList(data::Info& info);

// The chance of 100 that a prisoner or captive accepts: 145 - 3 x Constancy - Loyal, kept within 10 and 100.
int PersuadeChance(const InfoBean::General& prison);

// The prison refusal: a loyalty above the difficulty's threshold refuses, else one draw decides.
bool IsRefuse(const InfoBean::General& prison);

// An asking line with the ruler's name for "%S1%"/"%s1%" and the prisoner's for "%S2%"/"%s2%".
std::string ChangeMsg(std::string msg, const std::string& kingName, const std::string& prisonName);

// A refusal costs 5 loyalty, never below 0.
void SurrenderRefuse(InfoBean::General& prison);

// The prisoner joins the player in one of his places drawn at random; the place's index, -1 when there is none.
int SurrenderAnswer(data::Info& info, InfoBean::General& prison);

// Asks every listed prisoner who has not been asked in this phase; the ruler's closing line.
std::string PersuadeAll(data::Info& info, const std::vector<int>& prisonList);

}  // namespace IaScene

namespace SurrenderScene {

namespace InfoBean = data::InfoBean;

// The captives of the war: the enemy generals taken during it, in the order of the enemy's list.
std::vector<InfoBean::General*> CaptiveList(const campaign::War& war);

// The stricter refusal of a captive: a loyalty above the difficulty's threshold or a Constancy above 20
// refuses without a draw, else one draw decides.
bool IsRefuse(const InfoBean::General& captive);

enum class Imprison { Fails, Imprisoned, Escapes };
// Taking a captive to prison: a Constancy above 20 cannot be held; a tired one (Tire 20 or more) always is;
// else one draw, and 40 of 100 escape on the way.
Imprison ImprisonOutcome(const InfoBean::General& captive);

// The ruler's line and the captive's reply of a beheading: a pair of the list drawn among its complete pairs
// (an even line and the one after it); built-in lines when the list holds no complete pair.
struct DeHeadLines {
  std::string ask;
  std::string reply;
};
DeHeadLines PickDeHead(const std::vector<std::string>& lines);
inline constexpr const char* kDeHeadAsk = "推出去斩了！";
inline constexpr const char* kDeHeadReply = "要杀便杀，何必多言！";

// The settlement of a won war once its captives are handled, by the war's type.
enum class Settlement { None, ArmyTakesCity, CityHolds, ArmyBeatsArmy };
Settlement SettlementFor(int warType);
// Makes the settlement's call and marks the war over.
void SettleWar(campaign::War& war);

}  // namespace SurrenderScene
