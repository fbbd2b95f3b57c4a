// The pre-battle screen between the battle front and the battle: both fighting generals on cards with the
// outcome of their stratagems, the hidden properties that fired and the figures of their soldiers' attack;
// meanwhile every soldier of both sides is put on his formation slot. The war button opens the battle; it is
// the only way out.
#pragma once

#include <memory>
#include <string>

#include "campaign/War.h"
#include "data/records/General.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "formations/FormationPoint.h"
#include "formations/WarPos.h"
#include "ui/anim/ForceAnimObject.h"
#include "ui/assets/FaceLoader.h"
#include "ui/base/FadeInOut.h"
#include "ui/base/PanelItem.h"
#include "ui/base/SceneBase.h"

namespace PrepareScene {

namespace InfoBean = data::InfoBean;
using campaign::WarSide;
using TextHandle = engine::Handle<engine::ui::Text>;

class PrepareSceneView;

// One side's card: portrait, name, stratagem outcome and the figures of the soldiers' attack.
class PrepareItem final : public ui::PanelItem {
 public:
  engine::Handle<ui::Loader::FaceLoader> faceLoader;
  TextHandle nameTmp, policyTmp, armsTmp, terrainTmp, formationTmp, spiritTmp, soldierTmp, powerTmp, hidePropertiesTmp;

  // The portrait by the general's name and the name padded for the card.
  void SetGeneral(const InfoBean::General& general);
  void SetWise(const std::string& msg);
  // The figures of the card; adds the side's base soldier attack into the battle context. The power shown is
  // the base attack times the troops, without the stratagems' and properties' modifiers.
  void SetInfo(const InfoBean::General& general, const InfoBean::General& enemy, WarSide side);
};

class PrepareSceneController;

class PrepareSceneView final : public ui::ViewBase {
 public:
  engine::Handle<engine::ui::Button> warBtn;
  engine::Handle<PrepareSceneController> sceneCtrl;
  engine::Handle<PrepareItem> leftPrepareItem, rightPrepareItem;
  engine::Handle<ui::FadeInOut> leftFaceFade, leftPolicyFade, rightFaceFade, rightPolicyFade, infoFade;

  // Binds the war button (once).
  void Init();
  // Hides the button, slides the panels out and opens the battle. Runs once; later presses do nothing.
  void OnWarBtn();
  bool Leaving() const { return leaving_; }

 private:
  engine::Routine Leave();
  bool bound_ = false;
  bool leaving_ = false;
};

class PrepareSceneController final : public ui::SceneBase {
 public:
  engine::Handle<PrepareSceneView> sceneView;
  std::string leftPolicyStr, rightPolicyStr;

  // The hidden properties of both generals, their items and their troop types; the cards get the names of
  // the generals' own properties that fired.
  void SetHideProperties();
  // Both sides' stratagems rolled and applied; the result texts land in leftPolicyStr and rightPolicyStr.
  void SetPolicy();
  // Places the soldiers of `general` for `side` through the battle's placement.
  void SetModel(InfoBean::General& general, WarSide side);
  void SetForceItem(formations::FormationPoint pos, WarSide side, int id, std::shared_ptr<const ui::ForceAnimObject> go,
                    int type, bool isKnight, formations::WarPos warPos, formations::WarZPos warZPos);
  // Nothing calls these; they place nothing.
  void SetFormation() {}
  void SetFormation1() {}

  // Whether the opening has run to its end (the war button shown).
  bool Ready() const { return ready_; }

 protected:
  // Keeps both generals' troops before a duel.
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Opening();
  bool ready_ = false;
};

// Builds the scene: the controller and view on one object, and the canvas with both cards and the button.
void Build(engine::Scene& scene);

}  // namespace PrepareScene
