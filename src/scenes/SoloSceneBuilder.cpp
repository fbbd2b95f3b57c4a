// The tournament scene built in code with placeholder art: the upper bracket down the left edge and the lower
// one down the right edge, each with eight rows and the seven markers of its tree, and in the middle the pair
// now fighting with the duel button below.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "scenes/SoloScene.h"
#include "ui/base/PlainWidgets.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/Misc.h"

namespace SoloScene {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Widgets;
using ui::Label;
using ui::Plain;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kInner{0.08f, 0.1f, 0.18f, 0.85f};
constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kLine{0.72f, 0.58f, 0.32f, 0.8f};
constexpr Color kButton{0.45f, 0.25f, 0.2f, 1};
constexpr Color kFaceBack{0.05f, 0.06f, 0.1f, 1};
constexpr int kRows = 8;
constexpr float kRowTop = 232;
constexpr float kRowStep = 64;

// Rows count downwards from the panel's centre line: row 0 sits at 232, row 1 at 168 and row 7 at
// 232 - 448 = -216.
float RowY(int k) { return kRowTop - kRowStep * static_cast<float>(k); }

// Builds both kinds of portrait. With nameBeside the face sits left and the name right of it, as
// in the bracket rows; otherwise the name is centred below, as for the fighting pair.
SoloGeneralItem* Item(Object* parent, const std::string& name, Vec2 position, Vec2 face, int fontSize,
                      bool nameBeside) {
  Object* item = &Widgets::CreateRect(parent, name, position, {face.x + 120, face.y + 30})->GetObject();
  const Vec2 facePos = nameBeside ? Vec2{-55, 0} : Vec2{0, 15};
  Plain(item, "FaceFrame", facePos, {face.x + 6, face.y + 6}, kFaceBack);
  // Alpha 0 keeps the image invisible at creation, so an entry without a general shows just the
  // dark frame behind it.
  Image* img = Widgets::CreateImage(item, "Face", facePos, face, nullptr, {1, 1, 1, 0});
  img->SetRaycastTarget(false);
  auto* row = item->AddBehaviour<SoloGeneralItem>();
  row->faceImg = img;
  row->faceLoader = img->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  // For the 150 high portrait the name lands at -75 - 2 = -77.
  const Vec2 namePos = nameBeside ? Vec2{35, 0} : Vec2{0, -face.y / 2 - 2};
  row->nameTmp =
      Label(item, "Name", namePos, {nameBeside ? 110.0f : face.x + 40, 30}, "", fontSize, SoloGeneralItem::kNameColor,
            nameBeside ? Text::Alignment::MiddleLeft : Text::Alignment::MiddleCenter);
  return row;
}

// One bracket: its frame, eight rows, the lines of its tree and its seven markers. `dir` is 1 for a tree that
// grows to the right of its rows, -1 for one that grows to the left.
void Bracket(Object* parent, const char* name, const char* title, float x, float dir,
             std::vector<engine::Handle<SoloGeneralItem>>& rows, std::vector<engine::Handle<Object>>& markers) {
  Object* panel = &Widgets::CreateRect(parent, name, {x, 0}, {420, 590})->GetObject();
  Plain(panel, "Border", {0, 0}, {420, 590}, kFrame);
  Plain(panel, "Background", {0, 0}, {412, 582}, kInner);
  Label(panel, "Title", {0, 272}, {300, 36}, title, 24, kGold);
  // Rows lie on the outer side of the panel, at -110 for dir 1 and 110 for dir -1, leaving the
  // inner side for the tree.
  const float rowX = -dir * 110;
  for (int k = 0; k < kRows; ++k)
    rows.emplace_back(Item(panel, "Row" + std::to_string(k), {rowX, RowY(k)}, {44, 52}, 18, true));
  engine::SpriteRef flag = engine::Assets::LoadSprite("Image/SoloFlag", 34, 34);
  // Markers are added in the order of this list, and the controller lights them by the state's
  // flag id, so the order must not be changed here alone.
  const std::vector<campaign::IdxClass>& tree = campaign::Tournament::IdxList();
  for (size_t k = 0; k < tree.size(); ++k) {
    const campaign::IdxClass& duel = tree[k];
    // Duels 0 to 3 are the first round, 4 and 5 the second, and 6 the last of this bracket.
    const int depth = k < 4 ? 0 : (k < 6 ? 1 : 2);
    // Each round moves one column inwards: with dir 1 the columns are at 0, 55 and 110, with dir
    // -1 at 0, -55 and -110.
    const float mx = rowX + dir * (110 + 55 * static_cast<float>(depth));
    // The span of the rows the duel joins, the line drawn along it and the stub to the next round.
    const float top = (RowY(duel.leftList.front()) + RowY(duel.leftList.back())) / 2;
    // Each end is the middle of the rows feeding that side, and neither list may be empty. For
    // rows {0, 1} against {2, 3}, top is (232 + 168) / 2 = 200 and bottom (104 + 40) / 2 = 72, so
    // the line is 128 high and centred at 136.
    const float bottom = (RowY(duel.rightList.front()) + RowY(duel.rightList.back())) / 2;
    // First-round stubs start beside the rows and are 30 long. Later ones start at the previous
    // round's column, 55 back, so the lines join up.
    const float fromX = depth == 0 ? rowX + dir * 80 : mx - dir * 55;
    Plain(panel, "Line" + std::to_string(k), {mx, (top + bottom) / 2}, {3, top - bottom}, kLine);
    // In the mirrored bracket fromX is greater than mx, so the width needs the absolute value.
    Plain(panel, "In" + std::to_string(k) + "a", {(fromX + mx) / 2, top}, {std::abs(mx - fromX), 3}, kLine);
    Plain(panel, "In" + std::to_string(k) + "b", {(fromX + mx) / 2, bottom}, {std::abs(mx - fromX), 3}, kLine);
    Image* marker = Widgets::CreateImage(panel, "Marker" + std::to_string(k), {mx, (top + bottom) / 2}, {34, 34}, flag);
    marker->SetRaycastTarget(false);
    // Hidden until ChangeWarFlag lights the marker of the current duel.
    marker->GetObject().SetActive(false);
    markers.emplace_back(&marker->GetObject());
  }
}

}  // namespace

