#include "ui/hub/HubLayout.h"
#include "ui/base/PlainWidgets.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/DesignSize.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/FadeInOut.h"
#include "ui/common/DialoguePanel.h"
#include "ui/common/GeneralInfo/GeneralLayout.h"
#include "ui/common/KingInfoPanel.h"
#include "ui/common/KingListPanel.h"
#include "ui/common/KingPanel.h"
#include "ui/common/KingScrollItem.h"
#include "ui/common/MorvuLayout.h"
#include "ui/common/SmallMapPanel.h"
#include "ui/hub/Misc.h"

namespace ui {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Widgets;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kFaceBack{0.05f, 0.06f, 0.1f, 1};

engine::SpriteRef Packaged(const char* key) { return engine::Assets::FindSprite(key); }

using ui::Plain;

Text* Label(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
            Text::Alignment alignment = Text::Alignment::MiddleLeft, Color color = Color::White()) {
  Text* t = Widgets::CreateText(parent, std::move(name), position, size, std::move(text), fontSize, color, alignment);
  t->SetRaycastTarget(false);
  return t;
}

// A framed panel of the given size; its inner picture takes the scene's background.
Image* Frame(Object* panel, Vec2 size) {
  Plain(panel, "Border", {}, size, kFrame);
  return Plain(panel, "Background", {}, {size.x - 8, size.y - 8}, Color::White());
}

Common::DialoguePanel* BuildDialogue(Object* parent, const std::string& name, float y) {
  const Vec2 size{1000, 190};
  Object* panel = &Widgets::CreateRect(parent, name, {0, y}, size)->GetObject();
  Image* background = Frame(panel, size);
  Plain(panel, "FaceFrame", {-413, 0}, {134, 160}, kFaceBack);
  Image* face = Widgets::CreateImage(panel, "Face", {-413, 0}, {125, 150}, nullptr, {1, 1, 1, 0});
  face->SetRaycastTarget(false);
  Text* text = Label(panel, "Text", {72, 0}, {804, 162}, "", 28, Text::Alignment::UpperLeft);
  text->SetLineSpacing(1.15f);
  // The whole panel is the exit button: a press anywhere on it completes or dismisses the text.
  Object* exitObject = &Widgets::CreateRect(panel, "ExitButton", {}, size)->GetObject();
  exitObject->GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  exitObject->AddBehaviour<Image>()->SetColor(Color::Clear());
  auto* exit = exitObject->AddBehaviour<engine::ui::Button>();
  engine::ui::Selectable::Tints flat;
  flat.highlighted = flat.pressed = flat.selected = flat.disabled = flat.normal;
  exit->SetTints(flat);
  exit->SetInteractable(false);
  auto* jump = Widgets::CreateButton(panel, "JumpButton", {432, 66}, {104, 40}, "跳过", {0.45f, 0.25f, 0.2f, 1});
  jump->GetObject().SetActive(false);

  panel->AddBehaviour<FadeInOut>();
  auto* dialogue = panel->AddBehaviour<Common::DialoguePanel>();
  dialogue->faceLoader = face->GetObject().AddBehaviour<Loader::FaceLoader>();
  dialogue->textTmp = text;
  dialogue->exitBtn = exit;
  dialogue->jumpBtn = jump;
  dialogue->bgImage = {background};
  panel->SetActive(false);
  return dialogue;
}

Common::KingListPanel* BuildKingList(Object* parent, Common::KingPanel& owner) {
  const Vec2 size{320, 480};
  Object* panel = &Widgets::CreateRect(parent, "KingListPanel", {-430, 0}, size)->GetObject();
  owner.bgImage.emplace_back(Frame(panel, size));
  Label(panel, "Title", {0, 212}, {300, 40}, "势力一览", 26, Text::Alignment::MiddleCenter, {1, 0.88f, 0.55f, 1});
  engine::ui::ListView* list = Widgets::CreateListView(panel, "List", {0, -22}, {296, 410}, 44);
  list->SetSpacing(4);
  Object* row = list->rowTemplate();
  row->AddBehaviour<Image>()->SetColor({0.15f, 0.2f, 0.32f, 0.9f});
  row->AddBehaviour<engine::ui::Button>();
  row->AddBehaviour<ScrollItem::KingScrollItem>();
  Label(row, "Name", {0, 0}, {240, 40}, "", 24, Text::Alignment::MiddleCenter);
  auto* listPanel = panel->AddBehaviour<Common::KingListPanel>();
  listPanel->scrollViewV = list;
  listPanel->kingPanel = &owner;
  panel->SetActive(false);
  return listPanel;
}

Common::KingInfoPanel* BuildKingInfo(Object* parent, Common::KingPanel& owner) {
  const Vec2 size{320, 480};
  Object* panel = &Widgets::CreateRect(parent, "KingInfoPanel", {-90, 0}, size)->GetObject();
  owner.bgImage.emplace_back(Frame(panel, size));
  Plain(panel, "FaceFrame", {0, 120}, {160, 190}, kFaceBack);
  Image* face = Widgets::CreateImage(panel, "Face", {0, 120}, {150, 180}, nullptr, {1, 1, 1, 0});
  face->SetRaycastTarget(false);
  auto* info = panel->AddBehaviour<Common::KingInfoPanel>();
  info->faceLoader = face->GetObject().AddBehaviour<Loader::FaceLoader>();
  const char* names[] = {"城池", "武将", "人口", "关隘", "士兵", "金钱"};
  engine::Handle<Text>* fields[] = {&info->cityTmp, &info->generalTmp, &info->populationTmp,
                                    &info->guanTmp, &info->soldierTmp, &info->moneyTmp};
  for (int i = 0; i < 6; ++i) {
    float y = -10.0f - 36.0f * static_cast<float>(i);
    Label(panel, std::string("Label") + std::to_string(i), {-80, y}, {120, 32}, names[i], 22,
          Text::Alignment::MiddleLeft, {1, 0.88f, 0.55f, 1});
    *fields[i] = Label(panel, std::string("Value") + std::to_string(i), {50, y}, {160, 32}, "", 22,
                       Text::Alignment::MiddleRight);
  }
  panel->SetActive(false);
  return info;
}

Common::SmallMapPanel* BuildSmallMap(Object* parent, Common::KingPanel& owner) {
  const Vec2 size{500, 420};
  Object* panel = &Widgets::CreateRect(parent, "SmallMapPanel", {330, 0}, size)->GetObject();
  owner.bgImage.emplace_back(Frame(panel, size));
  return Common::SmallMapPanel::Fill(*panel, size);
}

Common::KingPanel* BuildKingPanel(Object* parent) {
  Object* panel =
      &Widgets::CreateRect(parent, "KingPanel", {}, {engine::kDesignWidth, engine::kDesignHeight})->GetObject();
  panel->GetBehaviour<engine::ui::RectTransform>()->StretchToParent();
  // The parts are built on a switched-off panel and wake with it.
  panel->SetActive(false);
  auto* king = panel->AddBehaviour<Common::KingPanel>();
  Image* blank = Widgets::CreateBackdrop(panel, "Blank", {0, 0, 0, 0.6f});
  blank->GetObject().SetActive(false);
  king->blankObj = &blank->GetObject();
  king->kingListPanel = BuildKingList(panel, *king);
  king->kingInfoPanel = BuildKingInfo(panel, *king);
  king->smallMapPanel = BuildSmallMap(panel, *king);
  panel->SetActive(true);
  return king;
}

Object* KeptRoot(const char* name) {
  Object* root = Object::Create(name);
  root->SetKeepAcrossLoads(true);
  return root;
}

std::vector<HubLayout::SharedScreen>& SharedScreens() {
  static std::vector<HubLayout::SharedScreen> builders;
  return builders;
}

engine::SpriteRef Drawn(engine::Image image, const char* name) {
  return engine::Sprite::FromImage(std::move(image), name);
}

}  // namespace

