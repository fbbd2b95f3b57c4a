#include "battle/WarScene.h"

#include <cmath>
#include <string>

#include "battle/formations/Formation.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"
#include "ui/hub/SceneLoader.h"

namespace WarScene {

using campaign::War;
using campaign::WarSide;

void WarSceneView::Init() {
  if (auto* p = dialoguePanel.Get()) p->GetObject().SetActive(false);
  if (auto* p = menuPanel.Get()) p->GetObject().SetActive(false);
  if (auto* p = skillPanel.Get()) p->GetObject().SetActive(false);
}

bool WarSceneView::InPanel() const {
  auto open = [](const auto& panel) { return panel.Get() && panel.Get()->IsOpen(); };
  return open(dialoguePanel) || open(menuPanel) || open(skillPanel);
}

int WarSceneController::BodyId(WarSide side, int type, int weaponType) {
  const campaign::Controller& ctrl = campaign::Controller::Instance();
  int base = side == WarSide::Left ? ctrl.BodyRedBase() : ctrl.BodyBlueBase();
  return base + type * 4 + weaponType - 4;
}

int WarSceneController::FormationIndexOf(const War& war, WarSide side, const data::InfoBean::General& general) {
  bool left = side == WarSide::Left;
  if (left ? war.leftFormationRandom : war.rightFormationRandom) return formations::Formation::kScatteredIndex;
  if (left ? war.leftTaiGongFormation : war.rightTaiGongFormation) return formations::Formation::kSpecialIndex;
  return data::Info::Instance().formationSimpleIdx.At(general.UseBattleArray);
}

engine::Vec3 WarSceneController::GeneralStand(const War& war, WarSide side, int formationIndex) {
  bool left = side == WarSide::Left;
  formations::FormationPoint p;
  if (war.isSolo) {
    p = formations::Formation::GeneralSoloPos;
  } else {
    const std::vector<int>& rows = left ? war.leftPos : war.rightPos;
    int id = left ? war.leftId : war.rightId;
    bool front = id >= 0 && id < static_cast<int>(rows.size()) && rows[static_cast<size_t>(id)] == 1;
    p = front ? formations::Formation::GeneralFrontPos
              : formations::Formation::GeneralPos().at(static_cast<size_t>(formationIndex));
  }
  float a = static_cast<float>(left ? war.leftAllApproach : war.rightAllApproach);
  float x = p.x + a;
  return {left ? x : -x, 0, p.z};
}

void WarSceneController::SetModel() {
  War& war = War::Instance();
  for (WarSide side : {WarSide::Left, WarSide::Right}) {
    bool left = side == WarSide::Left;
    engine::Object* tmpl = (left ? leftTemplate : rightTemplate).Get();
    if (!tmpl) continue;
    engine::Object* obj = engine::Object::Instantiate(*tmpl, majorTran.Get());
    obj->SetName(left ? "LeftGeneral" : "RightGeneral");
    obj->SetActive(true);
    GeneralItem* item = obj->GetBehaviour<GeneralItem>();
    item->BindParts();
    item->sceneCtrl = this;
    item->side = side;
    (left ? leftGeneral : rightGeneral) = item;
    SetModel(*item, left ? *war.leftGeneral : *war.rightGeneral, side);
  }
}

void WarSceneController::SetModel(GeneralItem& generalItem, data::InfoBean::General& general, WarSide side) {
  War& war = War::Instance();
  data::Info& info = data::Info::Instance();
  bool left = side == WarSide::Left;
  generalItem.general = &general;
  const data::InfoBean::Morvu& weapon = info.GetMorvuInfo(info.morvuIdx.At(general.Weapon));
  const data::InfoBean::Morvu& horse = info.GetMorvuInfo(info.morvuIdx.At(general.Horse));
  int forceIdx = info.forceSimpleIdx.At(general.UseForce);
  (left ? leftForceType : rightForceType) = forceIdx;
  (left ? leftForce : rightForce) = &info.GetForceInfo(forceIdx);
  int formation = FormationIndexOf(war, side, general);

  generalItem.GetObject().SetLocalPosition(GeneralStand(war, side, formation));
  if (auto* f = generalItem.figure.Get()) f->SetLocalScale({left ? -1.0f : 1.0f, 1, 1});

  if (auto* a = generalItem.bodyAnimator.Get())
    a->SetBodyAnim(ui::Bundle::LoadBody(general.Type, BodyId(side, general.Type, weapon.WeaponType)));
  if (auto* a = generalItem.weaponAnimator.Get()) a->SetWeaponAnim(ui::Bundle::LoadWeapon(weapon.WeaponObject));
  if (auto* a = generalItem.horseAnimator.Get()) a->SetHorseAnim(ui::Bundle::LoadHorse(horse.WeaponObject));

  // The big bodies are drawn whole: no separate weapon or horse.
  float alpha = campaign::Controller::ListHas(data::Setup::Instance().bigBodyType, general.Type) ? 0.0f : 1.0f;
  if (auto* r = generalItem.weaponSprite.Get()) r->SetAlpha(alpha);
  if (auto* r = generalItem.horseSprite.Get()) r->SetAlpha(alpha);

  if (auto* a = generalItem.bodyAnimator.Get()) a->Init();
  if (auto* a = generalItem.weaponAnimator.Get()) a->Init();
  if (auto* a = generalItem.horseAnimator.Get()) a->Init();
}

void WarSceneController::Start() {
  War& war = War::Instance();
  if (!war.leftGeneral || !war.rightGeneral) {
    // Opened without a fighting pair (from a stand-in, say): back to the battle list.
    engine::Log::Error("War scene opened without both generals; returning to ToWar");
    ui::SceneLoader::LoadScene(campaign::SceneType::ToWar);
    return;
  }
  const data::Setup& setup = data::Setup::Instance();
  isSkill = false;
  secKillTime = setup.openSecKill ? setup.secKillTimeTick : 0;
  SetModel();
  if (auto* v = sceneView.Get()) v->Init();
  const campaign::Controller& ctrl = campaign::Controller::Instance();
  int r = engine::Random::Range(0, 100);
  ui::Sound::Instance().SetMusic(r > 50 ? ctrl.warMusic3 : ctrl.warMusic2);
  if (auto* g = leftGeneral.Get()) g->Pause();
  if (auto* g = rightGeneral.Get()) g->Pause();
}

}  // namespace WarScene
