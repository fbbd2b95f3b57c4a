// The rules of a city's commands on the map, as functions on the records: which commands a city offers,
// its summary, moving men between the reservists and a general's troops, the troop-type pages, the
// autonomy buttons, the appointments, the store's list and purchase, and stepping through a list of
// generals. The panels only call these and draw what they return.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "data/records/City.h"
#include "data/records/General.h"
#include "data/records/King.h"
#include "data/records/Morvu.h"

namespace data {
class Info;
}

namespace MapScene::CityMenu {

using data::InfoBean::City;
using data::InfoBean::General;

// ---- The city panel ----
enum Command { kExpedition, kConscription, kAppointMajor, kAppointWise, kCityGenerals, kAutonomy, kStore, kCommands };

// A city is the player's when its ruler is the player's ruler; an unowned city is nobody's.
bool IsPlayersCity(const City& city, const std::string& playerName);
// Which of the seven commands can be used.
std::array<bool, kCommands> CommandsEnabled(const City& city, const std::string& playerName);
// The city's name with "城" for a city and "关" for a pass.
std::string CityTitle(const City& city);

struct CitySummary {
  std::string name, king, major, wise, generals, defense, soldiers, population, reservists, money, autonomy;
  int faceGeneral = -1;  // the governor's general index; -1 clears the portrait
};
// The summary as the player sees it; other rulers' figures are hidden from difficulty 2 up.
CitySummary Summarize(const City& city, const std::string& playerName, int difficulty,
                      const data::OrderedMap<std::string, int>& generalIdx);

// ---- Conscription ----
// Moves one general to a new total of men against the city's reservists: raising takes knights first,
// lowering gives back soldiers first. Fractions of the value are dropped.
void OnNumSlider(float value, City& city, General& general);
// Fills one general from the reservists, soldiers first.
void AddSoldier(General& general, City& city);
// The list's sort buttons: 1 level, 2 strength, 3 intellect, 4 HP, 5 MP, 7 men, largest first; others
// leave the order.
void SortGenerals(std::vector<General*>& list, int button);
// A row's men: current soldiers plus knights, "/", both maxima.
std::string TroopsText(const General& general);

// The troop-type picker: 13 buttons a page.
inline constexpr int kArmsButtons = 13;
int ArmsPageOf(int forceIndex);
bool ArmsPageTogglesShown(int forceCount);
// The troop type of a page's button, or -1 when the table has none there.
int ArmsTypeAt(int page, int button, int forceCount);
struct ArmsButton {
  bool shown = false;
  bool enabled = false;
  bool inUse = false;
  std::string label;
};
std::array<ArmsButton, kArmsButtons> ArmsPage(data::Info& info, const General& general, int page);
// A click on a button: the general takes that troop type when he has mastered it; false when nothing changed.
bool PickArms(data::Info& info, General& general, int page, int button);

// ---- Autonomy ----
inline constexpr int kAutonomyButtons = 5;
// Buttons 0 to 3 set modes 1 to 4; button 4 turns autonomy off.
int AutonomyModeOf(int button);
// The button shown marked for a mode, or -1.
int MarkedAutonomyButton(int autonomy);
std::string AutonomyText(int autonomy);

// ---- Appointments ----
enum class Post { Governor, Strategist };
// Writes the post and returns the ruler's announcement.
std::string Appoint(City& city, const General& general, Post post);

// ---- Store ----
inline constexpr int kStoreCategories = 4;
// Item indexes with a price of at least 1, of one category (0 weapons, 1 horses, 2 things, 3 consumables;
// any other value every type).
std::vector<int> StoreList(data::Info& info, int type);
bool CanBuy(const City& city, const data::InfoBean::Morvu& item);
// Takes the price from the city and adds one piece to the ruler's stock; with too little money nothing
// changes and false comes back.
bool Buy(City& city, data::InfoBean::King& king, int itemIndex, const data::InfoBean::Morvu& item, int moneyLimit);
std::string StoreRowText(const data::InfoBean::Morvu& item);
std::string BoughtText(const data::InfoBean::Morvu& item);

// ---- Browsing a list of generals ----
struct GeneralBrowser {
  std::vector<int> generalList;  // general indexes in display order
  int selectIdx = -1;            // position of the general shown
  int selectGeneralIdx = -1;

  void Select(int generalIndex);
  // Step back or forward without wrapping; false at the end.
  bool Last();
  bool Next();
};

}  // namespace MapScene::CityMenu
