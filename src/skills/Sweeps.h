// Sweeps across the field: fire oxen and chariots that charge along lanes from edge to edge, stones and
// wooden wheels that roll through the enemy's ranks in depth, flame dragons that coil around a point and
// whirling dragons that loop around one. Every object is in field coordinates; the oxen, chariots, stones and
// wheels hit and report for themselves, the dragons through the hit pieces in their template.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "campaign/War.h"
#include "engine/ContactListener.h"
#include "engine/ContactShape.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vec.h"
#include "skills/SkillItem.h"
#include "ui/anim/MagicAnimator.h"

namespace skills {

class SkillController;

// ---- charges along lanes

// An ox or a chariot: it runs along its lane to the far end once a frame while the battle runs, reports its
// end after a fixed number of frames while it runs on, and switches itself off on arrival. It hits what
// enters it with the skill's Attack.
class LaneCharge : public SkillItem, public engine::ContactListener {
 public:
  engine::Vec3 targetPos{};
  bool isFinal = false;
  float speed = 8;

  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;

 protected:
  void Update() override;
  // The common start: position, end point at `endX` (mirrored for a caster on the right), the report after
  // `reportFrames`.
  void Start(engine::Vec3 initPos, bool final, float endX, int reportFrames);
  bool withFire = false;

 private:
  engine::Routine ReportRoutine(int frames);
};

class HuoNiu final : public LaneCharge {
 public:
  static constexpr float kEndX = 30;
  static constexpr int kReportFrames = 30;
  static constexpr float kMinSpeed = 5, kMaxSpeed = 5.8f;
  // The frame rate of the running ox rises by its speed plus this.
  static constexpr float kRateAdd = 14;

  std::string mainIdx = "37001";
  std::string lightIdx = "37002";
  engine::Handle<ui::MagicAnimator> mainAnim, lightAnim;

  HuoNiu() {
    speed = 13;
    withFire = true;
  }
  void Init(engine::Vec3 initPos, bool final);
};

class ChongChe final : public LaneCharge {
 public:
  static constexpr float kEndX = 27;
  static constexpr int kReportFrames = 50;

  std::string mainIdx = "14001";
  engine::Handle<ui::MagicAnimator> mainAnim;

  void Init(engine::Vec3 initPos, bool final);
};

// ---- rolls in depth

// A stone or a wheel: it rolls in depth to `endZ` on the tween clock (on through a pause), its roll taking
// longer the deeper it starts; at the end it breaks up (the seven break-up layers shown) or ends at once.
class DepthRoll : public SkillItem, public engine::ContactListener {
 public:
  static constexpr int kBreakFrames = 8;

  std::string mainIdx;
  std::array<std::string, 7> breakIdx;
  engine::Handle<ui::MagicAnimator> mainAnim;
  std::array<engine::Handle<ui::MagicAnimator>, 7> breakAnims;
  bool isFinal = false;

  // The roll's seconds from the start depth: 4 below 8, 4.5 below 9.5, 5 below 11, else 5.5.
  static float RollSeconds(float z);

 protected:
  // Position, frames (the rolling image looping from its first picture), the sound already played.
  void Start(engine::Vec3 initPos, bool final, float endZ);
  virtual void Rolled() = 0;
  // Hides the rolling image, shows the break-up, and after 8 frames calls Finish.
  void BreakUp();
  virtual void Finish() = 0;

 private:
  engine::Routine BreakRoutine();
};

class GunShi final : public DepthRoll {
 public:
  static constexpr float kEndZ = -8.5f;

  GunShi();
  void Init(engine::Vec3 initPos, bool final);
  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;

 protected:
  void Rolled() override { BreakUp(); }
  void Finish() override { SkillItem::Over(); }
};

class MuLun final : public DepthRoll {
 public:
  static constexpr float kEndZ = -6.5f;

  bool isDead = false;

  MuLun();
  void Init(engine::Vec3 initPos, bool final);
  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;
  // The wheel's end; it reports once, whether it exploded or rolled out.
  void Over();

