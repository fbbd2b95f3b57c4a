// The point strikes: effects that stand at one point in the enemy's ranks, play their animations there, hit the
// enemy units that touch their trigger for a while and end themselves. Pillars, spikes and blades (TaiJi,
// DiQuan, DiMao, BingZhu, DaoJianLuan, YanQiang), lightning (LeiGuang, LeiJi with its lights) and fire (HuoLei,
// FuYan).
//
// Every class finds its named children when its Init runs (the template is copied, so nothing is bound before).
// Waits are frame waits on the effect's own token unless a class says otherwise; tweens run on after the
// effect was put away and their end steps find the token cancelled.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ContactListener.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vec.h"
#include "skills/EffectParts.h"
#include "skills/SkillItem.h"
#include "ui/anim/MagicAnimator.h"

namespace skills {

class SkillController;

// The shared hit of a class with a once-per-object ban on the enemy general: generalBan is `isAttack`, and the
// call's ban goes back into it.
class PointStrike : public SkillItem, public engine::ContactListener {
 public:
  bool isFinal = false;
  bool isAttack = false;

 protected:
  void HitOnce(engine::Object& other, int damage, bool withFire);
};

// ---- pillars, blades and whirls

// A looping whirl; after 20 frames its explosion objects show and the last one grows to 5 in 0.1 s; the five
// frames after the growth hit (3, the general once), then it ends.
class TaiJi final : public PointStrike {
 public:
  static constexpr int kOpenFrames = 20;
  static constexpr float kGrowScale = 5;
  static constexpr float kGrowSeconds = 0.1f;
  static constexpr int kWindowFrames = 5;

  std::string mainIdx = "35001";
  engine::Handle<ui::MagicAnimator> mainAnim;
  std::vector<engine::Handle<engine::Object>> explosionGo;
  bool isExplosion = false;

  void Init(engine::Vec3 initPos, bool final);
  void CheckTrigger(engine::Object& other);

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
  engine::Routine OverRoutine();
};

// A ground strike of seven animations that hits (2) on every entry from its activation; after 20 frames its
// main part shrinks away in x over 0.45 s and the strike ends.
class DiQuan final : public PointStrike {
 public:
  static constexpr int kShrinkAfterFrames = 20;

  std::string main1Idx = "36012", main2Idx = "36011", stone1Idx = "36002", stone2Idx = "36003";
  engine::Handle<ui::MagicAnimator> main1Anim, main2Anim, main22Anim, main222Anim, stone1Anim, stone2Anim, stone3Anim;
  float duration1 = 0.45f;

  void Init(engine::Vec3 initPos, bool final);
  void Over();

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
};

// Spikes that rise (one pass at the template's rate + 18), stand 15 frames and sink; they hit (3, the general
// once) while they are up.
class DiMao final : public PointStrike {
 public:
  static constexpr float kSpeedUp = 18;
  static constexpr int kStandFrames = 15;

  std::string mainUpIdx = "45001", mainDownIdx = "45002";
  std::vector<engine::Handle<ui::MagicAnimator>> mainAnim;
  bool isUp = false;

  void Init(engine::Vec3 initPos, bool final);
  void SetDown();
  void Over();

  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine DownRoutine();
  void PlayAll(const std::string& id, void (DiMao::*onEnd)());
};

// A pillar that rises (the template's rate + 15), shatters for 5 frames, fades out in steps of 0.1 and ends 5
// frames later; it hits (3, the general once) from the end of the rise.
class BingZhu final : public PointStrike {
 public:
  static constexpr float kSpeedUp = 15;
  static constexpr int kShatterFrames = 5;
  static constexpr float kFadeStep = 0.1f;
  static constexpr int kCloseFrames = 5;

  std::string mainUpIdx = "32002";
  std::vector<engine::Handle<ui::MagicAnimator>> mainAnim;
  engine::Handle<engine::Object> smokeGo, suiGo;
  bool isUp = false;

  void Init(engine::Vec3 initPos, bool final);
  void SetDown();
  void Over();
  void CheckTrigger(engine::Object& other);

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  // The shatter's wait takes no token; the routine holds a weak handle to the effect instead.
  static engine::Routine DownRoutine(engine::Handle<BingZhu> self);
};

// One of sixteen still blades; after 40 frames it flies 5 units in its own direction in 0.4 s and ends 10
// frames after landing; it hits (3, the general once) from the start of the flight.
class DaoJianLuan final : public PointStrike {
 public:
  static constexpr int kWaitFrames = 40;
  static constexpr float kFlightSeconds = 0.4f;
  static constexpr int kCloseFrames = 10;
  static constexpr double kFlight = 5;
  // The flight's angle (degrees) of each blade; for a Left caster the x part is negated.
  static constexpr std::array<int, 16> kAngles = {90,  45,  30,  15,  0,   345, 330, 315,
                                                  270, 225, 210, 195, 180, 165, 150, 135};

