// The sweeping effects themselves: charges, rolls and the two dragons.
#include <algorithm>
#include <cstdio>

#include "battle/WarScene.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "skills/MagicDamage.h"
#include "skills/MoveStep.h"
#include "skills/SkillController.h"
#include "skills/Sweeps.h"
#include "skills/WaveRoutines.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace skills {

using engine::Handle;
using engine::Object;
using engine::Vec3;

namespace {

// Passes a null object through as null, so the result of a failed Find can be handed straight in.
ui::MagicAnimator* AnimOf(Object* o) { return o ? o->GetBehaviour<ui::MagicAnimator>() : nullptr; }

// A missing animator is skipped before anything is loaded, so an object lacking one of its images
// can still run.
void SetWait(ui::MagicAnimator* anim, const std::string& id) {
  if (anim) anim->SetFrames(ui::Bundle::LoadMagicAnim(id)->Wait);
}

// Whether a panel of the battle view is open.
bool PanelOpen(const SkillItem& item) {
  // A lost scene or view counts as no open panel, so callers carry on in that case.
  WarScene::WarSceneController* c = item.sceneCtrl.Get();
  WarScene::WarSceneView* v = c ? c->sceneView.Get() : nullptr;
  return v && v->InPanel();
}

// Pads the set to two digits and the picture number to three: FrameId(38, 2) gives "38002". Those
// five characters and the terminator fit the buffer.
std::string FrameId(int set, int k) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d%03d", set, k);
  return buf;
}

}  // namespace

// ---- charges

void LaneCharge::Start(Vec3 initPos, bool final, float endX, int reportFrames) {
  isFinal = final;
  GetObject().SetLocalPosition(initPos);
  targetPos = initPos;
  // Only x is mirrored; y and z stay those of the start, which keeps the object in its lane. With
  // endX 30 a left caster's ox runs to 30 and a right caster's to -30.
  targetPos.x = side == campaign::WarSide::Left ? endX : -endX;
  engine::Routines::Start(ReportRoutine(reportFrames), this, Token());
}

// Counts frames, not distance, so changing the speed does not move the moment of the report.
engine::Routine LaneCharge::ReportRoutine(int frames) {
  co_await engine::WaitFrames(frames);
  // The report comes while the charge runs on; the arrival switches it off.
  ReportOver();
}

// Moves one step per update and stands still while CanMove refuses. MoveStep returning true means
// the target was reached, and only then is the object switched off.
void LaneCharge::Update() {
  if (!CanMove(*this)) return;
  if (MoveStep(GetObject(), targetPos, speed)) GetObject().SetActive(false);
}

// Runs once per entry, so a target that stays inside is not hit again by this handler. withFire is
// what separates the ox, which sets it, from the chariot, which keeps the default false.
void LaneCharge::OnContactEnter(engine::ContactShape& /*self*/, engine::ContactShape& other) {
  MagicDamage(sceneCtrl, side, other.GetObject(), false, magic.Attack, true, withFire);
}

void HuoNiu::Init(Vec3 initPos, bool final) {
  isFinal = final;
  GetObject().SetLocalPosition(initPos);
  targetPos = initPos;
  if (!mainAnim.Get()) mainAnim = AnimOf(GetObject().Find("Main"));
  if (!lightAnim.Get()) lightAnim = AnimOf(GetObject().Find("Light"));
  SetWait(mainAnim.Get(), mainIdx);
  SetWait(lightAnim.Get(), lightIdx);
  // Replaces the 13 from the constructor with a pace of this ox's own. It has to be drawn before
  // the SpeedUp call, which builds on it: a speed of 5.4 gives 19.4.
  speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
  if (ui::MagicAnimator* a = mainAnim.Get()) a->SpeedUp(speed + kRateAdd);
  ui::Sound::Instance().Magic70();
  Start(initPos, final, kEndX, kReportFrames);
}