 protected:
  void Rolled() override { Over(); }
  void Finish() override { Over(); }

 private:
  bool reported_ = false;
};

// ---- flame dragon

class YanLong;

// A hit piece of a flame dragon: it burns what is inside it, the enemy general once per dragon.
class YanLongMain final : public SkillItem, public engine::ContactListener {
 public:
  engine::Handle<YanLong> yanLong;
  int num = 0;

  void Init(YanLong& master, int count);
  void OnContactEnter(engine::ContactShape&, engine::ContactShape& other) override { Hit(other.GetObject()); }
  void OnContactStay(engine::ContactShape&, engine::ContactShape& other) override { Hit(other.GetObject()); }

 private:
  void Hit(engine::Object& other);
};

class YanLong final : public SkillItem {
 public:
  static constexpr int kPathPoints = 18;
  static constexpr int kMaxBody = 7;
  static constexpr int kSegmentFrames = 2;
  static constexpr float kStartDx = 0.5f;
  // The coil around the dragon's point: x and z offsets, y itself.
  static const std::array<engine::Vec3, kPathPoints> kPath;

  std::vector<engine::SpriteRef> headSprite, tailSprite;
  std::vector<engine::Handle<YanLongMain>> yanLongMains;
  engine::Handle<ui::MagicAnimator> startAnim;
  engine::Handle<engine::SpriteRenderer> headAnim, tailAnim;
  std::vector<engine::Handle<engine::SpriteRenderer>> bodyAnim;
  bool isFinal = false;
  bool isAttack = false;
  engine::Vec3 initPos{};
  std::array<engine::Vec3, kPathPoints> path{};
  int headId = 0;
  std::array<int, kMaxBody> bodyId{};
  int tailId = 0;
  float speed = 6;

  void Init(engine::Vec3 pos, int num, bool final);
  void SetPath();
  void Over() { SkillItem::Over(); }

 protected:
  void Update() override;

 private:
  engine::Routine InitRoutine();
};

// ---- whirling dragon

// A hit piece of a whirling dragon: it sways 0.1 to and fro sideways, 0.02 a frame.
class XuanLongMain final : public SkillItem, public engine::ContactListener {
 public:
  static constexpr float kStep = 0.02f;

  float xBase = 0.05f;
  engine::Vec3 leftPos{}, rightPos{};
  bool isLeft = false;

  void Init();
  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;

 protected:
  void Update() override;
};

class XuanLong final : public SkillItem {
 public:
  static constexpr int kLoopPoints = 5;
  static constexpr float kSpeedUp = 8;

  std::string main1Idx = "21001";
  std::string main2Idx = "21002";
  std::vector<engine::Handle<ui::MagicAnimator>> mainAnims;
  std::vector<engine::Handle<XuanLongMain>> XuanLongMains;
  bool isFinal = false;
  bool isMove = false;
  int currentId = 0;
  std::array<engine::Vec3, kLoopPoints> path{};
  float speed = 3.5f;

  // The loop of dragon `idx` from `start`, run the other way round for a caster on the right side.
  static std::array<engine::Vec3, kLoopPoints> Loop(engine::Vec3 start, int idx, campaign::WarSide side);

  void Init(engine::Vec3 initPos, int idx, int num, bool final);
  void Over() { SkillItem::Over(); }

 protected:
  void Update() override;
};

// ---- placement

// The lanes (z, in placement order) of the oxen and the chariots for a count; empty for another count.
std::vector<float> OxLanes(int count);
std::vector<float> ChariotLanes(int count);
// The x offsets from the enemy centre, in placement order, of `count` objects laid in pairs: pair n at
// -(first + n * step) and +(first + n * step), an odd count ending with one on the minus side.
std::vector<float> PairOffsets(int count, float first, float step);

// The flame dragons, one every 25 frames on the wave routine frame, never mirrored.
void Set10(SkillController& ctrl, campaign::WarSide side, int idx, bool isPassive, int script);

}  // namespace skills
