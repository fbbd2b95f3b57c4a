// Lasting areas and auras: lamps, fire rings, gathering fire, the gate and barricades.
#include "skills/EffectParts.h"
#include "skills/LastingAreas.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "battle/ForceItem.h"
#include "battle/WarScene.h"
#include "engine/ContactShape.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "skills/EffectTemplates.h"
#include "skills/MagicDamage.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"
#include "skills/WaveRoutines.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"
#include "ui/base/TransformEx.h"
#include "ui/hub/Misc.h"

namespace skills {

using campaign::WarSide;
using engine::Handle;
using engine::Object;
using engine::Vec3;
using WarScene::GeneralItem;
using WarScene::WarSceneController;

namespace {

// Shared axis of the circling lamps and the circling pillars, so both orbits stay level.
constexpr Vec3 kUp{0, 1, 0};

// Whether the per-frame steps run: a battle that is neither holding nor over.
bool Running(const WarSceneController* ctrl) { return ctrl && !ctrl->isPause && !ctrl->isOver; }

// A missing controller or view counts as no panel. Only the lamps' bobbing asks this; their
// circling goes on while a panel is open.
bool InPanel(const WarSceneController* ctrl) {
  const WarScene::WarSceneView* view = ctrl ? ctrl->sceneView.Get() : nullptr;
  return view && view->InPanel();
}

// The children of `root`'s child `folder` that carry a T, in order.
template <class T>
std::vector<Handle<T>> PiecesUnder(const Object& root, std::string_view folder) {
  // A missing folder gives an empty list, so the callers' loops simply do nothing. Children
  // without a T are skipped, so an index here counts the matching pieces, not the children.
  std::vector<Handle<T>> out;
  if (Object* f = root.Find(folder))
    for (int i = 0; i < f->childCount(); ++i)
      if (T* t = f->child(i)->GetBehaviour<T>()) out.emplace_back(t);
  return out;
}

// A piece bound with its master's battle, side, passive flag and skill.
void BindTo(SkillItem& piece, const SkillItem& master) {
  // Has to run before a piece can hit: HitFor takes the battle and the side from the piece, not
  // from the master.
  piece.InitSkill(master.sceneCtrl, master.side, master.isPassive, master.magicIdx);
}

// A hit of a piece whose master keeps the general's ban.
void HitFor(SkillItem& piece, bool& ban, int damage, bool withFire, Object& other) {
  // A hidden piece, or one under a hidden master, deals nothing. `ban` refers to the master's
  // flag: it goes into the damage call and is overwritten with the result, so a ban set by one
  // piece's hit already holds for the next piece.
  if (!piece.GetObject().activeInHierarchy()) return;
  ban = MagicDamage(piece.sceneCtrl, piece.side, other, ban, damage, true, withFire).generalBan;
}

}  // namespace

// ---- lamps

void XuanDengMain::Init(XuanDeng& master, int lampId, float lampDistance) {
  // The lamp's position at this moment is the middle of its first upPos and downPos. Even ids
  // start upwards and odd ids downwards, so lamps next to each other in the list bob against each
  // other.
  xuanDeng = &master;
  id = lampId;
  distance = lampDistance;
  Object& o = GetObject();
  const Vec3 p = o.localPosition();
  upPos = {p.x, p.y + yBase, p.z};
  downPos = {p.x, p.y - yBase, p.z};
  fireAnim = AnimAt(o, "Fire");
  if (ui::MagicAnimator* a = fireAnim.Get()) a->SetFrames(ui::Bundle::LoadMagicAnim(fireIdx)->Wait);
  isUp = id % 2 == 0;
}

// The bob is a jump, not a glide: once more than kBobSeconds have gathered, y moves by yBase and
// the direction flips, so two jumps cancel out. Lamp 0 goes up by yBase, then back down; lamp 1
// does the reverse. Time spent in a pause or a panel is not counted, because the return comes
// before the addition.
void XuanDengMain::Update() {
  const WarSceneController* ctrl = sceneCtrl.Get();
  if (!Running(ctrl) || InPanel(ctrl)) return;
  timeTick += engine::Time::deltaTime();
  if (timeTick <= kBobSeconds) return;
  timeTick = 0;
  Object& o = GetObject();
  Vec3 p = o.localPosition();
  p.y += isUp ? yBase : -yBase;
  o.SetLocalPosition(p);
  isUp = !isUp;
  upPos = {p.x, p.y + yBase, p.z};
  downPos = {p.x, p.y - yBase, p.z};
}

// The ban lies in the master, so all the lamps of one cast share it, while the damage is the
// lamp's own Attack.
void XuanDengMain::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  XuanDeng* master = xuanDeng.Get();
  if (!master || !sceneCtrl.Get()) return;
  HitFor(*this, master->isAttack, magic.Attack, true, other.GetObject());
}

