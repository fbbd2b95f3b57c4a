// The two pop-ups of the general detail screen about the general himself: his special properties and his
// biography.
#pragma once

#include <vector>

#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"

namespace ui::Common::GeneralInfo {

// Three rows of name, type and description. Set slots fill the rows in slot order, empty slots and numbers
// outside the property texts are left out, so the rows close up. Every row shows the one chance of the
// general, since one roll decides all of his properties together.
class SpecialPanel final : public PanelBase {
 public:
  std::vector<engine::Handle<engine::ui::Text>> nameTmpList, typeTmpList, infoTmpList;

  void SetGeneral(const data::InfoBean::General& general);
};

class BiographyPanel final : public PanelBase {
 public:
  engine::Handle<Loader::FaceLoader> faceLoader;
  engine::Handle<engine::ui::Text> nameTmp, textTmp;

  using PanelBase::OpenPanel;
  // Opens on general idx: portrait, name, and the biography with its first line indented by eight blanks.
  void OpenPanel(int idx) override;
};

}  // namespace ui::Common::GeneralInfo
