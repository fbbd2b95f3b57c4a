/*
 * Fits UI roots and rewarded-video buttons to the window's shape and makes the buttons breathe.
 * The root compares the shape each frame and adapts again when it changes, while a button adapts
 * once, in Start. Each breath is a routine that Update starts when none is running; it carries the
 * number it started with and stops when OnEnable has raised the counter.
 */
#include "ui/ads/ADUtilsButton.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/ui/CanvasScaler.h"

namespace ui {
namespace {

// One breath: swell from the resting size to breathScale times it, then back, in unscaled time.
engine::Routine Breathe(engine::Handle<ADButtonAni> self, uint64_t breath, const uint64_t* current) {
  ADButtonAni* ani = self.Get();
  if (!ani) co_return;
  const float o = ani->originalScale.x;
  const float d = ani->breathDuration;
  const float k = ani->breathScale;
  for (int half = 0; half < 2; ++half) {
    float from = half == 0 ? o : o * k;
    float to = half == 0 ? o * k : o;
    float t = 0;
    while (t < d) {
      ani = self.Get();
      // The handle is tested first because current points into the component and may be read only
      // while that lives.
      if (!ani || *current != breath) co_return;
      t += engine::Time::unscaledDeltaTime();
      // The step that passes the end folds back: with d = 1, t = 1.25 gives 0.75.
      float c = std::clamp(PingPong(t, d), 0.0f, 1.0f);
      float s = from + (to - from) * c;
      ani->GetObject().SetLocalScale({s, s, s});
      co_await engine::WaitFrames(1);
    }
  }
  ani = self.Get();
  if (!ani || *current != breath) co_return;
  ani->GetObject().SetLocalScale(ani->originalScale);
  ani->isBreathing = false;
}

}  // namespace

float WindowAspect() {
  engine::App* app = engine::App::Current();
  if (!app) return 0;
  // Headless the window asked for (or given by a scripted resize) stands for the window.
  if (!app->IsHeadless()) return app->Fit().aspect();
  const engine::PixelSize size = app->WindowSize();
  return size.height > 0 ? static_cast<float>(size.width) / static_cast<float>(size.height) : 0;
}

void IpadAdaptive::Start() {
  // The scaler's own setting must be read before the first Adapt, which may overwrite it.
  if (auto* scaler = GetObject().GetBehaviour<engine::ui::CanvasScaler>()) {
    ownFit_ = scaler->mode() == engine::ui::CanvasScaler::Mode::FitDesign;
    ownMatch_ = scaler->matchWidthOrHeight();
  }
  started_ = true;
  Adapt(WindowAspect());
}

void IpadAdaptive::Update() {
  if (!started_) return;
  const float aspect = WindowAspect();
  if (aspect != aspect_) Adapt(aspect);
}

void IpadAdaptive::Adapt(float aspect) {
  aspect_ = aspect;
  auto* scaler = GetObject().GetBehaviour<engine::ui::CanvasScaler>();
  if (!scaler) return;
  if (aspect > 0 && aspect < kSquarishAspect) {
    scaler->SetMatchWidthOrHeight(0);
  } else if (ownFit_) {
    scaler->SetFitDesign();
  } else {
    scaler->SetMatchWidthOrHeight(ownMatch_);
  }
}

float PingPong(float t, float length) {
  float span = 2 * length;
  float r = std::clamp(t - span * std::floor(t / span), 0.0f, span);
  return length - std::abs(r - length);
}

void ADButtonAni::Start() { originalScale = GetObject().localScale(); }

void ADButtonAni::OnEnable() {
  // A breath cut off by a deactivation is not resumed: the next frame starts a new one from the rest.
  if (isBreathing) GetObject().SetLocalScale(originalScale);
  isBreathing = false;
  ++breath_;
}

void ADButtonAni::Update() {
  if (isBreathing) return;
  // Set before the start: with a breathDuration of 0 the routine never waits and clears the flag
  // at its end.
  isBreathing = true;
  engine::Routines::Start(Breathe(engine::Handle<ADButtonAni>(this), breath_, &breath_), this);
}

void AdBtnIpadAdaptive::Start() {
  // A 1280 x 720 window (1.778) leaves the button alone; 1024 x 768 (1.333) moves and shrinks it.
  if (!(WindowAspect() < kNarrowAspect)) return;
  engine::Object& button = GetObject();
  if (engine::Object* mark = ipadPosition.Get()) {
    engine::Vec3 at = mark->localPosition();
    engine::Vec3 p = button.localPosition();
    button.SetLocalPosition({at.x, at.y, p.z});
  }
  button.SetLocalScale({ipadScale, ipadScale, ipadScale});
  // Breaths must rest at the shrunken size. If ADButtonAni::Start runs later, it reads that same
  // scale itself, so the order of the two Starts does not matter.
  if (ADButtonAni* ani = button.GetBehaviour<ADButtonAni>()) ani->originalScale = button.localScale();
}

}  // namespace ui
