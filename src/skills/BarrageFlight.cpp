// What the barrages share: the pieces' hits, the copies under the master, the mirroring, the aim points and the
// camera, and the launch-rise-peak-fall-land sequence of the cannons, swords and rocks.
#include "battle/WarScene.h"
#include "engine/ContactShape.h"
#include "engine/Tweens.h"
#include "skills/Barrages.h"
#include "skills/MagicDamage.h"
#include "ui/assets/Bundle.h"

namespace skills {

using campaign::WarSide;
using WarScene::WarSceneController;

// A piece with a shared ban passes its present value into the damage and writes the result back,
// so that later pieces of the same cast see it. A piece without one hits on its own, with no ban
// and with its own fire flag.
void BarragePiece::OnContactEnter(engine::ContactShape& /*self*/, engine::ContactShape& other) {
  if (bool* ban = SharedBan()) {
    const bool was = *ban;
    MagicHit r = MagicDamage(sceneCtrl, side, other.GetObject(), was, magic.Attack, true, true);
    // The master may have been put away by the hit's consequences; ask again.
    if (bool* still = SharedBan()) *still = r.generalBan;
    return;
  }
  MagicDamage(sceneCtrl, side, other.GetObject(), false, 1, true, withFire);
}

// Mirrors an object for the left side by turning its x scale negative. The test for a positive x
// makes a second call change nothing: 0.5 becomes -0.5 and stays so.
void BarrageMaster::SetScale(engine::Object& go) const {
  engine::Vec3 s = go.localScale();
  if (side == WarSide::Left && s.x > 0) go.SetLocalScale({-s.x, s.y, s.z});
}

// A missing template yields an empty object instead of null, so callers use the result without a
// check; they must still test the behaviours they look up on it.
engine::Object* BarrageMaster::CopyPiece(const engine::Object* piece) {
  if (!piece) return engine::Object::Create("Piece", &GetObject());
  return engine::Object::Instantiate(*piece, &GetObject());
}

engine::Object* BarrageMaster::PieceTemplate(std::string_view name) const {
  engine::Object* pieces = GetObject().Find("Pieces");
  return pieces ? pieces->Find(name) : nullptr;
}

bool BarrageMaster::MovesCamera() const { return !isPassive && sceneCtrl.Get(); }

// Returns exactly k points, since callers index them by launcher. If the scene gives 3 centres for
// k = 5, the last two are default points; a negative k gives an empty list.
std::vector<engine::Vec3> BarrageMaster::AimPoints(int k) const {
  if (WarSceneController* ctrl = sceneCtrl.Get()) {
    std::vector<engine::Vec3> points = ctrl->GetMagicCenter(EnemySide(), k);
    points.resize(static_cast<size_t>(k < 0 ? 0 : k));
    return points;
  }
  return std::vector<engine::Vec3>(static_cast<size_t>(k < 0 ? 0 : k));
}

engine::Vec3 BarrageMaster::OneAim() const {
  std::vector<engine::Vec3> points = AimPoints(1);
  return points.empty() ? engine::Vec3{} : points.front();
}

void BarrageMaster::FrontCamera(float x) const {
  if (!MovesCamera()) return;
  // MovesCamera has just confirmed that the controller exists, so the pointer needs no test here.
  WarSceneController* ctrl = sceneCtrl.Get();
  ctrl->SetFrontCamera({x, 0, 0});
}

namespace {

// Relies on the fire part being the first child, which is how the templates build their images.
void HideFire(engine::Object& go) {
  if (go.childCount() > 0) go.child(0)->SetActive(false);
}

}  // namespace

// Adds one launcher, one rising piece and one falling piece, so the same index means the same
// place in launchers, upList and downList. The falling piece is returned for any further setup.
engine::Object* BarrageMaster::BuildPlace(engine::Vec3 launcherPos, float pieceDx, const std::string& launcherFrames,
                                          bool isFire) {
  engine::Object* arms = CopyPiece(PieceTemplate("Arms"));
  arms->SetLocalPosition(launcherPos);
  if (!isFire) HideFire(*arms);
  SetScale(*arms);
  auto* anim = arms->GetBehaviour<ui::MagicAnimator>();
  if (anim) anim->SetFrames(ui::Bundle::LoadMagicAnim(launcherFrames)->Wait);
  // A launcher without an animator still takes its slot, or the later indexes would shift.
  launchers.emplace_back(anim);

  const engine::Vec3 piecePos{launcherPos.x + pieceDx, kStartHeight, launcherPos.z};
  engine::Object* up = CopyPiece(PieceTemplate("Up"));
  up->SetActive(false);
  SetScale(*up);
  if (!isFire) HideFire(*up);
  upList.emplace_back(up);
  up->SetLocalPosition(piecePos);

  engine::Object* down = CopyPiece(PieceTemplate("Down"));
  down->SetActive(false);
  SetScale(*down);
  if (!isFire) HideFire(*down);
  if (auto* piece = down->GetBehaviour<BarragePiece>()) {
    piece->InitSkill(sceneCtrl, side, isPassive, magicIdx);
    piece->withFire = isFire;
  }
  downList.emplace_back(down);
  down->SetLocalPosition(piecePos);
  return down;
}

// Lifts piece i to the peak halfway along x between start and aim: from -33.8 to an aim of 10 the
// peak is at -11.9. z stays as it was until the fall.
void BarrageMaster::Fly(int i, engine::Vec3 aim, float rise, float fall) {
  engine::Object* up = upList.at(static_cast<size_t>(i)).Get();
  if (!up) return;
  const engine::Vec3 from = up->localPosition();
  up->SetActive(true);
  // The camera can follow only one object, so it takes the first piece up and, in Peak, the same
  // piece down.
  if (i == 0 && MovesCamera()) sceneCtrl->LockSkillGo(up);
  engine::Handle<BarrageMaster> self(this);
  engine::Tweens::Move(up, {(from.x + aim.x) * 0.5f, kPeakHeight, from.z}, rise).OnComplete([self, i, aim, fall] {
    if (BarrageMaster* m = self.Get()) m->Peak(i, aim, fall);
  });
}

void BarrageMaster::Peak(int i, engine::Vec3 aim, float fall) {
  // The first piece to reach its peak turns the camera and clears the flag, so the others leave it
  // alone. The camera stops 1 short of the aim on the caster's side: for a left cast, an aim of 10
  // gives 9.
  if (isCameraMove) {
    FrontCamera(side == WarSide::Left ? aim.x - 1 : aim.x + 1);
    isCameraMove = false;
  }
  engine::Object* up = upList.at(static_cast<size_t>(i)).Get();
  engine::Object* down = downList.at(static_cast<size_t>(i)).Get();
  if (!up || !down) return;
  up->SetActive(false);
  // Both pieces are children of the master, so the local position can be handed over as it is and
  // the swap shows no jump.
  down->SetLocalPosition(up->localPosition());
  down->SetActive(true);
  if (i == 0 && MovesCamera()) sceneCtrl->LockSkillGo(down);
  engine::Handle<BarrageMaster> self(this);
  engine::Tweens::Move(down, {aim.x, 0, aim.z}, fall).OnComplete([self, i] {
    BarrageMaster* m = self.Get();
    if (!m) return;
    if (WarSceneController* ctrl = m->sceneCtrl.Get()) ctrl->UnLockSkillGo();
    m->Landed(i);
  });
}

// Sets the state that Peak and Landed read before the first piece flies: count marks the last
// piece, and aims holds one point for each.
void LaunchAll(BarrageMaster& master, float rise, float fall) {
  master.count = static_cast<int>(master.upList.size());
  master.aims = master.AimPoints(master.count);
  master.isCameraMove = true;
  for (int i = 0; i < master.count; ++i) master.Fly(i, master.aims[static_cast<size_t>(i)], rise, fall);
}

}  // namespace skills
