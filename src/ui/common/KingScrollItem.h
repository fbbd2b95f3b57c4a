// The name row of the rulers list.
#pragma once

#include "ui/common/GeneralScrollItem.h"

namespace ui::ScrollItem {

class KingScrollItem final : public NameScrollItem {
 public:
  int kIdx = -1;  // the 0-based ruler index shown

  void Init11(const Delegate1& handle, const Delegate1& handle1) override;
  // A click calls `handle` with the ruler index and the row's own object.
  void Init1Tran1(const Delegate1Tran& handle, const Delegate1& handle1) override;
  void SetItem1(int idx) override;

 protected:
  int ShownIndex() const override { return kIdx; }
};

}  // namespace ui::ScrollItem
