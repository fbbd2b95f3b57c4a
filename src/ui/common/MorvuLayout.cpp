/*
 * Builds the item screen as an object tree and wires its panels together. Build makes a
 * switched-off root with the screen behaviour and the backdrop, then has three helpers build the
 * general list, the item list and the item card. Each helper frames its part, points the panel
 * back to the screen, sets the panel's handles and switches the part off; Build stores the
 * returned panels in the screen. The data comes later, through the panels' own methods, so texts
 * that depend on it start empty.
 */
#include "ui/common/MorvuLayout.h"
#include "ui/base/PlainWidgets.h"

#include <string>

#include "engine/DesignSize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/common/MorvuListPanels.h"
#include "ui/common/MorvuScrollItems.h"

namespace ui::Common {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Widgets;
using Align = Text::Alignment;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kCaption{1, 0.88f, 0.55f, 1};
constexpr Color kRowBack{0.12f, 0.16f, 0.26f, 0.85f};
constexpr Color kHeaderBack{0.4f, 0.27f, 0.16f, 1};
constexpr Color kSlotBack{0.1f, 0.09f, 0.08f, 1};
// Height and centre shared by the three parts. At -22 with height 500 they reach from 228 down to
// -272, which keeps them below the title, whose lower edge is at 240.
constexpr float kPanelHeight = 500;
constexpr float kPanelY = -22;
constexpr float kRowHeight = 40;

using ui::Plain;

Text* Label(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
            Align alignment = Align::MiddleLeft, Color color = Color::White()) {
  Text* t = Widgets::CreateText(parent, std::move(name), position, size, std::move(text), fontSize, color, alignment);
  // Labels let the pointer through, so that text lying on a row does not take the click or hover
  // meant for the row.
  t->SetRaycastTarget(false);
  return t;
}

// A framed part whose inner picture takes the scene's background; the frame takes the pointer.
Object* Framed(Object* parent, MorvuPanel& owner, std::string name, Vec2 position, Vec2 size) {
  Object* part = &Widgets::CreateRect(parent, std::move(name), position, size)->GetObject();
  // The border has the full size and the picture is 8 smaller each way, which leaves a frame 4
  // wide on every side. Adding the picture to bgImage is what lets the screen reach it later.
  Widgets::CreatePanel(part, "Border", {}, size, kFrame);
  owner.bgImage.emplace_back(Plain(part, "Background", {}, {size.x - 8, size.y - 8}, Color::White()));
  return part;
}

// The columns of a general row and of its header: name, level, strength, intellect, weapon, horse, thing.
struct Column {
  // The part names the cell in a row and, after "Sort", the header button: Level gives the cell
  // Level and the button SortLevel. Both take x as their place from the middle, the cells moved 8
  // further right.
  const char* part;
  const char* caption;
  float x;
  float width;
};
// The order matters: entry i becomes sortBtnList[i], and OnSortBtn picks its key by that position,
// so Level at 1 sorts by level. A column moved here needs the same move there.
constexpr Column kColumns[] = {{"Name", "武将", -232, 96}, {"Level", "等级", -160, 48}, {"Str", "武力", -108, 52},
                               {"Int", "智力", -54, 52},   {"Weapon", "武器", 26, 104}, {"Horse", "坐骑", 132, 104},
                               {"Thing", "饰品", 238, 104}};

MorvuGeneralListPanel* BuildGenerals(Object* parent, MorvuPanel& owner) {
  // The three parts sit side by side: this one spans -615 to 15, the item list 22 to 302 and the
  // card 312 to 622. Widening one means moving its neighbours.
  const Vec2 size{630, kPanelHeight};
  Object* part = Framed(parent, owner, "MorvuGeneralListPanel", {-300, kPanelY}, size);
  auto* panel = part->AddBehaviour<MorvuGeneralListPanel>();
  panel->morvuPanel = &owner;
  // The column captions are the sort buttons; the name column only brings the list back to its top.
  for (const Column& c : kColumns) {
    engine::ui::Button* button =
        Widgets::CreateButton(part, std::string("Sort") + c.part, {c.x, 218}, {c.width, 34}, c.caption, kHeaderBack);
    panel->sortBtnList.emplace_back(button);
  }
  // A row takes 40 and the gap after it 4, so a height of 430 shows nine whole rows, 392 high, and
  // part of a tenth.
  engine::ui::ListView* list = Widgets::CreateListView(part, "List", {0, -20}, {606, 430}, kRowHeight);
  list->SetSpacing(4);
  // Rows are copies of this template, so its picture, row behaviour and cells are all put on it
  // while the screen is still switched off.
  Object* row = list->rowTemplate();
  row->AddBehaviour<Image>()->SetColor(kRowBack);
  row->AddBehaviour<ScrollItem::MorvuGeneralScrollItem>();
  for (const Column& c : kColumns) Label(row, c.part, {c.x + 8, 0}, {c.width, kRowHeight}, "", 18, Align::MiddleCenter);
  panel->scrollViewV = list;
  part->SetActive(false);
  return panel;
}

MorvuJewelListPanel* BuildJewels(Object* parent, MorvuPanel& owner) {
  const Vec2 size{280, kPanelHeight};
  Object* part = Framed(parent, owner, "MorvuJewelListPanel", {162, kPanelY}, size);
  auto* panel = part->AddBehaviour<MorvuJewelListPanel>();
  panel->morvuPanel = &owner;
  // These captions are plain, not buttons, because the item list has one fixed order, by item
  // index.
  Plain(part, "Header", {0, 218}, {256, 34}, kHeaderBack);
  Label(part, "NameCaption", {-40, 218}, {160, 34}, "物品", 20, Align::MiddleCenter, kCaption);
  Label(part, "CountCaption", {84, 218}, {70, 34}, "数量", 20, Align::MiddleCenter, kCaption);
  engine::ui::ListView* list = Widgets::CreateListView(part, "List", {0, -20}, {256, 430}, kRowHeight);
  list->SetSpacing(4);
  Object* row = list->rowTemplate();
  row->AddBehaviour<Image>()->SetColor(kRowBack);
  row->AddBehaviour<ScrollItem::MorvuScrollItem>();
  Label(row, "Name", {-36, 0}, {160, kRowHeight}, "", 19, Align::MiddleCenter);
  Label(row, "Count", {78, 0}, {60, kRowHeight}, "", 19, Align::MiddleCenter);
  panel->scrollViewV = list;
  part->SetActive(false);
  return panel;
}

MorvuJewelInfoPanel* BuildCard(Object* parent, MorvuPanel& owner) {
  const Vec2 size{310, kPanelHeight};
  Object* part = Framed(parent, owner, "MorvuJewelInfoPanel", {467, kPanelY}, size);
  auto* card = part->AddBehaviour<MorvuJewelInfoPanel>();
  card->morvuPanel = &owner;
  Plain(part, "PictureFrame", {0, 160}, {112, 112}, kSlotBack);
  // The picture starts with alpha 0, so the dark slot behind it shows until the picture's colour
  // is changed.
  Image* picture = Widgets::CreateImage(part, "Picture", {0, 160}, {96, 96}, nullptr, {1, 1, 1, 0});
  picture->SetRaycastTarget(false);
  card->jewelLoader = picture->GetObject().AddBehaviour<Loader::JewelLoader>();
  card->nameTmp = Label(part, "Name", {0, 82}, {280, 34}, "", 26, Align::MiddleCenter, kCaption);
  Text* info = Label(part, "Info", {0, 20}, {280, 84}, "", 18, Align::UpperLeft);
  info->SetWrap(true);
  card->infoTmp = info;
  Plain(part, "Rule", {0, -28}, {270, 2}, kFrame);
  Label(part, "DataCaption", {0, -44}, {280, 26}, "效果", 18, Align::MiddleCenter, kCaption);
  Text* data = Label(part, "Data", {0, -148}, {280, 176}, "", 19, Align::UpperLeft);
  data->SetWrap(true);
  data->SetLineSpacing(1.2f);
  card->dataTmp = data;
  part->SetActive(false);
  return card;
}

}  // namespace

