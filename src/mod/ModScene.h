// The mod editor's scene: the scenario panel, the list of the mod file's generals with its rows and the
// delete-all confirmation, and the back action that walks back through them to the title.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "ui/base/PanelBase.h"
#include "ui/base/SceneBase.h"
#include "ui/base/ScrollItemBase.h"

namespace ModScene {

class ModSceneView;

// The scenario buttons, one per title entry of the item file, in scenario order.
class TimePanel final : public ui::PanelBase {
 public:
  std::vector<engine::Handle<engine::ui::Button>> timeBtnList;
  engine::Handle<ModSceneView> sceneView;

  // Labels the buttons with the titles and binds the picks; buttons without a title are hidden.
  void Init();
  // The pick of scenario `id`: the scenario and the tables are loaded (never the mod), its mod file is made
  // when missing, and the general list opens on it.
  void OnPick(int id, const std::string& timeName);
  using PanelBase::OpenPanel;
};

class GeneralListPanel final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<engine::ui::Button> createBtn, modifyBtn, deleteBtn, deleteAllBtn;
  engine::Handle<engine::Object> buttonObj;  // the delete-all confirmation group
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  engine::Handle<engine::ui::Text> titleTmp;
  engine::Handle<ModSceneView> sceneView;

  // The entry from a pick and from a save: the file of scenario idx is read, then the list opens. A refused
  // file opens an empty list and tells the player why.
  void OpenPanel(int idx) override;
  using PanelBase::OpenPanel;
  // Opens the list on the lists as last read, without reading the file.
  void Show();
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  // Rows are ScrollItem::ModGeneralListScrollItem, bound once to OnSelectGeneral.
  void ProvideData(engine::Object& row, int index) override;

  void OnSelectGeneral(int idx);
  void OnCreate();
  void OnModify();
  void OnDelete();
  void OnDeleteAll();  // shows or hides the confirmation
  void OnSure();       // the confirmation's delete-all
  void OnCancel();

  // Tells the player a message on the common dialogue.
  static void Tell(const std::string& message);

 private:
  // True (and the group hidden) when the confirmation was shown: the press does nothing else.
  bool HideConfirm();
  // Opens the editing pages when the scene has them, closing the list.
  void OpenEditor();
};

class ModSceneController;

class ModSceneView final : public ui::ViewBase {
 public:
  engine::Handle<TimePanel> timePanel;
  engine::Handle<GeneralListPanel> generalListPanel;
  // The general editing container with its pages and pop-ups.
  engine::Handle<ui::PanelBase> generalPanel;
  engine::Handle<ModSceneController> sceneCtrl;

  void Init();
};

class ModSceneController final : public ui::SceneBase {
 public:
  engine::Handle<ModSceneView> sceneView;

  // One step back: the editing pages one layer at a time, the list, the scenario panel, the title.
  void OnReturn();

 protected:
  void Start() override;
};

// The scene as the scene table builds it.
void BuildModScene(engine::Scene& scene);

}  // namespace ModScene

namespace ScrollItem {

// One row of the mod editor's general list: name, ruler, city, strength, intellect, weapon, horse, thing.
class ModGeneralListScrollItem final : public ui::ScrollItemBase,
                                       public engine::ui::PointerEnterHandler,
                                       public engine::ui::PointerExitHandler,
                                       public engine::ui::PointerClickHandler {
 public:
  static constexpr engine::Color kSelected{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
  static constexpr engine::Color kNormal{1, 1, 1, 1};
  static constexpr engine::Color kPointed{1, 0, 0, 1};

  engine::ui::PartRef nameTmp = engine::ui::PartRef::To("Name");
  engine::ui::PartRef kingTmp = engine::ui::PartRef::To("King");
  engine::ui::PartRef cityTmp = engine::ui::PartRef::To("City");
  engine::ui::PartRef strTmp = engine::ui::PartRef::To("Str");
  engine::ui::PartRef intTmp = engine::ui::PartRef::To("Int");
  engine::ui::PartRef weaponTmp = engine::ui::PartRef::To("Weapon");
  engine::ui::PartRef horseTmp = engine::ui::PartRef::To("Horse");
  engine::ui::PartRef thingTmp = engine::ui::PartRef::To("Thing");
  int lIdx = -1;
  Delegate1 selectHandler;

  void Init1(const Delegate1& handler) override { selectHandler = handler; }
  void SetItem1Gen(int idx, General& general) override;
  void SetColor();
  // The eight texts, in order.
  std::vector<std::string> Texts() const;

  // The ruler shown for a general: the scenario city's ruler, else the mod's holder of that city.
  static std::string RulerOf(const General& general);

  void OnPointerEnter(engine::ui::PointerEvent&) override { Paint(kPointed); }
  void OnPointerExit(engine::ui::PointerEvent&) override { SetColor(); }
  void OnPointerClick(engine::ui::PointerEvent& e) override;

 private:
  std::vector<engine::ui::Text*> Parts() const;
  void Paint(engine::Color color);
};

}  // namespace ScrollItem
