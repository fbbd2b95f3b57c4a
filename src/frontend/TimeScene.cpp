/*
 * Runs the new-game choice in stages: a scenario, then a ruler, then a confirmation. The
 * controller's Start clears data::Info and loads the scenario titles before the view binds its
 * buttons. Picking a scenario fills data::Info, and the ruler list, ruler card and small map
 * opened next work from that choice. Clicking a ruler records it in kingSelect and brings up the
 * confirm buttons, and OnSure completes the game from that index and switches scene. The back
 * action undoes one stage at a time.
 */
#include "frontend/TimeScene.h"

#include <string>

#include "campaign/Controller.h"
#include "campaign/HeadlessCampaign.h"
#include "data/Info.h"
#include "data/MorvuLoader.h"
#include "data/TimeLoader.h"
#include "engine/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/assets/FaceLoader.h"
#include "ui/assets/Sound.h"
#include "ui/base/PlainWidgets.h"
#include "ui/common/KingScrollItem.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace TimeScene {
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
constexpr Color kFaceBack{0.05f, 0.06f, 0.1f, 1};
// Upper limit of scenarios on offer: TimePanel::Init hides surplus buttons, and a sixth title
// would get none.
constexpr int kTimeButtons = 5;

void Click() { ui::Sound::Instance().SetMouseSound(); }

using ui::Plain;

using ui::Label;

// A framed panel whose inner picture is the hub's tiled background.
Object* FramedPanel(Object* parent, const char* name, Vec2 position, Vec2 size) {
  Object* panel = &Widgets::CreateRect(parent, name, position, size)->GetObject();
  Plain(panel, "Border", {}, size, kFrame);
  // 8 less in each direction leaves a border 4 wide on every side: a 520 x 540 panel gets a 512 x
  // 532 picture. Without a hub the flat colour stays.
  Image* inner = Plain(panel, "Background", {}, {size.x - 8, size.y - 8}, {0.1f, 0.12f, 0.2f, 1});
  if (ui::Misc* misc = ui::Misc::Instance()) misc->SetUiTexBg(*inner);
  return panel;
}

TimePanel* BuildTimePanel(Object* parent, TimeSceneView& view) {
  Object* panel = FramedPanel(parent, "TimePanel", {0, 0}, {520, 540});
  Label(panel, "Title", {0, 228}, {480, 50}, "新游戏", 34, kGold);
  Label(panel, "Hint", {0, 188}, {480, 30}, "选择剧本", 22);
  auto* time = panel->AddBehaviour<TimePanel>();
  for (int i = 0; i < kTimeButtons; ++i) {
    // Centres run 130, 64, -2, -68, -134. The last button ends at -161, clear of the edit button,
    // whose top is at -197.
    float y = 130.0f - 66.0f * static_cast<float>(i);
    time->timeBtnList.emplace_back(
        Widgets::CreateButton(panel, "TimeButton" + std::to_string(i), {0, y}, {400, 54}, "", kButton));
  }
  time->modBtn = Widgets::CreateButton(panel, "ModButton", {0, -222}, {240, 50}, "武将编辑", {0.3f, 0.25f, 0.4f, 1});
  time->sceneView = &view;
  return time;
}

KingListPanel* BuildKingList(Object* parent, TimeSceneView& view) {
  const Vec2 size{300, 520};
  Object* panel = FramedPanel(parent, "KingListPanel", {-470, -20}, size);
  Label(panel, "Title", {0, 232}, {280, 40}, "选择君主", 26, kGold);
  engine::ui::ListView* list = Widgets::CreateListView(panel, "List", {0, -22}, {276, 450}, 44);
  list->SetSpacing(4);
  // The row template gets its parts here, before KingListPanel::InitPanel initialises the list.
  Object* row = list->rowTemplate();
  row->AddBehaviour<Image>()->SetColor({0.15f, 0.2f, 0.32f, 0.9f});
  row->AddBehaviour<engine::ui::Button>();
  row->AddBehaviour<ui::ScrollItem::KingScrollItem>();
  Label(row, "Name", {0, 0}, {220, 40}, "", 24);
  auto* kings = panel->AddBehaviour<KingListPanel>();
  kings->scrollViewV = list;
  kings->sceneView = &view;
  panel->SetActive(false);
  return kings;
}

