// Area barrages: the trigram array, quaking earth and sword wheels. Each master binds the pieces that hit to
// its own battle and alone reports the end; every piece of one cast shares the master's ban on the enemy
// general, so he is hurt at most once per cast. Nothing is mirrored: both sides get the same spots.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ContactListener.h"
#include "engine/ContactShape.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TweenHandle.h"
#include "engine/Vec.h"
#include "skills/SkillItem.h"
#include "ui/anim/MagicAnimator.h"

namespace skills {

// ---- trigram array

class BaGuaQiZhen;

// One falling piece: it hits (with fire) what enters it from the start of its fall until it is hidden.
class BaGuaQiZhenMain final : public SkillItem, public engine::ContactListener {
 public:
  engine::Handle<engine::Object> mainGo, explosionGo;
  engine::Handle<BaGuaQiZhen> baGuaQiZhen;
  bool isFinal = false;

  void Init(BaGuaQiZhen& master, bool final);
  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;
};

class BaGuaQiZhen final : public SkillItem {
 public:
  static constexpr int kPieces = 50;
  static constexpr float kSpread = 3;
  static constexpr float kPieceY = 5;
  static constexpr int kShowFrames = 15;
  static constexpr int kPlayFrames = 5;
  static constexpr float kRiseY = 3;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kLightY = 0.8f;
  static constexpr float kLightSeconds = 0.2f;
  static constexpr float kFallY = -1;
  static constexpr float kFallSeconds = 0.3f;
  static constexpr int kExplosionFrames = 5;

  engine::Handle<engine::Object> mainSprite, light1Sprite, light2Sprite, light3Sprite, light4Sprite;
  std::vector<engine::Handle<ui::MagicAnimator>> mainAnim;
  engine::Handle<engine::Object> downGo;
  bool isAttack = false;
  std::vector<engine::Handle<BaGuaQiZhenMain>> baGuaQiZhenMains;

  void Init(engine::Vec3 initPos);
  void ShowDown();
  void ShowExplosion(BaGuaQiZhenMain& piece);

 private:
  engine::Routine InitRoutine();
  engine::Routine DownRoutine();
  engine::Routine ExplosionRoutine(engine::Handle<BaGuaQiZhenMain> piece);
  void Risen();
  void LightUp();
  bool lightsStarted_ = false;
};

// ---- quaking earth

class DaDiKuangXiao;

// One stone: it hits what is inside it, on entering and every physics step, once its animation has started.
class DaDiKuangXiaoMain final : public SkillItem, public engine::ContactListener {
 public:
  std::string mainUpIdx = "50001";
  engine::Handle<engine::Object> smokeGo;
  engine::Handle<ui::MagicAnimator> mainAnim;
  engine::Handle<DaDiKuangXiao> daDiKuangXiao;
  bool isFinal = false;
  bool isUp = false;

  void Init(engine::Vec3 initPos, DaDiKuangXiao& master, bool final);
  void CheckTrigger(engine::Object& other);
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override { CheckTrigger(other.GetObject()); }
  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override { CheckTrigger(other.GetObject()); }
};

class DaDiKuangXiao final : public SkillItem {
 public:
  static constexpr int kGroupSize = 5;
  static constexpr float kSpread = 4;
  static constexpr int kStoneFrames = 2;
  static constexpr int kGroupGapFrames = 13;
  static constexpr float kShakeSeconds = 1000;
  static constexpr float kShakeStrength = 0.1f;

  engine::Handle<engine::Object> stoneGo;
  bool isAttack = false;
  engine::TweenHandle shake;

  // The stones in groups of five; the last group takes what remains, so a count below five is one group.
  static std::vector<int> GroupSizes(int num);

  void Init(int num);
  void StoneUp(DaDiKuangXiaoMain& stone);
  // The end: the shake stopped where it is, the end report, the master and every stone switched off.
  void Over();
  // Whether a soldier of the enemy's pool is still alive.
  bool HasForce() const;

 protected:
  void OnDisable() override;

 private:
  engine::Routine InitRoutine(int num);
  void StopShake();
};

// ---- sword wheels

class JianLunWu;

// The hit part of a wheel: it hits what is inside it once the second phase has begun.
class JianLunWuMain final : public SkillItem, public engine::ContactListener {
 public:
  engine::Handle<JianLunWu> jianLunWu;

  void Init(JianLunWu& master) { jianLunWu = &master; }
  void CheckTrigger(engine::Object& other);
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override { CheckTrigger(other.GetObject()); }
  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override { CheckTrigger(other.GetObject()); }
};

class JianLunWu final : public SkillItem {
 public:
  static constexpr int kWheels = 16;
  static constexpr int kInner = 4;
  static constexpr float kSpeedUp = 12;
  static constexpr int kStartFrames = 20;
  static constexpr float kInnerSeconds = 0.6f;
  static constexpr int kHoldFrames = 30;
  static constexpr float kOuterSeconds = 0.2f;
  // The wheels' spots, local to the master.
  static const std::array<engine::Vec3, kWheels> kTargets;
  // The inner wheel an outer wheel starts from.
  static int SourceOf(int wheel) { return wheel < kInner ? wheel : (wheel - kInner) / 3; }

  std::array<std::string, kWheels> mainIdx;
  std::vector<engine::Vec3> targetPos;
  std::vector<engine::Handle<ui::MagicAnimator>> mainAnims;
  std::vector<engine::Handle<JianLunWuMain>> jianLunWuMains;
  bool isBegin = false;
  bool isAttack = false;

  JianLunWu();
  void Init(engine::Vec3 initPos);
  void ShowMore();
  void Over(int id);

 private:
  engine::Routine InitRoutine();
  engine::Routine MoreRoutine();
  int innerDone_ = 0;
};

}  // namespace skills
