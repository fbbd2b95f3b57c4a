/*
 * Shows a rewarded-video button in step with the internal-affairs menu and passes a finished video
 * on to that menu. Update polls the menu's active flag and calls ChangeState on a change, which
 * decides whether the button appears. A click leads through OnWatchAd to ShowRewardVideoCB, which
 * hides the button and has the menu refresh the generals.
 */
#include "scenes/IaOtherPanel.h"

#include "campaign/Controller.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "scenes/IaScene.h"
#include "ui/ads/ADUtils.h"
#include "ui/ads/ADUtilsButton.h"
#include "ui/assets/Sound.h"

namespace IaScene {
namespace {

// RefreshGeneral in the rules sets this counter to 0, which ends the allowance.
bool RewardAllowed() { return campaign::Controller::Instance().canShowAD > 0; }

void SetShown(engine::ui::Button* button, bool on) {
  if (button) button->GetObject().SetActive(on);
}

}  // namespace

IaOtherPanel* IaOtherPanel::Build(engine::Object* parent, IaMenuPanel& menu) {
  using engine::ui::Widgets;
  engine::Object* root = &Widgets::CreateRect(parent, "IaOtherPanel", {}, {1260, 600})->GetObject();
  auto* panel = root->AddBehaviour<IaOtherPanel>();
  panel->iaMenuPanel = &menu;
  // Where the button goes on screens narrower than about 16:9.
  engine::Object* mark = &Widgets::CreateRect(root, "IpadPosition", {-330, 150}, {120, 56})->GetObject();
  engine::ui::Button* button =
      Widgets::CreateButton(root, "WatchAd", {-290, 235}, {140, 64}, "看视频\n再行动", {0.85f, 0.45f, 0.1f, 1});
  button->GetObject().AddBehaviour<ui::ADButtonAni>();
  auto* adaptive = button->GetObject().AddBehaviour<ui::AdBtnIpadAdaptive>();
  adaptive->ipadPosition = mark;
  button->GetObject().SetActive(false);
  panel->watchAd = button;
  return panel;
}

void IaOtherPanel::Start() {
  engine::Handle<IaOtherPanel> self(this);
  if (engine::ui::Button* button = watchAd.Get())
    button->onClick.AddListener([self] {
      if (IaOtherPanel* p = self.Get()) p->OnWatchAd();
    });
  // ChangeState ignores a state equal to the old one, so this must be false for the first call to
  // take effect.
  oldState = false;
  ChangeState(true);
}

void IaOtherPanel::Update() {
  IaMenuPanel* menu = iaMenuPanel.Get();
  if (!menu) return;
  if (menu->GetObject().activeSelf() != oldState) ChangeState(!oldState);
}

void IaOtherPanel::ChangeState(bool state) {
  if (state == oldState) return;
  oldState = state;
  ui::ADUtils* ads = ui::ADUtils::Instance();
  // Ad readiness is asked only at this change: an ad that loads while the menu is already open
  // does not bring the button up until the menu is reopened.
  SetShown(watchAd.Get(), state && RewardAllowed() && ads && ads->IsRewardVideoAvailable());
}

void IaOtherPanel::OnWatchAd() {
  ui::Sound::Instance().SetMouseSound();
  // Asked again because the allowance may have changed since the button was shown.
  if (!RewardAllowed()) return;
  ui::ADUtils* ads = ui::ADUtils::Instance();
  if (!ads) return;
  // The scene may be gone when the video answers: then the answer changes nothing.
  engine::Handle<IaOtherPanel> self(this);
  ads->ShowRewardVideo([self](bool rewarded) {
    if (IaOtherPanel* p = self.Get()) p->ShowRewardVideoCB(rewarded);
  });
}

void IaOtherPanel::ShowRewardVideoCB(bool rewarded) {
  engine::Log::Info(rewarded ? "ShowRewardVideoCB:True" : "ShowRewardVideoCB:False");
  if (!rewarded) return;
  // Hidden directly, since ChangeState is tied to the menu's state. oldState stays as it is, so
  // Update does not bring the button back while the menu remains open.
  SetShown(watchAd.Get(), false);
  if (IaMenuPanel* menu = iaMenuPanel.Get()) menu->RefreshGeneral();
}

}  // namespace IaScene
