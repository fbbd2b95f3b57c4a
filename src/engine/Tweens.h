// The tweening service: moves, paths, scalings and shakes of objects over a duration, advanced once per frame.
//
//   Tweens::MoveLocal(panel, {0, 0, 0}, 0.4f).OnComplete([this] { state = FadeState::In; });
//   TweenHandle shake = Tweens::ShakePosition(camera, 1000.0f, 0.1f);
//   ...
//   shake.Kill();  // stops where it is, no completion
//
// Every tween uses kDefaultEase unless SetEase names another. Tweens advance in the AfterUpdate phase (before
// the contact pass) by the scaled frame time (Time::deltaTime), in the order they were made: a tween made
// before or during a frame's updates takes its first step in that frame's pass, with that frame's time, so
// its target has already moved by dt / duration after that frame. Start values are taken when the tween is
// made. A tween keeps running while its target is inactive, and completes and calls back as usual; it ends
// silently when its target is destroyed. Completion callbacks may start and kill tweens: tweens made during
// the pass take their first step in the next frame, and a kill takes effect at once.
#pragma once

#include <vector>

#include "engine/Axis.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/TweenHandle.h"
#include "engine/Vec.h"

namespace engine {

enum class Space { Local, World };

class Tweens {
 public:
  // Order of the tween pass among the AfterUpdate systems (the contact pass comes after it).
  static constexpr int kSystemOrder = 100;

  // Moves the local position to `to`.
  static TweenHandle MoveLocal(Object* target, Vec3 to, float duration);
  // Moves the world position to `to`.
  static TweenHandle Move(Object* target, Vec3 to, float duration);
  // Moves one coordinate of the world (or local) position alone; the other two are left as they are each step.
  static TweenHandle MoveAxis(Object* target, Axis axis, float to, float duration, Space space = Space::World);
  // Moves the local position from where it is through the points in turn, along straight segments, at an even
  // speed along the whole path (each segment takes its share of the duration by length).
  static TweenHandle LocalPath(Object* target, std::vector<Vec3> points, float duration);
  // Scales the local scale to `to`, or to a uniform scale, or one axis of it alone.
  static TweenHandle Scale(Object* target, Vec3 to, float duration);
  static TweenHandle Scale(Object* target, float to, float duration);
  static TweenHandle ScaleAxis(Object* target, Axis axis, float to, float duration);
  // Shakes the local position around where it is now: `vibrato` swings a second (at least 2 in all), each to
  // a point `strength` away per axis in a direction turned by 180 degrees plus up to `randomness` degrees
  // (0 to 180) from the previous one; with `fadeOut` the swings shrink to nothing by the end. It ends back at
  // the start position; a kill leaves the target where the shake had put it. Swings are timed evenly and the
  // tween's easing shapes each swing. The directions come from a generator seeded by one draw of
  // engine::Random when the shake is made.
  static TweenHandle ShakePosition(Object* target, float duration, Vec3 strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
  // The same with `strength` on x and y, none on z.
  static TweenHandle ShakePosition(Object* target, float duration, float strength, int vibrato = 10,
                                   float randomness = 90.0f, bool fadeOut = true);
  // Any other change of the target: `apply` gets the eased progress each step.
  static TweenHandle Run(Object* target, float duration, Tween::Apply apply);

  // Runs one pass now with dt seconds (the app runs one every frame). Ignored while a pass runs.
  static void Advance(float dt);
  // Tweens made and not yet ended (completed, killed or finished by their target's end).
  static int ActiveCount();
};

}  // namespace engine
