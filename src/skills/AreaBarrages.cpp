// Area barrages: the trigram array, quaking earth and sword wheels, their placement and their templates.
#include "skills/AreaBarrages.h"

#include <algorithm>
#include <cstdio>

#include "battle/ForceItem.h"
#include "battle/WarScene.h"
#include "engine/Camera.h"
#include "engine/ContactShape.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "skills/EffectParts.h"
#include "skills/EffectTemplates.h"
#include "skills/MagicDamage.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Misc.h"

namespace skills {

using campaign::WarSide;
using engine::Handle;
using engine::Object;
using engine::Vec3;

namespace {

// Must run before a piece can touch anything, because HitWithBan takes the battle, the side and
// the attack value from the piece and not from its master.
void Bind(const SkillItem& master, SkillItem& piece) {
  piece.InitSkill(master.sceneCtrl, master.side, master.isPassive, master.magicIdx);
}

// Accepts null so that the result of Find can be passed straight in; a missing child and a child
// without an animator both give null.
ui::MagicAnimator* AnimOf(Object* o) { return o ? o->GetBehaviour<ui::MagicAnimator>() : nullptr; }

// A hit with the cast's shared ban on the enemy general.
void HitWithBan(const SkillItem& piece, bool* ban, Object& other, bool withFire) {
  // A piece whose master is gone uses this local flag. It starts true, so such a hit is made with
  // the ban already on, and its new value is dropped after the call.
  bool orphan = true;
  // The flag goes in as the current ban and is overwritten with the returned one, which carries
  // the ban from one piece's hit to the next.
  bool* b = ban ? ban : &orphan;
  *b = MagicDamage(piece.sceneCtrl, piece.side, other, *b, piece.magic.Attack, true, withFire).generalBan;
}

}  // namespace

// ---- trigram array

void BaGuaQiZhenMain::Init(BaGuaQiZhen& master, bool final) {
  baGuaQiZhen = &master;
  isFinal = final;
  mainGo = GetObject().Find("Main");
  explosionGo = GetObject().Find("Explosion");
}

void BaGuaQiZhenMain::OnContactEnter(engine::ContactShape& /*self*/, engine::ContactShape& other) {
  BaGuaQiZhen* m = baGuaQiZhen.Get();
  HitWithBan(*this, m ? &m->isAttack : nullptr, other.GetObject(), true);
}

// The master itself is not moved here. Its images are shifted and its pieces placed by initPos in
// its local space, and then InitRoutine starts the chain: images rise, rings grow, pieces fall,
// and the last explosion ends the effect.
void BaGuaQiZhen::Init(Vec3 initPos) {
  Object& o = GetObject();
  mainSprite = o.Find("Main");
  light1Sprite = o.Find("Light1");
  light2Sprite = o.Find("Light2");
  light3Sprite = o.Find("Light3");
  light4Sprite = o.Find("Light4");
  mainAnim.clear();
  // Takes as many array images as the template has, found by name prefix, so more can be added
  // without touching this code.
  for (int k = 0; k < o.childCount(); ++k)
    if (o.child(k)->name().starts_with("Array")) mainAnim.emplace_back(AnimOf(o.child(k)));
  if (Object* pieces = o.Find("Pieces")) downGo = pieces->Find("Down");

  // Adds to the child's own position, which keeps any offset the template gave it.
  auto shift = [initPos](Object* c) {
    if (c) c->SetLocalPosition(c->localPosition() + initPos);
  };
  for (const Handle<Object>& h : {mainSprite, light1Sprite, light2Sprite, light3Sprite, light4Sprite}) shift(h.Get());
  for (const Handle<ui::MagicAnimator>& a : mainAnim)
    if (ui::MagicAnimator* anim = a.Get()) shift(&anim->GetObject());

  for (int i = 0; i < kPieces; ++i) {
    // Without a template a bare object stands in. It has no picture or contact shape, but it still
    // falls and counts, so the effect reaches its end.
    Object* copy = downGo.Get() ? Object::Instantiate(*downGo.Get(), &o) : Object::Create("Down", &o);
    copy->SetActive(false);
    const float rx = engine::Random::Range(-kSpread, kSpread);
    const float rz = engine::Random::Range(-kSpread, kSpread);
    // Pieces scatter within 3 units of the aim point in x and z, while the height is the fixed
    // kPieceY and ignores initPos.y.
    copy->SetLocalPosition({initPos.x + rx, kPieceY, initPos.z + rz});
    BaGuaQiZhenMain* piece = copy->GetBehaviour<BaGuaQiZhenMain>();
    if (!piece) piece = copy->AddBehaviour<BaGuaQiZhenMain>();
    baGuaQiZhenMains.emplace_back(piece);
    Bind(*this, *piece);
    // The piece at index 49 is the final one, and its explosion ends the whole effect.
    piece->Init(*this, i == kPieces - 1);
  }
  engine::Routines::Start(InitRoutine(), this, Token());
}

engine::Routine BaGuaQiZhen::InitRoutine() {
  ui::Sound::Instance().Magic80();
  co_await engine::WaitFrames(kShowFrames);
  if (Object* m = mainSprite.Get()) m->SetActive(false);
  for (const Handle<ui::MagicAnimator>& a : mainAnim)
    if (ui::MagicAnimator* anim = a.Get()) {
      anim->GetObject().SetActive(true);
      anim->Show(nullptr, false);
    }
  co_await engine::WaitFrames(kPlayFrames);
  // The callbacks hold handles instead of pointers, since the master or an image may be destroyed
  // before a tween completes.
  Handle<BaGuaQiZhen> self(this);
  bool any = false;
  for (const Handle<ui::MagicAnimator>& a : mainAnim) {
    ui::MagicAnimator* anim = a.Get();
    if (!anim) continue;
    any = true;
    Handle<Object> image(&anim->GetObject());
    engine::Tweens::MoveAxis(image.Get(), engine::Axis::Y, kRiseY, kRiseSeconds).OnComplete([self, image] {
      if (Object* i = image.Get()) i->SetActive(false);
      if (BaGuaQiZhen* m = self.Get()) m->Risen();
    });
  }
  // A template without array images goes straight on to the rings.
  if (!any) Risen();
}

// Called by each array image that finishes rising, or directly by InitRoutine when there is none.
void BaGuaQiZhen::Risen() {
  // The rings and the rain start once, at the first image's rise, however many images the array has.
  if (lightsStarted_) return;
  lightsStarted_ = true;
  Object* light1 = light1Sprite.Get();
  // A missing first light skips its 0.2 second move, and the chain goes on with the rings.
  if (!light1) {
    LightUp();
    return;
  }
  light1->SetActive(true);
  Handle<BaGuaQiZhen> self(this);
  engine::Tweens::MoveAxis(light1, engine::Axis::Y, kLightY, kLightSeconds).OnComplete([self] {
    if (BaGuaQiZhen* m = self.Get()) m->LightUp();
  });
}

// Starts the three rings together, but only the second light's tween leads on to ShowDown. It is
// the longest, 0.4 seconds against 0.3 and 0.2, so the other two are full size before DownRoutine
// hides them.
void BaGuaQiZhen::LightUp() {
  if (Object* l1 = light1Sprite.Get()) l1->SetActive(false);
  Handle<BaGuaQiZhen> self(this);
  auto down = [self] {
    if (BaGuaQiZhen* m = self.Get()) m->ShowDown();
  };
  if (Object* l2 = light2Sprite.Get()) {
    l2->SetActive(true);
    engine::Tweens::Scale(l2, 4, 0.4f).OnComplete(down);
  } else {
    down();
  }
  if (Object* l3 = light3Sprite.Get()) {
    l3->SetActive(true);
    engine::Tweens::Scale(l3, 3, 0.3f);
  }
  if (Object* l4 = light4Sprite.Get()) {
    l4->SetActive(true);
    engine::Tweens::Scale(l4, 2, 0.2f);
  }
}

void BaGuaQiZhen::ShowDown() {
  // A tween can complete after the master was switched off; no new routine is started then.
  if (!GetObject().activeInHierarchy()) return;
  engine::Routines::Start(DownRoutine(), this, Token());
}

// Releases one piece per frame in list order, so 50 pieces take about 50 frames. All fall for the
// same time, which makes the final piece, released last, also the last to land.
engine::Routine BaGuaQiZhen::DownRoutine() {
  for (const Handle<Object>& h : {light2Sprite, light3Sprite, light4Sprite})
    if (Object* l = h.Get()) l->SetActive(false);
  Handle<BaGuaQiZhen> self(this);
  for (const Handle<BaGuaQiZhenMain>& h : baGuaQiZhenMains) {
    if (BaGuaQiZhenMain* p = h.Get()) {
      // Switched on at the start of the fall, so the piece can already hit on its way down from 5
      // to -1.
      p->GetObject().SetActive(true);
      Handle<BaGuaQiZhenMain> piece(p);
      engine::Tweens::MoveAxis(&p->GetObject(), engine::Axis::Y, kFallY, kFallSeconds).OnComplete([self, piece] {
        BaGuaQiZhen* m = self.Get();
        BaGuaQiZhenMain* landed = piece.Get();
        if (m && landed) m->ShowExplosion(*landed);
      });
    }
    co_await engine::WaitFrames(1);
  }
}

void BaGuaQiZhen::ShowExplosion(BaGuaQiZhenMain& piece) {
  if (!GetObject().activeInHierarchy()) return;
  engine::Routines::Start(ExplosionRoutine(&piece), this, Token());
}

// Takes a handle by value because the piece may vanish during the wait; it is looked up again
// afterwards.
engine::Routine BaGuaQiZhen::ExplosionRoutine(Handle<BaGuaQiZhenMain> piece) {
  if (BaGuaQiZhenMain* p = piece.Get()) {
    if (Object* m = p->mainGo.Get()) m->SetActive(false);
    if (Object* e = p->explosionGo.Get()) e->SetActive(true);
  }
  co_await engine::WaitFrames(kExplosionFrames);
  BaGuaQiZhenMain* p = piece.Get();
  // The final piece ends the effect through the master and is not hidden separately. The others
  // just switch themselves off.
  if (p && p->isFinal) {
    SkillItem::Over();
    co_return;
  }
  if (p) p->GetObject().SetActive(false);
}

// ---- quaking earth

void DaDiKuangXiaoMain::Init(Vec3 initPos, DaDiKuangXiao& master, bool final) {
  daDiKuangXiao = &master;
  isFinal = final;
  GetObject().SetLocalPosition(initPos);
  smokeGo = GetObject().Find("Smoke");
  // An animator that is already set is kept; otherwise it comes from the Main child. Its frames
  // are then replaced by the set that mainUpIdx names.
  if (!mainAnim.Get()) mainAnim = AnimOf(GetObject().Find("Main"));
  if (ui::MagicAnimator* a = mainAnim.Get()) a->SetFrames(ui::Bundle::LoadMagicAnim(mainUpIdx)->Wait);
}

void DaDiKuangXiaoMain::CheckTrigger(Object& other) {
  // Contacts made while just the smoke shows are ignored. A target already inside is still hit
  // once isUp turns true, because OnContactStay comes through here too.
  if (!isUp) return;
  DaDiKuangXiao* m = daDiKuangXiao.Get();
  HitWithBan(*this, m ? &m->isAttack : nullptr, other, false);
}

std::vector<int> DaDiKuangXiao::GroupSizes(int num) {
  if (num <= 0) return {};
  const int groups = std::max(1, num / kGroupSize);
  std::vector<int> sizes(static_cast<size_t>(groups), kGroupSize);
  // The division rounds down and the rest joins the last group: 12 gives two groups, 5 and 12 - 5
  // = 7. A count of 3 gives one group of 3, and 50 gives ten groups of 5.
  sizes.back() = num - kGroupSize * (groups - 1);
  return sizes;
}

void DaDiKuangXiao::Init(int num) {
  if (WarScene::WarSceneController* c = sceneCtrl.Get())
    if (engine::Camera* cam = c->warCamera.Get())
      shake = engine::Tweens::ShakePosition(&cam->GetObject(), kShakeSeconds, kShakeStrength, 10, 90.0f, true);
  if (!stoneGo.Get())
    if (Object* pieces = GetObject().Find("Pieces")) stoneGo = pieces->Find("Stone");
  if (num <= 0) {
    // No stone would ever end the effect.
    Over();
    return;
  }
  engine::Routines::Start(InitRoutine(num), this, Token());
}

// Creates all stones switched off, then raises them group by group. With 50 stones that is 50 * 2
// = 100 frames for the stones and 9 * 13 = 117 for the gaps, 217 in all.
engine::Routine DaDiKuangXiao::InitRoutine(int num) {
  std::vector<Handle<DaDiKuangXiaoMain>> stones;
  for (int i = 0; i < num; ++i) {
    Object* copy =
        stoneGo.Get() ? Object::Instantiate(*stoneGo.Get(), &GetObject()) : Object::Create("Stone", &GetObject());
    copy->SetActive(false);
    DaDiKuangXiaoMain* s = copy->GetBehaviour<DaDiKuangXiaoMain>();
    if (!s) s = copy->AddBehaviour<DaDiKuangXiaoMain>();
    stones.emplace_back(s);
  }
  const std::vector<int> sizes = GroupSizes(num);
  const int groups = static_cast<int>(sizes.size());
  // Runs on across the groups while k restarts in each, so the third stone of the second group is
  // stones[7].
  int next = 0;
  for (int j = 0; j < groups; ++j) {
    Vec3 c{};
    WarScene::WarSceneController* ctrl = sceneCtrl.Get();
    if (ctrl) {
      // The centre is asked for again for each group, so the quake follows the enemy as he moves
      // or thins out. Without a controller or a centre the group falls at the local origin.
      std::vector<Vec3> centers = ctrl->GetMagicCenter(EnemySide(), 1);
      if (!centers.empty()) c = centers.front();
      // The camera moves once, for the first group of an active cast, and stays there for the
      // later groups.
      if (j == 0 && !isPassive) ctrl->SetFrontCamera(c);
    }
    ui::Sound::Instance().Magic38();
    for (int k = 0; k < sizes[static_cast<size_t>(j)]; ++k, ++next) {
      Vec3 p = c;
      // The first stone of a group lands exactly on the centre; the others scatter within 4 units
      // of it in x and z.
      if (k > 0) {
        const float rx = engine::Random::Range(-kSpread, kSpread);
        const float rz = engine::Random::Range(-kSpread, kSpread);
        p = {c.x + rx, c.y, c.z + rz};
      }
      DaDiKuangXiaoMain* s = stones[static_cast<size_t>(next)].Get();
      if (s) {
        Bind(*this, *s);
        s->Init(p, *this, next == num - 1);
        s->GetObject().SetActive(true);
      }
      co_await engine::WaitFrames(kStoneFrames);
      // Looked up again because the stone may have been destroyed during the wait.
      s = stones[static_cast<size_t>(next)].Get();
      if (!s) continue;
      s->isUp = true;
      if (ui::MagicAnimator* a = s->mainAnim.Get()) {
        a->GetObject().SetActive(true);
        Handle<DaDiKuangXiao> self(this);
        Handle<DaDiKuangXiaoMain> stone(s);
        a->Show(
            [self, stone] {
              DaDiKuangXiao* m = self.Get();
              DaDiKuangXiaoMain* st = stone.Get();
              if (m && st) m->StoneUp(*st);
            },
            false);
      } else {
        // A stone without an animator has no end callback, so it is finished at once and a final
        // one can still end the effect.
        StoneUp(*s);
      }
    }
    // After the last group the routine leaves the end to the final stone's animation, through
    // StoneUp.
    if (j == groups - 1) co_return;
    // Between groups the quake stops early once no enemy soldier is alive, instead of raising
    // stones over an empty field.
    if (!HasForce()) {
      Over();
      co_return;
    }
    co_await engine::WaitFrames(kGroupGapFrames);
  }
}

void DaDiKuangXiao::StoneUp(DaDiKuangXiaoMain& stone) {
  if (Object* smoke = stone.smokeGo.Get()) smoke->SetActive(false);
  stone.GetObject().SetActive(false);
  // The isOver check keeps the end from being reported a second time.
  if (stone.isFinal && !isOver) Over();
}

bool DaDiKuangXiao::HasForce() const {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return false;
  // The pool is chosen by the side being attacked. Emptied handles and dead soldiers in it are
  // passed over, and without a hub the answer is false.
  const auto& pool = EnemySide() == WarSide::Right ? hub->rightForce : hub->leftForce;
  for (const Handle<Object>& h : pool) {
    Object* o = h.Get();
    if (!o) continue;
    if (auto* f = o->GetBehaviour<WarScene::ForceItem>(); f && !f->IsDeath()) return true;
  }
  return false;
}

// May be called repeatedly: the handle is cleared after the kill, and both Over and OnDisable come
// through here.
void DaDiKuangXiao::StopShake() {
  if (shake.IsActive()) shake.Kill();
  shake = {};
}

void DaDiKuangXiao::Over() {
  StopShake();
  SkillItem::Over();
}

void DaDiKuangXiao::OnDisable() {
  // Switched off from outside as well: the shake never outlives its effect.
  StopShake();
  SkillItem::OnDisable();
}

// ---- sword wheels

const std::array<Vec3, JianLunWu::kWheels> JianLunWu::kTargets = {{
    {1.7f, -1, 1.5f},
    {-1.7f, -1, 1.5f},
    {-1.7f, -1, -1.5f},
    {1.7f, -1, -1.5f},
    {1.7f, -1, 4},
    {4, -1, 3.5f},
    {6, -1, 1.5f},
    {-1.7f, -1, 4},
    {-4, -1, 3.5f},
    {-6, -1, 1.5f},
    {1.7f, -1, -4},
    {4, -1, -3.5f},
    {6, -1, -1.5f},
    {-1.7f, -1, -4},
    {-4, -1, -3.5f},
    {-6, -1, -1.5f},
}};

// Each wheel gets its own frame set name, from 48001 for index 0 to 48016 for index 15. Five
// digits and the terminator fit the 8 byte buffer.
JianLunWu::JianLunWu() : targetPos(kTargets.begin(), kTargets.end()) {
  for (int i = 0; i < kWheels; ++i) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "48%03d", i + 1);
    mainIdx[static_cast<size_t>(i)] = buf;
  }
}

