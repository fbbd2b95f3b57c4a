#include "map/MapPanels.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "engine/ui/RectTransform.h"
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
  PanelBase::OpenPanel();
  if (TargetListPanel* list = targetListPanel.Get()) list->OpenPanel();
}

bool TargetPanel::ClosePanel() {
  if (engine::Object* blank = blankObj.Get()) blank->SetActive(false);
  if (TargetListPanel* list = targetListPanel.Get()) list->GetObject().SetActive(false);
  PanelBase::ClosePanel();
  return true;
}

bool TargetPanel::IsListOpen() const {
  const TargetListPanel* list = targetListPanel.Get();
  return IsOpen() && list && list->IsOpen();
}

// ---- TargetListPanel ----

int TargetListPanel::Count() const {
  return targetPanel ? static_cast<int>(targetPanel->targetData.size()) : 0;
}

void TargetListPanel::InitPanel() {
  if (engine::ui::ListView* list = scrollViewV.Get()) list->Init(this, Count());
}

void TargetListPanel::RefreshPanel() {
  RefreshScrollView();
  ScrollToFirst();
}

void TargetListPanel::RefreshScrollView() {
  if (engine::ui::ListView* list = scrollViewV.Get()) {
    list->SetCount(Count());
    list->RefreshShown();
  }
}

void TargetListPanel::ScrollToFirst() {
  if (engine::ui::ListView* list = scrollViewV.Get(); list && Count() > 0) list->ScrollTo(0);
}

void TargetListPanel::ProvideData(engine::Object& row, int index) {
  if (!targetPanel) return;
  ProvideRow(
      row, index, Count(),
      [this](ui::ScrollItemBase& item) {
        TargetPanel* panel = targetPanel;
        if (auto* target = dynamic_cast<MapTargetScrollItem*>(&item))
          target->InitTarget([panel](const TargetData& data) { panel->OnSelectTarget(data); });
      },
      [&](ui::ScrollItemBase& item) {
        if (auto* target = dynamic_cast<MapTargetScrollItem*>(&item))
          target->SetItemTarget(targetPanel->targetData[static_cast<size_t>(index)]);
      });
}

MapTargetScrollItem* TargetListPanel::ShownRow(int index) const {
  const engine::ui::ListView* list = scrollViewV.Get();
  engine::Object* row = list ? list->ShownRow(index) : nullptr;
  return row ? row->GetBehaviour<MapTargetScrollItem>() : nullptr;
}

// ---- MapTargetScrollItem ----

engine::ui::Button* MapTargetScrollItem::button() const {
  engine::Object* o = GetObject().Find("Button");
  return o ? o->GetBehaviour<engine::ui::Button>() : nullptr;
}

engine::ui::Text* MapTargetScrollItem::nameTmp() const {
  engine::Object* o = GetObject().Find("Button");
  engine::Object* text = o ? o->Find("Text") : nullptr;
  return text ? text->GetBehaviour<engine::ui::Text>() : nullptr;
}

void MapTargetScrollItem::InitTarget(const DelegateTarget& handler) {
  if (engine::ui::Button* b = button()) b->onClick.AddListener([this, handler] { handler(targetData); });
}

void MapTargetScrollItem::SetItemTarget(const TargetData& target) {
  targetData = target;
  if (engine::ui::Text* text = nameTmp()) text->SetText(Label());
}

std::string MapTargetScrollItem::Label() const {
  std::string label = TargetLabel(targetData);
  // A band's row names its leader, so that two bands on one spot can be told apart.
  if (label.empty() && targetData.type == TargetData::Boss && targetData.boss) label = targetData.boss->Major;
  return label;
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

void MenuPanel::SetPos(float x, float y) {
  engine::Object* box = menuObj.Get();
  auto* rect = box ? box->GetBehaviour<engine::ui::RectTransform>() : nullptr;
  campaign::Controller& ctrl = campaign::Controller::Instance();
  const engine::Vec2 screen = ctrl.Host().ScreenSize();
  if (!rect || screen.y <= 0 || ctrl.DefaultHeight <= 0) return;
  const float a = screen.y / static_cast<float>(ctrl.DefaultHeight);  // pixels a design unit
  const int sub = ctrl.UpdateScreenWidthSub();
  const engine::Vec2 size = rect->size();
  // The corner's place below the screen's top (0 or less), kept so that the box stays whole on screen.
  const float right = std::max(0.0f, screen.x - (a * size.x + static_cast<float>(sub)));
  const float cx = std::clamp(x, 0.0f, right);
  const float cy = std::clamp(y - screen.y, std::min(0.0f, a * size.y - screen.y), 0.0f);
  const engine::Vec2 corner{cx / a, cy / a};  // design units from the top-left of the screen
  // The box is placed by its centre, from the centre of the design canvas.
  const float width = static_cast<float>(ctrl.DefaultWidth), height = static_cast<float>(ctrl.DefaultHeight);
  const engine::Vec3 p = box->localPosition();
  box->SetLocalPosition({corner.x + size.x / 2 - width / 2, corner.y - size.y / 2 + height / 2, p.z});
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
