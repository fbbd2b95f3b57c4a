// The effects that help the caster's own side: reinforcements and the two heals.
#pragma once

#include "battle/ForceItem.h"
#include "battle/GeneralItem.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vec.h"
#include "formations/FormationPoint.h"
#include "skills/SkillItem.h"

namespace skills {

class SkillController;

// Reinforcements: idle soldiers of the side's pool stand on the free slots of the side's formation, in its
// reinforcement order (or on their mirror images behind the enemy), and the general's troop counts rise.
// Everything, the end report included, happens inside AddForce.
class FuBing final : public SkillItem {
 public:
  engine::Handle<SkillController> skillController;

  void AddForce(campaign::WarSide warSide, int num, bool isEnemyBack, int idx, bool isPassiveSkill);
  static bool HasForce(int id, campaign::WarSide warSide);
  static WarScene::ForceItem* GetForce(campaign::WarSide warSide);
  void SetForceItem(WarScene::ForceItem& forceItem, int id, engine::Vec3 pos, engine::Vec3 forcePos,
                    campaign::WarSide warSide, bool isEnemyBack);
};

// The two heals: a light drops onto the caster and widens, then he gains one HP every 2 frames, at most the
// skill's Attack and never above his maximum; a closing wait, the end report and his saved state back.
class HealEffect : public SkillItem {
 public:
  static constexpr float kHigh = 2;
  static constexpr float kWideScale = 1.05f;
  static constexpr int kHealStepFrames = 2;

  engine::Handle<engine::Object> main, mainLight, lightGo;
  engine::Vec3 pos1{}, pos2{}, pos3{}, pos4{};
  float high = kHigh;
  float duration = 0;
  float duration1 = 0;
  int closingFrames = 0;
  bool soundFirst = false;  // the cue before the light is shown
  engine::Handle<WarScene::GeneralItem> generalItem;

  void Init(engine::Vec3 initPos);
  void ShowLight();

 protected:
  HealEffect(float drop, float widen, int closing, bool cueFirst);
  virtual void PlayCue() = 0;

 private:
  void BindChildren();
  engine::Routine HealRoutine();
};

class MingLiaoShu final : public HealEffect {
 public:
  MingLiaoShu() : HealEffect(0.6f, 0.45f, 20, false) {}

 protected:
  void PlayCue() override;
};

class HuiTianShu final : public HealEffect {
 public:
  HuiTianShu() : HealEffect(0.45f, 0.4f, 30, true) {}

 protected:
  void PlayCue() override;
};

}  // namespace skills
