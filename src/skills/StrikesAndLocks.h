// Strikes and locks: effects that act where they are placed. The thunder prison that holds both generals while
// the enemy general's HP drains (KuangLeiTianLao), the thunderbolt (WuLeiHongDing), the rocks (TuShi with its
// rocks TuShiStone), the caster's combo of swings (ShenGuiLuanWu) and the gates that freeze the enemy soldiers
// (BaMenJinSuo).
//
// Every class finds its named children when its Init runs. Waits are frame waits on the effect's own token;
// tweens run on after the effect was put away and their end steps then do nothing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "battle/GeneralItem.h"
#include "engine/ContactListener.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vec.h"
#include "skills/SkillItem.h"
#include "ui/anim/MagicAnimator.h"

namespace skills {

// The thunder prison: both generals locked, the enemy general loses one HP every 2 frames, Attack times (none
// once he is at 0); then the blast grows to 4 in 0.3 s, killing the enemy soldiers inside, and both generals
// are let go. A prison cut short (the end of the battle) leaves them locked.
class KuangLeiTianLao final : public SkillItem, public engine::ContactListener {
 public:
  static constexpr int kTickFrames = 2;
  static constexpr float kBlastScale = 4;
  static constexpr float kBlastSeconds = 0.3f;

  engine::Handle<ui::MagicAnimator> main1Anim, main11Anim, main2Anim, main22Anim, main222Anim;
  engine::Handle<engine::Object> explosionGo;
  engine::Handle<WarScene::GeneralItem> targetGeneral, generalItem;

  void Init(WarScene::GeneralItem* target);

  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
  void BlastDone();
};

// The thunderbolt: it shows 2 above the general, drops to the ground in 0.05 s and strikes him where he is
// then; 20 frames later it ends.
class WuLeiHongDing final : public SkillItem {
 public:
  static constexpr float kHeight = 2;
  static constexpr int kAppearFrames = 2;
  static constexpr float kDropSeconds = 0.05f;
  static constexpr int kAfterFrames = 20;

  std::string mainIdx = "15008", main1Idx = "15009";
  engine::Handle<ui::MagicAnimator> mainAnim;
  engine::Handle<engine::Object> particle;
  engine::Handle<WarScene::GeneralItem> targetGeneral;

  void Init(WarScene::GeneralItem* target);
  // The strike and the end, started by the landing.
  void Over();

 private:
  engine::Routine InitRoutine();
  engine::Routine OverRoutine();
};

class TuShi;

// One rock: shown for 3 frames, its image drops to the ground in 0.1 s and it is gone; every contact hits the
// enemy general for Attack and kills soldiers. The final rock's landing ends the master.
class TuShiStone final : public SkillItem, public engine::ContactListener {
 public:
  static constexpr int kShowFrames = 3;
  static constexpr float kGroundY = -0.3f;
  static constexpr float kDropSeconds = 0.1f;

  engine::Handle<TuShi> tuShi;
  int level = 2;  // the template's: 2 and 3 pick the rock's frame set, any other keeps the template's
  std::string stone1Idx = "20001", stone2Idx = "20002";
  engine::Handle<engine::Object> stoneGo;
  engine::Handle<ui::MagicAnimator> stoneAnim;
  engine::Handle<WarScene::GeneralItem> targetGeneral;
  bool isFinal = false;

  void Init(engine::Vec3 initPos, WarScene::GeneralItem* target, bool final, TuShi& master);
  void SetStone();

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
};

// The rocks: one to three copies of the first template rock, on the general and, from level 2, behind him
// and in front of him as the caster sees it, all landing together. The master stays at the field origin.
class TuShi final : public SkillItem {
 public:
  engine::Handle<TuShiStone> stone1, stone2, stone3;
  engine::Handle<WarScene::GeneralItem> targetGeneral;

  void Init(WarScene::GeneralItem* target, int level);
};

// The caster's combo: after 3 frames he swings, fast; when either general's saved state was a fight with the
// other (Attack or Defense), four more swings follow, each slash image ending in a strike of Attack / 5 on the
// enemy general, and a fifth strike ends it. Otherwise one swing and no strike. The combo stops when the enemy
// general is dead before a middle strike.
class ShenGuiLuanWu final : public SkillItem {
 public:
  static constexpr int kWaitFrames = 3;
  static constexpr int kStrikes = 5;

  std::array<std::string, 5> mainIdx = {"24001", "24002", "24003", "24004", "24005"};
  engine::Handle<ui::MagicAnimator> mainAnim;
  engine::Handle<WarScene::GeneralItem> generalItem, targetItem;
  int strikes = 0;  // strikes dealt so far

  void Init(engine::Vec3 initPos);
  // The middle strikes and swings, k = 1 to 4 (SetAttack2 to SetAttack5).
  void SetAttack(int k);
  void SetAttack2() { SetAttack(1); }
  void SetAttack3() { SetAttack(2); }
  void SetAttack4() { SetAttack(3); }
  void SetAttack5() { SetAttack(4); }
  // The end: the caster slowed again, the report, his saved state back (never over a death, never a saved
  // Begin or Death), the effect switched off.
  void Over();

 private:
  engine::Routine InitRoutine();
  // The enemy general's pain and his strike of Attack / 5.
  void Strike();
  void FinalStrike();
  // The caster's body and weapon play swing 5 or 7; at its end the slash image plays once, then `next`.
  void Swing(int swing, std::function<void(ShenGuiLuanWu&)> next);
  void PlaySlash(std::function<void(ShenGuiLuanWu&)> next);
};

// The gates: they drop to the ground in 0.5 s at the centre of the enemy soldiers; when the last one lands the
// enemy soldiers freeze for 8 ticks of the battle clock. 50 frames after the drop began they rise again in
// 0.5 s, and the last one up ends the effect.
class BaMenJinSuo final : public SkillItem {
 public:
  static constexpr float kStandY = 3;
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr int kStandFrames = 50;

  std::vector<engine::Handle<engine::SpriteRenderer>> mainSprites;
  std::vector<std::string> mainRedIdx = {"23009", "23010", "23011", "23012", "23013", "23014", "23015", "23016"};
  std::vector<std::string> mainBlueIdx = {"23001", "23002", "23003", "23004", "23005", "23006", "23007", "23008"};

  void Init(engine::Vec3 initPos);

 private:
  engine::Routine InitRoutine();
};

}  // namespace skills
