// The troop-type page of the general detail screen: the troop types of the table, 13 a page on two pages,
// bright when he has learned them, with a marker on the one he leads.
#pragma once

#include <string>
#include <vector>

#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/base/PanelBase.h"

namespace ui::Common::GeneralInfo {

class GeneralPanel;

class ArmsPanel final : public PanelBase {
 public:
  static constexpr int kPerPage = 13;
  static constexpr engine::Color kKnown{1, 1, 1, 1};
  static constexpr engine::Color kUnknown{0.6f, 0.6f, 0.6f, 1};

  engine::Handle<engine::ui::Image> armsFlagImg;
  std::vector<engine::Handle<engine::ui::Text>> armsTmpList;      // kPerPage labels
  std::vector<engine::Handle<engine::ui::Toggle>> selectTogList;  // one per page, in a group; they take no input
  engine::Handle<engine::ui::Button> changeBtn;
  engine::Handle<GeneralPanel> generalPanel;
  int page = 0;

  // Opens on the page of the troop type he leads and binds the page switch to him. The switch and the page
  // toggles show only while the table has more than one page.
  void SetGeneral(const data::InfoBean::General& general);
  // Fills the labels of the current page and places the marker. Labels without a troop type are empty; with
  // no troop type of the page led, the marker is hidden.
  void SetArms(const data::InfoBean::General& general);
  // The label text of troop type id: its name, a two-character name stacked; "" outside the table.
  static std::string GetArmsName(int id);
};

}  // namespace ui::Common::GeneralInfo