void JianLunWu::Init(Vec3 initPos) {
  Object& o = GetObject();
  // Here the master itself moves to the aim point, so the wheels' targets can stay fixed local
  // offsets.
  o.SetLocalPosition(initPos);
  ui::Sound::Instance().Magic95();
  mainAnims.clear();
  jianLunWuMains.clear();
  for (int i = 0; i < kWheels; ++i) {
    Object* wheel = o.Find("Wheel" + std::to_string(i));
    // An entry is added even when the wheel or its hit part is missing, so both lists hold 16
    // entries and the index is the wheel number.
    mainAnims.emplace_back(AnimOf(wheel));
    JianLunWuMain* hit = nullptr;
    if (wheel)
      if (Object* h = wheel->Find("Hit")) hit = h->GetBehaviour<JianLunWuMain>();
    jianLunWuMains.emplace_back(hit);
  }
  for (const Handle<JianLunWuMain>& h : jianLunWuMains)
    if (JianLunWuMain* hit = h.Get()) {
      Bind(*this, *hit);
      hit->Init(*this);
    }
  for (int i = 0; i < kWheels; ++i)
    if (ui::MagicAnimator* a = mainAnims[static_cast<size_t>(i)].Get()) {
      a->SetFrames(ui::Bundle::LoadMagicAnim(mainIdx[static_cast<size_t>(i)])->Wait);
      a->SpeedUp(kSpeedUp);
    }
  engine::Routines::Start(InitRoutine(), this, Token());
}

