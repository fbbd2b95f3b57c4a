// The internal-affairs scene built in code with placeholder art: the background by holdings, the menu on the
// left, the ruler's summary on the right with the tournament button below it, and the screens the menu opens.
#include <string>

#include "engine/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "scenes/IaOtherPanel.h"
#include "scenes/IaRules.h"
#include "scenes/IaScene.h"
#include "ui/assets/Sound.h"
#include "ui/base/PlainWidgets.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace IaScene {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Widgets;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kInner{0.08f, 0.1f, 0.18f, 0.92f};
constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kButton{0.45f, 0.25f, 0.2f, 1};
constexpr Color kRed{0.95f, 0.2f, 0.15f, 1};
constexpr Color kFaceBack{0.05f, 0.06f, 0.1f, 1};

using ui::Plain;

using ui::Label;

// The border is a full-size plate and the background a second plate 8 units smaller each way,
// centred on it, which leaves a 4-unit rim: a {230, 560} panel gets a {222, 552} interior. Callers
// add their contents to the returned object afterwards, so these come after both plates.
Object* Framed(Object* parent, const char* name, Vec2 position, Vec2 size) {
  Object* panel = &Widgets::CreateRect(parent, name, position, size)->GetObject();
  Plain(panel, "Border", {}, size, kFrame);
  Plain(panel, "Background", {}, {size.x - 8, size.y - 8}, kInner);
  return panel;
}

// The dimming backdrop starts hidden; a screen keeps it as blankObj and switches it on and off
// along with itself. Each builder calls this before adding its frames, so the backdrop is the
// screen's first child and stays behind them.
Object* Blank(Object* parent, const char* name) {
  Image* back = Widgets::CreateBackdrop(parent, name, {0, 0, 0, 0.55f});
  back->GetObject().SetActive(false);
  return &back->GetObject();
}

// The portrait starts with no sprite and zero alpha, so only the dark plate, 5 units wider on each
// side, is visible until a face is loaded. Raycasts are off so that the picture does not take the
// pointer.
ui::Loader::FaceLoader* Face(Object* parent, Vec2 position, Vec2 size) {
  Plain(parent, "FaceFrame", position, {size.x + 10, size.y + 10}, kFaceBack);
  Image* face = Widgets::CreateImage(parent, "Face", position, size, nullptr, {1, 1, 1, 0});
  face->SetRaycastTarget(false);
  return face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
}

// Rows of figures: a gold label on the left, the value on the right.
void Figures(Object* parent, float x, float top, float width, std::initializer_list<const char*> names,
             std::initializer_list<engine::Handle<Text>*> fields) {
  // The two lists are walked in step and only the names are counted, so there must be at least as
  // many fields as names, in the same order. Each field is the address of a panel's handle, hence
  // the double dereference when the new text is stored.
  auto field = fields.begin();
  int i = 0;
  for (const char* name : names) {
    // Rows go down by 34 units from `top`: with top 40 and six names they sit at 40, 6, -28, -62,
    // -96 and -130. The width is split in half, so x 0 and width 260 give two 130-wide columns
    // centred at -65 and 65.
    const float y = top - 34.0f * static_cast<float>(i);
    Label(parent, std::string("Label") + std::to_string(i), {x - width / 4, y}, {width / 2, 30}, name, 21, kGold,
          Text::Alignment::MiddleLeft);
    **field = Label(parent, std::string("Value") + std::to_string(i), {x + width / 4, y}, {width / 2, 30}, "", 21,
                    Color::White(), Text::Alignment::MiddleRight);
    ++field;
    ++i;
  }
}

IaMenuPanel* BuildMenu(Object* parent, IaSceneView& view) {
  Object* panel = Framed(parent, "IaMenuPanel", {-500, -10}, {230, 560});
  Label(panel, "Title", {0, 250}, {200, 40}, "内政", 28, kGold);
  auto* menu = panel->AddBehaviour<IaMenuPanel>();
  // Captions are matched to IaMenuPanel::Command by position alone. A command added, removed or
  // moved in the enum needs the same change here, because the loop reads labels[j] up to kCommands
  // and menuBtnList is indexed by the same number.
  const char* labels[] = {"城市自治", "搜索", "城市内政", "物品", "武将", "势力", "存档", "读档", "结束回合"};
  for (int j = 0; j < IaMenuPanel::kCommands; ++j) {
    // Nine buttons run from y 200 down to 200 - 52 * 8 = -216. At 44 high they leave 8 units
    // between them, and the last one ends at -238, inside the panel's half height of 280.
    const float y = 200.0f - 52.0f * static_cast<float>(j);
    menu->menuBtnList.emplace_back(
        Widgets::CreateButton(panel, "MenuButton" + std::to_string(j), {0, y}, {190, 44}, labels[j], kButton));
  }
  menu->sceneView = &view;
  return menu;
}

