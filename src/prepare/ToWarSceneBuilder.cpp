// The battle front in code: the computer's side on the left, the player's on the right, each with its army
// card, general card, war card and general list; the menu between them; the retreat confirmation and the
// three pickers over everything. Also the stand-in of the captives screen.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "prepare/ToWarScene.h"
#include "ui/assets/PlaceholderArt.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace ToWarScene {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Text;
using engine::ui::Widgets;
using Align = engine::ui::Text::Alignment;

// The screen is 1260 x 600: the computer's column centred at -365, the player's at 365, the menu between.
constexpr float kSideX = 365;
constexpr engine::Color kCardColor{0.08f, 0.07f, 0.05f, 0.85f};
constexpr engine::Color kEdgeColor{0.55f, 0.42f, 0.2f, 1};
constexpr engine::Color kLabelColor{0.85f, 0.75f, 0.5f, 1};
constexpr engine::Color kLeftTint{0.55f, 0.12f, 0.1f, 1};
constexpr engine::Color kRightTint{0.12f, 0.25f, 0.55f, 1};
constexpr engine::Color kButtonColor{0.35f, 0.22f, 0.1f, 1};

// A card: a framed dark panel.
Object* Card(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
  // The edge is a separate panel created first, so it lies behind; 4 more in each dimension leaves
  // a rim of 2 on every side, as 264 x 174 behind a card of 260 x 170. Neither panel takes the
  // pointer.
  Widgets::CreatePanel(parent, name + "Edge", at, {size.x + 4, size.y + 4}, kEdgeColor)->SetRaycastTarget(false);
  engine::ui::Image* card = Widgets::CreatePanel(parent, name, at, size, kCardColor);
  card->SetRaycastTarget(false);
  // Callers get the inner panel, so the parts they add are placed from the card's centre. The edge
  // is its sibling and is not reached through it.
  return &card->GetObject();
}

// Text made here does not take the pointer, so a label over a button or a list row leaves the
// click to what lies under it.
Text* Label(Object* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text, int font = 18,
            engine::Color color = engine::Color::White(), Align align = Align::MiddleLeft) {
  Text* t = Widgets::CreateText(parent, name, at, size, text, font, color, align);
  t->SetRaycastTarget(false);
  return t;
}

// A caption and its value on one line of a card.
TextHandle Field(Object* card, const std::string& name, Vec2 at, const std::string& caption, float width = 120) {
  // Caption and value meet without gap or overlap at any width, since both have an edge at at.x -
  // width / 2 + 50. With at.x 60 and width 120 the caption runs from -2 to 50 and the value from
  // 50 to 130, which is the right edge of a card 260 wide.
  Label(card, name + "Caption", {at.x - width / 2 + 24, at.y}, {52, 26}, caption, 17, kLabelColor);
  return TextHandle(Label(card, name, {at.x + 30, at.y}, {width - 40, 26}, "", 18));
}

// In both camps the army card fills the left half of the column and the general card the right
// half: for x = -365 they span -630 to -370 and -360 to -100. The values start empty and are
// filled later through the handles stored in the item.
ArmyItem* BuildArmyCard(Object* canvas, const char* name, float x, engine::Color tint) {
  Object* card = Card(canvas, name, {x - 135, 163}, {260, 170});
  auto* item = card->AddBehaviour<ArmyItem>();
  // Created before the king's name so that the name is drawn over it.
  Widgets::CreatePanel(card, "Banner", {0, 66}, {256, 34}, tint)->SetRaycastTarget(false);
  item->kingTmp =
      TextHandle(Label(card, "King", {0, 66}, {240, 32}, "", 22, engine::Color::White(), Align::MiddleCenter));
  item->majorTmp = Field(card, "Major", {-30, 32}, "统帅", 180);
  item->wiseTmp = Field(card, "Wise", {-30, 7}, "军师", 180);
  // Built by hand because this line carries two values, the stratagem's name and its level, where
  // Field makes one.
  Label(card, "PolicyCaption", {-84, -18}, {52, 26}, "计策", 17, kLabelColor);
  item->policyTmp = TextHandle(Label(card, "Policy", {-4, -18}, {110, 26}, "", 18, {1, 0.9f, 0.6f, 1}));
  item->policyLevelTmp = TextHandle(Label(card, "PolicyLevel", {90, -18}, {60, 26}, "", 17));
  item->generalNumTmp = Field(card, "GeneralNum", {-30, -43}, "武将", 180);
  item->soldierNumTmp = Field(card, "SoldierNum", {-30, -68}, "兵力", 180);
  return item;
}

