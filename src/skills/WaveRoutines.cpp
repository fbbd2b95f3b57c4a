#include "skills/WaveRoutines.h"

#include <algorithm>
#include <utility>

#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/RandomSource.h"
#include "skills/SkillController.h"

namespace skills {

using campaign::WarSide;

WaveCast::WaveCast(SkillController& ctrl, WarSide casterSide, int skill, bool passive, int script,
                   std::initializer_list<int> scripts, std::initializer_list<int> counts, bool mirror)
    : side(casterSide),
      enemy(casterSide == WarSide::Left ? WarSide::Right : WarSide::Left),
      idx(skill),
      isPassive(passive),
      ctrl_(&ctrl) {
  if (!ctrl.Magic(idx)) return;
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  int place = SkillController::VariantOf(script, scripts);
  int n = place < static_cast<int>(counts.size()) ? *(counts.begin() + place) : 0;
  std::vector<engine::Handle<SkillItem>>& list = ctrl.SideList(side);
  for (int k = 0; k < n; ++k) {
    engine::Object* go = ctrl.InstantiateMagic(*prefab, side, isPassive, idx);
    if (mirror) SkillController::SetScale(*go, side);
    auto* item = go->GetBehaviour<SkillItem>();
    if (!item) continue;
    list.emplace_back(item);
    pieces_.emplace_back(item);
  }
}

WarScene::WarSceneController* WaveCast::Scene() const {
  SkillController* c = ctrl_.Get();
  return c ? c->sceneCtrl.Get() : nullptr;
}

engine::Vec3 WaveCast::Center() const {
  SkillController* c = ctrl_.Get();
  return c ? c->GetOneMagicCenter(side) : engine::Vec3{};
}

engine::Vec3 WaveCast::NewAim() {
  engine::Vec3 c = Center();
  if (!isPassive)
    if (WarScene::WarSceneController* scene = Scene()) scene->SetFrontCamera(c);
  return c;
}

SkillItem* WaveCast::Piece(int k) const {
  return k >= 0 && k < Count() ? pieces_[static_cast<size_t>(k)].Get() : nullptr;
}

SkillItem* WaveCast::ActivatePiece(int k) {
  SkillItem* item = Piece(k);
  SkillController* c = ctrl_.Get();
  if (!item || !c) return nullptr;
  return c->Activate(item->GetObject());
}

void StartWaves(SkillController& ctrl, engine::Routine routine) {
  engine::Routines::Start(std::move(routine), &ctrl, ctrl.Token());
}

float Uniform(float a, float b) { return campaign::Controller::Instance().Random().Range(a, b); }

int R100() { return campaign::Controller::Instance().Random().Range(0, 100); }

}  // namespace skills
