/*
 * Holds the rules behind the city dialogs, free of widgets: which commands are open, what a
 * summary reveals, how troops move between a city's reserve and a general, and how appointments,
 * autonomy, arms and purchases change the records. The functions work on records passed in by
 * reference, so a change takes effect at once and callers must refresh what they show. Button and
 * item numbers are turned into data values here, with out-of-range arms buttons refused. The
 * general browser at the end keeps a position in a list for stepping back and forth.
 */
#include "map/CityRules.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "data/Info.h"

namespace MapScene::CityMenu {

namespace {
constexpr const char* kHidden = "---";
constexpr const char* kNobody = "无人占领";
}  // namespace

// A city without a ruler is never the player's, even if the player's name were empty as well.
bool IsPlayersCity(const City& city, const std::string& playerName) {
  return !city.King.empty() && city.King == playerName;
}

// Starts with every command on for the player's own city and off for others; the later lines only
// switch commands off.
std::array<bool, kCommands> CommandsEnabled(const City& city, const std::string& playerName) {
  std::array<bool, kCommands> on{};
  on.fill(IsPlayersCity(city, playerName));
  if (city.Type == 0) on[kConscription] = on[kStore] = false;
  // With the ruler himself as governor, the post cannot be given to someone else.
  if (city.Major == city.King) on[kAppointMajor] = false;
  // A single general leaves no one to choose between, so both appointments are off.
  if (city.Generals.Count() == 1) on[kAppointMajor] = on[kAppointWise] = false;
  return on;
}

std::string CityTitle(const City& city) { return city.Name + (city.Type == 1 ? "城" : "关"); }

// Fills texts in three stages: values shown for any city, then the early exit for an unoccupied
// one, then the details, some of which are hidden again at the end.
CitySummary Summarize(const City& city, const std::string& playerName, int difficulty,
                      const data::OrderedMap<std::string, int>& generalIdx) {
  CitySummary s;
  s.name = CityTitle(city);
  s.defense = std::to_string(city.Defense);
  s.population = std::to_string(city.Population);
  // An empty governor's name is what marks a city as unoccupied. Its title, defence and population
  // stay visible.
  if (city.Major.empty()) {
    s.king = s.major = kNobody;
    s.wise = s.generals = s.soldiers = s.reservists = s.money = s.autonomy = kHidden;
    return s;
  }
  if (const int* g = generalIdx.Find(city.Major)) s.faceGeneral = *g;
  s.king = city.King;
  s.major = city.Major;
  s.wise = city.Wise;
  s.generals = std::to_string(city.Generals.Count()) + "/" + std::to_string(city.GeneralMax());
  s.soldiers = std::to_string(city.SoldierNum());
  s.reservists = city.Type == 1 ? std::to_string(city.Reservist) + "/" + std::to_string(city.ReservistMax()) : kHidden;
  s.money = std::to_string(city.Money);
  s.autonomy = city.Autonomy != 0 ? "有" : "无";
  // From difficulty 2 on, a rival's strength and funds are masked. Ruler, governor, portrait,
  // population and autonomy remain readable.
  if (difficulty >= 2 && city.King != playerName)
    s.wise = s.generals = s.defense = s.soldiers = s.reservists = s.money = kHidden;
  return s;
}

// ---- Conscription ----

void OnNumSlider(float value, City& city, General& g) {
  const int total = g.SoldierCur + g.KnightCur;
  const int target = static_cast<int>(value);
  if (target > total) {
    if (city.Reservist <= 0) {
      city.Reservist = 0;
      return;
    }
    // The reserve limits the rise, so the general may end below the slider's value and the caller
    // should read the real total back.
    int amount = std::min(city.Reservist, target - total);
    const int knightRoom = g.KnightMax - g.KnightCur;
    if (knightRoom > 0 && amount > 0) {
      const int moved = std::min(knightRoom, amount);
      g.KnightCur += moved;
      city.Reservist -= moved;
      amount -= moved;
    }
    const int soldierRoom = g.SoldierMax - g.SoldierCur;
    if (soldierRoom > 0 && amount > 0) {
      const int moved = std::min(soldierRoom, amount);
      g.SoldierCur += moved;
      city.Reservist -= moved;
    }
  } else if (target < total) {
    const int max = city.ReservistMax();
    if (city.Reservist >= max) {
      city.Reservist = max;
      return;
    }
    int amount = total - target;
    const int soldiers = std::min(g.SoldierCur, amount);
    g.SoldierCur -= soldiers;
    city.Reservist += soldiers;
    amount -= soldiers;
    const int knights = std::min(g.KnightCur, amount);
    g.KnightCur -= knights;
    city.Reservist += knights;
  }
}

// Fills the general as far as the reserve allows, soldiers before knights, which is the reverse of
// the slider. With room for 10 soldiers and 20 knights and a reserve of 25, he gains 10 and 15.
void AddSoldier(General& g, City& city) {
  if (city.Reservist < 1) return;
  if (g.SoldierCur < g.SoldierMax) {
    const int moved = std::min(g.SoldierMax - g.SoldierCur, city.Reservist);
    g.SoldierCur += moved;
    city.Reservist -= moved;
    if (city.Reservist <= 0) return;
  }
  if (g.KnightCur < g.KnightMax) {
    const int moved = std::min(g.KnightMax - g.KnightCur, city.Reservist);
    g.KnightCur += moved;
    city.Reservist -= moved;
  }
}

// Button numbers are the picker's columns. Columns 0 and 6, name and arms type, have no case and
// leave the order as it is. The sort is stable, so equal generals keep the order of the previous
// sort.
void SortGenerals(std::vector<General*>& list, int button) {
  switch (button) {
    case 1: std::stable_sort(list.begin(), list.end(), General::LevelComparer{}); break;
    case 2: std::stable_sort(list.begin(), list.end(), General::STRComparer{}); break;
    case 3: std::stable_sort(list.begin(), list.end(), General::INTComparer{}); break;
    case 4: std::stable_sort(list.begin(), list.end(), General::HPComparer{}); break;
    case 5: std::stable_sort(list.begin(), list.end(), General::MPComparer{}); break;
    case 7: std::stable_sort(list.begin(), list.end(), General::SoldierComparer{}); break;
    default: break;
  }
}

std::string TroopsText(const General& g) {
  return std::to_string(g.SoldierCur + g.KnightCur) + "/" + std::to_string(g.SoldierMax + g.KnightMax);
}

int ArmsPageOf(int forceIndex) { return forceIndex >= kArmsButtons ? 1 : 0; }

bool ArmsPageTogglesShown(int forceCount) { return forceCount > kArmsButtons; }

// Pages follow one another, so button 2 of page 1 is type kArmsButtons + 2. The result is -1 for a
// button or page out of range and for a place beyond the last type.
int ArmsTypeAt(int page, int button, int forceCount) {
  if (button < 0 || button >= kArmsButtons || page < 0 || page > 1) return -1;
  const int type = kArmsButtons * page + button;
  return type < forceCount ? type : -1;
}

std::array<ArmsButton, kArmsButtons> ArmsPage(data::Info& info, const General& general, int page) {
  std::array<ArmsButton, kArmsButtons> page_{};
  for (int i = 0; i < kArmsButtons; ++i) {
    const int type = ArmsTypeAt(page, i, info.ForceCount());
    // Places without a type keep their initial state, so a partly filled last page still returns a
    // full array.
    if (type < 0) continue;
    const data::InfoBean::Force& force = info.GetForceInfo(type);
    ArmsButton& b = page_[i];
    b.shown = true;
    b.label = campaign::Controller::AddTextLength(force.Name);
    b.enabled = campaign::Controller::ListHas(general.Force, force.Warfare);
    b.inUse = force.Warfare == general.UseForce;
  }
  return page_;
}

// Changes the general only if the button maps to a type and he has mastered it; the return value
// tells the caller whether anything was set.
bool PickArms(data::Info& info, General& general, int page, int button) {
  const int type = ArmsTypeAt(page, button, info.ForceCount());
  if (type < 0) return false;
  const data::InfoBean::Force& force = info.GetForceInfo(type);
  // A type he has not mastered is a disabled button; a click that reaches here anyway changes nothing.
  if (!campaign::Controller::ListHas(general.Force, force.Warfare)) return false;
  general.UseForce = force.Warfare;
  return true;
}

// ---- Autonomy ----

int AutonomyModeOf(int button) { return button == 4 ? 0 : button + 1; }

// The inverse for modes 1 to 4. Mode 0 marks no button, not even the cancel button.
int MarkedAutonomyButton(int autonomy) { return autonomy != 0 ? autonomy - 1 : -1; }

std::string AutonomyText(int autonomy) { return autonomy != 0 ? "有" : "无"; }

// ---- Appointments ----

std::string Appoint(City& city, const General& general, Post post) {
  // A reference to the chosen post, so the assignment below writes into the city and the message
  // reads the new name from there.
  std::string& field = post == Post::Governor ? city.Major : city.Wise;
  field = general.Name;
  return "命" + field + "为" + CityTitle(city) + (post == Post::Governor ? "太守。" : "军师。");
}

// ---- Store ----

std::vector<int> StoreList(data::Info& info, int type) {
  static constexpr std::array<const char*, kStoreCategories> kTypes{"JEWEL_WEAPON", "JEWEL_HORSE", "JEWEL_THING",
                                                                    "JEWEL_MISC"};
  std::vector<int> list;
  for (int i = 0; i < info.MorvuCount(); ++i) {
    const data::InfoBean::Morvu& item = info.GetMorvuInfo(i);
    if (type >= 0 && type < kStoreCategories && item.Type != kTypes[type]) continue;
    // Items priced below 1 are not for sale, whatever the category.
    if (item.Price < 1) continue;
    list.push_back(i);
  }
  return list;
}

bool CanBuy(const City& city, const data::InfoBean::Morvu& item) { return city.Money >= item.Price; }

// Checks the price again itself, so a click on an outdated row cannot overspend. On success 500
// money and a price of 120 leave 380, and the king, not the city, receives the item.
bool Buy(City& city, data::InfoBean::King& king, int itemIndex, const data::InfoBean::Morvu& item, int moneyLimit) {
  if (!CanBuy(city, item)) return false;
  // The upper bound also trims a balance that is still above the limit after paying. The limit
  // must not be negative, as clamp needs ordered bounds.
  city.Money = std::clamp(city.Money - item.Price, 0, moneyLimit);
  ++king.Morvus[itemIndex];
  return true;
}

std::string StoreRowText(const data::InfoBean::Morvu& item) {
  return item.Name + "\n" + item.Description + " 价格：" + std::to_string(item.Price);
}

std::string BoughtText(const data::InfoBean::Morvu& item) { return "成功购买了" + item.Name + "!"; }

// ---- Browsing ----

void GeneralBrowser::Select(int generalIndex) {
  selectGeneralIdx = generalIndex;
  auto it = std::find(generalList.begin(), generalList.end(), generalIndex);
  selectIdx = it == generalList.end() ? -1 : static_cast<int>(it - generalList.begin());
}

bool GeneralBrowser::Last() {
  if (selectIdx <= 0) return false;
  selectGeneralIdx = generalList[--selectIdx];
  return true;
}

bool GeneralBrowser::Next() {
  // The size is cast to int before 1 is subtracted, so an empty list gives -1 instead of a huge
  // unsigned number.
  if (selectIdx < 0 || selectIdx >= static_cast<int>(generalList.size()) - 1) return false;
  selectGeneralIdx = generalList[++selectIdx];
  return true;
}

}  // namespace MapScene::CityMenu
