// The internal-affairs scene: the year's opening (automatic save, appearances, children's conversations, the
// tournament notice), the menu of the turn, the search, city affairs, the general list, the prisoners, the
// ruler's summary, the exit dialog and the back key.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"
#include "ui/base/SceneBase.h"
#include "ui/common/GeneralScrollItem.h"
#include "ui/common/SmallMapPanel.h"

namespace IaScene {

class IaSceneView;
class IaSceneController;

// The nine commands and the end-of-turn confirmation.
class IaMenuPanel final : public ui::PanelBase {
 public:
  enum Command { Autonomy, Search, Affair, Items, Generals, Kings, Save, Load, EndTurn, kCommands };
  std::vector<engine::Handle<engine::ui::Button>> menuBtnList;
  engine::Handle<engine::Object> buttonObj;  // the end-of-turn confirmation
  engine::Handle<engine::ui::Button> sureOverBtn, cancelOverBtn;
  engine::Handle<IaSceneView> sceneView;

  // Binds the buttons once and enables each by the state of the turn and the screens the game has.
  void Init();
  void OnMenu(int j);
  void OnSureOver();
  // The automatic affairs, then their reports one line at a time.
  void DoAutonomy();
  // A rewarded video's second action: every general may act again, and so may the automatic affairs.
  void RefreshGeneral();
  // Shows the reports from `city` on: its first line now, the rest through the continuations.
  void SetMsgDialogue(std::vector<std::vector<std::string>> reports);

  using PanelBase::OpenPanel;

 private:
  bool bound_ = false;
};

// The ruler's summary beside the menu; filled each time it shows.
class IaInfoPanel final : public ui::PanelBase {
 public:
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  engine::Handle<engine::ui::Text> yearTmp, kingTmp, cityTmp, guanTmp, generalTmp, soldierTmp, moneyTmp, populationTmp;
  engine::Handle<engine::ui::Text> saveTmp;  // the failed-autosave notice
  engine::Handle<engine::ui::Button> prisonBtn;

  void Fill();
  using PanelBase::OpenPanel;

 protected:
  void OnEnable() override { Fill(); }
};

class AffairPanel;
class SearchPanel;

// The list of the generals of the player's places on a screen that keeps it (city affairs, the search): a
// hovered row fills the screen's card, a clicked row is the screen's choice.
template <class Owner>
class PlaceGeneralListPanel : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<Owner> owner;

  void SetGeneralList();
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  void ProvideData(engine::Object& row, int index) override;
};

// The hovered general's city on such a screen: portrait and six figures, or "---" six times.
template <class Owner>
class PlaceCardPanel : public ui::PanelBase {
 public:
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  engine::Handle<engine::ui::Text> cityTmp, generalTmp, populationTmp, defenseTmp, reservistTmp, moneyTmp;
  engine::Handle<Owner> owner;

  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void SetGeneral(int idx);
  // Every figure "---" and no portrait.
  void Blank();
};

class AffairListPanel final : public PlaceGeneralListPanel<AffairPanel> {};
class AffairInfoPanel final : public PlaceCardPanel<AffairPanel> {};

// City affairs: the list of the generals of the player's places, the hovered general's city, the mini-map.
class AffairPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<AffairListPanel> affairListPanel;
  engine::Handle<AffairInfoPanel> affairInfoPanel;
  engine::Handle<ui::Common::SmallMapPanel> smallMapPanel;
  std::vector<int> generalList;

  void OpenPanel() override;
  using PanelBase::OpenPanel;
  bool ClosePanel() override;
  void OnSelectGeneral(int lId, int idx);
  void SetGeneralInfo(int idx);
};

class GeneralPanel;

class GeneralListPanel final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<GeneralPanel> generalPanel;

  void SetGeneralList();
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  void ProvideData(engine::Object& row, int index) override;
};

// The list of the player's generals, opening the detail screen with previous and next.
class GeneralPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<GeneralListPanel> generalListPanel;
  std::vector<int> generalList;
  int selectIdx = -1;
  int selectGeneralIdx = -1;

  void OpenPanel() override;
  using PanelBase::OpenPanel;
  bool ClosePanel() override;
  void OnSelectGeneral(int idx);
  void OnLast();
  void OnNext();
};

// The leave-for-title confirmation.
class ExitPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj, panel;
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;

  void OpenPanel() override;
  using PanelBase::OpenPanel;
  bool ClosePanel() override;
  bool IsShown() const;
};

class SearchListPanel final : public PlaceGeneralListPanel<SearchPanel> {};
class SearchInfoPanel final : public PlaceCardPanel<SearchPanel> {};

