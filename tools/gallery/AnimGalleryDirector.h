// Drives the animation gallery: the general goes through all his poses, the soldiers march across the screen.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "ui/anim/BodyAnimator.h"
#include "ui/anim/ForceAnimator.h"
#include "ui/anim/HorseAnimator.h"
#include "ui/anim/WeaponAnimator.h"

namespace gallery {

using ui::BodyAnimator;
using ui::ForceAnimator;
using ui::HorseAnimator;
using ui::WeaponAnimator;

// The general's layers are switched together, body first, as the battle does: a looping pose is held for a
// second, a one-shot until the body has stopped and a moment after. The death pose hides the weapon and puts
// the horse back to Wait, as a general's death does.
class AnimGalleryDirector final : public engine::Behaviour {
 public:
  struct Pose {
    std::string_view name;
    bool loops;
    // Switches the three layers to the pose, body first.
    void (*start)(BodyAnimator& body, WeaponAnimator& weapon, HorseAnimator& horse);
  };
  static const std::vector<Pose>& Poses();

  void SetGeneral(BodyAnimator* body, WeaponAnimator* weapon, HorseAnimator* horse);
  void AddSoldier(ForceAnimator* soldier);
  // Soldiers walk from left to right at this speed (units a second) and come back in on the left.
  void SetMarch(float fromX, float toX, float speed);

  int poseIndex() const { return pose_; }
  std::string_view poseName() const { return Poses()[static_cast<size_t>(pose_)].name; }
  // How many poses have been started since the gallery opened.
  int posesStarted() const { return started_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void StartPose(int index);

  engine::Handle<BodyAnimator> body_;
  engine::Handle<WeaponAnimator> weapon_;
  engine::Handle<HorseAnimator> horse_;
  std::vector<engine::Handle<ForceAnimator>> soldiers_;
  float fromX_ = -5, toX_ = 5, speed_ = 0.8f;
  int pose_ = 0;
  int started_ = 0;
  float held_ = 0;
};

}  // namespace gallery