// Sends the four inner wheels to their spots and starts the second phase when the last of them
// arrives.
engine::Routine JianLunWu::InitRoutine() {
  co_await engine::WaitFrames(kStartFrames);
  Handle<JianLunWu> self(this);
  innerDone_ = 0;
  int moving = 0;
  for (int i = 0; i < kInner; ++i) {
    ui::MagicAnimator* a = mainAnims[static_cast<size_t>(i)].Get();
    if (!a) continue;
    ++moving;
    engine::Tweens::MoveLocal(&a->GetObject(), targetPos[static_cast<size_t>(i)], kInnerSeconds).OnComplete([self] {
      JianLunWu* m = self.Get();
      if (m && ++m->innerDone_ == kInner) m->ShowMore();
    });
  }
  // Missing wheels count as arrived: with three present the counter starts at 1, and their three
  // callbacks bring it to 4. This line has to run before the first tween completes, or that
  // arrival would be overwritten.
  innerDone_ = kInner - moving;
  if (moving == 0) ShowMore();
}

void JianLunWu::ShowMore() {
  if (!GetObject().activeInHierarchy()) return;
  engine::Routines::Start(MoreRoutine(), this, Token());
}

engine::Routine JianLunWu::MoreRoutine() {
  // Hits count from here on, so the inner wheels already strike during the hold, before the outer
  // ones appear.
  isBegin = true;
  for (int i = kInner; i < kWheels; ++i) {
    ui::MagicAnimator* a = mainAnims[static_cast<size_t>(i)].Get();
    // Each inner wheel is the start of three outer ones: 4 to 6 begin at wheel 0, 7 to 9 at 1, 10
    // to 12 at 2 and 13 to 15 at 3.
    ui::MagicAnimator* from = mainAnims[static_cast<size_t>(SourceOf(i))].Get();
    if (a && from) a->GetObject().SetLocalPosition(from->GetObject().localPosition());
  }
  co_await engine::WaitFrames(kHoldFrames);
  // Swaps the rings in one step: the inner wheels go off and the outer ones come on at the same
  // spots.
  for (int i = 0; i < kWheels; ++i)
    if (ui::MagicAnimator* a = mainAnims[static_cast<size_t>(i)].Get()) a->GetObject().SetActive(i >= kInner);
  Handle<JianLunWu> self(this);
  for (int i = kInner; i < kWheels; ++i) {
    ui::MagicAnimator* a = mainAnims[static_cast<size_t>(i)].Get();
    if (!a) {
      // A missing wheel reports at once, so the effect still ends when the last wheel is the one
      // absent.
      Over(i);
      continue;
    }
    engine::Tweens::MoveLocal(&a->GetObject(), targetPos[static_cast<size_t>(i)], kOuterSeconds).OnComplete([self, i] {
      if (JianLunWu* m = self.Get()) m->Over(i);
    });
  }
}

