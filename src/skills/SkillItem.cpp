/*
 * Gives skill effects their shared life cycle. InitSkill binds an inactive copy to its battle and
 * skill, enabling clears isOver, and Over or ReportOver tells the dispatcher that the side may be
 * finished. Disabling cancels the effect's waits.
 */
#include "skills/SkillItem.h"

#include "battle/WarScene.h"
#include "data/Info.h"
#include "engine/Object.h"
#include "skills/SkillController.h"

namespace skills {

using campaign::WarSide;

SkillItem::SkillItem(const SkillItem& other)
    : engine::Behaviour(other),
      side(other.side),
      isPassive(other.isPassive),
      magicIdx(other.magicIdx),
      magic(other.magic),
      hasMagic(other.hasMagic) {}

// An index outside the table leaves hasMagic false and the record untouched.
void SkillItem::InitSkill(engine::Handle<WarScene::WarSceneController> ctrl, WarSide casterSide, bool passive,
                          int idx) {
  if (!source_) source_ = std::make_shared<engine::CancellationSource>();
  sceneCtrl = ctrl;
  side = casterSide;
  isPassive = passive;
  magicIdx = idx;
  data::Info& info = data::Info::Instance();
  hasMagic = idx >= 1 && idx <= info.MagicCount();
  if (hasMagic) magic = info.GetMagicInfo(idx - 1);
}

engine::CancellationToken SkillItem::Token() const { return source_ ? source_->Token() : engine::CancellationToken(); }

bool SkillItem::IsCancelled() const { return source_ && source_->IsCancelled(); }

WarSide SkillItem::EnemySide() const { return side == WarSide::Left ? WarSide::Right : WarSide::Left; }

SkillController* SkillItem::Dispatcher() const {
  WarScene::WarSceneController* ctrl = sceneCtrl.Get();
  return ctrl ? dynamic_cast<SkillController*>(ctrl->skillCtrl.get()) : nullptr;
}

// isOver must be set first, because CheckSkillOver reads it on the listed effects, this one
// included.
void SkillItem::ReportOver() {
  isOver = true;
  if (SkillController* d = Dispatcher()) d->CheckSkillOver(side, isPassive);
}

void SkillItem::Over() {
  ReportOver();
  GetObject().SetActive(false);
}

void SkillItem::OnEnable() { isOver = false; }

// The source is not renewed on enabling, so an effect switched on again keeps its cancelled waits.
void SkillItem::OnDisable() {
  if (source_) source_->Cancel();
}

}  // namespace skills
