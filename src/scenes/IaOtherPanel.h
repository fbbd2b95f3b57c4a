// The rewarded-video button beside the internal-affairs menu: a video watched to its end gives every general
// a second action this turn, and the automatic affairs may run again. One reward per phase.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace engine {
class Object;
namespace ui {
class Button;
}
}  // namespace engine

namespace IaScene {

class IaMenuPanel;

class IaOtherPanel final : public engine::Behaviour {
 public:
  engine::Handle<IaMenuPanel> iaMenuPanel;
  engine::Handle<engine::ui::Button> watchAd;
  bool oldState = false;

  // The menu opened (true) or closed: the button shows only when it opens with a reward allowed and an ad
  // ready; it hides when it closes.
  void ChangeState(bool state);
  void ShowRewardVideoCB(bool rewarded);

  // Builds the button with its breathing and narrow-screen place, and this panel, beside the menu.
  static IaOtherPanel* Build(engine::Object* parent, IaMenuPanel& menu);

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnWatchAd();
};

}  // namespace IaScene
