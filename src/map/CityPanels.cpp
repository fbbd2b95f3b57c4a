/*
 * Builds the city screen of the map and runs its dialogs: a summary beside a command menu, the
 * autonomy choice, lists of generals and the store. The Build functions create the widgets hidden
 * and store each panel in a seat of the scene view, through which the panels later find one
 * another. Opening with a city index fetches the record, fills the panel's own state and then
 * pushes it to the widgets. Clicks go to rule functions that change the city record, after which
 * the affected texts or rows are refreshed. List panels act as data sources whose rows are filled
 * on request.
 */
#include "map/CityPanels.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "map/ConscriptionPanel.h"
#include "map/MapScene.h"
#include "map/PanelKit.h"
#include "ui/assets/JewelLoader.h"
#include "ui/assets/Sound.h"
#include "ui/hub/GeneralScreen.h"
#include "ui/hub/Misc.h"

namespace MapScene {

namespace {

using namespace PanelKit;

using engine::Color;
using engine::Object;
using engine::ui::Text;
using engine::ui::Widgets;

// The caption is looked up as a child named "Text", so a button without such a child keeps its
// look. A null button is ignored, which lets callers pass an unset handle's result directly.
void SetLabel(engine::ui::Button* button, const std::string& text, Color color = kWhite) {
  if (!button) return;
  if (Text* t = ChildText(button->GetObject(), "Text")) {
    t->SetText(text);
    t->SetColor(color);
  }
}

void Click() { ui::Sound::Instance().SetMouseSound(); }

data::Info& World() { return data::Info::Instance(); }

const std::string& PlayerName() { return World().PlayerInfo().Name; }

// The text goes to the campaign host as a king's dialogue, and the callback given with it closes
// that dialogue through the same host.
void Announce(const std::string& text) {
  campaign::CampaignHost& host = campaign::Controller::Instance().Host();
  host.SetKingDialogue(text, [&host] { host.CloseDialogue(); });
}

}  // namespace

// ---- The city panel ----

const std::array<const char*, CityInfoPanel::kFields> CityInfoPanel::kLabels{
    "城池", "君主", "太守", "军师", "武将", "城防", "兵力", "人口", "后备兵", "金钱", "委任"};

// The record pointer must be set before SetInfo runs, since SetInfo returns at once without a
// city. The pointer is fetched again at each opening with an index.
void CityInfoPanel::OpenPanel(int idx) {
  cIdx = idx;
  city = &World().GetCityInfo(idx);
  PanelBase::OpenPanel();
  SetInfo();
}

// Rebuilds the whole summary from the live city record, so it can be called again while the panel
// is open; AutonomyPanel does this after a change of mode.
void CityInfoPanel::SetInfo() {
  if (!city) return;
  summary = CityMenu::Summarize(*city, PlayerName(), campaign::Controller::Instance().difficulty, World().generalIdx);
  // The order must match kLabels, because value i is written to text i. The pointers lead into the
  // summary member, which outlives this call.
  const std::array<const std::string*, kFields> values{
      &summary.name,     &summary.king,       &summary.major,      &summary.wise,  &summary.generals, &summary.defense,
      &summary.soldiers, &summary.population, &summary.reservists, &summary.money, &summary.autonomy};
  for (int i = 0; i < kFields; ++i)
    if (Text* t = fieldTmp[static_cast<size_t>(i)].Get()) t->SetText(*values[static_cast<size_t>(i)]);
  // A negative faceGeneral means there is no governor's portrait to show. The loader is then
  // cleared, or the face of the city viewed before would remain.
  if (ui::Loader::FaceLoader* face = faceLoader.Get()) {
    if (summary.faceGeneral >= 0)
      face->SetGeneral(summary.faceGeneral);
    else
      face->Clear();
  }
}

// The order is the command index: CheckBtn, OnMenuBtn and the rules' enabled flags use the same
// positions, so a new or moved command must change in all of them.
const std::array<const char*, CityMenu::kCommands> CityMenuPanel::kLabels{"出征",     "征兵", "任命太守", "任命军师",
                                                                          "城中武将", "委任", "商店"};

void CityMenuPanel::OpenPanel(int idx) {
  cIdx = idx;
  city = &World().GetCityInfo(idx);
  PanelBase::OpenPanel();
  CheckBtn();
}

// Each listener captures its own copy of i, so the button at position i reports command i.
void CityMenuPanel::InitPanel() {
  for (int i = 0; i < CityMenu::kCommands; ++i)
    if (engine::ui::Button* b = menuBtnList[static_cast<size_t>(i)].Get())
      b->onClick.AddListener([this, i] { OnMenuBtn(i); });
}

// Combines two conditions for each command: the rules must allow it for this city and player, and
// its dialog must exist in the scene. The result is kept in enabled, which OnMenuBtn checks again
// before acting.
void CityMenuPanel::CheckBtn() {
  if (!city) return;
  enabled = CityMenu::CommandsEnabled(*city, PlayerName());
  // A command whose dialog is not in the game stays off.
  const std::array<ui::PanelBase*, CityMenu::kCommands> dialogs{
      sceneView ? sceneView->expeditionPanel.Get() : nullptr,
      sceneView ? sceneView->conscriptionPanel.Get() : nullptr,
      sceneView ? sceneView->appointCityMajorPanel.Get() : nullptr,
      sceneView ? sceneView->appointCityWisePanel.Get() : nullptr,
      sceneView ? sceneView->cityGeneralPanel.Get() : nullptr,
      sceneView ? sceneView->autonomyPanel.Get() : nullptr,
      sceneView ? sceneView->storePanel.Get() : nullptr};
  for (size_t i = 0; i < enabled.size(); ++i) {
    // This can only switch a command off, never on, so the rules' refusals stand.
    if (!dialogs[i]) enabled[i] = false;
    if (engine::ui::Button* b = menuBtnList[i].Get()) {
      b->SetInteractable(enabled[i]);
      SetLabel(b, kLabels[i], enabled[i] ? kWhite : kGrey);
    }
  }
}

// Autonomy opens on top of the city panel, which stays visible; the other commands close the city
// panel first and then open their own dialog for the same city.
void CityMenuPanel::OnMenuBtn(int idx) {
  Click();
  if (!sceneView) return;
  // While the autonomy dialog is open the menu beneath it takes no commands, though the click
  // sound still plays.
  if (ui::PanelBase* autonomy = sceneView->autonomyPanel.Get(); autonomy && autonomy->IsOpen()) return;
  // The range test must come before the array access, as the index is used unchecked in enabled
  // and seats afterwards.
  if (idx < 0 || idx >= CityMenu::kCommands || !enabled[static_cast<size_t>(idx)]) return;
  if (idx == CityMenu::kAutonomy) {
    // The handle needs no null test here: CheckBtn leaves this command disabled when the dialog is
    // absent, and the line above has already turned disabled commands away.
    sceneView->autonomyPanel->OpenPanel(cIdx);
    return;
  }
  if (ui::PanelBase* panel = sceneView->cityPanel.Get()) panel->ClosePanel();
  // Positions follow the command index. The autonomy slot is null because that command has already
  // returned above.
  engine::Handle<ui::PanelBase>* seats[] = {&sceneView->expeditionPanel,
                                            &sceneView->conscriptionPanel,
                                            &sceneView->appointCityMajorPanel,
                                            &sceneView->appointCityWisePanel,
                                            &sceneView->cityGeneralPanel,
                                            nullptr,
                                            &sceneView->storePanel};
  // cIdx is this menu's own copy of the city index, so it is still valid after the city panel has
  // been closed.
  if (ui::PanelBase* dialog = seats[idx] ? seats[idx]->Get() : nullptr) dialog->OpenPanel(cIdx);
}

// Opens the backdrop and itself before its two children, and hands both the same index, so the
// menu and the summary describe one city. Calling it again re-evaluates the buttons and texts.
void CityPanel::OpenPanel(int idx) {
  cIdx = idx;
  city = &World().GetCityInfo(idx);
  Show(blankObj, true);
  PanelBase::OpenPanel();
  if (CityMenuPanel* menu = cityMenuPanel.Get()) menu->OpenPanel(idx);
  if (CityInfoPanel* info = cityInfoPanel.Get()) info->OpenPanel(idx);
}

// Goes through the full opening with the remembered index, so changes made in a dialog, such as a
// new governor, appear on return. Before any city has been chosen the index is -1 and nothing
// opens.
void CityPanel::OpenPanel() {
  if (cIdx != -1) OpenPanel(cIdx);
}

// Closes the menu and the summary explicitly, the counterpart of OpenPanel, which opens both. cIdx
// is left alone for the reopening without an index.
bool CityPanel::ClosePanel() {
  Show(blankObj, false);
  if (CityMenuPanel* menu = cityMenuPanel.Get()) menu->ClosePanel();
  if (CityInfoPanel* info = cityInfoPanel.Get()) info->ClosePanel();
  PanelBase::ClosePanel();
  return true;
}

namespace CityMenu {

// ---- Rows ----

void RowHover::OnPointerEnter(engine::ui::PointerEvent&) { SetColor({1, 0, 0, 1}); }

void RowHover::OnPointerExit(engine::ui::PointerEvent&) { SetColor(kWhite); }

// Colours only direct children that carry a text; deeper descendants keep their colour.
void RowHover::SetColor(Color color) {
  for (int i = 0; i < GetObject().childCount(); ++i)
    if (Text* t = GetObject().child(i)->GetBehaviour<Text>()) t->SetColor(color);
}

// ---- Autonomy ----

const std::array<const char*, kAutonomyButtons> AutonomyPanel::kLabels{"全部搜索", "全部开发", "搜索开发交替",
                                                                       "随机行动", "取消委任"};

// The colours are set last because they depend on the mode stored in the freshly fetched city
// record.
void AutonomyPanel::OpenPanel(int idx) {
  cIdx = idx;
  city = &World().GetCityInfo(idx);
  Show(blankObj, true);
  PanelBase::OpenPanel();
  SetColor();
}

void AutonomyPanel::InitPanel() {
  for (int i = 0; i < kAutonomyButtons; ++i)
    if (engine::ui::Button* b = menuBtnList[static_cast<size_t>(i)].Get())
      b->onClick.AddListener([this, i] { OnMenuBtn(i); });
}

bool AutonomyPanel::ClosePanel() {
  Show(blankObj, false);
  PanelBase::ClosePanel();
  return true;
}

// Relabels all the buttons, so the former mark returns to white in the same pass. For example, a
// stored mode of 3 marks button 2, while mode 0 gives -1 and leaves every button white.
void AutonomyPanel::SetColor() {
  marked = city ? MarkedAutonomyButton(city->Autonomy) : -1;
  for (int i = 0; i < kAutonomyButtons; ++i)
    SetLabel(menuBtnList[static_cast<size_t>(i)].Get(), kLabels[static_cast<size_t>(i)],
             i == marked ? kYellow : kWhite);
}

// Writes the mode to the city straight away and keeps the dialog open, so the player sees the mark
// move and may choose again.
void AutonomyPanel::OnMenuBtn(int idx) {
  Click();
  if (!city || idx < 0 || idx >= kAutonomyButtons) return;
  city->Autonomy = AutonomyModeOf(idx);
  SetColor();
  if (sceneView)
    if (auto* panel = dynamic_cast<CityPanel*>(sceneView->cityPanel.Get()))
      if (CityInfoPanel* info = panel->cityInfoPanel.Get()) info->SetInfo();
}

// ---- Lists ----

int ListPanelBase::Count() const { return RowCount(); }

// Only passes the new row count to the list. Callers whose rows change while the count may stay
// equal also call RefreshShown.
void ListPanelBase::RefreshScrollView() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->SetCount(RowCount());
}

// An empty list is skipped, as it has no row 0 to scroll to.
void ListPanelBase::ScrollToFirst() {
  if (engine::ui::ListView* list = scrollViewV.Get(); list && RowCount() > 0) list->ScrollTo(0);
}

// Derived panels must fill their data before calling this, because the row count is read here and
// the list may ask for rows.
void ListPanelBase::ShowList() {
  Show(blankObj, true);
  // Read before the base class opens the panel, so the choice below rests on the state before this
  // opening.
  const bool first = FirstOpen();
  PanelBase::OpenPanel();
  engine::ui::ListView* list = scrollViewV.Get();
  if (!list) return;
  if (first) {
    // The first opening registers this panel as the list's data source; later ones only update the
    // count and return to the top.
    list->Init(this, RowCount());
  } else {
    RefreshScrollView();
    ScrollToFirst();
  }
}

// ---- Appointments ----

const std::array<const char*, GeneralPickerPanel::kColumns> GeneralPickerPanel::kColumnLabels{
    "姓名", "等级", "武力", "智力", "体力", "技力", "兵种", "兵力"};

void GeneralPickerPanel::InitPanel() {
  for (int i = 0; i < kColumns; ++i)
    if (engine::ui::Button* b = sortBtnList[static_cast<size_t>(i)].Get())
      b->onClick.AddListener([this, i] { OnSortBtn(i); });
}

bool GeneralPickerPanel::ClosePanel() {
  Show(blankObj, false);
  PanelBase::ClosePanel();
  return true;
}

// Sorts the pointers and not the records, so the city's own order of generals is untouched. The
// count stays the same, therefore the visible rows are refreshed explicitly to show the new order.
void GeneralPickerPanel::OnSortBtn(int idx) {
  SortGenerals(generalList, idx);
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->RefreshShown();
  ScrollToFirst();
}

// Rebuilds the list at each opening, which also drops the sorting chosen last time.
void AppointCityPanel::OpenPanel(int idx) {
  cIdx = idx;
  city = &World().GetCityInfo(idx);
  SetGeneralList();
  ShowList();
}

// Stores pointers to the world's general records, so row texts read current values. Without a city
// the list ends up empty.
void AppointCityPanel::SetGeneralList() {
  generalList.clear();
  if (!city) return;
  for (const auto& [name, index] : city->Generals) generalList.push_back(&World().GetGeneralInfo(index));
}

// Takes the index of a general in the world data, not a row number. The appointment is made first,
// then the picker closes, the city panel reopens with the new name, and the announcement comes
// last.
void AppointCityPanel::OnSelectGeneral(int idx) {
  Click();
  if (!city) return;
  const std::string text = Appoint(*city, World().GetGeneralInfo(idx), post_);
  ClosePanel();
  if (sceneView)
    if (ui::PanelBase* panel = sceneView->cityPanel.Get()) panel->OpenPanel();
  Announce(text);
}

// Entry c belongs to column c of kColumnLabels. If the general's arms type is not in the index,
// its cell is built from an empty name and the other cells are unaffected.
std::array<std::string, AppointCityPanel::kColumns> AppointCityPanel::RowTexts(const data::InfoBean::General& g) {
  std::string arms;
  if (const int* type = World().forceSimpleIdx.Find(g.UseForce)) arms = World().GetForceInfo(*type).Name;
  return {campaign::Controller::AddTextLength(g.Name),
          std::to_string(g.Level),
          std::to_string(g.STR()),
          std::to_string(g.INT()),
          std::to_string(g.HP),
          std::to_string(g.MP),
          campaign::Controller::AddTextLength(arms),
          TroopsText(g)};
}

// Called for one row at a time with a position in the sorted list; a position outside the list
// leaves the row as it is.
void AppointCityPanel::ProvideData(engine::Object& row, int index) {
  if (index < 0 || index >= RowCount()) return;
  const data::InfoBean::General& g = *generalList[static_cast<size_t>(index)];
  const std::array<std::string, kColumns> texts = RowTexts(g);
  for (int c = 0; c < kColumns; ++c)
    if (Text* t = ChildText(row, "C" + std::to_string(c))) t->SetText(texts[static_cast<size_t>(c)]);
  if (auto* button = row.GetBehaviour<engine::ui::Button>()) {
    // Sequence counts from 1 and the world index from 0, so a general with Sequence 12 is index
    // 11. Using it instead of the row position keeps the click correct after sorting.
    const int generalIndex = g.Sequence - 1;
    // Rows are recycled, so the earlier listener must go; otherwise one click would also select
    // the general this row showed before.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, generalIndex] { OnSelectGeneral(generalIndex); });
  }
}

// ---- The generals of a city or an army ----

void GeneralListPanel::OnSelectGeneral(int idx) {
  Click();
  browser.Select(idx);
  ClosePanel();
  ui::Misc* hub = ui::Misc::Instance();
  ui::GeneralScreen* screen = hub ? hub->generalPanel.Get() : nullptr;
  if (!screen) return;
  screen->OpenPanel(idx);
  // The two callbacks refer to this panel, whose browser keeps the list and position after the
  // panel has closed.
  screen->SetButton([this] { OnLast(); }, [this] { OnNext(); });
}

// At the first general the browser refuses to move and the screen is left unchanged; there is no
// wrap to the end.
void GeneralListPanel::OnLast() {
  if (!browser.Last()) return;
  if (ui::Misc* hub = ui::Misc::Instance())
    if (ui::GeneralScreen* screen = hub->generalPanel.Get()) screen->RefreshPanel(browser.selectGeneralIdx);
}

// Mirrors OnLast at the other end: past the last general nothing is refreshed.
void GeneralListPanel::OnNext() {
  if (!browser.Next()) return;
  if (ui::Misc* hub = ui::Misc::Instance())
    if (ui::GeneralScreen* screen = hub->generalPanel.Get()) screen->RefreshPanel(browser.selectGeneralIdx);
}

void GeneralListPanel::ProvideData(engine::Object& row, int index) {
  if (index < 0 || index >= RowCount()) return;
  const int generalIndex = browser.generalList[static_cast<size_t>(index)];
  if (Text* t = ChildText(row, "Name"))
    t->SetText(campaign::Controller::AddTextLength(World().GetGeneralInfo(generalIndex).Name));
  if (auto* button = row.GetBehaviour<engine::ui::Button>()) {
    // Cleared before adding for the same reason as in the appointment rows: a reused row must
    // answer only for its present general.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, generalIndex] { OnSelectGeneral(generalIndex); });
  }
}

bool GeneralListPanel::ClosePanel() {
  Show(blankObj, false);
  PanelBase::ClosePanel();
  return true;
}

// generalType is 0 when the city's list is opened and 1 when the army's is, so it must be set on
// each opening.
void CityGeneralPanel::OpenPanel(int idx) {
  cIdx = idx;
  if (sceneView) sceneView->generalType = 0;
  SetGeneralList();
  ShowList();
}

void CityGeneralPanel::OpenPanel() {
  if (sceneView) sceneView->generalType = 0;
  ShowList();
}

// Collects world indexes in the order the city holds them. An unset city index gives an empty
// list.
void CityGeneralPanel::SetGeneralList() {
  browser.generalList.clear();
  if (cIdx < 0) return;
  for (const auto& [name, index] : World().GetCityInfo(cIdx).Generals) browser.generalList.push_back(index);
}

void ArmyGeneralPanel::OpenPanel() {
  if (sceneView) sceneView->generalType = 1;
  SetGeneralList();
  ShowList();
}

// An army stores its generals by name, unlike a city, which also holds their indexes, so each name
// is looked up in the world's index.
void ArmyGeneralPanel::SetGeneralList() {
  browser.generalList.clear();
  if (!army) return;
  for (const std::string& name : army->Generals) browser.generalList.push_back(World().generalIdx.At(name));
}

// ---- Store ----

int StorePanel::type = 0;

const std::array<const char*, StorePanel::kCategoryButtons> StorePanel::kCategoryLabels{"武器", "马匹", "饰物", "道具",
                                                                                        "全部"};

// The category is static and not reset here, so the store opens on the one viewed last, even for
// another city.
void StorePanel::OpenPanel(int idx) {
  cIdx = idx;
  SetMorvuList();
  ShowList();
}

void StorePanel::OpenPanel() { ShowList(); }

void StorePanel::InitPanel() {
  for (int i = 0; i < kCategoryButtons; ++i)
    if (engine::ui::Button* b = sortBtnList[static_cast<size_t>(i)].Get())
      b->onClick.AddListener([this, i] { OnSortBtn(i); });
}

bool StorePanel::ClosePanel() {
  Show(blankObj, false);
  PanelBase::ClosePanel();
  return true;
}

// Replaces the list with world item indexes that fit the current category; rows and purchases use
// these and not list positions as item numbers.
void StorePanel::SetMorvuList() { morvuList = StoreList(World(), type); }

// The list must be rebuilt before the count is refreshed. Two categories may hold equally many
// items, so the shown rows are also refreshed explicitly.
void StorePanel::OnSortBtn(int idx) {
  type = idx;
  SetMorvuList();
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->RefreshShown();
  ScrollToFirst();
}

// The first argument, the row, is not used. The item and city come from the values bound to the
// row's button, and a refused purchase ends silently apart from the click sound.
void StorePanel::OnSelectMorvu(int, int idx, int cityIdx) {
  Click();
  data::InfoBean::City& city = World().GetCityInfo(cityIdx);
  const data::InfoBean::Morvu& item = World().GetMorvuInfo(idx);
  if (!Buy(city, World().PlayerInfo(), idx, item, data::Setup::Instance().moneyLimit)) return;
  // The city now has less money, so the visible rows are filled again and items it can no longer
  // afford turn grey. The store stays open.
  if (engine::ui::ListView* list = scrollViewV.Get()) list->RefreshShown();
  Announce(BoughtText(item));
}

// Fills the text, picture and buy button separately, and a missing part is skipped. Rows are left
// alone until a city is set, since affordability depends on its money.
void StorePanel::ProvideData(engine::Object& row, int index) {
  if (index < 0 || index >= RowCount() || cIdx < 0) return;
  const int item = morvuList[static_cast<size_t>(index)];
  const data::InfoBean::Morvu& morvu = World().GetMorvuInfo(item);
  if (Text* t = ChildText(row, "Info")) t->SetText(StoreRowText(morvu));
  if (Object* picture = row.Find("JewelImg"))
    if (auto* jewel = picture->GetBehaviour<ui::Loader::JewelLoader>()) jewel->SetJewel(item);
  Object* buyObj = row.Find("BuyBtn");
  auto* buy = buyObj ? buyObj->GetBehaviour<engine::ui::Button>() : nullptr;
  if (!buy) return;
  const bool can = CanBuy(World().GetCityInfo(cIdx), morvu);
  buy->SetInteractable(can);
  SetLabel(buy, "购买", can ? kWhite : kGrey);
  // A local copy lets the listener capture the city shown now rather than read cIdx at the time of
  // the click.
  const int city = cIdx;
  buy->onClick.RemoveAllListeners();
  buy->onClick.AddListener([this, index, item, city] { OnSelectMorvu(index, item, city); });
}

}  // namespace CityMenu

