/*
 * Takes the player from choosing generals in a city to an army standing on the map. Opening with a
 * city index reads its generals and money; the rows then toggle general indexes in selectIdx while
 * the slider sets moneyCarry. Confirming creates a pending army owned by this panel, after a
 * question if no general would stay behind. A lone general fills both posts at once, while a
 * larger group goes to the appointment panel first. The second SetArmy then forms the army, hands
 * it to the world's list and opens the panel that picks its destination.
 */
#include "map/ExpeditionPanel.h"

#include <algorithm>
#include <cmath>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "map/ArmyPanels.h"
#include "map/ArmyRules.h"
#include "map/MapScene.h"
#include "map/PanelKit.h"
#include "ui/assets/Sound.h"

namespace MapScene::CityMenu {
namespace {

using namespace PanelKit;

using engine::Color;
using engine::Object;
using engine::ui::Text;
using engine::ui::Widgets;

data::Info& World() { return data::Info::Instance(); }

}  // namespace

const std::array<const char*, ExpeditionPanel::kColumns> ExpeditionPanel::kColumnLabels{
    "姓名", "等级", "武力", "智力", "体力", "技力", "士气", "疲劳", "兵种", "兵力"};

// The limit is asked from the controller on each use, so a change during the game applies to the
// next click.
int ExpeditionPanel::Cap() const { return campaign::Controller::Instance().GetPlayerArmyGeneralNum(); }

// Opens for a given city and reads everything anew: the generals in the city's order and the range
// of the money slider.
void ExpeditionPanel::OpenPanel(int idx) {
  cIdx = idx;
  city = &World().GetCityInfo(idx);
  Present(true);
}

// Shows the panel again for the city it already has, keeping the sorted list, the chosen generals
// and the money slider as they were. Before a city has been set it does nothing.
void ExpeditionPanel::OpenPanel() {
  if (!city) return;
  Present(false);
}

// Common part of both ways to open. With reread false the general list and the carry slider are
// left alone, since rebuilding them would lose the sort order and put the slider back to 0.
void ExpeditionPanel::Present(bool reread) {
  Show(blankObj, true);
  for (const engine::Handle<Object>* part : {&infoObj, &listObj, &carryObj, &menuObj}) Show(*part, true);
  // The question is always hidden here, so an earlier unanswered one does not return with the
  // panel.
  Show(sureObj, false);
  const bool first = FirstOpen();
  PanelBase::OpenPanel();
  SetInfo();
  if (reread) SetGeneralList();
  if (engine::ui::ListView* list = scrollViewV.Get()) {
    // The first opening gives the list its data source; later ones update the count, redraw the
    // rows and go back to the top.
    if (first) {
      list->Init(this, static_cast<int>(generalList.size()));
    } else {
      list->SetCount(static_cast<int>(generalList.size()));
      list->RefreshShown();
      if (!generalList.empty()) list->ScrollTo(0);
    }
  }
  if (reread) SetCarry();
  RefreshSure();
}

// The governor is stored by name, so his portrait needs a lookup in generalIdx. A city without a
// known governor gets an empty frame instead of the previous city's face.
void ExpeditionPanel::SetInfo() {
  if (!city) return;
  if (ui::Loader::FaceLoader* face = faceLoader.Get()) {
    if (const int* g = World().generalIdx.Find(city->Major))
      face->SetGeneral(*g);
    else
      face->Clear();
  }
  // Same order as kInfoLabels in BuildExpedition. Type 1 is written as a city and any other type
  // as a pass.
  const std::array<std::string, kInfoFields> values{city->Major,
                                                    city->Name + (city->Type == 1 ? "城" : "关"),
                                                    std::to_string(city->Defense),
                                                    std::to_string(city->Money),
                                                    std::to_string(city->Reservist),
                                                    std::to_string(city->SoldierNum())};
  for (int i = 0; i < kInfoFields; ++i) SetText(infoTmp[static_cast<size_t>(i)], values[static_cast<size_t>(i)]);
}

// Collects pointers to the world's general records in the city's order. SortExpedition later
// reorders just this vector.
void ExpeditionPanel::SetGeneralList() {
  generalList.clear();
  if (!city) return;
  for (const auto& [name, index] : city->Generals) generalList.push_back(&World().GetGeneralInfo(index));
}

// Sets the slider to the city's money and starts it at 0. It may run many times on the same
// widgets, so each listener is removed before it is added again.
void ExpeditionPanel::SetCarry() {
  engine::ui::Slider* slider = moneySli.Get();
  if (!slider || !city) return;
  slider->onValueChanged.RemoveAllListeners();
  // A negative treasury would give a range whose end lies below its start; with Money at -50 the
  // range becomes 0 to 0 and nothing can be carried.
  slider->SetRange(0, static_cast<float>(std::max(city->Money, 0)));
  slider->SetValueWithoutNotify(0);
  SetText(moneyTmp, "0");
  slider->onValueChanged.AddListener([this](float v) {
    moneyCarry = static_cast<int>(std::trunc(v));
    SetText(moneyTmp, std::to_string(moneyCarry));
  });
  if (engine::ui::Button* clear = clearBtn.Get()) {
    clear->onClick.RemoveAllListeners();
    clear->onClick.AddListener([this] {
      // SetValue, unlike the silent setter above, lets the slider's listener run, and that
      // listener updates moneyCarry and the text. The button for the full sum works the same way,
      // using the slider's maximum.
      if (engine::ui::Slider* s = moneySli.Get()) s->SetValue(0);
    });
  }
  if (engine::ui::Button* all = allBtn.Get()) {
    all->onClick.RemoveAllListeners();
    all->onClick.AddListener([this] {
      if (engine::ui::Slider* s = moneySli.Get()) s->SetValue(s->maxValue());
    });
  }
}

// With the question open, the call closes just the question and returns false. Otherwise the panel
// is hidden, and the chosen generals, the money and an army not yet formed are discarded.
bool ExpeditionPanel::ClosePanel() {
  if (IsSureOpen()) {
    Show(sureObj, false);
    return false;
  }
  HidePanel();
  selectIdx.clear();
  moneyCarry = 0;
  pending.reset();
  return true;
}

// Removes the panel from view without touching selectIdx, moneyCarry or pending. SetArmy depends
// on this, because the army is formed from them after the panel has gone.
void ExpeditionPanel::HidePanel() {
  Show(blankObj, false);
  for (const engine::Handle<Object>* part : {&infoObj, &listObj, &carryObj, &menuObj, &sureObj}) Show(*part, false);
  PanelBase::ClosePanel();
}

// The question object can be active by its own flag while the panel is closed, so both are tested.
bool ExpeditionPanel::IsSureOpen() const {
  const Object* sure = sureObj.Get();
  return IsOpen() && sure && sure->activeSelf();
}

// Has to follow each change of selectIdx, so that an expedition without generals cannot be
// confirmed.
void ExpeditionPanel::RefreshSure() {
  if (engine::ui::Button* sure = sureBtn.Get()) sure->SetInteractable(!selectIdx.empty());
}

void ExpeditionPanel::RefreshRows() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->RefreshShown();
}

