#include "skills/SkillController.h"

#include <set>
#include <string>
#include <utility>

#include "battle/ForceItem.h"
#include "battle/GeneralItem.h"
#include "battle/MagicCenter.h"
#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/RandomSource.h"
#include "data/Info.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "skills/EffectTemplates.h"
#include "skills/SkillItem.h"
#include "skills/SkillTable.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace skills {

using campaign::War;
using campaign::WarSide;
using WarScene::GeneralItem;
using WarScene::WarSceneController;

namespace {

bool InWarScene() { return ui::SceneLoader::currentScene == campaign::SceneType::War; }

// Logs a bad number once per kind and number, so a broken record does not flood the log.
void LogOnce(const std::string& kind, int number, const std::string& what,
             engine::LogLevel level = engine::LogLevel::Error) {
  static std::set<std::pair<std::string, int>> seen;
  if (seen.insert({kind, number}).second) engine::Log::Write(level, what);
}

}  // namespace

SkillController::~SkillController() {
  if (source_) source_->Cancel();
}

WarSceneController* SkillController::Ctrl() const {
  if (!sceneCtrl.IsSet()) {
    // The seam gives no reference: the dispatcher serves the battle that is loaded.
    auto* self = const_cast<SkillController*>(this);
    if (auto* c = engine::World::Instance().FindFirst<WarSceneController>(); c && c->skillCtrl.get() == this)
      self->sceneCtrl = c;
  }
  return sceneCtrl.Get();
}

engine::CancellationToken SkillController::Token() {
  if (!source_) source_ = std::make_unique<engine::CancellationSource>();
  return source_->Token();
}

void SkillController::CancelUniTask() {
  if (source_) source_->Cancel();
}

const data::InfoBean::Magic* SkillController::Magic(int idx) const {
  data::Info& info = data::Info::Instance();
  if (info.MagicCount() == 0 && idx >= 1) info.GetMagicInfo(0);  // the first use loads the table
  if (idx < 1 || idx > info.MagicCount()) {
    LogOnce("skill", idx, "skill number " + std::to_string(idx) + " is not in the skill table; nothing is cast");
    return nullptr;
  }
  return &info.GetMagicInfo(idx - 1);
}

bool SkillController::IsMagicCB(int idx) const {
  data::Info& info = data::Info::Instance();
  for (int i = 0; i < info.MagicCBCount(); ++i)
    if (info.GetMagicCBInfo(i).Num1 == idx) return true;
  return false;
}

std::vector<int> SkillController::BuildCombo(int idx) const {
  std::vector<int> combo;
  data::Info& info = data::Info::Instance();
  for (int i = 0; i < info.MagicCBCount(); ++i) {
    const data::InfoBean::MagicCB& row = info.GetMagicCBInfo(i);
    if (row.Num1 != idx) continue;
    for (int n : {row.Num1, row.Num2, row.Num3, row.Num4})
      if (n != -1) combo.push_back(n);
    return combo;
  }
  const data::InfoBean::Magic* m = Magic(idx);
  if (!m) return combo;
  if (m->Script == 544) combo.assign(magic544.begin(), magic544.end());
  if (m->Script == 610) combo.assign(magic610.begin(), magic610.end());
  return combo;
}

int SkillController::GetBodyTypeOfScript(int script) {
  switch (script) {
    case 501:
    case 563:
    case 605: return 5;
    case 502:
    case 546:
    case 552:
    case 564:
    case 587: return 4;
    case 514:
    case 558: return 3;
    case 550:
    case 577:
    case 592:
    case 602:
    case 609: return 2;
    default: return 0;
  }
}

int SkillController::GetBodyType(int idx) const {
  const data::InfoBean::Magic* m = Magic(idx);
  return m ? GetBodyTypeOfScript(m->Script) : 0;
}

int SkillController::MpCost(int mp, int saveMP) {
  float rate = static_cast<float>(100 - saveMP) / 100.0f;
  rate = rate < 0.1f ? 0.1f : (rate > 1.0f ? 1.0f : rate);
  return static_cast<int>(rate * static_cast<float>(mp));
}

