/*
 * Runs the mod editor's scene, from choosing a scenario through the list of its generals to the
 * editing pages and back. BuildModScene creates the panels and links them by handles; the
 * controller's Start then loads the data and has the scenario buttons labelled. A pick has
 * EditState read the scenario's file and shows the list, whose buttons work on EditState's
 * generalList, currentSelect, currentType and loadError. The panels hold no copy of that state, so
 * a change to it must be followed by a refresh of the rows.
 */
#include "mod/ModScene.h"

#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/MorvuLoader.h"
#include "engine/DesignSize.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "mod/ModEditState.h"
#include "mod/ModGeneralPanel.h"
#include "ui/assets/Sound.h"
#include "ui/base/PlainWidgets.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace ModScene {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Widgets;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kButton{0.45f, 0.25f, 0.2f, 1};
constexpr int kTimeButtons = 5;

// The columns of the list: part name, header, centre x and width.
struct Column {
  // Also the name of the label's object: the PartRefs of ModGeneralListScrollItem look for the
  // same names in a row, so a name changed here must change there.
  const char* part;
  const char* header;
  float x;
  float width;
};
// The columns are packed closely: King covers -405 to -275 and City begins at -275, so widening
// one means moving its neighbours.
constexpr Column kColumns[] = {
    {"Name", "姓名", -470, 130}, {"King", "君主", -340, 130}, {"City", "城池", -215, 120}, {"Str", "武力", -115, 80},
    {"Int", "智力", -35, 80},    {"Weapon", "武器", 90, 160}, {"Horse", "坐骑", 250, 160}, {"Thing", "道具", 410, 160},
};

void Click() { ui::Sound::Instance().SetMouseSound(); }

using ui::Plain;

using ui::Label;

// A framed panel whose inner picture is the hub's tiled background.
Object* FramedPanel(Object* parent, const char* name, Vec2 position, Vec2 size) {
  Object* panel = &Widgets::CreateRect(parent, name, position, size)->GetObject();
  // The border is the full size and the background 8 smaller both ways, which leaves a frame 4
  // wide on each side. Without the hub's Misc the plain colour stays.
  Plain(panel, "Border", {}, size, kFrame);
  Image* inner = Plain(panel, "Background", {}, {size.x - 8, size.y - 8}, {0.1f, 0.12f, 0.2f, 1});
  if (ui::Misc* misc = ui::Misc::Instance()) misc->SetUiTexBg(*inner);
  return panel;
}

// An id outside the title entries gives an empty title: with three entries, -1 and 3 both do.
std::string TitleEntry(int id) {
  const auto& times = data::Info::Instance().morvuSystem.Times;
  return id >= 0 && id < static_cast<int>(times.size()) ? EditState::TitleOf(times[static_cast<size_t>(id)]) : "";
}

TimePanel* BuildTimePanel(Object* parent, ModSceneView& view) {
  Object* panel = FramedPanel(parent, "TimePanel", {0, 0}, {520, 520});
  Label(panel, "Title", {0, 218}, {480, 50}, "武将编辑", 34, kGold);
  Label(panel, "Hint", {0, 176}, {480, 30}, "选择要编辑的剧本", 22);
  auto* time = panel->AddBehaviour<TimePanel>();
  for (int i = 0; i < kTimeButtons; ++i) {
    // The centres run 110, 38, -34, -106, -178; at 56 high the last button ends at -206, inside
    // the frame's lower edge at -260. The captions stay empty until TimePanel::Init.
    float y = 110.0f - 72.0f * static_cast<float>(i);
    time->timeBtnList.emplace_back(
        Widgets::CreateButton(panel, "TimeButton" + std::to_string(i), {0, y}, {400, 56}, "", kButton));
  }
  time->sceneView = &view;
  return time;
}

