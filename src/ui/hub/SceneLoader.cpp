/*
 * Runs a scene switch as a coroutine owned by the fade object. LoadScene checks the request and
 * starts Switch, which darkens the screen, loads the scene by name and uncovers it over the
 * following frames. The gSwitching flag keeps a second switch out; Switch sets it, and a guard
 * among its locals clears it when the routine ends.
 */
#include "ui/hub/SceneLoader.h"

#include "campaign/Controller.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Platform.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "ui/hub/Misc.h"
#include "ui/hub/SceneFade.h"
#include "ui/hub/TimerManager.h"

namespace ui {
namespace {

bool gSwitching = false;

// Ends a switch however its routine ends: normally, by an error, or freed before its end (its owner, the fade
// object, went away). Input never stays locked behind a switch that no longer runs.
struct SwitchGuard {
  bool done = false;
  SwitchGuard() = default;
  SwitchGuard(const SwitchGuard&) = delete;
  SwitchGuard& operator=(const SwitchGuard&) = delete;
  ~SwitchGuard() {
    gSwitching = false;
    // A finished switch has already released the lock and hidden the cover. One cut short gets
    // both here, and currentScene keeps the value it had.
    if (done) return;
    campaign::Controller::Instance().ButtonBan = false;
    if (SceneFade* fade = SceneFade::Instance()) fade->Hide();
  }
};

void SetFade(float alpha) {
  if (SceneFade* fade = SceneFade::Instance()) fade->SetFadeOut(alpha);
}

engine::ui::Button* ReturnButton() {
  Misc* misc = Misc::Instance();
  return misc ? misc->returnBtn.Get() : nullptr;
}

// The name is taken by value, so the coroutine holds its own copy across the waits.
engine::Routine Switch(SceneType sceneType, std::string name) {
  gSwitching = true;
  SwitchGuard guard;
  if (SceneFade* fade = SceneFade::Instance()) fade->Show();
  campaign::Controller::Instance().ButtonBan = true;
  // Timers set by the old scene must not fire during the switch or in the new scene.
  TimerManager::instance().RemoveAllHandler();
  if (engine::ui::Button* back = ReturnButton()) {
    back->onClick.RemoveAllListeners();
    if (engine::Platform::IsAndroid()) back->GetObject().SetActive(false);
  }
  for (int i = 0; i < 10; ++i) {
    SetFade(0.1f * static_cast<float>(i) + 0.1f);
    co_await engine::WaitFrames(1);
  }
  co_await engine::WaitFrames(1);
  // Done at full cover and before the load, so the battle's objects vanish unseen.
  if (sceneType == SceneType::Start)
    if (Misc* misc = Misc::Instance()) misc->ReleaseBattleObjects();
  engine::World::Instance().LoadScene(name);
  for (int i = 0; i < 10; ++i) {
    // The first pass gives 0.9 and the last 0.0; a rounding error just below zero is clamped by
    // SetAlpha.
    SetFade(1.0f - (0.1f * static_cast<float>(i) + 0.1f));
    co_await engine::WaitFrames(1);
    // The old scene is gone and the new one has started: the pictures only the old one showed go.
    if (i == 0) engine::PruneCaches();
  }
  // The button is looked up afresh, because the hub may have gone during the waits.
  if (engine::ui::Button* back = ReturnButton()) back->GetObject().SetActive(sceneType != SceneType::Start);
  campaign::Controller::Instance().ButtonBan = false;
  SceneLoader::currentScene = sceneType;
  if (SceneFade* fade = SceneFade::Instance()) fade->Hide();
  // Set last, so that an error in any step above still makes the guard unlock input.
  guard.done = true;
}

}  // namespace

const std::map<SceneType, std::string>& SceneLoader::sceneNames() {
  static const std::map<SceneType, std::string> names = [] {
    std::map<SceneType, std::string> m;
    for (SceneType t : kAllScenes) m.emplace(t, std::string(SceneName(t)));
    return m;
  }();
  return names;
}

bool SceneLoader::LoadScene(SceneType sceneType) {
  auto it = sceneNames().find(sceneType);
  if (it == sceneNames().end()) {
    engine::Log::Error("scene switch refused: no scene of number " + std::to_string(static_cast<int>(sceneType)));
    return false;
  }
  const std::string& name = it->second;
  if (gSwitching) {
    engine::Log::Warning("scene switch to " + name + " ignored: another switch is running");
    return false;
  }
  if (!engine::World::Instance().HasScene(name)) {
    engine::Log::Error("scene switch refused: the scene " + name + " is not registered");
    return false;
  }
  // The fade must exist before the routine starts: it owns the routine, and Switch itself only
  // looks it up.
  SceneFade& fade = SceneFade::Ensure();
  engine::Routines::Start(Switch(sceneType, name), &fade);
  return true;
}

bool SceneLoader::IsSwitching() { return gSwitching; }

// Sets these two values and nothing else; a routine already running is not stopped by it.
void SceneLoader::Reset() {
  currentScene = SceneType::Start;
  gSwitching = false;
}

}  // namespace ui
