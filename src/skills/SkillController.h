// The battle's skill dispatcher: the MP cost, the skill phase, the casting pose and the placement of each
// combo entry's effects, and the end of the phase when the caster's side has no effect running.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "battle/SkillHost.h"
#include "campaign/War.h"
#include "data/records/Magic.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vec.h"

namespace WarScene {
class WarSceneController;
class GeneralItem;
}  // namespace WarScene

namespace skills {

class SkillItem;

class SkillController final : public battle::SkillHost, public engine::Tracked {
 public:
  static constexpr int kPoseDelayFrames = 5;
  static constexpr int kEntryFrames = 20;

  SkillController() = default;
  ~SkillController() override;

  // The battle it serves (found in the loaded scenes on first use when not set).
  engine::Handle<WarScene::WarSceneController> sceneCtrl;
  std::vector<int> magicCB;
  std::vector<int> leftPassiveCB, rightPassiveCB;
  std::vector<engine::Handle<SkillItem>> leftSkillItem, rightSkillItem;

  // The seam: an active skill by skill number; the general's own passive skill; the end of the battle.
  void SetSkill(campaign::WarSide side, int idx) override;
  void SetPassiveSkill(campaign::WarSide side) override;
  void CancelWaits() override { CancelUniTask(); }

  void SetPassiveSkill(campaign::WarSide side, int idx);
  void SkillAction(campaign::WarSide side, int idx);
  void CheckSkillOver(campaign::WarSide side, bool isPassive);
  void CancelUniTask();
  bool IsMagicCB(int idx) const;
  // The combo a skill casts (empty: on its own).
  std::vector<int> BuildCombo(int idx) const;
  int GetBodyType(int idx) const;
  static int GetBodyTypeOfScript(int script);
  // MP taken for a skill of cost `mp` with `saveMP` percent saved.
  static int MpCost(int mp, int saveMP);

  // Placement.
  void SetMagicGo(campaign::WarSide side, int idx, bool isPassive);
  static int ScriptToPrefabIdx(int script);
  int PrefabIdxOf(int idx) const;
  engine::Object* GetPrefab(int idx) const;
  engine::Object* InstantiateMagic(const engine::Object& prefab, campaign::WarSide side, bool isPassive, int magicIdx);
  static void SetScale(engine::Object& go, campaign::WarSide side);
  engine::Vec3 GetMinePos(campaign::WarSide side) const;
  WarScene::GeneralItem* GetTargetItem(campaign::WarSide side) const;
  engine::Vec3 GetOneMagicCenter(campaign::WarSide side) const;
  std::vector<engine::Handle<SkillItem>>& SideList(campaign::WarSide side) {
    return side == campaign::WarSide::Left ? leftSkillItem : rightSkillItem;
  }

  // Lists a new effect in its side's list and activates it (the handlers' common steps after the copy).
  SkillItem* Place(engine::Object& go, campaign::WarSide side);
  // Activates an effect listed earlier (routines that list their pieces before placing them) and counts it as
  // placed.
  SkillItem* Activate(engine::Object& go);
  // The token every skill routine of the battle waits on; cancelled when the battle ends.
  engine::CancellationToken Token();
  // The position of `script` in a handler's list of Scripts (0 for the first, and for one not listed).
  static int VariantOf(int script, std::initializer_list<int> scripts);

  // The skill record of a number, or nullptr (logged once per number) outside the table.
  const data::InfoBean::Magic* Magic(int idx) const;
  // How many effects the placement handlers have placed (a combo entry that placed none leaves it).
  int placedCount() const { return placed_; }

  // Called after each placement of an effect: tools and tests watch the casts through it.
  std::function<void(SkillItem&)> onPlaced;
  // Every active cast opens a skill phase of its own, numbered from 1 in the order of the casts (a cast made
  // while a phase is open goes on in it); the number of the last one opened (0 before any).
  int phase() const { return phase_; }
  // Called in the frame a skill phase closes, with its number. A phase that the other side's cast opens in the
  // same frame is a new one, so each cast hears of its own end.
  std::function<void(int phase)> onPhaseClosed;

 private:
  WarScene::WarSceneController* Ctrl() const;
  engine::Routine ActiveRoutine(campaign::WarSide side, int idx, int first);
  engine::Routine ActionRoutine(campaign::WarSide side, int idx);
  engine::Routine PassiveRoutine(campaign::WarSide side, int idx, std::vector<int> combo);

  std::unique_ptr<engine::CancellationSource> source_;
  int placed_ = 0;
  int phase_ = 0;
};

// Makes every War scene built from now on cast through a SkillController.
void InstallSkills();

}  // namespace skills