void Build(engine::Scene&) {
  // The controller speaks through the hub's dialogues, so the hub is built first when no Misc
  // exists yet.
  if (!ui::Misc::Instance()) ui::HubLayout::Build();
  Object* root = Object::Create("SoloScene");
  // The root stays inactive while its children and handles are put together and is activated last,
  // so the controller starts with its rows, markers and button in place.
  root->SetActive(false);
  auto* view = root->AddBehaviour<SoloSceneView>();
  auto* controller = root->AddBehaviour<SoloSceneController>();
  controller->sceneName = "Solo";
  controller->sceneView = view;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("Canvas");
  Object* screen = &canvas->GetObject();
  screen->SetParent(root);
  Image* bg = Widgets::CreateImage(screen, "Background", {}, {1260, 600},
                                   engine::Assets::LoadSprite("Image/SoloBg", 1260, 600));
  bg->GetObject().GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  bg->SetRaycastTarget(false);
  view->bgImg = bg;

  // The brackets are 420 wide around -415 and 415, so their inner edges lie at -205 and 205. The
  // middle panel reaches from -200 to 200, which leaves a gap of 5 on both sides.
  Bracket(screen, "TopBracket", "上方", -415, 1, controller->topGenerals, controller->topWar);
  Bracket(screen, "DownBracket", "下方", 415, -1, controller->downGenerals, controller->downWar);

  Object* middle = &Widgets::CreateRect(screen, "Current", {0, 0}, {400, 590})->GetObject();
  Plain(middle, "Border", {0, 0}, {400, 590}, kFrame);
  Plain(middle, "Background", {0, 0}, {392, 582}, kInner);
  Label(middle, "Title", {0, 262}, {360, 44}, "比武大会", 32, kGold);
  controller->stageTmp = Label(middle, "Stage", {0, 215}, {360, 32}, "", 22);
  controller->leftGeneral = Item(middle, "LeftGeneral", {-95, 45}, {125, 150}, 22, false);
  controller->rightGeneral = Item(middle, "RightGeneral", {95, 45}, {125, 150}, 22, false);
  Label(middle, "Versus", {0, 60}, {60, 40}, "VS", 30, kGold);
  controller->warBtn = Widgets::CreateButton(middle, "WarButton", {0, -180}, {200, 56}, "比武", kButton);
  // The button starts disabled; the controller enables it once a duel is ready.
  controller->warBtn->SetInteractable(false);
  root->SetActive(true);
}

}  // namespace SoloScene
