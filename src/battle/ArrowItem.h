// An arrow shot by an archer: it flies straight along x over his troop type's range and may hit the enemy
// general or one enemy soldier on the way; it stops at the first hit, or at its end.
#pragma once

#include "battle/ForceItem.h"
#include "campaign/War.h"
#include "engine/Behaviour.h"
#include "engine/ContactListener.h"
#include "engine/ContactShape.h"
#include "engine/Handle.h"
#include "engine/Vec.h"
#include "ui/anim/ArrowAnimator.h"

namespace WarScene {

class WarSceneController;

enum class ArrowState { Begin = 0, Wait = 1, Death = 2 };

// The arrow template carries this item, a circle contact shape and the child "Anim" with its animator. Copies
// go under the battle's arrow parent; a spent one is switched off and goes with the scene.
class ArrowItem final : public engine::Behaviour, public engine::ContactListener {
 public:
  static constexpr float kFieldEnd = 36;

  engine::Handle<WarSceneController> sceneCtrl;
  campaign::WarSide side = campaign::WarSide::None;
  ArrowState state = ArrowState::Begin;
  engine::Handle<ui::ArrowAnimator> anim;
  float speed = 12;
  float endXPos = 0;

  void BindParts();
  // Set off from `initPos` in the running direction over the range of the troop type's foot soldiers or
  // knights, ending at the field's end at most.
  void Init(WarSceneController& ctrl, int type, bool isKnight, engine::Vec3 initPos, WarDirection runDir);
  void SetWait();
  void SetDeath();
  void Pause();
  void Play();

  // The end of the flight: the range from the start, held to the field's ends.
  static float EndX(float startX, int range, WarDirection runDir);
  // An arrow's damage to the general: the own attack sum less his protection, by 12, from 0 to 3.
  static int GeneralDamage(int attack, int generalSub);
  // The chance (percent) to hit a soldier: 25 with a troop counter above 0, else 5.
  static int ForceChance(int counter) { return counter > 0 ? 25 : 5; }

  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;

 protected:
  void Update() override;

 private:
  bool Holds() const;
};

}  // namespace WarScene
