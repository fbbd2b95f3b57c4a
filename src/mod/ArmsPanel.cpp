// The editing container's troop type page.
#include "mod/ArmsPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

// Joins the detail screen's troop-type display to the general under edit: the display paints,
// while the handlers here write Force and UseForce and then have it paint again through SetArms.
// Label taps are bound once in InitPanel, which needs display set beforehand, whereas the page
// switch is bound anew in SetGeneral. Both handlers work from display->page and do nothing while a
// pop-up is open or the container is gone.
int ArmsPanel::page() const { return display.Get() ? display->page : 0; }

void ArmsPanel::SetGeneral() {
  Detail::ArmsPanel* d = display.Get();
  const General* g = Current();
  if (!d || !g) return;
  d->SetGeneral(*g);
  // The detail screen binds its switch to a copy of the general; here it acts on the edited one, silently
  // while a pop-up is open.
  if (Button* change = d->changeBtn.Get()) {
    // SetGeneral runs at every opening, so old listeners must go first: two bound at once would
    // flip the page twice per click and leave it where it was.
    change->onClick.RemoveAllListeners();
    Bind(d->changeBtn, *this, &ArmsPanel::OnChange);
  }
}

void ArmsPanel::InitPanel() {
  Detail::ArmsPanel* d = display.Get();
  if (!d) return;
  engine::Handle<ArmsPanel> self(this);
  for (size_t i = 0; i < d->armsTmpList.size(); ++i)
    if (Button* b = LabelButton(d->armsTmpList[i].Get())) {
      // The listener keeps the label's place and not a troop type, because the type behind a label
      // changes with the page; OnArms works it out at the tap.
      const int label = static_cast<int>(i);
      b->onClick.AddListener([self, label] {
        if (ArmsPanel* p = self.Get()) p->OnArms(label);
      });
    }
}

void ArmsPanel::OnChange() {
  Detail::ArmsPanel* d = display.Get();
  General* g = Current();
  if (!d || !g || Inert(generalPanel)) return;
  Click();
  // Flips between 0 and 1, so the switch handles exactly two pages.
  d->page = 1 - d->page;
  d->SetArms(*g);
}

void ArmsPanel::OnArms(int label) {
  Detail::ArmsPanel* d = display.Get();
  General* g = Current();
  if (!d || !g || Inert(generalPanel)) return;
  // Labels count from 0 on both pages: label 2 is type 2 on page 0 and type 2 + kPerPage on page
  // 1.
  const int t = label + d->page * Detail::ArmsPanel::kPerPage;
  const data::InfoBean::Force* force = t < Detail::ForceCount() ? Detail::ForceAt(t) : nullptr;
  if (!force) return;  // a label past the last troop type
  Click();
  LearnOrUse(g->Force, g->UseForce, force->Warfare);
  d->SetArms(*g);
}

ArmsPanel* GeneralPanelKit::BuildArms(Object* parent, GeneralPanel& owner) {
  auto* arms = TitledPage<ArmsPanel>(parent, "ArmsPanel", "兵种");
  Object* page = &arms->GetObject();
  auto* d = page->AddBehaviour<Detail::ArmsPanel>();
  constexpr float kLabelY = 40;
  engine::ui::Image* flag = Plain(page, "ArmsFlag", {-180, kLabelY + 31}, {28, 88}, kMarker);
  flag->GetObject().SetActive(false);
  d->armsFlagImg = flag;
  for (int i = 0; i < Detail::ArmsPanel::kPerPage; ++i)
    d->armsTmpList.emplace_back(Label(page, "Arms" + std::to_string(i),
                                      {-180.0f + 30.0f * static_cast<float>(i), kLabelY}, {28, 150}, "", 22,
                                      Detail::ArmsPanel::kUnknown, Text::Alignment::UpperCenter));
  Object* toggles = &Widgets::CreateRect(page, "PageToggles", {-70, -170}, {120, 34})->GetObject();
  auto* group = toggles->AddBehaviour<engine::ui::ToggleGroup>();
  for (int i = 0; i < 2; ++i) {
    Object* box = &Widgets::CreatePanel(toggles, "Page" + std::to_string(i + 1),
                                        {-26.0f + 52.0f * static_cast<float>(i), 0}, {30, 30}, kSlotBack)
                       ->GetObject();
    engine::ui::Image* mark = Plain(box, "Checkmark", {}, {20, 20}, kFrame);
    Label(box, "Number", {}, {30, 30}, i == 0 ? "一" : "二", 18);
    auto* toggle = box->AddBehaviour<engine::ui::Toggle>();
    toggle->SetGraphic(&mark->GetObject());
    toggle->SetInteractable(false);
    // The toggles are mere page marks that can't be tapped, so the disabled tint is made equal to
    // the normal one to keep them from looking greyed out.
    engine::ui::Selectable::Tints flat;
    flat.highlighted = flat.pressed = flat.selected = flat.disabled = flat.normal;
    toggle->SetTints(flat);
    toggle->SetGroup(group);
    d->selectTogList.emplace_back(toggle);
  }
  d->selectTogList.front()->SetIsOn(true);
  d->changeBtn = Widgets::CreateButton(page, "ChangeButton", {90, -170}, {100, 40}, "翻页", kButton);
  arms->display = d;
  arms->generalPanel = &owner;
  return arms;
}

}  // namespace ModScene
