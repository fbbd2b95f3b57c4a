// The pre-battle screen in code: the computer's general on the left, the player's on the right, each with a
// portrait panel and a stratagem panel that slide in from their own edge; below, one panel across the screen
// with both sides' attack figures and the war button between them, sliding up from the bottom.
#include <string>

#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "prepare/PrepareScene.h"
#include "ui/base/FadeInOut.h"

namespace PrepareScene {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Text;
using engine::ui::Widgets;
using Align = engine::ui::Text::Alignment;

constexpr engine::Color kGroundColor{0.13f, 0.11f, 0.08f, 1};
constexpr engine::Color kCardColor{0.08f, 0.07f, 0.05f, 0.9f};
constexpr engine::Color kEdgeColor{0.55f, 0.42f, 0.2f, 1};
constexpr engine::Color kLabelColor{0.85f, 0.75f, 0.5f, 1};
constexpr engine::Color kPolicyColor{1, 0.9f, 0.6f, 1};
constexpr engine::Color kHideColor{0.6f, 0.9f, 1, 1};
constexpr engine::Color kLeftTint{0.55f, 0.12f, 0.1f, 1};
constexpr engine::Color kRightTint{0.12f, 0.25f, 0.55f, 1};
constexpr engine::Color kWarColor{0.5f, 0.13f, 0.08f, 1};

// Texts made here ignore the pointer, so a caption lying over something pressable does not take
// its presses.
Text* Label(Object* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text, int font = 18,
            engine::Color color = engine::Color::White(), Align align = Align::MiddleLeft) {
  Text* t = Widgets::CreateText(parent, name, at, size, text, font, color, align);
  t->SetRaycastTarget(false);
  return t;
}

// A framed dark panel that slides: its object carries the frame, the panel itself and the slide.
Object* SlidingPanel(Object* parent, const std::string& name, Vec2 at, Vec2 size, bool isX, bool fromLeft) {
  // The holder is 4 units larger than the panel both ways, so a rim of 2 units in the edge colour
  // shows around it: a 240 by 330 card gets a 244 by 334 holder.
  Object* holder = &Widgets::CreatePanel(parent, name, at, {size.x + 4, size.y + 4}, kEdgeColor)->GetObject();
  Widgets::CreatePanel(holder, "Back", {0, 0}, size, kCardColor)->SetRaycastTarget(false);
  auto* fade = holder->AddBehaviour<ui::FadeInOut>();
  fade->isX = isX;
  // Both horizontal directions are set alike, so a card leaves by the edge it came from. The
  // bottom panel is moved with SetYIn and SetYOut, so the fromLeft passed for it has no bearing on
  // its slide.
  fade->xInDirection = fromLeft ? ui::FadeDirection::Left : ui::FadeDirection::Right;
  fade->xOutDirection = fade->xInDirection;
  fade->yInDirection = ui::FadeDirection::Bottom;
  fade->yOutDirection = ui::FadeDirection::Bottom;
  return holder;
}

// A caption and its value.
TextHandle Field(Object* panel, const std::string& name, Vec2 at, const std::string& caption) {
  // The two boxes meet without overlapping: for at.x = 0 the caption covers -70 to -10 and the
  // value -10 to 86. The value starts empty and is filled later by PrepareItem::SetInfo.
  Label(panel, name + "Caption", {at.x - 40, at.y}, {60, 28}, caption, 18, kLabelColor);
  return TextHandle(Label(panel, name, {at.x + 38, at.y}, {96, 28}, "", 20));
}

// What BuildSide hands back for Build to store in the view's handles.
struct SidePanels {
  PrepareItem* item;
  ui::FadeInOut* faceFade;
  ui::FadeInOut* policyFade;
};

// Builds one side's card. The PrepareItem sits on the portrait panel, but its texts are spread
// over three panels: portrait and name on the first, stratagem and hidden properties on the
// second, the figures on the shared bottom panel, which must therefore exist already.
SidePanels BuildSide(Object* canvas, Object* info, bool left) {
  // Mirrors the layout: the portrait panel stands at x = -480 on the left and 480 on the right,
  // the stratagem panel at -210 and 210.
  const float dir = left ? -1.0f : 1.0f;
  const engine::Color tint = left ? kLeftTint : kRightTint;

  Object* face = SlidingPanel(canvas, left ? "LeftFace" : "RightFace", {dir * 480, 80}, {240, 330}, true, left);
  auto* item = face->AddBehaviour<PrepareItem>();
  Widgets::CreatePanel(face, "Banner", {0, 142}, {236, 40}, tint)->SetRaycastTarget(false);
  Label(face, "Side", {0, 142}, {220, 36}, left ? "敌军" : "我军", 24, engine::Color::White(), Align::MiddleCenter);
  // The image starts without a sprite; the FaceLoader on it is given the general when the opening
  // calls PrepareItem::SetGeneral.
  engine::ui::Image* portrait = Widgets::CreateImage(face, "Face", {0, 12}, {180, 216}, nullptr);
  portrait->SetRaycastTarget(false);
  item->faceLoader = portrait->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  item->nameTmp =
      TextHandle(Label(face, "Name", {0, -128}, {220, 40}, "", 26, engine::Color::White(), Align::MiddleCenter));

  Object* policy = SlidingPanel(canvas, left ? "LeftPolicy" : "RightPolicy", {dir * 210, 80}, {280, 330}, true, left);
  Label(policy, "PolicyCaption", {0, 138}, {250, 32}, "计策", 22, kLabelColor, Align::MiddleCenter);
  // Empty until PrepareItem::SetWise. The box is 120 high and aligned to the top because a result
  // has a line break between the stratagem's name and its effect.
  Text* policyText = Label(policy, "Policy", {0, 62}, {250, 120}, "", 22, kPolicyColor, Align::UpperCenter);
  item->policyTmp = TextHandle(policyText);
  Widgets::CreatePanel(policy, "Rule", {0, -12}, {250, 2}, kEdgeColor)->SetRaycastTarget(false);
  Label(policy, "HideCaption", {0, -34}, {250, 32}, "隐藏属性", 22, kLabelColor, Align::MiddleCenter);
  item->hidePropertiesTmp =
      TextHandle(Label(policy, "HideProperties", {0, -112}, {250, 120}, "", 20, kHideColor, Align::UpperCenter));

  // The figures on the side's half of the bottom panel, in two rows of three.
  const float x0 = dir * 370;
  // Centred at 370 and 460 wide, the right stripe covers x = 140 to 600 and the left one its
  // mirror image. That leaves -140 to 140 free for the war button, which is 200 wide.
  Widgets::CreatePanel(info, left ? "LeftStripe" : "RightStripe", {x0, 0}, {460, 130}, {tint.r, tint.g, tint.b, 0.35f})
      ->SetRaycastTarget(false);
  item->armsTmp = Field(info, left ? "LeftArms" : "RightArms", {x0 - 150, 30}, "相克");
  item->terrainTmp = Field(info, left ? "LeftTerrain" : "RightTerrain", {x0, 30}, "地形");
  item->formationTmp = Field(info, left ? "LeftFormation" : "RightFormation", {x0 + 150, 30}, "阵形");
  item->spiritTmp = Field(info, left ? "LeftSpirit" : "RightSpirit", {x0 - 150, -30}, "士气");
  item->soldierTmp = Field(info, left ? "LeftSoldier" : "RightSoldier", {x0, -30}, "兵力");
  item->powerTmp = Field(info, left ? "LeftPower" : "RightPower", {x0 + 150, -30}, "战力");
  // SlidingPanel returns only the object, so the slides are fetched from it again here.
  return {item, face->GetBehaviour<ui::FadeInOut>(), policy->GetBehaviour<ui::FadeInOut>()};
}

}  // namespace

