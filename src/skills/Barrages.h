// Falling barrages: dragon cannons, the cannon volley, swords, rocks, rising swords and the yellow dragon. Each
// master builds its pieces as copies of the piece templates under its own object, mirrors them itself for a
// caster on the left side, binds the pieces that hit to the battle and alone reports the end.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ContactListener.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vec.h"
#include "skills/SkillItem.h"
#include "ui/anim/MagicAnimator.h"

namespace skills {

// ---- what every barrage shares

// A piece that hits what enters its trigger. Without a shared ban it hits with damage 1 and its own fire flag,
// the enemy general on every contact; with one (the rising swords and the dragon) it hits with the skill's
// Attack and fire, and once one piece of the cast has hit the general no later piece does.
class BarragePiece : public SkillItem, public engine::ContactListener {
 public:
  bool withFire = true;

  void OnContactEnter(engine::ContactShape& self, engine::ContactShape& other) override;

 protected:
  // The ban of the whole cast, or nullptr for pieces that hit the general on every contact.
  virtual bool* SharedBan() { return nullptr; }
  // What a piece of a banning cast holds to when its master is gone: the general is not hit.
  bool orphanBan = true;
};

// The master of a barrage. It keeps the working state of its cast (launchers, rising and falling pieces, aim
// points) and runs the launch-rise-peak-fall-land sequence of the cannons, swords and rocks; the rising swords
// and the dragon use its copying, mirroring, aiming and camera parts.
class BarrageMaster : public SkillItem {
 public:
  static constexpr float kPeakHeight = 5;
  static constexpr float kStartHeight = 0.5f;
  static constexpr float kFrontCameraX = 32;

  std::vector<engine::Handle<ui::MagicAnimator>> launchers;
  std::vector<engine::Handle<engine::Object>> upList;
  std::vector<engine::Handle<engine::Object>> downList;
  std::vector<engine::Vec3> aims;
  int count = 0;
  bool isCameraMove = true;

  // Negates a positive x scale of a piece for a caster on the left side.
  void SetScale(engine::Object& go) const;
  // A copy of a piece template under the master (active when the template is).
  engine::Object* CopyPiece(const engine::Object* piece);
  // The piece template of that name (kept switched off under "Pieces").
  engine::Object* PieceTemplate(std::string_view name) const;
  // Whether the cast moves the camera: active, and bound to a battle.
  bool MovesCamera() const;
  // `k` aim points among the enemy soldiers, or origins without a battle.
  std::vector<engine::Vec3> AimPoints(int k) const;
  engine::Vec3 OneAim() const;
  // The camera above x at the default height and depth, for an active cast in a battle.
  void FrontCamera(float x) const;

  // The launcher, rising and falling copies of one place (the rising and falling pieces `pieceDx` along x and
  // 0.5 up from the launcher); without fire the first child of each, the fire part, is hidden. The falling copy
  // is bound to the master's battle with the fire flag and returned.
  engine::Object* BuildPlace(engine::Vec3 launcherPos, float pieceDx, const std::string& launcherFrames, bool isFire);
  // Piece i rises towards the midpoint of its place and its aim point, to y 5 in `rise` seconds; at its peak
  // the first piece of the cast to get there moves the camera to 1 short of its aim point on the caster's side,
  // the falling piece takes its place and falls onto the aim point in `fall` seconds; every landing releases
  // the camera and calls Landed. The camera follows piece 0 up and down.
  void Fly(int i, engine::Vec3 aim, float rise, float fall);

 protected:
  virtual void Landed(int /*i*/) {}

 private:
  void Peak(int i, engine::Vec3 aim, float fall);
};

// ---- dragon cannons

class LongPaoExplosion final : public BarragePiece {
 public:
  void Init(bool fire) { withFire = fire; }
};

class LongPaoDown final : public BarragePiece {
 public:
  engine::Handle<engine::Object> mainGo;
  std::vector<engine::Handle<engine::Object>> suiList;
  std::vector<engine::Handle<LongPaoExplosion>> explosionList;

  // Finds the shell's parts and binds its explosions to the shell's battle with the same fire flag.
  void Init(bool fire);
};

class LongPao final : public BarrageMaster {
 public:
  static constexpr float kRise = 1.1f;
  static constexpr float kFall = 0.6f;
  static constexpr float kFragmentSeconds = 0.6f;
  // The four fragment paths of a shell, local to it.
  static const std::array<std::array<engine::Vec3, 4>, 4> kFragmentPaths;

  std::string leftArms = "43005";
  std::string rightArms = "43001";
  std::string explosionIdx = "43003";
  bool isFire = true;

  // The launcher places for 3, 5 or 8 cannons on the right side (x negated on the left); none for another count.
  static std::vector<engine::Vec3> LauncherPlaces(int num);

  void Init(int num, bool fire);
  void OnDownOver(LongPaoDown& down, bool isFinal);

 protected:
  void Landed(int i) override;
};

// ---- cannon volley

class HuPaoExplosion final : public BarragePiece {
 public:
  void Init(bool fire) { withFire = fire; }
  void Over() { GetObject().SetActive(false); }
};

class HuPao final : public BarrageMaster {
 public:
  static constexpr int kShowDelayFrames = 5;
  static constexpr int kGrowDelayFrames = 10;
  static constexpr float kGrowSeconds = 0.4f;
  static constexpr float kGrowScale = 5;
  static constexpr int kGroupGapFrames = 13;
  static constexpr int kEndFrames = 8;