void SkillController::SetSkill(WarSide side, int idx) {
  leftSkillItem.clear();
  rightSkillItem.clear();
  engine::CancellationToken token = Token();
  magicCB = BuildCombo(idx);
  int first = magicCB.empty() ? idx : magicCB.front();
  WarSceneController* ctrl = Ctrl();
  // A cast made while a phase is still open (never by the battle's own callers) goes on in that phase.
  if (!ctrl || !ctrl->isSkill) ++phase_;
  if (ctrl) {
    ctrl->SetLockSkill();
    ctrl->isSkill = true;
    ctrl->isGeneralWaitSkill = true;
    ctrl->skillSide = side;
    if (WarScene::BG* bg = ctrl->Bg.Get()) bg->SetSkill();
    // An active cast spends the side's gauge; a passive one leaves it as it is.
    if (WarScene::WarSceneView* view = ctrl->sceneView.Get()) view->SetMagicClear(side);
  }
  War& war = War::Instance();
  data::InfoBean::General* g = side == WarSide::Left ? war.leftGeneral : war.rightGeneral;
  if (const data::InfoBean::Magic* m = Magic(idx); m && g) {
    g->MP -= MpCost(m->MP, side == WarSide::Left ? war.leftSaveMP : war.rightSaveMP);
    if (g->MP < 0) g->MP = 0;
  }
  if (ctrl) {
    if (side == WarSide::Left)
      ctrl->LockOnLeft();
    else
      ctrl->LockOnRight();
    ctrl->SetResume();
  }
  engine::Routines::Start(ActiveRoutine(side, idx, first), nullptr, token);
}

engine::Routine SkillController::ActiveRoutine(WarSide side, int idx, int first) {
  co_await engine::WaitFrames(kPoseDelayFrames);
  WarSceneController* ctrl = Ctrl();
  if (!ctrl) {
    SkillAction(side, idx);
    co_return;
  }
  GeneralItem* caster = side == WarSide::Left ? ctrl->leftGeneral.Get() : ctrl->rightGeneral.Get();
  if (!caster) co_return;
  engine::Handle<SkillController> self(this);
  caster->SetMagic(GetBodyType(first), [self, side, idx] {
    if (SkillController* s = self.Get()) s->SkillAction(side, idx);
  });
}

void SkillController::SkillAction(WarSide side, int idx) {
  if (!InWarScene()) return;
  WarSceneController* ctrl = Ctrl();
  if (ctrl && ctrl->isOver) return;
  engine::Routines::Start(ActionRoutine(side, idx), nullptr, Token());
}

engine::Routine SkillController::ActionRoutine(WarSide side, int idx) {
  bool placedAny = false;
  // Placement is synchronous, so the count around one call is this cast's alone.
  auto place = [this, side, &placedAny](int entry) {
    int before = placed_;
    SetMagicGo(side, entry, false);
    placedAny = placedAny || placed_ != before;
  };
  if (magicCB.empty()) {
    place(idx);
    if (!placedAny) CheckSkillOver(side, false);
    co_return;
  }
  // The combo list is one for both sides and is read again before every entry: a skill cast after this
  // one's phase closed rebuilds it, and the entries still to come are then the new list's, from here on.
  for (size_t i = 0; i < magicCB.size(); ++i) {
    if (WarSceneController* ctrl = Ctrl()) ctrl->UnLockSkillGo();
    place(magicCB[i]);
    // A cast that placed nothing at all must not keep both sides out of skills: the side's end test runs
    // after the last entry.
    if (i + 1 == magicCB.size() && !placedAny) CheckSkillOver(side, false);
    co_await engine::WaitFrames(kEntryFrames);
  }
}

void SkillController::SetPassiveSkill(WarSide side) {
  WarSceneController* ctrl = Ctrl();
  GeneralItem* g = ctrl ? (side == WarSide::Left ? ctrl->leftGeneral.Get() : ctrl->rightGeneral.Get()) : nullptr;
  if (!g || !g->general) return;
  SetPassiveSkill(side, g->general->PassiveSkill);
}

