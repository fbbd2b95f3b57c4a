/*
 * Resolves one contact in three stages: battle state, the touched unit's tag against the opposing
 * side's tags, then whether that unit is alive. A refusal at any stage returns the caller's
 * generalBan unchanged with hit false. The caller can therefore store the returned ban after each
 * contact without losing an earlier one.
 */
#include "skills/MagicDamage.h"

#include "battle/ForceItem.h"
#include "battle/GeneralItem.h"
#include "battle/WarScene.h"

namespace skills {

using campaign::War;
using campaign::WarSide;

MagicHit MagicDamage(const engine::Handle<WarScene::WarSceneController>& sceneCtrl, WarSide side, engine::Object& other,
                     bool generalBan, int damage, bool isForce, bool withFire) {
  const MagicHit none{generalBan, false, false};
  WarScene::WarSceneController* ctrl = sceneCtrl.Get();
  if (!ctrl || ctrl->isOver || ctrl->isPause) return none;
  if (WarScene::WarSceneView* view = ctrl->sceneView.Get(); view && view->InPanel()) return none;
  const War& war = War::Instance();
  bool left = side == WarSide::Left;
  const std::string& generalTag = left ? war.rightGeneralTag : war.leftGeneralTag;
  const std::string& forceTag = left ? war.rightForceTag : war.leftForceTag;
  if (other.CompareTag(generalTag)) {
    auto* general = other.GetBehaviour<WarScene::GeneralItem>();
    if (!general || general->IsDead() || generalBan) return none;
    general->OnMagicDamage(damage, withFire);
    return {true, false, true};
  }
  if (other.CompareTag(forceTag) && isForce) {
    auto* force = other.GetBehaviour<WarScene::ForceItem>();
    if (!force || force->IsDeath()) return none;
    force->OnDamage(withFire);
    // A soldier's death leaves the ban as it came in: with no ban set the result is {false, false,
    // true}.
    return {generalBan, false, true};
  }
  return none;
}

}  // namespace skills