// Adds or removes one general within the limit. The click sound is played when ToggleExpedition
// reports true; the button and rows are refreshed either way.
void ExpeditionPanel::OnSelectGeneral(int idx) {
  if (ToggleExpedition(selectIdx, idx, Cap())) ui::Sound::Instance().SetMouseSound();
  RefreshSure();
  RefreshRows();
}

// The selection stores general indexes and not row numbers, so sorting leaves the chosen generals
// chosen and their rows stay yellow.
void ExpeditionPanel::OnSortBtn(int idx) {
  SortExpedition(generalList, idx);
  if (engine::ui::ListView* list = scrollViewV.Get()) {
    list->SetCount(static_cast<int>(generalList.size()));
    list->RefreshShown();
    if (!generalList.empty()) list->ScrollTo(0);
  }
}

void ExpeditionPanel::OnAutoBtn() {
  ui::Sound::Instance().SetMouseSound();
  AutoExpedition(selectIdx, generalList, Cap());
  RefreshSure();
  RefreshRows();
}

// Compares the number chosen with the generals in the city. Three of five go straight on to
// SetArmy; five of five would leave the city without a general, so the player is asked first.
void ExpeditionPanel::OnSureBtn() {
  if (selectIdx.empty() || !city) return;
  if (static_cast<int>(selectIdx.size()) < city->Generals.Count()) {
    SetArmy();
    return;
  }
  SetText(sureTextTmp, AbandonQuestion(*city));
  Show(sureObj, true);
}

