// The rules of the map's army dialogs, as functions on the records: which army commands can be used and the
// city an army can enter, the army sheet, the expedition's selection and the army it forms, the choice of
// who enters a city and the entry itself, and what the general finder shows. The panels only call these and
// draw what they return.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Boss.h"
#include "data/records/Army.h"
#include "data/records/City.h"
#include "data/records/General.h"

namespace data {
class Info;
}

namespace campaign {
class RoadGraph;
}

namespace MapScene {

using data::InfoBean::Army;
using data::InfoBean::City;
using data::InfoBean::General;

// The army is still in the database's list (the record is alive).
bool ArmyListed(const data::Info& info, const Army* army);
// Its index in the database's list, or -1.
int ArmyIndex(const data::Info& info, const Army* army);

// ---- The army panel ----
enum ArmyCommand { kArmyGenerals, kChangeEnd, kHalt, kArmyMajor, kArmyWise, kHide, kEnterCity, kArmyCommands };

// Marker distance within which an army can enter a city (included).
inline constexpr float kEnterCityReach = 30;

// The city the army can enter, or -1: its own ruler's or nobody's, with room, its marker within reach.
// Without a destination only Start is tried; with one the start city of the road it walks, then its end.
int EnterCityTarget(const data::Info& info, const campaign::RoadGraph& roads, const Army& army);

struct ArmyCommands {
  std::array<bool, kArmyCommands> enabled{};
  int cityId = -1;  // the city of the enter command
};
// Everything off for a band (army null) or another ruler's army; re-targeting off at difficulty 2 while
// the army escapes; entering only with a city in reach.
ArmyCommands CheckArmyCommands(const data::Info& info, const campaign::RoadGraph& roads, const Army* army,
                               const std::string& playerName, int difficulty);

struct ArmySheet {
  std::string name, major, wise, target, generals, soldiers, money, terrain;
  int faceGeneral = -1;
};
// The sheet of an army; another ruler's army shows only portrait and name from difficulty 2 up.
ArmySheet DescribeArmy(const data::Info& info, const Army& army, const std::string& terrain,
                       const std::string& playerName, int difficulty);
ArmySheet DescribeBand(const data::Info& info, const data::Boss& band, const std::string& terrain);

// ---- The expedition ----
// A click on a general's row: a selected one leaves the selection; another joins it below the cap. True
// when the click sound plays (everything but a removal).
bool ToggleExpedition(std::vector<int>& selected, int generalIndex, int cap);
// Fills the selection up to the cap with the unselected generals in display order.
void AutoExpedition(std::vector<int>& selected, const std::vector<General*>& shown, int cap);
// The question before a city is left without generals; "城？" for a pass too.
std::string AbandonQuestion(const City& city);
// The expedition's sort buttons: 1 level, 2 strength, 3 intellect, 4 HP, 5 MP, 6 spirit, 7 fatigue,
// 9 men, largest first; 0 and 8 leave the order.
void SortExpedition(std::vector<General*>& list, int button);
// The ten column texts of an expedition row.
std::array<std::string, 10> ExpeditionRow(data::Info& info, const General& general);

// Forms the army from city cIdx: the selected generals in selection order and the money carried leave the
// city, whose officers are chosen again, or which is left to nobody when nobody stays. The record is not
// yet on the map.
void FormArmy(data::Info& info, int cIdx, Army& army, const std::vector<int>& selected, int money);

// ---- Entering a city ----
// A click on a row of the chooser: a chosen general leaves the choice; another joins it while places are
// left. False when nothing changed.
bool ToggleEntry(std::vector<int>& chosen, int generalIndex, int places);
std::string PlacesText(int placesLeft);
// The chosen generals enter city cIdx, in the order chosen; an unowned city passes to the army's ruler
// first. The army's commander and strategist are chosen again when they left, and the city's officers when
// they are not among its generals. Returns whether the city changed hands.
bool EnterChosen(data::Info& info, int cIdx, Army& army, const std::vector<int>& chosen);

// ---- Finding a general ----
// Every general of the ruler, in table order.
std::vector<int> PlayerGenerals(const data::Info& info, const std::string& kingName);
// The first army that holds the general, or null.
Army* ArmyOfGeneral(data::Info& info, const std::string& name);

}  // namespace MapScene
