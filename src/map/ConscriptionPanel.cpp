/*
 * Runs the conscription dialog of one city: pointers to the city's general records are listed, and
 * edits go straight into those records and the city through the CityRules functions, so there is
 * no apply step. Opening a city fills the list and selects its first general; the rows are then
 * drawn on request by ProvideData. Row clicks, the slider and the step buttons act on the general
 * in selectIdx, after which the figures and the shown rows are refreshed from the records. The
 * troop-type picker is a second layer that follows the same selection and has to be closed before
 * the dialog itself will close.
 */
#include "map/ConscriptionPanel.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "map/CityPanels.h"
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

constexpr Color kArmsGrey{0.6f, 0.6f, 0.6f, 1};

data::Info& World() { return data::Info::Instance(); }

// Null comes back when the parent has no child of that name, so callers test the pointer and a row
// lacking a control is still drawn.
template <class T>
T* Child(Object& parent, const std::string& name) {
  Object* child = parent.Find(name);
  return child ? child->GetBehaviour<T>() : nullptr;
}

}  // namespace

// Holds a general's index (his Sequence minus 1), not a row number, so the selection stays with
// the same man when the list is sorted.
int ConscriptionPanel::selectIdx = -1;

const std::array<const char*, ConscriptionPanel::kColumns> ConscriptionPanel::kColumnLabels{
    "姓名", "等级", "武力", "智力", "体力", "技力", "兵种", "兵力"};

// The selection and generalList are set before the list is touched, because ProvideData compares
// each row's general with selectIdx and reads the row from generalList. A city without generals
// gets selectIdx -1 and an empty list.
void ConscriptionPanel::OpenPanel(int idx) {
  cIdx = idx;
  city = &World().GetCityInfo(idx);
  listIdx = 0;
  selectIdx = city->Generals.Empty() ? -1 : city->Generals.EntryAt(0).second;
  Show(blankObj, true);
  Show(conscriptionInfoPanel, true);
  SetGeneralList();
  // Asked before the base class opens the panel; the answer decides below whether the list still
  // needs its data source.
  const bool first = FirstOpen();
  PanelBase::OpenPanel();
  SetInfo();
  if (engine::ui::ListView* list = scrollViewV.Get()) {
    if (first) {
      list->Init(this, static_cast<int>(generalList.size()));
    } else {
      // On later openings the list already has this panel as its source, so it gets the new city's
      // row count, a redraw and a return to the top. ScrollTo(0) needs at least one row to aim at.
      list->SetCount(static_cast<int>(generalList.size()));
      list->RefreshShown();
      if (!generalList.empty()) list->ScrollTo(0);
    }
  }
}

void ConscriptionPanel::InitPanel() {
  // The loop counter is captured by value, so button i keeps its own column number after the loop
  // ends. The same holds for the troop-type buttons and page toggles below.
  for (int i = 0; i < kColumns; ++i)
    if (engine::ui::Button* b = sortBtnList[static_cast<size_t>(i)].Get())
      b->onClick.AddListener([this, i] { OnSortBtn(i); });
  if (auto* b = autoBtn.Get()) b->onClick.AddListener([this] { OnAutoBtn(); });
  if (auto* b = maxBtn.Get()) b->onClick.AddListener([this] { OnMaxBtn(); });
  if (auto* b = changeBtn.Get()) b->onClick.AddListener([this] { OnChangeBtn(); });
  if (auto* b = overBtn.Get()) b->onClick.AddListener([this] { OnOverBtn(); });
  // Leaves the picker but keeps the dialog open. The type was already written to the general by
  // OnArmsBtn, so there is nothing to confirm here.
  if (auto* b = changeOverBtn.Get())
    b->onClick.AddListener([this] {
      Show(conscriptionChangePanel, false);
      Show(conscriptionArmsPanel, false);
      Show(borderObj, false);
    });
  for (int i = 0; i < kArmsButtons; ++i)
    if (engine::ui::Button* b = armsBtnList[static_cast<size_t>(i)].Get())
      b->onClick.AddListener([this, i] { OnArmsBtn(i); });
  for (int p = 0; p < 2; ++p)
    if (engine::ui::Toggle* t = selectTogList[static_cast<size_t>(p)].Get())
      t->onValueChanged.AddListener([this, p](bool on) {
        // Two cases are ignored: a toggle going off, since the one going on brings the new page,
        // and a toggle set by RefreshArms, which has already drawn the page itself.
        if (on && !settingPage_) OnPageToggle(p);
      });
}

bool ConscriptionPanel::IsArmsOpen() const {
  const Object* arms = conscriptionArmsPanel.Get();
  return arms && arms->activeSelf();
}