// The caster's own general is the centre of the circle. The lamps are gathered before the battle
// is checked, but they are bound, and the closing routine started, only when there is a general to
// circle.
void XuanDeng::Init(Vec3 initPos, int level) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  XuanDengMains = PiecesUnder<XuanDengMain>(o, "Lamps");
  WarSceneController* ctrl = sceneCtrl.Get();
  if (ctrl) _generalItem = side == WarSide::Left ? ctrl->leftGeneral.Get() : ctrl->rightGeneral.Get();
  GeneralItem* g = _generalItem.Get();
  // Without a running battle and a general to circle, the lamps stand where they are, unbound.
  if (!Running(ctrl) || !g) return;
  // Stays off while the lamps burn; InitRoutine switches it on again when they end.
  g->isTrigger = false;
  // As a child of the general, the whole group moves along with him.
  o.SetParent(&g->GetObject(), true);
  if (randomDistance)
    ui::Sound::Instance().Magic89();
  else
    ui::Sound::Instance().Magic54();
  for (size_t i = 0; i < XuanDengMains.size(); ++i) {
    XuanDengMain* lamp = XuanDengMains[i].Get();
    if (!lamp) continue;
    const int id = static_cast<int>(i);
    // Binding comes first, so the lamp knows its battle and side before it is set up or shown.
    BindTo(*lamp, *this);
    lamp->Init(*this, id, id < 4 ? kInnerDistance : kOuterDistance);
    // The template shows only the even lamps. Level 2 switches on all of them, while level 1
    // leaves the odd ones hidden.
    if (level == 2) lamp->GetObject().SetActive(true);
  }
  // The swinging kind starts with the two rings moving against each other: the first four lamps go
  // outwards and the rest come inwards. The negative speed makes the angle in Update negative.
  if (randomDistance) {
    for (size_t i = 0; i < XuanDengMains.size(); ++i)
      if (XuanDengMain* lamp = XuanDengMains[i].Get()) {
        lamp->distance = i < 4 ? kInnerDistance : kOuterDistance;
        lamp->isIn = i >= 4;
      }
    speed = -200;
  }
  engine::Routines::Start(InitRoutine(level), this, Token());
}

// The effect reports its end after kReportFrames, yet the lamps go on circling and hitting for the
// frames of their level. The general is looked up again after the waits, since he may be gone by
// then.
engine::Routine XuanDeng::InitRoutine(int level) {
  co_await engine::WaitFrames(kReportFrames);
  ReportOver();
  co_await engine::WaitFrames(level == 2 ? kLevel2Frames : kLevel1Frames);
  if (GeneralItem* g = _generalItem.Get()) g->isTrigger = true;
  GetObject().SetActive(false);
}

