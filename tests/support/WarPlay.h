// What the scripted players of the whole-game tests share: the hub's dialogues, the battle front, a battle's own
// dialogue and menu, the map's city panel, and an army sent against the nearest hostile city.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/WarScene.h"
#include "campaign/Controller.h"
#include "campaign/RoadGraph.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Input.h"
#include "engine/ui/RectTransform.h"
#include "map/CityPanels.h"
#include "map/MapScene.h"
#include "prepare/ToWarScene.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/Misc.h"

namespace gametest {

// Answers the hub's dialogue that waits, the second panel first. True while a dialogue is up.
inline bool AnswerHub() {
  ui::Misc& hub = *ui::Misc::Instance();
  for (ui::Common::DialoguePanel* d : {hub.dialoguePanel1.Get(), hub.dialoguePanel.Get()}) {
    if (!d || !d->IsOpen() || !d->exitBtn->interactable()) continue;
    if (d->isLogging) d->exitBtn->Click();
    d->exitBtn->Click();
    return true;
  }
  return ui::Misc::IsDialogueOpen();
}

// On the battle front: the first of the player's generals still to be placed goes to his slot.
inline void PlaceNextFrontGeneral(ToWarScene::ToWarSceneView& front) {
  campaign::War& war = campaign::War::Instance();
  for (size_t i = 0; i < war.rightFlag.size(); ++i)
    if (war.rightFlag[i]) {
      front.OnSelectGeneral(static_cast<int>(i), war.rightGeneralList[i]->Sequence - 1);
      return;
    }
}

// In a battle: the dialogue's next button is tapped, and an open command menu is closed.
inline void AnswerBattle(WarScene::WarSceneController& ctrl) {
  WarScene::WarSceneView* view = ctrl.sceneView.Get();
  if (!view) return;
  WarScene::DialoguePanel* talk = view->dialoguePanel.Get();
  if (talk && talk->IsOpen()) {
    engine::ui::Button* next = talk->nextBtn.Get();
    auto* rect = next ? next->GetObject().GetBehaviour<engine::ui::RectTransform>() : nullptr;
    if (std::optional<engine::ScreenRect> r = rect ? rect->screenRect() : std::nullopt)
      engine::Input::ScriptTap({r->center().x, r->y0 + 4});
  } else if (view->menuPanel.Get() && view->menuPanel->IsOpen()) {
    engine::Input::ScriptBack();
  }
}

// Closes the map's city panel when it is open.
inline void CloseCityPanel(MapScene::MapSceneController& map) {
  if (auto* panel = dynamic_cast<MapScene::CityPanel*>(map.sceneView->cityPanel.Get()); panel && panel->IsOpen())
    panel->ClosePanel();
}

// The hostile city with generals nearest by road to the player's own has its defenders worn out: without troops,
// tired and willing to serve anybody. Two of the player's generals other than the ruler, strong and fresh, march
// out of his city as an army, stand at it and attack it. Returns the attacked city, -1 when there is none or the
// player's city has fewer than two such generals.
inline int MarchOnNearestNeighbour(MapScene::MapSceneController& map) {
  namespace InfoBean = data::InfoBean;
  data::Info& info = data::Info::Instance();
  campaign::Controller& ctrl = campaign::Controller::Instance();
  const std::string player = info.PlayerInfo().Name;
  const int own = info.cityIdx.At(info.GetGeneralInfo(info.generalIdx.At(player)).City);
  const campaign::RoadGraph& roads = campaign::RoadGraph::Current();
  int target = -1;
  for (int c = 0; c < info.CityCount(); ++c) {
    const InfoBean::City& other = info.GetCityInfo(c);
    if (other.King.empty() || other.King == player || other.Generals.Count() == 0 ||
        roads.Distance(own, c) >= campaign::RoadGraph::kNoRoad)
      continue;
    if (target < 0 || roads.Distance(own, c) < roads.Distance(own, target)) target = c;
  }
  if (target < 0) return -1;
  InfoBean::City& home = info.GetCityInfo(own);
  std::vector<std::string> sent;
  for (const auto& [name, idx] : home.Generals)
    if (sent.size() < 2 && name != player) sent.push_back(name);
  if (sent.size() < 2) return -1;

  InfoBean::City& city = info.GetCityInfo(target);
  for (const auto& [name, idx] : city.Generals) {
    InfoBean::General& g = info.GetGeneralInfo(idx);
    g.HP = 1;
    g.MP = 0;
    g.Tire = 100;
    g.Loyal = 0;
    g.Constancy = 0;
    g.SoldierCur = 0;
    g.KnightCur = 0;
  }
  auto made = std::make_unique<InfoBean::Army>();
  made->King = player;
  made->Start = home.Name;
  InfoBean::Army& army = *made;
  info.armys.push_back(std::move(made));
  for (const std::string& name : sent) {
    InfoBean::General& g = info.GetGeneralInfo(info.generalIdx.At(name));
    g.BaseSTR = 150;
    g.HP = g.HPMax;
    ctrl.MoveGeneral(g, home, army);
  }
  ctrl.FindArmyMajor(army);
  ctrl.FindArmyWise(army);
  ctrl.FindCityMajor(own);
  ctrl.FindCityWise(own);
  MapScene::LinkMarker(army, map.CreateArmyMarker());
  ctrl.Host().InitArmyInfo(own, army);
  army.Pos = roads.cityPos[static_cast<size_t>(target)];
  campaign::War::Instance().AttackWar(army, city);
  return target;
}

}  // namespace gametest
