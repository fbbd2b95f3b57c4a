// The three pickers of the battle front: the formation of the player's general, his row, and the side's
// stratagem. A choice takes effect at once, shows on the player's cards and closes the picker.
#include <exception>
#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/ui/Text.h"
#include "prepare/ToWarScene.h"
#include "ui/assets/Sound.h"

namespace ToWarScene {
namespace {

War& TheWar() { return War::Instance(); }
data::Info& World() { return data::Info::Instance(); }

// Null when the button is missing or has no text below it, so callers test the result.
engine::ui::Text* Label(const engine::Handle<engine::ui::Button>& button) {
  return button ? button->GetObject().GetBehaviourInChildren<engine::ui::Text>(true) : nullptr;
}

void Paint(const engine::Handle<engine::ui::Button>& button, engine::Color color) {
  if (engine::ui::Text* t = Label(button)) t->SetColor(color);
}

// The marker beside a button: the button's height, its own horizontal place kept.
void MoveMarker(const engine::Handle<engine::ui::Image>& marker, const engine::Handle<engine::ui::Button>& button) {
  // The height is copied between local positions, so it is right only if the parents of marker and
  // button share the same vertical origin.
  if (!marker || !button) return;
  engine::Vec3 at = marker->GetObject().localPosition();
  at.y = button->GetObject().localPosition().y;
  marker->GetObject().SetLocalPosition(at);
  marker->GetObject().SetActive(true);
}

// The number of formations that can be read. At a count of 0 it reads entry 0 and then asks for
// the count again, so a table that is filled by that read is counted. If the read throws, the
// result is 0 and the callers treat the table as empty.
int FormationCount() {
  data::Info& info = World();
  if (info.FormationCount() == 0) {
    try {
      info.GetFormationInfo(0);
    } catch (const std::exception&) {
      return 0;
    }
  }
  return info.FormationCount();
}

// Works like FormationCount, for the table of stratagems.
int WiseCount() {
  data::Info& info = World();
  if (info.WiseCount() == 0) {
    try {
      info.GetWiseInfo(0);
    } catch (const std::exception&) {
      return 0;
    }
  }
  return info.WiseCount();
}

// A template because each picker sits in an outer panel of its own type. A missing panel is passed
// over.
template <class Panel>
void CloseOuter(const engine::Handle<Panel>& outer) {
  if (Panel* p = outer.Get()) p->ClosePanel();
}

}  // namespace

// ---- Formation ----

void FormationMenuPanel::OpenPanel() {
  // Taken afresh at each opening, before SetFormation reads it, so the buttons fit the general now
  // chosen to fight.
  general = TheWar().rightGeneral;
  PanelBase::OpenPanel();
  SetFormation();
}

// The listeners hold a handle instead of the bare pointer, so a press after the picker is gone
// does nothing. Each call adds listeners, so a second one would make a press act twice.
void FormationMenuPanel::InitPanel() {
  engine::Handle<FormationMenuPanel> self(this);
  for (size_t i = 0; i < formationBtnList.size(); ++i)
    if (formationBtnList[i])
      formationBtnList[i]->onClick.AddListener([self, i] {
        if (FormationMenuPanel* p = self.Get()) p->OnFormationBtn(static_cast<int>(i));
      });
}

// Button i stands for entry i of the formation table; buttons beyond the table are hidden.
void FormationMenuPanel::SetFormation() {
  if (!general) return;
  const int count = FormationCount();
  for (size_t i = 0; i < formationBtnList.size(); ++i) {
    engine::ui::Button* button = formationBtnList[i].Get();
    if (!button) continue;
    const bool inTable = static_cast<int>(i) < count;
    button->GetObject().SetActive(inTable);
    if (!inTable) continue;
    const InfoBean::Formation& f = World().GetFormationInfo(static_cast<int>(i));
    // A formation can be pressed only if its Simple value is in the general's BattleArray.
    // OnFormationBtn does not test this again and relies on the flag set here.
    button->SetInteractable(campaign::Controller::ListHas(general->BattleArray, f.Simple));
    if (engine::ui::Text* t = Label(formationBtnList[i])) t->SetText(f.Name);
  }
  // A second pass, because SetColor picks white or grey from the interactable flags and these must
  // be set for all buttons first.
  for (size_t i = 0; i < formationBtnList.size() && static_cast<int>(i) < count; ++i) {
    if (general->UseBattleArray != World().GetFormationInfo(static_cast<int>(i)).Simple) continue;
    MoveMarker(formationFlagImg, formationBtnList[i]);
    SetColor(static_cast<int>(i));
  }
}

// The chosen colour goes before the other two; an idx that matches no button leaves just white and
// grey.
void FormationMenuPanel::SetColor(int idx) {
  for (size_t i = 0; i < formationBtnList.size(); ++i) {
    if (!formationBtnList[i]) continue;
    if (static_cast<int>(i) == idx)
      Paint(formationBtnList[i], kChosenColor);
    else
      Paint(formationBtnList[i], formationBtnList[i]->interactable() ? engine::Color::White() : kGreyColor);
  }
}

void FormationMenuPanel::OnFormationBtn(int idx) {
  ui::Sound::Instance().SetMouseSound();
  if (!general || idx < 0 || idx >= FormationCount()) return;
  const InfoBean::Formation& f = World().GetFormationInfo(idx);
  // Written straight into the general's record, by the same Simple value that SetFormation
  // compares when the picker is opened next.
  general->UseBattleArray = f.Simple;
  MoveMarker(formationFlagImg, formationBtnList[static_cast<size_t>(idx)]);
  if (formationPanel && formationPanel->sceneView && formationPanel->sceneView->rightWarItem)
    if (engine::ui::Text* t = formationPanel->sceneView->rightWarItem->formationTmp.Get()) t->SetText(f.Name);
  SetColor(idx);
  CloseOuter(formationPanel);
}

// ---- Row ----

void GeneralPosMenuPanel::InitPanel() {
  engine::Handle<GeneralPosMenuPanel> self(this);
  if (frontBtn)
    frontBtn->onClick.AddListener([self] {
      if (GeneralPosMenuPanel* p = self.Get()) p->OnFront();
    });
  if (backBtn)
    backBtn->onClick.AddListener([self] {
      if (GeneralPosMenuPanel* p = self.Get()) p->OnBack();
    });
}

namespace {

// Row 1 is the front and 0 the back. The row is stored in war.rightPos under the index rightId,
// which is tested for being negative before the cast, since -1 would turn into a huge size_t. An
// index outside the list stores nothing.
void SetRow(const engine::Handle<GeneralPosPanel>& outer, int row) {
  ui::Sound::Instance().SetMouseSound();
  War& war = TheWar();
  if (war.rightId >= 0 && static_cast<size_t>(war.rightId) < war.rightPos.size())
    war.rightPos[static_cast<size_t>(war.rightId)] = row;
  if (outer && outer->sceneView && outer->sceneView->rightWarItem)
    if (engine::ui::Text* t = outer->sceneView->rightWarItem->generalPosTmp.Get()) t->SetText(row ? "前列" : "后列");
  CloseOuter(outer);
}

}  // namespace

void GeneralPosMenuPanel::OnFront() { SetRow(generalPosPanel, 1); }
void GeneralPosMenuPanel::OnBack() { SetRow(generalPosPanel, 0); }

// ---- Stratagem ----

std::vector<int> PolicyMenuPanel::List() const {
  if (gIdx < 0 || gIdx >= World().GeneralCount()) return {};
  return campaign::Controller::Instance().GetGeneralWise(gIdx).second;
}

void PolicyMenuPanel::OpenPanel() {
  // Must be set before SetPolicy, which gets its list through gIdx. The strategist comes from
  // rightWise, separately from the fighting general in rightGeneral.
  gIdx = TheWar().rightWise;
  general = gIdx >= 0 && gIdx < World().GeneralCount() ? &World().GetGeneralInfo(gIdx) : nullptr;
  PanelBase::OpenPanel();
  SetPolicy();
}

void PolicyMenuPanel::InitPanel() {
  engine::Handle<PolicyMenuPanel> self(this);
  for (size_t i = 0; i < policyBtnList.size(); ++i)
    if (policyBtnList[i])
      policyBtnList[i]->onClick.AddListener([self, i] {
        if (PolicyMenuPanel* p = self.Get()) p->OnPolicyBtn(static_cast<int>(i));
      });
}

// Blanks and disables all buttons first, so nothing from an earlier strategist stays on those that
// the current list does not reach.
void PolicyMenuPanel::SetPolicy() {
  for (size_t i = 0; i < policyBtnList.size(); ++i) {
    if (!policyBtnList[i]) continue;
    policyBtnList[i]->SetInteractable(false);
    if (engine::ui::Text* t = Label(policyBtnList[i])) t->SetText("");
    if (i < policyLevelTmpList.size() && policyLevelTmpList[i]) policyLevelTmpList[i]->SetText("");
  }
  const std::vector<int> list = List();
  const int count = WiseCount();
  for (size_t i = 0; i < list.size() && i < policyBtnList.size(); ++i) {
    const int s = list[i];
    // A number outside the table is skipped but keeps its place, so button i still matches list[i]
    // as OnPolicyBtn expects.
    if (s < 0 || s >= count || !policyBtnList[i]) continue;
    const InfoBean::Wise& wise = World().GetWiseInfo(s);
    policyBtnList[i]->SetInteractable(true);
    if (engine::ui::Text* t = Label(policyBtnList[i])) t->SetText(wise.Name);
    if (i < policyLevelTmpList.size() && policyLevelTmpList[i])
      policyLevelTmpList[i]->SetText(ArmyItem::LevelText(wise.WiseLevel));
  }
  const int policy = TheWar().rightPolicy;
  // Marks the first button whose stratagem is the one in force; with none, SetColor(-1) paints the
  // buttons without a choice.
  for (size_t k = 0; k < list.size() && k < policyBtnList.size(); ++k) {
    if (list[k] != policy) continue;
    MoveMarker(policyFlagImg, policyBtnList[k]);
    SetColor(static_cast<int>(k));
    return;
  }
  SetColor(-1);
}

void PolicyMenuPanel::SetColor(int idx) {
  for (size_t i = 0; i < policyBtnList.size(); ++i) {
    if (!policyBtnList[i]) continue;
    if (static_cast<int>(i) == idx)
      Paint(policyBtnList[i], kChosenColor);
    else
      Paint(policyBtnList[i], policyBtnList[i]->interactable() ? engine::Color::White() : kGreyColor);
  }
}

// Turns the button's index into a stratagem number: with a list of {7, 3}, button 1 sets
// rightPolicy to 3. An index past the list or a number outside the table changes nothing.
void PolicyMenuPanel::OnPolicyBtn(int idx) {
  ui::Sound::Instance().SetMouseSound();
  const std::vector<int> list = List();
  if (idx < 0 || static_cast<size_t>(idx) >= list.size()) return;
  const int s = list[static_cast<size_t>(idx)];
  if (s < 0 || s >= WiseCount()) return;
  TheWar().rightPolicy = s;
  if (policyPanel && policyPanel->sceneView && policyPanel->sceneView->rightArmyItem)
    policyPanel->sceneView->rightArmyItem->SetPolicy(s);
  // idx was checked against the list, which may be longer than the row of buttons, so it is
  // checked here once more.
  if (static_cast<size_t>(idx) < policyBtnList.size())
    MoveMarker(policyFlagImg, policyBtnList[static_cast<size_t>(idx)]);
  SetColor(idx);
  CloseOuter(policyPanel);
}

}  // namespace ToWarScene