// Unlike the ox, the chariot draws no speed and keeps the 8 of LaneCharge, so chariots started
// together stay level.
void ChongChe::Init(Vec3 initPos, bool final) {
  if (!mainAnim.Get()) mainAnim = AnimOf(GetObject().Find("Main"));
  SetWait(mainAnim.Get(), mainIdx);
  ui::Sound::Instance().Magic65();
  Start(initPos, final, kEndX, kReportFrames);
}

// ---- rolls

float DepthRoll::RollSeconds(float z) {
  // The bounds are exclusive, so a depth of exactly 8 already takes 4.5 seconds. SetWheels starts
  // its second row at 8 plus or minus 0.3, so wheels of that row may get 4 or 4.5.
  if (z < 8) return 4;
  if (z < 9.5f) return 4.5f;
  if (z < 11) return 5;
  return 5.5f;
}

void DepthRoll::Start(Vec3 initPos, bool final, float endZ) {
  isFinal = final;
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  // The names "Main" and "Break1" to "Break7" must match those BuildRoll gives the images; a part
  // that is not found leaves its handle empty and is skipped from then on.
  if (!mainAnim.Get()) mainAnim = AnimOf(o.Find("Main"));
  for (size_t k = 0; k < breakAnims.size(); ++k)
    if (!breakAnims[k].Get()) breakAnims[k] = AnimOf(o.Find("Break" + std::to_string(k + 1)));
  SetWait(mainAnim.Get(), mainIdx);
  for (size_t k = 0; k < breakAnims.size(); ++k) SetWait(breakAnims[k].Get(), breakIdx[k]);
  if (ui::MagicAnimator* a = mainAnim.Get()) a->Show(nullptr, true);
  // The roll runs on the tween clock, through a pause; it calls back even after the object was switched off.
  Handle<DepthRoll> self(this);
  // The duration comes from the start depth, not from the distance to endZ. The callback holds a
  // handle instead of this, because the roll may be gone when the tween completes.
  engine::Tweens::MoveAxis(&o, engine::Axis::Z, endZ, RollSeconds(initPos.z), engine::Space::Local).OnComplete([self] {
    if (DepthRoll* r = self.Get()) r->Rolled();
  });
}

// Swaps the rolling image for the break-up layers and leaves the end to BreakRoutine, so the
// layers are seen before Finish runs.
void DepthRoll::BreakUp() {
  // The tween's callback can arrive after the object was switched off, and then there is nothing
  // left to show.
  if (!GetObject().activeInHierarchy()) return;
  if (ui::MagicAnimator* a = mainAnim.Get()) a->GetObject().SetActive(false);
  for (const Handle<ui::MagicAnimator>& h : breakAnims)
    if (ui::MagicAnimator* b = h.Get()) b->GetObject().SetActive(true);
  engine::Routines::Start(BreakRoutine(), this, Token());
}

// What Finish means is up to the subclass: the stone ends directly, the wheel goes through its own
// Over, which guards against a second report.
engine::Routine DepthRoll::BreakRoutine() {
  co_await engine::WaitFrames(kBreakFrames);
  Finish();
}

GunShi::GunShi() {
  mainIdx = FrameId(38, 1);
  // The main image has number 1, so the break-up layers start at 2: k from 0 to 6 gives "38002" to
  // "38008".
  for (size_t k = 0; k < breakIdx.size(); ++k) breakIdx[k] = FrameId(38, static_cast<int>(k) + 2);
}

void GunShi::Init(Vec3 initPos, bool final) {
  ui::Sound::Instance().Magic68();
  Start(initPos, final, kEndZ);
}

// Nothing here stops the stone, so it rolls on after a hit and can strike further targets on its
// way; it breaks up only when the roll is done.
void GunShi::OnContactEnter(engine::ContactShape& /*self*/, engine::ContactShape& other) {
  MagicDamage(sceneCtrl, side, other.GetObject(), false, magic.Attack, true, false);
}

MuLun::MuLun() {
  mainIdx = FrameId(49, 1);
  for (size_t k = 0; k < breakIdx.size(); ++k) breakIdx[k] = FrameId(49, static_cast<int>(k) + 2);
}

