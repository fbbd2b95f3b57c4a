/*
 * Keeps the live hub reachable through one shared handle, set in Awake and cleared in OnDestroy,
 * and drives the registered timer services once a frame. The soldier pools, arrows and effect list
 * hold handles whose objects may be gone, so the code tests each before use. Recycling the force
 * and hiding the effects keep the objects for reuse, while releasing destroys them and drops the
 * handles.
 */
#include "ui/hub/Misc.h"

#include <algorithm>
#include <exception>
#include <string>

#include "campaign/Controller.h"
#include "engine/Log.h"
#include "ui/hub/SceneLoader.h"
#include "ui/hub/TimerManager.h"

namespace ui {
namespace {

engine::Handle<Misc>& Live() {
  static engine::Handle<Misc> live;
  return live;
}

bool IsShown(const engine::Handle<Common::DialoguePanel>& panel) {
  const Common::DialoguePanel* p = panel.Get();
  return p && p->IsOpen();
}

}  // namespace

Misc* Misc::Instance() { return Live().Get(); }

void Misc::Awake() {
  PanelBase::Awake();
  Live() = engine::Handle<Misc>(this);
  if (engine::Object* magic = magicTran.Get()) magic->SetActive(true);
  magicList.clear();
  if (engine::ui::Button* back = returnBtn.Get()) back->GetObject().SetActive(true);
  // While the hub lives, a removed timer record waits a second before it can be refilled, since it
  // may still be inside its own callback.
  TimerManager::instance().SetDeferPoolReturns(true);
}

void Misc::OnDestroy() {
  // A newer hub may have taken the handle in its Awake; the older one's end must then leave the
  // handle and the timer setting alone.
  if (Live().Get() != this) return;
  Live() = {};
  TimerManager::instance().SetDeferPoolReturns(false);
}

void Misc::Update() {
  // A copy: a service may leave the list while it is driven.
  std::vector<IAnimatable*> services = TimerManager::timerList();
  for (IAnimatable* service : services) {
    // If the first service removes the second, the copy still holds the second's pointer, perhaps
    // to a freed object. Looking it up in the live list before the call skips it; a service added
    // meanwhile waits for the next frame.
    if (std::find(TimerManager::timerList().begin(), TimerManager::timerList().end(), service) ==
        TimerManager::timerList().end())
      continue;
    // An exception ends the failing service's turn for this frame, and the services after it still
    // run.
    try {
      service->AdvanceTime();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("a timer failed: ") + e.what());
    } catch (...) {
      engine::Log::Error("a timer failed");
    }
  }
}

void Misc::SetReturnBtn(ScrollItemBase::Delegate handle) {
  engine::ui::Button* back = returnBtn.Get();
  if (!back) return;
  back->onClick.RemoveAllListeners();
  // The click can come after the hub is gone, so the listener holds a handle and not a bare
  // pointer.
  engine::Handle<Misc> self(this);
  back->onClick.AddListener([self, handle = std::move(handle)] {
    Misc* misc = self.Get();
    if (!misc) return;
    // The lock is tested for the scene's handler alone: an open dialogue still takes the click
    // while ButtonBan is set. An open panel without an exit button swallows the click.
    if (IsShown(misc->dialoguePanel1)) {
      if (engine::ui::Button* exit = misc->dialoguePanel1->exitBtn.Get()) exit->Click();
    } else if (IsShown(misc->dialoguePanel)) {
      if (engine::ui::Button* exit = misc->dialoguePanel->exitBtn.Get()) exit->Click();
    } else if (!campaign::Controller::Instance().ButtonBan && handle) {
      handle();
    }
  });
}

void Misc::SetUiBg(engine::ui::Image& image) const {
  SceneType scene = SceneLoader::currentScene;
  if (scene == SceneType::IA || scene == SceneType::Surrender) {
    image.SetSprite(nullptr);
    image.SetColor(blueColor);
    return;
  }
  SetUiTexBg(image);
}

void Misc::SetUiTexBg(engine::ui::Image& image) const {
  image.SetSprite(textureSprite);
  image.SetColor(engine::Color::White());
  image.SetType(engine::ui::Image::Type::Tiled);
}

// The lists keep their length and order, so element i still belongs to slot i afterwards.
void Misc::RecycleForce() {
  for (auto* pool : {&leftForce, &rightForce})
    for (const auto& soldier : *pool)
      if (engine::Object* o = soldier.Get()) o->SetActive(false);
}

void Misc::HideMagic() {
  engine::Object* root = magicTran.Get();
  for (const auto& effect : magicList) {
    engine::Object* o = effect.Get();
    // An object marked for destruction can still resolve through its handle, so it is passed over
    // here.
    if (!o || o->IsPendingDestroy()) continue;
    if (root && o->parent() != root) o->SetParent(root);
    o->SetActive(false);
  }
}

void Misc::RecycleMagic() {
  for (const auto& effect : magicList)
    if (engine::Object* o = effect.Get()) engine::Object::Destroy(o);
  magicList.clear();
}

void Misc::ReleaseBattleObjects() {
  for (auto* pool : {&leftForce, &rightForce}) {
    for (const auto& soldier : *pool)
      if (engine::Object* o = soldier.Get()) engine::Object::Destroy(o);
    pool->clear();
  }
  for (auto* arrow : {&leftArrow, &rightArrow}) {
    if (engine::Object* o = arrow->Get()) engine::Object::Destroy(o);
    arrow->Reset();
  }
  RecycleMagic();
}

Common::DialoguePanel* Misc::MainDialogue() {
  Misc* misc = Instance();
  return misc ? misc->dialoguePanel.Get() : nullptr;
}

Common::DialoguePanel* Misc::SecondDialogue() {
  Misc* misc = Instance();
  return misc ? misc->dialoguePanel1.Get() : nullptr;
}

bool Misc::IsDialogueOpen() {
  Misc* misc = Instance();
  return misc && (IsShown(misc->dialoguePanel) || IsShown(misc->dialoguePanel1));
}

bool Misc::BlocksSceneInput() { return campaign::Controller::Instance().ButtonBan || IsDialogueOpen(); }

}  // namespace ui
