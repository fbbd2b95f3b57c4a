/*
 * Adds switches for the full screen, the battle paintings and the map pictures below the rows of
 * the base dialog. Build creates the widgets, InitPanel binds their handlers, and SetPanel copies
 * the controller's values into them. The handlers write the controller and store the choice as 0
 * or 1.
 */
#include "map/SetupPanel.h"

#include "campaign/Controller.h"
#include "map/MapScene.h"

namespace MapScene {
namespace {

campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }

}  // namespace

SetupPanel* SetupPanel::Build(engine::Object* parent) {
  engine::Object* panel = BuildFrame(parent, "SetupPanel", {620, 520}, "设置");
  auto* setup = panel->AddBehaviour<SetupPanel>();
  // The shared rows return the next free height: five rows of 56 from 160 down give -120, so the
  // pictures row lands at -176.
  float y = BuildSharedRows(panel, *setup, 160);
  setup->screenTog = BuildToggleRow(panel, "Screen", y, "全屏", {"全屏显示"}, false).front();
  y -= 56;
  std::vector<engine::ui::Toggle*> pictures =
      BuildToggleRow(panel, "Pictures", y, "图片", {"战斗立绘", "新版地图"}, false);
  setup->faceTog = pictures[0];
  setup->mapTog = pictures[1];
  panel->SetActive(false);
  return setup;
}

void SetupPanel::InitPanel() {
  SetupPanelBase::InitPanel();
  BindToggleOf<SetupPanel>(screenTog.Get(), &SetupPanel::OnScreen);
  BindToggleOf<SetupPanel>(faceTog.Get(), &SetupPanel::OnFace);
  BindToggleOf<SetupPanel>(mapTog.Get(), &SetupPanel::OnMap);
}

void SetupPanel::SetPanel() {
  SetupPanelBase::SetPanel();
  SetQuietly(screenTog.Get(), Ctrl().fullScreen == 1);
  SetQuietly(faceTog.Get(), Ctrl().faceNew == 1);
  SetQuietly(mapTog.Get(), Ctrl().mapNew == 1);
}

void SetupPanel::OnScreen(bool on) {
  Ctrl().fullScreen = on ? 1 : 0;
  Ctrl().SetFullScreen();
  // A full screen the desktop refused leaves the window and the switch off, and is not stored.
  Ctrl().SetPlayerPrefInt("FullScreen", Ctrl().fullScreen);
  if (on && Ctrl().fullScreen != 1) SetQuietly(screenTog.Get(), false);
}

void SetupPanel::OnFace(bool on) {
  Ctrl().faceNew = on ? 1 : 0;
  Ctrl().SetPlayerPrefInt("FaceNew", Ctrl().faceNew);
}

void SetupPanel::OnMap(bool on) {
  Ctrl().mapNew = on ? 1 : 0;
  Ctrl().SetPlayerPrefInt("MapNew", Ctrl().mapNew);
  // The choice is stored by now, so without a running map or view only the redraw is left out.
  if (MapSceneController* map = MapSceneController::Current())
    if (Map2D* view = map->map2D.Get()) view->SetMapSprite();
}

}  // namespace MapScene
