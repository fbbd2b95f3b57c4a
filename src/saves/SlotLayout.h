// The slot rows and the confirm group that the continue scene and the load and save dialogs share, and the
// line they tell the player on the common dialogue.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "saves/RecordItem.h"

namespace saves {

// Slot 0 is the automatic save, 1 to 9 the player's own (MORVU01 to MORVU10).
constexpr int kSlotCount = 10;

struct SlotLayout {
  std::vector<engine::Handle<RecordItem>> rows;  // row i shows slot i
  engine::Handle<engine::Object> buttonObj;      // the confirm group, hidden until a slot is clicked
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  engine::Handle<engine::ui::Image> background;  // the framed panel's inner picture

  // A framed panel `name` under `parent` with its title, a row per slot and the confirm group below them.
  static engine::Object* Build(engine::Object* parent, const std::string& name, const std::string& title,
                               SlotLayout& out);
};

// Shows `text` on the common dialogue; a click on it closes it.
void TellPlayer(const std::string& text);

}  // namespace saves
