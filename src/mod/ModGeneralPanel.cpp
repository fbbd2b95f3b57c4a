/*
 * Keeps the general editing pages and their pop-ups together as one panel. BuildGeneralPanel makes
 * all layers up front under a hidden root and stores handles to them; the other methods go through
 * those handles and pass over an empty one. HasPanelOpen is the gate: the pop-up openers and the
 * tab buttons do nothing while a pop-up is up. The general itself lives in EditState, which
 * CheckSureBtn and Save ask whether it may be saved.
 */
#include "mod/ModGeneralPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

void GeneralPanel::OpenPanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(true);
  PanelBase::OpenPanel();
  if (InfoPanel* info = infoPanel.Get()) info->OpenPanel();
  for (int i = 0; i < 5; ++i)
    if (ui::PanelBase* p = TabPage(i)) p->OpenPanel();
  // The index in tab outlives a close, so the container reopens on the page shown last. This comes
  // after the loop has opened all five pages, to leave one of them active.
  ShowTab(tab);
  CheckSureBtn();
}

// The index order is that of the tab labels in BuildGeneralPanel; a new page needs a case here, a
// label there and a higher count in the loops.
ui::PanelBase* GeneralPanel::TabPage(int idx) const {
  switch (idx) {
    case 0: return equipmentPanel.Get();
    case 1: return armsPanel.Get();
    case 2: return magicPanel.Get();
    case 3: return wisePanel.Get();
    case 4: return formationPanel.Get();
    default: return nullptr;
  }
}

void GeneralPanel::ShowTab(int idx) {
  if (idx < 0 || idx > 4) return;
  tab = idx;
  for (int i = 0; i < 5; ++i) {
    // The other pages are deactivated, not closed: changing tabs runs no page's OpenPanel or
    // ClosePanel.
    if (ui::PanelBase* p = TabPage(i)) p->GetObject().SetActive(i == idx);
    if (i < static_cast<int>(tabBtnList.size()))
      if (Text* label = ButtonText(tabBtnList[static_cast<size_t>(i)].Get()))
        label->SetColor(i == idx ? kGold : Color::White());
  }
}

bool GeneralPanel::ClosePanel() {
  // The pop-ups first, the top one of them first.
  ui::PanelBase* popUps[] = {pictureBrowser.Get(), typePanel.Get(),      selectPanel.Get(),
                             inputPanel.Get(),     biographyPanel.Get(), specialPanel.Get()};
  // The array reverses the order in which BuildGeneralPanel makes the pop-ups, so the last made
  // closes first. One goes per call, and false tells the back action that the container is still
  // up.
  for (ui::PanelBase* p : popUps)
    if (p && p->IsOpen()) {
      p->ClosePanel();
      return false;
    }
  if (Object* blank = blankObj.Get()) blank->SetActive(false);
  if (InfoPanel* info = infoPanel.Get()) info->ClosePanel();
  for (int i = 0; i < 5; ++i)
    if (ui::PanelBase* p = TabPage(i); p && p->IsOpen()) p->ClosePanel();
  return PanelBase::ClosePanel();
}

void GeneralPanel::CheckSureBtn() {
  InfoPanel* info = infoPanel.Get();
  Button* sure = info ? info->sureBtn.Get() : nullptr;
  EditState& state = EditState::Instance();
  const bool ok = Current() && state.CheckGeneral();
  if (sure) sure->SetInteractable(ok);
  if (Text* missing = info ? info->missingTmp.Get() : nullptr) {
    // Three to a line, so that no word is broken under the narrow portrait.
    const std::vector<std::string> lacking = Current() ? state.MissingForSave() : std::vector<std::string>{};
    // Four entries a, b, c, d read "a、b、c、" under the heading and "d" on the next line, as i = 3
    // takes the break. An empty list clears the text shown before.
    std::string text;
    for (size_t i = 0; i < lacking.size(); ++i)
      text += (i == 0 ? "尚缺：\n" : i % 3 == 0 ? "、\n" : "、") + lacking[i];
    missing->SetText(text);
  }
}

bool GeneralPanel::HasPanelOpen() const {
  const ui::PanelBase* popUps[] = {inputPanel.Get(),     selectPanel.Get(), specialPanel.Get(),
                                   biographyPanel.Get(), typePanel.Get(),   pictureBrowser.Get()};
  return std::any_of(std::begin(popUps), std::end(popUps), [](const ui::PanelBase* p) { return p && p->IsOpen(); });
}

void GeneralPanel::RefreshPages() {
  if (InfoPanel* info = infoPanel.Get()) info->SetGeneral();
  if (EquipmentPanel* equipment = equipmentPanel.Get()) equipment->SetGeneral();
  if (MagicPanel* magic = magicPanel.Get()) magic->SetGeneral();
  if (WisePanel* wise = wisePanel.Get()) wise->SetGeneral();
  if (SpecialPanel* special = specialPanel.Get()) special->SetGeneral();
}

void GeneralPanel::OpenInput(InputType type) {
  if (HasPanelOpen()) return;
  // Stored before the pop-up opens and untouched when the call is refused, so an open pop-up keeps
  // the kind it was opened with.
  inputType = type;
  if (InputPanel* p = inputPanel.Get()) p->OpenPanel();
}

