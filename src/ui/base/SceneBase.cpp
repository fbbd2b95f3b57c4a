/*
 * Tells whether a scene lets the player act, and ties one return handler to both the hub's return
 * button and the platform's back action.
 */
#include "ui/base/SceneBase.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "ui/hub/Misc.h"

namespace ui {

bool SceneBase::IsOpen() {
  // A group already assigned to panelCanvas still counts when the object itself carries none.
  if (auto* group = GetObject().GetBehaviour<engine::ui::InteractionGroup>()) panelCanvas = group;
  if (engine::ui::InteractionGroup* group = panelCanvas.Get()) return group->interactable();
  return GetObject().activeSelf();
}

void SceneBase::BindReturnHandler(std::function<void()> handler) {
  auto guarded = [handler = std::move(handler)] {
    if (handler && !Misc::BlocksSceneInput()) handler();
  };
  if (Misc* misc = Misc::Instance()) misc->SetReturnBtn(guarded);
  // Id 0 means no listener is registered. Binding again removes the earlier one first, so a back
  // press does not run two handlers.
  if (backListener_ != 0) engine::Input::RemoveBackListener(backListener_);
  backListener_ = engine::Input::AddBackListener(guarded);
}

void SceneBase::OnDestroy() {
  if (backListener_ != 0) engine::Input::RemoveBackListener(backListener_);
  backListener_ = 0;
}

}  // namespace ui
