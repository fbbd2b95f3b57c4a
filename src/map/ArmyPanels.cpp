/*
 * Drives the strategy map's army windows, from a menu command to the change in the campaign rules,
 * and builds their widgets. ArmyPanel hands one record, an army or a band, to its info and menu
 * halves; a command then acts on the army or passes it to the next window. The windows hold a bare
 * pointer to the record, so SetArmy has to come before OpenPanel, and ArmyListed is asked again
 * where the army may have left the map meanwhile. When such a chain ends, Resume lets the map go
 * on. The find window stands beside them and leads to the city or army panel of a chosen general.
 */
#include "map/ArmyPanels.h"

#include <algorithm>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/RoadGraph.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "map/ExpeditionPanel.h"
#include "map/MapScene.h"
#include "map/PanelKit.h"
#include "ui/assets/Sound.h"
#include "ui/base/SelectEndItem.h"
#include "ui/common/GeneralScrollItem.h"
#include "ui/hub/HubLayout.h"

namespace MapScene {
namespace {

using namespace PanelKit;

using engine::Color;
using engine::Object;
using engine::ui::Text;
using engine::ui::Widgets;

data::Info& World() { return data::Info::Instance(); }
campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
const std::string& PlayerName() { return World().PlayerInfo().Name; }

void Click() { ui::Sound::Instance().SetMouseSound(); }

// Sends the map on after a chain of windows has ended; paths that hand the army to another window
// leave it out. A missing view or controller makes it a no-op.
void Resume(MapSceneView* view) {
  if (view && view->sceneCtrl) view->sceneCtrl->SetResume();
}

// A negative index stands for nobody and clears the portrait, which is how the find window empties
// itself with -1.
void SetFace(const engine::Handle<ui::Loader::FaceLoader>& loader, int general) {
  if (ui::Loader::FaceLoader* face = loader.Get()) {
    if (general >= 0)
      face->SetGeneral(general);
    else
      face->Clear();
  }
}

void FillRow(Object& row, const data::InfoBean::General& g, Color color) {
  const auto texts = CityMenu::AppointCityPanel::RowTexts(g);
  for (size_t c = 0; c < texts.size(); ++c)
    if (Text* t = ChildText(row, "C" + std::to_string(c))) {
      t->SetText(texts[c]);
      t->SetColor(color);
    }
}

}  // namespace

// ---- The army panel ----

const std::array<const char*, ArmyInfoPanel::kFields> ArmyInfoPanel::kLabels{"部队", "主帅", "军师", "目标",
                                                                             "武将", "兵力", "金钱", "地形"};

void ArmyInfoPanel::OpenPanel() {
  PanelBase::OpenPanel();
  SetInfo();
}

// Fills the sheet from whichever record is set, the army first, then the band; with neither the
// texts stay as they were. The terrain is the war scene the controller finds at the record's map
// position.
void ArmyInfoPanel::SetInfo() {
  campaign::Controller& ctrl = Ctrl();
  if (army) {
    const std::string terrain = campaign::Controller::WarSceneName(ctrl.CheckWarScene({army->Pos.x, army->Pos.y, 0}));
    sheet = DescribeArmy(World(), *army, terrain, PlayerName(), ctrl.difficulty);
  } else if (boss) {
    const std::string terrain = campaign::Controller::WarSceneName(ctrl.CheckWarScene({boss->Pos.x, boss->Pos.y, 0}));
    sheet = DescribeBand(World(), *boss, terrain);
  } else {
    return;
  }
  // These follow the order of kLabels, since the field number alone joins a caption to its value:
  // number 5 is the soldiers, under 兵力.
  const std::array<const std::string*, kFields> values{&sheet.name,     &sheet.major,    &sheet.wise,  &sheet.target,
                                                       &sheet.generals, &sheet.soldiers, &sheet.money, &sheet.terrain};
  for (int i = 0; i < kFields; ++i) SetText(fieldTmp[static_cast<size_t>(i)], *values[static_cast<size_t>(i)]);
  SetFace(faceLoader, sheet.faceGeneral);
}

// The place of a caption is its command number. InitPanel binds button i to OnMenuBtn(i) and
// CheckBtn reads enabled[i], so this order, the buttons and the command constants have to change
// together.
const std::array<const char*, kArmyCommands> ArmyMenuPanel::kLabels{"部队武将", "变更目标", "驻扎", "任命主帅",
                                                                    "任命军师", "隐蔽行军", "入城"};

void ArmyMenuPanel::OpenPanel() {
  PanelBase::OpenPanel();
  CheckBtn();
}

void ArmyMenuPanel::InitPanel() {
  for (int i = 0; i < kArmyCommands; ++i)
    if (engine::ui::Button* b = menuBtnList[static_cast<size_t>(i)].Get())
      b->onClick.AddListener([this, i] { OnMenuBtn(i); });
}

void ArmyMenuPanel::CheckBtn() {
  const ArmyCommands commands =
      CheckArmyCommands(World(), campaign::RoadGraph::Current(), army, PlayerName(), Ctrl().difficulty);
  enabled = commands.enabled;
  if (commands.cityId >= 0) cityId = commands.cityId;
  for (size_t i = 0; i < enabled.size(); ++i)
    if (engine::ui::Button* b = menuBtnList[i].Get()) {
      b->SetInteractable(enabled[i]);
      if (Text* t = ChildText(b->GetObject(), "Text")) t->SetColor(enabled[i] ? kWhite : kGrey);
    }
}

// Carries out one menu command. Past the hide command, a case either returns after opening the
// next window, which takes over, or breaks out of the switch and reaches Resume at the end, also
// when the wanted window is absent.
void ArmyMenuPanel::OnMenuBtn(int idx) {
  Click();
  if (!sceneView || idx < 0 || idx >= kArmyCommands || !enabled[static_cast<size_t>(idx)]) return;
  ArmyPanelBase* panel = sceneView->armyPanel.Get();
  // Asked before the record is read: army is a bare pointer, and it may point to an army that is
  // no longer in the world.
  if (!ArmyListed(World(), army)) {
    // The army left the map while its panel showed.
    if (panel) panel->ClosePanel();
    Resume(sceneView);
    return;
  }
  armyId = ArmyIndex(World(), army);
  // Hiding is settled by the flag alone, so it returns before the panel is closed and the map
  // resumed.
  if (idx == kHide) {
    army->Hide = 1;
    return;
  }
  if (panel) panel->ClosePanel();
  MapSceneController* ctrl = sceneView->sceneCtrl;
  switch (idx) {
    case kArmyGenerals:
      if (auto* list = dynamic_cast<CityMenu::ArmyGeneralPanel*>(sceneView->armyGeneralPanel.Get())) {
        list->SetArmy(armyId, army);
        list->OpenPanel();
        return;
      }
      break;
    case kChangeEnd:
      if (auto* picker = dynamic_cast<SelectEndPanel*>(sceneView->selectEndPanel.Get())) {
        picker->SetArmy(1, army);
        picker->OpenPanel();
        return;
      }
      break;
    case kHalt:
      if (ctrl) ctrl->Rules().SetGarrison(*army);
      break;
    case kArmyMajor:
    case kArmyWise: {
      auto& seat = idx == kArmyMajor ? sceneView->appointArmyMajorPanel : sceneView->appointArmyWisePanel;
      if (auto* appoint = dynamic_cast<AppointArmyPanel*>(seat.Get())) {
        appoint->SetArmy(armyId, army);
        appoint->OpenPanel();
        return;
      }
      break;
    }
    case kEnterCity: {
      if (cityId < 0 || cityId >= World().CityCount()) break;
      const data::InfoBean::City& city = World().GetCityInfo(cityId);
      // Free places in the city: a limit of 10 with 7 generals inside leaves 3. An army of 2 then
      // enters whole by the rules, one of 3 or more opens the picker, and with no place free the
      // command does nothing but resume the map.
      const int room = city.GeneralMax() - city.Generals.Count();
      if (room > 0 && static_cast<int>(army->Generals.size()) < room) {
        if (ctrl) ctrl->Rules().EnterCity(*army, cityId);
      } else if (room > 0) {
        if (auto* enter = dynamic_cast<EnterCityPanel*>(sceneView->enterCityPanel.Get())) {
          enter->SetArmy(cityId, armyId, army);
          enter->OpenPanel();
          return;
        }
      }
      break;
    }
    default: break;
  }
  Resume(sceneView);
}

// The index is looked up from the record again, as the army may have gone since it was set; then
// the panel closes and the map resumes. A band has no such check.
void ArmyPanel::OpenPanel() {
  if (army) {
    armyId = ArmyIndex(World(), army);
    if (armyId < 0) {
      ClosePanel();
      Resume(sceneView);
      return;
    }
  } else if (!boss) {
    return;
  }
  // Both halves get the record before they are opened below, because the info half reads it as
  // soon as it opens and the menu half works out its commands from it.
  for (ArmyPanelBase* half : std::initializer_list<ArmyPanelBase*>{armyMenuPanel.Get(), armyInfoPanel.Get()}) {
    if (!half) continue;
    if (army)
      half->SetArmy(armyId, army);
    else
      half->SetBoss(bossId, boss);
  }
  Show(blankObj, true);
  PanelBase::OpenPanel();
  if (ArmyMenuPanel* menu = armyMenuPanel.Get()) menu->OpenPanel();
  if (ArmyInfoPanel* info = armyInfoPanel.Get()) info->OpenPanel();
}

bool ArmyPanel::ClosePanel() {
  Show(blankObj, false);
  if (ArmyMenuPanel* menu = armyMenuPanel.Get()) menu->ClosePanel();
  if (ArmyInfoPanel* info = armyInfoPanel.Get()) info->ClosePanel();
  PanelBase::ClosePanel();
  return true;
}

// ---- The destination picker ----

void SelectEndPanel::OpenPanel() {
  if (!ArmyListed(World(), army)) {
    Resume(sceneView);
    return;
  }
  PanelBase::OpenPanel();
}

bool SelectEndPanel::ClosePanel() {
  PanelBase::ClosePanel();
  return true;
}

void SelectEndPanel::CloseAndResume() {
  ClosePanel();
  Resume(sceneView);
}

// Takes a city as the army's destination. A city out of range or one that no road reaches leaves
// the window open for another choice; a destination that is accepted closes it and resumes the
// map.
void SelectEndPanel::SetCity(int cityId) {
  data::Info& info = World();
  if (cityId < 0 || cityId >= info.CityCount()) return;
  if (!ArmyListed(info, army)) {
    CloseAndResume();
    return;
  }
  MapSceneController* ctrl = sceneView ? sceneView->sceneCtrl : nullptr;
  if (!ctrl) return;
  campaign::MapRules& rules = ctrl->Rules();
  const campaign::RoadGraph& roads = campaign::RoadGraph::Current();
  // A new destination from where it stands needs a road under the army; without one it marches anew.
  if (type == 1 && !army->End.empty() && !army->CurrentPoint.empty()) {
    if (!rules.ChangePath(cityId, *army)) return;  // no road reaches the city
    Click();
    CloseAndResume();
    return;
  }
  const int* start = info.cityIdx.Find(army->Start);
  if (!start) return;
  // The start city itself is let through without a route, because choosing it means going back in,
  // not marching.
  if (cityId != *start && roads.RouteRoads(*start, cityId).empty()) return;  // no road reaches the city
  Click();
  army->End = info.GetCityInfo(cityId).Name;
  // The same city at both ends puts the army back inside; otherwise the path has to be laid out
  // before the army is set running along it.
  if (army->End == army->Start) {
    rules.EnterCity(*army, *start);
  } else {
    rules.InitPathPoint(*army);
    rules.SetRunning(*army);
  }
  CloseAndResume();
}

// ---- The army's commander and strategist ----

void AppointArmyPanel::SetArmy(int idx, data::InfoBean::Army* record) {
  aIdx = idx;
  cIdx = -1;
  army = record;
  isExpedition = false;
}

// The other mode of the same window: the record is an army still being put together in a city, so
// it has a city index and no army index. SetArmy does the reverse, and isExpedition tells the
// later steps which one holds.
void AppointArmyPanel::SetExpedition(int cityIdx, data::InfoBean::Army* record) {
  aIdx = -1;
  cIdx = cityIdx;
  army = record;
  isExpedition = true;
}

std::string AppointArmyPanel::Announcement(CityMenu::Post post, const std::string& name) {
  return "命" + name + (post == CityMenu::Post::Governor ? "为主帅。" : "为军师。");
}

void AppointArmyPanel::OpenPanel() {
  if (!army) return;
  // A pending expedition is not looked up among the world's armies; it is checked against the
  // expedition panel when a general is picked.
  if (!isExpedition && !ArmyListed(World(), army)) {
    Resume(sceneView);
    return;
  }
  SetGeneralList();
  ShowList();
}

void AppointArmyPanel::SetGeneralList() {
  generalList.clear();
  data::Info& info = World();
  if (isExpedition) {
    if (!expedition || cIdx < 0 || cIdx >= info.CityCount()) return;
    const std::vector<int>& selected = expedition->selectIdx;
    for (const auto& [name, index] : info.GetCityInfo(cIdx).Generals)
      if (std::find(selected.begin(), selected.end(), index) != selected.end())
        generalList.push_back(&info.GetGeneralInfo(index));
    return;
  }
  if (!army) return;
  for (const std::string& name : army->Generals) generalList.push_back(&info.GetGeneralInfo(info.generalIdx.At(name)));
}

// Writes the picked general into the army's post and moves on. For an expedition the commander's
// window opens the strategist's, and the strategist's hands the army back to the expedition panel;
// for an army on the map the army panel reopens and the ruler announces the choice.
void AppointArmyPanel::OnSelectGeneral(int idx) {
  Click();
  data::Info& info = World();
  // The record must still be the one the window was opened for: the expedition's pending army,
  // compared by address, or an army listed in the world. Otherwise nothing is written.
  const bool current = isExpedition ? expedition && army && expedition->pending.get() == army : ArmyListed(info, army);
  if (!current || idx < 0 || idx >= info.GeneralCount()) {
    ClosePanel();
    if (!isExpedition) Resume(sceneView);
    return;
  }
  const std::string& name = info.GetGeneralInfo(idx).Name;
  (post_ == CityMenu::Post::Governor ? army->Major : army->Wise) = name;
  ClosePanel();
  if (isExpedition) {
    if (post_ == CityMenu::Post::Governor) {
      if (auto* wise = sceneView ? dynamic_cast<AppointArmyPanel*>(sceneView->appointArmyWisePanel.Get()) : nullptr) {
        wise->SetExpedition(cIdx, army);
        wise->OpenPanel();
      }
    } else {
      expedition->SetArmy(*army);
    }
    return;
  }
  if (ArmyPanelBase* panel = sceneView ? sceneView->armyPanel.Get() : nullptr) {
    panel->SetArmy(ArmyIndex(info, army), army);
    panel->OpenPanel();
  }
  campaign::CampaignHost& host = Ctrl().Host();
  // The callback closes the dialogue once the line is done. It holds the host by reference, so the
  // host has to live until then.
  host.SetKingDialogue(Announcement(post_, name), [&host] { host.CloseDialogue(); });
}

void AppointArmyPanel::ProvideData(Object& row, int index) {
  if (index < 0 || index >= RowCount()) return;
  const data::InfoBean::General& g = *generalList[static_cast<size_t>(index)];
  FillRow(row, g, kWhite);
  if (auto* button = row.GetBehaviour<engine::ui::Button>()) {
    // Sequence counts from 1 and the index from 0, so the general with Sequence 12 is index 11.
    // The listener keeps this index, not the row number, which depends on how the list is sorted.
    const int generalIndex = g.Sequence - 1;
    // A row can be filled again for another entry; an old listener left in place would pick the
    // former general as well.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, generalIndex] { OnSelectGeneral(generalIndex); });
  }
}

// ---- Entering a city ----

void EnterCityPanel::SetArmy(int c, int a, data::InfoBean::Army* record) {
  cityId = c;
  armyId = a;
  army = record;
  city = c >= 0 && c < World().CityCount() ? &World().GetCityInfo(c) : nullptr;
  enterCount = city ? city->GeneralMax() - city->Generals.Count() : 0;
}

void EnterCityPanel::OpenPanel() {
  if (!city || !ArmyListed(World(), army)) {
    Resume(sceneView);
    return;
  }
  SetGeneralList();
  ShowList();
  Refresh();
}

void EnterCityPanel::InitPanel() {
  GeneralPickerPanel::InitPanel();
  if (engine::ui::Button* over = overBtn.Get()) over->onClick.AddListener([this] { OnOverBtn(); });
}

// Clears the choice and the places, so the panel needs a new SetArmy before it is opened again;
// with enterCount at 0 clicks on generals change nothing.
bool EnterCityPanel::ClosePanel() {
  GeneralPickerPanel::ClosePanel();
  selectIdx.clear();
  enterCount = 0;
  return true;
}

void EnterCityPanel::SetGeneralList() {
  generalList.clear();
  if (!army) return;
  data::Info& info = World();
  for (const std::string& name : army->Generals) generalList.push_back(&info.GetGeneralInfo(info.generalIdx.At(name)));
}

void EnterCityPanel::Refresh() {
  SetText(numTmp, PlacesText(enterCount - static_cast<int>(selectIdx.size())));
  if (engine::ui::Button* over = overBtn.Get()) {
    over->SetInteractable(!selectIdx.empty());
    if (Text* t = ChildText(over->GetObject(), "Text")) t->SetColor(selectIdx.empty() ? kGrey : kWhite);
  }
}

void EnterCityPanel::OnSelectGeneral(int idx) {
  Click();
  if (enterCount <= 0) return;
  ToggleEntry(selectIdx, idx, enterCount);
  Refresh();
  // The highlight is set in ProvideData from selectIdx, so the rows on screen have to be filled
  // again.
  if (engine::ui::ListView* list = scrollViewV.Get()) list->RefreshShown();
}

// Moves the chosen generals into the city. An army left with no generals is dissolved; one that
// keeps some returns to its panel, so of 3 generals 2 may enter and the last stays in the field.
void EnterCityPanel::OnOverBtn() {
  Click();
  data::Info& info = World();
  if (!ArmyListed(info, army) || !city) {
    ClosePanel();
    Resume(sceneView);
    return;
  }
  if (selectIdx.empty()) return;
  // Done before ClosePanel, which empties selectIdx; afterwards there would be nobody left to
  // move.
  const bool taken = EnterChosen(info, cityId, *army, selectIdx);
  if (taken)
    if (Map2D* map = Map2D::Instance()) map->SetCity(cityId);
  ClosePanel();
  if (army->Generals.empty()) {
    // The money goes to the city while the record still exists. RemoveArmy then takes the army
    // away, and the pointer is dropped so that nothing here reads it later.
    campaign::BringMoneyIn(*city, *army);
    Ctrl().RemoveArmy(*army);
    army = nullptr;
    Resume(sceneView);
    return;
  }
  if (ArmyPanelBase* panel = sceneView ? sceneView->armyPanel.Get() : nullptr) {
    panel->SetArmy(ArmyIndex(info, army), army);
    panel->OpenPanel();
  }
}

void EnterCityPanel::ProvideData(Object& row, int index) {
  if (index < 0 || index >= RowCount()) return;
  const data::InfoBean::General& g = *generalList[static_cast<size_t>(index)];
  const int generalIndex = g.Sequence - 1;
  const bool chosen = std::find(selectIdx.begin(), selectIdx.end(), generalIndex) != selectIdx.end();
  FillRow(row, g, chosen ? kYellow : kWhite);
  if (Object* tog = row.Find("SelectTog"))
    if (auto* toggle = tog->GetBehaviour<engine::ui::Toggle>()) toggle->SetIsOn(chosen);
  if (auto* button = row.GetBehaviour<engine::ui::Button>()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, generalIndex] { OnSelectGeneral(generalIndex); });
  }
}

