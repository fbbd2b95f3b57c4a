// The item screen: the ruler's generals, the items he holds and a card comparing the pointed item with the
// selected general. A click equips, uses or takes off an item; consumables speak their result through the
// ruler.
#pragma once

#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "ui/base/PanelBase.h"

namespace ui::Common {

class MorvuGeneralListPanel;
class MorvuJewelListPanel;
class MorvuJewelInfoPanel;

// One row of the item list: an item index and how many the ruler holds.
struct JewelNum {
  JewelNum(int jewelIdx, int num) : JewelIdx(jewelIdx), Num(num) {}
  int JewelIdx;
  int Num;
  bool operator==(const JewelNum&) const = default;
};

// The one instance lives on the hub (Misc::morvuPanel) for the whole run. Its object is switched on exactly while
// the screen is open (IsOpen), and so is the backdrop blankObj.
class MorvuPanel final : public PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;  // the backdrop, shown exactly while the screen is open
  engine::Handle<MorvuJewelListPanel> morvuJewelListPanel;
  engine::Handle<MorvuGeneralListPanel> morvuGeneralListPanel;
  engine::Handle<MorvuJewelInfoPanel> morvuJewelInfoPanel;
  std::vector<engine::Handle<engine::ui::Image>> bgImage;
  std::vector<JewelNum> jewelList;  // the item rows
  // The general rows as 0-based general indexes: rebuilt in table order at every opening, reordered by the
  // sort buttons.
  std::vector<int> generalList;
  int currentSelect = -1;  // the general every action applies to; -1 while none is listed
  int infoIdx = 0;         // the position in generalList of the general the detail screen shows

  using PanelBase::OpenPanel;
  void OpenPanel() override;
  // Hides the backdrop and closes the three parts; the selection and both lists stay.
  bool ClosePanel() override;
  bool IsScreenOpen() const;
  void SetBackground();

  // The item rows' click: applies item idx to the selected general, or with disCharge takes his thing off.
  void OnSelectJewel(int idx, bool disCharge);
  // The item rows' hover: the card shows item idx.
  void OnSetInfo(int idx);
  // Both lists follow a change: the items rebuilt, the general rows redrawn in their order.
  void OnUseAfter();
  // The general rows' click: selects general idx; a second click on the selected one opens his details.
  void OnSelectGeneral(int idx);
  // Browsing in the detail screen opened from here, without wrapping round.
  void OnLast();
  void OnNext();

 private:
  void Speak(const std::string& text);
};

}  // namespace ui::Common