engine::SpriteRef HubLayout::PanelTexture() {
  static engine::SpriteRef drawn = [] {
    if (engine::SpriteRef packaged = Packaged("UI/PanelTexture")) return packaged;
    engine::Image image(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // Dark blue cloth: a faint diagonal weave and a sparse grain.
        int weave = ((x + y) % 8 == 0 || (x - y + 64) % 8 == 0) ? 7 : 0;
        int grain = ((x * 7 + y * 13) % 11 == 0) ? 4 : 0;
        image.SetRgba(x, y,
                      {static_cast<uint8_t>(22 + weave + grain), static_cast<uint8_t>(30 + weave + grain),
                       static_cast<uint8_t>(54 + weave + grain), 236});
      }
    return Drawn(std::move(image), "PanelTexture");
  }();
  return drawn;
}

engine::SpriteRef HubLayout::CityMarker() {
  static engine::SpriteRef drawn = [] {
    if (engine::SpriteRef packaged = Packaged("UI/CityMarker")) return packaged;
    engine::Image image(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
        if (d <= 7.5f)
          image.SetRgba(x, y, d > 6 ? engine::Image::Rgba{40, 30, 20, 255} : engine::Image::Rgba{255, 255, 255, 255});
      }
    return Drawn(std::move(image), "CityMarker");
  }();
  return drawn;
}