// Needs a general: without one the lamps neither swing nor turn. Hidden lamps are moved too.
void XuanDeng::Update() {
  const WarSceneController* ctrl = sceneCtrl.Get();
  GeneralItem* g = _generalItem.Get();
  if (!Running(ctrl) || !g) return;
  if (randomDistance)
    for (auto& h : XuanDengMains) {
      XuanDengMain* lamp = h.Get();
      if (!lamp) continue;
      if (lamp->isIn) {
        // The swing counts frames, not seconds. The direction flips only after a limit has been
        // crossed, so a lamp may stand up to one step beyond minDistance or maxDistance before it
        // turns back.
        lamp->distance -= kSwingStep;
        if (lamp->distance < minDistance) lamp->isIn = false;
      } else {
        lamp->distance += kSwingStep;
        if (lamp->distance > maxDistance) lamp->isIn = true;
      }
    }
  // The turn, unlike the swing, follows the frame time: at speed -200 a frame of 0.02 seconds
  // turns by -4.
  const float angle = speed * engine::Time::deltaTime();
  for (auto& h : XuanDengMains)
    if (XuanDengMain* lamp = h.Get())
      ui::TransformEx::RotateAroundWithDistance(lamp->GetObject(), g->GetObject(), kUp, lamp->distance, angle);
}

// ---- gathering fire

void JiHuoZhuMain::Init(JiHuoZhu& master, bool final) {
  jiHuoZhu = &master;
  isFinal = final;
}

// The central pillar and the ring pillars all write the same ban in the master; a pillar whose
// master is gone does nothing.
void JiHuoZhuMain::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  if (JiHuoZhu* master = jiHuoZhu.Get()) HitFor(*this, master->isAttack, magic.Attack, true, other.GetObject());
}

// Sets up a chain: the lights glide together, the last one calls ShowMain, its routine shows the
// pillars, and Update then drives them outwards until the effect ends.
void JiHuoZhu::Init(Vec3 initPos) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  centerTran = o.Find("Center");
  lightTran.clear();
  if (Object* lights = o.Find("Lights"))
    for (int i = 0; i < lights->childCount(); ++i) lightTran.emplace_back(lights->child(i));
  if (Object* m = o.Find("Main")) mainGo = m->GetBehaviour<JiHuoZhuMain>();
  mainGos = PiecesUnder<JiHuoZhuMain>(o, "Pillars");
  if (JiHuoZhuMain* m = mainGo.Get()) {
    BindTo(*m, *this);
    m->Init(*this, false);
  }
  for (size_t i = 0; i < mainGos.size(); ++i)
    if (JiHuoZhuMain* m = mainGos[i].Get()) {
      BindTo(*m, *this);
      // Only the last pillar of the ring is marked final; the central one never is.
      m->Init(*this, i + 1 == mainGos.size());
    }
  ui::Sound::Instance().Magic102();
  // The tweens can outlast the effect, so their callbacks hold handles and look the objects up
  // again instead of keeping pointers.
  Handle<JiHuoZhu> self(this);
  for (size_t i = 0; i < lightTran.size(); ++i) {
    Object* light = lightTran[i].Get();
    if (!light) continue;
    const bool last = i + 1 == lightTran.size();
    Handle<Object> lightH(light);
    // All lights share one goal and one duration, so the last in the list can stand for the
    // arrival of all.
    engine::Tweens::MoveLocal(light, {0, 0.2f, 0}, kGatherSeconds).OnComplete([self, lightH, last] {
      if (Object* l = lightH.Get()) l->SetActive(false);
      // Only one light may start the next stage, or the routine would run once per light. A
      // cancelled effect does not start it at all.
      if (JiHuoZhu* j = self.Get(); j && last && !j->IsCancelled()) j->ShowMain();
    });
  }
  // With no lights there is no tween to call ShowMain, and the effect would never get to its end.
  if (lightTran.empty()) ShowMain();
}

void JiHuoZhu::ShowMain() { engine::Routines::Start(ShowMainRoutine(), this, Token()); }

// The central pillar stands alone for kFlareFrames and gives way to the ring. isMove comes last,
// so the radius starts to grow only once the ring is visible.
engine::Routine JiHuoZhu::ShowMainRoutine() {
  if (Object* m = ObjectOf(mainGo)) m->SetActive(true);
  co_await engine::WaitFrames(kFlareFrames);
  ui::Sound::Instance().Magic102B();
  if (Object* m = ObjectOf(mainGo)) m->SetActive(false);
  for (auto& h : mainGos)
    if (Object* p = ObjectOf(h)) p->SetActive(true);
  isMove = true;
}

