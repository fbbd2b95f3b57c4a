// A soldier on the battlefield: one object of a side's pool in the common hub, switched on and placed on his
// formation slot by the battle preparation. The battle binds him when the fight begins and holds and resumes
// him with the battle.
#pragma once

#include "campaign/War.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace WarScene {

class WarSceneController;

class ForceItem final : public engine::Behaviour {
 public:
  engine::Handle<WarSceneController> sceneCtrl;
  campaign::WarSide side = campaign::WarSide::None;
  campaign::ForceState state = campaign::ForceState::Begin;
  bool isPause = false;

  // Ready to fight (the battle has begun).
  void Init();
  // Stands on his slot.
  void SetWait();
  // Holds and resumes him with the battle.
  void Pause();
  void Play();
  bool IsDeath() const { return state == campaign::ForceState::Death; }
};

}  // namespace WarScene
