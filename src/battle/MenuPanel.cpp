/*
 * Decides which battle commands can be clicked and turns a click into a controller call for the
 * right side. InitPanel sets the starting states and the listeners, while RefreshPanel renews only
 * the skill button, so the other buttons carry their state from one opening to the next. OpenPanel
 * then applies its own tests, where a later one overrules an earlier one. OnMenuBtn closes the
 * menu before it carries out the command.
 */
#include "battle/MenuPanel.h"

#include "battle/RewardVideo.h"
#include "battle/SkillHost.h"
#include "battle/WarScene.h"
#include "campaign/War.h"
#include "engine/Log.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Misc.h"

namespace WarScene {

using campaign::War;
using campaign::WarSide;

// An index outside the list or a button that is gone counts as off.
bool MenuPanel::IsOn(int idx) const {
  if (idx < 0 || idx >= static_cast<int>(menuBtnList.size())) return false;
  engine::ui::Button* b = menuBtnList[static_cast<size_t>(idx)].Get();
  return b && b->interactable();
}

void MenuPanel::SetOn(int idx, bool on) {
  if (idx < 0 || idx >= static_cast<int>(menuBtnList.size())) return;
  if (engine::ui::Button* b = menuBtnList[static_cast<size_t>(idx)].Get()) b->SetInteractable(on);
}

void MenuPanel::OpenPanel() {
  // Comes first because it brings in InitPanel or RefreshPanel, whose states the tests below may
  // overrule.
  PanelBase::OpenPanel();
  const War& war = War::Instance();
  WarSceneController* ctrl = sceneCtrl.Get();
  // During the right side's assault the ride command is on even if the spot ahead is taken.
  SetOn(kRide, !RideBlocked() || (ctrl && ctrl->isRightAssault));
  if (war.isSolo)
    for (int i = kFrontRun; i <= kAssault; ++i) SetOn(i, false);
  // Has to follow the ride test, which may just have switched kRide on for a general who is
  // fleeing.
  BanMenu();
  ShowAd();
}

void MenuPanel::InitPanel() {
  const War& war = War::Instance();
  WarSceneController* ctrl = sceneCtrl.Get();
  GeneralItem* right = ctrl ? ctrl->rightGeneral.Get() : nullptr;
  SetOn(kGuard, war.rightSaveGeneral && !war.isSolo);
  // Within this class only RefreshPanel can switch the skill button on.
  SetOn(kSkill, false);
  SetOn(kRetreat, war.rightGeneralRetreat);
  // The general's horseCanEscape lifts the ban on escaping.
  SetOn(kFlee, !war.rightEscapeBan || (right && right->horseCanEscape));
  engine::Handle<MenuPanel> self(this);
  for (int i = 0; i < static_cast<int>(menuBtnList.size()); ++i) {
    engine::ui::Button* b = menuBtnList[static_cast<size_t>(i)].Get();
    if (!b) continue;
    // Clearing first keeps one click from running a command twice if InitPanel runs again. Each
    // listener captures its own copy of i, and so its own command number.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self, i] {
      if (auto* p = self.Get()) p->OnMenuBtn(i);
    });
  }
  if (engine::ui::Button* ad = watchAd.Get()) {
    ad->onClick.RemoveAllListeners();
    ad->onClick.AddListener([self] {
      ui::Sound::Instance().SetMouseSound();
      battle::RewardVideo* video = battle::CurrentBattleHost().rewardVideo();
      if (!video) return;
      video->ShowRewardVideo([self](bool val) {
        // The scene may be gone by the time the video answers.
        if (auto* p = self.Get()) p->ShowRewardVideoCB(val);
      });
    });
  }
}

void MenuPanel::RefreshPanel() {
  WarSceneView* view = sceneView.Get();
  SetOn(kSkill, view && view->isRightSwordFull && !War::Instance().rightSkillBan);
}