GeneralListPanel* BuildGeneralList(Object* parent, ModSceneView& view) {
  // Left of the common return button in the top right corner.
  Object* panel = FramedPanel(parent, "GeneralListPanel", {-50, -20}, {1080, 540});
  auto* list = panel->AddBehaviour<GeneralListPanel>();
  list->titleTmp = Label(panel, "Title", {0, 238}, {700, 40}, "", 28, kGold);
  Object* header = &Widgets::CreateRect(panel, "Header", {0, 196}, {1040, 36})->GetObject();
  Plain(header, "Back", {}, {1040, 36}, {0.3f, 0.18f, 0.12f, 0.95f});
  for (const Column& c : kColumns) Label(header, c.part, {c.x, 0}, {c.width, 32}, c.header, 22, kGold);

  engine::ui::ListView* view_ = Widgets::CreateListView(panel, "List", {0, -16}, {1040, 380}, 44);
  view_->SetSpacing(4);
  // The rows' look and behaviour are set on the template. Its labels use the same columns as the
  // header, which keeps the two lined up.
  Object* row = view_->rowTemplate();
  row->AddBehaviour<Image>()->SetColor({0.15f, 0.2f, 0.32f, 0.9f});
  row->AddBehaviour<ScrollItem::ModGeneralListScrollItem>();
  for (const Column& c : kColumns) Label(row, c.part, {c.x, 0}, {c.width, 40}, "", 22);
  list->scrollViewV = view_;

  const char* labels[] = {"新建", "修改", "删除", "全部删除"};
  // Paired with the labels by index, so both arrays must keep the same order.
  engine::Handle<engine::ui::Button>* buttons[] = {&list->createBtn, &list->modifyBtn, &list->deleteBtn,
                                                   &list->deleteAllBtn};
  for (int i = 0; i < 4; ++i)
    *buttons[i] =
        Widgets::CreateButton(panel, std::string("Button") + std::to_string(i),
                              {-330.0f + 220.0f * static_cast<float>(i), -230}, {180, 52}, labels[i], kButton);

  // Built hidden inside the list panel; OnDeleteAll shows it, and its object is what buttonObj
  // refers to.
  Object* confirm = FramedPanel(panel, "Confirm", {0, 0}, {460, 220});
  Label(confirm, "Text", {0, 44}, {420, 60}, "确定删除本剧本的全部模组武将？", 24);
  list->sureBtn = Widgets::CreateButton(confirm, "Sure", {-100, -50}, {160, 52}, "确定", kButton);
  list->cancelBtn = Widgets::CreateButton(confirm, "Cancel", {100, -50}, {160, 52}, "取消", kButton);
  confirm->SetActive(false);
  list->buttonObj = confirm;
  list->sceneView = &view;
  return list;
}

// Wires a button to a member of a panel that may be gone by the time of the click.
template <class Panel>
void Bind(engine::Handle<engine::ui::Button>& button, Panel& panel, void (Panel::*member)()) {
  // An empty handle is skipped. Listeners add up, so binding the same button twice would run the
  // member twice for a click.
  if (!button.Get()) return;
  engine::Handle<Panel> self(&panel);
  button->onClick.AddListener([self, member] {
    if (Panel* p = self.Get()) (p->*member)();
  });
}

}  // namespace

// ---- scenario panel

void TimePanel::Init() {
  // The titles must be loaded before this runs. With three titles, buttons 0 to 2 get a caption
  // and a listener, and 3 and 4 are hidden.
  const auto& times = data::Info::Instance().morvuSystem.Times;
  engine::Handle<TimePanel> self(this);
  for (size_t i = 0; i < timeBtnList.size(); ++i) {
    engine::ui::Button* button = timeBtnList[i].Get();
    if (!button) continue;
    if (i >= times.size()) {
      button->GetObject().SetActive(false);
      continue;
    }
    std::string title = EditState::TitleOf(times[i]);
    if (auto* label = button->GetObject().Find("Text")) label->GetBehaviour<Text>()->SetText(title);
    int id = static_cast<int>(i);
    // The id and title are captured by value, as both locals are gone by the time of the click.
    button->onClick.AddListener([self, id, title] {
      if (TimePanel* p = self.Get()) p->OnPick(id, title);
    });
  }
}

void TimePanel::OnPick(int id, const std::string& timeName) {
  if (ui::Misc::BlocksSceneInput()) return;
  Click();
  ClosePanel();
  // Has to come before PickScenario, since it makes a missing file and PickScenario then reads it.
  // A failure does not stop the pick: the list still opens, and the player is told afterwards.
  bool made = EditState::PrepareScenario(id, timeName);
  EditState::Instance().PickScenario(id);  // reads the file
  if (ModSceneView* view = sceneView.Get())
    if (GeneralListPanel* list = view->generalListPanel.Get()) list->Show();
  if (!made) GeneralListPanel::Tell("模组文件无法创建");
}