GeneralItem* BuildGeneralCard(Object* canvas, const char* name, float x) {
  Object* card = Card(canvas, name, {x + 135, 163}, {260, 170});
  auto* item = card->AddBehaviour<GeneralItem>();
  // The image starts without a sprite. The card keeps a handle to the FaceLoader on the same
  // object, not to the image, so the portrait is changed through the loader.
  engine::ui::Image* face = Widgets::CreateImage(card, "Face", {-70, 12}, {96, 115}, nullptr);
  face->SetRaycastTarget(false);
  item->faceLoader = face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  item->nameTmp =
      TextHandle(Label(card, "Name", {-70, -64}, {110, 30}, "", 20, engine::Color::White(), Align::MiddleCenter));
  item->levelTmp = Field(card, "Level", {60, 54}, "等级");
  item->spiritTmp = Field(card, "Spirit", {60, 22}, "士气");
  item->strTmp = Field(card, "Str", {60, -10}, "武力");
  item->intTmp = Field(card, "Int", {60, -42}, "智力");
  return item;
}

WarItem* BuildWarCard(Object* canvas, const char* name, float x) {
  // 530 is the width of the two cards above plus the gap of 10 between them, so the outer edges
  // line up. The card runs from y 31 to 73, just below their lower edge at 78.
  Object* card = Card(canvas, name, {x, 52}, {530, 42});
  auto* item = card->AddBehaviour<WarItem>();
  item->moderationTmp = Field(card, "Moderation", {-212, 0}, "相克", 100);
  item->defenseTmp = Field(card, "Defense", {-106, 0}, "城防", 100);
  item->terrainTmp = Field(card, "Terrain", {0, 0}, "地形", 100);
  item->formationTmp = Field(card, "Formation", {110, 0}, "阵形", 120);
  item->generalPosTmp = Field(card, "GeneralPos", {218, 0}, "队列", 96);
  return item;
}

// A list of general rows, five in view.
engine::ui::ListView* BuildList(Object* canvas, const char* name, float x, engine::Color tint) {
  Card(canvas, std::string(name) + "Frame", {x, -140}, {530, 300});
  Object* head = &Widgets::CreateRect(canvas, std::string(name) + "Head", {x, 0}, {520, 26})->GetObject();
  // The last three captions stand at the same x as the row's HP, MP and Soldier cells below, so a
  // cell and its caption must move together.
  const std::pair<const char*, float> heads[] = {{"武将", -150}, {"体力", 40}, {"技力", 110}, {"兵力", 180}};
  for (const auto& [caption, at] : heads)
    Label(head, caption, {at, 0}, {80, 26}, caption, 17, kLabelColor, Align::MiddleCenter);
  // Five rows fill the height exactly: 5 x 52 for the rows, 4 x 2 for the spacing and 2 x 2 for
  // the padding make 272. Changing one of these numbers means adjusting the others.
  engine::ui::ListView* list = Widgets::CreateListView(canvas, name, {x, -152}, {526, 272}, 52);
  list->SetSpacing(2);
  list->SetPadding(2, 2);
  // The names of the parts added to this template are a contract: ToWarGeneralScrollItem refers to
  // Light, Face, Force, Name, HP, MP, Soldier and Info by name, so a part renamed here must be
  // renamed there too.
  Object* row = list->rowTemplate();
  row->AddBehaviour<ScrollItem::ToWarGeneralScrollItem>();
  // The row's other pictures and its labels have their raycast target switched off and this one
  // does not, so a click beside the info button lands here and can reach the row's click handler.
  engine::ui::Image* back =
      Widgets::CreateImage(row, "Back", {0, 0}, {500, 50}, nullptr, {tint.r, tint.g, tint.b, 0.45f});
  (void)back;
  // Created after Back and before the texts, so the highlight tints the row without covering what
  // is written on it.
  engine::ui::Image* light = Widgets::CreateImage(row, "Light", {0, 0}, {500, 50}, nullptr, {1, 1, 0, 0.35f});
  light->SetRaycastTarget(false);
  engine::ui::Image* face = Widgets::CreateImage(row, "Face", {-225, 0}, {40, 48}, nullptr);
  face->SetRaycastTarget(false);
  face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  Widgets::CreateImage(row, "Force", {-180, 0}, {40, 40}, nullptr)->SetRaycastTarget(false);
  Label(row, "Name", {-100, 0}, {110, 30}, "", 20);
  Label(row, "HP", {40, 0}, {70, 30}, "", 19, engine::Color::White(), Align::MiddleCenter);
  Label(row, "MP", {110, 0}, {70, 30}, "", 19, engine::Color::White(), Align::MiddleCenter);
  Label(row, "Soldier", {180, 0}, {70, 30}, "", 19, engine::Color::White(), Align::MiddleCenter);
  Widgets::CreateButton(row, "Info", {228, 0}, {36, 34}, "详", kButtonColor);
  return list;
}

