// The homing strikes: effects that fly from the caster at the enemy general and strike him where they reach
// him. Bolts to the point he stood on at the cast (HuaZhan), projectiles that follow him (GuiJi, LuoRiGong,
// LuoYueGong, YuFeiDao), crescents along their lanes (BanYueZhan), shadow clones through his lane
// (FenShenZhan) and the arrow volley (ChuanXin with its arrows ChuanXinJian).
//
// Every class finds its named children when its Init runs (the template is copied, so nothing is bound
// before). All of them move by the shared move step, once a frame, only while the battle runs.
#pragma once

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
#include "ui/anim/FrameList.h"
#include "ui/anim/MagicAnimator.h"

namespace skills {

// What every flier shares: the general it goes for, its speed and its flags.
class HomingStrike : public SkillItem, public engine::ContactListener {
 public:
  engine::Handle<WarScene::GeneralItem> targetGeneral;
  float speed = 13;
  bool isStart = false;
  bool isDead = false;

 protected:
  explicit HomingStrike(float flySpeed) : speed(flySpeed) {}
  // The general's position now (the effect's own when he is gone).
  engine::Vec3 TargetPos() const;
  // Whether the move step runs this frame: a running battle and a target.
  bool CanStep() const;
  // A contact with this class's flags; nothing once the object is switched off.
  void Touch(engine::Object& other, bool generalBan, int damage, bool withFire);
  // The camera leaves whatever skill object it follows.
  void ReleaseCamera();
  int Attack() const { return magic.Attack; }
};

// One bolt: it flies at speed 15 to where the general stood when it was aimed and strikes him for his share
// of Attack wherever he stands then; it explodes, releases the camera and ends when the explosion's pass
// ends. Enemy soldiers that touch it die, also during the explosion.
class HuaZhan final : public HomingStrike {
 public:
  std::string lightIdx = "40002";
  std::string explosionIdx = "40003";
  engine::Handle<engine::Object> mainGo;
  engine::Handle<ui::MagicAnimator> lightAnim, explosionAnim;
  engine::Vec3 targetPos{};
  int num = 3;
  bool isFinal = false;

  HuaZhan() : HomingStrike(15) {}
  // A count below 1 counts as 1.
  void Init(engine::Vec3 initPos, WarScene::GeneralItem* target, int count, bool final);
  void ShowExplosion();

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;

 protected:
  void Update() override;
};

// The projectiles that follow the general at speed 13 and strike him for Attack where they reach him.
class HomingProjectile : public HomingStrike {
 public:
  std::string mainIdx, explosionIdx, smokeIdx;
  engine::Handle<ui::MagicAnimator> mainAnim, explosionAnim, smokeAnim;
  engine::Handle<engine::Object> particle;
  std::vector<engine::Handle<engine::Object>> other;  // further visible parts, hidden at the explosion

  void Init(engine::Vec3 initPos, WarScene::GeneralItem* target);
  void ShowExplosion();

 protected:
  HomingProjectile(std::string main, std::string explosion, std::string smoke)
      : HomingStrike(13), mainIdx(std::move(main)), explosionIdx(std::move(explosion)), smokeIdx(std::move(smoke)) {}
  void Update() override;
  virtual void PlayCue() = 0;
  // What happens when it reaches him, the explosion included.
  virtual void Arrive() = 0;
  // The end of the explosion's pass.
  virtual void ExplosionDone();
};

// Kills soldiers on its way until it explodes; leaves the camera alone.
class GuiJi final : public HomingProjectile {
 public:
  GuiJi() : HomingProjectile("13005", "13008", "") {}
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& touched) override;

 protected:
  void PlayCue() override;
  void Arrive() override;
};

// Touches no soldier; releases the camera when it strikes.
class LuoRiGong : public HomingProjectile {
 public:
  LuoRiGong() : HomingProjectile("13002", "13009", "11003") {}

 protected:
  LuoRiGong(std::string main, std::string explosion, std::string smoke)
      : HomingProjectile(std::move(main), std::move(explosion), std::move(smoke)) {}
  void PlayCue() override;
  void Arrive() override;
};

// As LuoRiGong, without a main animation: its parts are all in `other`.
class LuoYueGong final : public LuoRiGong {
 public:
  LuoYueGong() : LuoRiGong("", "13008", "11003") {}

 protected:
  void PlayCue() override;
};