// Closes one layer per call. With the picker open it hides the picker, redraws and returns false,
// and the selection survives. The next call closes the dialog, drops the selection and returns
// true. OnOverBtn relies on that result before it moves on to the city panel.
bool ConscriptionPanel::ClosePanel() {
  if (IsArmsOpen()) {
    Show(conscriptionChangePanel, false);
    Show(conscriptionArmsPanel, false);
    Show(borderObj, false);
    SetInfo();
    Redraw();
    return false;
  }
  Show(blankObj, false);
  Show(conscriptionInfoPanel, false);
  selectIdx = -1;
  PanelBase::ClosePanel();
  return true;
}

// Looks the general up anew on each call, so the handlers below share one null check for "nobody
// selected".
data::InfoBean::General* ConscriptionPanel::Selected() const {
  return selectIdx >= 0 ? &World().GetGeneralInfo(selectIdx) : nullptr;
}

// The list holds pointers into the world's general records, not copies, so moving men or changing
// a type through it changes the game data. Sorting reorders this vector and leaves the city's own
// order alone.
void ConscriptionPanel::SetGeneralList() {
  generalList.clear();
  if (!city) return;
  for (const auto& [name, index] : city->Generals) generalList.push_back(&World().GetGeneralInfo(index));
}

void ConscriptionPanel::Redraw() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->RefreshShown();
}

// Shows the selected general's figures beside the city's. With no selection the city's first
// general stands in for display, but selectIdx stays as it is; with no generals the old texts
// remain.
void ConscriptionPanel::SetInfo() {
  if (!city) return;
  const data::InfoBean::General* g = Selected();
  if (!g && !city->Generals.Empty()) g = &World().GetGeneralInfo(city->Generals.EntryAt(0).second);
  if (!g) return;
  // Sequence counts from 1 and the portrait index from 0, so a general with Sequence 5 uses face
  // 4.
  if (ui::Loader::FaceLoader* face = faceLoader.Get()) face->SetGeneral(g->Sequence - 1);
  // The order has to match kInfoLabels in BuildConscription, since text i is written beside label
  // i.
  const std::array<std::string, 8> texts{g->Name,
                                         CityTitle(*city),
                                         std::to_string(city->Defense),
                                         std::to_string(g->SoldierCur),
                                         std::to_string(g->KnightCur),
                                         std::to_string(city->Money),
                                         std::to_string(city->Reservist),
                                         std::to_string(city->SoldierNum())};
  for (size_t i = 0; i < texts.size(); ++i)
    if (Text* t = infoTmp[i].Get()) t->SetText(texts[i]);
}

// The redraw moves both the yellow text and the slider with its step buttons to the new row. An
// open picker is reloaded as well, otherwise its buttons would go on changing the previous
// general.
void ConscriptionPanel::OnSelectGeneral(int row, int generalIndex) {
  ui::Sound::Instance().SetMouseSound();
  listIdx = row;
  selectIdx = generalIndex;
  SetInfo();
  Redraw();
  if (IsArmsOpen()) RefreshArms();
}

// The button number is the column number. Columns 0 (name) and 6 (troop type) have no sort rule in
// SortGenerals and leave the order unchanged, though the list still returns to the top.
void ConscriptionPanel::OnSortBtn(int idx) {
  SortGenerals(generalList, idx);
  Redraw();
  if (engine::ui::ListView* list = scrollViewV.Get(); list && !generalList.empty()) list->ScrollTo(0);
}

void ConscriptionPanel::OnNumSlider(float value) {
  data::InfoBean::General* g = Selected();
  if (!g || !city) return;
  // The namespace has to be written out, because the member function of the same name hides the
  // rule function here.
  CityMenu::OnNumSlider(value, *city, *g);
  SetInfo();
  Redraw();  // the slider shows the real total again
}

// Turns a relative step into the absolute total OnNumSlider expects: with 120 soldiers and 30
// knights, plus one asks for 151. How the change is split between the two kinds is left to the
// rule.
void ConscriptionPanel::Step(int men) {
  if (const data::InfoBean::General* g = Selected())
    OnNumSlider(static_cast<float>(g->SoldierCur + g->KnightCur + men));
}

// Generals are filled one after another from the same pool of reservists, in the order now shown.
// When the pool is too small the upper rows are served first, so sorting beforehand decides who
// gets the men.
void ConscriptionPanel::OnAutoBtn() {
  if (!city) return;
  for (data::InfoBean::General* g : generalList) AddSoldier(*g, *city);
  Redraw();
  SetInfo();
}

