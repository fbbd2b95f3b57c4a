/*
 * Carries a skill cast from order to end for one battle. SetSkill opens the phase, charges MP and,
 * some frames later, poses the caster; the pose's callback reaches SkillAction, whose routine
 * walks the combo and passes its entries to SetMagicGo, which finds the placement handler in
 * SkillTable. Handlers call back into InstantiateMagic and Place, which list the new effects under
 * the caster's side. Effects report their end to CheckSkillOver, which closes the phase once
 * nothing listed for that side still runs. Passive casts share the placement path but have no MP
 * cost, pose or phase.
 */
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

// Casts are delayed by frames and by the pose, so the scene may have changed by the time a
// callback arrives; the callers test this first.
bool InWarScene() { return ui::SceneLoader::currentScene == campaign::SceneType::War; }

// Logs a bad number once per kind and number, so a broken record does not flood the log.
void LogOnce(const std::string& kind, int number, const std::string& what,
             engine::LogLevel level = engine::LogLevel::Error) {
  // The set lives as long as the program, so a number reported in one battle stays silent in later
  // ones. The kind keeps skill numbers and script numbers apart.
  static std::set<std::pair<std::string, int>> seen;
  if (seen.insert({kind, number}).second) engine::Log::Write(level, what);
}

}  // namespace

// The routines are started without an owner object yet use this controller after their waits, so
// their token has to be cancelled before the members go.
SkillController::~SkillController() {
  if (source_) source_->Cancel();
}

// Finds the battle lazily. A scene controller matches when its skillCtrl is this very object, so a
// second loaded battle with its own dispatcher is not picked up by mistake. May return nullptr,
// and callers must allow for that.
WarSceneController* SkillController::Ctrl() const {
  if (!sceneCtrl.IsSet()) {
    // The seam gives no reference: the dispatcher serves the battle that is loaded.
    auto* self = const_cast<SkillController*>(this);
    if (auto* c = engine::World::Instance().FindFirst<WarSceneController>(); c && c->skillCtrl.get() == this)
      self->sceneCtrl = c;
  }
  return sceneCtrl.Get();
}

// The source is made on first use and not replaced afterwards: once CancelUniTask has run, a
// routine started later receives a token that is already cancelled.
engine::CancellationToken SkillController::Token() {
  if (!source_) source_ = std::make_unique<engine::CancellationSource>();
  return source_->Token();
}

void SkillController::CancelUniTask() {
  if (source_) source_->Cancel();
}

// Skill numbers count from 1 and table records from 0, so skill 1 reads record 0. The bounds test
// comes after the forced load, because a count of 0 would otherwise reject valid numbers.
const data::InfoBean::Magic* SkillController::Magic(int idx) const {
  data::Info& info = data::Info::Instance();
  if (info.MagicCount() == 0 && idx >= 1) info.GetMagicInfo(0);  // the first use loads the table
  if (idx < 1 || idx > info.MagicCount()) {
    LogOnce("skill", idx, "skill number " + std::to_string(idx) + " is not in the skill table; nothing is cast");
    return nullptr;
  }
  return &info.GetMagicInfo(idx - 1);
}

// True when the skill heads a combo row; being a follow-up in Num2 to Num4 does not count.
bool SkillController::IsMagicCB(int idx) const {
  data::Info& info = data::Info::Instance();
  for (int i = 0; i < info.MagicCBCount(); ++i)
    if (info.GetMagicCBInfo(i).Num1 == idx) return true;
  return false;
}

// The combo table wins over the combo registered for the skill's Script. The first row headed by
// idx is used and its -1 slots are dropped: a row of 7, 9, -1, -1 gives {7, 9}, so the skill
// itself is the first entry. A Script's list is taken as it stands and need not contain idx.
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
  if (const std::vector<int>* cast = SkillTable::Instance().ComboOf(m->Script)) combo = *cast;
  return combo;
}

// A Script that no family registered gets the plain pose 0.
int SkillController::GetBodyTypeOfScript(int script) {
  const SkillTable::Script* s = SkillTable::Instance().ScriptOf(script);
  return s ? s->pose : 0;
}

int SkillController::GetBodyType(int idx) const {
  const data::InfoBean::Magic* m = Magic(idx);
  return m ? GetBodyTypeOfScript(m->Script) : 0;
}

