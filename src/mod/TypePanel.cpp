// The body type pop-up: the general's figure, one type after another.
#include "mod/TypePanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

TypePanel::TypePanel() {
  // Keeps the types in rising order, so index i holds type i + 1: index 0 is type 1 and index 14
  // is type 15.
  for (int t = 1; t <= kTypes; ++t) typeList.push_back(t);
}

int TypePanel::BodyFrame(int t, const std::string& weapon) {
  // Each type owns a run of four frames, and the item's WeaponType is the offset within it. Type 3
  // with WeaponType 1 gives base + 8 + 1. An unknown weapon leaves the first frame of the run.
  int frame = campaign::Controller::Instance().BodyBlueBase() + (t - 1) * 4;
  if (const data::InfoBean::Morvu* item = ItemNamed(weapon)) frame += item->WeaponType;
  return frame;
}

void TypePanel::OpenPanel() {
  const General* g = Current();
  auto at = g ? std::find(typeList.begin(), typeList.end(), g->Type) : typeList.end();
  // The index must be set before SetGeneral, which draws from it. With no current general it falls
  // back to 0 and SetGeneral returns without drawing.
  typeIdx = at == typeList.end() ? 0 : static_cast<int>(at - typeList.begin());
  SetGeneral();
  PanelBase::OpenPanel();
}

void TypePanel::SetGeneral() {
  const General* g = Current();
  if (!g || typeList.empty()) return;
  // typeIdx is a public field, so it is clamped here before it is used as an index.
  const int t = typeList[static_cast<size_t>(std::clamp(typeIdx, 0, static_cast<int>(typeList.size()) - 1))];
  SetText(typeTmp, "体型 " + std::to_string(t));
  const data::InfoBean::Morvu* weapon = ItemNamed(g->Weapon);
  // Only the body depends on the previewed type; the weapon and horse come from the general's own
  // items. Nothing is written to him here, so stepping through types stays a preview until OnSure.
  if (auto body = ui::Bundle::LoadBody(t, BodyFrame(t, g->Weapon))) ShowFirstWait(bodySprite.Get(), body->Wait);
  if (!weapon) {
    Hide(weaponSprite.Get());
  } else if (auto set = ui::Bundle::LoadWeapon(weapon->WeaponObject)) {
    ShowFirstWait(weaponSprite.Get(), set->Wait);
  }
  const data::InfoBean::Morvu* horse = ItemNamed(g->Horse);
  if (!horse) {
    Hide(horseSprite.Get());
  } else if (auto set = ui::Bundle::LoadHorse(horse->WeaponObject)) {
    ShowFirstWait(horseSprite.Get(), set->Wait);
  }
}

void TypePanel::InitPanel() {
  Bind(lastBtn, *this, &TypePanel::OnLast);
  Bind(nextBtn, *this, &TypePanel::OnNext);
  Bind(sureBtn, *this, &TypePanel::OnSure);
  Bind(cancelBtn, *this, &TypePanel::OnCancel);
}

void TypePanel::OnLast() {
  const int n = static_cast<int>(typeList.size());
  if (n == 0) return;
  // Adding n keeps the left operand of % from going negative, since C++ would then give a negative
  // remainder. From index 0 this is (0 - 1 + 15) % 15 = 14, which is type 15.
  typeIdx = (typeIdx - 1 + n) % n;
  SetGeneral();
}

void TypePanel::OnNext() {
  const int n = static_cast<int>(typeList.size());
  if (n == 0) return;
  typeIdx = (typeIdx + 1) % n;
  SetGeneral();
}

void TypePanel::OnSure() {
  Click();
  // Uses the same clamp as SetGeneral, so the stored type is the one on show.
  if (General* g = Current(); g && !typeList.empty())
    g->Type = typeList[static_cast<size_t>(std::clamp(typeIdx, 0, static_cast<int>(typeList.size()) - 1))];
  ClosePanel();
}

void TypePanel::OnCancel() {
  Click();
  ClosePanel();
}

TypePanel* GeneralPanelKit::BuildType(Object* parent, GeneralPanel& owner) {
  Object* pop = Framed(parent, "TypePanel", {0, 0}, {520, 460});
  auto* type = parent->AddBehaviour<TypePanel>();
  Label(pop, "Title", {0, 200}, {400, 40}, "选择体型", 26, kGold);
  type->typeTmp = Label(pop, "Type", {0, 160}, {300, 34}, "", 22);
  Plain(pop, "Stage", {0, 20}, {300, 240}, {0.2f, 0.26f, 0.18f, 1});
  const Vec2 figure{0, 20};
  type->horseSprite = Widgets::CreateImage(pop, "Horse", figure, {200, 200}, nullptr);
  type->bodySprite = Widgets::CreateImage(pop, "Body", figure, {200, 200}, nullptr);
  type->weaponSprite = Widgets::CreateImage(pop, "Weapon", figure, {200, 200}, nullptr);
  // The three layers share one position and size and so form one figure. They take no raycasts,
  // and they start with alpha 0 because they have no picture yet.
  for (engine::ui::Image* layer : {type->horseSprite.Get(), type->bodySprite.Get(), type->weaponSprite.Get()}) {
    layer->SetRaycastTarget(false);
    layer->SetColor({1, 1, 1, 0});
  }
  type->lastBtn = Widgets::CreateButton(pop, "Last", {-200, 20}, {70, 70}, "<", kButton);
  type->nextBtn = Widgets::CreateButton(pop, "Next", {200, 20}, {70, 70}, ">", kButton);
  SureAndCancel(pop, -170, type->sureBtn, type->cancelBtn);
  type->generalPanel = &owner;
  return type;
}

}  // namespace ModScene