void ConscriptionPanel::OnMaxBtn() {
  data::InfoBean::General* g = Selected();
  if (!g || !city) return;
  AddSoldier(*g, *city);
  SetInfo();
  Redraw();
}

// Opens the picker for the selected general. RefreshArms comes after the panels are shown and puts
// in the general, his page and the button states.
void ConscriptionPanel::OnChangeBtn() {
  if (!Selected()) return;
  Show(borderObj, true);
  Show(conscriptionChangePanel, true);
  Show(conscriptionArmsPanel, true);
  RefreshArms();
}

// If the picker is open, this press closes just the picker and stops there. Otherwise the dialog
// closes and the city panel is opened again.
void ConscriptionPanel::OnOverBtn() {
  if (!ClosePanel()) return;
  if (sceneView)
    if (ui::PanelBase* panel = sceneView->cityPanel.Get()) panel->OpenPanel();
}

// Points the picker at the selected general and starts on the page that holds his current troop
// type. A type name not found in the table falls back to index 0.
void ConscriptionPanel::RefreshArms() {
  general = Selected();
  if (!general) return;
  const int* type = World().forceSimpleIdx.Find(general->UseForce);
  page = ArmsPageOf(type ? *type : 0);
  SetArms();
  // Switching the toggle from code raises the same event as a click. The flag keeps that event
  // from reaching OnPageToggle, which would draw the page a second time.
  settingPage_ = true;
  if (engine::ui::Toggle* t = selectTogList[static_cast<size_t>(page)].Get()) t->SetIsOn(true);
  settingPage_ = false;
  Show(togglesObj, ArmsPageTogglesShown(World().ForceCount()));
}

void ConscriptionPanel::OnPageToggle(int togglePage) {
  page = togglePage;
  SetArms();
}

// Redraws the thirteen buttons for the current general and page. It is called after a change of
// general, page or troop type, since each of these can alter which buttons are enabled or marked.
void ConscriptionPanel::SetArms() {
  if (!general) return;
  arms = ArmsPage(World(), *general, page);
  // Hidden first and shown again just for a button in use, so no marker is left behind when the
  // general's type is on the other page.
  Show(armsFlagImg, false);
  for (int i = 0; i < kArmsButtons; ++i) {
    engine::ui::Button* b = armsBtnList[static_cast<size_t>(i)].Get();
    const ArmsButton& a = arms[static_cast<size_t>(i)];
    if (!b) continue;
    b->GetObject().SetActive(a.shown);
    if (!a.shown) continue;
    b->SetInteractable(a.enabled);
    if (Text* t = ChildText(b->GetObject(), "Text")) {
      t->SetText(a.label);
      t->SetColor(a.enabled ? kWhite : kArmsGrey);
    }
    if (a.inUse)
      if (Object* flag = armsFlagImg.Get()) {
        // The marker keeps its own x and takes over the button's y, which works because both are
        // children of the same picker panel.
        engine::Vec3 at = flag->localPosition();
        at.y = b->GetObject().localPosition().y;
        flag->SetLocalPosition(at);
        flag->SetActive(true);
      }
  }
}

// PickArms decides whether the general may take the type and writes it. On false nothing has
// changed, so the buttons and the list's troop-type column need no redraw.
void ConscriptionPanel::OnArmsBtn(int button) {
  if (!general || !PickArms(World(), *general, page, button)) return;
  SetArms();
  Redraw();
}

// Fills one row for the list. It runs again for the same row object on each refresh, so everything
// that depends on the general or the selection has to be set each time, including colours and
// visibility that go back to normal.
void ConscriptionPanel::ProvideData(Object& row, int index) {
  if (index < 0 || index >= static_cast<int>(generalList.size())) return;
  data::InfoBean::General& g = *generalList[static_cast<size_t>(index)];
  const int generalIndex = g.Sequence - 1;
  const bool selected = generalIndex == selectIdx;
  const std::array<std::string, kColumns> texts = AppointCityPanel::RowTexts(g);
  for (int c = 0; c < kColumns; ++c)
    if (Text* t = ChildText(row, "C" + std::to_string(c))) {
      t->SetText(texts[static_cast<size_t>(c)]);
      t->SetColor(selected ? kYellow : kWhite);
    }
  if (auto* button = row.GetBehaviour<engine::ui::Button>()) {
    // Old listeners are removed first; otherwise a refilled row would also select the generals it
    // showed before.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, index, generalIndex] { OnSelectGeneral(index, generalIndex); });
  }
  auto* slider = Child<engine::ui::Slider>(row, "NumSli");
  auto* sub = Child<engine::ui::Button>(row, "SubBtn");
  auto* add = Child<engine::ui::Button>(row, "AddBtn");
  // The slider and step buttons appear in the selected row alone, because their handlers act on
  // the selected general and not on the row they sit in. The list type is spelled out since the
  // pointers are of different classes with a common base.
  for (engine::ui::Selectable* s : std::initializer_list<engine::ui::Selectable*>{slider, sub, add})
    if (s) s->GetObject().SetActive(selected);
  if (!selected) return;
  const int total = g.SoldierCur + g.KnightCur;
  if (slider) {
    // The listener is taken off before the range and value are set and put back afterwards, so
    // drawing a row never moves men. A general with maxima 800 and 200 and men 500 and 100 gets a
    // range of 0 to 1000 and the value 600.
    slider->onValueChanged.RemoveAllListeners();
    slider->SetRange(0, static_cast<float>(g.SoldierMax + g.KnightMax));
    slider->SetValueWithoutNotify(static_cast<float>(total));
    slider->onValueChanged.AddListener([this](float v) { OnNumSlider(v); });
  }
  if (sub) {
    sub->onClick.RemoveAllListeners();
    sub->onClick.AddListener([this] { Step(-1); });
  }
  if (add) {
    add->onClick.RemoveAllListeners();
    add->onClick.AddListener([this] { Step(1); });
  }
}