bool MenuPanel::RideBlocked() const {
  WarSceneController* ctrl = sceneCtrl.Get();
  GeneralItem* right = ctrl ? ctrl->rightGeneral.Get() : nullptr;
  ui::Misc* hub = ui::Misc::Instance();
  // Without a general or a hub nothing counts as blocking, so the ride command stays on.
  if (!right || !hub) return false;
  engine::Vec3 ahead = right->GetObject().localPosition();
  // For a general at x = 10 the spot tested is x = 9, with y and z unchanged.
  ahead.x -= 1;
  // Every object of the pool counts, also those not on the field.
  for (const engine::Handle<engine::Object>& h : hub->rightForce) {
    engine::Object* o = h.Get();
    if (!o) continue;
    engine::Vec3 d = o->localPosition() - ahead;
    // Compares squared lengths: 1e-10 is a distance of 0.00001, so only an object practically on
    // the spot counts, with some room for float rounding.
    if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f) return true;
  }
  return false;
}

void MenuPanel::BanMenu() {
  WarSceneController* ctrl = sceneCtrl.Get();
  GeneralItem* right = ctrl ? ctrl->rightGeneral.Get() : nullptr;
  if (!right || right->state != campaign::GeneralState::Escape) return;
  for (int i = 0; i < static_cast<int>(menuBtnList.size()); ++i) SetOn(i, false);
}

void MenuPanel::ShowAd() {
  engine::ui::Button* ad = watchAd.Get();
  if (!ad) return;
  WarSceneController* ctrl = sceneCtrl.Get();
  battle::RewardVideo* video = battle::CurrentBattleHost().rewardVideo();
  bool may = ctrl && ctrl->IsCanShowAD() && video && !War::Instance().isSolo;
  // `may` is false when video is null, so the && never reaches the call through a null pointer.
  ad->GetObject().SetActive(may && video->IsRewardVideoAvailable());
}

void MenuPanel::OnMenuBtn(int idx) {
  WarSceneController* ctrl = sceneCtrl.Get();
  if (!ctrl || idx < 0 || idx >= kCommandCount) return;
  ui::Sound::Instance().SetMouseSound();
  ClosePanel();
  if (idx != kAssault && idx != kSkill) ctrl->SetResume();
  switch (idx) {
    case kFrontRun: ctrl->SetFrontRun(WarSide::Right); break;
    case kFrontReturn: ctrl->SetFrontReturn(WarSide::Right); break;
    case kDisperse: ctrl->SetDisperse(WarSide::Right); break;
    case kFallIn: ctrl->SetFallIn(WarSide::Right); break;
    case kHalt: ctrl->SetWait(WarSide::Right); break;
    case kGuard:
      // RefreshPanel does not touch this button, so it stays off at later openings.
      SetOn(kGuard, false);
      ctrl->SaveGeneral(WarSide::Right);
      break;
    case kAssault:
      // Later openings do not switch these back on either, as neither RefreshPanel nor OpenPanel
      // does so.
      for (int i = kFrontRun; i <= kAssault; ++i) SetOn(i, false);
      ctrl->SetAssault(WarSide::Right);
      break;
    case kSkill:
      if (WarSceneView* view = sceneView.Get())
        if (MagicPanel* skills = view->skillPanel.Get()) skills->OpenPanel();
      break;
    case kRide:
      if (GeneralItem* g = ctrl->rightGeneral.Get()) g->SetWalk();
      break;
    case kRetreat: break;
    case kFlee:
      ctrl->SetEscape(WarSide::Right);
      // BanMenu acts only on a general in the Escape state, so it has to come after SetEscape.
      BanMenu();
      break;
    default: break;
  }
}

void MenuPanel::ShowRewardVideoCB(bool val) {
  engine::Log::Info(val ? "ShowRewardVideoCB: True" : "ShowRewardVideoCB: False");
  WarSceneController* ctrl = sceneCtrl.Get();
  if (!val || !ctrl || ctrl->isOver) return;
  // Hidden for now only: the next opening asks ShowAd again.
  if (engine::ui::Button* ad = watchAd.Get()) ad->GetObject().SetActive(false);
  ctrl->OnADReward();
}

}  // namespace WarScene
