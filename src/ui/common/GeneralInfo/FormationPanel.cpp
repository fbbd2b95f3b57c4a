/*
 * Fills the formation page: SetGeneral walks the table by index and writes formation i into label
 * i, coloured by whether the general's BattleArray holds its Simple key. FitLabels runs first, so
 * that label i exists and is switched on before it is written. With no label left to copy, nothing
 * is written.
 */
#include "ui/common/GeneralInfo/FormationPanel.h"

#include "campaign/Controller.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/common/GeneralInfo/DetailText.h"

namespace ui::Common::GeneralInfo {

void FormationPanel::FitLabels(int count) {
  // Handles whose label is gone are dropped first, as the rest of the method follows them without
  // a check.
  std::erase_if(formationTmpList, [](const engine::Handle<engine::ui::Text>& t) { return !t.Get(); });
  if (formationTmpList.empty()) return;
  engine::ui::Text* first = formationTmpList.front().Get();
  // The first two labels set the row distance: at y 176 and 138 it is -38, so the third row lands
  // at 176 - 76 = 100. A lone label gives its own height, downwards.
  const float step = formationTmpList.size() > 1
                         ? formationTmpList[1]->GetObject().localPosition().y - first->GetObject().localPosition().y
                         : -first->GetObject().GetBehaviour<engine::ui::RectTransform>()->height();
  while (static_cast<int>(formationTmpList.size()) < count) {
    engine::Object* copy = engine::Object::Instantiate(first->GetObject(), first->GetObject().parent());
    engine::Vec3 at = first->GetObject().localPosition();
    at.y += step * static_cast<float>(formationTmpList.size());
    copy->SetLocalPosition(at);
    copy->SetName("Formation" + std::to_string(formationTmpList.size()));
    formationTmpList.emplace_back(copy->GetBehaviour<engine::ui::Text>());
  }
  // Spare labels stay in the list, so a longer table can use them again.
  for (size_t i = 0; i < formationTmpList.size(); ++i)
    formationTmpList[i]->GetObject().SetActive(static_cast<int>(i) < count);
}

void FormationPanel::SetGeneral(const data::InfoBean::General& general) {
  const int count = FormationCount();
  FitLabels(count);
  engine::ui::Image* flag = formationFlagImg.Get();
  for (int i = 0; i < count && i < static_cast<int>(formationTmpList.size()); ++i) {
    engine::ui::Text* label = formationTmpList[static_cast<size_t>(i)].Get();
    const data::InfoBean::Formation* formation = FormationAt(i);
    if (!label || !formation) continue;
    label->SetText(formation->Name);
    label->SetColor(campaign::Controller::ListHas(general.BattleArray, formation->Simple) ? kKnown : kUnknown);
    if (flag && general.UseBattleArray == formation->Simple) {
      engine::Vec3 at = flag->GetObject().localPosition();
      at.y = label->GetObject().localPosition().y;
      flag->GetObject().SetLocalPosition(at);
    }
  }
}

}  // namespace ui::Common::GeneralInfo
