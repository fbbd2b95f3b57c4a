/*
 * Fills a page of troop-type labels for one general and marks the type he uses. SetGeneral picks
 * the starting page and binds the switch button, and SetArms redraws the labels; the button flips
 * the page and calls SetArms again. Both share the page member, which also selects the lit toggle.
 */
#include "ui/common/GeneralInfo/ArmsPanel.h"

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Object.h"
#include "ui/assets/Sound.h"
#include "ui/common/GeneralInfo/DetailText.h"
#include "ui/common/GeneralInfo/GeneralPanel.h"

namespace ui::Common::GeneralInfo {

std::string ArmsPanel::GetArmsName(int id) {
  const data::InfoBean::Force* force = ForceAt(id);
  return force ? StackName(force->Name) : std::string();
}

void ArmsPanel::SetGeneral(const data::InfoBean::General& general) {
  const int count = ForceCount();
  const int* used = data::Info::Instance().forceSimpleIdx.Find(general.UseForce);
  // Index 15 of 20 opens page 1. A troop type missing from the index, or one past the table's end,
  // opens page 0.
  page = used && *used >= kPerPage && *used < count ? 1 : 0;
  SetArms(general);

  const bool twoPages = count > kPerPage;
  if (engine::ui::Button* change = changeBtn.Get()) {
    change->onClick.RemoveAllListeners();
    engine::Handle<ArmsPanel> self(this);
    // The listener keeps its own copy of the general, so later changes to the record show only
    // after SetGeneral is called again.
    change->onClick.AddListener([self, general] {
      ArmsPanel* arms = self.Get();
      if (!arms) return;
      // The click sounds even when a pop-up refuses the switch.
      Sound::Instance().SetMouseSound();
      GeneralPanel* screen = arms->generalPanel.Get();
      if (screen && screen->HasPopupOpen()) return;
      arms->page = 1 - arms->page;
      arms->SetArms(general);
    });
    change->GetObject().SetActive(twoPages);
  }
  // The toggles are shown or hidden together through the parent of the first one.
  if (!selectTogList.empty())
    if (engine::ui::Toggle* first = selectTogList.front().Get())
      if (engine::Object* toggles = first->GetObject().parent()) toggles->SetActive(twoPages);
}

void ArmsPanel::SetArms(const data::InfoBean::General& general) {
  if (page >= 0 && page < static_cast<int>(selectTogList.size()))
    if (engine::ui::Toggle* toggle = selectTogList[static_cast<size_t>(page)].Get()) toggle->SetIsOn(true);
  engine::ui::Image* flag = armsFlagImg.Get();
  // Hidden first and shown again only by a match below, so a page without his troop type leaves no
  // marker from the page before.
  if (flag) flag->GetObject().SetActive(false);

  const int count = ForceCount();
  const int labels = static_cast<int>(armsTmpList.size());
  for (int i = 0; i < labels; ++i) {
    engine::ui::Text* label = armsTmpList[static_cast<size_t>(i)].Get();
    if (!label) continue;
    // On page 1, label 2 stands for troop type 1 * 13 + 2 = 15.
    const int t = page * kPerPage + i;
    const data::InfoBean::Force* force = t < count ? ForceAt(t) : nullptr;
    if (!force) {
      label->SetText("");
      label->SetColor(kUnknown);
      continue;
    }
    label->SetText(GetArmsName(t));
    label->SetColor(campaign::Controller::ListHas(general.Force, force->Warfare) ? kKnown : kUnknown);
    if (flag && general.UseForce == force->Warfare) {
      // Only x follows the label; the marker keeps its own height and depth.
      engine::Vec3 at = flag->GetObject().localPosition();
      at.x = label->GetObject().localPosition().x;
      flag->GetObject().SetLocalPosition(at);
      flag->GetObject().SetActive(true);
    }
  }
}

}  // namespace ui::Common::GeneralInfo
