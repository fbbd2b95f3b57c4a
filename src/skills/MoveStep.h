// The move step of every flying effect: once a frame an object goes speed x frame time along the straight line
// to its goal and lands exactly on it when the rest is no longer than a step.
#pragma once

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Vec.h"

namespace WarScene {
class WarSceneController;
}

namespace skills {

class SkillItem;

// Two positions coincide for a flying effect when their squared distance is below this.
inline constexpr float kReachedSq = 1e-10f;

// Whether `a` has reached `b`.
bool HasReached(engine::Vec3 a, engine::Vec3 b);

// The position one step of `step` units from `from` towards `goal`: the goal itself when it is no further.
engine::Vec3 StepTowards(engine::Vec3 from, engine::Vec3 goal, float step);

// Whether a flying effect moves this frame: it is bound to a battle that is neither paused nor over.
bool CanMove(const WarScene::WarSceneController* ctrl);
bool CanMove(const SkillItem& item);
// The same for an effect that flies at a target: without one it stands still.
template <class T>
bool CanMove(const SkillItem& item, const engine::Handle<T>& target) {
  return target.Get() != nullptr && CanMove(item);
}

// One frame's step of `o`'s local position towards `goal` at `speed` units a second over `dt` seconds;
// whether it has reached the goal afterwards.
bool MoveStep(engine::Object& o, engine::Vec3 goal, float speed, float dt);
// The same over the current frame's time.
bool MoveStep(engine::Object& o, engine::Vec3 goal, float speed);

}  // namespace skills