// The confirmation is parented to the screen instead of the menu panel, so it can be centred and
// can lie over the other screens. It starts hidden, and the menu holds it through buttonObj; its
// buttons get no listeners here.
void BuildEndTurnConfirm(Object* parent, IaMenuPanel& menu) {
  Object* group = Framed(parent, "EndTurnConfirm", {0, 0}, {440, 200});
  Label(group, "Text", {0, 40}, {400, 50}, "结束本回合的内政？", 26);
  menu.sureOverBtn = Widgets::CreateButton(group, "Sure", {-95, -45}, {150, 50}, "确定", kButton);
  menu.cancelOverBtn = Widgets::CreateButton(group, "Cancel", {95, -45}, {150, 50}, "取消", kButton);
  group->SetActive(false);
  menu.buttonObj = group;
}

IaInfoPanel* BuildSummary(Object* parent) {
  Object* panel = Framed(parent, "IaInfoPanel", {400, -5}, {330, 460});
  auto* info = panel->AddBehaviour<IaInfoPanel>();
  info->faceLoader = Face(panel, {-70, 135}, {125, 150});
  info->kingTmp = Label(panel, "King", {85, 175}, {140, 40}, "", 28, kGold);
  info->yearTmp = Label(panel, "Year", {85, 125}, {140, 34}, "", 24);
  // Figures pairs captions and fields by position, so both lists have to be edited together.
  Figures(
      panel, 0, 40, 260, {"城池", "关隘", "武将", "士兵", "金钱", "人口"},
      {&info->cityTmp, &info->guanTmp, &info->generalTmp, &info->soldierTmp, &info->moneyTmp, &info->populationTmp});
  info->saveTmp = Label(panel, "SaveNotice", {0, -165}, {300, 30}, IaSceneController::kAutosaveFailed, 22, kRed);
  info->saveTmp->GetObject().SetActive(false);
  // The button starts hidden. Its listener is added in Build, because the handler belongs to the
  // view, which this function is not given.
  info->prisonBtn = Widgets::CreateButton(panel, "PrisonButton", {0, -200}, {200, 40}, "俘虏", kButton);
  info->prisonBtn->GetObject().SetActive(false);
  return info;
}

ui::Common::SmallMapPanel* BuildSmallMap(Object* parent, Vec2 position, Vec2 size) {
  Object* panel = Framed(parent, "SmallMapPanel", position, size);
  return ui::Common::SmallMapPanel::Fill(*panel, size);
}

// Selects the row behaviour that NameList puts on the row template.
enum class Rows { General, Affair, Prison };

// Whatever every row needs is put on the template: a background, a button for the click, the
// behaviour chosen by `rows`, and a text named "Name". Affair rows serve both city affairs and the
// search, since both are built by BuildPlaceScreen.
engine::ui::ListView* NameList(Object* panel, Vec2 position, Vec2 size, Rows rows) {
  engine::ui::ListView* list = Widgets::CreateListView(panel, "List", position, size, 44);
  list->SetSpacing(4);
  Object* row = list->rowTemplate();
  row->AddBehaviour<Image>()->SetColor({0.15f, 0.2f, 0.32f, 0.9f});
  row->AddBehaviour<engine::ui::Button>();
  switch (rows) {
    case Rows::General: row->AddBehaviour<ui::ScrollItem::GeneralScrollItem>(); break;
    case Rows::Affair: row->AddBehaviour<ScrollItem::AffairScrollItem>(); break;
    case Rows::Prison: row->AddBehaviour<ScrollItem::PrisonScrollItem>(); break;
  }
  Label(row, "Name", {0, 0}, {size.x - 40, 40}, "", 24);
  return list;
}