// The rate is held between 0.1 and 1, so saving cannot make a skill with a real cost nearly free,
// nor can a negative saving raise the price. With mp 30 and saveMP 25 the rate is 0.75 and 22.5 is
// cut to 22; with saveMP 95 the rate is 0.1 and the cost 3.
int SkillController::MpCost(int mp, int saveMP) {
  float rate = static_cast<float>(100 - saveMP) / 100.0f;
  rate = rate < 0.1f ? 0.1f : (rate > 1.0f ? 1.0f : rate);
  return static_cast<int>(rate * static_cast<float>(mp));
}

// Starts an active cast. Both side lists are emptied first: the effects in them are not switched
// off here, but CheckSkillOver no longer waits for them.
void SkillController::SetSkill(WarSide side, int idx) {
  leftSkillItem.clear();
  rightSkillItem.clear();
  engine::CancellationToken token = Token();
  magicCB = BuildCombo(idx);
  // The pose comes from the first skill actually placed, which for a Script's combo can differ
  // from idx.
  int first = magicCB.empty() ? idx : magicCB.front();
  WarSceneController* ctrl = Ctrl();
  // A cast made while a phase is still open (never by the battle's own callers) goes on in that phase.
  if (!ctrl || !ctrl->isSkill) ++phase_;
  // The phase number is raised before isSkill is set, since the test above reads the old flag to
  // tell a new phase from a continued one.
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
  // MP is charged once, for idx itself; the other combo entries cost nothing. The general's MP
  // stops at 0 when the cost is higher than what is left.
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

// Second stage of an active cast: waits, then lets the caster's pose decide when the effects
// appear. Without a battle controller there is nobody to pose, so the action follows directly.
engine::Routine SkillController::ActiveRoutine(WarSide side, int idx, int first) {
  co_await engine::WaitFrames(kPoseDelayFrames);
  WarSceneController* ctrl = Ctrl();
  if (!ctrl) {
    SkillAction(side, idx);
    co_return;
  }
  GeneralItem* caster = side == WarSide::Left ? ctrl->leftGeneral.Get() : ctrl->rightGeneral.Get();
  if (!caster) co_return;
  // The pose may finish after this controller is destroyed, so the callback holds a handle and
  // looks it up instead of keeping a raw pointer.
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

// Third stage: places the single skill, or the combo entries kEntryFrames apart. Success is judged
// by the change in placed_, because the handlers return nothing.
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
    // With no effect placed, no effect will ever report its end, so the end test has to be run
    // from here or the phase would stay open.
    if (!placedAny) CheckSkillOver(side, false);
    co_return;
  }
  // The combo list is one for both sides and is read again before every entry: a skill cast after this
  // one's phase closed rebuilds it, and the entries still to come are then the new list's, from here on.
  for (size_t i = 0; i < magicCB.size(); ++i) {
    // Done before each entry, as an effect of the previous entry may have left the skill lock on.
    if (WarSceneController* ctrl = Ctrl()) ctrl->UnLockSkillGo();
    place(magicCB[i]);
    // A cast that placed nothing at all must not keep both sides out of skills: the side's end test runs
    // after the last entry.
    if (i + 1 == magicCB.size() && !placedAny) CheckSkillOver(side, false);
    co_await engine::WaitFrames(kEntryFrames);
  }
}

// Reads the skill number from the general on the field; without a battle, a general or his record
// nothing is cast.
void SkillController::SetPassiveSkill(WarSide side) {
  WarSceneController* ctrl = Ctrl();
  GeneralItem* g = ctrl ? (side == WarSide::Left ? ctrl->leftGeneral.Get() : ctrl->rightGeneral.Get()) : nullptr;
  if (!g || !g->general) return;
  SetPassiveSkill(side, g->general->PassiveSkill);
}

// A skill without a combo is placed at once, within this call; a combo runs in a routine. Unlike
// SetSkill this touches neither MP, phase nor locks.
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
  // The routine takes its own copy of the list, so a later passive cast that rebuilds the side's
  // list does not alter the entries still to come.
  engine::Routines::Start(PassiveRoutine(side, idx, list), nullptr, token);
}

engine::Routine SkillController::PassiveRoutine(WarSide side, int /*idx*/, std::vector<int> combo) {
  for (int entry : combo) {
    SetMagicGo(side, entry, true);
    co_await engine::WaitFrames(kEntryFrames);
  }
}

