// The pre-battle screen's logic: the opening (slides, hidden properties, stratagems, the duel's terms, the
// cards, the soldiers placed, the war button shown) and the war button's way into the battle.
#include <cstdint>
#include <string>
#include <utility>

#include "battle/ForcePlacement.h"
#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "data/Setup.h"
#include "engine/Log.h"
#include "prepare/HideProperties.h"
#include "prepare/Policy.h"
#include "prepare/PrepareScene.h"
#include "ui/assets/Sound.h"
#include "ui/hub/SceneLoader.h"

namespace PrepareScene {

using campaign::War;

namespace {

// Frames between the cards and the soldiers on the field, and from the soldiers to the war button.
constexpr int kPlacementDelay = 10;
constexpr int kButtonDelay = 1;
// Frames from a press of the war button to the panels sliding out, and from there to the battle.
constexpr int kSlideOutDelay = 1;
constexpr int kLeaveDelay = 13;

void SetNumber(const TextHandle& t, int64_t value) {
  if (auto* text = t.Get()) text->SetText(std::to_string(value));
}

}  // namespace

// ---- Card ----

void PrepareItem::SetGeneral(const InfoBean::General& general) {
  if (auto* face = faceLoader.Get()) face->SetGeneral(std::string_view(general.Name));
  if (auto* t = nameTmp.Get()) t->SetText(campaign::Controller::AddTextLength(general.Name));
}

void PrepareItem::SetWise(const std::string& msg) {
  if (auto* t = policyTmp.Get()) t->SetText(msg);
}

void PrepareItem::SetInfo(const InfoBean::General& general, const InfoBean::General& enemy, WarSide side) {
  const battle::ForceAttackTerms terms = battle::GetForceAttack(general, enemy, side);
  battle::SetForceAttack(general, enemy, side);
  const int troops = general.SoldierCur + general.KnightCur;
  SetNumber(armsTmp, terms.counter);
  SetNumber(terrainTmp, terms.terrain);
  SetNumber(formationTmp, terms.formation);
  SetNumber(spiritTmp, general.Spirit);
  SetNumber(soldierTmp, troops);
  SetNumber(powerTmp, static_cast<int64_t>(terms.total) * troops);
}

// ---- View ----

void PrepareSceneView::Init() {
  if (bound_) return;
  bound_ = true;
  if (auto* b = warBtn.Get()) {
    engine::Handle<PrepareSceneView> self(this);
    b->onClick.AddListener([self] {
      if (auto* v = self.Get()) v->OnWarBtn();
    });
  }
}

void PrepareSceneView::OnWarBtn() {
  if (leaving_) return;
  leaving_ = true;
  if (auto* b = warBtn.Get()) b->GetObject().SetActive(false);
  engine::Routines::Start(Leave(), this);
}

engine::Routine PrepareSceneView::Leave() {
  co_await engine::WaitFrames(kSlideOutDelay);
  for (auto* fade : {leftFaceFade.Get(), leftPolicyFade.Get(), rightFaceFade.Get(), rightPolicyFade.Get()})
    if (fade) fade->SetXOut();
  if (auto* fade = infoFade.Get()) fade->SetYOut();
  co_await engine::WaitFrames(kLeaveDelay);
  // The button shows only after the switch into this screen has ended; should one still run, the battle
  // waits for it rather than being refused.
  if (ui::SceneLoader::IsSwitching()) co_await engine::WaitUntil([] { return !ui::SceneLoader::IsSwitching(); });
  ui::Sound::Instance().SetMouseSound();
  ui::SceneLoader::LoadScene(campaign::SceneType::War);
}

// ---- Controller ----

void PrepareSceneController::Awake() {
  War& war = War::Instance();
  if (!war.isSolo || !war.leftGeneral || !war.rightGeneral) return;
  war.leftSoloForceBake1 = war.leftGeneral->SoldierCur;
  war.leftSoloForceBake2 = war.leftGeneral->KnightCur;
  war.rightSoloForceBake1 = war.rightGeneral->SoldierCur;
  war.rightSoloForceBake2 = war.rightGeneral->KnightCur;
}

void PrepareSceneController::Start() {
  sceneName = "Prepare";
  // Neither the back action nor the return button leaves this screen: only the war button does.
  BindReturnHandler([] {});
  War& war = War::Instance();
  if (!war.leftGeneral || !war.rightGeneral) {
    engine::Log::Error("Prepare scene opened without both generals; returning to ToWar");
    ui::SceneLoader::LoadScene(campaign::SceneType::ToWar);
    return;
  }
  engine::Routines::Start(Opening(), this);
}

void PrepareSceneController::SetHideProperties() {
  prepare::HideTexts texts = prepare::SetHideProperties(War::Instance(), data::Info::Instance());
  if (PrepareSceneView* v = sceneView.Get()) {
    if (auto* item = v->leftPrepareItem.Get(); item && item->hidePropertiesTmp)
      item->hidePropertiesTmp->SetText(texts.leftHidePropertiesTmp);
    if (auto* item = v->rightPrepareItem.Get(); item && item->hidePropertiesTmp)
      item->hidePropertiesTmp->SetText(texts.rightHidePropertiesTmp);
  }
}

void PrepareSceneController::SetPolicy() {
  prepare::PolicyTexts texts = prepare::SetPolicy(War::Instance(), data::Info::Instance());
  leftPolicyStr = std::move(texts.leftPolicyStr);
  rightPolicyStr = std::move(texts.rightPolicyStr);
}

void PrepareSceneController::SetModel(InfoBean::General& general, WarSide side) { battle::SetModel(general, side); }

void PrepareSceneController::SetForceItem(formations::FormationPoint pos, WarSide side, int id,
                                          std::shared_ptr<const ui::ForceAnimObject> go, int type, bool isKnight,
                                          formations::WarPos warPos, formations::WarZPos warZPos) {
  battle::SetForceItem(pos, side, id, std::move(go), type, isKnight, warPos, warZPos);
}

engine::Routine PrepareSceneController::Opening() {
  War& war = War::Instance();
  if (PrepareSceneView* v = sceneView.Get()) {
    for (auto* fade :
         {v->leftFaceFade.Get(), v->leftPolicyFade.Get(), v->rightFaceFade.Get(), v->rightPolicyFade.Get()})
      if (fade) fade->SetXIn();
    if (auto* fade = v->infoFade.Get()) fade->SetYIn();
  }

  SetHideProperties();
  SetPolicy();

  // A duel (chosen on the front, or called by a stratagem just now) is fought without troops, on the duel's
  // terms whatever a stratagem or property set for escape and skills.
  if (war.isSolo) {
    for (InfoBean::General* g : {war.leftGeneral, war.rightGeneral}) {
      g->SoldierCur = 0;
      g->KnightCur = 0;
    }
    const data::Setup& setup = data::Setup::Instance();
    war.leftEscapeBan = setup.aiSoloEscapeBan;
    war.rightEscapeBan = setup.playerSoloEscapeBan;
    war.leftSkillBan = setup.soloSkillBan;
    war.rightSkillBan = setup.soloSkillBan;
  }

  if (PrepareSceneView* v = sceneView.Get()) {
    PrepareItem* left = v->leftPrepareItem.Get();
    PrepareItem* right = v->rightPrepareItem.Get();
    if (left) left->SetGeneral(*war.leftGeneral);
    if (right) right->SetGeneral(*war.rightGeneral);
    if (left) left->SetWise(leftPolicyStr);
    if (right) right->SetWise(rightPolicyStr);
    if (left) left->SetInfo(*war.leftGeneral, *war.rightGeneral, WarSide::Left);
    if (right) right->SetInfo(*war.rightGeneral, *war.leftGeneral, WarSide::Right);
  }

  if (!war.isSolo) {
    co_await engine::WaitFrames(kPlacementDelay);
    SetModel(*war.leftGeneral, WarSide::Left);
    SetModel(*war.rightGeneral, WarSide::Right);
  }

  if (PrepareSceneView* v = sceneView.Get()) v->Init();
  co_await engine::WaitFrames(kButtonDelay);
  if (PrepareSceneView* v = sceneView.Get(); v && v->warBtn) v->warBtn->GetObject().SetActive(true);
  ready_ = true;
}

}  // namespace PrepareScene