// ---- Finding a general ----

const std::array<const char*, FindPanel::kFields> FindPanel::kLabels{"城池", "武将", "人口", "城防", "后备兵", "金钱"};

// Starts on the first general, or on -1 for an empty list, which blanks the portrait and the
// fields.
void FindPanel::OpenPanel() {
  SetGeneralList();
  ShowList();
  if (ui::Common::SmallMapPanel* map = smallMapPanel.Get()) map->OpenPanel();
  SetGeneral(generalList.empty() ? -1 : generalList.front());
}

bool FindPanel::ClosePanel() {
  Show(blankObj, false);
  if (ui::Common::SmallMapPanel* map = smallMapPanel.Get()) map->ClosePanel();
  PanelBase::ClosePanel();
  return true;
}

void FindPanel::SetGeneralList() { generalList = PlayerGenerals(World(), PlayerName()); }

void FindPanel::SetGeneralInfo(int idx) {
  SetGeneral(idx);
  if (ui::Common::SmallMapPanel* map = smallMapPanel.Get()) map->SetKing(World().PlayerKing);
}

bool FindPanel::ShowsArmyNote() const {
  const Object* note = armyObj.Get();
  return note && note->activeSelf();
}

void FindPanel::SetGeneral(int idx) {
  data::Info& info = World();
  if (generalList.empty() || idx < 0 || idx >= info.GeneralCount()) {
    SetFace(faceLoader, -1);
    for (const auto& field : fieldTmp) SetText(field, "");
    shownGeneral = -1;
    return;
  }
  shownGeneral = idx;
  SetFace(faceLoader, idx);
  const data::InfoBean::General& general = info.GetGeneralInfo(idx);
  // No city means he is with an army, so the note takes the place of the captions and figures, and
  // there are no city values to fill in.
  const bool withArmy = general.City.empty();
  Show(armyObj, withArmy);
  Show(titleObj, !withArmy);
  Show(infoObj, !withArmy);
  if (withArmy) return;
  // A city missing from the ruler's table keeps the figures shown before.
  const int* c = info.PlayerInfo().Cities.Find(general.City);
  if (!c || *c < 0 || *c >= info.CityCount()) return;
  const data::InfoBean::City& city = info.GetCityInfo(*c);
  // In the order of kLabels. The reserve shows both numbers, such as 1200/5000 for 1200 men of at
  // most 5000.
  const std::array<std::string, kFields> values{
      city.Name,
      std::to_string(city.Generals.Count()),
      std::to_string(city.Population),
      std::to_string(city.Defense),
      std::to_string(city.Reservist) + "/" + std::to_string(city.ReservistMax()),
      std::to_string(city.Money)};
  for (int i = 0; i < kFields; ++i) SetText(fieldTmp[static_cast<size_t>(i)], values[static_cast<size_t>(i)]);
}

