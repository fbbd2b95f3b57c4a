/*
 * A move or scale reads the start value off its target, captures start and end in a closure and
 * passes it to Make, which gives the tween to the runner and returns a weak handle. The runner
 * owns the tweens and steps them in one pass: Step calls the closure, a completed tween runs its
 * callback, and ended tweens are erased after the loop. Tweens made inside a pass wait in a second
 * list, so the list being walked does not change.
 */
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>

#include "engine/Log.h"
#include "engine/PerApp.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {
namespace {

struct TweenRunner {
  std::vector<std::unique_ptr<Tween>> tweens;
  std::vector<std::unique_ptr<Tween>> joining;  // made during a pass; they join after it
  // Set while Advance walks the list: it turns away a nested Advance and sends new tweens to
  // `joining`.
  bool inPass = false;

  void Install(App& app, std::shared_ptr<void> lifetime) {
    // The closure holds `lifetime` for as long as the system keeps it. With a time scale of 0.5, a
    // frame of 1/60 s passes 1/120 s.
    app.AddSystem(FramePhase::AfterUpdate, Tweens::kSystemOrder, [this, lifetime] { Advance(Time::deltaTime()); });
  }

  // The returned pointer stays good when a list grows or the tween changes lists, since only the
  // unique_ptr moves. It dangles once Advance erases the tween, hence the weak handles.
  Tween* Add(std::unique_ptr<Tween> tween) {
    Tween* raw = tween.get();
    (inPass ? joining : tweens).push_back(std::move(tween));
    return raw;
  }

  void Advance(float dt) {
    if (inPass) return;
    inPass = true;
    // Index loop over the tweens present at the start; kills and new tweens from callbacks are only marks
    // and additions to `joining`, so nothing moves under the loop.
    for (size_t i = 0; i < tweens.size(); ++i) {
      Tween& tween = *tweens[i];
      // A paused tween is passed over but kept, as the erase below asks IsActive and not
      // IsPlaying.
      if (!tween.IsPlaying()) continue;
      if (tween.Step(dt) != Tween::Result::Completed) continue;
      // A copy runs, so replacing the stored callback during the call cannot destroy the one that
      // is running.
      std::function<void()> done = tween.onComplete();
      if (!done) continue;
      // A throwing callback is logged here, so the remaining tweens still get their step and
      // inPass is cleared at the end.
      try {
        done();
      } catch (const std::exception& e) {
        Log::Error(std::string("a tween's completion failed: ") + e.what());
      } catch (...) {
        Log::Error("a tween's completion failed");
      }
    }
    // Erasing keeps the order of the rest, and joiners go to the back, so tweens step in the order
    // they were made.
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return !t->IsActive(); });
    for (auto& t : joining)
      if (t->IsActive()) tweens.push_back(std::move(t));
    joining.clear();
    inPass = false;
  }

  // Ended tweens may still sit in a list during a pass, so each is asked instead of adding up the
  // sizes.
  int Count() const {
    int n = 0;
    for (const auto& t : tweens) n += t->IsActive() ? 1 : 0;
    for (const auto& t : joining) n += t->IsActive() ? 1 : 0;
    return n;
  }
};

PerApp<TweenRunner>& Runner() {
  static PerApp<TweenRunner> runner;
  return runner;
}

// Gives an empty handle when the target is null or not alive, or there is no runner; commands on
// that handle do nothing.
TweenHandle Make(Object* target, float duration, Tween::Apply apply) {
  TweenRunner* runner = Runner().Get();
  if (!target || !target->IsAlive() || !runner) return {};
  return TweenHandle(runner->Add(std::make_unique<Tween>(target, duration, std::move(apply))));
}

// The swings of a shake, drawn one after another as the shake reaches them.
class ShakeSwings {
 public:
  ShakeSwings(Vec3 origin, Vec3 strength, int swings, float randomness, bool fadeOut, uint32_t seed)
      : origin_(origin), strength_(strength), swings_(swings), randomness_(randomness), fadeOut_(fadeOut), rng_(seed) {
    angle_ = rng_.Range(0.0f, 360.0f);
    to_ = Draw(0);
  }

  // With 5 swings, time 0.5 gives scaled 2.5: swing 2, half done. At time 1 scaled is 5, so k is
  // held at 4 and `within` is set to 1.
  void Apply(Object& target, float time, Ease ease) {
    // time runs from 0 to 1 over the whole shake; swing k covers [k / n, (k + 1) / n).
    float scaled = time * static_cast<float>(swings_);
    int k = std::min(static_cast<int>(scaled), swings_ - 1);
    // A long frame may skip swings. They are still drawn one by one, because each draw turns the
    // angle left by the one before and uses up random numbers.
    while (index_ < k) {
      ++index_;
      from_ = to_;
      to_ = Draw(index_);
    }
    float within = time >= 1.0f ? 1.0f : std::clamp(scaled - static_cast<float>(k), 0.0f, 1.0f);
    target.SetLocalPosition(origin_ + Lerp(from_, to_, Evaluate(ease, within)));
  }

