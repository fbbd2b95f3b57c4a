// The editing container's formation page.
#include "mod/FormationPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

// Lets the formation display paint the general and turns its labels into buttons that teach or
// choose a formation. A tap changes BattleArray or UseBattleArray and then runs SetGeneral again,
// which repaints the labels and binds them afresh.
void FormationPanel::SetGeneral() {
  Detail::FormationPanel* d = display.Get();
  const General* g = Current();
  if (!d || !g) return;
  d->SetGeneral(*g);
  // Labels are made as the table needs them: each is bound again to its own formation.
  engine::Handle<FormationPanel> self(this);
  for (size_t i = 0; i < d->formationTmpList.size(); ++i)
    if (Button* b = LabelButton(d->formationTmpList[i].Get())) {
      // Labels that were already there still carry the listener of the last run; left in place,
      // one tap would count twice and both teach a formation and put it to use.
      b->onClick.RemoveAllListeners();
      const int idx = static_cast<int>(i);
      b->onClick.AddListener([self, idx] {
        if (FormationPanel* p = self.Get()) p->OnFormation(idx);
      });
    }
}

void FormationPanel::OnFormation(int idx) {
  General* g = Current();
  const data::InfoBean::Formation* formation = Detail::FormationAt(idx);
  if (!g || !formation || Inert(generalPanel)) return;
  Click();
  // With an unknown formation the first tap adds its Simple to BattleArray, and a second tap sets
  // UseBattleArray to it.
  LearnOrUse(g->BattleArray, g->UseBattleArray, formation->Simple);
  SetGeneral();
}

FormationPanel* GeneralPanelKit::BuildFormation(Object* parent, GeneralPanel& owner) {
  auto* formation = TitledPage<FormationPanel>(parent, "FormationPanel", "阵形");
  Object* page = &formation->GetObject();
  auto* d = page->AddBehaviour<Detail::FormationPanel>();
  d->formationFlagImg = Plain(page, "FormationFlag", {0, 150}, {160, 34}, kMarker);
  d->formationTmpList.emplace_back(Label(page, "Formation0", {0, 150}, {160, 40}, "", 22));
  d->formationTmpList.emplace_back(Label(page, "Formation1", {0, 110}, {160, 40}, "", 22));
  formation->display = d;
  formation->generalPanel = &owner;
  return formation;
}

}  // namespace ModScene