void JiHuoZhu::Update() {
  if (!isMove || !Running(sceneCtrl.Get())) return;
  // The radius grows by a fixed step per frame, so the number of frames the spread takes does not
  // depend on the frame rate; only the turning uses the frame time.
  radius += kRadiusStep;
  if (radius >= kEndRadius) {
    // Cleared before Over, so that the end is reached once and no later frame moves the pillars.
    isMove = false;
    Over();
    return;
  }
  // Without a centre the pillars stand still, but the radius has already grown, so the effect
  // still ends on time.
  Object* centre = centerTran.Get();
  if (!centre) return;
  const float angle = speed * engine::Time::deltaTime();
  // All pillars get the same radius and angle, so the ring widens as a whole and keeps its even
  // spacing.
  for (auto& h : mainGos)
    if (Object* p = ObjectOf(h)) ui::TransformEx::RotateAroundWithDistance(*p, *centre, kUp, radius, angle);
}

// ---- fire ring

void BaMianHuoMain::Init(BaMianHuo& master, bool fire) {
  baMianHuo = &master;
  withFire = fire;
}

// The damage is read from the master at the moment of contact, unlike the lamps and pillars, which
// use their own. The ban is shared by the whole ring.
void BaMianHuoMain::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  if (BaMianHuo* master = baMianHuo.Get())
    HitFor(*this, master->isAttack, master->magic.Attack, withFire, other.GetObject());
}

// Flames and pieces are separate sets of children: the flames only show the animation, the pieces
// only make contact.
void BaMianHuo::Init(Vec3 initPos) {
  Object& o = GetObject();
  o.SetLocalPosition(initPos);
  BaMianHuoMains = PiecesUnder<BaMianHuoMain>(o, "Pieces");
  for (auto& h : BaMianHuoMains)
    if (BaMianHuoMain* p = h.Get()) {
      BindTo(*p, *this);
      p->Init(*this, true);
    }
  ui::Sound::Instance().Magic53();
  // Emptied first, so a second Init would not list the flames twice.
  mainAnim.clear();
  if (Object* flames = o.Find("Flames"))
    for (int i = 0; i < flames->childCount(); ++i)
      if (auto* a = flames->child(i)->GetBehaviour<ui::MagicAnimator>()) mainAnim.emplace_back(a);
  for (auto& h : mainAnim)
    if (ui::MagicAnimator* a = h.Get()) {
      a->SetFrames(ui::Bundle::LoadMagicAnim(mainIdx)->Wait);
      a->SpeedUp(kSpeedUp);
    }
  engine::Routines::Start(InitRoutine(), this, Token());
}

// The ring's life is a fixed number of frames; it does not wait for the flames' animation to end.
engine::Routine BaMianHuo::InitRoutine() {
  co_await engine::WaitFrames(kFlareFrames);
  Over();
}

// ---- gate

void ShengSiMen::Init(Vec3 initPos, int lvl) {
  // The gate keeps the x and y it is given but always stands at depth kDepth. targetPos, one unit
  // above its foot, is where the pulled soldiers end up.
  level = lvl;
  Object& o = GetObject();
  o.SetLocalPosition({initPos.x, initPos.y, kDepth});
  targetPos = {initPos.x, initPos.y + 1, kDepth};
  main1Anim = AnimAt(o, "Main1");
  main2Anim = AnimAt(o, "Main2");
  lightAnim = AnimAt(o, "Light");
  ui::Sound::Instance().Magic71();
  // Level 1 reaches 9 units, stays 80 frames after its report and hides the light; any other level
  // reaches 12, stays 130 frames and shows it.
  const bool first = level == 1;
  distance = first ? 9.0f : 12.0f;
  if (Object* light = ObjectOf(lightAnim)) light->SetActive(!first);
  engine::Routines::Start(InitRoutine(first ? 80 : 130), this, Token());
}

