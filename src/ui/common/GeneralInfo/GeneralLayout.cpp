/*
 * Builds the widget tree of the general detail screen from fixed positions and sizes. Build makes
 * the root and its GeneralPanel first, then calls one builder per page or pop-up. Each builder
 * frames a rect, adds the panel behaviour to it, stores handles to the widgets in that behaviour's
 * fields, switches the rect off and returns the behaviour for the screen to keep. Framed also
 * enters each background in the screen's bgImage, which is how SetBackground later reaches them
 * all. The texts that depend on a general start empty and are filled by the panels themselves.
 */
#include "ui/common/GeneralInfo/GeneralLayout.h"
#include "ui/base/PlainWidgets.h"

#include <string>

#include "engine/DesignSize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"

namespace ui::Common::GeneralInfo {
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
constexpr Color kFaceBack{0.05f, 0.06f, 0.1f, 1};
constexpr Color kSlotBack{0.1f, 0.09f, 0.08f, 1};
// Half transparent, so the name under or over the marker stays readable.
constexpr Color kMarker{0.85f, 0.55f, 0.15f, 0.55f};
constexpr Color kButton{0.45f, 0.3f, 0.18f, 1};
constexpr float kPageHeight = 500;
// The pages reach from y 230 down to -270, which leaves room for the screen's title at 262, whose
// lower edge is at 240.
constexpr float kPageY = -20;

using ui::Plain;

Text* Label(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
            Align alignment = Align::MiddleLeft, Color color = Color::White()) {
  Text* t = Widgets::CreateText(parent, std::move(name), position, size, std::move(text), fontSize, color, alignment);
  // Labels let the pointer through, so one that lies on a button or toggle does not take its
  // press.
  t->SetRaycastTarget(false);
  return t;
}

// A page or pop-up: a framed rect whose inner picture takes the screen's background. The frame takes the
// pointer, so a press on a pop-up never reaches the pages under it.
Object* Framed(Object* parent, GeneralPanel& owner, std::string name, Vec2 position, Vec2 size) {
  Object* page = &Widgets::CreateRect(parent, std::move(name), position, size)->GetObject();
  Widgets::CreatePanel(page, "Border", {}, size, kFrame);
  // The picture is 8 smaller than the frame both ways, which leaves a border of 4 on every side.
  // It must be entered in bgImage here, or SetBackground would leave this part plain white.
  owner.bgImage.emplace_back(Plain(page, "Background", {}, {size.x - 8, size.y - 8}, Color::White()));
  return page;
}

// Positions count from the centre of the page, so a height of 500 puts the title at y 224, just
// under the upper edge at 250.
void Title(Object* page, float height, std::string text) {
  Label(page, "Title", {0, height / 2 - 26}, {200, 36}, std::move(text), 26, Align::MiddleCenter, kCaption);
}

engine::ui::Button* SmallButton(Object* parent, std::string name, Vec2 position, Vec2 size, std::string label) {
  return Widgets::CreateButton(parent, std::move(name), position, size, std::move(label), kButton);
}

// A caption and its value text on one row.
engine::Handle<Text> Row(Object* page, const std::string& caption, Vec2 at, float captionWidth, float valueWidth) {
  // at.x is the left edge of the row, while a label is placed by its centre, hence the half
  // widths. With x 12 and widths 50 and 70 the caption is centred at 37 and the value at 97, so
  // the value starts at 62, where the caption ends.
  Label(page, "Caption" + caption, {at.x + captionWidth / 2, at.y}, {captionWidth, 26}, caption, 20, Align::MiddleLeft,
        kCaption);
  // Only the value is returned, since the caption never changes after this.
  return Label(page, "Value" + caption, {at.x + captionWidth + valueWidth / 2, at.y}, {valueWidth, 26}, "", 20);
}

// The six pages stand side by side with gaps of 8. This one spans x -620 to -330 and the equipment
// page starts at -322, so a change of one width or position has to be carried on to its
// neighbours.
InfoPanel* BuildInfo(Object* parent, GeneralPanel& owner) {
  const Vec2 size{290, kPageHeight};
  Object* page = Framed(parent, owner, "InfoPanel", {-475, kPageY}, size);
  auto* info = page->AddBehaviour<InfoPanel>();
  info->generalPanel = &owner;
  Plain(page, "FaceFrame", {-68, 150}, {133, 158}, kFaceBack);
  // The picture starts with no sprite and an alpha of 0, so until it is given a portrait only the
  // dark plate behind it shows.
  Image* face = Widgets::CreateImage(page, "Face", {-68, 150}, {125, 150}, nullptr, {1, 1, 1, 0});
  face->SetRaycastTarget(false);
  info->faceLoader = face->GetObject().AddBehaviour<Loader::FaceLoader>();
  info->nameTmp = Label(page, "Name", {72, 205}, {136, 34}, "", 26, Align::MiddleCenter, kCaption);
  info->levelTmp = Row(page, "等级", {12, 170}, 50, 70);
  info->sexTmp = Row(page, "性别", {12, 140}, 50, 70);
  info->typeTmp = Row(page, "类型", {12, 110}, 50, 70);
  info->spiritTmp = Row(page, "士气", {12, 80}, 50, 70);
  info->loyaltyTmp = Row(page, "忠诚", {-134, 46}, 50, 76);
  info->tireTmp = Row(page, "疲劳", {12, 46}, 50, 70);
  info->strTmp = Row(page, "武力", {-134, 20}, 50, 76);
  info->intTmp = Row(page, "智力", {12, 20}, 50, 70);
  const char* captions[] = {"势力", "所在", "战绩", "经验", "体力", "技力", "兵力", "被动"};
  // Runs parallel to captions: entry i of both belongs to the same row, so the two lists must be
  // changed together.
  engine::Handle<Text>* fields[] = {&info->kingTmp,   &info->cityTmp, &info->winTmp,     &info->expTmp,
                                    &info->healthTmp, &info->manaTmp, &info->soldierTmp, &info->passiveSkillTmp};
  // The rows go down in steps of 26 from y -6 to -188. The last one ends at -201, just above the
  // buttons, whose upper edge is at -205.
  for (int i = 0; i < 8; ++i)
    *fields[i] = Row(page, captions[i], {-134, -6.0f - 26.0f * static_cast<float>(i)}, 50, 218);
  info->lastBtn = SmallButton(page, "LastButton", {-106, -222}, {62, 34}, "上一个");
  info->specialBtn = SmallButton(page, "SpecialButton", {-36, -222}, {62, 34}, "特性");
  info->bioBtn = SmallButton(page, "BioButton", {34, -222}, {62, 34}, "列传");
  info->nextBtn = SmallButton(page, "NextButton", {106, -222}, {62, 34}, "下一个");
  // The browse buttons stay hidden until InfoPanel::SetButton gives them an action.
  info->lastBtn->GetObject().SetActive(false);
  info->nextBtn->GetObject().SetActive(false);
  page->SetActive(false);
  return info;
}

EquipmentPanel* BuildEquipment(Object* parent, GeneralPanel& owner) {
  const Vec2 size{140, kPageHeight};
  Object* page = Framed(parent, owner, "EquipmentPanel", {-252, kPageY}, size);
  auto* equipment = page->AddBehaviour<EquipmentPanel>();
  equipment->generalPanel = &owner;
  Title(page, size.y, "装备");
  struct Slot {
    const char* name;
    const char* caption;
    engine::Handle<engine::ui::Button>* button;
    engine::Handle<Text>* text;
  };
  // The table points at the handles inside the panel, so the loop below writes straight into its
  // fields, and the three slots differ only in what stands here.
  const Slot slots[] = {{"Weapon", "武器", &equipment->weaponBtn, &equipment->weapnTmp},
                        {"Horse", "坐骑", &equipment->horseBtn, &equipment->horseTmp},
                        {"Thing", "饰品", &equipment->thingBtn, &equipment->thingTmp}};
  for (int i = 0; i < 3; ++i) {
    // The slots are centred at y 130, -5 and -140, each with its caption 52 above and the item's
    // name 52 below.
    const float y = 130.0f - 135.0f * static_cast<float>(i);
    Label(page, std::string(slots[i].name) + "Caption", {0, y + 52}, {120, 24}, slots[i].caption, 18,
          Align::MiddleCenter, kCaption);
    Plain(page, std::string(slots[i].name) + "Slot", {0, y}, {88, 80}, kSlotBack);
    Object* button = &Widgets::CreateRect(page, std::string(slots[i].name) + "Button", {0, y}, {80, 72})->GetObject();
    // The image is transparent while the slot is empty, so the plate behind the button shows
    // instead of a white square.
    button->AddBehaviour<Image>()->SetColor({1, 1, 1, 0});
    *slots[i].button = button->AddBehaviour<engine::ui::Button>();
    button->AddBehaviour<Loader::JewelLoader>();
    *slots[i].text =
        Label(page, std::string(slots[i].name) + "Name", {0, y - 52}, {130, 24}, "", 18, Align::MiddleCenter);
  }
  page->SetActive(false);
  return equipment;
}

ArmsPanel* BuildArms(Object* parent, GeneralPanel& owner) {
  const Vec2 size{360, kPageHeight};
  Object* page = Framed(parent, owner, "ArmsPanel", {6, kPageY}, size);
  auto* arms = page->AddBehaviour<ArmsPanel>();
  arms->generalPanel = &owner;
  Title(page, size.y, "兵种");
  // Labels are tall and narrow, so names read downwards; the marker covers the first three characters.
  constexpr float kLabelY = 60;
  // The marker shares its upper edge with the labels: the label reaches 60 + 75 = 135 and the
  // marker 91 + 44 = 135. If kLabelY or one of the heights changes, the offset of 31 has to
  // follow.
  Image* flag = Plain(page, "ArmsFlag", {-156, kLabelY + 31}, {26, 88}, kMarker);
  flag->GetObject().SetActive(false);
  arms->armsFlagImg = flag;
  // One label per place on a page, in columns 26 apart: the first at x -156, where the marker
  // starts, the second at -130. These labels are reused for both pages, so the list never grows
  // with the table.
  for (int i = 0; i < ArmsPanel::kPerPage; ++i)
    arms->armsTmpList.emplace_back(Label(page, "Arms" + std::to_string(i),
                                         {-156.0f + 26.0f * static_cast<float>(i), kLabelY}, {24, 150}, "", 22,
                                         Align::UpperCenter, ArmsPanel::kUnknown));
  Object* toggles = &Widgets::CreateRect(page, "PageToggles", {-60, -200}, {120, 34})->GetObject();
  auto* group = toggles->AddBehaviour<engine::ui::ToggleGroup>();
  // Two toggles at x -26 and 26, entered in selectTogList in page order, so index 0 stands for the
  // first page.
  for (int i = 0; i < 2; ++i) {
    Object* box = &Widgets::CreatePanel(toggles, "Page" + std::to_string(i + 1),
                                        {-26.0f + 52.0f * static_cast<float>(i), 0}, {30, 30}, {0.2f, 0.18f, 0.15f, 1})
                       ->GetObject();
    Image* mark = Plain(box, "Checkmark", {}, {20, 20}, kFrame);
    Label(box, "Number", {}, {30, 30}, i == 0 ? "一" : "二", 18, Align::MiddleCenter);
    auto* toggle = box->AddBehaviour<engine::ui::Toggle>();
    toggle->SetGraphic(&mark->GetObject());
    toggle->SetInteractable(false);  // they only show the page, so they are not drawn dimmed either
    engine::ui::Selectable::Tints flat;
    // Every state takes the normal tint, which keeps a toggle that cannot be pressed from looking
    // disabled.
    flat.highlighted = flat.pressed = flat.selected = flat.disabled = flat.normal;
    toggle->SetTints(flat);
    toggle->SetGroup(group);
    arms->selectTogList.emplace_back(toggle);
  }
  // Switched on only after both toggles have joined the group, so the screen starts with the first
  // page marked.
  arms->selectTogList.front()->SetIsOn(true);
  arms->changeBtn = SmallButton(page, "ChangeButton", {100, -200}, {90, 34}, "翻页");
  page->SetActive(false);
  return arms;
}

MagicPanel* BuildMagic(Object* parent, GeneralPanel& owner) {
  const Vec2 size{130, kPageHeight};
  Object* page = Framed(parent, owner, "MagicPanel", {259, kPageY}, size);
  auto* magic = page->AddBehaviour<MagicPanel>();
  Title(page, size.y, "技能");
  // Eight fixed slots from y 170 down to -180 in steps of 50. Label i goes into the list at index
  // i, so the order of the list is the order on the page.
  for (int i = 0; i < 8; ++i) {
    const float y = 170.0f - 50.0f * static_cast<float>(i);
    Plain(page, "Slot" + std::to_string(i), {0, y}, {112, 38}, kSlotBack);
    magic->magicTmpList.emplace_back(
        Label(page, "Magic" + std::to_string(i), {0, y}, {110, 34}, "", 20, Align::MiddleCenter));
  }
  page->SetActive(false);
  return magic;
}

WisePanel* BuildWise(Object* parent, GeneralPanel& owner) {
  const Vec2 size{150, kPageHeight};
  Object* page = Framed(parent, owner, "WisePanel", {407, kPageY}, size);
  auto* wise = page->AddBehaviour<WisePanel>();
  Title(page, size.y, "计略");
  for (int i = 0; i < 8; ++i) {
    const float y = 170.0f - 50.0f * static_cast<float>(i);
    Plain(page, "Slot" + std::to_string(i), {0, y}, {132, 38}, kSlotBack);
    // Name and level of a row go into two lists at the same index, so both must get one entry per
    // turn. The name spans x -64 to 36 and the level 36 to 64, which fills the plate without
    // overlap.
    wise->wIseTmpList.emplace_back(
        Label(page, "Wise" + std::to_string(i), {-14, y}, {100, 34}, "", 20, Align::MiddleCenter));
    wise->wIseLevelTmpList.emplace_back(
        Label(page, "WiseLevel" + std::to_string(i), {50, y}, {28, 34}, "", 18, Align::MiddleCenter, kCaption));
  }
  page->SetActive(false);
  return wise;
}

FormationPanel* BuildFormation(Object* parent, GeneralPanel& owner) {
  const Vec2 size{130, kPageHeight};
  Object* page = Framed(parent, owner, "FormationPanel", {555, kPageY}, size);
  auto* formation = page->AddBehaviour<FormationPanel>();
  Title(page, size.y, "阵形");
  // The marker starts on the first row. FormationPanel::SetGeneral later changes only its y, so
  // the x given here is the one it keeps.
  formation->formationFlagImg = Plain(page, "FormationFlag", {0, 176}, {116, 32}, kMarker);
  // One row for now; the page makes the others as the table needs them, 38 apart.
  formation->formationTmpList.emplace_back(Label(page, "Formation0", {0, 176}, {116, 38}, "", 20, Align::MiddleCenter));
  // This second label is what FitLabels measures its step from: 138 - 176 = -38. Moving it changes
  // the distance of all the rows copied later.
  formation->formationTmpList.emplace_back(Label(page, "Formation1", {0, 138}, {116, 38}, "", 20, Align::MiddleCenter));
  page->SetActive(false);
  return formation;
}

// The pop-ups are centred on the screen and lie across the pages, unlike the pages, which have
// places of their own.
JewelPanel* BuildJewel(Object* parent, GeneralPanel& owner) {
  const Vec2 size{460, 380};
  Object* card = Framed(parent, owner, "JewelPanel", {0, 0}, size);
  auto* jewel = card->AddBehaviour<JewelPanel>();
  Plain(card, "PictureFrame", {-140, 100}, {112, 112}, kSlotBack);
  Image* picture = Widgets::CreateImage(card, "Picture", {-140, 100}, {96, 96}, nullptr, {1, 1, 1, 0});
  picture->SetRaycastTarget(false);
  jewel->jewelLoader = picture->GetObject().AddBehaviour<Loader::JewelLoader>();
  jewel->nameTmp = Label(card, "Name", {60, 140}, {260, 36}, "", 28, Align::MiddleLeft, kCaption);
  jewel->onlyStrTmp = Label(card, "Only", {-10, 100}, {80, 28}, "", 20);
  jewel->levelTmp = Label(card, "Level", {90, 100}, {120, 28}, "", 20);
  jewel->commonTmp = Label(card, "Common", {-10, 66}, {80, 28}, "", 20);
  // The values stand in three columns at x -200, -60 and 80. A cell is 50 + 80 = 130 wide, which
  // leaves 10 between columns. The three rows below them use the whole width instead, as they can
  // hold several names.
  jewel->strTmp = Row(card, "武力", {-200, 10}, 50, 80);
  jewel->intTmp = Row(card, "智力", {-60, 10}, 50, 80);
  jewel->speedTmp = Row(card, "速度", {80, 10}, 50, 80);
  jewel->healthTmp = Row(card, "体力", {-200, -22}, 50, 80);
  jewel->manaTmp = Row(card, "技力", {-60, -22}, 50, 80);
  jewel->specialTmp = Row(card, "特性", {-200, -62}, 50, 340);
  jewel->onlyOneTmp = Row(card, "专属", {-200, -94}, 50, 340);
  jewel->upgradeTmp = Row(card, "升级", {-200, -126}, 50, 340);
  card->SetActive(false);
  return jewel;
}

SpecialPanel* BuildSpecial(Object* parent, GeneralPanel& owner) {
  const Vec2 size{760, 340};
  Object* page = Framed(parent, owner, "SpecialPanel", {0, 0}, size);
  auto* special = page->AddBehaviour<SpecialPanel>();
  Title(page, size.y, "特殊属性");
  for (int i = 0; i < 3; ++i) {
    // Rows at y 80, -12 and -104: the plates are 84 high and 92 apart, so 8 stays free between
    // them.
    const float y = 80.0f - 92.0f * static_cast<float>(i);
    Plain(page, "Row" + std::to_string(i), {0, y}, {720, 84}, kSlotBack);
    // Name, type and info of one property share an index across the three lists.
    special->nameTmpList.emplace_back(
        Label(page, "Name" + std::to_string(i), {-290, y}, {120, 34}, "", 22, Align::MiddleCenter, kCaption));
    special->typeTmpList.emplace_back(
        Label(page, "Type" + std::to_string(i), {-185, y}, {80, 34}, "", 20, Align::MiddleCenter));
    Text* text = Label(page, "Info" + std::to_string(i), {95, y}, {470, 78}, "", 20, Align::MiddleLeft);
    special->infoTmpList.emplace_back(text);
  }
  page->SetActive(false);
  return special;
}

BiographyPanel* BuildBiography(Object* parent, GeneralPanel& owner) {
  const Vec2 size{760, 420};
  Object* page = Framed(parent, owner, "BiographyPanel", {0, 0}, size);
  auto* biography = page->AddBehaviour<BiographyPanel>();
  Title(page, size.y, "列传");
  Plain(page, "FaceFrame", {-280, 60}, {158, 188}, kFaceBack);
  Image* face = Widgets::CreateImage(page, "Face", {-280, 60}, {150, 180}, nullptr, {1, 1, 1, 0});
  face->SetRaycastTarget(false);
  biography->faceLoader = face->GetObject().AddBehaviour<Loader::FaceLoader>();
  biography->nameTmp = Label(page, "Name", {-280, -60}, {160, 36}, "", 26, Align::MiddleCenter, kCaption);
  // The text block starts at x -180, right of the portrait's frame, which ends at -201, and its
  // upper edge at y 145 stays below the title.
  Text* text = Label(page, "Text", {80, -20}, {520, 330}, "", 22, Align::UpperLeft);
  text->SetLineSpacing(1.2f);
  biography->textTmp = text;
  page->SetActive(false);
  return biography;
}

}  // namespace