 private:
  Vec3 Draw(int k) {
    if (k >= swings_ - 1) return {};  // the last swing goes back to the start
    angle_ += 180.0f + rng_.Range(-randomness_, randomness_);
    // With 5 swings the fade is 1, 0.75, 0.5 and 0.25 for k = 0 to 3. At least 2 swings are
    // needed, or the divisor would be 0.
    float fade = fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(swings_ - 1) : 1.0f;
    float rad = angle_ * std::numbers::pi_v<float> / 180.0f;
    float depth = rng_.Range(-1.0f, 1.0f);
    return Vec3{std::cos(rad) * strength_.x, std::sin(rad) * strength_.y, depth * strength_.z} * fade;
  }

  Vec3 origin_, strength_;
  int swings_;
  float randomness_;
  bool fadeOut_;
  Rng rng_;
  float angle_ = 0;
  int index_ = 0;
  Vec3 from_{}, to_{};
};

}  // namespace

TweenHandle Tweens::MoveLocal(Object* target, Vec3 to, float duration) {
  if (!target) return {};
  Vec3 from = target->localPosition();
  return Make(target, duration, [from, to](Object& o, float t) { o.SetLocalPosition(Lerp(from, to, t)); });
}

TweenHandle Tweens::Move(Object* target, Vec3 to, float duration) {
  if (!target) return {};
  Vec3 from = target->position();
  return Make(target, duration, [from, to](Object& o, float t) { o.SetPosition(Lerp(from, to, t)); });
}

TweenHandle Tweens::MoveAxis(Object* target, Axis axis, float to, float duration, Space space) {
  if (!target) return {};
  bool local = space == Space::Local;
  float from = Component(local ? target->localPosition() : target->position(), axis);
  // The other two coordinates are read afresh each step, so tweens on different axes of one object
  // can run together.
  return Make(target, duration, [from, to, axis, local](Object& o, float t) {
    float v = from + (to - from) * t;
    if (local) {
      o.SetLocalPosition(WithComponent(o.localPosition(), axis, v));
    } else {
      o.SetPosition(WithComponent(o.position(), axis, v));
    }
  });
}

TweenHandle Tweens::LocalPath(Object* target, std::vector<Vec3> points, float duration) {
  if (!target) return {};
  points.insert(points.begin(), target->localPosition());
  // Distance along the path at each point.
  std::vector<float> along(points.size(), 0.0f);
  // Running sum of lengths: a start at (0, 0), then (3, 0) and (3, 1), gives 0, 3, 4.
  for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
  return Make(target, duration, [points = std::move(points), along = std::move(along)](Object& o, float t) {
    float total = along.back();
    // An empty path holds the start point alone, so its total is 0 and the target stays at its
    // start.
    if (t >= 1.0f || total <= 0.0f) {
      o.SetLocalPosition(points.back());
      return;
    }
    float at = std::max(t, 0.0f) * total;
    // Finds the first point beyond `at`. For distances 0, 3, 4 and t = 0.875, `at` is 3.5, so seg
    // is 2 and u is 0.5. Points that repeat the previous one are stepped over.
    size_t seg = static_cast<size_t>(std::upper_bound(along.begin(), along.end(), at) - along.begin());
    seg = std::clamp<size_t>(seg, 1, points.size() - 1);
    float length = along[seg] - along[seg - 1];
    float u = length > 0 ? (at - along[seg - 1]) / length : 1.0f;
    o.SetLocalPosition(Lerp(points[seg - 1], points[seg], u));
  });
}

TweenHandle Tweens::Scale(Object* target, Vec3 to, float duration) {
  if (!target) return {};
  Vec3 from = target->localScale();
  return Make(target, duration, [from, to](Object& o, float t) { o.SetLocalScale(Lerp(from, to, t)); });
}

TweenHandle Tweens::Scale(Object* target, float to, float duration) {
  return Scale(target, Vec3{to, to, to}, duration);
}

TweenHandle Tweens::ScaleAxis(Object* target, Axis axis, float to, float duration) {
  if (!target) return {};
  float from = Component(target->localScale(), axis);
  return Make(target, duration, [from, to, axis](Object& o, float t) {
    o.SetLocalScale(WithComponent(o.localScale(), axis, from + (to - from) * t));
  });
}

TweenHandle Tweens::ShakePosition(Object* target, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  if (!target) return {};
  float count = duration > 0 && vibrato > 0 ? static_cast<float>(vibrato) * duration : 0.0f;
  // 10 swings a second over 0.5 s make 5. The lower bound keeps Draw's divisor above 0, and the
  // upper one keeps the cast within int.
  int swings = static_cast<int>(std::clamp(count, 2.0f, 1.0e6f));
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  auto state = std::make_shared<ShakeSwings>(target->localPosition(), strength, swings, randomness, fadeOut,
                                             Random::Source().NextU32());
  // The shake's own clock is linear; the easing the caller picks shapes each swing instead.
  auto self = std::make_shared<Handle<Tween>>();
  TweenHandle handle = Make(target, duration, [state, self](Object& o, float) {
    if (Tween* tween = self->Get()) state->Apply(o, tween->progress(), tween->ease());
  });
  *self = Handle<Tween>(handle.Get());
  return handle;
}

TweenHandle Tweens::ShakePosition(Object* target, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return ShakePosition(target, duration, Vec3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::Run(Object* target, float duration, Tween::Apply apply) {
  return Make(target, duration, std::move(apply));
}

void Tweens::Advance(float dt) {
  if (TweenRunner* runner = Runner().Peek()) runner->Advance(dt);
}

int Tweens::ActiveCount() {
  TweenRunner* runner = Runner().Peek();
  return runner ? runner->Count() : 0;
}

}  // namespace engine