void ExpeditionPanel::OnAbandonSure() {
  Show(sureObj, false);
  SetArmy();
}

void ExpeditionPanel::OnAbandonCancel() { Show(sureObj, false); }

void ExpeditionPanel::OnCancelBtn() {
  ui::Sound::Instance().SetMouseSound();
  ClosePanel();
  if (sceneView)
    if (ui::PanelBase* panel = sceneView->cityPanel.Get()) panel->OpenPanel();
}

// First half of forming an army: it creates the record and settles who leads it. Nothing in the
// city changes yet, so the choice can still be dropped by ClosePanel.
void ExpeditionPanel::SetArmy() {
  if (selectIdx.empty()) return;
  HidePanel();
  pending = std::make_unique<data::InfoBean::Army>();
  // With one general there is nobody to choose between, so he is written to both posts and the
  // army is formed at once.
  if (selectIdx.size() == 1) {
    const std::string& name = World().GetGeneralInfo(selectIdx.front()).Name;
    pending->Major = pending->Wise = name;
    SetArmy(*pending);
    return;
  }
  // The cast gives null when the seat is empty or holds another panel, and the process stops
  // there. The appointment panel gets a plain pointer; the army still belongs to pending.
  auto* major = sceneView ? dynamic_cast<AppointArmyPanel*>(sceneView->appointArmyMajorPanel.Get()) : nullptr;
  if (!major) return;
  major->SetExpedition(cIdx, pending.get());
  major->OpenPanel();
}

// Second half, for an army whose posts are filled. It accepts just the army waiting in pending, so
// a call with any other army is ignored.
void ExpeditionPanel::SetArmy(data::InfoBean::Army& army) {
  if (!city || &army != pending.get()) return;
  // Taking the army out of pending first leaves pending null, so a repeated call for the same army
  // fails the check above and cannot form it twice. The reference passed in stays valid because
  // the object itself does not move.
  std::unique_ptr<data::InfoBean::Army> formed = std::move(pending);
  MapSceneController* ctrl = sceneView ? sceneView->sceneCtrl : nullptr;
  LinkMarker(*formed, ctrl ? ctrl->CreateArmyMarker() : nullptr);
  const int c = cIdx;
  // Needs the chosen generals and the money as they stand, so both are cleared after this call and
  // not before.
  FormArmy(World(), c, *formed, selectIdx, moneyCarry);
  moneyCarry = 0;
  // Read after the army has been formed: if the city now has no ruler, its picture on the map is
  // drawn again.
  if (city->King.empty())
    if (Map2D* map = Map2D::Instance()) map->SetCity(c);
  campaign::Controller::Instance().Host().InitArmyInfo(c, *formed);
  if (ctrl) ctrl->Rules().SetGarrison(*formed);
  // The plain pointer is taken before the move, since formed is null afterwards. It remains good
  // for the picker because the move hands over ownership and leaves the army at its address.
  data::InfoBean::Army* added = formed.get();
  World().armys.push_back(std::move(formed));
  selectIdx.clear();
  auto* picker = sceneView ? dynamic_cast<SelectEndPanel*>(sceneView->selectEndPanel.Get()) : nullptr;
  if (!picker) return;
  picker->SetArmy(0, added);
  picker->OpenPanel();
}