  std::array<std::string, 16> mainIdx;
  engine::Handle<engine::SpriteRenderer> mainSprite;
  bool isReach = false;
  engine::Vec3 targetPos{};
  int blade = -1;  // the blade drawn

  DaoJianLuan();
  // The end of the flight of blade k from `from` for a caster of `side`.
  static engine::Vec3 TargetOf(engine::Vec3 from, int k, campaign::WarSide side);

  void Init(engine::Vec3 initPos, bool final);
  void CheckTrigger(engine::Object& other);

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
  engine::Routine OverRoutine();
};

// A burning wall that hits with fire and the skill's Attack (the general once) on entry; it reports its end
// after 30 frames and burns on for 50 more.
class YanQiang final : public PointStrike {
 public:
  static constexpr int kReportFrames = 30;
  static constexpr int kBurnOnFrames = 50;

  std::vector<engine::Handle<ui::MagicAnimator>> mainAnims;

  void Init(engine::Vec3 initPos, bool final);

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
};

// ---- lightning and fire

// A lightning bolt of one of four frame sets, 18 frames long; it hits (1) on every entry, and a hit makes its
// lights flash for 5 frames.
class LeiGuang final : public SkillItem, public engine::ContactListener {
 public:
  static constexpr int kLifeFrames = 18;
  static constexpr int kFlashFrames = 5;

  std::array<std::string, 4> mainIdx = {"15001", "15002", "15003", "15010"};
  std::string light1Idx = "15007";
  std::array<std::string, 2> light2Idx = {"15005", "15006"};
  engine::Handle<ui::MagicAnimator> mainAnim, light1Anim, light2Anim;
  engine::Handle<engine::Object> light3Go;
  bool isFinal = false;

  void Init(engine::Vec3 initPos, bool final);

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
  engine::Routine FlashRoutine();
};

// One light of a LeiJi: shows its objects one after another, 2 frames apart, and goes; it hits (1) on every
// entry. It never reports.
class LeiJiLight final : public SkillItem, public engine::ContactListener {
 public:
  static constexpr int kStepFrames = 2;
  static constexpr int kCloseFrames = 6;

  std::vector<engine::Handle<engine::Object>> lightList;

  void Init(engine::Vec3 initPos);

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
};

// The master of the lights: strikes lights 1 to num - 1 around the centre, 2 frames apart, and ends 18 frames
// after the last one. It has no contacts of its own.
class LeiJi final : public SkillItem {
 public:
  static constexpr int kStepFrames = 2;
  static constexpr int kCloseFrames = 18;

  std::vector<engine::Handle<LeiJiLight>> LeiJiLights;

  void Init(engine::Vec3 center, int num);
  void Over();

 private:
  engine::Routine InitRoutine(engine::Vec3 center, int num);
};

// A fire charge: a looping main animation for 25 frames, then the explosion with nine more animations; the
// five frames after the explosion's pass hit with fire (3, the general once).
class HuoLei final : public PointStrike {
 public:
  static constexpr int kChargeFrames = 25;
  static constexpr int kWindowFrames = 5;

  std::string mainIdx = "44001", explosionIdx = "44003", smokeIdx = "44002";
  std::array<std::string, 7> mainNIdx = {"44005", "44006", "44007", "44008", "44009", "44010", "44011"};
  engine::Handle<ui::MagicAnimator> mainAnim, explosionAnim, smokeAnim;
  std::array<engine::Handle<ui::MagicAnimator>, 7> mainNAnim;
  bool idDead = false;

  void Init(engine::Vec3 initPos, bool final);
  void ShowExplosion();

  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
  engine::Routine OverRoutine();
};

// A hidden flame that shows after 30 frames and burns with fire (2, the general once); every piece of a cast is
// over at frame 80, only the final one reports, and the flames go at frame 140.
class FuYan final : public PointStrike {
 public:
  static constexpr int kShowFrames = 30;
  static constexpr int kOverAfterFrames = 50;
  static constexpr int kBurnOnFrames = 60;

  engine::Handle<ui::MagicAnimator> mainAnim;
  engine::Handle<engine::Object> smokeGo;
  std::string mainIdx = "33001";
  bool isFire = false;

  void Init(engine::Vec3 initPos, bool final);
  void CheckTrigger(engine::Object& other);

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override;

 private:
  engine::Routine InitRoutine();
};

// The placements that the wave routines and the handlers share: activate the effect and start it with the
// flag as its isFinal.
void SetDiQuan(SkillController& ctrl, engine::Vec3 pos, DiQuan& diQuan, bool isOver);
void SetDiMao(SkillController& ctrl, engine::Vec3 pos, DiMao& diMao, bool isOver);
void SetBingZhu(SkillController& ctrl, engine::Vec3 pos, BingZhu& bingZhu, bool isOver);

}  // namespace skills
