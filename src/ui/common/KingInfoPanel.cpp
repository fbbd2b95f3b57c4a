/*
 * Shows one ruler's portrait and six figures, or blanks them when there is no such ruler. Opening
 * the panel selects ruler 0, and a later SetKing call replaces the whole display.
 */
#include "ui/common/KingInfoPanel.h"

#include <string>

#include "data/Info.h"

namespace ui::Common {

void KingInfoPanel::OpenPanel() {
  PanelBase::OpenPanel();
  SetKing(0);
}

void KingInfoPanel::SetKing(int idx) {
  // The order here must match that of values below, since text i receives value i: cities,
  // generals, population, passes, soldiers, money.
  engine::ui::Text* texts[] = {cityTmp.Get(), generalTmp.Get(), populationTmp.Get(),
                               guanTmp.Get(), soldierTmp.Get(), moneyTmp.Get()};
  data::Info& info = data::Info::Instance();
  if (idx < 0 || idx >= info.KingCount()) {
    if (Loader::FaceLoader* face = faceLoader.Get()) face->SetFace(engine::SpriteRef());
    for (engine::ui::Text* t : texts)
      if (t) t->SetText("");
    return;
  }
  const data::InfoBean::King& king = info.Kings().At(idx);
  if (Loader::FaceLoader* face = faceLoader.Get()) face->SetKing(idx);
  const int values[] = {king.CityNum(), king.GeneralNum(), king.PopulationNum(),
                        king.GuanNum(), king.SoldierNum(), king.MoneyNum()};
  for (int i = 0; i < 6; ++i)
    if (texts[i]) texts[i]->SetText(std::to_string(values[i]));
}

}  // namespace ui::Common
