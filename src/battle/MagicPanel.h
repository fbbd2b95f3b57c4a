// The battle's skill menu: one row per skill slot of the player's general, and the hovered skill's target,
// MP cost and power.
#pragma once

#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "ui/base/PanelBase.h"
#include "ui/base/PanelItem.h"

namespace WarScene {

class WarSceneController;
class WarSceneView;

// A skill slot's row. Blank (banLook): no skill, a skill the table lacks, or a level below the slot's; such a
// row shows nothing and cannot be chosen. Grey (isBan only): the general lacks the MP; its information still
// shows on hover. An allowed row turns red under the pointer and takes a primary click.
class MagicMenuItem final : public ui::PanelItem,
                            public engine::ui::PointerEnterHandler,
                            public engine::ui::PointerExitHandler,
                            public engine::ui::PointerClickHandler {
 public:
  using Delegate1 = std::function<void(int)>;
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color kRed{1, 0, 0, 1};

  engine::Handle<engine::ui::Text> textTmp;
  int mIdx = -1;  // the 1-based skill number, -1 for none
  Delegate1 selectHandler, infoHandler;
  bool isBan = true;
  bool banLook = true;

  void Init11(Delegate1 select, Delegate1 info);
  // The slot's unlock level and skill number, against the player's general.
  void SetSkill(int level, int skill);

  void OnPointerEnter(engine::ui::PointerEvent& e) override;
  void OnPointerExit(engine::ui::PointerEvent& e) override;
  void OnPointerClick(engine::ui::PointerEvent& e) override;
};

class MagicPanel final : public ui::PanelBase {
 public:
  static constexpr int kSlotCount = 8;

  std::vector<engine::Handle<MagicMenuItem>> magicMenuItemList;
  engine::Handle<engine::ui::Text> targetTmp, mpTmp, damageTmp;
  engine::Handle<WarSceneController> sceneCtrl;
  engine::Handle<WarSceneView> sceneView;

  // Opens and fills every row from the player's general's slots.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override {}
  // The (unlock level, skill number) pair of slot id 0 to 7 of the player's general; [-1, -1] otherwise.
  static std::vector<int> GetSkill(int id);
  // The skill menu closes and the dispatcher casts the skill for the right side.
  void OnSelectSkill(int idx);
  // The target text, MP cost and power of skill number idx.
  void SetSkillInfo(int idx);
};

}  // namespace WarScene