// A screen of the player's places (city affairs, the search): the list of their generals under its title, the
// card of the hovered general's city and the mini-map.
template <class Screen, class List, class Card>
Screen* BuildPlaceScreen(Object* parent, const std::string& name, const char* title,
                         engine::Handle<List> Screen::*listSlot, engine::Handle<Card> Screen::*cardSlot) {
  // The root carries the screen's behaviour, while the list and the card are separate panels below
  // it. All three start inactive: opening the screen has to open the children too, as
  // SearchPanel::OpenPanel does.
  Object* root = &Widgets::CreateRect(parent, name + "Panel", {}, {1260, 600})->GetObject();
  auto* screen = root->AddBehaviour<Screen>();
  screen->blankObj = Blank(root, "Blank");

  Object* listObj = Framed(root, (name + "ListPanel").c_str(), {-440, -10}, {300, 540});
  Label(listObj, "Title", {0, 240}, {260, 40}, title, 26, kGold);
  auto* list = listObj->AddBehaviour<List>();
  list->scrollViewV = NameList(listObj, {0, -20}, {270, 470}, Rows::Affair);
  // The back link is how the list reaches the screen's generalList and reports a choice, so it
  // must be set before the list is first opened.
  list->owner = screen;
  listObj->SetActive(false);

  Object* infoObj = Framed(root, (name + "InfoPanel").c_str(), {-110, 40}, {330, 440});
  auto* info = infoObj->AddBehaviour<Card>();
  info->faceLoader = Face(infoObj, {0, 120}, {125, 150});
  Figures(infoObj, 0, 10, 260, {"城池", "武将", "人口", "防御", "预备兵", "金钱"},
          {&info->cityTmp, &info->generalTmp, &info->populationTmp, &info->defenseTmp, &info->reservistTmp,
           &info->moneyTmp});
  info->owner = screen;
  infoObj->SetActive(false);

  // The two screens name their list and card fields differently, so the caller passes pointers to
  // members. blankObj and smallMapPanel have the same name in both and are assigned directly.
  screen->*listSlot = list;
  screen->*cardSlot = info;
  screen->smallMapPanel = BuildSmallMap(root, {320, 40}, {480, 400});
  root->SetActive(false);
  return screen;
}

AffairPanel* BuildAffair(Object* parent) {
  // Screen, List and Card are all deduced from the two member pointers, so no template arguments
  // are spelled out.
  return BuildPlaceScreen(parent, "Affair", "城市内政", &AffairPanel::affairListPanel, &AffairPanel::affairInfoPanel);
}

SearchPanel* BuildSearch(Object* parent) {
  return BuildPlaceScreen(parent, "Search", "搜索", &SearchPanel::searchListPanel, &SearchPanel::searchInfoPanel);
}

PrisonPanel* BuildPrison(Object* parent) {
  Object* root = &Widgets::CreateRect(parent, "PrisonPanel", {}, {1260, 600})->GetObject();
  auto* prison = root->AddBehaviour<PrisonPanel>();
  prison->blankObj = Blank(root, "Blank");
  Object* listObj = Framed(root, "PrisonListPanel", {0, -10}, {340, 540});
  Label(listObj, "Title", {0, 240}, {300, 40}, "俘虏", 26, kGold);
  auto* list = listObj->AddBehaviour<PrisonListPanel>();
  // The list is shorter than on the other screens to make room for the button below it: centred at
  // 10 and 400 high it ends at -190, while the button's top edge is at -230 + 22 = -208.
  list->scrollViewV = NameList(listObj, {0, 10}, {310, 400}, Rows::Prison);
  list->allBtn = Widgets::CreateButton(listObj, "AllButton", {0, -230}, {200, 44}, "全部招降", kButton);
  list->prisonPanel = prison;
  listObj->SetActive(false);
  prison->prisonListPanel = list;
  root->SetActive(false);
  return prison;
}

GeneralPanel* BuildGeneralList(Object* parent) {
  Object* root = &Widgets::CreateRect(parent, "GeneralPanel", {}, {1260, 600})->GetObject();
  auto* general = root->AddBehaviour<GeneralPanel>();
  general->blankObj = Blank(root, "Blank");
  Object* listObj = Framed(root, "GeneralListPanel", {0, -10}, {340, 540});
  Label(listObj, "Title", {0, 240}, {300, 40}, "武将一览", 26, kGold);
  auto* list = listObj->AddBehaviour<GeneralListPanel>();
  list->scrollViewV = NameList(listObj, {0, -20}, {310, 470}, Rows::General);
  list->generalPanel = general;
  listObj->SetActive(false);
  general->generalListPanel = list;
  root->SetActive(false);
  return general;
}