ui::Common::KingInfoPanel* BuildKingInfo(Object* parent) {
  const Vec2 size{300, 520};
  Object* panel = FramedPanel(parent, "KingInfoPanel", {-60, -20}, size);
  Plain(panel, "FaceFrame", {0, 130}, {170, 200}, kFaceBack);
  // Alpha 0 at first, so that the empty picture does not show as a white block over its frame.
  Image* face = Widgets::CreateImage(panel, "Face", {0, 130}, {160, 190}, nullptr, {1, 1, 1, 0});
  face->SetRaycastTarget(false);
  auto* info = panel->AddBehaviour<ui::Common::KingInfoPanel>();
  info->faceLoader = face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  const char* names[] = {"城池", "武将", "人口", "关隘", "士兵", "金钱"};
  engine::Handle<Text>* fields[] = {&info->cityTmp, &info->generalTmp, &info->populationTmp,
                                    &info->guanTmp, &info->soldierTmp, &info->moneyTmp};
  // names and fields are matched by position, so a new row needs an entry in both and a higher
  // count here.
  for (int i = 0; i < 6; ++i) {
    float y = -10.0f - 38.0f * static_cast<float>(i);
    Label(panel, std::string("Label") + std::to_string(i), {-70, y}, {110, 34}, names[i], 22, kGold,
          Text::Alignment::MiddleLeft);
    *fields[i] = Label(panel, std::string("Value") + std::to_string(i), {50, y}, {150, 34}, "", 22, Color::White(),
                       Text::Alignment::MiddleRight);
  }
  panel->SetActive(false);
  return info;
}

ui::Common::SmallMapPanel* BuildSmallMap(Object* parent) {
  const Vec2 size{500, 420};
  Object* panel = FramedPanel(parent, "SmallMapPanel", {360, 30}, size);
  return ui::Common::SmallMapPanel::Fill(*panel, size);
}

// The confirm group: it stands right of the ruler list and moves to the clicked row's height.
void BuildConfirm(Object* parent, TimeSceneView& view) {
  Object* group = &Widgets::CreateRect(parent, "ButtonObj", {-265, 0}, {100, 44})->GetObject();
  view.sureBtn = Widgets::CreateButton(group, "Sure", {-25, 0}, {90, 42}, "确定", {0.25f, 0.45f, 0.25f, 1});
  view.cancelBtn = Widgets::CreateButton(group, "Cancel", {70, 0}, {90, 42}, "取消", kButton);
  group->SetActive(false);
  view.buttonObj = group;
}

// A running scene switch counts as blocked too, so a second click on the way out cannot start
// another load.
bool Blocked() { return ui::Misc::BlocksSceneInput() || ui::SceneLoader::IsSwitching(); }

}  // namespace

// ---- scenario panel