void SkillController::SetPassiveSkill(WarSide side, int idx) {
  leftSkillItem.clear();
  rightSkillItem.clear();
  engine::CancellationToken token = Token();
  std::vector<int>& list = side == WarSide::Left ? leftPassiveCB : rightPassiveCB;
  list = BuildCombo(idx);
  if (list.empty()) {
    SetMagicGo(side, idx, true);
    return;
  }
  engine::Routines::Start(PassiveRoutine(side, idx, list), nullptr, token);
}

engine::Routine SkillController::PassiveRoutine(WarSide side, int /*idx*/, std::vector<int> combo) {
  for (int entry : combo) {
    SetMagicGo(side, entry, true);
    co_await engine::WaitFrames(kEntryFrames);
  }
}

void SkillController::CheckSkillOver(WarSide side, bool isPassive) {
  if (!InWarScene() || isPassive) return;
  WarSceneController* ctrl = Ctrl();
  if (ctrl && ctrl->isOver) return;
  bool allOver = true;
  for (const engine::Handle<SkillItem>& h : SideList(side)) {
    // An effect destroyed meanwhile has done its work.
    if (SkillItem* item = h.Get()) allOver = allOver && item->isOver;
  }
  if (!allOver || !ctrl) return;
  const bool open = ctrl->isSkill;
  ctrl->SkillOver();
  if (open && !ctrl->isSkill && onPhaseClosed) onPhaseClosed(phase_);
}

// ---- placement

int SkillController::ScriptToPrefabIdx(int script) {
  switch (script) {
    case 501: return 1;
    case 502: return 2;
    case 504:
    case 516:
    case 532: return 3;
    case 503:
    case 515:
    case 534:
    case 545:
    case 572:
    case 590: return 4;
    case 509:
    case 523:
    case 524:
    case 533:
    case 541:
    case 565:
    case 584: return 5;
    case 506:
    case 518:
    case 535: return 6;
    case 508:
    case 519:
    case 531: return 7;
    case 505:
    case 517:
    case 530: return 8;
    case 510:
    case 525: return 9;
    case 512:
    case 520:
    case 528:
    case 536:
    case 542: return 10;
    case 507:
    case 521:
    case 529: return 11;
    case 513:
    case 527:
    case 539: return 12;
    case 514: return 13;
    case 511:
    case 522:
    case 538: return 14;
    case 526: return 25;
    case 540: return 38;
    case 537: return 42;
    case 543: return 43;
    case 546:
    case 564:
    case 587: return 46;
    case 548:
    case 575:
    case 593: return 47;
    case 547:
    case 583:
    case 604: return 48;
    case 553:
    case 581: return 49;
    case 550:
    case 577:
    case 602: return 50;
    case 554:
    case 580:
    case 588: return 51;
    case 552: return 52;
    case 556:
    case 568: return 53;
    case 549:
    case 569: return 54;
    case 557:
    case 573: return 56;
    case 585: return 58;
    case 558: return 59;
    case 563: return 60;
    case 562:
    case 582:
    case 603: return 61;
    case 551:
    case 579:
    case 601: return 63;
    case 567:
    case 586: return 65;
    case 561:
    case 570:
    case 595: return 66;
    case 555:
    case 576:
    case 597: return 68;
    case 560:
    case 578:
    case 599: return 69;
    case 559:
    case 574:
    case 596: return 70;
    case 566:
    case 589: return 71;
    case 594: return 80;
    case 592:
    case 609: return 88;
    case 571:
    case 591: return 89;
    case 606: return 95;
    case 598: return 96;
    case 600:
    case 608: return 99;
    case 607: return 102;
    case 605: return 104;
    default: return -1;
  }
}

int SkillController::PrefabIdxOf(int idx) const {
  const data::InfoBean::Magic* m = Magic(idx);
  return m ? ScriptToPrefabIdx(m->Script) : -1;
}

engine::Object* SkillController::GetPrefab(int idx) const { return EffectTemplates::Get(PrefabIdxOf(idx)); }

