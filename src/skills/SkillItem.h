// The base of every skill effect: the caster's side, the skill, the effect's own cancellation source and its
// end report.
#pragma once

#include <memory>

#include "campaign/War.h"
#include "data/records/Magic.h"
#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace WarScene {
class WarSceneController;
}

namespace skills {

class SkillController;

// An effect object carries one of these. Its routines wait on Token(): deactivating the object cancels the
// source for good, so they end and a later wait on it ends at once. The battle is reached only through
// sceneCtrl, a weak handle: once the scene is gone the effect hurts nobody and reports to nobody.
class SkillItem : public engine::Behaviour {
 public:
  SkillItem() = default;
  // A copy (of a template) starts without a source of its own.
  SkillItem(const SkillItem& other);

  engine::Handle<WarScene::WarSceneController> sceneCtrl;
  campaign::WarSide side = campaign::WarSide::Right;
  bool isOver = false;
  bool isPassive = false;
  int magicIdx = 0;
  // A copy of the skill's record (the database may be replaced while the effect still runs).
  data::InfoBean::Magic magic;
  bool hasMagic = false;

  // Binds the effect to a battle and a skill; called once per object, before it is activated.
  virtual void InitSkill(engine::Handle<WarScene::WarSceneController> ctrl, campaign::WarSide casterSide, bool passive,
                         int idx);

  engine::CancellationToken Token() const;
  bool IsCancelled() const;
  // The enemy side: Right for Left, Left for any other value.
  campaign::WarSide EnemySide() const;
  // The dispatcher of the battle, when the battle and its dispatcher still exist.
  SkillController* Dispatcher() const;
  // The common end: over, the end report, then the object switched off (which cancels the waits).
  void Over();
  // Only the first two steps, for effects that switch themselves off later or not at all.
  void ReportOver();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<engine::CancellationSource> source_;
};

}  // namespace skills
