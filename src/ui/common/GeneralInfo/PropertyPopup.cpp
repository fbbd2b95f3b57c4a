/*
 * Fills the two pop-ups from a general record. SpecialPanel gathers the property numbers worth
 * showing, blanks its rows and then writes from the top row down; BiographyPanel opens itself and
 * looks its general up by index. Text parts that are not set are skipped.
 */
#include "ui/common/GeneralInfo/PropertyPopup.h"

#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "ui/common/GeneralInfo/DetailText.h"

namespace ui::Common::GeneralInfo {
namespace {

void Put(const std::vector<engine::Handle<engine::ui::Text>>& list, size_t i, const std::string& text) {
  if (i < list.size())
    if (engine::ui::Text* t = list[i].Get()) t->SetText(text);
}

}  // namespace

void SpecialPanel::SetGeneral(const data::InfoBean::General& general) {
  const data::InfoBean::Message2& texts = data::Info::Instance().Message2();
  std::vector<int> numbers;
  for (int slot = 1; slot <= 3; ++slot) {
    const std::vector<int>& pair = general.HidePropertiesSlot(slot);
    // With slots holding 3, -1 and 7, and names for both 3 and 7, numbers becomes {3, 7} and fills
    // rows 0 and 1.
    if (!pair.empty() && pair[0] != -1 && Numbered(texts.ProbabilityName, pair[0])) numbers.push_back(pair[0]);
  }
  for (const auto* list : {&nameTmpList, &typeTmpList, &infoTmpList})
    for (const auto& t : *list)
      if (t.Get()) t->SetText("");
  for (size_t k = 0; k < numbers.size(); ++k) {
    const int n = numbers[k];
    // The name is dereferenced untested because a number without one was not collected above; type
    // and description have their own tables and may be missing, which leaves that text blank.
    Put(nameTmpList, k, *Numbered(texts.ProbabilityName, n));
    if (const std::string* type = Numbered(texts.ProbabilityType, n)) Put(typeTmpList, k, *type);
    if (const std::string* info = Numbered(texts.ProbabilityMS, n))
      Put(infoTmpList, k, FillChance(*info, general.Probability));
  }
}

void BiographyPanel::OpenPanel(int idx) {
  PanelBase::OpenPanel();
  if (Loader::FaceLoader* face = faceLoader.Get()) face->SetGeneral(idx);
  data::Info& info = data::Info::Instance();
  // An index outside the table gives a null record, and both texts below are then emptied rather
  // than left showing the previous general.
  const data::InfoBean::General* general = idx >= 0 && idx < info.GeneralCount() ? &info.Generals().At(idx) : nullptr;
  if (engine::ui::Text* name = nameTmp.Get())
    name->SetText(general ? campaign::Controller::AddTextLength(general->Name) : std::string());
  if (engine::ui::Text* text = textTmp.Get()) text->SetText(general ? "        " + general->Biography : std::string());
}

}  // namespace ui::Common::GeneralInfo