// The picker's outer panel: a backdrop, and its menu panel in the middle of the screen.
template <class Outer, class Menu>
std::pair<Outer*, Menu*> BuildPicker(Object* canvas, const char* name, Vec2 size, const char* title,
                                     ToWarSceneView* view) {
  // The outer rectangle covers the whole screen and holds the backdrop, the edge and the menu in
  // that order, so the backdrop lies over the scene but under the menu.
  Object* outerObj = &Widgets::CreateRect(canvas, name, {0, 0}, {1260, 600})->GetObject();
  auto* outer = outerObj->AddBehaviour<Outer>();
  engine::ui::Image* blank = Widgets::CreateBackdrop(outerObj, "Blank", {0, 0, 0, 0.55f});
  Widgets::CreatePanel(outerObj, "MenuEdge", {0, 0}, {size.x + 6, size.y + 6}, kEdgeColor);
  engine::ui::Image* menuBack = Widgets::CreatePanel(outerObj, "Menu", {0, 0}, size, {0.1f, 0.08f, 0.06f, 0.97f});
  Object* menuObj = &menuBack->GetObject();
  auto* menu = menuObj->AddBehaviour<Menu>();
  Label(menuObj, "Title", {0, size.y / 2 - 26}, {size.x - 20, 34}, title, 24, kLabelColor, Align::MiddleCenter);
  // PickerPanel opens and closes its parts through these handles and skips a part whose handle is
  // empty.
  outer->blankObj = &blank->GetObject();
  outer->menuPanel = menu;
  outer->sceneView = view;
  // Both objects start inactive. The menu is switched separately because IsMenuOpen asks the menu
  // and not the outer panel; OpenPanel turns both on again.
  menuObj->SetActive(false);
  outerObj->SetActive(false);
  return {outer, menu};
}

engine::ui::Image* Marker(Object* parent, Vec2 at) {
  engine::ui::Image* marker = Widgets::CreateImage(parent, "Marker", at, {16, 28}, nullptr, kChosenColor);
  marker->SetRaycastTarget(false);
  marker->GetObject().SetActive(false);
  return marker;
}

// Each block links a picker in both directions: the outer panel knows its menu and the view, the
// menu knows its outer panel, and the view receives the outer panel.
void BuildPickers(Object* canvas, ToWarSceneView& view) {
  // Formations: as many buttons as the table has formations, at most eleven, in two columns.
  {
    auto [outer, menu] =
        BuildPicker<FormationPanel, FormationMenuPanel>(canvas, "FormationPanel", {460, 380}, "选择阵形", &view);
    Object* m = &menu->GetObject();
    menu->formationPanel = outer;
    menu->formationFlagImg = Marker(m, {-205, 0});
    const int count = std::min(data::Info::Instance().FormationCount(), 11);
    // With an empty table eleven blank buttons are still made. A table of 9 gives 9 buttons, and a
    // table of 13 gives 11.
    const int shown = count > 0 ? count : 11;
    for (int i = 0; i < shown; ++i) {
      // The first six go down the left column from y 120 to -120 in steps of 48, and the rest
      // start again at the top of the right one: button 7 has 7 % 6 = 1 and stands at x 120, y 72.
      const float x = i < 6 ? -100.0f : 120.0f;
      const float y = 120 - 48.0f * static_cast<float>(i % 6);
      // A button's place in the list serves as its formation's index, so the buttons must be added
      // in table order. The caption is left empty here.
      menu->formationBtnList.emplace_back(
          Widgets::CreateButton(m, "Formation" + std::to_string(i), {x, y}, {180, 40}, "", kButtonColor));
    }
    view.formationPanel = outer;
  }
  // Rows.
  {
    auto [outer, menu] =
        BuildPicker<GeneralPosPanel, GeneralPosMenuPanel>(canvas, "GeneralPosPanel", {300, 200}, "选择队列", &view);
    Object* m = &menu->GetObject();
    menu->generalPosPanel = outer;
    menu->frontBtn = Widgets::CreateButton(m, "Front", {-70, -20}, {110, 50}, "前列", kButtonColor);
    menu->backBtn = Widgets::CreateButton(m, "Back", {70, -20}, {110, 50}, "后列", kButtonColor);
    view.generalPosPanel = outer;
  }
  // Stratagems: one button per stratagem slot.
  {
    auto [outer, menu] =
        BuildPicker<PolicyPanel, PolicyMenuPanel>(canvas, "PolicyPanel", {460, 300}, "选择计策", &view);
    Object* m = &menu->GetObject();
    menu->policyPanel = outer;
    menu->policyFlagImg = Marker(m, {-215, 0});
    for (int i = 0; i < 8; ++i) {
      const float x = i < 4 ? -100.0f : 120.0f;
      // Four slots to a column, at y 80, 28, -24 and -76; slot 5 has 5 % 4 = 1 and stands at x
      // 120, y 28.
      const float y = 80 - 52.0f * static_cast<float>(i % 4);
      auto* button = Widgets::CreateButton(m, "Policy" + std::to_string(i), {x, y}, {170, 42}, "", kButtonColor);
      menu->policyBtnList.emplace_back(button);
      // The level text is a child of its button and is added in the same pass, so entry i of
      // policyLevelTmpList belongs to entry i of policyBtnList.
      Text* level = Label(&button->GetObject(), "Level", {56, 0}, {50, 30}, "", 16, kLabelColor, Align::MiddleRight);
      menu->policyLevelTmpList.emplace_back(level);
    }
    view.policyPanel = outer;
  }
}

