/*
 * Builds the battle's interface under a canvas and stores its parts in the scene view. BuildHud is
 * the entry: it tops up the hub's troop icons, then calls one Make function per part, which
 * creates the widgets, adds the behaviour that runs them and links the two sides together. Texts
 * for live values start empty and are filled later. Art is optional: a missing picture comes back
 * as null and the part falls back to a colour or a generated sprite. The field limits in
 * campaign::War must be set beforehand, because the mini-map takes its size from them.
 */
#include "battle/WarHud.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "battle/MagicPanel.h"
#include "battle/MenuPanel.h"
#include "battle/MiniMap.h"
#include "battle/WarItem.h"
#include "battle/WarScene.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "formations/Formation.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/MySlider.h"
#include "ui/hub/Misc.h"

namespace battle {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Text;
using engine::ui::Widgets;
using Align = engine::ui::Text::Alignment;

constexpr Color kPanelColor{0.05f, 0.05f, 0.1f, 0.85f};
constexpr Color kTrackColor{0.15f, 0.15f, 0.18f, 1};
constexpr Color kCaptionColor{0.95f, 0.85f, 0.55f, 1};
constexpr Color kButtonColor{0.25f, 0.35f, 0.6f, 1};

// The result is tested for null by the callers here, which is how they detect that an artist's
// picture is missing.
engine::SpriteRef Picture(const char* path) { return ui::Bundle::Store().LoadPicture(ui::Bundle::PictureKey(path)); }

// A panel with the artist's picture when there is one, else the flat colour.
engine::ui::Image* Backing(Object* parent, std::string name, Vec2 position, Vec2 size, const char* picture,
                           Color color) {
  engine::ui::Image* image = Widgets::CreatePanel(parent, std::move(name), position, size, color);
  // The panel is created in the flat colour first. A picture then resets the tint to white,
  // because the dark panel colour would otherwise darken the art.
  if (engine::SpriteRef sprite = Picture(picture)) {
    image->SetSprite(sprite);
    image->SetColor(Color::White());
  }
  return image;
}

// The gauge's fill without art: a warm gradient, so that its blink (the colour's alpha) shows over the track.
engine::SpriteRef GaugeFill() {
  // The art is looked up on every call, but the substitute is generated once and then shared by
  // both status panels.
  if (engine::SpriteRef art = Picture(kHudSwordPicture)) return art;
  static engine::SpriteRef made = [] {
    engine::Image image(64, 8);
    for (int x = 0; x < 64; ++x)
      for (int y = 0; y < 8; ++y) {
        // Runs from 0 in the first column to 1 in the last, so green climbs from 0.45 to 0.9. The
        // top and bottom rows are darkened to 0.8, which makes green 0.9 * 0.8 = 0.72 at the right
        // end of an edge row.
        float t = static_cast<float>(x) / 63.0f;
        float shade = y == 0 || y == 7 ? 0.8f : 1.0f;
        image.SetPixel(x, y, {shade, (0.45f + 0.45f * t) * shade, 0.1f * shade, 1});
      }
    return engine::Sprite::FromImage(std::move(image), "HudSword");
  }();
  return made;
}

Text* Label(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
            Color color = Color::White(), Align align = Align::MiddleLeft) {
  return Widgets::CreateText(parent, std::move(name), position, size, std::move(text), fontSize, color, align);
}

// A bar whose left edge stands at `left`: the track, and the fill over it that MySlider drives.
ui::MySlider* MakeBar(Object* parent, std::string name, Vec2 left, Vec2 size, engine::SpriteRef fillSprite,
                      Color fillColor) {
  engine::ui::Image* track = Widgets::CreateImage(parent, std::move(name), left, size, nullptr, kTrackColor);
  track->SetRaycastTarget(false);
  // With the pivot on the left edge, a later width change moves only the right end.
  // WarItem::SetSliderWidth relies on this to keep the bars aligned with their captions.
  track->GetObject().GetBehaviour<engine::ui::RectTransform>()->SetPivot({0, 0.5f});
  engine::ui::Image* fill = Widgets::CreateImage(&track->GetObject(), "Fill", {0, 0}, size, fillSprite, fillColor);
  fill->SetRaycastTarget(false);
  fill->SetType(engine::ui::Image::Type::Filled);
  // The fill takes its size from the track, so resizing the track alone is enough and the two
  // can't drift apart.
  fill->GetObject().GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  auto* slider = track->GetObject().AddBehaviour<ui::MySlider>();
  slider->fillSprite = fill;
  return slider;
}

// Creates one side's status panel centred on x and returns its WarItem with every handle set. The
// texts hold nothing until WarItem::SetGeneral runs.
WarScene::WarItem* MakeWarItem(Object* canvas, const char* name, float x) {
  engine::ui::Image* back = Backing(canvas, name, {x, 238}, {360, 120}, kHudPanelPicture, kPanelColor);
  Object* panel = &back->GetObject();
  auto* item = panel->AddBehaviour<WarScene::WarItem>();

  engine::ui::Image* face = Widgets::CreateImage(panel, "Face", {-130, 0}, {88, 106}, nullptr);
  // The portrait loader and the button share one object, so a press on the portrait itself is what
  // the button receives.
  item->faceLoader = face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  item->faceBtn = face->GetObject().AddBehaviour<engine::ui::Button>();

  engine::ui::Image* icon = Widgets::CreateImage(panel, "Force", {-66, 40}, {30, 30}, nullptr);
  icon->SetRaycastTarget(false);
  item->forceImg = icon;
  item->nameTmp = Label(panel, "Name", {12, 40}, {120, 26}, "", 20);
  Label(panel, "LevelCaption", {104, 40}, {44, 26}, "等级", 16, kCaptionColor);
  item->levelTmp = Label(panel, "Level", {150, 40}, {40, 26}, "", 20);

  struct BarRow {
    const char* caption;
    float y;
    engine::Handle<ui::MySlider>* slider;
    engine::Handle<Text>* text;
    const char* picture;
    Color color;
  };
  // Each row carries pointers to the item's own handles, so the loop below writes directly into
  // the WarItem fields. A new bar needs a row here and a pair of handles there.
  const BarRow rows[] = {
      {"体", 16, &item->hpSlider, &item->hPTmp, kHudHpPicture, {0.85f, 0.2f, 0.2f, 1}},
      {"气", -6, &item->mpSlider, &item->mPTmp, kHudMpPicture, {0.25f, 0.45f, 0.95f, 1}},
  };
  for (const BarRow& r : rows) {
    Label(panel, std::string(r.caption) + "Caption", {-66, r.y}, {24, 20}, r.caption, 16, kCaptionColor,
          Align::MiddleCenter);
    // One lookup decides both sprite and tint: with art the fill is white, without it the sprite
    // is null and the row's colour shows. The bar starts at -52 and is 100 wide, so at full width
    // it ends at 48, short of the value text.
    engine::SpriteRef art = Picture(r.picture);
    *r.slider =
        MakeBar(panel, std::string(r.caption) + "Bar", {-52, r.y}, {100, 12}, art, art ? Color::White() : r.color);
    *r.text = Label(panel, std::string(r.caption) + "Value", {112, r.y}, {116, 20}, "", 16);
  }
  Label(panel, "SwordCaption", {-66, -28}, {24, 20}, "技", 16, kCaptionColor, Align::MiddleCenter);
  // This bar keeps the maximum width for good: WarItem resizes only the HP and MP bars to their
  // maxima.
  item->swordSlider =
      MakeBar(panel, "SwordBar", {-52, -28}, {WarScene::WarItem::kMaxBarWidth, 12}, GaugeFill(), Color::White());
  // The same fill image the slider drives, kept separately so that its colour can be changed
  // without going through the slider.
  item->swordFill = item->swordSlider->fillSprite;

  struct NumberCell {
    const char* caption;
    float x;
    engine::Handle<Text>* text;
  };
  const NumberCell cells[] = {
      {"兵", -66, &item->numTmp}, {"士", -4, &item->spiritTmp}, {"武", 58, &item->strTmp}, {"智", 120, &item->intTmp}};
  // Captions stand 62 apart and each value 32 to the right of its caption: for -66 the value sits
  // at -34, before the next caption at -4.
  for (const NumberCell& c : cells) {
    Label(panel, std::string(c.caption) + "Caption", {c.x, -50}, {24, 20}, c.caption, 16, kCaptionColor,
          Align::MiddleCenter);
    *c.text = Label(panel, std::string(c.caption) + "Value", {c.x + 32, -50}, {40, 20}, "", 16);
  }
  return item;
}

engine::ui::Image* MakeMarker(Object* parent, const std::string& name, Vec2 size, Color color) {
  engine::ui::Image* image = Widgets::CreateImage(parent, name, {0, 0}, size, nullptr, color);
  image->SetRaycastTarget(false);
  return image;
}

// Builds the map with its click handler and creates all markers up front.
// WarSceneController::UpdatePoint only moves, shows and hides them afterwards.
void MakeMiniMap(Object* canvas, WarScene::WarSceneView& view, WarScene::WarSceneController& ctrl,
                 engine::Camera& camera) {
  const campaign::War& war = campaign::War::Instance();
  // x and y of each limit are its lower and upper bound. The factor 2 must match the one
  // UpdatePoint applies to positions: limits of -50 and 50 would give a map 200 units wide, drawn
  // 250 wide on the canvas at scale 1.25.
  Vec2 field{(war.warXMax.y - war.warXMax.x) * 2, (war.warZMax.y - war.warZMax.x) * 2};
  engine::ui::Image* map =
      Backing(canvas, "MiniMap", kMiniMapPos, field, kHudMiniMapPicture, {0.1f, 0.25f, 0.1f, 0.75f});
  Object* mapObj = &map->GetObject();
  // Scaling the object scales its children too, so markers can be placed in map units without
  // knowing the scale.
  mapObj->SetLocalScale({kMiniMapScale, kMiniMapScale, 1});
  auto* click = mapObj->AddBehaviour<WarScene::MiniMap>();
  click->sceneCtrl = &ctrl;
  click->canvas = canvas;
  click->warCamera = &camera;
  view.miniMap = mapObj;
  // One marker for every object of the pools (at least a formation's slots, for pools filled later).
  ui::Misc* hub = ui::Misc::Instance();
  size_t markers = formations::Formation::kSlotCount;
  // Both sides get the same number, the larger pool deciding. Without a hub the slot count alone
  // is used.
  if (hub) markers = std::max({markers, hub->leftForce.size(), hub->rightForce.size()});
  for (size_t i = 0; i < markers; ++i) {
    std::string n = std::to_string(i);
    Object* l = &MakeMarker(mapObj, "LeftForce" + n, {1, 1}, {0.95f, 0.45f, 0.4f, 1})->GetObject();
    Object* r = &MakeMarker(mapObj, "RightForce" + n, {1, 1}, {0.45f, 0.6f, 1, 1})->GetObject();
    l->SetActive(false);
    r->SetActive(false);
    // The position in this list is the link to the soldier: marker i follows pool entry i, so the
    // order must not change.
    view.leftForceObj.emplace_back(l);
    view.rightForceObj.emplace_back(r);
  }
  view.leftGeneralObj = &MakeMarker(mapObj, "LeftGeneral", {3, 3}, {1, 0.2f, 0.15f, 1})->GetObject();
  view.rightGeneralObj = &MakeMarker(mapObj, "RightGeneral", {3, 3}, {0.2f, 0.4f, 1, 1})->GetObject();
  // Mostly transparent, so that the unit markers under the camera's frame remain visible.
  view.cameraObj = &MakeMarker(mapObj, "Camera", {20, 12}, {1, 1, 1, 0.3f})->GetObject();
}

// Creates a titled panel with the given behaviour and returns it hidden. The callers add their
// rows and buttons to it while it is inactive.
template <class Panel>
Panel* MakeMenu(Object* canvas, const char* name, Vec2 size, const char* title) {
  engine::ui::Image* back = Backing(canvas, name, {0, 0}, size, kHudMenuPicture, {0.06f, 0.06f, 0.11f, 1});
  Object* panel = &back->GetObject();
  Label(panel, "Title", {0, size.y / 2 - 24}, {size.x - 20, 34}, title, 24, kCaptionColor, Align::MiddleCenter);
  Panel* p = panel->AddBehaviour<Panel>();
  panel->SetActive(false);
  return p;
}

void MakeCommandMenu(Object* canvas, WarScene::WarSceneView& view, WarScene::WarSceneController& ctrl) {
  auto* menu = MakeMenu<WarScene::MenuPanel>(canvas, "MenuPanel", {470, 300}, "军令");
  Object* panel = &menu->GetObject();
  // The order is the command index: button i in menuBtnList carries caption i, so captions can't
  // be reordered on their own. The array type rejects more captions than there are commands.
  static constexpr std::array<const char*, WarScene::MenuPanel::kCommandCount> kCaptions = {
      "前队突击", "前队后撤", "前队分散", "前队集中", "全军待命", "护卫主将",
      "全军总攻", "施展技能", "主将出阵", "主将后退", "全军撤退"};
  for (int i = 0; i < WarScene::MenuPanel::kCommandCount; ++i) {
    // Three columns 148 apart and rows 55 apart, filled left to right. Index 7 gives column 1 and
    // row 2, so x = 0 and y = 78 - 110 = -32.
    Vec2 at{-148.0f + 148.0f * static_cast<float>(i % 3), 78.0f - 55.0f * static_cast<float>(i / 3)};
    menu->menuBtnList.emplace_back(Widgets::CreateButton(panel, "Command" + std::to_string(i), at, {138, 46},
                                                         kCaptions[static_cast<size_t>(i)], kButtonColor));
  }
  // Takes the grid cell after the eleventh command, column 2 of row 3: x = 148 and y = 78 - 165 =
  // -87.
  menu->watchAd = Widgets::CreateButton(panel, "WatchAd", {148, -87}, {138, 46}, "观看视频", {0.55f, 0.4f, 0.15f, 1});
  menu->watchAd->GetObject().SetActive(false);
  menu->sceneCtrl = &ctrl;
  menu->sceneView = &view;
  view.menuPanel = menu;
}

void MakeSkillMenu(Object* canvas, WarScene::WarSceneView& view, WarScene::WarSceneController& ctrl) {
  // 350 high, so that it stays clear of the two status panels above it.
  auto* skills = MakeMenu<WarScene::MagicPanel>(canvas, "SkillPanel", {540, 350}, "技能");
  Object* panel = &skills->GetObject();
  for (int i = 0; i < WarScene::MagicPanel::kSlotCount; ++i) {
    // Rows are 33 high at a step of 37, which leaves a gap of 4. Row 5 stands at 115 - 185 = -70.
    Object* row = &Widgets::CreatePanel(panel, "Skill" + std::to_string(i), {-110, 115 - 37.0f * static_cast<float>(i)},
                                        {280, 33}, {1, 1, 1, 0.06f})
                       ->GetObject();
    auto* item = row->AddBehaviour<WarScene::MagicMenuItem>();
    item->textTmp = Label(row, "Text", {0, 0}, {260, 30}, "", 22, Color::White(), Align::MiddleCenter);
    // The label covers most of the row, so it must let presses through to the row beneath it.
    item->textTmp->SetRaycastTarget(false);
    skills->magicMenuItemList.emplace_back(item);
  }
  struct InfoRow {
    const char* caption;
    float y;
    engine::Handle<Text>* text;
  };
  const InfoRow rows[] = {
      {"目标", 90, &skills->targetTmp}, {"耗气", 40, &skills->mpTmp}, {"威力", -10, &skills->damageTmp}};
  for (const InfoRow& r : rows) {
    Label(panel, std::string("Caption") + r.caption, {90, r.y}, {60, 30}, r.caption, 20, kCaptionColor);
    *r.text = Label(panel, std::string("Info") + r.caption, {190, r.y}, {140, 30}, "", 20);
  }
  skills->sceneCtrl = &ctrl;
  skills->sceneView = &view;
  view.skillPanel = skills;
}

}  // namespace