void MuLun::Init(Vec3 initPos, bool final) {
  ui::Sound::Instance().Magic6();
  Start(initPos, final, kEndZ);
}

// A wheel is spent by its first real hit. A contact for which MagicDamage reports no hit leaves it
// rolling, so it can still strike someone further on.
void MuLun::OnContactEnter(engine::ContactShape& /*self*/, engine::ContactShape& other) {
  if (isDead) return;
  if (!MagicDamage(sceneCtrl, side, other.GetObject(), false, 1, true, false).hit) return;
  // Set before the break-up, since the object stays active for the 8 frames of the layers and may
  // touch others meanwhile.
  isDead = true;
  BreakUp();
}

void MuLun::Over() {
  // The roll ends after an explosion too; the wheel has reported then already.
  if (reported_) return;
  // Two paths lead here, the end of the tween through Rolled and the end of the break-up through
  // Finish. The flag lets whichever comes first do the reporting.
  reported_ = true;
  SkillItem::Over();
}

// ---- flame dragon

const std::array<Vec3, YanLong::kPathPoints> YanLong::kPath = {{
    {0, 0.5f, 0},
    {-0.6f, 0.25f, 0},
    {-1, 0, -0.4f},
    {-1, 0.25f, -0.6f},
    {-0.6f, 0.5f, -1},
    {0.6f, 0.25f, -1},
    {1, 0, -0.6f},
    {1, 0.25f, 0.6f},
    {0.6f, 0.5f, 1},
    {-1.6f, 0.25f, 1},
    {-2, 0, 0.6f},
    {-2, 0.25f, -1.6f},
    {-1.6f, 0.5f, -2},
    {1.6f, 0.25f, -2},
    {2, 0, -1.6f},
    {2, 0.25f, 1.6f},
    {0.6f, 0.5f, 2},
    {-1, 0.25f, 2},
}};

void YanLongMain::Init(YanLong& master, int count) {
  yanLong = &master;
  num = count;
}

// All pieces of a dragon share the master's isAttack: it goes into MagicDamage as the ban on the
// general, and the returned ban is written back, so a hit by the head also binds body and tail. A
// piece whose master is gone uses a local flag that starts as true, so the ban holds.
void YanLongMain::Hit(Object& other) {
  YanLong* m = yanLong.Get();
  bool orphan = true;
  bool* ban = m ? &m->isAttack : &orphan;
  *ban = MagicDamage(sceneCtrl, side, other, *ban, magic.Attack, true, true).generalBan;
}

void YanLong::SetPath() {
  for (int k = 0; k < kPathPoints; ++k) {
    // x and z are added to the dragon's point, while y is taken from the table as an absolute
    // height. For a point at x 4, the second path point lies at x 3.4 and height 0.25.
    const Vec3 d = kPath[static_cast<size_t>(k)];
    path[static_cast<size_t>(k)] = {initPos.x + d.x, d.y, initPos.z + d.z};
  }
}

