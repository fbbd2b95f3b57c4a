// The full-screen cover of scene switches, on an object that survives scene loads.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"

namespace ui {

class SceneFade final : public engine::Behaviour {
 public:
  // The live cover, or nullptr.
  static SceneFade* Instance();
  // The live cover, made when there is none: a black image over the whole screen on a canvas of its own, drawn
  // over every other canvas and kept across scene loads, hidden.
  static SceneFade& Ensure();
  static constexpr int kSortingOrder = 30000;

  engine::Handle<engine::ui::Image> fadeImg;
  bool isFade = false;  // while set, timeTick counts the frame time
  bool isIn = false;
  float timeTick = 0;

  // Shows the image at full cover, keeping its colour.
  void Show();
  void Hide();
  // Both show the image with the alpha limited to [0, 1]; without an image they do nothing.
  void SetFadeOut(float pro) { SetAlpha(pro); }
  void SetFadeIn(float pro) { SetAlpha(pro); }
  bool IsShown() const;
  float Alpha() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetAlpha(float pro);
};

}  // namespace ui