engine::SpriteRef HubLayout::GuanMarker() {
  static engine::SpriteRef drawn = [] {
    if (engine::SpriteRef packaged = Packaged("UI/GuanMarker")) return packaged;
    engine::Image image(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        float d = std::fabs(static_cast<float>(x) - 7.5f) + std::fabs(static_cast<float>(y) - 7.5f);
        if (d <= 8)
          image.SetRgba(x, y,
                        d > 6.5f ? engine::Image::Rgba{40, 30, 20, 255} : engine::Image::Rgba{255, 255, 255, 255});
      }
    return Drawn(std::move(image), "GuanMarker");
  }();
  return drawn;
}

Misc& HubLayout::Build() {
  if (Misc* live = Misc::Instance()) return *live;
  engine::ui::Canvas* canvas = Widgets::CreateCanvas("MiscCanvas", kSortingOrder);
  Object* root = &canvas->GetObject();
  root->SetKeepAcrossLoads(true);
  // Everything is put together switched off and wakes at once when the layer is switched on.
  root->SetActive(false);
  auto* misc = root->AddBehaviour<Misc>();
  misc->kingPanel = BuildKingPanel(root);
  misc->morvuPanel = Common::MorvuLayout::Build(root);
  misc->generalPanel = Common::GeneralInfo::GeneralLayout::Build(root);
  misc->dialoguePanel = BuildDialogue(root, "DialoguePanel", -185);
  misc->dialoguePanel1 = BuildDialogue(root, "DialoguePanel1", 40);
  engine::ui::Button* back =
      Widgets::CreateButton(root, "ReturnButton", {577, 277}, {96, 38}, "返回", {0.45f, 0.3f, 0.18f, 1});
  back->GetObject().SetActive(false);
  misc->returnBtn = back;
  misc->textureSprite = PanelTexture();
  Object* magic = KeptRoot("Magic");
  magic->SetActive(false);
  misc->magicTran = magic;
  misc->leftForceTran = KeptRoot("LeftForce");
  misc->rightForceTran = KeptRoot("RightForce");
  // A copy: a builder may add another.
  std::vector<SharedScreen> builders = SharedScreens();
  for (const SharedScreen& build : builders) build(*misc);
  root->SetActive(true);
  return *misc;
}

void HubLayout::AddSharedScreen(SharedScreen builder) {
  if (!builder) return;
  SharedScreens().push_back(builder);
  if (Misc* live = Misc::Instance()) builder(*live);
}

void HubLayout::ClearSharedScreens() { SharedScreens().clear(); }

}  // namespace ui
