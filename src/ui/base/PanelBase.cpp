#include "ui/base/PanelBase.h"

namespace ui {

FadeInOut* PanelBase::fadeInOut() {
  if (!fadeLooked_ && object()) {
    fadeLooked_ = true;
    fade_ = GetObject().GetBehaviour<FadeInOut>();
  }
  return fade_.Get();
}

void PanelBase::OpenPanel() {
  if (firstOpen) {
    firstOpen = false;
    Open();
    InitPanel();
  } else {
    Open();
    RefreshPanel();
  }
}

void PanelBase::OpenPanel(int) { OpenPanel(); }
void PanelBase::OpenPanel(bool) { OpenPanel(); }

void PanelBase::Open() {
  engine::Object& panel = GetObject();
  bool shown = panel.activeSelf();
  panel.SetActive(true);
  FadeInOut* fade = fadeInOut();
  if (!fade) return;
  // A panel that is already sliding in, or standing shown, just gets its new contents.
  if (fade->state == FadeState::OnIn || (shown && fade->state == FadeState::In)) return;
  if (fade->isX)
    fade->SetXIn();
  else
    fade->SetYIn();
}

bool PanelBase::ClosePanel() {
  engine::Object& panel = GetObject();
  if (FadeInOut* fade = fadeInOut()) {
    // A hidden panel is shown for the length of one slide-out.
    if (!panel.activeSelf()) panel.SetActive(true);
    if (fade->state != FadeState::OnOut) {
      if (fade->isX)
        fade->SetXOut();
      else
        fade->SetYOut();
    }
  } else {
    panel.SetActive(false);
  }
  return true;
}

}  // namespace ui
