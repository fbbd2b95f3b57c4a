// The battle's command menu: eleven commands of the player's side (the right one) and the button of the
// rewarded video that restores his general.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "ui/base/PanelBase.h"

namespace WarScene {

class WarSceneController;
class WarSceneView;

class MenuPanel final : public ui::PanelBase {
 public:
  // The buttons, in the order of menuBtnList.
  enum Command {
    kFrontRun,     // the front row forward
    kFrontReturn,  // the front row back
    kDisperse,     // the front row apart
    kFallIn,       // the front row together
    kHalt,         // every soldier stands
    kGuard,        // every soldier to the general (once a battle)
    kAssault,      // the general leads the attack (after it, 0 to 6 stay off)
    kSkill,        // the skill menu
    kRide,         // the general rides out
    kRetreat,      // the general steps back
    kFlee,         // the whole side flees
    kCommandCount
  };

  std::vector<engine::Handle<engine::ui::Button>> menuBtnList;
  engine::Handle<WarSceneController> sceneCtrl;
  engine::Handle<WarSceneView> sceneView;
  engine::Handle<engine::ui::Button> watchAd;

  // At every opening: the first-opening states (InitPanel) or the skill command's (RefreshPanel), then the
  // ride-out test, the duel, the player's flight and the advertisement button.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void RefreshPanel() override;
  // A command: the click cue, the menu closed, the battle resumed (not for the assault and the skill menu,
  // which hold it on), then the command on the right side.
  void OnMenuBtn(int idx);
  // While the player's general flees every command is off.
  void BanMenu();
  // The rewarded video's result: logged; a reward hides the button and restores the player's general, unless
  // the battle is over by then.
  void ShowRewardVideoCB(bool val);
  bool IsOn(int idx) const;

 private:
  void SetOn(int idx, bool on);
  // Whether the player's soldier pool has an object on the spot just ahead of his general (x - 1).
  bool RideBlocked() const;
  void ShowAd();
};

}  // namespace WarScene