// Fills one row, again for each refresh, so the tick and the text colour are set for chosen and
// unchosen generals alike.
void ExpeditionPanel::ProvideData(Object& row, int index) {
  if (index < 0 || index >= static_cast<int>(generalList.size())) return;
  const data::InfoBean::General& g = *generalList[static_cast<size_t>(index)];
  const int generalIndex = g.Sequence - 1;
  // Sequence counts from 1 while selectIdx holds indexes from 0, so the general with Sequence 12
  // is looked for as 11.
  const bool selected = std::find(selectIdx.begin(), selectIdx.end(), generalIndex) != selectIdx.end();
  const std::array<std::string, kColumns> texts = ExpeditionRow(World(), g);
  for (int c = 0; c < kColumns; ++c)
    if (Text* t = ChildText(row, "C" + std::to_string(c))) {
      t->SetText(texts[static_cast<size_t>(c)]);
      t->SetColor(selected ? kYellow : kWhite);
    }
  if (Object* tog = row.Find("SelectTog"))
    if (auto* toggle = tog->GetBehaviour<engine::ui::Toggle>()) toggle->SetIsOn(selected);
  if (auto* button = row.GetBehaviour<engine::ui::Button>()) {
    // The row object may have shown another general before; without this, one click would toggle
    // both.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, generalIndex] { OnSelectGeneral(generalIndex); });
  }
}

// ---- Building ----

