// Plain screens for the framework's tests: a scene as a caption and buttons to the scenes it opens, with a
// controller and view, so that switches, fades, the return button and the back key can be driven without the
// real screens of the libraries above.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/base/SceneBase.h"
#include "ui/hub/SceneLoader.h"

namespace ui {

// What a stand-in shows and where it leads.
struct ShellPlan {
  SceneType type;
  std::string caption;           // the screen's name, shown large
  std::vector<SceneType> exits;  // one button per scene it opens
  bool bindsReturn;              // whether its return button and back key lead back to the title
};

const ShellPlan& ShellPlanOf(SceneType type);
// The short name of a screen, used on the buttons that lead to it.
std::string ShellButtonLabel(SceneType type);

class ShellView : public ViewBase {
 public:
  engine::Handle<engine::ui::Text> caption;
  std::vector<engine::Handle<engine::ui::Button>> exitButtons;  // in the order of the plan's exits
};

// The title stand-in builds the common UI hub when there is none, hides the return button and binds its
// (empty) return handler, as the title screen does; the others bind a return to the title where the real
// screen binds a return handler of its own.
class ShellController : public SceneBase {
 public:
  SceneType type = SceneType::Start;
  engine::Handle<ShellView> view;

 protected:
  void Start() override;
};

// Builds a stand-in scene: the controller and view classes of the scene on one object, and a canvas with the
// caption and the buttons.
class ShellLayout {
 public:
  template <class Controller, class View>
  static void Build(SceneType type) {
    engine::Object* root = engine::Object::Create(std::string(SceneName(type)) + "Scene");
    root->SetActive(false);
    View* view = root->template AddBehaviour<View>();
    Controller* controller = root->template AddBehaviour<Controller>();
    Fill(type, *root, *view, *controller);
    root->SetActive(true);
  }

 private:
  static void Fill(SceneType type, engine::Object& root, ShellView& view, ShellController& controller);
};

}  // namespace ui
