/*
 * Shows one general's figures in a status panel. SetGeneral does the one-time part, portrait,
 * icon, name and bar ranges, and ends in UpdateGeneral, which can then be called alone whenever
 * values change. Widgets are reached through handles, and one that is gone is skipped.
 */
#include "battle/WarItem.h"

#include <algorithm>
#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/ui/RectTransform.h"
#include "ui/hub/Misc.h"

namespace WarScene {

namespace {

void Show(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (auto* t = text.Get()) t->SetText(value);
}

void ShowBar(const engine::Handle<ui::MySlider>& bar, const engine::Handle<engine::ui::Text>& text, int value,
             int max) {
  if (auto* s = bar.Get()) s->SetValue(static_cast<float>(value));
  Show(text, std::to_string(value) + "/" + std::to_string(max));
}

// The range and the width both come from the maximum, so this must run again if the maximum
// changes; UpdateGeneral doesn't do it.
void SetUpBar(const engine::Handle<ui::MySlider>& bar, int max) {
  ui::MySlider* s = bar.Get();
  if (!s) return;
  s->minValue = 0;
  s->maxValue = static_cast<float>(max);
  WarItem::SetSliderWidth(*s, max);
}

}  // namespace

std::string WarItem::LevelText(int level) {
  std::string text = std::to_string(level);
  // Only 0 to 9 are padded: 7 becomes "07", while 12 and negative levels stay as they are.
  if (level >= 0 && level <= 9) text.insert(text.begin(), '0');
  return text;
}

void WarItem::SetGeneral(const data::InfoBean::General& general) {
  if (auto* f = faceLoader.Get()) f->SetGeneral(general.Name);
  if (auto* img = forceImg.Get()) {
    // Cleared first, so that no icon of an earlier general stays behind.
    img->SetSprite(nullptr);
    // A troop type without an icon (an index past the hub's icons) shows none.
    const int* type = data::Info::Instance().forceSimpleIdx.Find(general.UseForce);
    ui::Misc* hub = ui::Misc::Instance();
    bool has = type && hub && *type >= 0 && static_cast<size_t>(*type) < hub->forceSprite.size();
    if (has) img->SetSprite(hub->forceSprite[static_cast<size_t>(*type)]);
    img->GetObject().SetActive(has && img->sprite());
  }
  Show(levelTmp, LevelText(general.Level));
  Show(nameTmp, campaign::Controller::AddTextLength(general.Name));
  SetUpBar(hpSlider, general.HPMax);
  SetUpBar(mpSlider, general.MPMax);
  // Comes after the bar ranges are set, so that the values meet the new maxima.
  UpdateGeneral(general);
}

void WarItem::UpdateGeneral(const data::InfoBean::General& general) {
  ShowBar(hpSlider, hPTmp, general.HP, general.HPMax);
  ShowBar(mpSlider, mPTmp, general.MP, general.MPMax);
  Show(numTmp, std::to_string(general.SoldierCur + general.KnightCur));
  Show(spiritTmp, std::to_string(general.Spirit));
  Show(strTmp, std::to_string(general.STR()));
  Show(intTmp, std::to_string(general.INT()));
}

void WarItem::SetSliderWidth(ui::MySlider& mySlider, int value) {
  auto* rect = mySlider.GetObject().GetBehaviour<engine::ui::RectTransform>();
  // A maximum of 30 gives width 50, 80 gives 80 and 250 gives 100.
  if (rect) rect->SetWidth(static_cast<float>(std::clamp(value, kMinBarWidth, kMaxBarWidth)));
}

}  // namespace WarScene
