// The captives scene built in code with placeholder art: the captive's card on the left, the four fates on
// the right and the confirmation group in the middle.
#include <string>

#include "engine/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "scenes/SurrenderScene.h"
#include "ui/base/PlainWidgets.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace SurrenderScene {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Widgets;
using ui::Label;
using ui::Plain;

constexpr Color kGround{0.16f, 0.13f, 0.09f, 1};
constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kInner{0.08f, 0.1f, 0.18f, 0.92f};
constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kButton{0.45f, 0.25f, 0.2f, 1};
constexpr Color kFaceBack{0.05f, 0.06f, 0.1f, 1};

// Returns a panel whose border and inner ground are two stacked rectangles. The ground is 8 units
// smaller in both directions and comes second, so 4 units of border stay visible on each side: a
// 600 by 500 panel gets a 592 by 492 ground. Callers add their content afterwards, above both.
Object* Framed(Object* parent, const char* name, Vec2 position, Vec2 size) {
  Object* panel = &Widgets::CreateRect(parent, name, position, size)->GetObject();
  Plain(panel, "Border", {}, size, kFrame);
  Plain(panel, "Background", {}, {size.x - 8, size.y - 8}, kInner);
  return panel;
}

// Fills in the handles of the InfoPanel it returns, so code that shows a captive writes through
// them and needs no lookup by name. The link to the controller is left to Build.
InfoPanel* BuildCard(Object* parent) {
  Object* panel = Framed(parent, "InfoPanel", {-290, 0}, {600, 500});
  auto* info = panel->AddBehaviour<InfoPanel>();
  Plain(panel, "FaceFrame", {-170, 90}, {210, 250}, kFaceBack);
  // Starts without a sprite and at zero alpha, so the dark FaceFrame behind it is what shows until
  // a portrait is set.
  Image* face = Widgets::CreateImage(panel, "Face", {-170, 90}, {200, 240}, nullptr, {1, 1, 1, 0});
  face->SetRaycastTarget(false);
  info->faceLoader = face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  info->nameTmp = Label(panel, "Name", {-170, -60}, {220, 40}, "", 28, kGold);
  // Pairs a caption with the InfoPanel member that receives the value label, so adding a line to
  // the card takes one more entry in rows.
  struct Row {
    const char* label;
    engine::Handle<Text> InfoPanel::*field;
  };
  const Row rows[] = {{"忠诚", &InfoPanel::loyalTmp},  {"等级", &InfoPanel::levelTmp},  {"武力", &InfoPanel::strTmp},
                      {"智力", &InfoPanel::intTmp},    {"士气", &InfoPanel::spiritTmp}, {"疲劳", &InfoPanel::tireTmp},
                      {"武器", &InfoPanel::weaponTmp}, {"坐骑", &InfoPanel::horseTmp},  {"宝物", &InfoPanel::thingTmp},
                      {"胜", &InfoPanel::winTmp},      {"败", &InfoPanel::loseTmp}};
  int i = 0;
  for (const Row& row : rows) {
    // Rows step down by 38 for a label height of 34: the first sits at 200 and the eleventh at
    // -180, inside the panel's 250 units above and below its centre.
    const float y = 200.0f - 38.0f * static_cast<float>(i);
    Label(panel, std::string("Label") + std::to_string(i), {20, y}, {90, 34}, row.label, 22, kGold,
          Text::Alignment::MiddleLeft);
    // The value starts empty, and the member pointer stores its label in the field named by this
    // row.
    info->*row.field = Label(panel, std::string("Value") + std::to_string(i), {170, y}, {200, 34}, "", 22,
                             Color::White(), Text::Alignment::MiddleRight);
    ++i;
  }
  return info;
}

// The buttons enter menuBtnList in label order, so a button's index in the list is also the index
// of its fate.
MenuPanel* BuildMenu(Object* parent) {
  Object* panel = Framed(parent, "MenuPanel", {440, 40}, {260, 380});
  Label(panel, "Title", {0, 150}, {220, 40}, "处置俘虏", 28, kGold);
  auto* menu = panel->AddBehaviour<MenuPanel>();
  const char* labels[] = {"招降", "斩首", "释放", "关押"};
  // labels needs at least kActions entries, since both are walked with the same index.
  for (int j = 0; j < MenuPanel::kActions; ++j) {
    // Gives 80, 14, -52 and -118 for the four buttons; at 52 high they stand 14 units apart.
    const float y = 80.0f - 66.0f * static_cast<float>(j);
    menu->menuBtnList.emplace_back(
        Widgets::CreateButton(panel, "MenuButton" + std::to_string(j), {0, y}, {200, 52}, labels[j], kButton));
  }
  return menu;
}

}  // namespace

void Build(engine::Scene&) {
  // The hub is built only when no Misc instance exists yet, so entering from a running hub does
  // not make a second one.
  if (!ui::Misc::Instance()) ui::HubLayout::Build();
  Object* root = Object::Create("SurrenderScene");
  // The root stays off until the last line, so the view and controller go live with their links
  // and widgets in place.
  root->SetActive(false);
  auto* view = root->AddBehaviour<SurrenderSceneView>();
  auto* controller = root->AddBehaviour<SurrenderSceneController>();
  controller->sceneName = "Surrender";
  controller->sceneView = view;
  view->sceneCtrl = controller;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("Canvas");
  Object* screen = &canvas->GetObject();
  screen->SetParent(root);
  // The courtyard picture, or a plain dark ground without it.
  engine::SpriteRef picture = engine::Assets::FindSprite("Image/SurrenderBg");
  // The tint follows the picture: white leaves a found sprite's colours alone, while kGround
  // colours the empty image.
  Image* ground = Widgets::CreateImage(screen, "Background", {}, {1260, 600}, picture,
                                       picture ? Color::White() : kGround);
  ground->GetObject().GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  ground->SetRaycastTarget(false);

  view->infoPanel = BuildCard(screen);
  view->infoPanel->sceneCtrl = controller;
  view->menuPanel = BuildMenu(screen);
  view->menuPanel->sceneCtrl = controller;

  // Stands below the menu: that panel ends at 40 - 190 = -150, and this one begins at -230 + 60 =
  // -170.
  Object* group = Framed(screen, "ButtonObj", {440, -230}, {300, 120});
  view->questionTmp = Label(group, "Question", {0, 30}, {280, 40}, "", 24);
  view->sureBtn = Widgets::CreateButton(group, "Sure", {-70, -25}, {120, 50}, "确定", kButton);
  view->cancelBtn = Widgets::CreateButton(group, "Cancel", {70, -25}, {120, 50}, "取消", kButton);
  // Hidden at first, and handed to the view through buttonObj so that it can be shown when a
  // question is asked.
  group->SetActive(false);
  view->buttonObj = group;
  root->SetActive(true);
}

}  // namespace SurrenderScene
