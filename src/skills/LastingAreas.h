// Lasting areas and auras: effects that hold ground for a while instead of travelling. Lamps that circle the
// caster (XuanDeng with its lamps XuanDengMain), the gathering fire (JiHuoZhu with its pillars JiHuoZhuMain),
// the fire ring around the caster (BaMianHuo with its pieces BaMianHuoMain), the gate that pulls enemy soldiers
// in and kills them (ShengSiMen) and the barricades behind the enemy's lines (JuLuMa).
//
// The masters bind their own hit pieces to the battle; the pieces are not in the dispatcher's lists and never
// report an end. Waits are frame waits on the effect's own token.
#pragma once

#include <string>
#include <vector>

#include "battle/GeneralItem.h"
#include "engine/ContactListener.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vec.h"
#include "skills/SkillItem.h"
#include "ui/anim/MagicAnimator.h"

namespace skills {

class SkillController;
class XuanDeng;

// One lamp: it bobs every half second (even lamps up first) and burns the enemies it touches.
class XuanDengMain final : public SkillItem, public engine::ContactListener {
 public:
  static constexpr float kBobSeconds = 0.5f;

  std::string fireIdx = "31001";
  engine::Handle<XuanDeng> xuanDeng;
  engine::Handle<ui::MagicAnimator> fireAnim;
  float yBase = 0.08f;
  int id = 0;
  engine::Vec3 upPos, downPos;
  bool isUp = false;
  bool isIn = false;
  float distance = 0;
  float timeTick = 0;

  void Init(XuanDeng& master, int lampId, float lampDistance);

  void Update() override;
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
};

// The lamps: they circle the caster's own general at -220 degrees a second (-200 while they swing in and out)
// for 260 frames at level 1 and 340 at level 2; meanwhile the general does not turn on soldiers that run into
// him. The dispatcher marks the effect over at once; it still reports after 10 frames.
class XuanDeng final : public SkillItem {
 public:
  static constexpr int kReportFrames = 10;
  static constexpr int kLevel1Frames = 250, kLevel2Frames = 330;  // after the report
  static constexpr float kInnerDistance = 0.8f, kOuterDistance = 1.6f;
  static constexpr float kSwingStep = 0.1f;

  std::vector<engine::Handle<XuanDengMain>> XuanDengMains;
  engine::Handle<WarScene::GeneralItem> _generalItem;
  float speed = -220;
  bool randomDistance = false;
  float minDistance = 0.8f;
  float maxDistance = 3;
  bool isAttack = false;

  void Init(engine::Vec3 initPos, int level);

  void Update() override;

 private:
  engine::Routine InitRoutine(int level);
};

class JiHuoZhu;

// One pillar of the gathering fire.
class JiHuoZhuMain final : public SkillItem, public engine::ContactListener {
 public:
  engine::Handle<JiHuoZhu> jiHuoZhu;
  bool isFinal = false;

  void Init(JiHuoZhu& master, bool final);
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
};

// The gathering fire: lights gather at a point in the enemy's ranks in 0.8 s, the central pillar flares for
// 15 frames, then the ring of pillars spirals outwards by 0.2 a frame at -460 degrees a second and the effect
// ends once the radius reaches 3.5.
class JiHuoZhu final : public SkillItem {
 public:
  static constexpr float kGatherSeconds = 0.8f;
  static constexpr int kFlareFrames = 15;
  static constexpr float kRadiusStep = 0.2f;
  static constexpr float kEndRadius = 3.5f;

  engine::Handle<engine::Object> centerTran;
  std::vector<engine::Handle<engine::Object>> lightTran;
  engine::Handle<JiHuoZhuMain> mainGo;
  std::vector<engine::Handle<JiHuoZhuMain>> mainGos;
  bool isAttack = false;
  bool isMove = false;
  float speed = -460;
  float radius = 0.2f;

  void Init(engine::Vec3 initPos);
  void ShowMain();
  void Over() { SkillItem::Over(); }

  void Update() override;

 private:
  engine::Routine ShowMainRoutine();
};

class BaMianHuo;

// One hit piece of the fire ring.
class BaMianHuoMain final : public SkillItem, public engine::ContactListener {
 public:
  engine::Handle<BaMianHuo> baMianHuo;
  bool withFire = false;

  void Init(BaMianHuo& master, bool fire);
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
};

// The fire ring: it flares around the caster for 10 frames and ends.
class BaMianHuo final : public SkillItem {
 public:
  static constexpr int kFlareFrames = 10;
  static constexpr int kSpeedUp = 15;

  std::string mainIdx = "19002";
  std::vector<engine::Handle<ui::MagicAnimator>> mainAnim;
  std::vector<engine::Handle<BaMianHuoMain>> BaMianHuoMains;
  bool isAttack = false;

  void Init(engine::Vec3 initPos);

 private:
  engine::Routine InitRoutine();
};

// The gate of life and death: it stands at depth 4.5 in line with the enemy's centre and pulls living enemy
// soldiers within reach (9, or 12 at level 2, and less than 3 off in x) to itself at 7 a second, at most one
// every 0.1 s, the earlier in the pool first; each dies on arrival. It reports after 10 frames and closes 80
// (level 2: 130) frames later; pulls under way run on after it is gone, but not into another battle.
class ShengSiMen final : public SkillItem {
 public:
  static constexpr float kDepth = 4.5f;
  static constexpr float kPullSpeed = 7;
  static constexpr float kPullGap = 0.1f;
  static constexpr float kMaxOffX = 3;
  static constexpr int kReportFrames = 10;

  engine::Handle<ui::MagicAnimator> main1Anim, main2Anim, lightAnim;
  int level = 1;
  float distance = 9;
  float currentDistance = 0;
  engine::Vec3 targetPos;
  float timeTick = 0;

  void Init(engine::Vec3 initPos, int lvl);

  void Update() override;

 private:
  engine::Routine InitRoutine(int closeFrames);
  void Pull(engine::Object& soldier, float seconds);
};

// One barricade: it stands where it is put and hits every enemy that runs into it for the rest of the battle
// (the enemy general once, for 10).
class JuLuMa final : public SkillItem, public engine::ContactListener {
 public:
  static constexpr int kDamage = 10;

  bool isAttack = false;

  void Init(engine::Vec3 initPos);
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
};

// The line of barricades behind the enemy's lines (Scripts 513, 527 and 539: 7, 15 or 34 barricades), with the
// routine's own end report 20 frames after the line stands.
void Set12(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script);

// The barricades' places for a caster of sign s (+1 Left, -1 Right): n below 16 in rows of 7 and 8 at z 6 to -6
// and 7 to -7, otherwise two rows of n / 2 from z 8 down by 1; rows at x 34 s and 35 s.
std::vector<engine::Vec3> BarricadePlaces(int n, float s);

}  // namespace skills
