// The name rows of general lists and of the rulers list: the padded name, a click handler and an optional hover
// handler.
#pragma once

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "ui/base/ScrollItemBase.h"

namespace ui::ScrollItem {

// The row's button is a button on the row object itself (or, failing that, the first one below it); with the
// button on the row, the pointer entering any part of the row counts as entering the row.
class NameScrollItem : public ScrollItemBase,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler {
 public:
  // The name text, a part of the row ("Name") so that every copy of a row template finds its own.
  engine::ui::PartRef nameTmp = engine::ui::PartRef::To("Name");
  Delegate1 SetInfo;  // the hover handler, or none

  void OnPointerEnter(engine::ui::PointerEvent&) override;
  void OnPointerExit(engine::ui::PointerEvent&) override {}

 protected:
  virtual int ShownIndex() const = 0;
  engine::ui::Button* RowButton() const;
  // Adds a click handler that calls `handle` with the index shown at the time of the click.
  void OnClickIndex(const Delegate1& handle);
  void ShowName(const std::string& name);
};

class GeneralScrollItem final : public NameScrollItem {
 public:
  int gIdx = -1;  // the 0-based general index shown

  void Init1(const Delegate1& handle) override;
  void Init11(const Delegate1& handle, const Delegate1& handle1) override;
  void SetItem1(int idx) override;

 protected:
  int ShownIndex() const override { return gIdx; }
};

}  // namespace ui::ScrollItem