// Leads to the general's city or army: the window closes, the camera moves there if the place is
// known, and the matching panel opens. A general found in neither leaves the window open.
void FindPanel::OnSelectGeneral(int idx) {
  Click();
  data::Info& info = World();
  if (idx < 0 || idx >= info.GeneralCount() || !sceneView) return;
  const data::InfoBean::General& general = info.GetGeneralInfo(idx);
  MapSceneController* ctrl = sceneView->sceneCtrl;
  if (!general.City.empty()) {
    const int* c = info.cityIdx.Find(general.City);
    if (!c) return;
    ClosePanel();
    const campaign::RoadGraph& roads = campaign::RoadGraph::Current();
    // HasCity comes before the position is read, since cityPos is indexed by city; without it the
    // camera stays and the city panel opens all the same.
    if (ctrl && roads.HasCity(*c)) ctrl->CentreCamera(roads.cityPos[static_cast<size_t>(*c)]);
    if (ui::PanelBase* panel = sceneView->cityPanel.Get()) panel->OpenPanel(*c);
    return;
  }
  data::InfoBean::Army* army = ArmyOfGeneral(info, general.Name);
  if (!army) return;
  ClosePanel();
  if (ArmyItem* marker = MarkerOf(*army); ctrl && marker) {
    const engine::Vec3 p = marker->GetObject().localPosition();
    ctrl->CentreCamera({p.x, p.y});
  }
  if (ArmyPanelBase* panel = sceneView->armyPanel.Get()) {
    panel->SetArmy(ArmyIndex(info, army), army);
    panel->OpenPanel();
  }
}

