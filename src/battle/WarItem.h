// A general's status panel over the battlefield: portrait, troop icon, level, name, HP and MP bars, troops,
// spirit, strength, intellect and the skill gauge.
#pragma once

#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/MySlider.h"
#include "ui/base/PanelItem.h"

namespace WarScene {

class WarItem final : public ui::PanelItem {
 public:
  // The bars' widths follow the maxima they show, held to this range.
  static constexpr int kMinBarWidth = 50;
  static constexpr int kMaxBarWidth = 100;

  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  engine::Handle<engine::ui::Button> faceBtn;
  engine::Handle<engine::ui::Image> forceImg;
  engine::Handle<engine::ui::Text> levelTmp, nameTmp, hPTmp, mPTmp, numTmp, spiritTmp, strTmp, intTmp;
  engine::Handle<ui::MySlider> swordSlider;
  engine::Handle<engine::ui::Image> swordFill;
  engine::Handle<ui::MySlider> hpSlider, mpSlider;

  // Everything of the general, once when the battle opens: portrait, troop icon, level, name, the bars with
  // their maxima and widths, and the changing values.
  void SetGeneral(const data::InfoBean::General& general);
  // The values that change during the battle: HP and MP, troops, spirit, strength and intellect.
  void UpdateGeneral(const data::InfoBean::General& general);
  // The bar's width becomes the value held to [kMinBarWidth, kMaxBarWidth]; its height stays.
  static void SetSliderWidth(ui::MySlider& mySlider, int value);
  // The level as two digits at least.
  static std::string LevelText(int level);
};

}  // namespace WarScene