// Its strike also takes half of the gauge's maximum from the enemy's skill gauge; leaves the camera alone.
class YuFeiDao final : public HomingProjectile {
 public:
  YuFeiDao() : HomingProjectile("13003", "13009", "") {}

 protected:
  void PlayCue() override;
  void Arrive() override;
};

// A crescent: it runs at speed 10 straight along its lane to the far edge of the field (x 36 from the left
// side, -36 from the right), burning soldiers; passing within 0.2 of the general it strikes him once,
// explodes and releases the camera. One that never comes that near ends at the edge without an explosion.
class BanYueZhan final : public HomingStrike {
 public:
  static constexpr float kEdgeX = 36;
  static constexpr float kStrikeReach = 0.2f;

  std::string mainIdx = "11001", explosionIdx = "11002", smokeIdx = "11003";
  engine::Handle<ui::MagicAnimator> mainAnim, explosionAnim, smokeAnim;
  engine::Handle<engine::Object> particle;
  engine::Vec3 targetPos{};
  bool isAttack = false;

  BanYueZhan() : HomingStrike(10) {}
  void Init(engine::Vec3 initPos, WarScene::GeneralItem* target);
  void ShowExplosion();

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;

 protected:
  void Update() override;
};

// The shadow clones: a group that runs at speed 15 to the far edge in the general's lane as it was at the
// cast, its clones appearing one every 3 frames; within 2.5 of him they slash, and the end of the first
// clone's slash ends the effect. Every contact of a clone hits the general with fire and kills soldiers.
class FenShenZhan final : public HomingStrike {
 public:
  static constexpr float kSlashReach = 2.5f;
  static constexpr float kReleaseReach = 0.5f;
  static constexpr int kShowFrames = 3;

  std::string lightIdx = "22001", mainIdx = "22002";
  engine::Handle<ui::MagicAnimator> lightAnim;
  std::vector<engine::Handle<ui::MagicAnimator>> mainAnims;
  engine::Handle<engine::Object> particle;
  ui::FrameList waitList, walkList, attackList;
  engine::Vec3 targetPos{};
  bool isAttack = false;

  FenShenZhan() : HomingStrike(15) {}
  void Init(engine::Vec3 initPos, WarScene::GeneralItem* target);
  // Shows the particle; nothing calls it in play.
  void ShowExplosion();
  // A contact of one of the clones.
  void CloneContact(engine::Object& other);

 protected:
  void Update() override;

 private:
  engine::Routine InitRoutine();
};

// On every clone of the shadow clones: hands the clone's contacts to the group.
class FenShenZhanClone final : public engine::Behaviour, public engine::ContactListener {
 public:
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
};

class ChuanXin;

// One arrow of a volley: a piece of the volley, bound to the battle like an effect but not listed.
class ChuanXinJian final : public SkillItem, public engine::ContactListener {
 public:
  engine::Handle<ChuanXin> chuanXin;
  std::string mainIdx = "29001", lightIdx = "29002";
  engine::Handle<engine::SpriteRenderer> mainSprite;
  engine::Handle<ui::MagicAnimator> lightAnim;
  int num = 4;
  bool isFinal = false;

  void Init(engine::Vec3 initPos, int count, bool final, ChuanXin& master);
  // Hides the arrow; the final one ends the volley.
  void Over();

  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override;
};

// The arrow volley: num / 4 groups of four arrows lined up behind the caster, launched one every 3 frames,
// each following the general at speed 13 and striking him for Attack / num with fire; the camera follows the
// second arrow of an active cast. The arrival of the final arrow, the farthest back, ends the volley. The
// master stays at the field origin, unscaled; its arrows are its children.
class ChuanXin final : public SkillItem {
 public:
  static constexpr int kGroup = 4;
  static constexpr int kLaunchFrames = 3;

  engine::Handle<engine::Object> arrowTemplate;
  engine::Handle<WarScene::GeneralItem> targetGeneral;
  std::vector<engine::Handle<ChuanXinJian>> goList;
  float speed = 13;
  int num = 4;
  bool isStart = false;

  // Builds the volley and starts the launch; a count below 4 builds no arrow, and the volley ends in its
  // first frame.
  void Init(engine::Vec3 initPos, WarScene::GeneralItem* target, int count);
  void SetScale(engine::Object& go) const;
  // The end of the volley, by its final arrow.
  void End();

 protected:
  void Update() override;

 private:
  engine::Routine LaunchRoutine();
};

}  // namespace skills