void BuildExpedition(Object* canvas, MapSceneView& view) {
  Object* root = &Widgets::CreateRect(canvas, "ExpeditionPanel", {0, 0}, {1260, 600})->GetObject();
  auto* panel = root->AddBehaviour<ExpeditionPanel>();
  panel->sceneView = &view;
  panel->blankObj = &Widgets::CreateBackdrop(root, "BlankObj", {0, 0, 0, 0.35f})->GetObject();

  // The city, on the left.
  Object* info = &Widgets::CreatePanel(root, "ExpeditionInfoPanel", {-500, 30}, {240, 520}, kPanelColor)->GetObject();
  panel->infoObj = info;
  panel->faceLoader = PanelKit::FramedFace(info, {0, 160}, {120, 150});
  static const char* kInfoLabels[] = {"太守", "城池", "城防", "金钱", "后备兵", "兵力"};
  for (int i = 0; i < ExpeditionPanel::kInfoFields; ++i) {
    // Six lines in steps of 40, from 50 down to -150.
    const float y = 50 - static_cast<float>(i) * 40;
    Widgets::CreateText(info, std::string("Label") + std::to_string(i), {-55, y}, {100, 34}, kInfoLabels[i], 20, kGold,
                        Text::Alignment::MiddleLeft);
    panel->infoTmp[static_cast<size_t>(i)] = Widgets::CreateText(
        info, std::string("Info") + std::to_string(i), {55, y}, {130, 34}, "", 20, kWhite, Text::Alignment::MiddleLeft);
  }

  // The generals, in the middle.
  Object* listObj = &Widgets::CreatePanel(root, "ExpeditionListPanel", {130, 70}, {960, 440}, kPanelColor)->GetObject();
  panel->listObj = listObj;
  Widgets::CreateText(listObj, "Caption", {-400, 198}, {140, 34}, "出征", 24, kGold);
  for (int c = 0; c < ExpeditionPanel::kColumns; ++c)
    panel->sortBtnList[static_cast<size_t>(c)] =
        Widgets::CreateButton(listObj, "SortBtn" + std::to_string(c), {-395 + static_cast<float>(c) * 88, 160},
                              {84, 34}, ExpeditionPanel::kColumnLabels[static_cast<size_t>(c)], kButtonColor);
  engine::ui::ListView* list = Widgets::CreateListView(listObj, "List", {0, -40}, {940, 350}, 40);
  list->SetSpacing(4);
  // The names "C0" to "C9" and "SelectTog" are what ProvideData searches for in each row; a part
  // it cannot find is left out without a message.
  Object* row = list->rowTemplate();
  row->AddBehaviour<engine::ui::Image>()->SetColor(kRowColor);
  row->AddBehaviour<engine::ui::Button>();
  Object* tog = &Widgets::CreatePanel(row, "SelectTog", {-452, 0}, {24, 24}, {0.2f, 0.18f, 0.15f, 1})->GetObject();
  tog->GetBehaviour<engine::ui::Image>()->SetRaycastTarget(false);
  engine::ui::Image* mark = Widgets::CreatePanel(tog, "Checkmark", {}, {16, 16}, {1, 0.85f, 0.2f, 1});
  mark->SetRaycastTarget(false);
  auto* toggle = tog->AddBehaviour<engine::ui::Toggle>();
  toggle->SetGraphic(&mark->GetObject());
  // The tick just displays the selection. Clicks are taken by the row's button, which goes through
  // the limit in ToggleExpedition, so the tick itself must not be switchable.
  toggle->SetInteractable(false);
  // Uses the x positions of the sort buttons, -395 to 397 in steps of 88, so texts and headings
  // line up.
  for (int c = 0; c < ExpeditionPanel::kColumns; ++c)
    Widgets::CreateText(row, "C" + std::to_string(c), {-395 + static_cast<float>(c) * 88, 0}, {86, 36}, "", 18)
        ->SetRaycastTarget(false);
  panel->scrollViewV = list;

  // The money carried and the commands, below.
  Object* carry = &Widgets::CreatePanel(root, "ExpeditionCarryPanel", {-85, -230}, {570, 80}, kPanelColor)->GetObject();
  panel->carryObj = carry;
  Widgets::CreateText(carry, "Label", {-230, 0}, {90, 34}, "携带金钱", 20, kGold);
  engine::ui::Slider* slider = Widgets::CreateSlider(carry, "MoneySli", {-50, 0}, {240, 22});
  // Money is carried in whole pieces, which also keeps the number shown equal to the slider's
  // value.
  slider->SetWholeNumbers(true);
  panel->moneySli = slider;
  panel->moneyTmp = Widgets::CreateText(carry, "MoneyTmp", {105, 0}, {80, 34}, "0", 20);
  panel->clearBtn = Widgets::CreateButton(carry, "ClearBtn", {180, 0}, {60, 40}, "清空", kButtonColor);
  panel->allBtn = Widgets::CreateButton(carry, "AllBtn", {245, 0}, {60, 40}, "全部", kButtonColor);
  Object* menu = &Widgets::CreatePanel(root, "ExpeditionMenuPanel", {415, -230}, {400, 80}, kPanelColor)->GetObject();
  panel->menuObj = menu;
  panel->autoBtn = Widgets::CreateButton(menu, "AutoBtn", {-130, 0}, {115, 50}, "自动", kButtonColor);
  panel->sureBtn = Widgets::CreateButton(menu, "SureBtn", {0, 0}, {115, 50}, "确定", kButtonColor);
  panel->cancelBtn = Widgets::CreateButton(menu, "CancelBtn", {130, 0}, {115, 50}, "取消", kButtonColor);

  // The question before the city is left empty.
  Object* sure =
      &Widgets::CreatePanel(root, "ExpeditionSurePanel", {0, 0}, {420, 180}, {0.2f, 0.1f, 0.06f, 0.98f})->GetObject();
  panel->sureObj = sure;
  panel->sureTextTmp = Widgets::CreateText(sure, "TextTmp", {0, 40}, {400, 40}, "", 24, kGold);
  panel->sureSureBtn = Widgets::CreateButton(sure, "SureBtn", {-80, -40}, {130, 46}, "确定", kButtonColor);
  panel->sureCancelBtn = Widgets::CreateButton(sure, "CancelBtn", {80, -40}, {130, 46}, "取消", kButtonColor);
  sure->SetActive(false);

  // These buttons are wired once, when the panel is built. The two money buttons are missing here
  // because SetCarry wires them whenever a city is read.
  for (int c = 0; c < ExpeditionPanel::kColumns; ++c)
    panel->sortBtnList[static_cast<size_t>(c)]->onClick.AddListener([panel, c] { panel->OnSortBtn(c); });
  panel->autoBtn->onClick.AddListener([panel] { panel->OnAutoBtn(); });
  panel->sureBtn->onClick.AddListener([panel] { panel->OnSureBtn(); });
  panel->cancelBtn->onClick.AddListener([panel] { panel->OnCancelBtn(); });
  panel->sureSureBtn->onClick.AddListener([panel] { panel->OnAbandonSure(); });
  panel->sureCancelBtn->onClick.AddListener([panel] { panel->OnAbandonCancel(); });
  root->SetActive(false);
  view.expeditionPanel = panel;
}

}  // namespace MapScene::CityMenu
