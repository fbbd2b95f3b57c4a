/*
 * Flies an arrow and settles what it hits. BindParts must come before Init, which fixes the end
 * point and enters Wait, the state in which Update moves the arrow. A hit or the end of the flight
 * leads to SetDeath, after which neither movement nor contacts count. Both are also held while the
 * battle is paused, over or covered by a panel.
 */
#include "battle/ArrowItem.h"

#include <algorithm>
#include <cmath>

#include "battle/ForceItem.h"
#include "battle/GeneralItem.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Time.h"

namespace WarScene {

using campaign::War;
using campaign::WarSide;

void ArrowItem::BindParts() {
  if (engine::Object* a = GetObject().Find("Anim")) anim = a->GetBehaviour<ui::ArrowAnimator>();
}

// From x 30 to the right with range 10 the sum is 40, which is held to 36.
float ArrowItem::EndX(float startX, int range, WarDirection runDir) {
  float r = static_cast<float>(range);
  float x = runDir == WarDirection::Right ? startX + r : startX - r;
  return std::clamp(x, -kFieldEnd, kFieldEnd);
}

// Whole-number division: attack 100 less 70 gives 30 / 12 = 2, and a negative difference gives 0.
int ArrowItem::GeneralDamage(int attack, int generalSub) { return std::clamp((attack - generalSub) / 12, 0, 3); }

void ArrowItem::Init(WarSceneController& ctrl, int type, bool isKnight, engine::Vec3 initPos, WarDirection runDir) {
  sceneCtrl = &ctrl;
  GetObject().SetLocalPosition(initPos);
  SetWait();
  const data::InfoBean::Force& force = data::Info::Instance().GetForceInfo(type);
  endXPos = EndX(initPos.x, isKnight ? force.AttriButes2 : force.AttriButes1, runDir);
}

void ArrowItem::SetWait() {
  state = ArrowState::Wait;
  if (auto* a = anim.Get()) a->SetWait();
}

void ArrowItem::SetDeath() {
  state = ArrowState::Death;
  // The animator may call back later, so the callback keeps a handle and does nothing if the
  // object is gone by then.
  engine::Handle<engine::Object> self(&GetObject());
  auto off = [self] {
    if (auto* o = self.Get()) o->SetActive(false);
  };
  if (auto* a = anim.Get())
    a->SetDeath(off);
  else
    off();
}

void ArrowItem::Pause() {
  if (auto* a = anim.Get()) a->Pause();
}

void ArrowItem::Play() {
  if (auto* a = anim.Get()) a->Play();
}

bool ArrowItem::Holds() const {
  WarSceneController* c = sceneCtrl.Get();
  if (!c || c->isOver || c->isPause) return true;
  WarSceneView* v = c->sceneView.Get();
  return v && v->InPanel();
}

void ArrowItem::Update() {
  if (Holds() || state != ArrowState::Wait) return;
  engine::Object& o = GetObject();
  engine::Vec3 p = o.localPosition();
  float step = speed * engine::Time::deltaTime();
  float dx = endXPos - p.x;
  // The last step lands exactly on endXPos, which the equality test below relies on.
  p.x = std::abs(dx) <= step ? endXPos : p.x + (dx > 0 ? step : -step);
  o.SetLocalPosition(p);
  if (p.x == endXPos) SetDeath();
}

void ArrowItem::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  if (Holds() || state == ArrowState::Death) return;
  const War& war = War::Instance();
  bool left = side == WarSide::Left;
  engine::Object& o = other.GetObject();
  campaign::RandomSource& random = campaign::Controller::Instance().Random();
  if (o.CompareTag(left ? war.rightGeneralTag : war.leftGeneralTag)) {
    GeneralItem* g = o.GetBehaviour<GeneralItem>();
    if (!g || g->IsDead()) return;
    // A miss leaves the arrow flying, so it can still hit someone further on.
    if (random.Range(0, 100) < 50) {
      g->OnForceDamage(GeneralDamage(left ? war.leftForceAttack : war.rightForceAttack,
                                     left ? war.rightForceAttackGeneralSub : war.leftForceAttackGeneralSub));
      SetDeath();
    }
  } else if (o.CompareTag(left ? war.rightForceTag : war.leftForceTag)) {
    ForceItem* f = o.GetBehaviour<ForceItem>();
    if (!f || f->IsDeath()) return;
    if (random.Range(0, 100) < ForceChance(left ? war.leftForceData : war.rightForceData)) {
      f->OnDamage();
      SetDeath();
    }
  }
}

}  // namespace WarScene
