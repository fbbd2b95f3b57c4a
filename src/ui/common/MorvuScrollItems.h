// The rows of the item screen: a general row that picks the general to equip, and an item row that shows a
// held item (grey when the picked general may not use it) or takes his thing off.
#pragma once

#include <array>
#include <optional>

#include "data/records/General.h"
#include "data/records/Morvu.h"
#include "engine/Handle.h"
#include "engine/Vec.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "ui/base/ScrollItemBase.h"

namespace ui::Common {
class MorvuPanel;
}

namespace ui::ScrollItem {

// Row colours.
inline constexpr engine::Color kRowWhite{1, 1, 1, 1};
inline constexpr engine::Color kRowGrey{0.5f, 0.5f, 0.5f, 1};
inline constexpr engine::Color kRowRed{1, 0, 0, 1};
inline constexpr engine::Color kRowYellow{1, 235.0f / 255, 4.0f / 255, 1};

// Texts are parts of the row ("Name", "Level", "Str", "Int", "Weapon", "Horse", "Thing"), so every copy of the
// row template finds its own. Selected: yellow; under the pointer: red; else white.
class MorvuGeneralScrollItem final : public ScrollItemBase,
                                     public engine::ui::PointerEnterHandler,
                                     public engine::ui::PointerExitHandler,
                                     public engine::ui::PointerClickHandler {
 public:
  engine::ui::PartRef nameTmp = engine::ui::PartRef::To("Name");
  engine::ui::PartRef levelTmp = engine::ui::PartRef::To("Level");
  engine::ui::PartRef strTmp = engine::ui::PartRef::To("Str");
  engine::ui::PartRef intTmp = engine::ui::PartRef::To("Int");
  engine::ui::PartRef weaponTmp = engine::ui::PartRef::To("Weapon");
  engine::ui::PartRef horseTmp = engine::ui::PartRef::To("Horse");
  engine::ui::PartRef thingTmp = engine::ui::PartRef::To("Thing");
  int gIdx = -1;
  Delegate1 selectHandler;
  engine::Handle<Common::MorvuPanel> morvuPanel;  // whose selection the row shows

  void Init1(const Delegate1& handle) override { selectHandler = handle; }
  void SetItem1(int idx) override;
  void SetColor();

  void OnPointerEnter(engine::ui::PointerEvent&) override;
  void OnPointerExit(engine::ui::PointerEvent&) override;
  // Primary: select. Secondary: the detail screen on this general, unless it is already open.
  void OnPointerClick(engine::ui::PointerEvent& e) override;

 private:
  void Paint(engine::Color color);
};

// Texts "Name" and "Count". A grey row takes no click and keeps its colour under the pointer, but still fills
// the card.
class MorvuScrollItem final : public ScrollItemBase,
                              public engine::ui::PointerEnterHandler,
                              public engine::ui::PointerExitHandler,
                              public engine::ui::PointerClickHandler {
 public:
  engine::ui::PartRef nameTmp = engine::ui::PartRef::To("Name");
  engine::ui::PartRef numTmp = engine::ui::PartRef::To("Count");
  int sIdx = -1;           // the item shown; -1 on the take-off row
  bool disCharge = false;  // the row takes the general's thing off
  Delegate1 SetInfo;
  Delegate1Bool selectHandler;
  data::InfoBean::General general;             // the general picked on the screen
  std::optional<data::InfoBean::Morvu> morvu;  // the item shown; none on the take-off row
  bool canUse = false;
  engine::Handle<Common::MorvuPanel> morvuPanel;

  void Init1Bool1(const Delegate1Bool& handler, const Delegate1& handle1) override;
  void SetItem2Bool(int idx, int num, bool isDischarge) override;

  void OnPointerEnter(engine::ui::PointerEvent&) override;
  void OnPointerExit(engine::ui::PointerEvent&) override;
  void OnPointerClick(engine::ui::PointerEvent& e) override;

 private:
  bool Lively() const { return !morvu || canUse; }
  void Paint(engine::Color color);
};

}  // namespace ui::ScrollItem