MorvuPanel* MorvuLayout::Build(Object* parent) {
  Object* root =
      &Widgets::CreateRect(parent, "MorvuPanel", {}, {engine::kDesignWidth, engine::kDesignHeight})->GetObject();
  root->GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  // The parts are built on a switched-off screen and wake with it.
  root->SetActive(false);
  // The screen behaviour must exist before the parts, since each builder adds its background to
  // the screen's bgImage and keeps a handle to the screen.
  auto* screen = root->AddBehaviour<MorvuPanel>();
  Image* blank = Widgets::CreateBackdrop(root, "Blank", {0, 0, 0, 0.6f});
  // Switched off on its own, so waking the root at the end does not show it. The title is its
  // child and appears and vanishes with it.
  blank->GetObject().SetActive(false);
  screen->blankObj = &blank->GetObject();
  Label(&blank->GetObject(), "Title", {0, 262}, {300, 44}, "物品", 30, Align::MiddleCenter, kCaption);
  screen->morvuGeneralListPanel = BuildGenerals(root, *screen);
  screen->morvuJewelListPanel = BuildJewels(root, *screen);
  screen->morvuJewelInfoPanel = BuildCard(root, *screen);
  // Woken once, then closed until the first opening.
  root->SetActive(true);
  root->SetActive(false);
  return screen;
}

}  // namespace ui::Common