// Prepares everything before any part moves: finds the parts, hands them the cast's data, gathers
// them at one start point, computes the path and then starts the staggered appearance.
void YanLong::Init(Vec3 pos, int num, bool final) {
  // The parts are looked up in this copy: the template's fields name the template's own children.
  Object& o = GetObject();
  // The parts are moved by local position along a path in field coordinates, so their parent has
  // to sit at the origin.
  o.SetLocalPosition({});
  startAnim = AnimOf(o.Find("Start"));
  auto renderer = [&o](const std::string& name) {
    Object* part = o.Find(name);
    return part ? part->GetBehaviour<engine::SpriteRenderer>() : nullptr;
  };
  headAnim = renderer("Head");
  tailAnim = renderer("Tail");
  bodyAnim.clear();
  // Body names are tried up to kMaxBody and missing ones are skipped, so a template may have fewer
  // segments; BuildYanLong makes six.
  for (int k = 0; k < kMaxBody; ++k)
    if (engine::SpriteRenderer* r = renderer("Body" + std::to_string(k))) bodyAnim.emplace_back(r);
  yanLongMains.clear();
  for (YanLongMain* p : o.GetBehavioursInChildren<YanLongMain>(true)) yanLongMains.emplace_back(p);
  initPos = pos;
  isFinal = final;
  for (const Handle<YanLongMain>& h : yanLongMains)
    if (YanLongMain* p = h.Get()) {
      // The pieces are skill items of their own and need side and skill data before they can deal
      // damage, so they get these from the dragon here.
      p->InitSkill(sceneCtrl, side, isPassive, magicIdx);
      p->Init(*this, num);
    }
  // Every part starts from this same point, so the line of the dragon comes only from the delays
  // in InitRoutine.
  const Vec3 start{pos.x + kStartDx, pos.y, pos.z};
  auto put = [start](Object* o) {
    if (o) o->SetLocalPosition(start);
  };
  if (ui::MagicAnimator* a = startAnim.Get()) put(&a->GetObject());
  if (engine::SpriteRenderer* h = headAnim.Get()) put(&h->GetObject());
  for (const Handle<engine::SpriteRenderer>& b : bodyAnim)
    if (engine::SpriteRenderer* r = b.Get()) put(&r->GetObject());
  if (engine::SpriteRenderer* t = tailAnim.Get()) put(&t->GetObject());
  SetPath();
  engine::Routines::Start(InitRoutine(), this, Token());
}

// Switches the parts on one after another, two frames apart. Update moves only active body and
// tail parts, so each later part follows the same path behind the one before. With six segments,
// Body0 appears after 2 frames, Body5 after 12 and the tail after 14.
engine::Routine YanLong::InitRoutine() {
  co_await engine::WaitFrames(kSegmentFrames);
  ui::Sound::Instance().Magic10();
  for (const Handle<engine::SpriteRenderer>& b : bodyAnim) {
    if (engine::SpriteRenderer* r = b.Get()) r->GetObject().SetActive(true);
    co_await engine::WaitFrames(kSegmentFrames);
  }
  if (engine::SpriteRenderer* t = tailAnim.Get()) t->GetObject().SetActive(true);
  if (ui::MagicAnimator* a = startAnim.Get()) a->GetObject().SetActive(false);
}

void YanLong::Update() {
  if (!CanMove(*this) || PanelOpen(*this)) return;
  // The head leads and decides the end: the dragon is over when the head has used up its pictures,
  // even if body and tail are still on their way.
  if (engine::SpriteRenderer* head = headAnim.Get(); head && headId < kPathPoints) {
    if (MoveStep(head->GetObject(), path[static_cast<size_t>(headId)], speed)) {
      ++headId;
      // There is one picture per path point. With 18 of them, reaching the last point raises
      // headId to 18 and ends the dragon.
      if (headId < static_cast<int>(headSprite.size())) {
        head->SetSprite(headSprite[static_cast<size_t>(headId)]);
      } else {
        Over();
        return;
      }
    }
  }
  // bodyId has a fixed size while bodyAnim is filled at run time; the smaller of the two bounds
  // the index into both.
  const size_t segments = std::min(bodyAnim.size(), bodyId.size());
  for (size_t i = 0; i < segments; ++i) {
    engine::SpriteRenderer* r = bodyAnim[i].Get();
    // Segments not yet switched on must not advance, or they would lose their distance to the one
    // ahead.
    if (!r || !r->GetObject().activeSelf() || bodyId[i] >= kPathPoints) continue;
    if (MoveStep(r->GetObject(), path[static_cast<size_t>(bodyId[i])], speed)) ++bodyId[i];
  }
  if (engine::SpriteRenderer* tail = tailAnim.Get(); tail && tail->GetObject().activeSelf() && tailId < kPathPoints)
    if (MoveStep(tail->GetObject(), path[static_cast<size_t>(tailId)], speed)) {
      ++tailId;
      // Past the last point the tail keeps its last picture; unlike the head, it never triggers
      // the end.
      if (tailId < kPathPoints && tailId < static_cast<int>(tailSprite.size()))
        tail->SetSprite(tailSprite[static_cast<size_t>(tailId)]);
    }
}