void FindPanel::ProvideData(Object& row, int index) {
  ProvideRow(
      row, index, RowCount(),
      [this](ui::ScrollItemBase& item) {
        item.Init11([this](int g) { OnSelectGeneral(g); }, [this](int g) { SetGeneralInfo(g); });
      },
      [this, index](ui::ScrollItemBase& item) { item.SetItem1(generalList[static_cast<size_t>(index)]); });
}

// ---- Building ----

namespace {

// Builds the shared frame of a window: a root, an optional backdrop handed out through blank, and
// the box with its caption. The caption sits 24 below the upper edge, so a box 520 high puts it at
// 236. The root is returned; callers reach the box through Box(root).
Object* Dialog(Object* canvas, const char* name, engine::Vec2 at, engine::Vec2 size, const char* caption,
               engine::Handle<Object>& blank, bool backdrop = true) {
  Object* root = &Widgets::CreateRect(canvas, name, {0, 0}, {1260, 600})->GetObject();
  if (backdrop) blank = &Widgets::CreateBackdrop(root, "BlankObj", {0, 0, 0, 0.35f})->GetObject();
  engine::ui::Image* box = Widgets::CreatePanel(root, "Box", at, size, kPanelColor);
  if (caption)
    Widgets::CreateText(&box->GetObject(), "Caption", {0, size.y / 2 - 24}, {size.x - 20, 36}, caption, 26, kGold);
  return root;
}

void BuildArmy(Object* canvas, MapSceneView& view) {
  Object* root = &Widgets::CreateRect(canvas, "ArmyPanel", {0, 0}, {1260, 600})->GetObject();
  auto* panel = root->AddBehaviour<ArmyPanel>();
  panel->sceneView = &view;
  panel->blankObj = &Widgets::CreateBackdrop(root, "BlankObj", {0, 0, 0, 0.3f})->GetObject();

  engine::ui::Image* infoBox = Widgets::CreatePanel(root, "ArmyInfoPanel", {-150, 0}, {420, 460}, kPanelColor);
  Object* infoObj = &infoBox->GetObject();
  auto* info = infoObj->AddBehaviour<ArmyInfoPanel>();
  info->faceLoader = PanelKit::FramedFace(infoObj, {-120, 130}, {130, 160});
  info->fieldTmp[0] = Widgets::CreateText(infoObj, "NameTmp", {70, 180}, {240, 44}, "", 30, kGold);
  PanelKit::FieldRows(infoObj, ArmyInfoPanel::kLabels, info->fieldTmp, 2, 150, 20);
  infoObj->SetActive(false);
  panel->armyInfoPanel = info;

  engine::ui::Image* menuBox = Widgets::CreatePanel(root, "ArmyMenuPanel", {220, 0}, {220, 500}, kPanelColor);
  auto* menu = menuBox->GetObject().AddBehaviour<ArmyMenuPanel>();
  menu->sceneView = &view;
  PanelKit::MenuColumn(&menuBox->GetObject(), ArmyMenuPanel::kLabels, menu->menuBtnList);
  menuBox->GetObject().SetActive(false);
  panel->armyMenuPanel = menu;
  root->SetActive(false);
  view.armyPanel = panel;
}

void BuildSelectEnd(Object* canvas, MapSceneView& view) {
  // No backdrop: the map under the picker takes the taps and the drags.
  Object* root = &Widgets::CreateRect(canvas, "SelectEndPanel", {0, 0}, {1260, 600})->GetObject();
  auto* panel = root->AddBehaviour<SelectEndPanel>();
  panel->sceneView = &view;
  engine::ui::Image* hint = Widgets::CreatePanel(root, "SelectEndItem", {0, 240}, {360, 56}, kPanelColor);
  Widgets::CreateText(&hint->GetObject(), "Text", {0, 0}, {340, 50}, "请点击目的地城池", 26, kGold)
      ->SetRaycastTarget(false);
  hint->GetObject().AddBehaviour<ui::SelectEndItem>();
  panel->selectEndItem = &hint->GetObject();
  root->SetActive(false);
  view.selectEndPanel = panel;
}

// Dresses the list's row template. The text columns start at x -385 and stand 110 apart, so C1 is
// at -275; BuildSortedList places its sort buttons by the same sum, and both must move together.
Object* ListRow(engine::ui::ListView* list, bool toggle) {
  list->SetSpacing(4);
  Object* row = list->rowTemplate();
  row->AddBehaviour<engine::ui::Image>()->SetColor(kRowColor);
  row->AddBehaviour<engine::ui::Button>();
  row->AddBehaviour<CityMenu::RowHover>();
  if (toggle) {
    Object* tog = &Widgets::CreatePanel(row, "SelectTog", {-428, 0}, {24, 24}, {0.2f, 0.18f, 0.15f, 1})->GetObject();
    tog->GetBehaviour<engine::ui::Image>()->SetRaycastTarget(false);
    engine::ui::Image* mark = Widgets::CreatePanel(tog, "Checkmark", {}, {16, 16}, {1, 0.85f, 0.2f, 1});
    mark->SetRaycastTarget(false);
    auto* t = tog->AddBehaviour<engine::ui::Toggle>();
    t->SetGraphic(&mark->GetObject());
    // The tick is for show: it takes no input of its own, and the click belongs to the row's
    // button.
    t->SetInteractable(false);
  }
  for (int c = 0; c < CityMenu::GeneralPickerPanel::kColumns; ++c)
    Widgets::CreateText(row, "C" + std::to_string(c), {-385 + static_cast<float>(c) * 110, 0}, {108, 36}, "", 20)
        ->SetRaycastTarget(false);
  return row;
}

template <class Panel>
Panel* BuildSortedList(Object* canvas, MapSceneView& view, const char* name, const char* caption, bool toggle) {
  engine::Handle<Object> blank;
  Object* root = Dialog(canvas, name, {0, 0}, {900, 520}, caption, blank);
  auto* panel = root->AddBehaviour<Panel>();
  panel->blankObj = blank;
  panel->sceneView = &view;
  for (int c = 0; c < CityMenu::GeneralPickerPanel::kColumns; ++c)
    panel->sortBtnList[static_cast<size_t>(c)] = Widgets::CreateButton(
        Box(root), "SortBtn" + std::to_string(c), {-385 + static_cast<float>(c) * 110, 200}, {100, 36},
        CityMenu::GeneralPickerPanel::kColumnLabels[static_cast<size_t>(c)], kButtonColor);
  // The list hangs from y 170. With 420 it reaches down to -250; with ticks it is 360 high and
  // ends at -190, above the places text and the confirm button that the enter-city window puts at
  // -230.
  const float height = toggle ? 360 : 420;
  engine::ui::ListView* list = Widgets::CreateListView(Box(root), "List", {0, 170 - height / 2}, {880, height}, 40);
  ListRow(list, toggle);
  panel->scrollViewV = list;
  root->SetActive(false);
  return panel;
}

void BuildFind(Object* canvas, MapSceneView& view) {
  engine::Handle<Object> blank;
  Object* root = Dialog(canvas, "FindPanel", {-400, 0}, {320, 540}, "寻找武将", blank);
  auto* panel = root->AddBehaviour<FindPanel>();
  panel->blankObj = blank;
  panel->sceneView = &view;
  engine::ui::ListView* list = Widgets::CreateListView(Box(root), "List", {0, -24}, {290, 460}, 40);
  list->SetSpacing(4);
  Object* row = list->rowTemplate();
  row->AddBehaviour<engine::ui::Image>()->SetColor(kRowColor);
  row->AddBehaviour<engine::ui::Button>();
  row->AddBehaviour<ui::ScrollItem::GeneralScrollItem>();
  Widgets::CreateText(row, "Name", {0, 0}, {240, 36}, "", 22)->SetRaycastTarget(false);
  panel->scrollViewV = list;

  // Where the general under the pointer is.
  Object* info = &Widgets::CreatePanel(root, "FindInfoPanel", {-40, 0}, {360, 540}, kPanelColor)->GetObject();
  panel->faceLoader = PanelKit::FramedFace(info, {0, 150}, {130, 160});
  Object* title = &Widgets::CreateRect(info, "TitleObj", {-80, -90}, {120, 260})->GetObject();
  Object* values = &Widgets::CreateRect(info, "InfoObj", {70, -90}, {180, 260})->GetObject();
  // Rows run downwards 42 apart, the first at y 105 and the sixth at -105. Captions and values
  // share these heights in two groups, so SetGeneral can hide both and show the army note instead.
  for (int i = 0; i < FindPanel::kFields; ++i) {
    const float y = 105 - static_cast<float>(i) * 42;
    Widgets::CreateText(title, std::string("Label") + std::to_string(i), {0, y}, {110, 34},
                        FindPanel::kLabels[static_cast<size_t>(i)], 22, kGold, Text::Alignment::MiddleLeft);
    panel->fieldTmp[static_cast<size_t>(i)] =
        Widgets::CreateText(values, std::string("Field") + std::to_string(i), {0, y}, {170, 34}, "", 22, kWhite,
                            Text::Alignment::MiddleLeft);
  }
  panel->titleObj = title;
  panel->infoObj = values;
  Text* note = Widgets::CreateText(info, "ArmyObj", {0, -60}, {320, 40}, "该武将正在部队中", 24, kGold);
  panel->armyObj = &note->GetObject();
  note->GetObject().SetActive(false);

  // The mini-map with the player's cities lit.
  const engine::Vec2 size{440, 370};
  Object* smallObj = &Widgets::CreatePanel(root, "SmallMapPanel", {380, 0}, size, kPanelColor)->GetObject();
  auto* small = ui::Common::SmallMapPanel::Fill(*smallObj, size, static_cast<int>(Ctrl().MapSize().size()));
  panel->smallMapPanel = small;
  root->SetActive(false);
  view.findPanel = panel;
}

}  // namespace

