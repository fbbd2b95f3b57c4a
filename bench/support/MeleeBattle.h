// The battle the frame benches time: scenario 1, the two strongest generals whose items the tables know, with
// 100 foot soldiers and 100 knights each, opened through the War scene with its opening closed by a scripted
// player, then both sides by the computer's rules with the assault ordered at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <vector>

#include "battle/ForcePlacement.h"
#include "battle/WarScene.h"
#include "campaign/War.h"
#include "crowd/CrowdSimulator.h"
#include "data/Info.h"
#include "data/records/Army.h"
#include "engine/App.h"
#include "engine/Handle.h"
#include "engine/Parallel.h"
#include "engine/Scene.h"
#include "main/GameRoot.h"
#include "ui/hub/HubLayout.h"
#include "ui/hub/SceneLoader.h"

namespace benchsupport {

inline constexpr int kTroopsEach = 100;  // foot soldiers and knights, each
inline constexpr int kOpeningFrames = 3000;

inline double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t at = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(at, v.size() - 1)];
}

// A whole decimal number of the command line within [lo, hi].
inline bool Number(const char* text, int lo, int hi, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// The scripted player: every dialogue line closed, the command menu answered with the back action.
inline void Play(WarScene::WarSceneController& ctrl) {
  WarScene::WarSceneView* view = ctrl.sceneView.Get();
  if (!view) return;
  if (auto* d = view->dialoguePanel.Get(); d && d->IsOpen()) {
    d->OnNext();
    d->OnNext();
  } else if (view->menuPanel.Get() && view->menuPanel->IsOpen()) {
    ctrl.OnReturn();
  }
}

// Opens the melee on `workers` workers and orders both assaults; nullopt when the data set cannot stage it.
// With leftArchers the left side's troop type shoots, on foot and mounted.
inline std::optional<engine::Handle<WarScene::WarSceneController>> OpenMelee(engine::App& app, int workers,
                                                                             bool leftArchers) {
  using campaign::WarSide;
  data::Info::Instance().CurrentTime = 0;
  data::Info::Instance().GetKingInfo(0);  // the first use loads the scenario into a new database
  data::Info& info = data::Info::Instance();
  info.GetMorvuInfo(0);
  info.GetForceInfo(0);
  info.GetFormationInfo(0);
  info.GetMagicInfo(0);
  std::vector<int> fit;
  for (int i = 0; i < info.GeneralCount(); ++i) {
    const data::InfoBean::General& g = info.GetGeneralInfo(i);
    if (info.morvuIdx.Find(g.Weapon) && info.morvuIdx.Find(g.Horse) && info.forceSimpleIdx.Find(g.UseForce) &&
        info.formationSimpleIdx.Find(g.UseBattleArray))
      fit.push_back(i);
  }
  if (fit.size() < 2) return std::nullopt;
  std::stable_sort(fit.begin(), fit.end(),
                   [&](int a, int b) { return info.GetGeneralInfo(a).STR() > info.GetGeneralInfo(b).STR(); });
  data::InfoBean::General& left = info.GetGeneralInfo(fit[0]);
  data::InfoBean::General& right = info.GetGeneralInfo(fit[1]);
  for (data::InfoBean::General* g : {&left, &right}) {
    g->SoldierCur = g->SoldierMax = kTroopsEach;
    g->KnightCur = g->KnightMax = kTroopsEach;
  }
  if (leftArchers) {
    data::InfoBean::Force& archers = info.GetForceInfo(info.forceSimpleIdx.At(left.UseForce));
    archers.AttriButes1 = archers.AttriButes2 = 12;
    archers.AttriButes7 = 1;
  }
  data::InfoBean::Army la, ra;
  la.King = left.King;
  la.Major = left.Name;
  la.Generals = {left.Name};
  ra.King = right.King;
  ra.Major = right.Name;
  ra.Generals = {right.Name};
  campaign::War& war = campaign::War::Instance();
  war.ArmyWar(la, ra);
  war.SetLeft(0);
  war.SetRight(0);
  war.BakeGeneral();
  ui::HubLayout::Build();
  battle::SetModel(left, WarSide::Left);
  battle::SetModel(right, WarSide::Right);
  battle::SetForceAttack(left, right, WarSide::Left);
  battle::SetForceAttack(right, left, WarSide::Right);
  if (!ui::SceneLoader::LoadScene(campaign::SceneType::War)) return std::nullopt;

  engine::Parallel::SetMaxWorkers(workers);
  WarScene::WarSceneController* ctrl = nullptr;
  for (int i = 0; i < kOpeningFrames && !ctrl; ++i) {
    app.Step(1);
    if (ui::SceneLoader::currentScene == campaign::SceneType::War)
      ctrl = engine::World::Instance().FindFirst<WarScene::WarSceneController>();
  }
  if (!ctrl) return std::nullopt;
  engine::Handle<WarScene::WarSceneController> handle(ctrl);
  // Through the opening to the first resume; then both sides by the computer's rules, the assault at once.
  for (int i = 0; i < kOpeningFrames && ctrl->isPause; ++i) {
    if (i % 20 == 0) Play(*ctrl);
    app.Step(1);
  }
  if (ctrl->isPause) return std::nullopt;
  if (Crowd::CrowdSimulator* crowd = Crowd::CrowdSimulator::Instance(); crowd && crowd->simulator())
    crowd->simulator()->SetNumWorkers(workers);
  for (WarScene::GeneralItem* g : {ctrl->leftGeneral.Get(), ctrl->rightGeneral.Get()})
    if (g) g->isAiAction = true;
  ctrl->SetAssault(WarSide::Left);
  Play(*ctrl);
  ctrl->SetAssault(WarSide::Right);
  Play(*ctrl);
  return handle;
}

}  // namespace benchsupport
