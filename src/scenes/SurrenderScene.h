// The captives scene after a won war: the player decides the fate of each captured enemy general in turn
// (recruit, behead, release or imprison), then the war is settled and the strategy map opens.
#pragma once

#include <string>
#include <vector>

#include "data/Info.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/PanelBase.h"
#include "ui/base/SceneBase.h"

namespace SurrenderScene {

class SurrenderSceneController;

// Recruit, behead, release, imprison; the last only with the prison option on.
class MenuPanel final : public ui::PanelBase {
 public:
  enum Action { Recruit, Behead, Free, Jail, kActions };
  std::vector<engine::Handle<engine::ui::Button>> menuBtnList;
  engine::Handle<SurrenderSceneController> sceneCtrl;

  void Init();
  using PanelBase::OpenPanel;

 private:
  bool bound_ = false;
};

// The card of the captive on show.
class InfoPanel final : public ui::PanelBase {
 public:
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  engine::Handle<engine::ui::Text> nameTmp, loyalTmp, levelTmp, strTmp, intTmp, spiritTmp, tireTmp, weaponTmp, horseTmp,
      thingTmp, winTmp, loseTmp;
  engine::Handle<SurrenderSceneController> sceneCtrl;

  void SetGeneral();
  using PanelBase::OpenPanel;
};

class SurrenderSceneView final : public ui::ViewBase {
 public:
  engine::Handle<MenuPanel> menuPanel;
  engine::Handle<InfoPanel> infoPanel;
  engine::Handle<engine::Object> buttonObj;  // the confirmation group, shown while a chosen fate waits
  engine::Handle<engine::ui::Button> sureBtn, cancelBtn;
  engine::Handle<engine::ui::Text> questionTmp;  // the confirmation's question, by the fate chosen
  engine::Handle<SurrenderSceneController> sceneCtrl;

  void Init();
  bool Confirming() const;

 private:
  bool bound_ = false;
};

class SurrenderSceneController final : public ui::SceneBase {
 public:
  static constexpr const char* kOpening = "抓到敌将，如何处理？";
  static constexpr const char* kPrisonFails = "关押失败！";

  engine::Handle<SurrenderSceneView> sceneView;
  std::vector<int> prisonList;  // the captives' general indexes, in the order of the enemy's list
  int currentId = 0;
  int type = 0;  // the fate waiting for confirmation: 0 recruit, 1 behead, 2 release, 3 imprison
  bool refuse = false;

  // The menu's actions: recruiting asks at once, the others wait for the confirmation.
  void Surrender();
  void DeHead();
  void Release();
  void Prison();
  void OnSureBtn();
  void OnCancelBtn();
  void SureDeHead();
  void SureRelease();
  void SurePrison();
  void CheckNext();
  void SurrenderOver();
  std::string ChangeMsg(const std::string& msg) const;

  // The captive on show, or null past the last one.
  data::InfoBean::General* Current() const;
  // Whether the war has been settled and the map is due.
  bool IsOver() const { return over_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Whether the scene's buttons must do nothing now: a dialogue open, input locked, or the war settled.
  bool Blocked() const;
  void Choose(int fate);
  bool over_ = false;
};

// The scene as the scene table builds it.
void Build(engine::Scene& scene);

// The confirmation's question for a fate (1 behead, 2 release, 3 imprison) of a captive; "" for another.
std::string FateQuestion(int fate, const data::InfoBean::General* captive);

}  // namespace SurrenderScene