// The search: the list of the generals of the player's places, the hovered general's city, the mini-map. A
// general picked searches his city once a turn; what he finds is told in a chain of dialogues.
class SearchPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<SearchListPanel> searchListPanel;
  engine::Handle<SearchInfoPanel> searchInfoPanel;
  engine::Handle<ui::Common::SmallMapPanel> smallMapPanel;
  std::vector<int> generalList;

  void OpenPanel() override;
  using PanelBase::OpenPanel;
  bool ClosePanel() override;
  void OnSelectGeneral(int lId, int idx);
  void SetGeneralInfo(int idx);
  void SearchNone(int general);

 private:
  // The chain of a free person found by `general` in city `city`.
  void PersonChain(int general, int city, int person);
};

class PrisonPanel;

class PrisonListPanel final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  engine::Handle<engine::ui::ListView> scrollViewV;
  engine::Handle<engine::ui::Button> allBtn;
  engine::Handle<PrisonPanel> prisonPanel;

  void SetPrisonList();
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  void RefreshPanel() override;
  void RefreshScrollView() override;
  void ProvideData(engine::Object& row, int index) override;
};

// The prisoners: each may be asked to serve once a turn, one by one or all at once.
class PrisonPanel final : public ui::PanelBase {
 public:
  engine::Handle<engine::Object> blankObj;
  engine::Handle<PrisonListPanel> prisonListPanel;
  std::vector<int> prisonList;  // general indexes, in list order
  int selectPrisonIdx = -1;

  void OpenPanel() override;
  using PanelBase::OpenPanel;
  bool ClosePanel() override;
  void OnSelectPrison(int id, int idx);
  void OnAllBtn();
};

class IaSceneView final : public ui::ViewBase {
 public:
  engine::Handle<engine::ui::Image> bgImg;
  std::vector<engine::SpriteRef> bgSprites;
  engine::Handle<IaMenuPanel> iaMenuPanel;
  engine::Handle<IaInfoPanel> iaInfoPanel;
  engine::Handle<AffairPanel> affairPanel;
  engine::Handle<GeneralPanel> generalPanel;
  engine::Handle<ExitPanel> exitPanel;
  engine::Handle<SearchPanel> searchPanel;
  engine::Handle<PrisonPanel> prisonPanel;
  engine::Handle<IaSceneController> sceneCtrl;
  int bgIndex = 0;

  void Init();
  void CheckPrisonBtn();
  void OnPrisonBtn();
};

class IaSceneController final : public ui::SceneBase {
 public:
  engine::Handle<IaSceneView> sceneView;
  engine::Handle<engine::ui::Button> soloBtn;
  std::vector<int> kingChildList;     // general indexes waiting for their conversation
  std::vector<int> generalChildList;  // the same for the children of the player's generals
  int fatherId = -1;

  // Whether the last automatic save failed: the summary says so until a save succeeds.
  static inline bool autosaveFailed = false;
  static constexpr const char* kAutosaveFailed = "自动存档失败";
  static constexpr const char* kSoloNotice = "三年一次的比武大会即将召开，可前往观看!";
  static constexpr const char* kSoloEnter = "三年一次的比武大会召开，将进入比武大会现场!";

  void CheckPerson();
  void SetKingChildAsk();
  void SetGeneralChildAsk();
  void ToSolo();
  void ShowMain();
  void OnReturn();
  // The scene's own buttons do nothing while a dialogue or the input lock holds the screen.
  static bool Blocked();

 protected:
  void Start() override;

 private:
  void NextChild();
};

// The scene as the scene table builds it.
void Build(engine::Scene& scene);

}  // namespace IaScene

namespace ScrollItem {

// A general of the city-affairs list: the padded name, clickable while he has not acted; the pointer entering
// it shows his city.
// A general's row whose name is clickable while he has not acted (or been asked) this turn, greyed after.
class BusyGeneralItem : public ui::ScrollItem::NameScrollItem {
 public:
  int lIdx = -1;
  int gIdx = -1;

  void SetItem2(int id, int idx) override;

 protected:
  int ShownIndex() const override { return gIdx; }
  // The row's click hands its list index and general to `handle`.
  void BindClick(const Delegate2& handle);
};

class AffairScrollItem final : public BusyGeneralItem {
 public:
  void Init21(const Delegate2& handle, const Delegate1& handle1) override;
};

// A prisoner of the prison list: the padded name, clickable while he has not been asked in this turn.
class PrisonScrollItem final : public BusyGeneralItem {
 public:
  void Init2(const Delegate2& handle) override;
};

}  // namespace ScrollItem
