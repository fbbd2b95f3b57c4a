// A general on the battlefield: his record, his three figure layers and his avoidance agent.
#pragma once

#include "campaign/War.h"
#include "crowd/CrowdController.h"
#include "data/records/General.h"
#include "engine/Behaviour.h"
#include "engine/ContactShape.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "ui/anim/BodyAnimator.h"
#include "ui/anim/HorseAnimator.h"
#include "ui/anim/WeaponAnimator.h"

namespace WarScene {

class WarSceneController;

// The general template's object carries this item, a capsule contact shape (its radius is half the reach), the
// side's tag and an avoidance agent with the general settings. Its first child "Figure" is flipped to face
// the enemy and holds the layers "Horse", "Body" and "Weapon"; the child "Fire" shows while he burns.
class GeneralItem final : public engine::Behaviour {
 public:
  static constexpr float kCapsuleRadius = 0.35f;
  static constexpr float kCapsuleLength = 1.6f;

  engine::Handle<WarSceneController> sceneCtrl;
  campaign::WarSide side = campaign::WarSide::None;
  data::InfoBean::General* general = nullptr;  // the record he fights with (the battle context's)
  campaign::GeneralState state = campaign::GeneralState::Begin;
  bool isAiAction = false;
  bool isDeath = false;
  bool isPause = false;
  float reach = 2 * kCapsuleRadius;

  engine::Handle<engine::Object> figure;
  engine::Handle<engine::Object> fire;
  engine::Handle<ui::BodyAnimator> bodyAnimator;
  engine::Handle<ui::WeaponAnimator> weaponAnimator;
  engine::Handle<ui::HorseAnimator> horseAnimator;
  engine::Handle<engine::SpriteRenderer> bodySprite, weaponSprite, horseSprite;
  engine::Handle<engine::ContactShape> shape;
  engine::Handle<Crowd::CrowdController> crowd;

  // Finds the parts under the object (after it was made from its template).
  void BindParts();
  // Ready to fight: the reach from the contact shape, the agent added at his place.
  void Init();
  // Stands still (state Wait, the three layers' Wait clips).
  void SetWait();
  // Rides (state Walk, the three layers' Walk clips).
  void SetWalk();
  // Holds and resumes his clips; nothing for a dead general.
  void Pause();
  void Play();
  bool IsDead() const { return isDeath; }
};

}  // namespace WarScene