std::string TimePanel::TitleOf(const std::string& entry) {
  // Takes the field between the first two commas: "1,A,x" has them at 1 and 3 and gives "A". With
  // one comma, as in "1,A", the rest of the entry is the title.
  size_t first = entry.find(',');
  if (first == std::string::npos) return entry;  // shown whole
  size_t second = entry.find(',', first + 1);
  return entry.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void TimePanel::Init() {
  // The titles come from LoadMorvu, so this has to run after it, as the controller's Start does.
  const auto& times = data::Info::Instance().morvuSystem.Times;
  engine::Handle<TimePanel> self(this);
  for (size_t i = 0; i < timeBtnList.size(); ++i) {
    engine::ui::Button* button = timeBtnList[i].Get();
    if (!button) continue;
    if (i >= times.size()) {
      button->GetObject().SetActive(false);
      continue;
    }
    if (Object* label = button->GetObject().Find("Text")) label->GetBehaviour<Text>()->SetText(TitleOf(times[i]));
    // The button's position in the list is the scenario id that OnPick passes to the loaders.
    int id = static_cast<int>(i);
    button->onClick.AddListener([self, id] {
      if (TimePanel* p = self.Get()) p->OnPick(id);
    });
  }
  if (engine::ui::Button* mod = modBtn.Get())
    mod->onClick.AddListener([self] {
      if (TimePanel* p = self.Get()) p->OnMod();
    });
}

void TimePanel::OnMod() {
  if (Blocked()) return;
  Click();
  ui::SceneLoader::LoadScene(ui::SceneType::Mod);
}

void TimePanel::OnPick(int id) {
  if (Blocked()) return;
  Click();
  ClosePanel();
  // The order matters: the scenario first, the mod merged over it, then the check on the result.
  // The panels open last because KingListPanel::OpenPanel builds its rows from the loaded rulers.
  data::Loader::TimeLoader::LoadTime(id);
  std::string fault;
  bool refused = data::Loader::TimeLoader::LoadMod(id, &fault) == data::Loader::ModMerge::Refused;
  data::Loader::TimeLoader::Check();
  TimeSceneView* view = sceneView.Get();
  if (!view) return;
  if (KingListPanel* kings = view->kingListPanel.Get()) kings->OpenPanel();
  if (ui::Common::KingInfoPanel* card = view->kingInfoPanel.Get()) card->OpenPanel();
  if (ui::Common::SmallMapPanel* map = view->smallMapPanel.Get()) map->OpenPanel();
  // A refused mod does not stop the choice: the panels are already open, and the player is told
  // the reason on top.
  if (refused) TimeSceneView::Tell("模组文件有误，未载入：" + fault);
}

// ---- ruler list

void KingListPanel::SetKingList() {
  kingList.clear();
  data::Info& info = data::Info::Instance();
  // Rows hold ruler indices, not row numbers. The last ruler is left out whatever its Select: with
  // four rulers and Select 1, 0, 1, 1 the list becomes 0, 2.
  for (int idx = 0; idx < info.KingCount() - 1; ++idx)
    if (info.Kings().At(idx).Select != 0) kingList.push_back(idx);
}

void KingListPanel::OpenPanel() {
  // Refilled before the base opens the panel, since InitPanel and RefreshPanel both size the
  // scroll list from kingList.
  SetKingList();
  PanelBase::OpenPanel();
}

void KingListPanel::InitPanel() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->Init(this, static_cast<int>(kingList.size()));
}

void KingListPanel::RefreshPanel() {
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewV.Get()) list->ScrollTo(0);
}

void KingListPanel::RefreshScrollView() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->SetCount(static_cast<int>(kingList.size()));
}

void KingListPanel::ProvideData(Object& row, int index) {
  // Rows reach the view through a handle. The first callback selects a ruler and needs the row for
  // its height; the second only shows the ruler's data and leaves kingSelect alone. The last
  // lambda turns the row number into a ruler index through kingList.
  engine::Handle<TimeSceneView> view = sceneView;
  ProvideRow(
      row, index, static_cast<int>(kingList.size()),
      [view](ui::ScrollItemBase& item) {
        item.Init1Tran1(
            [view](int idx, Object& r) {
              if (TimeSceneView* v = view.Get()) v->OnSelectKing(idx, r);
            },
            [view](int idx) {
              if (TimeSceneView* v = view.Get()) v->SetKingInfo(idx);
            });
      },
      [this, index](ui::ScrollItemBase& item) { item.SetItem1(kingList[static_cast<size_t>(index)]); });
}

// ---- view

void TimeSceneView::Tell(const std::string& message) {
  ui::Common::DialoguePanel* dialogue = ui::Misc::MainDialogue();
  // Without the hub's dialogue the message is dropped.
  if (!dialogue) return;
  engine::Handle<ui::Common::DialoguePanel> panel(dialogue);
  dialogue->SetKingDialogue(-1, message, [panel] {
    if (ui::Common::DialoguePanel* p = panel.Get()) p->ClosePanel();
  });
}

void TimeSceneView::Init() {
  engine::Handle<TimeSceneView> self(this);
  if (engine::ui::Button* sure = sureBtn.Get())
    sure->onClick.AddListener([self] {
      if (TimeSceneView* v = self.Get()) v->OnSure();
    });
  if (engine::ui::Button* cancel = cancelBtn.Get())
    cancel->onClick.AddListener([self] {
      if (TimeSceneView* v = self.Get()) v->OnCancel();
    });
  if (TimePanel* time = timePanel.Get()) time->Init();
}

void TimeSceneView::SetKingInfo(int idx) {
  // Card and map are set together, so both show the same ruler.
  if (ui::Common::KingInfoPanel* card = kingInfoPanel.Get()) card->SetKing(idx);
  if (ui::Common::SmallMapPanel* map = smallMapPanel.Get()) map->SetKing(idx);
}