void BuildConscription(Object* canvas, MapSceneView& view) {
  ConscriptionPanel::selectIdx = -1;  // a new map scene starts with none selected
  Object* root = &Widgets::CreateRect(canvas, "ConscriptionPanel", {0, 0}, {1260, 600})->GetObject();
  auto* panel = root->AddBehaviour<ConscriptionPanel>();
  panel->sceneView = &view;
  panel->blankObj = &Widgets::CreateBackdrop(root, "BlankObj", {0, 0, 0, 0.35f})->GetObject();

  // The selected general and the city, on the left.
  engine::ui::Image* infoBox = Widgets::CreatePanel(root, "ConscriptionInfoPanel", {-470, 0}, {300, 560}, kPanelColor);
  Object* info = &infoBox->GetObject();
  panel->conscriptionInfoPanel = info;
  panel->faceLoader = PanelKit::FramedFace(info, {0, 170}, {120, 150});
  static const char* kInfoLabels[] = {"武将", "城池", "城防", "步兵", "骑兵", "金钱", "后备兵", "总兵力"};
  for (int i = 0; i < 8; ++i) {
    // Rows go down in steps of 40, from 70 for the first label to -210 for the eighth.
    const float y = 70 - static_cast<float>(i) * 40;
    Widgets::CreateText(info, std::string("Label") + std::to_string(i), {-70, y}, {110, 34}, kInfoLabels[i], 22, kGold,
                        Text::Alignment::MiddleLeft);
    panel->infoTmp[static_cast<size_t>(i)] = Widgets::CreateText(
        info, std::string("Info") + std::to_string(i), {75, y}, {140, 34}, "", 22, kWhite, Text::Alignment::MiddleLeft);
  }

  // The list with its sort buttons, in the middle.
  engine::ui::Image* listBox = Widgets::CreatePanel(root, "ConscriptionListPanel", {150, 40}, {920, 480}, kPanelColor);
  Object* listObj = &listBox->GetObject();
  engine::ui::Image* border = Widgets::CreatePanel(listObj, "BorderObj", {0, 0}, {928, 488}, {1, 0.86f, 0.2f, 0.25f});
  border->SetRaycastTarget(false);
  panel->borderObj = &border->GetObject();
  panel->borderObj->SetActive(false);
  for (int c = 0; c < ConscriptionPanel::kColumns; ++c)
    panel->sortBtnList[static_cast<size_t>(c)] =
        Widgets::CreateButton(listObj, "SortBtn" + std::to_string(c), {-400 + static_cast<float>(c) * 82, 212},
                              {78, 34}, ConscriptionPanel::kColumnLabels[static_cast<size_t>(c)], kButtonColor);
  engine::ui::ListView* list = Widgets::CreateListView(listObj, "List", {0, -26}, {900, 420}, 44);
  list->SetSpacing(4);
  // ProvideData finds the row's parts by the names given here, "C0" to "C7", "SubBtn", "NumSli"
  // and "AddBtn". A missing name is skipped silently there, so a renamed part would simply stay
  // blank or dead.
  Object* row = list->rowTemplate();
  row->AddBehaviour<engine::ui::Image>()->SetColor(kRowColor);
  row->AddBehaviour<engine::ui::Button>();
  // The x formula is the one used for the sort buttons, -400 to 174, which keeps each text under
  // its heading. The texts take no raycasts so that a click reaches the row's button.
  for (int c = 0; c < ConscriptionPanel::kColumns; ++c)
    Widgets::CreateText(row, "C" + std::to_string(c), {-400 + static_cast<float>(c) * 82, 0}, {80, 36}, "", 18)
        ->SetRaycastTarget(false);
  Widgets::CreateButton(row, "SubBtn", {270, 0}, {34, 34}, "-", kButtonColor);
  engine::ui::Slider* slider = Widgets::CreateSlider(row, "NumSli", {355, 0}, {120, 20});
  slider->SetWholeNumbers(true);
  Widgets::CreateButton(row, "AddBtn", {440, 0}, {34, 34}, "+", kButtonColor);
  panel->scrollViewV = list;

  // The commands, under the list.
  Object* menu = &Widgets::CreateRect(root, "ConscriptionMenuPanel", {150, -250}, {920, 60})->GetObject();
  const char* kMenu[] = {"自动", "最大", "兵种", "完成"};
  // Same order as kMenu, so that each caption lands on the button whose handler InitPanel
  // attaches.
  engine::Handle<engine::ui::Button>* menuBtns[] = {&panel->autoBtn, &panel->maxBtn, &panel->changeBtn,
                                                    &panel->overBtn};
  for (int i = 0; i < 4; ++i)
    *menuBtns[i] = Widgets::CreateButton(menu, std::string("MenuBtn") + std::to_string(i),
                                         {-300 + static_cast<float>(i) * 200, 0}, {170, 48}, kMenu[i], kButtonColor);

  // The troop-type change: its done button over the commands, the picker on the right.
  engine::ui::Image* change =
      Widgets::CreatePanel(root, "ConscriptionChangePanel", {150, -250}, {920, 60}, {0.12f, 0.09f, 0.06f, 1});
  panel->changeOverBtn =
      Widgets::CreateButton(&change->GetObject(), "OverBtn", {0, 0}, {200, 48}, "兵种完成", kButtonColor);
  panel->conscriptionChangePanel = &change->GetObject();
  change->GetObject().SetActive(false);
  engine::ui::Image* armsBox = Widgets::CreatePanel(root, "ConscriptionArmsPanel", {510, 10}, {220, 450}, kPanelColor);
  Object* arms = &armsBox->GetObject();
  Widgets::CreateText(arms, "Caption", {0, 202}, {200, 34}, "选择兵种", 22, kGold);
  engine::ui::Image* flag = Widgets::CreatePanel(arms, "ArmsFlagImg", {-88, 0}, {14, 26}, {0.9f, 0.2f, 0.15f, 1});
  flag->SetRaycastTarget(false);
  panel->armsFlagImg = &flag->GetObject();
  // Button i is placed at 172 minus 28 times i; the thirteenth ends at -164, just above the page
  // toggles at -200.
  for (int i = 0; i < kArmsButtons; ++i)
    panel->armsBtnList[static_cast<size_t>(i)] = Widgets::CreateButton(
        arms, "ArmsBtn" + std::to_string(i), {5, 172 - static_cast<float>(i) * 28}, {160, 25}, "", kButtonColor);
  Object* toggles = &Widgets::CreateRect(arms, "Toggles", {0, -200}, {200, 34})->GetObject();
  // The group ties the two page toggles together, so that turning one on turns the other off.
  auto* group = toggles->AddBehaviour<engine::ui::ToggleGroup>();
  for (int p = 0; p < 2; ++p) {
    Object* box = &Widgets::CreatePanel(toggles, "Page" + std::to_string(p),
                                        {-40.0f + 80.0f * static_cast<float>(p), 0}, {60, 30}, {0.2f, 0.18f, 0.15f, 1})
                       ->GetObject();
    engine::ui::Image* mark = Widgets::CreatePanel(box, "Checkmark", {}, {56, 26}, {0.6f, 0.4f, 0.15f, 1});
    mark->SetRaycastTarget(false);
    Widgets::CreateText(box, "Number", {}, {60, 30}, p == 0 ? "一" : "二", 18)->SetRaycastTarget(false);
    auto* toggle = box->AddBehaviour<engine::ui::Toggle>();
    toggle->SetGraphic(&mark->GetObject());
    toggle->SetGroup(group);
    panel->selectTogList[static_cast<size_t>(p)] = toggle;
  }
  panel->togglesObj = toggles;
  panel->conscriptionArmsPanel = arms;
  arms->SetActive(false);
  // The dialog is built hidden, with the picker and its done button hidden separately, so opening
  // the dialog does not bring them up.
  root->SetActive(false);
  view.conscriptionPanel = panel;
}

}  // namespace MapScene::CityMenu
