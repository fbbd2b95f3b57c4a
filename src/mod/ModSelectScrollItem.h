// One row of the mod editor's pick list; the row's text is its button.
#pragma once

#include <string>

#include "engine/ui/PartRef.h"
#include "ui/base/ScrollItemBase.h"

namespace ScrollItem {

class ModSelectScrollItem final : public ui::ScrollItemBase {
 public:
  engine::ui::PartRef button = engine::ui::PartRef::To("Button");
  engine::ui::PartRef textTmp = engine::ui::PartRef::To("Button/Text");
  int lIdx = -1;

  void Init1(const Delegate1& handler) override;
  void SetItem1Str(int idx, const std::string& data);
  std::string text() const;
};

}  // namespace ScrollItem