void GeneralPanel::OpenSelect(SelectType type, int slot) {
  if (HasPanelOpen()) return;
  selectType = type;
  // The slot matters for these three kinds and is ignored for others; with a field for each, a
  // pick for one leaves the other two as they were.
  if (type == SelectType::Magic) magicSort = slot;
  if (type == SelectType::Wise) wiseSort = slot;
  if (type == SelectType::Special) specialSort = slot;
  if (SelectPanel* p = selectPanel.Get()) p->OpenPanel();
}

void GeneralPanel::OpenType() {
  if (HasPanelOpen()) return;
  if (TypePanel* p = typePanel.Get()) p->OpenPanel();
}

void GeneralPanel::OpenSpecial() {
  if (HasPanelOpen()) return;
  if (SpecialPanel* p = specialPanel.Get()) p->OpenPanel();
}

void GeneralPanel::OpenBiography() {
  if (HasPanelOpen()) return;
  if (BiographyPanel* p = biographyPanel.Get()) p->OpenPanel();
}

void GeneralPanel::Save() {
  EditState& state = EditState::Instance();
  if (!Current() || !state.CheckGeneral()) return;
  SaveOutcome outcome = state.OnSureBtn();
  if (outcome.finished) {
    ClosePanel();
    if (ModSceneView* view = sceneView.Get())
      if (GeneralListPanel* list = view->generalListPanel.Get()) list->Show();
  }
  // Told for finished and unfinished saves alike; after an unfinished one the pages stay open.
  if (!outcome.message.empty()) GeneralListPanel::Tell(outcome.message);
}

GeneralPanel* BuildGeneralPanel(Object* parent, ModSceneView& view) {
  Object* root = &Widgets::CreateRect(parent, "GeneralPanel", {0, 0}, {1280, 720})->GetObject();
  auto* panel = root->AddBehaviour<GeneralPanel>();
  panel->sceneView = &view;
  engine::ui::Image* blank = Widgets::CreateBackdrop(root, "Blank", {0.09f, 0.07f, 0.06f, 1});
  panel->blankObj = &blank->GetObject();
  panel->infoPanel = BuildInfo(root, *panel);
  panel->equipmentPanel = BuildEquipment(root, *panel);
  // The pop-ups over the pages, each over a dimming backdrop that takes the taps meant for the pages.
  auto popUp = [&](const char* name, auto build) {
    Object* layer = &Widgets::CreateRect(root, name, {0, 0}, {1280, 720})->GetObject();
    Widgets::CreateBackdrop(layer, "Dim", {0, 0, 0, 0.55f});
    auto* p = build(layer, *panel);
    layer->SetActive(false);
    return p;
  };
  panel->armsPanel = BuildArms(root, *panel);
  panel->magicPanel = BuildSlots<MagicPanel>(root, *panel, "Magic", "武将技", &MagicPanel::magicTmpList, nullptr);
  WisePanel* wise = nullptr;
  {
    // The page does not exist until BuildSlots returns, so the grade texts are gathered here and
    // moved into it afterwards.
    std::vector<engine::Handle<Text>> grades;
    wise = BuildSlots<WisePanel>(root, *panel, "Wise", "军师技", &WisePanel::wIseTmpList, &grades);
    wise->wIseLevelTmpList = std::move(grades);
  }
  panel->wisePanel = wise;
  panel->formationPanel = BuildFormation(root, *panel);
  const char* tabs[] = {"装备", "兵种", "武将技", "军师技", "阵形"};
  for (int i = 0; i < 5; ++i) {
    // The centres lie at -172, -86, 0, 86 and 172 from the page's x, so buttons 82 wide leave gaps
    // of 4.
    Button* b =
        Widgets::CreateButton(root, std::string("Tab") + std::to_string(i),
                              {kPagePos.x - 172.0f + 86.0f * static_cast<float>(i), 215}, {82, 40}, tabs[i], kButton);
    engine::Handle<GeneralPanel> self(panel);
    b->onClick.AddListener([self, i] {
      GeneralPanel* p = self.Get();
      if (!p || p->HasPanelOpen()) return;
      Click();
      p->ShowTab(i);
    });
    panel->tabBtnList.emplace_back(b);
  }
  panel->specialPanel = popUp("SpecialLayer", BuildSpecial);
  panel->biographyPanel = popUp("BiographyLayer", BuildBiography);
  panel->inputPanel = popUp("InputLayer", BuildInput);
  panel->selectPanel = popUp("SelectLayer", BuildSelect);
  panel->typePanel = popUp("TypeLayer", BuildType);
  panel->infoPanel->GetObject().SetActive(false);
  panel->pictureBrowser = BuildPictureBrowser(root);
  // TabPage is not checked for null here: all five pages must be built and stored by this point.
  for (int i = 0; i < 5; ++i) panel->TabPage(i)->GetObject().SetActive(false);
  blank->GetObject().SetActive(false);
  root->SetActive(false);
  return panel;
}

}  // namespace ModScene