// The report comes early: the gate stays open and goes on pulling for closeFrames more.
engine::Routine ShengSiMen::InitRoutine(int closeFrames) {
  co_await engine::WaitFrames(kReportFrames);
  ReportOver();
  co_await engine::WaitFrames(closeFrames);
  GetObject().SetActive(false);
}

// Takes at most one soldier per kPullGap, the first in the pool's order that fits, not the
// nearest. The timer is reset only when one is taken, so with nobody in reach the gate looks again
// every frame and seizes the first to come near.
void ShengSiMen::Update() {
  WarSceneController* ctrl = sceneCtrl.Get();
  if (!Running(ctrl)) return;
  timeTick += engine::Time::deltaTime();
  if (timeTick < kPullGap) return;
  ui::Misc* misc = ui::Misc::Instance();
  if (!misc) return;
  const Vec3 gate = GetObject().position();
  // The pool is the enemy's: a gate of the left side pulls from the right force.
  const std::vector<Handle<Object>>& pool = side == WarSide::Left ? misc->rightForce : misc->leftForce;
  for (const Handle<Object>& h : pool) {
    Object* o = h.Get();
    auto* soldier = o ? o->GetBehaviour<WarScene::ForceItem>() : nullptr;
    if (!soldier || soldier->IsDeath()) continue;
    const Vec3 p = o->position();
    const float dx = p.x - gate.x, dy = p.y - gate.y, dz = p.z - gate.z;
    currentDistance = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Two limits apply: the full distance, which may equal the reach, and the offset along x,
    // which must stay below kMaxOffX. At level 1 a soldier 9 units away purely in depth is taken,
    // one at 9.1 is not.
    if (currentDistance > distance || std::fabs(dx) >= kMaxOffX) continue;
    // Marked before the pull begins, so that the next scan passes over a soldier who is already on
    // his way.
    soldier->state = campaign::ForceState::Death;
    // Time is distance over speed, so soldiers from far and near travel at about the same pace.
    Pull(*o, currentDistance / kPullSpeed);
    timeTick = 0;
    return;
  }
}

// The pull is bound to this battle: once its controller is gone (the next battle may place the soldier anew)
// the tween kills itself without moving him, and its end takes no troop. A pull that ends after the battle's end
// but before the hand-over runs his special death, which then takes no troop.
void ShengSiMen::Pull(Object& soldier, float seconds) {
  Handle<Object> who(&soldier);
  Handle<WarSceneController> battle = sceneCtrl;
  const Vec3 from = soldier.position(), to = targetPos;
  // The step function has to be able to kill its own tween, but the handle exists only once Run
  // has returned; the shared slot is captured first and filled afterwards.
  auto tween = std::make_shared<engine::TweenHandle>();
  *tween = engine::Tweens::Run(&soldier, seconds, [battle, from, to, tween](Object& o, float t) {
    if (!battle.Get()) {
      tween->Kill();
      return;
    }
    // A straight line between two points fixed at the start: t 0 is where he stood, 0.5 halfway, 1
    // the target. Each step sets the position outright, so other movement of the soldier in
    // between is overwritten.
    o.SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t});
  });
  tween->OnComplete([who, battle] {
    Object* o = who.Get();
    auto* f = o ? o->GetBehaviour<WarScene::ForceItem>() : nullptr;
    // A soldier who is gone or was switched off during the pull gets no special death from here.
    if (!f || !battle.Get() || !o->activeSelf()) return;
    // The gate marked him dead when it took him; his special death still has to run.
    f->state = campaign::ForceState::Wait;
    f->SpecialDeath();
  });
}

// ---- barricades

void JuLuMa::Init(Vec3 initPos) { GetObject().SetLocalPosition(initPos); }

// Each barricade keeps a ban of its own, so several of them do not share one as the pieces of a
// ring do. The damage is the fixed kDamage, without fire.
void JuLuMa::OnContactEnter(engine::ContactShape&, engine::ContactShape& other) {
  if (GetObject().activeInHierarchy())
    isAttack = MagicDamage(sceneCtrl, side, other.GetObject(), isAttack, kDamage, true, false).generalBan;
}

