// The general's main values; its texts open the entry and the pick list, its buttons the other pop-ups, and
// its sure button saves him.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"

namespace ModScene {

class GeneralPanel;

class InfoPanel final : public ui::PanelBase {
 public:
  engine::Handle<ui::Loader::FaceLoader> faceLoader;  // on the face button
  engine::Handle<engine::ui::Button> faceBtn;
  engine::Handle<engine::ui::Text> nameTmp, typeTmp, kingTmp, levelTmp, loyaltyTmp, tireTmp, cityTmp, passiveSkillTmp,
      strTmp, intTmp, spiritTmp, expTmp, sexTmp, healthTmp, manaTmp, soldierTmp;
  engine::Handle<engine::ui::Button> nameBtn, typeBtn_, levelBtn, cityBtn, passiveSkillBtn, strBtn, intBtn, healthBtn,
      manaBtn, sexBtn;
  engine::Handle<engine::ui::Button> specialBtn, bioBtn, typeBtn, sureBtn;
  // Under the portrait: what the general still lacks while 确定 is refused ("尚缺：头像、武器").
  engine::Handle<engine::ui::Text> missingTmp;
  engine::Handle<GeneralPanel> generalPanel;

  // Shows the saved portrait of the general, or the picture picked for him, then fills the texts.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void SetGeneral();
  // A picture picked for the general's portrait: kept as the picture to save, shown, and the sure button
  // worked out again.
  void SetPicture(engine::Image picture);

  // The texts as the page shows them.
  static std::string ClassText(int cls);
  static std::string RulerText(const data::InfoBean::General& general);
  static std::string LoyaltyText(const data::InfoBean::General& general);
  static std::string PassiveSkillText(int passiveSkill);

 private:
  void OnFace();
  void OnSure();
};

}  // namespace ModScene
