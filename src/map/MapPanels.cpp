#include "map/MapPanels.h"

#include "map/MapScene.h"
#include "ui/assets/Sound.h"
#include "ui/common/KingPanel.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneLoader.h"

namespace MapScene {

// ---- TargetPanel ----

void TargetPanel::AddCityTarget(int cityId, data::InfoBean::City* city) {
  targetData.push_back({TargetData::City, cityId, -1, -1, city, nullptr, nullptr});
}

void TargetPanel::AddArmyTarget(int armyId, data::InfoBean::Army* army) {
  targetData.push_back({TargetData::Army, -1, armyId, -1, nullptr, army, nullptr});
}

void TargetPanel::AddBossTarget(int bossId, data::Boss* boss) {
  targetData.push_back({TargetData::Boss, -1, -1, bossId, nullptr, nullptr, boss});
}

void TargetPanel::OpenPanel() {
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(true);
  if (engine::Object* list = targetListPanel.Get()) list->SetActive(true);
  Fill();
  PanelBase::OpenPanel();
}

bool TargetPanel::ClosePanel() {
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(false);
  if (engine::Object* list = targetListPanel.Get()) list->SetActive(false);
  PanelBase::ClosePanel();
  return true;
}

bool TargetPanel::IsListOpen() const {
  const engine::Object* list = targetListPanel.Get();
  return IsOpen() && list && list->activeSelf();
}

void TargetPanel::Fill() {
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::ui::Button* row = rows[i].Get();
    if (!row) continue;
    const bool used = i < targetData.size();
    row->GetObject().SetActive(used);
    if (!used) continue;
    const TargetData& target = targetData[i];
    std::string label = TargetLabel(target);
    if (label.empty() && target.type == TargetData::Boss && target.boss) label = target.boss->Major;
    if (engine::Object* text = row->GetObject().Find("Text"))
      if (auto* t = text->GetBehaviour<engine::ui::Text>()) t->SetText(label);
    row->onClick.RemoveAllListeners();
    row->onClick.AddListener([this, target] { OnSelectTarget(target); });
  }
}

void TargetPanel::OnSelectTarget(TargetData target) {
  ui::Sound::Instance().SetMouseSound();
  ClosePanel();
  if (!sceneView) return;
  if (!target.Refresh()) {
    // The army or band left the map while the list showed: nothing to open.
    if (sceneView->sceneCtrl) sceneView->sceneCtrl->SetResume();
    return;
  }
  ArmyPanelBase* army = sceneView->armyPanel.Get();
  ui::PanelBase* city = sceneView->cityPanel.Get();
  switch (target.type) {
    case TargetData::Boss:
      if (army) {
        army->SetBoss(target.bossId, target.boss);
        army->OpenPanel();
        return;
      }
      break;
    case TargetData::Army:
      if (army) {
        army->SetArmy(target.armyId, target.army);
        army->OpenPanel();
        return;
      }
      break;
    case TargetData::City:
      if (city) {
        city->OpenPanel(target.cityId);
        return;
      }
      break;
    default: break;
  }
  // The panel is not in the game yet: the map runs on.
  if (sceneView->sceneCtrl) sceneView->sceneCtrl->SetResume();
}

// ---- MenuPanel ----

const std::array<const char*, MenuPanel::kEntries> MenuPanel::kLabels = {"道具", "君主", "寻找武将", "存档",
                                                                         "读档", "设置", "返回标题"};

bool MenuPanel::EntryAvailable(int entry) const {
  ui::Misc* hub = ui::Misc::Instance();
  switch (entry) {
    case Items: return hub && hub->morvuPanel.Get();
    case Rulers: return hub && hub->kingPanel.Get();
    case Find: return sceneView && sceneView->findPanel.Get();
    case Save: return hub && hub->savePanel.Get();
    case Load: return hub && hub->loadPanel.Get();
    case Settings: return sceneView && sceneView->setupPanel.Get();
    case Quit: return true;
    default: return false;
  }
}

void MenuPanel::RefreshButtons() {
  for (int i = 0; i < kEntries; ++i)
    if (engine::ui::Button* b = menuBtnList[static_cast<size_t>(i)].Get()) b->SetInteractable(EntryAvailable(i));
}

void MenuPanel::OpenPanel() {
  RefreshButtons();
  PanelBase::OpenPanel();
}

void MenuPanel::InitPanel() {
  for (int i = 0; i < kEntries; ++i)
    if (engine::ui::Button* b = menuBtnList[static_cast<size_t>(i)].Get()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener([this, i] { OnMenu(i); });
    }
  if (engine::ui::Button* sure = sureBtn.Get()) {
    sure->onClick.RemoveAllListeners();
    sure->onClick.AddListener([] {
      ui::Sound::Instance().SetMouseSound();
      ui::SceneLoader::LoadScene(ui::SceneType::Start);
    });
  }
  if (engine::ui::Button* cancel = cancelBtn.Get()) {
    cancel->onClick.RemoveAllListeners();
    cancel->onClick.AddListener([this] {
      if (engine::Object* confirm = buttonObj.Get()) confirm->SetActive(false);
    });
  }
}

bool MenuPanel::IsConfirmShown() const {
  const engine::Object* confirm = buttonObj.Get();
  return confirm && confirm->activeSelf();
}

bool MenuPanel::ClosePanel() {
  if (IsConfirmShown()) {
    buttonObj->SetActive(false);
    return false;
  }
  PanelBase::ClosePanel();
  return true;
}

void MenuPanel::SetPos() {
  if (engine::Object* box = menuObj.Get()) {
    engine::Vec3 p = box->localPosition();
    box->SetLocalPosition({0, 0, p.z});
  }
}

void MenuPanel::OnMenu(int entry) {
  ui::Sound::Instance().SetMouseSound();
  if (entry == Quit) {
    if (engine::Object* confirm = buttonObj.Get()) confirm->SetActive(true);
    return;
  }
  if (!EntryAvailable(entry)) return;
  ClosePanel();
  ui::Misc* hub = ui::Misc::Instance();
  switch (entry) {
    case Items: hub->morvuPanel->OpenPanel(); break;
    case Rulers: hub->kingPanel->OpenPanel(); break;
    case Find: sceneView->findPanel->OpenPanel(); break;
    case Save:
      if (sceneView && sceneView->sceneCtrl) sceneView->sceneCtrl->SaveMapCamera();
      hub->savePanel->OpenPanel();
      break;
    case Load: hub->loadPanel->OpenPanel(); break;
    case Settings: sceneView->setupPanel->OpenPanel(); break;
    default: break;
  }
}

}  // namespace MapScene