// Builds the windows hidden and stores them in the view. The expedition panel has to be in the
// view already: its pointer is read here once, and without it the appoint windows have nobody to
// list for an expedition.
void BuildArmyPanels(Object* canvas, MapSceneView& view) {
  BuildArmy(canvas, view);
  BuildSelectEnd(canvas, view);
  auto* expedition = dynamic_cast<CityMenu::ExpeditionPanel*>(view.expeditionPanel.Get());
  auto* major = BuildSortedList<AppointArmyMajorPanel>(canvas, view, "AppointArmyMajorPanel", "任命主帅", false);
  auto* wise = BuildSortedList<AppointArmyWisePanel>(canvas, view, "AppointArmyWisePanel", "任命军师", false);
  major->expedition = wise->expedition = expedition;
  view.appointArmyMajorPanel = major;
  view.appointArmyWisePanel = wise;
  // The lambdas hold handles and test them, so a panel that is gone reads as not an expedition.
  engine::Handle<AppointArmyPanel> majorHandle(major), wiseHandle(wise);
  view.appointArmyMajorIsExpedition = [majorHandle] {
    const AppointArmyPanel* p = majorHandle.Get();
    return p && p->isExpedition;
  };
  view.appointArmyWiseIsExpedition = [wiseHandle] {
    const AppointArmyPanel* p = wiseHandle.Get();
    return p && p->isExpedition;
  };
  auto* enter = BuildSortedList<EnterCityPanel>(canvas, view, "EnterCityPanel", "入城", true);
  Object* box = enter->GetObject().Find("Box");
  enter->numTmp = Widgets::CreateText(box, "NumTmp", {-250, -230}, {300, 36}, "", 22, kGold);
  enter->overBtn = Widgets::CreateButton(box, "OverBtn", {300, -230}, {140, 44}, "入城", kButtonColor);
  view.enterCityPanel = enter;
  BuildFind(canvas, view);
}

}  // namespace MapScene
