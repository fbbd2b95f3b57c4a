/*
 * Plays the general's poses one after another in an endless round while the soldiers walk across
 * the field. SetGeneral, AddSoldier and SetMarch must have supplied the figures before Start,
 * which initialises the animators and begins pose 0. Update then moves the soldiers, waits until
 * the current pose has been shown long enough and calls StartPose for the next. The body's
 * animator alone decides when a one-shot pose is over; weapon and horse are started with it and
 * not asked.
 */
#include "gallery/AnimGalleryDirector.h"

#include "engine/Object.h"
#include "engine/Time.h"

namespace gallery {
namespace {

constexpr float kLoopHold = 1.0f;     // seconds a looping pose is shown
constexpr float kOneShotHold = 0.3f;  // seconds the last picture of a one-shot stays
// Longer than for other one-shots, and counted from the end of the fall.
constexpr float kDeathHold = 1.2f;

}  // namespace

// The gallery watches the body stop instead of taking its callbacks, so none is passed.
const std::vector<AnimGalleryDirector::Pose>& AnimGalleryDirector::Poses() {
  using B = BodyAnimator;
  using W = WeaponAnimator;
  using H = HorseAnimator;
  // Built once, on first use, and then shared. The order here is the order of showing, and the
  // flag tells Update whether to time the pose from its start or from the moment the body stops.
  static const std::vector<Pose> poses{
      {"Wait", true,
       [](B& b, W& w, H& h) {
         b.SetWait();
         w.SetWait();
         h.SetWait();
       }},
      {"Walk", true,
       [](B& b, W& w, H& h) {
         b.SetWalk();
         w.SetWalk();
         h.SetWalk();
       }},
      {"Attack", false,
       [](B& b, W& w, H& h) {
         b.SetAttack(nullptr);
         w.SetAttack();
         h.SetAttack();
       }},
      {"Attack2", false,
       [](B& b, W& w, H& h) {
         b.SetAttack2(nullptr);
         w.SetAttack2();
         h.SetAttack2();
       }},
      {"Attack3", false,
       [](B& b, W& w, H& h) {
         b.SetAttack3(nullptr);
         w.SetAttack3();
         h.SetAttack3();
       }},
      {"Attack4", false,
       [](B& b, W& w, H& h) {
         b.SetAttack4(nullptr);
         w.SetAttack4();
         h.SetAttack4();
       }},
      {"Attack5", false,
       [](B& b, W& w, H& h) {
         b.SetAttack5(nullptr);
         w.SetAttack5();
         h.SetAttack5();
       }},
      {"Attack6", false,
       [](B& b, W& w, H& h) {
         b.SetAttack6(nullptr);
         w.SetAttack6();
         h.SetAttack6();
       }},
      {"Attack7", false,
       [](B& b, W& w, H& h) {
         b.SetAttack7(nullptr);
         w.SetAttack7();
         h.SetAttack7();
       }},
      {"Attack8", false,
       [](B& b, W& w, H& h) {
         b.SetAttack8(true, nullptr);
         w.SetAttack8();
         h.SetAttack8();
       }},
      {"Spell1", false,
       [](B& b, W& w, H& h) {
         b.SetSpell1(nullptr);
         w.SetSpell1();
         h.SetSpell1();
       }},
      {"Spell2", false,
       [](B& b, W& w, H& h) {
         b.SetSpell2(1, nullptr);
         w.SetSpell2();
         h.SetSpell2();
       }},
      {"Shot1", false,
       [](B& b, W& w, H& h) {
         b.SetShot1(nullptr);
         w.SetShot1();
         h.SetShot1();
       }},
      {"Shot2", false,
       [](B& b, W& w, H& h) {
         b.SetShot2();
         w.SetShot2();
         h.SetShot2();
       }},
      {"Shot3", false,
       [](B& b, W& w, H& h) {
         b.SetShot3();
         w.SetShot3();
         h.SetShot3();
       }},
      {"Defense", false,
       [](B& b, W& w, H& h) {
         b.SetDefense(nullptr);
         w.SetDefense();
         h.SetDefense();
       }},
      {"Pain", false,
       [](B& b, W& w, H& h) {
         b.SetPain(nullptr);
         w.SetPain();
         h.SetPain();
       }},
      {"Win", false,
       [](B& b, W& w, H& h) {
         b.SetWin(nullptr);
         // Weapon and horse simply stand while the body plays its victory.
         w.SetWait();
         h.SetWait();
       }},
      // A general's death: the body falls, the weapon goes, the horse stands.
      {"Death", false,
       [](B& b, W& w, H& h) {
         b.SetDeath(nullptr);
         // Hides the weapon's whole object; StartPose switches it on again before the next pose.
         w.GetObject().SetActive(false);
         h.SetWait();
       }},
  };
  return poses;
}

void AnimGalleryDirector::SetGeneral(BodyAnimator* body, WeaponAnimator* weapon, HorseAnimator* horse) {
  body_ = body;
  weapon_ = weapon;
  horse_ = horse;
}

void AnimGalleryDirector::AddSoldier(ForceAnimator* soldier) { soldiers_.emplace_back(soldier); }

void AnimGalleryDirector::SetMarch(float fromX, float toX, float speed) {
  fromX_ = fromX;
  toX_ = toX;
  speed_ = speed;
}

// Init comes before the first pose call on each animator. Figures whose object is gone yield null
// and are passed over.
void AnimGalleryDirector::Start() {
  for (auto& s : soldiers_)
    if (ForceAnimator* soldier = s.Get()) {
      soldier->Init();
      soldier->SetWalk();
    }
  if (BodyAnimator* body = body_.Get()) body->Init();
  if (WeaponAnimator* weapon = weapon_.Get()) weapon->Init();
  if (HorseAnimator* horse = horse_.Get()) horse->Init();
  StartPose(0);
}

// The index and the timer are reset before the null test, so Update keeps a consistent state even
// when a figure is missing and no pose can be started.
void AnimGalleryDirector::StartPose(int index) {
  pose_ = index;
  held_ = 0;
  ++started_;
  BodyAnimator* body = body_.Get();
  WeaponAnimator* weapon = weapon_.Get();
  HorseAnimator* horse = horse_.Get();
  if (!body || !weapon || !horse) return;
  // Undoes the Death pose. It must come before the pose's own function, which may hide the weapon
  // again.
  weapon->GetObject().SetActive(true);
  Poses()[static_cast<size_t>(index)].start(*body, *weapon, *horse);
}

void AnimGalleryDirector::Update() {
  float dt = engine::Time::deltaTime();
  for (auto& s : soldiers_) {
    ForceAnimator* soldier = s.Get();
    if (!soldier) continue;
    engine::Object& o = soldier->GetObject();
    engine::Vec3 p = o.localPosition();
    p.x += speed_ * dt;
    // A soldier past the right end restarts exactly at the left one, and the overshoot is dropped.
    // This suits a march to the right, with a positive speed.
    if (p.x > toX_) p.x = fromX_;
    o.SetLocalPosition(p);
  }

  BodyAnimator* body = body_.Get();
  if (!body) return;
  const Pose& pose = Poses()[static_cast<size_t>(pose_)];
  // The timer stands still while a one-shot is playing, so its hold begins after the last picture,
  // however long the animation takes.
  if (!pose.loops && body->isPlaying()) return;
  held_ += dt;
  // A looping pose never stops by itself and gets 1 second from its start; a one-shot stays 0.3
  // seconds after its end, Death 1.2.
  float hold = pose.loops ? kLoopHold : pose.name == "Death" ? kDeathHold : kOneShotHold;
  if (held_ < hold) return;
  // With 19 poses, index 18 (Death) is followed by 19 % 19 = 0, the Wait pose.
  StartPose((pose_ + 1) % static_cast<int>(Poses().size()));
}

}  // namespace gallery