engine::Object* SkillController::InstantiateMagic(const engine::Object& prefab, WarSide side, bool isPassive,
                                                  int magicIdx) {
  ui::Misc* hub = ui::Misc::Instance();
  engine::Object* parent = hub ? hub->magicTran.Get() : nullptr;
  engine::Object* go = engine::Object::Instantiate(prefab, parent);
  if (auto* item = go->GetBehaviour<SkillItem>()) item->InitSkill(Ctrl(), side, isPassive, magicIdx);
  if (hub) hub->magicList.emplace_back(go);
  return go;
}

void SkillController::SetScale(engine::Object& go, WarSide side) {
  go.SetLocalScale(side == WarSide::Left ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1});
}

engine::Vec3 SkillController::GetMinePos(WarSide side) const {
  WarSceneController* ctrl = Ctrl();
  GeneralItem* g = ctrl ? (side == WarSide::Left ? ctrl->leftGeneral.Get() : ctrl->rightGeneral.Get()) : nullptr;
  return g ? g->GetObject().localPosition() : engine::Vec3{};
}

GeneralItem* SkillController::GetTargetItem(WarSide side) const {
  WarSceneController* ctrl = Ctrl();
  if (!ctrl) return nullptr;
  return side == WarSide::Left ? ctrl->rightGeneral.Get() : ctrl->leftGeneral.Get();
}

engine::Vec3 SkillController::GetOneMagicCenter(WarSide side) const {
  WarSceneController* ctrl = Ctrl();
  WarSide enemy = side == WarSide::Left ? WarSide::Right : WarSide::Left;
  if (!ctrl || ctrl->isPause || ctrl->isOver || !ctrl->leftGeneral || !ctrl->rightGeneral) return {};
  std::vector<battle::PointD> soldiers;
  WarSceneController::ForEachLivingForce(enemy, [&soldiers](WarScene::ForceItem& f) {
    engine::Vec3 p = f.GetObject().localPosition();
    soldiers.push_back({p.x, p.z});
  });
  GeneralItem* g = enemy == WarSide::Left ? ctrl->leftGeneral.Get() : ctrl->rightGeneral.Get();
  std::vector<engine::Vec3> points =
      battle::MagicCenters(soldiers, g->GetObject().localPosition(), 1, campaign::Controller::Instance().Random());
  return points.empty() ? engine::Vec3{} : points.front();
}

int SkillController::VariantOf(int script, std::initializer_list<int> scripts) {
  int i = 0;
  for (int s : scripts) {
    if (s == script) return i;
    ++i;
  }
  return 0;
}

SkillItem* SkillController::Place(engine::Object& go, WarSide side) {
  auto* item = go.GetBehaviour<SkillItem>();
  if (!item) return nullptr;
  SideList(side).emplace_back(item);
  return Activate(go);
}

SkillItem* SkillController::Activate(engine::Object& go) {
  auto* item = go.GetBehaviour<SkillItem>();
  if (!item) return nullptr;
  go.SetActive(true);
  ++placed_;
  if (onPlaced) onPlaced(*item);
  return item;
}

void SkillController::SetMagicGo(WarSide side, int idx, bool isPassive) {
  const data::InfoBean::Magic* m = Magic(idx);
  if (!m) return;
  if (const SkillTable::Handler* handler = SkillTable::Instance().HandlerOf(m->Script)) {
    (*handler)(*this, side, idx, isPassive, m->Script);
    return;
  }
  if (ScriptToPrefabIdx(m->Script) < 0)
    LogOnce("script", m->Script,
            "skill " + std::to_string(idx) + " has script " + std::to_string(m->Script) + ", which places no effect");
  else
    LogOnce(
        "family", m->Script,
        "script " + std::to_string(m->Script) + " has no effect yet; skill " + std::to_string(idx) + " places nothing",
        engine::LogLevel::Warning);
}

void InstallSkills() {
  battle::SetSkillHostFactory([] { return std::make_unique<SkillController>(); });
}

}  // namespace skills