// ---- general list

void GeneralListPanel::Tell(const std::string& message) {
  ui::Common::DialoguePanel* dialogue = ui::Misc::MainDialogue();
  // With no main dialogue the message is dropped.
  if (!dialogue) return;
  engine::Handle<ui::Common::DialoguePanel> panel(dialogue);
  dialogue->SetKingDialogue(-1, message, [panel] {
    if (ui::Common::DialoguePanel* p = panel.Get()) p->ClosePanel();
  });
}

void GeneralListPanel::OpenPanel(int idx) {
  // The file is read first because Show takes the title, the rows and any load error from the
  // state.
  EditState::Instance().OpenList(idx);
  Show();
}

void GeneralListPanel::Show() {
  EditState& state = EditState::Instance();
  if (Text* title = titleTmp.Get()) title->SetText(TitleEntry(state.time) + "  模组武将");
  PanelBase::OpenPanel();
  // Told at every showing while the error stands, so also on coming back from the editing pages.
  if (!state.loadError.empty()) Tell(EditState::RefusedMessage(state.loadError));
}

void GeneralListPanel::InitPanel() {
  if (engine::ui::ListView* list = scrollViewV.Get())
    list->Init(this, static_cast<int>(EditState::Instance().generalList.size()));
  Bind(createBtn, *this, &GeneralListPanel::OnCreate);
  Bind(modifyBtn, *this, &GeneralListPanel::OnModify);
  Bind(deleteBtn, *this, &GeneralListPanel::OnDelete);
  Bind(deleteAllBtn, *this, &GeneralListPanel::OnDeleteAll);
  Bind(sureBtn, *this, &GeneralListPanel::OnSure);
  Bind(cancelBtn, *this, &GeneralListPanel::OnCancel);
}

// Goes back to the top, while RefreshScrollView alone sets the new count and asks for no
// scrolling.
void GeneralListPanel::RefreshPanel() {
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->ScrollTo(0);
}

void GeneralListPanel::RefreshScrollView() {
  if (engine::ui::ListView* list = scrollViewV.Get())
    list->SetCount(static_cast<int>(EditState::Instance().generalList.size()));
}

void GeneralListPanel::ProvideData(engine::Object& row, int index) {
  EditState& state = EditState::Instance();
  // The row keeps its click handler after this call, so the handler holds a handle to the panel,
  // not a bare pointer.
  engine::Handle<GeneralListPanel> self(this);
  ProvideRow(
      row, index, static_cast<int>(state.generalList.size()),
      [self](ui::ScrollItemBase& item) {
        item.Init1([self](int idx) {
          if (GeneralListPanel* p = self.Get()) p->OnSelectGeneral(idx);
        });
      },
      [&state, index](ui::ScrollItemBase& item) {
        // The row is filled from the list's own entry, passed by reference; index must be below
        // generalList's size.
        item.SetItem1Gen(index, state.generalList[static_cast<size_t>(index)]);
      });
}

// The row clicks and the create, modify and delete buttons call this first and stop on true, so a
// press beside the open confirmation just dismisses it. OnSure and OnCancel ignore the result.
bool GeneralListPanel::HideConfirm() {
  Object* group = buttonObj.Get();
  if (!group || !group->activeSelf()) return false;
  group->SetActive(false);
  return true;
}

void GeneralListPanel::OnSelectGeneral(int idx) {
  if (HideConfirm()) return;
  EditState::Instance().SelectGeneral(idx);
  // All rows in view are refreshed, not just the clicked one, so that the row selected before
  // loses its highlight.
  if (engine::ui::ListView* list = scrollViewV.Get()) list->RefreshShown();
}

void GeneralListPanel::OpenEditor() {
  ModSceneView* view = sceneView.Get();
  ui::PanelBase* editor = view ? view->generalPanel.Get() : nullptr;
  if (!editor) return;  // the editing pages are not part of the scene yet: the state alone is set
  editor->OpenPanel();
  ClosePanel();
}

