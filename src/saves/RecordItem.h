// One save-slot row: a short preview of the slot (ruler, cities, generals, date, difficulty), or the empty-slot
// or damaged label, and the click that picks the slot.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vec.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "ui/base/PanelItem.h"

namespace saves {

class RecordItem final : public ui::PanelItem,
                         public engine::ui::PointerEnterHandler,
                         public engine::ui::PointerExitHandler,
                         public engine::ui::PointerClickHandler {
 public:
  static constexpr engine::Color kAutoColor{1, 0.92156863f, 0.015686275f, 1};  // slot 0, the automatic save
  static constexpr engine::Color kSlotColor{1, 1, 1, 1};
  static constexpr engine::Color kPointedColor{1, 0, 0, 1};
  static constexpr const char* kEmptyLabel = "空存档";
  // A slot file that cannot be read, or whose preview values are missing or out of range.
  static constexpr const char* kDamagedLabel = "存档损坏";
  // The six preview values, in the order they are asked for.
  static const std::vector<std::string>& PreviewKeys();

  // The nine texts; the three captions show for a filled slot only, the flag for an empty or damaged one.
  engine::Handle<engine::ui::Text> nameTmp, title1Tmp, cityTmp, title2Tmp, generalTmp, title3Tmp, timeTmp,
      difficultyTmp, flagTmp;
  int idx = 0;
  std::function<void(int)> handle;  // called with the slot index
  bool isRecord = false;            // whether a click is passed on
  bool isDamaged = false;           // the slot file is there but cannot be previewed

  void Init(std::function<void(int)> handler) { handle = std::move(handler); }
  // Fills the row for slot `index`. In load mode only a slot that previews can be picked; in save mode
  // every slot can, a damaged one too (it is overwritten).
  void SetRecord(int index, bool isSave);
  void SetColor(engine::Color color);
  // The slot colour: yellow for slot 0, white otherwise.
  engine::Color SlotColor() const { return idx == 0 ? kAutoColor : kSlotColor; }

  // Reads the decrypted text of a slot element by element and collects, from each MainInfo and TimeSystem
  // element, the attributes named in `keys` (the first value of each wins). The read stops as soon as every
  // key has its value, so the rest of the document is never parsed; a malformed document gives what was
  // found before the fault.
  static std::map<std::string, std::string> ReadSaveInfo(std::string_view xmlContent,
                                                         const std::vector<std::string>& keys);

  void OnPointerEnter(engine::ui::PointerEvent&) override { SetColor(kPointedColor); }
  void OnPointerExit(engine::ui::PointerEvent&) override { SetColor(SlotColor()); }
  // Only a primary (left) click on a row that takes clicks.
  void OnPointerClick(engine::ui::PointerEvent& e) override;

 private:
  void ShowFilled(bool filled, const char* flag);
};

}  // namespace saves
