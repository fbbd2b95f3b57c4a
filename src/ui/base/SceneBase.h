// The bases of a scene's controller, view and model. Scenes do their own set-up in their start hooks; the
// virtual operations here do nothing and no scene relies on them.
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/ui/InteractionGroup.h"

namespace ui {

class SceneBase : public engine::Behaviour {
 public:
  virtual void Open() { firstOpen = false; }
  virtual void Refresh() {}
  virtual void Close() {}
  // With an interaction group on the object: whether it lets the player act; otherwise whether the object is
  // switched on.
  bool IsOpen();

  bool firstOpen = true;
  engine::Handle<engine::ui::InteractionGroup> panelCanvas;
  std::string sceneName;

 protected:
  // Binds the scene's return handler to the hub's return button and to the platform's back action. The
  // handler runs only while no dialogue is open and input is not locked (a back press never advances a
  // dialogue; the return button does that itself). The back listener goes with the controller.
  void BindReturnHandler(std::function<void()> handler);
  // Drops the back listener; a controller that overrides OnDestroy calls this one.
  void OnDestroy() override;

 private:
  int backListener_ = 0;
};

class ViewBase : public engine::Behaviour {
 public:
  virtual void InitView() {}
  virtual void Close() {}
};

class ModelBase : public engine::Behaviour {
 public:
  virtual void InitModel() {}
};

}  // namespace ui