void JianLunWu::Over(int id) {
  // Every outer wheel reports here, but only index 15 ends the effect. The outer tweens share one
  // duration and that wheel's starts last.
  if (id + 1 != kWheels || !GetObject().activeInHierarchy()) return;
  SkillItem::Over();
}

void JianLunWuMain::CheckTrigger(Object& other) {
  JianLunWu* m = jianLunWu.Get();
  if (!m || !m->isBegin) return;
  HitWithBan(*this, &m->isAttack, other, false);
}

// ---- placement and templates

namespace {

template <class Master>
Master* PlaceMaster(SkillController& ctrl, WarSide side, int idx, bool isPassive) {
  // Null tells the caller to skip Init, either because the prefab is missing or because it does
  // not carry the expected master.
  Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return nullptr;
  Object* go = ctrl.InstantiateMagic(*prefab, side, isPassive, idx);
  if (!go->GetBehaviour<Master>()) return nullptr;
  ctrl.Place(*go, side);
  return go->GetBehaviour<Master>();
}

// The aim point on the enemy's troops, with the front camera moved there for an active cast.
Vec3 AimAndFront(SkillController& ctrl, const SkillItem& item, WarSide side) {
  const Vec3 at = ctrl.GetOneMagicCenter(side);
  if (!item.isPassive)
    if (WarScene::WarSceneController* c = item.sceneCtrl.Get()) c->SetFrontCamera(at);
  return at;
}

// The holder is switched off, so the piece inside serves as a pattern and neither shows nor hits.
// Copies are put under the master instead, where they can be switched on one by one.
Object* PiecesHolder(Object& o) {
  Object* pieces = Object::Create("Pieces", &o);
  pieces->SetActive(false);
  return pieces;
}

// The child names are a contract with BaGuaQiZhen::Init, which finds its parts by them; a renamed
// child would be treated as missing.
void BuildBaGua(Object& o) {
  o.AddBehaviour<BaGuaQiZhen>();
  EffectTemplates::AddImage(o, "Main", 80, 0)->SetLocalScale({3, 3, 1});
  EffectTemplates::AddImage(o, "Array0", 80, 1, false)->SetLocalScale({3, 3, 1});
  EffectTemplates::AddImage(o, "Light1", 80, 2, false);
  for (int k = 2; k <= 4; ++k) EffectTemplates::AddImage(o, "Light" + std::to_string(k), 80, k + 1, false);
  Object* down = Object::Create("Down", PiecesHolder(o));
  down->AddBehaviour<BaGuaQiZhenMain>();
  // Uses the same kFallY that ends the fall in DownRoutine, so the trigger and the movement keep
  // the same ground height.
  SetFallingTrigger(*down->AddBehaviour<engine::ContactShape>(), 0.6f, BaGuaQiZhen::kFallY);
  EffectTemplates::AddImage(*down, "Main", 80, 6);
  EffectTemplates::AddImage(*down, "Explosion", 80, 7, false);
}

void BuildDaDi(Object& o) {
  o.AddBehaviour<DaDiKuangXiao>();
  Object* stone = Object::Create("Stone", PiecesHolder(o));
  stone->AddBehaviour<DaDiKuangXiaoMain>();
  stone->AddBehaviour<engine::ContactShape>()->SetCircle(0.8f);
  // The rolling stones' own frame sets are 38001 to 38008: the quake's parts count from 38011.
  EffectTemplates::AddImage(*stone, "Smoke", 38, 11);
  // Starts hidden behind the smoke; InitRoutine switches it on together with the hits.
  EffectTemplates::AddImage(*stone, "Main", 38, 10, false);
}

void BuildJianLun(Object& o) {
  o.AddBehaviour<JianLunWu>();
  for (int i = 0; i < JianLunWu::kWheels; ++i) {
    Object* wheel = EffectTemplates::AddImage(o, "Wheel" + std::to_string(i), 95, i % 4, i < JianLunWu::kInner);
    // All wheels start at the master's centre at height -1, the height of every entry in kTargets,
    // so they travel level.
    wheel->SetLocalPosition({0, -1, 0});
    // As a child of the wheel the hit part moves with it, and it is off as long as the wheel is
    // off.
    Object* hit = Object::Create("Hit", wheel);
    hit->AddBehaviour<JianLunWuMain>();
    hit->AddBehaviour<engine::ContactShape>()->SetCircle(0.7f);
  }
}

}  // namespace

