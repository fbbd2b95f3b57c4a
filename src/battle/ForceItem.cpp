#include "battle/ForceItem.h"

namespace WarScene {

void ForceItem::Init() {
  state = campaign::ForceState::Begin;
  isPause = false;
}

void ForceItem::SetWait() {
  if (IsDeath()) return;
  state = campaign::ForceState::Wait;
}

void ForceItem::Pause() { isPause = true; }

void ForceItem::Play() { isPause = false; }

}  // namespace WarScene