// Gives n places in two rows, at x 34 and 35, mirrored for the other side by the sign s. Zero or
// less gives none.
std::vector<Vec3> BarricadePlaces(int n, float s) {
  static constexpr float kShort[] = {6, 4, 2, 0, -2, -4, -6, 7, 5, 3, 1, -1, -3, -5, -7};
  std::vector<Vec3> out;
  for (int k = 0; k < n; ++k) {
    if (n < 16) {
      if (k >= 15) break;
      // Below 16 the places come from the table: the first seven are the front row at even z from
      // 6 to -6, the other eight stand behind in the gaps at odd z from 7 to -7. So 7 fills the
      // front row exactly and 15 fills both.
      out.push_back({(k < 7 ? 34.0f : 35.0f) * s, 0, kShort[k]});
    } else {
      // From 16 on the rows are not staggered; each starts at z 8 and goes down by 1. For 34 each
      // row has 17 places, from 8 to -8. With an odd n the second row gets the extra one.
      const int row = n / 2;
      const bool first = k < row;
      out.push_back({(first ? 34.0f : 35.0f) * s, 0, 8.0f - static_cast<float>(first ? k : k - row)});
    }
  }
  return out;
}

namespace {

// The cast is taken by value, so it lives in the routine and is still there after the wait.
engine::Routine BarricadeLine(WaveCast cast) {
  constexpr int kStandFrames = 20;
  if (!cast.isPassive)
    if (WarSceneController* scene = cast.Scene()) scene->SetBackCamera({33.0f * cast.Sign(), 0, 0});
  const std::vector<Vec3> places = BarricadePlaces(cast.Count(), cast.Sign());
  for (size_t k = 0; k < places.size(); ++k)
    if (JuLuMa* b = cast.Activate<JuLuMa>(static_cast<int>(k))) b->Init(places[k]);
  // This wait is how long the cast counts as running; the barricades are not hidden here
  // afterwards.
  co_await engine::WaitFrames(kStandFrames);
  // Every piece is marked over before the dispatcher checks, so the check finds the whole line
  // finished.
  for (const Handle<SkillItem>& h : cast.Pieces())
    if (SkillItem* p = h.Get()) p->isOver = true;
  if (cast.Scene())
    if (SkillController* d = cast.Dispatcher()) d->CheckSkillOver(cast.side, cast.isPassive);
}

// ---- placement

template <class T>
T* PlaceOne(SkillController& ctrl, Object& prefab, WarSide side, int idx, bool isPassive) {
  // Gives null when the copied template carries another class than T; the placing functions then
  // stop without moving the camera.
  Object* go = ctrl.InstantiateMagic(prefab, side, isPassive, idx);
  return dynamic_cast<T*>(ctrl.Place(*go, side));
}

// A passive cast leaves the camera where it is.
void NearCamera(SkillController& ctrl, bool isPassive, Vec3 at) {
  if (isPassive) return;
  if (WarSceneController* sc = ctrl.sceneCtrl.Get()) sc->SetNearCamera(at);
}

void PlaceFireRing(SkillController& ctrl, WarSide side, int idx, bool isPassive, int /*script*/) {
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  auto* ring = PlaceOne<BaMianHuo>(ctrl, *prefab, side, idx, isPassive);
  if (!ring) return;
  const Vec3 at = ctrl.GetMinePos(side);
  NearCamera(ctrl, isPassive, at);
  ring->Init(at);
}

// `First` is the script number that means level 1; the other script registered for the same
// handler gives level 2. With 549, script 549 gives 1 and 569 gives 2.
template <int First>
void PlaceLamps(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  auto* lamps = PlaceOne<XuanDeng>(ctrl, *prefab, side, idx, isPassive);
  if (!lamps) return;
  const Vec3 at = ctrl.GetMinePos(side);
  NearCamera(ctrl, isPassive, at);
  lamps->Init(at, script == First ? 1 : 2);
  // Marked over from the start, although the lamps go on burning until their routine hides them.
  lamps->isOver = true;
}

// Script 566 opens the level 1 gate, 589 the level 2 one.
void PlaceGate(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  auto* gate = PlaceOne<ShengSiMen>(ctrl, *prefab, side, idx, isPassive);
  if (!gate) return;
  const Vec3 at = ctrl.GetOneMagicCenter(side);
  NearCamera(ctrl, isPassive, at);
  gate->Init(at, script == 566 ? 1 : 2);
}

void PlaceGatheringFire(SkillController& ctrl, WarSide side, int idx, bool isPassive, int /*script*/) {
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  auto* fire = PlaceOne<JiHuoZhu>(ctrl, *prefab, side, idx, isPassive);
  if (!fire) return;
  const Vec3 at = ctrl.GetOneMagicCenter(side);
  // An active cast uses the front camera here, not the near one of the other single effects.
  if (!isPassive)
    if (WarSceneController* sc = ctrl.sceneCtrl.Get()) sc->SetFrontCamera(at);
  fire->Init(at);
}

// ---- templates

// Eight lamps around the caster, the first four near him; at level 1 only every other lamp is shown.
template <bool Swinging>
void BuildLamps(Object& o, int number) {
  constexpr int kLamps = 8;
  // The flag is set on the template, because Init reads it to choose the sound, the speed and the
  // swing.
  o.AddBehaviour<XuanDeng>()->randomDistance = Swinging;
  Object* lamps = Object::Create("Lamps", &o);
  for (int i = 0; i < kLamps; ++i) {
    Object* lamp = Object::Create("Lamp" + std::to_string(i), lamps);
    const float d = i < 4 ? XuanDeng::kInnerDistance : XuanDeng::kOuterDistance;
    // Each ring has four lamps a quarter turn apart, and the outer ring is turned by 0.785, an
    // eighth of a turn. Lamp 5 has i % 4 = 1, so it stands at 90 + 45 = 135 degrees. The even
    // lamps shown at level 1 are thus an opposite pair in each ring.
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i % 4) / 4 + (i < 4 ? 0 : 0.785f);
    // The lamp circles at the general's own height; its flame is drawn above it.
    lamp->SetLocalPosition({d * std::cos(a), 0, d * std::sin(a)});
    lamp->AddBehaviour<XuanDengMain>();
    lamp->AddBehaviour<engine::ContactShape>()->SetCircle(0.4f);
    EffectTemplates::AddImage(*lamp, "Fire", number, 0)->SetLocalPosition({0, 1, 0});
    lamp->SetActive(i % 2 == 0);
  }
}