  std::string fireIdx = "18003";
  std::string explosionIdx = "18004";
  engine::Handle<engine::Object> mainSprite;
  std::vector<engine::Handle<ui::MagicAnimator>> fireList;
  std::vector<engine::Handle<HuPaoExplosion>> explosionList;
  bool isFire = true;

  // The spread of the cannons around the general, and the groups (first and last cannon) of the volley script.
  static float Spread(int num);
  static std::vector<std::pair<int, int>> Groups(int num);
  // A draw in [-s, s] pushed out of the band of 1.5 around zero.
  static float PushOut(float v);

  void Init(engine::Vec3 initPos, int num, bool fire);
  void SetOneFire(int id);
  void ShowOneFire(int id);
  void ShowOneExplosion(HuPaoExplosion& explosion);

 private:
  engine::Routine InitRoutine(engine::Vec3 initPos, int num);
  engine::Routine ShowFire();
};

// ---- swords and rocks

class JianDown final : public BarragePiece {
 public:
  void Init(bool fire) { withFire = fire; }
};

class Jian final : public BarrageMaster {
 public:
  static constexpr float kRise = 0.9f;
  static constexpr float kFall = 0.45f;
  static constexpr int kRows = 10;
  static constexpr float kColumnStep = 0.6f;

  std::string leftArms = "16002";
  std::string rightArms = "16001";

  void Init(int num, bool fire);

 protected:
  void Landed(int i) override;
};

class LuoShiDown final : public BarragePiece {
 public:
  engine::Handle<engine::Object> suiGo, explosionGo;
  void Init(bool fire) { withFire = fire; }
};

class LuoShi final : public BarrageMaster {
 public:
  static constexpr float kRise = 1.0f;
  static constexpr float kFall = 0.5f;
  static constexpr float kColumnStep = 1.5f;
  static constexpr int kGoneFrames = 6;

  std::string leftArms = "17023";
  std::string rightArms = "17002";
  bool isFire = true;

  void Init(int num, bool fire);
  void OnDownOver(LuoShiDown& luoShiDown, bool isFinal);

 protected:
  void Landed(int i) override;

 private:
  engine::Routine DownOverRoutine(engine::Handle<LuoShiDown> down, bool isFinal);
};

// Both launch when the first launcher's pass ends: every piece at once, each towards its own aim point.
void LaunchAll(BarrageMaster& master, float rise, float fall);

// ---- rising swords

class ShenJian;

class ShenJianDown final : public BarragePiece {
 public:
  engine::Handle<ui::MagicAnimator> mainAnim, explosionAnim;
  engine::Handle<ShenJian> shenJian;
  bool isFinal = false;

  void Init(ShenJian& master, bool final);
  void Land();

 protected:
  bool* SharedBan() override;
};

class ShenJian final : public BarrageMaster {
 public:
  static constexpr int kStartFrames = 5;
  static constexpr int kGlowFrames = 25;
  static constexpr int kStillFrames = 2;
  static constexpr float kRiseSeconds = 0.3f;
  static constexpr int kVolleyFrames = 10;
  static constexpr float kFallSeconds = 0.15f;
  static constexpr float kLandY = -0.5f;
  static constexpr float kSwordStep = 0.6f;
  static constexpr float kVolleySpread = 2;
  static constexpr float kSpeedUp = 15;

  std::string mainIdx = "25004";
  std::string upIdx = "25003";
  std::string downIdx = "25006";
  bool isAttack = false;
  float high = 3;
  int num = 0;

  // The x offset of rising sword i from the caster: 0, +0.6, -0.6, +1.2, -1.2, ...
  static float SwordOffset(int i);

  void Init(engine::Vec3 initPos, int swords);

 private:
  engine::Routine InitRoutine(engine::Vec3 initPos);
  engine::Routine SetUp();
  engine::Routine SetDown();
};

// ---- yellow dragon

class HuangLongTianXiang;

class HuangLongExplosion final : public BarragePiece {
 public:
  engine::Handle<ui::MagicAnimator> anim;
  engine::Handle<HuangLongTianXiang> huangLongTianXiang;
  bool isFinal = false;

  void Init(HuangLongTianXiang& master, bool final);
  void Land();

 protected:
  bool* SharedBan() override;
};

class HuangLongTianXiang final : public BarrageMaster {
 public:
  static constexpr int kDragons = 15;
  static constexpr int kStrikes = 35;
  static constexpr int kStartFrames = 10;
  static constexpr float kLoongY = 0.5f;
  static constexpr float kLoongSeconds = 0.3f;
  static constexpr float kLoongSpeedUp = 20;
  static constexpr int kDragonGapFrames = 2;
  static constexpr float kDragonRiseSeconds = 0.2f;
  static constexpr int kStrikeGapFrames = 2;
  static constexpr float kStrikeSeconds = 0.2f;
  static constexpr float kLandY = -0.5f;
  static constexpr float kDragonSpread = 0.5f;
  static constexpr float kStrikeSpread = 4;

  engine::Handle<engine::Object> mainTran;
  std::vector<engine::Handle<ui::MagicAnimator>> lightAnims;
  engine::Handle<ui::MagicAnimator> loongAnim;
  bool isAttack = false;
  float high = 3;

  void Init(engine::Vec3 initPos);

 private:
  engine::Routine InitRoutine(engine::Vec3 initPos);
  engine::Routine SetUp();
  engine::Routine SetDown();
  void DragonUp(int i);
};

}  // namespace skills