ExitPanel* BuildExit(Object* parent) {
  Object* root = &Widgets::CreateRect(parent, "ExitPanel", {}, {1260, 600})->GetObject();
  auto* exit = root->AddBehaviour<ExitPanel>();
  exit->blankObj = Blank(root, "Blank");
  Object* box = Framed(root, "Panel", {0, 0}, {460, 210});
  Label(box, "Text", {0, 45}, {420, 50}, "返回标题画面？", 26);
  exit->sureBtn = Widgets::CreateButton(box, "Sure", {-100, -45}, {160, 50}, "确定", kButton);
  exit->cancelBtn = Widgets::CreateButton(box, "Cancel", {100, -45}, {160, 50}, "取消", kButton);
  box->SetActive(false);
  exit->panel = box;
  engine::Handle<ExitPanel> self(exit);
  // While a dialogue or the input lock holds the screen the click is dropped before the sound, so
  // nothing is heard and the scene stays.
  exit->sureBtn->onClick.AddListener([self] {
    if (IaSceneController::Blocked()) return;
    ui::Sound::Instance().SetMouseSound();
    ui::SceneLoader::LoadScene(ui::SceneType::Start);
  });
  // Cancelling goes through ClosePanel instead of hiding the box directly, so the backdrop and the
  // panel's own state are handled in one place.
  exit->cancelBtn->onClick.AddListener([self] {
    if (IaSceneController::Blocked()) return;
    if (ExitPanel* p = self.Get()) p->ClosePanel();
  });
  root->SetActive(false);
  return exit;
}

}  // namespace

// The hub is built first when it does not exist yet, because the scene's conversations use the
// dialogues that Misc hands out.
void Build(engine::Scene&) {
  if (!ui::Misc::Instance()) ui::HubLayout::Build();
  Object* root = Object::Create("IaScene");
  // The root stays inactive while the tree is put together and is switched on as the last step.
  // IaInfoPanel fills itself in OnEnable, so its fields and the links between view and controller
  // must be in place by then.
  root->SetActive(false);
  auto* view = root->AddBehaviour<IaSceneView>();
  auto* controller = root->AddBehaviour<IaSceneController>();
  controller->sceneName = "IA";
  controller->sceneView = view;
  view->sceneCtrl = controller;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("Canvas");
  Object* screen = &canvas->GetObject();
  screen->SetParent(root);
  // Five backgrounds are loaded in the order of BackgroundKey(0) to BackgroundKey(4), so an index
  // into bgSprites is the same index the key takes. The first one is shown to begin with, matching
  // bgIndex's initial 0.
  for (int i = 0; i < 5; ++i) view->bgSprites.push_back(engine::Assets::LoadSprite(BackgroundKey(i), 1260, 600));
  Image* bg = Widgets::CreateImage(screen, "Background", {}, {1260, 600}, view->bgSprites.front());
  // Stretching replaces the fixed 1260 by 600 size, so the picture follows the canvas.
  bg->GetObject().GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  bg->SetRaycastTarget(false);
  view->bgImg = bg;

  view->iaMenuPanel = BuildMenu(screen, *view);
  view->iaInfoPanel = BuildSummary(screen);
  // The summary's lower edge is at -5 - 230 = -235 and this button's top at -268 + 22 = -246, so
  // it fits just below. It starts hidden.
  controller->soloBtn = Widgets::CreateButton(screen, "SoloButton", {400, -268}, {220, 44}, "比武大会", kRed);
  controller->soloBtn->GetObject().SetActive(false);
  engine::Handle<IaSceneView> self(view);
  view->iaInfoPanel->prisonBtn->onClick.AddListener([self] {
    if (IaSceneView* v = self.Get()) v->OnPrisonBtn();
  });
  // Creation order is sibling order: the screens come after the menu and the summary so that they
  // cover them, the exit dialog follows the other screens, and the end-of-turn confirmation
  // follows that.
  view->searchPanel = BuildSearch(screen);
  view->affairPanel = BuildAffair(screen);
  view->generalPanel = BuildGeneralList(screen);
  view->prisonPanel = BuildPrison(screen);
  view->exitPanel = BuildExit(screen);
  BuildEndTurnConfirm(screen, *view->iaMenuPanel);
  IaOtherPanel::Build(screen, *view->iaMenuPanel);
  root->SetActive(true);
}

}  // namespace IaScene