void BuildFireRing(Object& o) {
  constexpr int kSides = 8;
  constexpr float kRing = 1.5f;
  o.AddBehaviour<BaMianHuo>();
  // Init looks the folders up by these names; under another name the ring would have no flames or
  // no contacts.
  Object* flames = Object::Create("Flames", &o);
  Object* pieces = Object::Create("Pieces", &o);
  for (int i = 0; i < kSides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    const Vec3 at{kRing * std::cos(a), 0, kRing * std::sin(a)};
    EffectTemplates::AddImage(*flames, "Flame" + std::to_string(i), 53, 0)->SetLocalPosition({at.x, 0.6f, at.z});
    Object* piece = Object::Create("Piece" + std::to_string(i), pieces);
    piece->SetLocalPosition(at);
    piece->AddBehaviour<BaMianHuoMain>();
    piece->AddBehaviour<engine::ContactShape>()->SetCircle(0.8f);
  }
}

// The centre, four lights starting around it, the hidden central pillar and eight hidden pillars on a ring of
// 0.2 around the centre.
void BuildGatheringFire(Object& o) {
  // Every light starts 3 out and at height 2. Its way to the meeting point at height 0.2 is the
  // root of 9 + 3.24, about 3.5, the same for all four, so they close in evenly.
  constexpr int kLights = 4, kPillars = 8;
  o.AddBehaviour<JiHuoZhu>();
  Object::Create("Center", &o);
  Object* lights = Object::Create("Lights", &o);
  for (int i = 0; i < kLights; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kLights;
    EffectTemplates::AddImage(*lights, "Light" + std::to_string(i), 102, 0)
        ->SetLocalPosition({3 * std::cos(a), 2, 3 * std::sin(a)});
  }
  Object* main = Object::Create("Main", &o);
  main->AddBehaviour<JiHuoZhuMain>();
  main->AddBehaviour<engine::ContactShape>()->SetCircle(1.2f);
  EffectTemplates::AddImage(*main, "Image", 102, 1)->SetLocalPosition({0, 1, 0});
  // Hidden, and so harmless, until ShowMainRoutine switches it on; the same goes for the ring
  // pillars below.
  main->SetActive(false);
  Object* pillars = Object::Create("Pillars", &o);
  for (int i = 0; i < kPillars; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPillars;
    Object* p = Object::Create("Pillar" + std::to_string(i), pillars);
    p->SetLocalPosition({0.2f * std::cos(a), 0, 0.2f * std::sin(a)});
    p->AddBehaviour<JiHuoZhuMain>();
    p->AddBehaviour<engine::ContactShape>()->SetCircle(0.6f);
    EffectTemplates::AddImage(*p, "Image", 102, 2)->SetLocalPosition({0, 1, 0});
    p->SetActive(false);
  }
}