// Closes the phase when the side's listed effects have ended. An empty list counts as ended, which
// is what ActionRoutine relies on when nothing was placed. Callers must set their own isOver
// before calling, or they hold the phase open themselves.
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
  // The flag is compared before and after SkillOver, so onPhaseClosed fires on the change from
  // open to closed and stays quiet for a late report after the phase has ended.
  const bool open = ctrl->isSkill;
  ctrl->SkillOver();
  if (open && !ctrl->isSkill && onPhaseClosed) onPhaseClosed(phase_);
}

// ---- placement

int SkillController::ScriptToPrefabIdx(int script) {
  const SkillTable::Script* s = SkillTable::Instance().ScriptOf(script);
  return s ? s->templateNumber : -1;
}

int SkillController::PrefabIdxOf(int idx) const {
  const data::InfoBean::Magic* m = Magic(idx);
  return m ? ScriptToPrefabIdx(m->Script) : -1;
}

engine::Object* SkillController::GetPrefab(int idx) const { return EffectTemplates::Get(PrefabIdxOf(idx)); }

// Copies a template under the hub's magic node, or without a parent when there is no hub.
// InitSkill must run before activation, since it creates the cancellation source the effect's
// waits depend on. The hub's list also records the copy.
engine::Object* SkillController::InstantiateMagic(const engine::Object& prefab, WarSide side, bool isPassive,
                                                  int magicIdx) {
  ui::Misc* hub = ui::Misc::Instance();
  engine::Object* parent = hub ? hub->magicTran.Get() : nullptr;
  engine::Object* go = engine::Object::Instantiate(prefab, parent);
  if (auto* item = go->GetBehaviour<SkillItem>()) item->InitSkill(Ctrl(), side, isPassive, magicIdx);
  if (hub) hub->magicList.emplace_back(go);
  return go;
}

// Effects are drawn for a caster on the right; for the left side x is mirrored.
void SkillController::SetScale(engine::Object& go, WarSide side) {
  go.SetLocalScale(side == WarSide::Left ? engine::Vec3{-1, 1, 1} : engine::Vec3{1, 1, 1});
}

// Falls back to the origin when there is no battle or the side has no general.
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

// Asks MagicCenters for one point, given the x and z of the enemy's living soldiers and the enemy
// general's position. The origin comes back while the battle is paused or over, or lacks a
// general, so callers cannot tell that case from a real centre at the origin.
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

// With the list {548, 575, 593}, script 575 gives 1. An unlisted script gives 0, the same as the
// first one.
int SkillController::VariantOf(int script, std::initializer_list<int> scripts) {
  int i = 0;
  for (int s : scripts) {
    if (s == script) return i;
    ++i;
  }
  return 0;
}

// The effect is listed before it is switched on, so an end report made during activation already
// finds it in the side's list. An object without a SkillItem is neither listed nor activated.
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
  // ActionRoutine compares this count around a call to see whether the entry placed something, so
  // placement code must come through here.
  ++placed_;
  if (onPlaced) onPlaced(*item);
  return item;
}

// Places one skill without expanding its combo; that has been done by BuildCombo. An unknown
// number or a Script without a handler places nothing.
void SkillController::SetMagicGo(WarSide side, int idx, bool isPassive) {
  const data::InfoBean::Magic* m = Magic(idx);
  if (!m) return;
  if (const SkillTable::Handler* handler = SkillTable::Instance().HandlerOf(m->Script)) {
    (*handler)(*this, side, idx, isPassive, m->Script);
    return;
  }
  // The log is keyed by Script, so several skills that share one produce a single line naming the
  // first of them.
  if (ScriptToPrefabIdx(m->Script) < 0)
    LogOnce("script", m->Script,
            "skill " + std::to_string(idx) + " has script " + std::to_string(m->Script) + ", which places no effect");
  else
    LogOnce(
        "family", m->Script,
        "script " + std::to_string(m->Script) + " has no effect yet; skill " + std::to_string(idx) + " places nothing",
        engine::LogLevel::Warning);
}

// The factory makes a new controller per call, so phase numbers, side lists and the cancellation
// source start afresh with it.
void InstallSkills() {
  battle::SetSkillHostFactory([] { return std::make_unique<SkillController>(); });
}

}  // namespace skills
