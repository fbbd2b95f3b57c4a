/*
 * Fills both sides of the field with soldiers before a battle and works out how hard they hit.
 * SetModel drives the placement: it makes sure the object pools exist, empties the side's soldier
 * list, reads the formation's slots and hands one unit after another to SetForceItem, which wakes
 * a pooled object and appends it to that list. SetForceAttack stands apart and adds the side's
 * base attack to the battle context. The pools and arrows live in the hub, the soldier and slot
 * lists are static members of the scene controller, and the rest is written to War, so a second
 * placement reuses the same objects.
 */
#include "battle/ForcePlacement.h"

#include <string>
#include <utility>
#include <vector>

#include "battle/ArrowItem.h"
#include "battle/ForceItem.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "crowd/CrowdController.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/ContactShape.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "formations/Formation.h"
#include "ui/anim/ArrowAnimator.h"
#include "ui/anim/ForceAnimator.h"
#include "ui/anim/MagicAnimator.h"
#include "ui/assets/Bundle.h"
#include "ui/hub/Misc.h"

namespace battle {

using campaign::War;
using campaign::WarSide;

namespace {

// Wider than the avoidance radius (0.4), so that soldiers the crowd keeps apart still touch.
constexpr float kForceContactRadius = 0.6f;
// How tall a soldier stands: what falls from the sky meets him once it is down at this height. Arrows fly
// along the ground and have no height of their own.
constexpr float kForceBodyHeight = 0.8f;
constexpr float kArrowContactRadius = 0.2f;

// The object is switched off before its parts are added, so a fresh soldier stays off the field
// until SetForceItem wakes him. The children Anim and Fire must exist before BindParts, which
// looks them up under the object.
engine::Object* MakeSoldier(engine::Object* root, WarSide side, int i, const std::string& tag) {
  engine::Object* o = engine::Object::Create("Force" + std::to_string(i), root);
  o->SetActive(false);
  o->SetTag(tag);
  auto* shape = o->AddBehaviour<engine::ContactShape>();
  shape->SetCircle(kForceContactRadius);
  shape->SetHeight(0, kForceBodyHeight);
  o->AddBehaviour<Crowd::CrowdController>();
  engine::Object* animObj = engine::Object::Create("Anim", o);
  animObj->AddBehaviour<engine::SpriteRenderer>();
  animObj->AddBehaviour<ui::ForceAnimator>();
  engine::Object* fire = engine::Object::Create("Fire", o);
  fire->AddBehaviour<engine::SpriteRenderer>()->SetSortingOrder(1);
  fire->AddBehaviour<ui::MagicAnimator>();
  fire->SetActive(false);
  auto* item = o->AddBehaviour<WarScene::ForceItem>();
  item->side = side;
  item->BindParts();
  return o;
}

}  // namespace

// Can be called before each placement: entries that still hold a soldier are kept, and the others
// are built. Without a hub nothing happens, and SetForceItem then returns early as well.
void EnsureForcePools() {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return;
  const War& war = War::Instance();
  for (auto [pool, root, side, tag] :
       {std::tuple{&hub->leftForce, hub->leftForceTran.Get(), WarSide::Left, war.leftForceTag},
        std::tuple{&hub->rightForce, hub->rightForceTran.Get(), WarSide::Right, war.rightForceTag}}) {
    // Entries that are gone (a pool filled by hand) are made again.
    pool->resize(kForcePoolSize);
    for (int i = 0; i < kForcePoolSize; ++i) {
      // An entry counts as filled when its object still exists and carries a ForceItem, so an
      // empty handle left by the resize is filled here too.
      engine::Handle<engine::Object>& slot = (*pool)[static_cast<size_t>(i)];
      if (!slot.Get() || !slot->GetBehaviour<WarScene::ForceItem>()) slot = MakeSoldier(root, side, i, tag);
    }
  }
  for (auto [arrow, root, name] : {std::tuple{&hub->leftArrow, hub->leftForceTran.Get(), "LeftArrow"},
                                   std::tuple{&hub->rightArrow, hub->rightForceTran.Get(), "RightArrow"}}) {
    // An arrow template that still exists is kept, so repeated calls do not stack up copies.
    if (arrow->Get()) continue;
    engine::Object* o = engine::Object::Create(name, root);
    o->SetActive(false);
    o->AddBehaviour<engine::ContactShape>()->SetCircle(kArrowContactRadius);
    engine::Object* animObj = engine::Object::Create("Anim", o);
    animObj->AddBehaviour<engine::SpriteRenderer>()->SetSortingOrder(2);
    animObj->AddBehaviour<ui::ArrowAnimator>();
    o->AddBehaviour<WarScene::ArrowItem>();
    *arrow = o;
  }
}

void SetForceItem(formations::FormationPoint pos, WarSide side, int id, std::shared_ptr<const ui::ForceAnimObject> go,
                  int type, bool isKnight, formations::WarPos warPos, formations::WarZPos warZPos) {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return;
  bool left = side == WarSide::Left;
  const std::vector<engine::Handle<engine::Object>>& pool = left ? hub->leftForce : hub->rightForce;
  // An id outside the pool, or an entry whose object is gone, places nobody and leaves the lists
  // untouched.
  if (id < 0 || id >= static_cast<int>(pool.size()) || !pool[static_cast<size_t>(id)].Get()) return;
  engine::Object& o = *pool[static_cast<size_t>(id)].Get();
  auto* item = o.GetBehaviour<WarScene::ForceItem>();
  if (!item) return;
  std::vector<bool>& posList =
      left ? WarScene::WarSceneController::leftPosList : WarScene::WarSceneController::rightPosList;
  // The slot list is marked by unit number, the same number stored in formationListId, not by the
  // slot's index in the formation. SetModel has to size the list beforehand, since an id beyond
  // its end is skipped.
  if (id < static_cast<int>(posList.size())) posList[static_cast<size_t>(id)] = true;
  // The reset comes before the new values are written, so that whatever the last battle left on
  // this pooled soldier cannot overwrite his new place and state.
  item->ResetForBattle();
  o.SetActive(true);
  o.SetName("Force" + std::to_string(id));
  item->type = type;
  item->warPos = warPos;
  item->isKnight = isKnight;
  item->warZPos = warZPos;
  item->formationListId = id;
  item->state = campaign::ForceState::Begin;
  const War& war = War::Instance();
  float x = pos.x + static_cast<float>(left ? war.leftAllApproach : war.rightAllApproach);
  // The approach is added before mirroring, so a positive one brings either side nearer to the
  // enemy: slot x -10 with approach 2 gives -8 on the left and 8 on the right.
  o.SetLocalPosition({left ? x : -x, 0, pos.z});
  if (ui::ForceAnimator* a = item->anim.Get()) {
    a->GetObject().SetLocalScale({left ? -1.0f : 1.0f, 1, 1});
    // The set of clips is handed over first, then the animator is started on it. The set is shared
    // by all units dressed alike.
    a->SetForceAnim(std::move(go));
    a->Init();
  }
  (left ? WarScene::WarSceneController::leftForceItems : WarScene::WarSceneController::rightForceItems)
      .emplace_back(item);
}

void SetModel(data::InfoBean::General& general, WarSide side) {
  // The pools come first because SetForceItem needs their entries. The side's soldier list is
  // cleared next, since SetForceItem appends to it and the last battle's soldiers would otherwise
  // stay listed.
  EnsureForcePools();
  War& war = War::Instance();
  data::Info& info = data::Info::Instance();
  bool left = side == WarSide::Left;
  (left ? WarScene::WarSceneController::leftForceItems : WarScene::WarSceneController::rightForceItems).clear();
  int t = info.forceSimpleIdx.At(general.UseForce);
  (left ? war.leftForceType : war.rightForceType) = t;
  int f = WarScene::WarSceneController::FormationIndexOf(war, side, general);
  (left ? war.leftTrueFormation : war.rightTrueFormation) = f;
  const data::InfoBean::Force& force = info.GetForceInfo(t);
  // The left side's animation sets are numbered 20 higher than the right's: an attribute of 3
  // loads set 3 for the right and set 23 for the left.
  int shift = left ? 20 : 0;
  int kn = force.AttriButes5 + shift;
  int sn = force.AttriButes4 + shift;
  formations::FormationLists lists = campaign::Controller::GetFormation(f);
  (left ? WarScene::WarSceneController::leftPosList : WarScene::WarSceneController::rightPosList)
      .assign(lists.slots.size(), false);

  // Negative counts are taken as zero, so a bad knight count cannot eat into the foot soldiers'
  // places.
  int knights = std::max(general.KnightCur, 0);
  int soldiers = std::max(general.SoldierCur, 0);
  int places = std::min<int>(static_cast<int>(lists.fillOrder.size()), kForcePoolSize);
  if (knights + soldiers > places)
    engine::Log::Warning(general.Name + " leads " + std::to_string(knights + soldiers) + " troops; only " +
                         std::to_string(places) + " have a place on the field");
  std::shared_ptr<const ui::ForceAnimObject> knightSet, soldierSet;
  // Troop types from sequence 14 on use the knights' set for both kinds of unit. Below that a set
  // is loaded only when at least one such unit exists.
  if (force.Sequence >= 14) {
    knightSet = soldierSet = ui::Bundle::LoadForce(kn);
  } else {
    if (knights > 0) knightSet = ui::Bundle::LoadForce(kn);
    if (soldiers > 0) soldierSet = ui::Bundle::LoadForce(sn);
  }
  // With 30 knights, 190 foot soldiers and 200 places, units 0 to 29 are knights and 30 to 199
  // foot soldiers; the last 20 find no place.
  for (int k = 0; k < knights + soldiers && k < places; ++k) {
    bool isKnight = k < knights;
    int slotIdx = lists.fillOrder[static_cast<size_t>(k)];
    formations::FormationPoint slot = lists.slots[static_cast<size_t>(slotIdx)];
    SetForceItem(slot, side, k, isKnight ? knightSet : soldierSet, t, isKnight,
                 campaign::Controller::GetWarPos(f, slot), campaign::Controller::GetWarZPos(slot));
  }
}

// Whole-number division drops the rest on both sides of 50: 55 gives 1, 64 gives 2, 45 gives -1
// and 41 gives -1.
int SpiritTerm(int spirit) { return spirit >= 51 ? (spirit - 50) / 5 : -((50 - spirit) / 5); }

// Reads both generals and the battle context and changes nothing in the context, so the terms can
// be asked for without touching the side's attack sum.
ForceAttackTerms GetForceAttack(const data::InfoBean::General& general, const data::InfoBean::General& enemy,
                                WarSide side) {
  const War& war = War::Instance();
  data::Info& info = data::Info::Instance();
  bool left = side == WarSide::Left;
  int own = info.forceSimpleIdx.At(general.UseForce);
  int other = info.forceSimpleIdx.At(enemy.UseForce);
  const data::InfoBean::Force& f = info.GetForceInfo(own);
  WarSide enemySide = left ? WarSide::Right : WarSide::Left;
  int ownFormation = WarScene::WarSceneController::FormationIndexOf(war, side, general);
  int enemyFormation = WarScene::WarSceneController::FormationIndexOf(war, enemySide, enemy);
  ForceAttackTerms t;
  t.counter = f.GramsAgainst(other);
  t.terrain = f.TerrainOn(campaign::Controller::Instance().WarScene);
  t.formation = info.GetFormationInfo(ownFormation).ModerationAgainst(enemyFormation);
  t.spirit = SpiritTerm(general.Spirit);
  // Divided in whole numbers: a defence of 250 adds 2, and one below 100 adds nothing.
  t.defence = (left ? war.leftDefense : war.rightDefense) / 100;
  t.total = data::Setup::Instance().forceBaseAttack + t.spirit + t.defence + t.counter + t.terrain + t.formation;
  return t;
}

// The total is added to what the side already has, so a second call for the same battle counts it
// twice. The counter term is simply overwritten.
void SetForceAttack(const data::InfoBean::General& general, const data::InfoBean::General& enemy, WarSide side) {
  ForceAttackTerms t = GetForceAttack(general, enemy, side);
  War& war = War::Instance();
  bool left = side == WarSide::Left;
  (left ? war.leftForceData : war.rightForceData) = t.counter;
  (left ? war.leftForceAttack : war.rightForceAttack) += t.total;
}

}  // namespace battle
