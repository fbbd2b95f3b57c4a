/*
 * Puts the caster's own-side effects on the field and registers them in the skill table. A handler
 * copies a template, places it and starts its effect: AddForce runs start to finish within the
 * call, while a heal goes from Init through its tweens to ShowLight and then a frame-by-frame
 * routine. Both change the general's numbers in the shared War state directly. Reinforcements also
 * share the scene's static slot flags and soldier lists, so one cast sees the slots an earlier one
 * filled. Either effect ends by setting isOver, reporting to the dispatcher if there is a scene
 * controller, and switching its object off.
 */
#include "skills/SupportEffects.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillController.h"
#include "skills/SkillTable.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Misc.h"

namespace skills {

using campaign::War;
using campaign::WarSide;
using WarScene::ForceItem;
using WarScene::WarSceneController;

namespace {

// The set lives as long as the program, so a bad table entry is logged once however many casts run
// into it.
void LogOnce(const std::string& line) {
  static std::set<std::string> seen;
  if (seen.insert(line).second) engine::Log::Error(line);
}

}  // namespace

// ---- reinforcements

void FuBing::AddForce(WarSide warSide, int num, bool isEnemyBack, int /*idx*/, bool isPassiveSkill) {
  War& war = War::Instance();
  bool left = warSide == WarSide::Left;
  data::InfoBean::General* general = left ? war.leftGeneral : war.rightGeneral;
  if (general) {
    // Room is the missing foot soldiers plus the missing knights. With 90 of 100 soldiers and 15
    // of 20 knights it is 15, so a cast of 17 places at most 15.
    int room = (general->SoldierMax - general->SoldierCur) + (general->KnightMax - general->KnightCur);
    int n = std::min(room, num);
    int formation = left ? war.leftTrueFormation : war.rightTrueFormation;
    formations::FormationLists lists = campaign::Controller::GetFormation(formation);
    int t = left ? war.leftForceType : war.rightForceType;
    data::Info& info = data::Info::Instance();
    if (info.ForceCount() == 0) info.GetForceInfo(0);  // the first use loads the troop types
    // Bad data only sets n to 0 instead of returning, because the end report below must still be
    // made.
    if (n > 0 && lists.reinforcementOrder.empty()) {
      LogOnce("formation " + std::to_string(formation) + " is not in the formation table; no reinforcements");
      n = 0;
    }
    if (n > 0 && (t < 0 || t >= info.ForceCount())) {
      LogOnce("troop type " + std::to_string(t) + " is not in the troop table; no reinforcements");
      n = 0;
    }
    // k is the rank in the reinforcement order, not the slot index, and it is this rank that
    // HasForce and SetForceItem use as the id. A skipped rank costs nothing: n falls only when a
    // soldier is placed.
    for (size_t k = 0; n > 0 && k < lists.reinforcementOrder.size(); ++k) {
      int slotIdx = lists.reinforcementOrder[k];
      if (slotIdx < 0 || slotIdx >= static_cast<int>(lists.slots.size())) continue;
      formations::FormationPoint slot = lists.slots[static_cast<size_t>(slotIdx)];
      // The right side mirrors x, and standing behind the enemy mirrors it again. A slot at x = -4
      // gives -4 for the left side and 4 for the right, or 4 and -4 behind the enemy.
      float x = warSide == WarSide::Right ? -slot.x : slot.x;
      if (isEnemyBack) x = -x;
      if (HasForce(static_cast<int>(k), warSide)) continue;
      ForceItem* soldier = GetForce(warSide);
      // With no idle soldier left in the pool, the rest of the number is dropped.
      if (!soldier) break;
      // The slot's z travels in the y of the first vector, and SetForceItem reads it back from
      // there. The second vector is the position where the soldier is put.
      SetForceItem(*soldier, static_cast<int>(k), {slot.x, slot.z, 0}, {x, 0, slot.z}, warSide, isEnemyBack);
      --n;
    }
  }
  // Reached without a general or free slots too, so a cast that places nobody still ends and
  // reports.
  isOver = true;
  if (sceneCtrl.Get())
    if (SkillController* d = skillController.Get()) d->CheckSkillOver(warSide, isPassiveSkill);
  GetObject().SetActive(false);
}

// An id beyond the end of the list counts as free, since SetForceItem lengthens the list only when
// a slot is taken.
bool FuBing::HasForce(int id, WarSide warSide) {
  const std::vector<bool>& flags =
      warSide == WarSide::Left ? WarSceneController::leftPosList : WarSceneController::rightPosList;
  return id >= 0 && id < static_cast<int>(flags.size()) && flags[static_cast<size_t>(id)];
}

// Idle means switched off. The soldier is not reserved here: until SetForceItem switches him on,
// another call would return the same one.
ForceItem* FuBing::GetForce(WarSide warSide) {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return nullptr;
  for (const engine::Handle<engine::Object>& h : warSide == WarSide::Left ? hub->leftForce : hub->rightForce) {
    engine::Object* o = h.Get();
    if (!o || o->activeSelf()) continue;
    if (auto* item = o->GetBehaviour<ForceItem>()) return item;
  }
  return nullptr;
}

// Turns an idle pooled soldier into a fighting one and raises the general's count by one. The
// caller must have checked that the slot is free and that the general has room.
void FuBing::SetForceItem(ForceItem& forceItem, int id, engine::Vec3 pos, engine::Vec3 forcePos, WarSide warSide,
                          bool isEnemyBack) {
  War& war = War::Instance();
  bool left = warSide == WarSide::Left;
  data::InfoBean::General* general = left ? war.leftGeneral : war.rightGeneral;
  int t = left ? war.leftForceType : war.rightForceType;
  data::Info& info = data::Info::Instance();
  std::shared_ptr<const ui::ForceAnimObject> frames;
  if (t >= 0 && t < info.ForceCount()) {
    const data::InfoBean::Force& force = info.GetForceInfo(t);
    // Sequence below 14 takes AttriButes4, otherwise AttriButes5, and the left side's sets lie 20
    // higher: a value of 3 loads set 23 for the left and 3 for the right.
    frames = ui::Bundle::LoadForce((left ? 20 : 0) + (force.Sequence < 14 ? force.AttriButes4 : force.AttriButes5));
  }
  engine::Object& o = forceItem.GetObject();
  forceItem.ResetForBattle();
  o.SetActive(true);
  o.SetName("Force");
  forceItem.type = t;
  // Must be decided before the counts rise below. At 99 of 100 soldiers this one is still a foot
  // soldier and the next is a knight; tested after the increment, this one would wrongly become a
  // knight.
  forceItem.isKnight = general && general->SoldierCur >= general->SoldierMax && general->KnightCur < general->KnightMax;
  formations::FormationPoint slot{pos.x, pos.y};
  int formation = left ? war.leftTrueFormation : war.rightTrueFormation;
  forceItem.warPos = campaign::Controller::GetWarPos(formation, slot);
  forceItem.warZPos = campaign::Controller::GetWarZPos(slot);
  o.SetLocalPosition(forcePos);
  if (ui::ForceAnimator* a = forceItem.anim.Get()) {
    // The left side normally faces -1 and the right side 1; behind the enemy each is turned round.
    float facing = left ? (isEnemyBack ? 1.0f : -1.0f) : (isEnemyBack ? -1.0f : 1.0f);
    a->GetObject().SetLocalScale({facing, 1, 1});
    if (frames) a->SetForceAnim(frames);
    a->Init();
  }
  std::vector<engine::Handle<ForceItem>>& items =
      left ? WarSceneController::leftForceItems : WarSceneController::rightForceItems;
  engine::Handle<ForceItem> handle(&forceItem);
  // A pooled soldier may still be listed from earlier use, and a second entry would make the list
  // hold him twice.
  if (std::find(items.begin(), items.end(), handle) == items.end()) items.push_back(handle);
  if (general) {
    // Foot soldiers fill up before knights, the same order as the isKnight test, so the kind shown
    // and the count raised agree.
    if (general->SoldierCur < general->SoldierMax)
      ++general->SoldierCur;
    else if (general->KnightCur < general->KnightMax)
      ++general->KnightCur;
  }
  forceItem.sceneCtrl = sceneCtrl;
  forceItem.Init();
  WarSceneController* ctrl = sceneCtrl.Get();
  // Without a scene controller the soldier stays active and counted, but claims no slot and gets
  // no order to wait or walk.
  if (!ctrl) return;
  forceItem.formationListId = id;
  // Before the side's assault he waits and holds his slot. Once it has begun he walks at once, his
  // id becomes -1 and the slot stays unflagged, so a later cast may use that rank again.
  if (!(left ? ctrl->isLeftAssault : ctrl->isRightAssault)) {
    forceItem.SetWait();
    std::vector<bool>& flags = left ? WarSceneController::leftPosList : WarSceneController::rightPosList;
    // Taking id 5 in a list of 3 makes it 6 long, with the skipped ids 3 and 4 free.
    if (id >= static_cast<int>(flags.size())) flags.resize(static_cast<size_t>(id) + 1, false);
    flags[static_cast<size_t>(id)] = true;
  } else {
    forceItem.SetWalk();
    forceItem.formationListId = -1;
  }
}

// ---- heals

HealEffect::HealEffect(float drop, float widen, int closing, bool cueFirst)
    : duration(drop), duration1(widen), closingFrames(closing), soundFirst(cueFirst) {}

// The names must match those BuildHeal gives the children. Init and the routine test each handle
// before using it.
void HealEffect::BindChildren() {
  engine::Object& o = GetObject();
  main = o.Find("Main");
  mainLight = o.Find("MainLight");
  lightGo = o.Find("Light");
}

void HealEffect::Init(engine::Vec3 initPos) {
  BindChildren();
  GetObject().SetLocalPosition(initPos);
  if (WarSceneController* ctrl = sceneCtrl.Get())
    generalItem = side == WarSide::Left ? ctrl->leftGeneral : ctrl->rightGeneral;
  if (WarScene::GeneralItem* g = generalItem.Get()) {
    if (auto* a = g->bodyAnimator.Get()) a->SetWait();
    if (auto* a = g->weaponAnimator.Get()) a->SetWait();
    if (auto* a = g->horseAnimator.Get()) a->SetWait();
  }
  engine::Object* m = main.Get();
  engine::Object* beam = mainLight.Get();
  // If either image is missing there is no drop to wait for, so the healing starts at once and the
  // skill can still end.
  if (!m || !beam) {
    ShowLight();
    return;
  }
  // The template's positions are the landing points, read before the images are lifted. Main at y
  // = 1 with high = 2 starts at 3 and falls back to 1.
  pos1 = m->localPosition();
  pos2 = beam->localPosition();
  pos3 = {pos1.x, pos1.y + high, pos1.z};
  pos4 = {pos2.x, pos2.y + high, pos2.z};
  m->SetLocalPosition(pos3);
  beam->SetLocalPosition(pos4);
  engine::Handle<HealEffect> self(this);
  engine::Tweens::MoveLocal(beam, pos2, duration);
  // Only this tween carries the sequence on; the beam's merely runs beside it. The steps hold a
  // handle instead of this because the effect may be gone when they fire.
  engine::Tweens::MoveLocal(m, pos1, duration).OnComplete([self] {
    HealEffect* h = self.Get();
    if (!h || !h->main.Get()) return;
    engine::Tweens::ScaleAxis(h->main.Get(), engine::Axis::X, kWideScale, h->duration1).OnComplete([self] {
      if (HealEffect* e = self.Get()) e->ShowLight();
    });
  });
}

void HealEffect::ShowLight() {
  // The light show's tweens run on after the effect was put away; the healing does not start then.
  if (IsCancelled() || !GetObject().activeInHierarchy()) return;
  engine::Routines::Start(HealRoutine(), this, Token());
}

engine::Routine HealEffect::HealRoutine() {
  if (soundFirst) PlayCue();
  if (engine::Object* l = lightGo.Get()) l->SetActive(true);
  if (!soundFirst) PlayCue();
  War& war = War::Instance();
  for (int i = 0; i < magic.Attack; ++i) {
    // The general is fetched anew on each pass because frames go by between them. With Attack 30
    // and HP 95 of 100 he gains 5 over 10 frames, then the loop stops and the closing wait
    // follows.
    data::InfoBean::General* g = side == WarSide::Left ? war.leftGeneral : war.rightGeneral;
    if (!g || g->HP >= g->HPMax) break;
    ++g->HP;
    co_await engine::WaitFrames(kHealStepFrames);
  }
  co_await engine::WaitFrames(closingFrames);
  // The effect is marked over before the report, and the general's saved state comes back only
  // after the report and the release of the wait flag.
  isOver = true;
  WarSceneController* ctrl = sceneCtrl.Get();
  if (ctrl) {
    if (SkillController* d = Dispatcher()) d->CheckSkillOver(side, isPassive);
    ctrl->isGeneralWaitSkill = false;
  }
  if (WarScene::GeneralItem* g = generalItem.Get()) g->RecState();
  GetObject().SetActive(false);
}

// ---- placement and templates

namespace {

// The heals: one mirrored effect on the caster.
void PlaceHeal(SkillController& ctrl, WarSide side, int idx, bool isPassive, int /*script*/) {
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  engine::Object* go = ctrl.InstantiateMagic(*prefab, side, isPassive, idx);
  SkillController::SetScale(*go, side);
  // Init runs only if the placement succeeded, as it starts the tweens on the placed object.
  if (ctrl.Place(*go, side))
    if (auto* heal = go->GetBehaviour<HealEffect>()) heal->Init(ctrl.GetMinePos(side));
}

void PlaceFuBing(SkillController& ctrl, WarSide side, int idx, bool isPassive, int num, bool isEnemyBack) {
  engine::Object* prefab = ctrl.GetPrefab(idx);
  if (!prefab) return;
  engine::Object* go = ctrl.InstantiateMagic(*prefab, side, isPassive, idx);
  auto* fuBing = go->GetBehaviour<FuBing>();
  if (!fuBing) return;
  // Has to be set before AddForce, which makes its end report through this handle within the same
  // call.
  fuBing->skillController = &ctrl;
  if (ctrl.Place(*go, side)) fuBing->AddForce(side, num, isEnemyBack, idx, isPassive);
}

// The falling light, its beam and the healing light shown at the end (hidden), on frame sets of their own.
template <class Heal>
void BuildHeal(engine::Object& o, int number) {
  // The behaviour can be added before its children because it looks them up in Init, not on
  // creation.
  o.AddBehaviour<Heal>();
  EffectTemplates::AddImage(o, "Main", number, 0)->SetLocalPosition({0, 1, 0});
  EffectTemplates::AddImage(o, "MainLight", number, 1)->SetLocalPosition({0, 1.5f, 0});
  EffectTemplates::AddImage(o, "Light", number, 2, false);
}

}  // namespace

void RegisterSupport(SkillTable& table) {
  table.AddHandler({{501, 1, 5}, {563, 60, 5}}, PlaceHeal);
  table.AddHandler({{509, 5}, {523, 5}}, [](SkillController& c, WarSide side, int idx, bool passive, int script) {
    // The script's place in the list given to VariantOf selects the number, so both lists must
    // keep the same order and length: 509 goes with 17 and 523 with 32.
    static constexpr int kNum[] = {17, 32};
    PlaceFuBing(c, side, idx, passive, kNum[SkillController::VariantOf(script, {509, 523})], false);
  });
  table.AddHandler(
      {{524, 5}, {533, 5}, {541, 5}}, [](SkillController& c, WarSide side, int idx, bool passive, int script) {
        static constexpr int kNum[] = {25, 35, 43};
        // The final true puts these soldiers behind the enemy; the other two reinforcement
        // handlers pass false.
        PlaceFuBing(c, side, idx, passive, kNum[SkillController::VariantOf(script, {524, 533, 541})], true);
      });
  table.AddHandler({{565, 5}, {584, 5}}, [](SkillController& c, WarSide side, int idx, bool passive, int script) {
    static constexpr int kNum[] = {25, 42};
    PlaceFuBing(c, side, idx, passive, kNum[SkillController::VariantOf(script, {565, 584})], false);
  });
  // Two Scripts cast a fixed row of skills in turn, placing nothing of their own.
  table.AddCombo(544, {25, 108, 43});
  table.AddCombo(610, {96, 78, 102});
  // The template key and the number given to BuildHeal agree, so each heal draws its images from
  // its own set.
  table.AddTemplate(1, [](engine::Object& o) { BuildHeal<MingLiaoShu>(o, 1); });
  table.AddTemplate(60, [](engine::Object& o) { BuildHeal<HuiTianShu>(o, 60); });
  table.AddTemplate(5, [](engine::Object& o) { o.AddBehaviour<FuBing>(); });
}

void MingLiaoShu::PlayCue() { ui::Sound::Instance().Magic1(); }
void HuiTianShu::PlayCue() { ui::Sound::Instance().Magic60(); }

}  // namespace skills
