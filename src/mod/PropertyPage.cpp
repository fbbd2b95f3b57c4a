// The pop-up of the general's special properties.
#include "mod/PropertyPage.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

// Without a display or a current general the rows are left as they are.
void SpecialPanel::SetGeneral() {
  if (Detail::SpecialPanel* d = display.Get(); d && Current()) d->SetGeneral(*Current());
}

// Each listener keeps its own copy of the slot number, counted from 0 in the order of
// selectBtnList, so the buttons must be in the list before this runs.
void SpecialPanel::InitPanel() {
  engine::Handle<SpecialPanel> self(this);
  for (size_t i = 0; i < selectBtnList.size(); ++i)
    if (Button* b = selectBtnList[i].Get()) {
      const int slot = static_cast<int>(i);
      b->onClick.AddListener([self, slot] {
        if (SpecialPanel* p = self.Get()) p->OnSlot(slot);
      });
    }
}

void SpecialPanel::OnSlot(int slot) {
  GeneralPanel* owner = generalPanel.Get();
  if (!owner) return;
  // This page is itself a pop-up: only the others make it inert.
  const ui::PanelBase* others[] = {owner->selectPanel.Get(), owner->inputPanel.Get(), owner->biographyPanel.Get(),
                                   owner->typePanel.Get()};
  for (const ui::PanelBase* p : others)
    if (p && p->IsOpen()) return;
  Click();
  // Must be set before the list opens: SelectPanel::OpenPanel builds its rows from selectType, and
  // OnSelect later reads specialSort to know which slot to write.
  owner->selectType = SelectType::Special;
  owner->specialSort = slot;
  if (SelectPanel* select = owner->selectPanel.Get()) select->OpenPanel();
}

SpecialPanel* GeneralPanelKit::BuildSpecial(Object* parent, GeneralPanel& owner) {
  const Vec2 size{800, 380};
  Object* pop = Framed(parent, "SpecialPanel", {0, 0}, size);
  // The page goes on parent, while the detail rows' behaviour goes on the framed pop-up.
  auto* special = parent->AddBehaviour<SpecialPanel>();
  auto* d = pop->AddBehaviour<Detail::SpecialPanel>();
  Label(pop, "Title", {0, 160}, {400, 40}, "特殊属性", 28, kGold);
  for (int i = 0; i < 3; ++i) {
    // The three rows are 92 apart, at 80, -12 and -104.
    const float y = 80.0f - 92.0f * static_cast<float>(i);
    Plain(pop, "Row" + std::to_string(i), {-50, y}, {680, 84}, kSlotBack);
    // The lists grow in step, so index i means the same row in each of them and the same slot in
    // OnSlot.
    d->nameTmpList.emplace_back(Label(pop, "Name" + std::to_string(i), {-310, y}, {120, 34}, "", 22, kGold));
    d->typeTmpList.emplace_back(Label(pop, "Type" + std::to_string(i), {-210, y}, {80, 34}, "", 20));
    d->infoTmpList.emplace_back(Label(pop, "Info" + std::to_string(i), {60, y}, {420, 78}, "", 18, Color::White(),
                                      Text::Alignment::MiddleLeft));
    special->selectBtnList.emplace_back(Widgets::CreateButton(pop, "Select" + std::to_string(i), {340, y}, {90, 50},
                                                              "第" + std::to_string(i + 1) + "项", kButton));
  }
  // The detail page's rows are not a panel of their own here: they open with this pop-up.
  special->display = d;
  // OnSlot does nothing without this link.
  special->generalPanel = &owner;
  return special;
}

}  // namespace ModScene