// Appends from the current size upwards, so a list that already covers all types is left as it is
// and repeated calls add nothing.
void FillForceIcons() {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return;
  data::Info& info = data::Info::Instance();
  for (int i = static_cast<int>(hub->forceSprite.size()); i < info.ForceCount(); ++i) {
    auto set = ui::Bundle::LoadForce(info.GetForceInfo(i).AttriButes4);
    // A type without pictures still gets an entry, a null one. Skipping it would shift the icons
    // of all later types, since the index is the troop type.
    hub->forceSprite.push_back(set && !set->Wait.empty() ? set->Wait.front() : nullptr);
  }
}

void BuildHud(Object* canvas, WarScene::WarSceneView& view, WarScene::WarSceneController& ctrl,
              engine::Camera& camera) {
  FillForceIcons();
  view.leftWarItem = MakeWarItem(canvas, "LeftWarItem", -450);
  // The right one stops short of the hub's return button in the top right corner.
  view.rightWarItem = MakeWarItem(canvas, "RightWarItem", 322);
  MakeMiniMap(canvas, view, ctrl, camera);
  view.timeText = Widgets::CreateText(canvas, "Time", {-5, 218}, {160, 56}, "", 44);
  MakeCommandMenu(canvas, view, ctrl);
  MakeSkillMenu(canvas, view, ctrl);
}

}  // namespace battle