void TimeSceneView::OnSelectKing(int idx, Object& row) {
  Click();
  if (KingListPanel* kings = kingListPanel.Get()) kings->kingSelect = idx;
  SetKingInfo(idx);
  Object* group = buttonObj.Get();
  if (!group) return;
  group->SetActive(true);
  // Only the height is copied: with the row at y 86, a group at (x, 0, z) moves to (x, 86, z) and
  // stays beside the list.
  engine::Vec3 at = group->position();
  group->SetPosition({at.x, row.position().y, at.z});
}

void TimeSceneView::OnCancel() {
  Click();
  // kingSelect keeps its value, but the confirm button is hidden with its group, so going on takes
  // another row click, which sets it anew.
  if (Object* group = buttonObj.Get()) group->SetActive(false);
}

void TimeSceneView::OnSure() {
  // A second press while the switch to internal affairs runs would load the items and add the worn
  // bonuses again.
  if (started_ || Blocked()) return;
  KingListPanel* kings = kingListPanel.Get();
  // A negative kingSelect means that no ruler has been picked yet.
  if (!kings || kings->kingSelect < 0) return;
  // Set before the game is completed and not cleared afterwards; a new visit gets a new view from
  // Build.
  started_ = true;
  Click();
  campaign::HeadlessCampaign::CompleteNewGame(kings->kingSelect);
  campaign::Controller::Instance().isFirstEnter = true;  // the map opens on the player's city
  ui::SceneLoader::LoadScene(ui::SceneType::IA);
}

// ---- controller

void TimeSceneController::Start() {
  // Data of an earlier game is dropped first, then the titles are loaded, then Init puts them on
  // the buttons.
  data::Info::Reset();
  data::Loader::MorvuLoader::LoadMorvu();  // the scenario titles come with the items
  if (TimeSceneView* view = sceneView.Get()) view->Init();
  engine::Handle<TimeSceneController> self(this);
  BindReturnHandler([self] {
    if (TimeSceneController* c = self.Get()) c->OnReturn();
  });
  ui::Sound::Instance().SetMusic(campaign::Controller::Instance().timeMusic);
}

void TimeSceneController::OnReturn() {
  if (ui::Misc::BlocksSceneInput()) return;
  TimeSceneView* view = sceneView.Get();
  if (!view) return;
  // One press undoes one stage. With a ruler selected, the first hides the confirm buttons, the
  // second closes list, card and map and reopens the scenarios, and the third returns to the
  // title. The early returns keep one press from falling through to the next stage.
  if (Object* group = view->buttonObj.Get(); group && group->activeSelf()) {
    group->SetActive(false);
    return;
  }
  if (KingListPanel* kings = view->kingListPanel.Get(); kings && kings->IsOpen()) {
    kings->ClosePanel();
    if (ui::Common::KingInfoPanel* card = view->kingInfoPanel.Get()) card->ClosePanel();
    if (ui::Common::SmallMapPanel* map = view->smallMapPanel.Get()) map->ClosePanel();
    if (TimePanel* time = view->timePanel.Get()) time->OpenPanel();
    return;
  }
  if (TimePanel* time = view->timePanel.Get(); time && time->IsOpen()) ui::SceneLoader::LoadScene(ui::SceneType::Start);
}

void Build(engine::Scene&) {
  // Reached from the title, the common hub exists; a scene opened on its own builds it first.
  if (!ui::Misc::Instance()) ui::HubLayout::Build();
  Object* root = Object::Create("TimeScene");
  // Inactive until every panel and handle is in place, because Start binds the buttons through
  // them.
  root->SetActive(false);
  auto* view = root->AddBehaviour<TimeSceneView>();
  auto* controller = root->AddBehaviour<TimeSceneController>();
  controller->sceneName = "Time";
  controller->sceneView = view;
  view->sceneCtrl = controller;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("Canvas");
  Object* screen = &canvas->GetObject();
  screen->SetParent(root);
  Widgets::CreateBackdrop(screen, "Background", {0.09f, 0.07f, 0.06f, 1})->SetRaycastTarget(false);
  view->timePanel = BuildTimePanel(screen, *view);
  view->kingListPanel = BuildKingList(screen, *view);
  view->kingInfoPanel = BuildKingInfo(screen);
  view->smallMapPanel = BuildSmallMap(screen);
  BuildConfirm(screen, *view);
  root->SetActive(true);
}

}  // namespace TimeScene
