/*
 * Computes the next position without overshooting, writes it to the object and tests that same
 * position for arrival; the CanMove gate is separate and left to the caller.
 */
#include "skills/MoveStep.h"

#include "battle/WarScene.h"
#include "engine/Time.h"
#include "skills/SkillItem.h"

namespace skills {

bool HasReached(engine::Vec3 a, engine::Vec3 b) { return engine::LengthSq(a - b) < kReachedSq; }

engine::Vec3 StepTowards(engine::Vec3 from, engine::Vec3 goal, float step) {
  engine::Vec3 d = goal - from;
  float dist = engine::Length(d);
  // From 0 to 10 with step 4 the results are 4, 8, then 10, as the remaining 2 is within the step.
  if (dist == 0 || dist <= step) return goal;
  return from + d * (step / dist);
}

bool CanMove(const WarScene::WarSceneController* ctrl) { return ctrl && !ctrl->isPause && !ctrl->isOver; }

bool CanMove(const SkillItem& item) { return CanMove(item.sceneCtrl.Get()); }

bool MoveStep(engine::Object& o, engine::Vec3 goal, float speed, float dt) {
  engine::Vec3 next = StepTowards(o.localPosition(), goal, speed * dt);
  o.SetLocalPosition(next);
  return HasReached(next, goal);
}

bool MoveStep(engine::Object& o, engine::Vec3 goal, float speed) {
  return MoveStep(o, goal, speed, engine::Time::deltaTime());
}

}  // namespace skills