// There is no contact shape: the gate finds its soldiers by distance in Update. The small depth
// offsets keep the three images from lying in one plane.
void BuildGate(Object& o) {
  o.AddBehaviour<ShengSiMen>();
  EffectTemplates::AddImage(o, "Main1", 71, 0)->SetLocalPosition({0, 1.5f, 0});
  EffectTemplates::AddImage(o, "Main2", 71, 1)->SetLocalPosition({0, 1.5f, 0.1f});
  EffectTemplates::AddImage(o, "Light", 71, 2, false)->SetLocalPosition({0, 1.5f, -0.1f});
}

// Script and contact shape sit on the same object, so a barricade needs no pieces and no master.
void BuildBarricade(Object& o) {
  o.AddBehaviour<JuLuMa>();
  o.AddBehaviour<engine::ContactShape>()->SetCircle(0.6f);
  EffectTemplates::AddImage(o, "Image0", 12, 0)->SetLocalPosition({0, 0.5f, 0});
}

}  // namespace

void Set12(SkillController& ctrl, WarSide side, int idx, bool isPassive, int script) {
  // The scripts and counts are listed in the same order: 513 has 7 barricades, 527 has 15 and 539
  // has 34, which are just the numbers that fill the rows of BarricadePlaces.
  WaveCast cast(ctrl, side, idx, isPassive, script, {513, 527, 539}, {7, 15, 34});
  if (cast.Count() > 0) StartWaves(ctrl, BarricadeLine(std::move(cast)));
}

// In each pair the script comes first and the skill number second. The handlers fetch their
// template by that skill number, so each one used here also needs its AddTemplate line.
void RegisterLastingAreas(SkillTable& table) {
  table.AddHandler({{513, 12}, {527, 12}, {539, 12}}, Set12);
  table.AddHandler({{556, 53}, {568, 53}}, PlaceFireRing);
  table.AddHandler({{549, 54}, {569, 54}}, PlaceLamps<549>);
  table.AddHandler({{571, 89}, {591, 89}}, PlaceLamps<571>);
  table.AddHandler({{566, 71}, {589, 71}}, PlaceGate);
  table.AddHandler({{607, 102}}, PlaceGatheringFire);
  table.AddTemplate(12, BuildBarricade);
  table.AddTemplate(53, BuildFireRing);
  // Wrapped in a lambda because the lamp builder also needs the image number, which a template
  // function does not receive.
  table.AddTemplate(54, [](Object& o) { BuildLamps<false>(o, 54); });
  table.AddTemplate(89, [](Object& o) { BuildLamps<true>(o, 89); });
  table.AddTemplate(71, BuildGate);
  table.AddTemplate(102, BuildGatheringFire);
}

}  // namespace skills
