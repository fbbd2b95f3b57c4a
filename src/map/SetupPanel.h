// The strategy map's settings dialog: the shared controls, the window (full screen or not), the battle's
// full paintings and the second set of map pictures. The difficulty is not changed inside a running game.
#pragma once

#include "map/SetupPanelBase.h"

namespace MapScene {

class SetupPanel final : public SetupPanelBase {
 public:
  engine::Handle<engine::ui::Toggle> screenTog, faceTog, mapTog;

  void InitPanel() override;
  void SetPanel() override;

  void OnScreen(bool on);
  void OnFace(bool on);
  // Also redraws the running map's picture and city markers.
  void OnMap(bool on);

  // The dialog as the map scene lays it out, closed, over the map's own screen.
  static SetupPanel* Build(engine::Object* parent);
};

}  // namespace MapScene