void Build(engine::Scene&) {
  Object* root = Object::Create("PrepareScene");
  // The root stays inactive while the handles are filled in. The controller's opening reaches the
  // cards, slides and button through sceneView, so it must not start before they are set.
  root->SetActive(false);
  auto* view = root->AddBehaviour<PrepareSceneView>();
  auto* ctrl = root->AddBehaviour<PrepareSceneController>();
  ctrl->sceneName = "Prepare";
  ctrl->sceneView = view;
  view->sceneCtrl = ctrl;

  engine::ui::Canvas* canvas = Widgets::CreateCanvas("PrepareCanvas", 0);
  Object* c = &canvas->GetObject();
  // The tent picture, or a plain dark ground without it.
  engine::SpriteRef tent = engine::Assets::FindSprite("Image/PrepareBg");
  Widgets::CreateImage(c, "Ground", {0, 0}, {1260, 600}, tent, tent ? engine::Color::White() : kGroundColor)
      ->SetRaycastTarget(false);
  Label(c, "Title", {0, 272}, {400, 44}, "战前准备", 30, kLabelColor, Align::MiddleCenter);
  Label(c, "Versus", {0, 80}, {120, 80}, "VS", 48, {0.95f, 0.8f, 0.35f, 1}, Align::MiddleCenter);

  // Built before the sides because BuildSide puts their figures on it. It has isX false, as it
  // moves vertically while the cards move sideways.
  Object* info = SlidingPanel(c, "Info", {0, -215}, {1220, 150}, false, false);
  SidePanels left = BuildSide(c, info, true);
  SidePanels right = BuildSide(c, info, false);
  view->leftPrepareItem = left.item;
  view->rightPrepareItem = right.item;
  view->leftFaceFade = left.faceFade;
  view->leftPolicyFade = left.policyFade;
  view->rightFaceFade = right.faceFade;
  view->rightPolicyFade = right.policyFade;
  view->infoFade = info->GetBehaviour<ui::FadeInOut>();

  engine::ui::Button* war = Widgets::CreateButton(info, "War", {0, 0}, {200, 72}, "开战", kWarColor);
  if (Text* caption = war->GetObject().GetBehaviourInChildren<Text>(true)) caption->SetFontSize(32);
  // Hidden until the end of the opening, which first binds the press through the view's Init and
  // then shows the button. Being a child of the bottom panel, it slides along with it.
  war->GetObject().SetActive(false);
  view->warBtn = war;

  // Comes last, once the view holds both cards, all five slides and the button.
  root->SetActive(true);
}

}  // namespace PrepareScene
