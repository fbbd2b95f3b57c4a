// The info page of the general detail screen: portrait, values, ruler and city, and the buttons to browse, to
// the special properties and to the biography.
#pragma once

#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"
#include "ui/base/ScrollItemBase.h"

namespace ui::Common::GeneralInfo {

class GeneralPanel;

class InfoPanel final : public PanelBase {
 public:
  engine::Handle<Loader::FaceLoader> faceLoader;
  engine::Handle<engine::ui::Text> nameTmp, kingTmp, levelTmp, loyaltyTmp, tireTmp, cityTmp, winTmp, strTmp, intTmp,
      spiritTmp, expTmp, sexTmp, typeTmp, healthTmp, manaTmp, soldierTmp, passiveSkillTmp;
  engine::Handle<engine::ui::Button> lastBtn, nextBtn, specialBtn, bioBtn;
  engine::Handle<GeneralPanel> generalPanel;
  int gIdx = -1;
  data::InfoBean::General general;

  // Fills every text and the portrait for general gIdx and binds the special and biography buttons to him.
  void SetGeneral(int gIdx, const data::InfoBean::General& general);
  // Binds the browse buttons; a null action hides its button. While a pop-up is open they do nothing and
  // make no sound.
  void SetButton(ScrollItemBase::Delegate last, ScrollItemBase::Delegate next);

  // The texts of the page in the order of filling: name, ruler, level, loyalty, fatigue, city, wins, strength,
  // intellect, spirit, experience, sex, class, HP, MP, soldiers and passive skill. Values outside their tables
  // show "---".
  static std::vector<std::string> Texts(const data::InfoBean::General& general);
  std::vector<std::string> ShownTexts() const;
};

}  // namespace ui::Common::GeneralInfo
