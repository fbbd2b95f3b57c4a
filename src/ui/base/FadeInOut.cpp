/*
 * Moves a panel between its resting place and a point just off the design canvas, with one tween
 * for each direction. Both slides first stop whatever tween is running, then let SetDefaultPos
 * measure the panel, and only then move it. The state field ties the steps together: it is set
 * when a slide starts, and the completion callbacks act only if it still names their slide.
 */
#include "ui/base/FadeInOut.h"

#include "engine/DesignSize.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace ui {
namespace {

constexpr float kUnset = 9999;

void Kill(engine::TweenHandle& tween) {
  if (tween.IsActive() && tween.IsPlaying()) tween.Kill();
}

}  // namespace

// Must run before the panel is first moved, since it takes the current local position as the
// resting place. Later calls renew only the duration.
void FadeInOut::SetDefaultPos() {
  duration = engine::Platform::IsAndroid() ? 0.45f : 0.4f;
  if (defaultLocalPos.x != kUnset && defaultLocalPos.y != kUnset) return;
  engine::Object& panel = GetObject();
  defaultLocalPos = panel.localPosition();
  leftPos = rightPos = topPos = bottomPos = defaultLocalPos;
  // Only the width is tested, so a panelHeight set by hand is kept only if panelWidth is set too.
  if (panelWidth == -1) {
    const auto* rect = panel.GetBehaviour<engine::ui::RectTransform>();
    panelWidth = rect ? rect->width() : 0;
    panelHeight = rect ? rect->height() : 0;
  }
  float s = panel.localScale().x;
  // An own scale of exactly 1 is replaced by the parent's scale; the two are not multiplied, and
  // higher ancestors do not count.
  if (s == 1 && panel.parent()) s = panel.parent()->localScale().x;
  // The panels slide over the design canvas, whatever the window around it.
  int w = engine::kDesignWidth;
  int h = engine::kDesignHeight;
  // The halves of the screen are whole units, as the layout counts them.
  leftPos.x = static_cast<float>((-w) / 2) - s * panelWidth * 0.5f;
  rightPos.x = s * panelWidth * 0.5f + static_cast<float>(w / 2);
  topPos.y = s * panelHeight * 0.5f + static_cast<float>(h / 2);
  bottomPos.y = static_cast<float>((-h) / 2) - s * panelHeight * 0.5f;
}

void FadeInOut::KillIn() { Kill(inTween); }
void FadeInOut::KillOut() { Kill(outTween); }

void FadeInOut::SlideIn(bool horizontal) {
  engine::Object& panel = GetObject();
  if (!needInFade) {
    // An instant opening also stops a slide of either kind, which would otherwise carry the shown panel away.
    KillIn();
    KillOut();
    SetDefaultPos();
    panel.SetLocalPosition(defaultLocalPos);
    panel.SetActive(true);
    state = FadeState::In;
    return;
  }
  KillOut();
  KillIn();  // a second slide-in never runs beside the first one
  state = FadeState::OnIn;
  panel.SetActive(true);
  SetDefaultPos();
  if (horizontal)
    panel.SetLocalPosition(xInDirection == FadeDirection::Left ? leftPos : rightPos);
  else
    panel.SetLocalPosition(yInDirection == FadeDirection::Top ? topPos : bottomPos);
  targetPos = defaultLocalPos;
  engine::Handle<FadeInOut> self(this);
  inTween = engine::Tweens::MoveLocal(&panel, targetPos, duration);
  // The callback holds a handle because the panel may be gone before the tween ends.
  inTween.OnComplete([self] {
    if (FadeInOut* f = self.Get(); f && f->state == FadeState::OnIn) f->state = FadeState::In;
  });
}

void FadeInOut::SlideOut(bool horizontal) {
  engine::Object& panel = GetObject();
  if (!needOutFade) {
    KillIn();
    KillOut();
    SetDefaultPos();
    panel.SetLocalPosition(defaultLocalPos);
    panel.SetActive(false);
    state = FadeState::Out;
    return;
  }
  KillIn();
  KillOut();
  SetDefaultPos();
  // A slide-in may have been stopped halfway, so the way out starts from the resting place.
  panel.SetLocalPosition(defaultLocalPos);
  if (horizontal)
    targetPos = xOutDirection == FadeDirection::Left ? leftPos : rightPos;
  else
    targetPos = yOutDirection == FadeDirection::Top ? topPos : bottomPos;
  state = FadeState::OnOut;
  engine::Handle<FadeInOut> self(this);
  outTween = engine::Tweens::MoveLocal(&panel, targetPos, duration);
  outTween.OnComplete([self] {
    FadeInOut* f = self.Get();
    if (!f || f->state != FadeState::OnOut) return;
    f->state = FadeState::Out;
    f->GetObject().SetActive(false);
  });
}

}  // namespace ui