void GeneralListPanel::OnCreate() {
  if (HideConfirm()) return;
  EditState& state = EditState::Instance();
  // A refused file takes no new general: the state is left as it was and the reason is told again.
  if (!state.loadError.empty()) {
    Tell(EditState::RefusedMessage(state.loadError));
    return;
  }
  Click();
  // Cleared before the rows are refreshed, so that none is still drawn as selected. currentType is
  // 0 for a new general and 1 for a change to an existing one.
  state.currentSelect = -1;
  state.currentType = 0;
  state.facePicture.reset();
  RefreshScrollView();
  // The new general has to be set up before the editor opens, because opening already checks the
  // current general for the sure button.
  state.InitGeneral();
  OpenEditor();
}

void GeneralListPanel::OnModify() {
  if (HideConfirm()) return;
  EditState& state = EditState::Instance();
  // A currentSelect of -1 means no row is chosen; the press then does nothing and makes no sound.
  if (state.generalList.empty() || state.currentSelect == -1) return;
  Click();
  state.currentType = 1;
  // Drops the picture left from an earlier edit, so that it does not carry over to this general.
  state.facePicture.reset();
  OpenEditor();
}

void GeneralListPanel::OnDelete() {
  if (HideConfirm()) return;
  EditState& state = EditState::Instance();
  if (state.generalList.empty() || state.currentSelect == -1) return;
  Click();
  state.DeleteCurrent();
  // The count follows the shortened list before any message is told. The load error is looked at
  // after the deletion, not before it.
  RefreshScrollView();
  if (!state.loadError.empty()) Tell(EditState::RefusedMessage(state.loadError));
}

void GeneralListPanel::OnDeleteAll() {
  EditState& state = EditState::Instance();
  // A refused file may be removed too: it is the way out of a file the editor cannot read.
  if (state.generalList.empty() && state.loadError.empty()) return;
  Click();
  // A toggle, which is why this handler does not start with HideConfirm: a second press takes the
  // confirmation away again.
  if (Object* group = buttonObj.Get()) group->SetActive(!group->activeSelf());
}

void GeneralListPanel::OnSure() {
  Click();
  // The confirmation goes whatever comes of the deletion; when DeleteAll returns false the rows
  // are left as they are.
  HideConfirm();
  EditState& state = EditState::Instance();
  if (!state.DeleteAll(TitleEntry(state.time))) return;
  RefreshScrollView();
}

void GeneralListPanel::OnCancel() {
  Click();
  HideConfirm();
}

// ---- view and controller

void ModSceneView::Init() {
  if (TimePanel* time = timePanel.Get()) time->Init();
}

void ModSceneController::Start() {
  // The order matters: the old data is reset, the item file loaded, and only then does Init read
  // the titles from it.
  data::Info::Reset();
  data::Loader::MorvuLoader::LoadMorvu();
  if (ModSceneView* view = sceneView.Get()) view->Init();
  engine::Handle<ModSceneController> self(this);
  BindReturnHandler([self] {
    if (ModSceneController* c = self.Get()) c->OnReturn();
  });
  ui::Sound::Instance().SetMusic(campaign::Controller::Instance().timeMusic);
}

void ModSceneController::OnReturn() {
  // The back action is ignored while buttons are banned or a dialogue is open. Otherwise the
  // layers are tried from the innermost outwards, and the first one found open ends the call.
  if (campaign::Controller::Instance().ButtonBan || ui::Misc::IsDialogueOpen()) return;
  ModSceneView* view = sceneView.Get();
  if (!view) return;
  if (ui::PanelBase* editor = view->generalPanel.Get(); editor && editor->IsOpen()) {
    // The container closes its innermost open layer first; once it closes itself the list shows again,
    // without reading the file.
    if (editor->ClosePanel())
      if (GeneralListPanel* list = view->generalListPanel.Get()) list->Show();
    return;
  }
  if (GeneralListPanel* list = view->generalListPanel.Get(); list && list->IsOpen()) {
    list->ClosePanel();
    // The confirmation is hidden too, or it would still be up when the list is next shown.
    if (Object* group = list->buttonObj.Get()) group->SetActive(false);
    if (TimePanel* time = view->timePanel.Get()) time->OpenPanel();
    return;
  }
  // The title is loaded only from the scenario panel; with none of the three panels open nothing
  // happens.
  if (TimePanel* time = view->timePanel.Get(); time && time->IsOpen()) ui::SceneLoader::LoadScene(ui::SceneType::Start);
}

