/*
 * Gives an arrow its picture set, loops its flight and plays its end once.
 */
#include "ui/anim/ArrowAnimator.h"

#include "data/Info.h"
#include "ui/assets/Bundle.h"

namespace ui {

void ArrowAnimator::Init(int forceIdx) {
  int arrowId = data::Info::Instance().GetForceInfo(forceIdx).AttriButes7;
  if (arrowId == -1) return;
  Init(Bundle::LoadArrow(arrowId));
}

void ArrowAnimator::Init(std::shared_ptr<const ArrowAnimObject> set) {
  SetArrowAnim(std::move(set));
  FigureAnimator::Init();
  SetWait();
}

void ArrowAnimator::SetDeath(Callback over) {
  Begin(ArrowAnimState::Death, List(&ArrowAnimObject::Death), false, std::move(over));
  // With no set the clip is null and the frame step returns early, so the report is started here.
  if (!arrowAnim()) {
    Pause();
    FinishLater();
  }
}

}  // namespace ui