// The handlers share one pattern: place the master, and call Init only if that worked. Aiming
// happens after placing, since AimAndFront reads the scene controller and the passive flag from
// the placed master.
void RegisterAreaBarrages(SkillTable& table) {
  table.AddHandler({{594, 80}}, [](SkillController& c, WarSide side, int idx, bool passive, int /*script*/) {
    if (BaGuaQiZhen* m = PlaceMaster<BaGuaQiZhen>(c, side, idx, passive)) m->Init(AimAndFront(c, *m, side));
  });
  table.AddHandler({{540, 38}}, [](SkillController& c, WarSide side, int idx, bool passive, int /*script*/) {
    // Gets a stone count instead of an aim point, because the quake picks a fresh centre for each
    // of its ten groups.
    if (DaDiKuangXiao* m = PlaceMaster<DaDiKuangXiao>(c, side, idx, passive)) m->Init(50);
  });
  table.AddHandler({{606, 95}}, [](SkillController& c, WarSide side, int idx, bool passive, int /*script*/) {
    if (JianLunWu* m = PlaceMaster<JianLunWu>(c, side, idx, passive)) m->Init(AimAndFront(c, *m, side));
  });
  table.AddTemplate(80, BuildBaGua);
  table.AddTemplate(38, BuildDaDi);
  table.AddTemplate(95, BuildJianLun);
}

}  // namespace skills