void BuildMenu(Object* canvas, ToWarSceneView& view) {
  Card(canvas, "MenuFrame", {0, 40}, {170, 420});
  Label(canvas, "MenuTitle", {0, 225}, {160, 36}, "军令", 26, kLabelColor, Align::MiddleCenter);
  // The order must match ToWarSceneView::Menu, from kBattle = 0 to kRetreat = 5, because OnMenuBtn
  // tells the commands apart by index.
  const char* labels[] = {"出战", "单挑", "阵形", "队列", "计策", "撤退"};
  for (int i = 0; i < 6; ++i) {
    // Six buttons 62 apart run from y 170 down to -140, inside the frame's span of -170 to 250.
    const float y = 170 - 62.0f * static_cast<float>(i);
    auto* button = Widgets::CreateButton(canvas, std::string("Menu") + std::to_string(i), {0, y}, {140, 48}, labels[i],
                                         i == 5 ? engine::Color{0.45f, 0.12f, 0.08f, 1} : kButtonColor);
    view.menuBtnList.emplace_back(button);
    if (i == 1) {
      // The search runs before the count's label is added, so it finds the button's own caption
      // and not the count. The caption moves left by 16 to make room.
      if (Text* caption = button->GetObject().GetBehaviourInChildren<Text>(true))
        caption->GetObject().SetLocalPosition({-16, 0, 0});
      view.soloTmp = TextHandle(
          Label(&button->GetObject(), "SoloNum", {40, 0}, {60, 30}, "", 17, kLabelColor, Align::MiddleCenter));
    }
  }
}

void BuildRetreatBox(Object* canvas, ToWarSceneView& view) {
  Object* box = &Widgets::CreateRect(canvas, "RetreatBox", {0, 0}, {1260, 600})->GetObject();
  Widgets::CreateBackdrop(box, "Blank", {0, 0, 0, 0.55f});
  Widgets::CreatePanel(box, "Edge", {0, 0}, {406, 186}, kEdgeColor);
  Object* panel = &Widgets::CreatePanel(box, "Panel", {0, 0}, {400, 180}, {0.1f, 0.08f, 0.06f, 0.97f})->GetObject();
  Label(panel, "Ask", {0, 35}, {380, 40}, "确定要全军撤退吗？", 24, engine::Color::White(), Align::MiddleCenter);
  view.sureOverBtn = Widgets::CreateButton(panel, "Sure", {-80, -40}, {120, 46}, "确定", kButtonColor);
  view.cancelOverBtn = Widgets::CreateButton(panel, "Cancel", {80, -40}, {120, 46}, "取消", kButtonColor);
  box->SetActive(false);
  // The view gets the whole box, so a single SetActive shows or hides the backdrop, the question
  // and both buttons together.
  view.buttonObj = box;
}

// One icon per troop type where the battle has given none: the soldier's picture of the type.
void FillForceIcons() {
  ui::Misc* misc = ui::Misc::Instance();
  if (!misc) return;
  data::Info& info = data::Info::Instance();
  // Starting at the current size adds only the icons still lacking and keeps the list's index
  // equal to the troop type. With 3 icons and 5 types it makes numbers 3 and 4; once all are
  // there, building the scene again adds none.
  for (int i = static_cast<int>(misc->forceSprite.size()); i < info.ForceCount(); ++i) {
    // A type whose AttriButes4 is 3 takes picture 23.
    const int id = info.GetForceInfo(i).AttriButes4 + 20;
    engine::Image picture = ui::PlaceholderArt::Picture(ui::PlaceholderArt::Kind::Force, id, "Wait", 0, 2);
    misc->forceSprite.push_back(engine::Sprite::FromImage(std::move(picture), "ForceIcon" + std::to_string(i)));
  }
}

}  // namespace