// ---- whirling dragon

void XuanLongMain::Init() {
  // The sway is centred on the position the piece has at this moment, so its place in the template
  // must be set before Init. A piece at x 0.4 sways between 0.35 and 0.45.
  const Vec3 p = GetObject().localPosition();
  leftPos = {p.x - xBase, p.y, p.z};
  rightPos = {p.x + xBase, p.y, p.z};
  // A random first direction keeps the pieces of one dragon from all swaying in step.
  if (R100() < 50) isLeft = true;
}

void XuanLongMain::Update() {
  if (!CanMove(*this) || PanelOpen(*this)) return;
  Object& o = GetObject();
  const Vec3 goal = isLeft ? leftPos : rightPos;
  o.SetLocalPosition(StepTowards(o.localPosition(), goal, kStep));
  // Turns round on arrival, so the goal of the next update is the opposite side.
  if (HasReached(o.localPosition(), goal)) isLeft = !isLeft;
}

void XuanLongMain::OnContactEnter(engine::ContactShape& /*self*/, engine::ContactShape& other) {
  MagicDamage(sceneCtrl, side, other.GetObject(), false, 1, true, false);
}

std::array<Vec3, XuanLong::kLoopPoints> XuanLong::Loop(Vec3 start, int idx, campaign::WarSide side) {
  // The sign flips both x and z. For idx 0 the left caster's offsets are (2, 0), (0, 1), (-2, 0),
  // (0, -1), (2, 0); the right caster's begin at (-2, 0), (0, -1). The turning sense is the same,
  // only the loop starts at the opposite end.
  const float s = side == campaign::WarSide::Left ? 1.0f : -1.0f;
  // Later dragons swing wider in depth: 1, 2 and 3 for idx 0 to 2, while the reach in x stays 2.
  const float r = static_cast<float>(idx + 1);
  return {{{start.x + 2 * s, start.y, start.z},
           {start.x, start.y, start.z + s * r},
           {start.x - 2 * s, start.y, start.z},
           {start.x, start.y, start.z - s * r},
           {start.x + 2 * s, start.y, start.z}}};
}

void XuanLong::Init(Vec3 initPos, int idx, int /*num*/, bool final) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  isFinal = final;
  if (XuanLongMains.empty())
    for (XuanLongMain* p : o.GetBehavioursInChildren<XuanLongMain>(true)) XuanLongMains.emplace_back(p);
  for (const Handle<XuanLongMain>& h : XuanLongMains)
    if (XuanLongMain* p = h.Get()) {
      p->InitSkill(sceneCtrl, side, isPassive, magicIdx);
      p->Init();
    }
  if (mainAnims.empty())
    for (ui::MagicAnimator* a : o.GetBehavioursInChildren<ui::MagicAnimator>(true)) mainAnims.emplace_back(a);
  for (size_t k = 0; k < mainAnims.size(); ++k)
    if (ui::MagicAnimator* a = mainAnims[k].Get()) {
      // The last animator found gets the second frame set and all before it the first, so the
      // order of the images in the template matters.
      SetWait(a, k + 1 < mainAnims.size() ? main1Idx : main2Idx);
      a->SpeedUp(kSpeedUp);
    }
  ui::Sound::Instance().Magic51();
  path = Loop(initPos, idx, side);
  isMove = true;
  currentId = 0;
}

// Moves the whole dragon with its pieces as children, so their sway adds to the loop. Over is
// called once, when the fifth point is reached; after that currentId keeps the method from going
// on.
void XuanLong::Update() {
  if (!isMove || !CanMove(*this) || currentId >= kLoopPoints) return;
  if (!MoveStep(GetObject(), path[static_cast<size_t>(currentId)], speed)) return;
  if (++currentId == kLoopPoints) Over();
}

}  // namespace skills
