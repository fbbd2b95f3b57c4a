// The rules of the internal-affairs phase on the records alone, so that they run (and are tested) without
// any screen: the appearances and joins of the year, the background by holdings, the automatic affairs of
// the autonomous cities, a general's own development of his place, the reset of the turn, and the back key.
#pragma once

#include <string>
#include <vector>

#include "data/Info.h"

namespace IaScene {

namespace InfoBean = data::InfoBean;

// The generals whose year has come and who wait for a conversation with the player (general indexes, in
// table order). Every other appearance of the year is already settled when this is returned.
struct ChildLists {
  std::vector<int> kingChildren;     // children of the player's ruler
  std::vector<int> generalChildren;  // children of the player's generals
};

// Walks every general still to appear whose PosTime has come: children of the player's ruler and of his
// generals are listed; a child of another ruler's general joins his father's city (or that ruler's first
// place); everybody else becomes a free person. A Blood that names no general counts as none, with a warning.
ChildLists CheckPerson(data::Info& info);

// The child joins: his father's city, else the first place of his father's ruler, else he becomes free.
void AddChildToKing(data::Info& info, InfoBean::General& child);

// Makes a general a free person: no ruler, no city, findable by a search.
void MakeFree(InfoBean::General& general);

// The background picture 0 to 4 for a ruler holding `holdings` places (cities and passes).
int BackgroundIndex(int holdings);
// Its picture key.
std::string BackgroundKey(int index);

// The report of one autonomous place: its lines, the closing line last.
struct AutonomyReport {
  int city = -1;
  std::vector<std::string> lines;
};

// The generals of a place who may act in the automatic affairs: in its Generals order, standing in a city
// and not yet busy (the ruler too, when he stands there).
std::vector<int> AutonomyGenerals(data::Info& info, const InfoBean::City& city);
// One automatic search: the general is busy afterwards; the line to report, or "" when there is none.
std::string DoSearch(data::Info& info, InfoBean::General& general, InfoBean::City& city);
// One automatic development, unreported.
void DoAffair(InfoBean::General& general, InfoBean::City& city);
// The automatic affairs of every place of the player's ruler that has a mode: every change is made before
// the reports come back, one report per place in the order of his holdings. Empty when no place has a mode.
std::vector<AutonomyReport> DoAutonomy(data::Info& info);

// Every general of the game may act again and the automatic affairs may run again in this turn.
void RefreshGeneral(data::Info& info);

// The line a general speaks after developing a place by hand ("" for none): the gains are those before the
// place's clamps.
std::string CityAffairLine(const InfoBean::City& city, int population, int defense);
// A general develops the place he stands in by hand: busy afterwards, the place grown; the line to speak.
std::string DoCityAffair(data::Info& info, InfoBean::General& general);

// The generals listed by the city-affairs screen: the serving generals of every holding of the player's
// ruler, in holding order then each place's order, without the ruler himself.
std::vector<int> AffairGeneralList(data::Info& info);
// The generals of the general list: every general serving the player's ruler, in table order.
std::vector<int> RulerGeneralList(data::Info& info);
// The place of a general among the player's ruler's holdings, or null (no city, or one he does not hold).
InfoBean::City* HeldCityOf(data::Info& info, const InfoBean::General& general);
// The maximum of reservists shown for a place: Population / 2500 + 110 for a city, 0 for a pass.
int ShownReservistMax(const InfoBean::City& city);
// Whether some general is held prisoner.
bool HasPrisoner(const data::Info& info);

// A line of a message list drawn through the campaign's random source; the list's fallback when it is empty.
std::string DrawLine(const std::vector<std::string>& texts);
// The line with every "%Sn%" (n the digit) replaced by `name`.
std::string Replace(std::string text, const std::string& marker, const std::string& name);

// What is open in the scene, for the back key.
struct OpenState {
  bool inputLocked = false;
  bool dialogueOpen = false;
  bool detailOpen = false;
  bool searchOpen = false;
  bool affairOpen = false;
  bool itemsOpen = false;
  bool generalListOpen = false;
  bool prisonOpen = false;
  bool kingsOpen = false;
  bool saveOpen = false;
  bool loadOpen = false;
  bool endTurnShown = false;
  bool exitShown = false;
};

// The back key's answer, one per rule, the first that applies.
enum class BackAction {
  Ignore,          // input locked
  AnswerDialogue,  // a dialogue is open: only the dialogue answers
  CloseDetail,     // the general detail screen
  CloseSearch,     // then the menu comes back, as for every close below but the detail screen's
  CloseAffair,
  CloseItems,
  CloseGeneralList,
  ClosePrison,
  CloseKings,
  CloseSave,
  CloseLoad,
  HideEndTurn,
  ToggleExit,  // the leave-for-title dialog opens, or closes when it shows
};

BackAction ChooseBackAction(const OpenState& open);

}  // namespace IaScene