void Build(engine::Scene&) {
  data::Info& info = data::Info::Instance();
  // The troop types and formations load on first use; the cards and the pickers read them.
  if (info.ForceCount() == 0) {
    try {
      info.GetForceInfo(0);
    } catch (const std::exception&) {
    }
  }
  if (info.FormationCount() == 0) {
    try {
      info.GetFormationInfo(0);
    } catch (const std::exception&) {
    }
  }
  FillForceIcons();

  Object* root = Object::Create("ToWarScene");
  // Kept inactive until the last statement, so that the view and the controller come alive only
  // when the canvas is complete and their handles to each other and to the parts are set.
  root->SetActive(false);
  auto* view = root->AddBehaviour<ToWarSceneView>();
  auto* ctrl = root->AddBehaviour<ToWarSceneController>();
  ctrl->sceneName = "ToWar";
  ctrl->sceneView = view;
  view->sceneCtrl = ctrl;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("ToWarCanvas", 0);
  Object* c = &canvas->GetObject();
  // The ground: the two camps' picture (or a dark field without it) under two bands of the sides' colours.
  engine::SpriteRef camps = engine::Assets::FindSprite("Image/ToWarBg");
  Widgets::CreateImage(c, "Ground", {0, 0}, {1260, 600}, camps,
                       camps ? engine::Color::White() : engine::Color{0.16f, 0.13f, 0.09f, 1})
      ->SetRaycastTarget(false);
  // A band 550 wide centred at 365 begins 90 from the middle, which leaves the strip from -90 to
  // 90 to the menu, and ends at 640, just past the screen's edge at 630.
  Widgets::CreateImage(c, "LeftBand", {-kSideX, 0}, {550, 600}, nullptr, {0.3f, 0.08f, 0.06f, 0.35f})
      ->SetRaycastTarget(false);
  Widgets::CreateImage(c, "RightBand", {kSideX, 0}, {550, 600}, nullptr, {0.06f, 0.12f, 0.3f, 0.35f})
      ->SetRaycastTarget(false);
  Label(c, "LeftTitle", {-kSideX, 276}, {300, 32}, "敌军", 24, {1, 0.6f, 0.5f, 1}, Align::MiddleCenter);
  Label(c, "RightTitle", {kSideX, 276}, {300, 32}, "我军", 24, {0.6f, 0.75f, 1, 1}, Align::MiddleCenter);

  view->leftArmyItem = BuildArmyCard(c, "LeftArmy", -kSideX, kLeftTint);
  view->leftGeneralItem = BuildGeneralCard(c, "LeftGeneral", -kSideX);
  view->leftWarItem = BuildWarCard(c, "LeftWar", -kSideX);
  view->rightArmyItem = BuildArmyCard(c, "RightArmy", kSideX, kRightTint);
  view->rightGeneralItem = BuildGeneralCard(c, "RightGeneral", kSideX);
  view->rightWarItem = BuildWarCard(c, "RightWar", kSideX);

  engine::ui::ListView* leftList = BuildList(c, "LeftList", -kSideX, kLeftTint);
  // The list's data source sits on the list's own object. Building only connects the two; no rows
  // are filled at this point.
  auto* left = leftList->GetObject().AddBehaviour<LeftScrollItem>();
  left->scrollViewV = leftList;
  view->leftScrollItem = left;
  engine::ui::ListView* rightList = BuildList(c, "RightList", kSideX, kRightTint);
  auto* right = rightList->GetObject().AddBehaviour<RightScrollItem>();
  right->scrollViewV = rightList;
  // The player's list alone gets the view, because a general can be picked from a row on that side
  // only.
  right->sceneView = view;
  view->rightScrollItem = right;

  BuildMenu(c, *view);
  Label(c, "Hint", {0, -270}, {170, 50}, "右键查看武将", 15, kLabelColor, Align::MiddleCenter);
  // The retreat box and the pickers come after the cards, lists and menu so that their backdrops
  // cover all of these. Created earlier, they would lie beneath the menu buttons.
  BuildRetreatBox(c, *view);
  BuildPickers(c, *view);

  root->SetActive(true);
}

}  // namespace ToWarScene
