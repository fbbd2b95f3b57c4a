// What the battle asks of the skills: the seam through which the skills library (built above the battle)
// attaches its dispatcher when the scene is built.
#pragma once

#include <functional>
#include <memory>

#include "campaign/War.h"

namespace battle {

class RewardVideo;

// The default host does nothing: a battle without the skills library casts nothing.
class SkillHost {
 public:
  virtual ~SkillHost() = default;
  // An active skill of the general on `side`, by the skill's slot.
  virtual void SetSkill(campaign::WarSide /*side*/, int /*idx*/) {}
  // A passive skill of the general on `side`.
  virtual void SetPassiveSkill(campaign::WarSide /*side*/) {}
  // Drops every pending skill wait: the battle is being torn down.
  virtual void CancelWaits() {}
};

// The dispatcher factory the skills library installs; every War scene built afterwards asks it for its host.
// Without one (or when it gives none) the scene uses the no-op host.
using SkillHostFactory = std::function<std::unique_ptr<SkillHost>()>;
void SetSkillHostFactory(SkillHostFactory factory);
std::unique_ptr<SkillHost> MakeSkillHost();

// What the battle asks of the game around it: the tournament's match state (0 outside a tournament) and the
// rewarded-video service.
class BattleHost {
 public:
  virtual ~BattleHost() = default;
  virtual int matchState() const { return 0; }
  // The rewarded-video service: the game's own (ui::ADUtils) unless a host brings another. Not owned.
  virtual RewardVideo* rewardVideo();
};

// The running game's host, or nullptr for none (a plain battle without services). Not owned.
void SetBattleHost(BattleHost* host);
BattleHost& CurrentBattleHost();

}  // namespace battle