void BuildModScene(engine::Scene&) {
  // Reached from the title, the common hub exists; a scene opened on its own builds it first.
  if (!ui::Misc::Instance()) ui::HubLayout::Build();
  Object* root = Object::Create("ModScene");
  // Kept inactive until all is linked, since the controller's Start goes through sceneView and the
  // scenario panel.
  root->SetActive(false);
  auto* view = root->AddBehaviour<ModSceneView>();
  auto* controller = root->AddBehaviour<ModSceneController>();
  controller->sceneName = "Mod";
  controller->sceneView = view;
  view->sceneCtrl = controller;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("Canvas");
  Object* screen = &canvas->GetObject();
  screen->SetParent(root);
  Image* back = Widgets::CreateBackdrop(screen, "Background", {0.09f, 0.07f, 0.06f, 1});
  back->SetRaycastTarget(false);
  view->timePanel = BuildTimePanel(screen, *view);
  view->generalListPanel = BuildGeneralList(screen, *view);
  // The scenario panel is left active as the first one seen; BuildGeneralPanel returns its own
  // panel already hidden.
  view->generalListPanel->GetObject().SetActive(false);
  view->generalPanel = BuildGeneralPanel(screen, *view);
  root->SetActive(true);
}

}  // namespace ModScene

namespace ScrollItem {

std::string ModGeneralListScrollItem::RulerOf(const General& general) {
  data::Info& info = data::Info::Instance();
  // The index is checked against the city count before use. A scenario city with an empty King
  // does not end the search: the mod's cityList is tried next, and without a match there the
  // result is empty.
  if (const int* city = info.cityIdx.Find(general.City); city && *city < info.CityCount()) {
    const std::string& king = info.Cities().At(*city).King;
    if (!king.empty()) return king;
  }
  for (const City& c : ModScene::EditState::Instance().cityList)
    if (c.Name == general.City) return c.King;
  return {};
}

void ModGeneralListScrollItem::SetItem1Gen(int idx, General& general) {
  lIdx = idx;
  // The same order as Parts, and as many entries: the loop below is bounded by Parts and indexes
  // this array with it.
  const std::string values[] = {
      general.Name,   RulerOf(general), general.City, std::to_string(general.STR()), std::to_string(general.INT()),
      general.Weapon, general.Horse,    general.Thing};
  std::vector<engine::ui::Text*> parts = Parts();
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i]) parts[i]->SetText(values[i]);
  SetColor();
}

std::vector<engine::ui::Text*> ModGeneralListScrollItem::Parts() const {
  std::vector<engine::ui::Text*> out;
  for (const engine::ui::PartRef* ref :
       {&nameTmp, &kingTmp, &cityTmp, &strTmp, &intTmp, &weaponTmp, &horseTmp, &thingTmp})
    out.push_back(ref->Get<engine::ui::Text>(GetObject()));
  return out;
}

std::vector<std::string> ModGeneralListScrollItem::Texts() const {
  std::vector<std::string> out;
  // A missing part gives an empty string, which keeps the eight places in order.
  for (engine::ui::Text* t : Parts()) out.push_back(t ? t->text() : "");
  return out;
}

void ModGeneralListScrollItem::Paint(engine::Color color) {
  for (engine::ui::Text* t : Parts())
    if (t) t->SetColor(color);
}

void ModGeneralListScrollItem::SetColor() {
  Paint(lIdx == ModScene::EditState::Instance().currentSelect ? kSelected : kNormal);
}

void ModGeneralListScrollItem::OnPointerClick(engine::ui::PointerEvent& e) {
  if (e.button != engine::ui::PointerButton::Primary) return;
  // The handler comes first because it may change currentSelect, which SetColor then reads. If the
  // click just dismissed the confirmation, the selection is unchanged and the row goes from the
  // pointed colour back to its own.
  if (selectHandler) selectHandler(lIdx);
  SetColor();
}

}  // namespace ScrollItem