GeneralPanel* GeneralLayout::Build(Object* parent) {
  Object* root =
      &Widgets::CreateRect(parent, "GeneralPanel", {}, {engine::kDesignWidth, engine::kDesignHeight})->GetObject();
  root->GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  // The parts are built on a switched-off screen and wake with it.
  root->SetActive(false);
  // The screen behaviour has to exist before the parts, because Framed writes into its bgImage and
  // several panels keep a handle to it.
  auto* screen = root->AddBehaviour<GeneralPanel>();
  // The backdrop is made before the pages and the pop-ups after them, so that the order of
  // creation is backdrop, pages, pop-ups.
  Image* blank = Widgets::CreateBackdrop(root, "Blank", {0, 0, 0, 0.7f});
  blank->GetObject().SetActive(false);
  screen->blankObj = &blank->GetObject();
  // The title is a child of the backdrop, so it comes and goes with it and needs no switching of
  // its own.
  Label(&blank->GetObject(), "Title", {0, 262}, {300, 44}, "武将详情", 30, Align::MiddleCenter, kCaption);
  screen->infoPanel = BuildInfo(root, *screen);
  screen->equipmentPanel = BuildEquipment(root, *screen);
  screen->armsPanel = BuildArms(root, *screen);
  screen->magicPanel = BuildMagic(root, *screen);
  screen->wisePanel = BuildWise(root, *screen);
  screen->formationPanel = BuildFormation(root, *screen);
  screen->jewelPanel = BuildJewel(root, *screen);
  screen->specialPanel = BuildSpecial(root, *screen);
  screen->biographyPanel = BuildBiography(root, *screen);
  // Only the root comes on here. The backdrop and the nine parts were switched off one by one, so
  // the screen still shows nothing until it is opened.
  root->SetActive(true);
  return screen;
}

}  // namespace ui::Common::GeneralInfo