// ---- Building ----

namespace {

// Creates the common frame: a root, a dimming backdrop, a centred box and a caption near its top.
// A box 380 high puts the caption at 380 / 2 - 24 = 166. The backdrop is returned through blank,
// and callers place their content in Box(root).
Object* Dialog(Object* canvas, const char* name, engine::Vec2 size, const char* caption,
               engine::Handle<Object>& blank) {
  Object* root = &Widgets::CreateRect(canvas, name, {0, 0}, {1260, 600})->GetObject();
  blank = &Widgets::CreateBackdrop(root, "BlankObj", {0, 0, 0, 0.35f})->GetObject();
  engine::ui::Image* box = Widgets::CreatePanel(root, "Box", {0, 0}, size, kPanelColor);
  Widgets::CreateText(&box->GetObject(), "Caption", {0, size.y / 2 - 24}, {size.x - 20, 36}, caption, 26, kGold);
  return root;
}

// The summary and the menu are children of one root but separate panels, each inactive until
// CityPanel opens it.
void BuildCity(Object* canvas, MapSceneView& view) {
  Object* root = &Widgets::CreateRect(canvas, "CityPanel", {0, 0}, {1260, 600})->GetObject();
  auto* panel = root->AddBehaviour<CityPanel>();
  panel->sceneView = &view;
  panel->blankObj = &Widgets::CreateBackdrop(root, "BlankObj", {0, 0, 0, 0.3f})->GetObject();

  engine::ui::Image* infoBox = Widgets::CreatePanel(root, "CityInfoPanel", {-150, 0}, {420, 500}, kPanelColor);
  auto* info = infoBox->GetObject().AddBehaviour<CityInfoPanel>();
  Object* infoObj = &infoBox->GetObject();
  info->faceLoader = PanelKit::FramedFace(infoObj, {-120, 150}, {130, 160});
  info->fieldTmp[0] = Widgets::CreateText(infoObj, "NameTmp", {70, 200}, {240, 44}, "", 32, kGold);
  PanelKit::FieldRows(infoObj, CityInfoPanel::kLabels, info->fieldTmp, 3, 170, 40);
  infoObj->SetActive(false);
  panel->cityInfoPanel = info;

  engine::ui::Image* menuBox = Widgets::CreatePanel(root, "CityMenuPanel", {220, 0}, {220, 500}, kPanelColor);
  auto* menu = menuBox->GetObject().AddBehaviour<CityMenuPanel>();
  menu->sceneView = &view;
  PanelKit::MenuColumn(&menuBox->GetObject(), CityMenuPanel::kLabels, menu->menuBtnList);
  menuBox->GetObject().SetActive(false);
  panel->cityMenuPanel = menu;
  root->SetActive(false);
  view.cityPanel = panel;
}

void BuildAutonomy(Object* canvas, MapSceneView& view) {
  engine::Handle<Object> blank;
  Object* root = Dialog(canvas, "AutonomyPanel", {260, 380}, "委任", blank);
  auto* panel = root->AddBehaviour<CityMenu::AutonomyPanel>();
  panel->blankObj = blank;
  panel->sceneView = &view;
  // Buttons are 60 apart from y 110 downwards, so the fifth is centred at 110 - 4 * 60 = -130.
  for (int i = 0; i < CityMenu::kAutonomyButtons; ++i)
    panel->menuBtnList[static_cast<size_t>(i)] =
        Widgets::CreateButton(Box(root), "MenuBtn" + std::to_string(i), {0, 110 - static_cast<float>(i) * 60},
                              {210, 48}, CityMenu::AutonomyPanel::kLabels[static_cast<size_t>(i)], kButtonColor);
  root->SetActive(false);
  view.autonomyPanel = panel;
}

// Serves both appointment pickers. Sort buttons and row cells use the same formula for x, from
// -385 to -385 + 7 * 110 = 385, so the two must change together to stay aligned.
template <class Panel>
void BuildAppoint(Object* canvas, MapSceneView& view, const char* name, const char* caption,
                  engine::Handle<ui::PanelBase>& seat) {
  engine::Handle<Object> blank;
  Object* root = Dialog(canvas, name, {900, 520}, caption, blank);
  auto* panel = root->AddBehaviour<Panel>();
  panel->blankObj = blank;
  panel->sceneView = &view;
  for (int c = 0; c < CityMenu::GeneralPickerPanel::kColumns; ++c)
    panel->sortBtnList[static_cast<size_t>(c)] = Widgets::CreateButton(
        Box(root), "SortBtn" + std::to_string(c), {-385 + static_cast<float>(c) * 110, 200}, {100, 36},
        CityMenu::GeneralPickerPanel::kColumnLabels[static_cast<size_t>(c)], kButtonColor);
  engine::ui::ListView* list = Widgets::CreateListView(Box(root), "List", {0, -40}, {880, 420}, 40);
  list->SetSpacing(4);
  // The template must carry everything ProvideData looks for: a button on the row itself and cells
  // named "C0" to "C7".
  Object* row = list->rowTemplate();
  row->AddBehaviour<engine::ui::Image>()->SetColor(kRowColor);
  row->AddBehaviour<engine::ui::Button>();
  row->AddBehaviour<CityMenu::RowHover>();
  for (int c = 0; c < CityMenu::GeneralPickerPanel::kColumns; ++c)
    Widgets::CreateText(row, "C" + std::to_string(c), {-385 + static_cast<float>(c) * 110, 0}, {108, 36}, "", 20)
        ->SetRaycastTarget(false);
  panel->scrollViewV = list;
  root->SetActive(false);
  seat = panel;
}

// Serves the city and army lists. It returns the concrete panel and leaves the seat to the caller,
// whereas BuildAppoint fills the seat itself.
template <class Panel>
Panel* BuildGeneralList(Object* canvas, MapSceneView& view, const char* name, const char* caption) {
  engine::Handle<Object> blank;
  Object* root = Dialog(canvas, name, {320, 520}, caption, blank);
  auto* panel = root->AddBehaviour<Panel>();
  panel->blankObj = blank;
  panel->sceneView = &view;
  engine::ui::ListView* list = Widgets::CreateListView(Box(root), "List", {0, -24}, {290, 440}, 42);
  list->SetSpacing(4);
  Object* row = list->rowTemplate();
  row->AddBehaviour<engine::ui::Image>()->SetColor(kRowColor);
  row->AddBehaviour<engine::ui::Button>();
  row->AddBehaviour<CityMenu::RowHover>();
  // The name "Name" is the key by which GeneralListPanel::ProvideData finds this text.
  Widgets::CreateText(row, "Name", {0, 0}, {240, 38}, "", 24)->SetRaycastTarget(false);
  panel->scrollViewV = list;
  root->SetActive(false);
  return panel;
}

// Store rows have no button or hover effect of their own; only the buy button inside a row reacts.
// "Info", "JewelImg" and "BuyBtn" are the names StorePanel::ProvideData searches for.
void BuildStore(Object* canvas, MapSceneView& view) {
  engine::Handle<Object> blank;
  Object* root = Dialog(canvas, "StorePanel", {760, 540}, "商店", blank);
  auto* panel = root->AddBehaviour<CityMenu::StorePanel>();
  panel->blankObj = blank;
  panel->sceneView = &view;
  // Button i becomes the category number given to OnSortBtn, so the order must agree with the
  // types in StoreList. The five are centred, from x -260 to 260.
  for (int i = 0; i < CityMenu::StorePanel::kCategoryButtons; ++i)
    panel->sortBtnList[static_cast<size_t>(i)] =
        Widgets::CreateButton(Box(root), "SortBtn" + std::to_string(i), {-260 + static_cast<float>(i) * 130, 210},
                              {120, 38}, CityMenu::StorePanel::kCategoryLabels[static_cast<size_t>(i)], kButtonColor);
  engine::ui::ListView* list = Widgets::CreateListView(Box(root), "List", {0, -30}, {740, 430}, 70);
  list->SetSpacing(6);
  Object* row = list->rowTemplate();
  row->AddBehaviour<engine::ui::Image>()->SetColor(kRowColor);
  Widgets::CreatePanel(row, "JewelFrame", {-320, 0}, {64, 64}, {0.4f, 0.32f, 0.2f, 1})->SetRaycastTarget(false);
  engine::ui::Image* picture = Widgets::CreateImage(row, "JewelImg", {-320, 0}, {60, 60}, nullptr);
  picture->SetRaycastTarget(false);
  picture->GetObject().AddBehaviour<ui::Loader::JewelLoader>();
  Widgets::CreateText(row, "Info", {-20, 0}, {520, 64}, "", 18, kWhite, Text::Alignment::MiddleLeft)
      ->SetRaycastTarget(false);
  Widgets::CreateButton(row, "BuyBtn", {300, 0}, {100, 44}, "购买", kButtonColor);
  panel->scrollViewV = list;
  root->SetActive(false);
  view.storePanel = panel;
}

}  // namespace

void BuildCityPanels(Object* canvas, MapSceneView& view) {
  CityMenu::StorePanel::type = 0;  // a new map scene starts on the first category
  BuildCity(canvas, view);
  BuildAutonomy(canvas, view);
  BuildAppoint<CityMenu::AppointCityMajorPanel>(canvas, view, "AppointCityMajorPanel", "任命太守",
                                                view.appointCityMajorPanel);
  BuildAppoint<CityMenu::AppointCityWisePanel>(canvas, view, "AppointCityWisePanel", "任命军师",
                                               view.appointCityWisePanel);
  view.cityGeneralPanel = BuildGeneralList<CityMenu::CityGeneralPanel>(canvas, view, "CityGeneralPanel", "城中武将");
  view.armyGeneralPanel = BuildGeneralList<CityMenu::ArmyGeneralPanel>(canvas, view, "ArmyGeneralPanel", "部队武将");
  BuildStore(canvas, view);
  CityMenu::BuildConscription(canvas, view);
}

}  // namespace MapScene
