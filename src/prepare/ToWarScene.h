// The battle front: a war run as a series of bouts. The controller draws the pair and the stratagems of each
// bout, settles it when the battle reopens the scene, tells the outcome and ends the war; the view holds the
// menu, the cards of both sides, the two general lists, the retreat confirmation and the three pickers.
#pragma once

#include <string>
#include <vector>

#include "campaign/SceneType.h"
#include "campaign/War.h"
#include "data/Boss.h"
#include "data/records/Army.h"
#include "data/records/City.h"
#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "prepare/ToWarRules.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"
#include "ui/base/PanelItem.h"
#include "ui/base/SceneBase.h"
#include "ui/base/ScrollItemBase.h"

namespace ToWarScene {

namespace InfoBean = data::InfoBean;
using TextHandle = engine::Handle<engine::ui::Text>;

class ToWarSceneView;
class ToWarSceneController;

// Colours of the picker buttons and the rows.
inline constexpr engine::Color kChosenColor{1, 0.92156863f, 0.015686275f, 1};
inline constexpr engine::Color kGreyColor{0.6f, 0.6f, 0.6f, 1};

// ---- Cards ----

// A side's owner, commander, strategist, stratagem, and its available generals with their troops.
class ArmyItem final : public ui::PanelItem {
 public:
  TextHandle kingTmp, majorTmp, wiseTmp, policyTmp, policyLevelTmp, generalNumTmp, soldierNumTmp;

  void SetItem(WarSide side, const InfoBean::Army& army);
  void SetItem(WarSide side, const data::Boss& boss);
  void SetItem(WarSide side, const InfoBean::City& city);
  // The stratagem's name and "(初)", "(中)" or "(高)"; hidden as "---" on the hardest difficulty unless it is
  // the player's own stratagem.
  void SetPolicy(int policy);
  // "(初)", "(中)", "(高)" for levels 1 to 3, "" otherwise.
  static std::string LevelText(int wiseLevel);

 private:
  void Fill(WarSide side, const std::string& king, const std::string& major, const std::string& wise, bool mask);
};

// The fighting general: portrait, name, level, spirit, strength and intellect.
class GeneralItem final : public ui::PanelItem {
 public:
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  TextHandle nameTmp, levelTmp, spiritTmp, strTmp, intTmp;

  void SetItem(const InfoBean::General& general);
};

// The fighting general against the other side's: the counter value of his troops, the city's defence, the
// battlefield value of his troops, his formation and his row.
class WarItem final : public ui::PanelItem {
 public:
  TextHandle moderationTmp, defenseTmp, terrainTmp, formationTmp, generalPosTmp;

  void SetItem(const InfoBean::General& general, const InfoBean::City& city, bool isPlayer,
               const InfoBean::General& enemy);
  void SetItem(const InfoBean::General& general, bool isPlayer, const InfoBean::General& enemy);

 private:
  void Fill(const InfoBean::General& general, const std::string& defense, bool isPlayer,
            const InfoBean::General& enemy);
};

// ---- General lists ----

namespace ScrollItem {

// One general of a side's list. A left click on a row of the player's list picks the general while he is
// available and no detail screen is open; a right click or the info button opens his detail screen.
class ToWarGeneralScrollItem final : public ui::ScrollItemBase, public engine::ui::PointerClickHandler {
 public:
  engine::ui::PartRef lightObj = engine::ui::PartRef::To("Light");
  engine::ui::PartRef faceLoader = engine::ui::PartRef::To("Face");
  engine::ui::PartRef forceImg = engine::ui::PartRef::To("Force");
  engine::ui::PartRef nameTmp = engine::ui::PartRef::To("Name");
  engine::ui::PartRef hPTmp = engine::ui::PartRef::To("HP");
  engine::ui::PartRef mPTmp = engine::ui::PartRef::To("MP");
  engine::ui::PartRef soldierTmp = engine::ui::PartRef::To("Soldier");
  engine::ui::PartRef infoBtn = engine::ui::PartRef::To("Info");
  bool isPlayer = false;
  int idx = -1;
  int gIdx = -1;
  bool isBan = false;
  Delegate2 selectHandler;

  void Init2(const Delegate2& handle) override;
  void SetItem2Bool(int index, int generalIdx, bool player) override;
  void SetWhite();
  void SetBlack();
  void OnPointerClick(engine::ui::PointerEvent& e) override;

  // Opens the general detail screen on this row's general unless it is open.
  void OpenDetail() const;

 private:
  bool bound_ = false;
};

}  // namespace ScrollItem

class LeftScrollItem final : public ui::PanelItem, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;

  void InitScrollView();
  void ProvideData(engine::Object& row, int index) override;
};

class RightScrollItem final : public ui::PanelItem, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<ToWarSceneView> sceneView;

  void InitScrollView();
  void ProvideData(engine::Object& row, int index) override;
};

// ---- Pickers ----

class FormationPanel;
class GeneralPosPanel;
class PolicyPanel;

// One button per formation of the table; those the player's general knows are enabled.
class FormationMenuPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::ui::Image> formationFlagImg;
  std::vector<engine::Handle<engine::ui::Button>> formationBtnList;
  engine::Handle<FormationPanel> formationPanel;
  InfoBean::General* general = nullptr;

  using PanelBase::OpenPanel;
  void OpenPanel() override;
  void InitPanel() override;
  void SetFormation();
  void SetColor(int idx);
  void OnFormationBtn(int idx);
};

class GeneralPosMenuPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::ui::Button> frontBtn, backBtn;
  engine::Handle<GeneralPosPanel> generalPosPanel;

  using PanelBase::OpenPanel;
  void InitPanel() override;
  void OnFront();
  void OnBack();
};

// One button per stratagem slot of the player's strategist; the unlocked ones are enabled.
class PolicyMenuPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::ui::Image> policyFlagImg;
  std::vector<engine::Handle<engine::ui::Button>> policyBtnList;
  std::vector<TextHandle> policyLevelTmpList;
  engine::Handle<PolicyPanel> policyPanel;
  int gIdx = -1;
  InfoBean::General* general = nullptr;

  using PanelBase::OpenPanel;
  void OpenPanel() override;
  void InitPanel() override;
  void SetPolicy();
  void SetColor(int idx);
  void OnPolicyBtn(int idx);

 private:
  std::vector<int> List() const;
};

// The outer panels: a backdrop over the screen and the menu panel on it.
template <class Menu>
class PickerPanel : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<Menu> menuPanel;
  engine::Handle<ToWarSceneView> sceneView;

  using PanelBase::OpenPanel;
  void OpenPanel() override {
    GetObject().SetActive(true);
    if (blankObj) blankObj->SetActive(true);
    if (menuPanel) menuPanel->OpenPanel();
  }
  bool ClosePanel() override {
    if (blankObj) blankObj->SetActive(false);
    if (menuPanel) menuPanel->GetObject().SetActive(false);
    GetObject().SetActive(false);
    return true;
  }
  bool IsMenuOpen() const { return menuPanel && menuPanel->IsOpen(); }
};

class FormationPanel final : public PickerPanel<FormationMenuPanel> {};
class GeneralPosPanel final : public PickerPanel<GeneralPosMenuPanel> {};
class PolicyPanel final : public PickerPanel<PolicyMenuPanel> {};

// ---- View and controller ----

class ToWarSceneView final : public ui::ViewBase {
 public:
  enum Menu { kBattle = 0, kSolo = 1, kFormation = 2, kPosition = 3, kPolicy = 4, kRetreat = 5 };

  std::vector<engine::Handle<engine::ui::Button>> menuBtnList;
  TextHandle soloTmp;
  engine::Handle<engine::Object> buttonObj;
  engine::Handle<engine::ui::Button> sureOverBtn, cancelOverBtn;
  engine::Handle<FormationPanel> formationPanel;
  engine::Handle<GeneralPosPanel> generalPosPanel;
  engine::Handle<PolicyPanel> policyPanel;
  engine::Handle<ToWarSceneController> sceneCtrl;
  engine::Handle<LeftScrollItem> leftScrollItem;
  engine::Handle<RightScrollItem> rightScrollItem;
  engine::Handle<ArmyItem> leftArmyItem, rightArmyItem;
  engine::Handle<GeneralItem> leftGeneralItem, rightGeneralItem;
  engine::Handle<WarItem> leftWarItem, rightWarItem;

  // Fills the cards and the lists and binds the buttons (once).
  void Init();
  void InitScrollView();
  void SetSoloText();
  void OnMenuBtn(int idx);
  void OnSelectGeneral(int idx, int gIdx);
  // A dialogue, the general detail screen or a picker is open.
  bool InPanel() const;
  void DisableMenu();
  void EnableMenu();
  // The enemy's general card and war card after the enemy general changed.
  void RandLeft();

 private:
  void FillCards();
  void FillWarCards();
  bool bound_ = false;
};

class ToWarSceneController final : public ui::SceneBase {
 public:
  engine::Handle<ToWarSceneView> sceneView;
  // The enemy general is drawn anew every frame (the computer's stratagem has effect 34).
  static inline bool randLeft = false;

  void SetAllPolicy();
  void SetLeftPolicy();
  void CheckPolicy();
  void SetLeft();
  void RandomLeft();
  bool CheckPrison();
  std::string HasPrison(WarSide side) const;
  void ReleasePrion(WarSide side);
  void WinWar(bool hasPrison);
  void LoseWar();
  // The back action: closes the detail screen or a picker, never the scene.
  void OnReturn();

  // The committed bout, the duel challenge and the confirmed retreat of the menu.
  void Battle();
  void Challenge();
  void Retreat();

  // Shows the lines one after the other on the first dialogue panel; the last tap closes it and runs the end.
  void Tell(Outcome outcome);

 protected:
  void Start() override;
  void Update() override;

 private:
  void FirstEntry();
  void ReEntry();
  void CommonTail();
  void FixEnemy();
  void TellLine(std::vector<Line> lines, size_t at, WarEnd end);
  void Finish(WarEnd end);
  // A scene to open as soon as no switch runs (a switch of the entry may still be running).
  void LoadWhenFree(campaign::SceneType scene);
  campaign::SceneType pending_ = campaign::SceneType::None;
};

// Builds the scene: the controller and view on one object, and the canvas with every part.
void Build(engine::Scene& scene);

}  // namespace ToWarScene
