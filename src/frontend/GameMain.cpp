/*
 * Sets up what lasts for the whole run, namely the locale, log filter, frame rate and diagnostics,
 * and keeps the diagnostics current each frame. Create puts the options on a sleeping object, and
 * waking it runs Awake, which claims the Live() slot or leaves the object inert. LateUpdate then
 * flushes the captured log and copies its last lines to the screen, while DebugUI averages the
 * frame rate on its own canvas. A null debugHelper_ means the diagnostics are off, and OnDestroy
 * restores the earlier filter.
 */
#include "frontend/GameMain.h"

#include <SDL.h>

#include <clocale>
#include <cstdio>
#include <locale>

#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "saves/Paths.h"

#ifndef GAME_LOG_ENABLED
#define GAME_LOG_ENABLED 0
#endif

namespace frontend {
namespace {

engine::Handle<GameMain>& Live() {
  static engine::Handle<GameMain> live;
  return live;
}

constexpr int kOverlayOrder = 31000;

std::string TrueFalse(bool on) { return on ? "True" : "False"; }

}  // namespace

bool BuildLogEnabled() { return GAME_LOG_ENABLED != 0; }

GameMain* GameMain::Create(GameMainOptions options) {
  engine::Object* object = engine::Object::Create("GameMain");
  // Asleep while the options are handed over: Awake reads them, and would otherwise see the
  // defaults.
  object->SetActive(false);
  auto* main = object->AddBehaviour<GameMain>();
  main->options = std::move(options);
  object->SetActive(true);  // the creation steps run now, with the options in place
  return main;
}

GameMain* GameMain::Instance() { return Live().Get(); }

void GameMain::Awake() {
  // The first object keeps the slot; a later one changes neither locale nor filter, though Create
  // still returns it.
  if (Live().Get()) {
    inert_ = true;
    return;
  }
  // Numbers are written and read in one form, whatever the user's locale says.
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
  Live() = engine::Handle<GameMain>(this);
  startTime_ = engine::Time::unscaledTime();
  oldFilter_ = engine::Log::Filter();
  engine::Log::SetFilter(options.logEnabled ? engine::LogLevel::Log : engine::LogLevel::Error);
  if (options.logEnabled) {
    std::string folder = options.logFolder.empty() ? saves::Paths::Instance().GetLogPath() : options.logFolder;
    debugHelper_ = DebugHelper::Open(folder, options.clock);
    // Without its file the run goes on with the diagnostics off.
    if (!debugHelper_) engine::Log::SetFilter(engine::LogLevel::Error);
  }
  if (engine::App* app = engine::App::Current()) {
    app->SetTargetFps(60);
    if (!app->IsHeadless()) SDL_DisableScreenSaver();
    // OnDestroy does not remove this listener, so it holds a handle and tests it instead of
    // capturing this.
    engine::Handle<GameMain> self(this);
    app->AddPauseListener([self](bool paused) {
      if (GameMain* main = self.Get()) main->OnPauseNotice(paused);
    });
  }
  ShowDebugUI();
  GetObject().SetKeepAcrossLoads(true);
}

void GameMain::OnDestroy() {
  // An inert object saved no filter; restoring its default oldFilter_ would overwrite the one the
  // live object set.
  if (inert_) return;
  if (Live().Get() == this) Live() = {};
  debugHelper_.reset();
  engine::Log::SetFilter(oldFilter_);
}

void GameMain::ShowDebugUI() {
  if (!debugHelper_) return;
  engine::ui::Canvas* canvas = engine::ui::Widgets::CreateCanvas("LogViewer", kOverlayOrder);
  engine::Object* screen = &canvas->GetObject();
  screen->SetKeepAcrossLoads(true);
  engine::ui::Text* text = engine::ui::Widgets::CreateText(
      screen, "Lines", {0, 0}, {1240, 580}, "", 12, {0.8f, 1, 0.8f, 0.85f}, engine::ui::Text::Alignment::LowerLeft);
  text->SetRaycastTarget(false);
  viewer_ = text;
  screen->SetActive(true);
  engine::ui::Canvas* overlay = engine::ui::Widgets::CreateCanvas("DebugUI", kOverlayOrder + 1);
  engine::Object* line = &overlay->GetObject();
  auto* ui = line->AddBehaviour<DebugUI>();
  ui->fps = engine::ui::Widgets::CreateText(line, "Fps", {520, 280}, {200, 30}, "", 18);
  ui->version = engine::ui::Widgets::CreateText(line, "Version", {520, 255}, {200, 30}, "", 16);
}

void GameMain::LateUpdate() {
  if (inert_ || !debugHelper_) return;
  debugHelper_->Refresh();
  // viewerBatches_ starts at -1, so the first pass sets the text even with 0 batches; later passes
  // rebuild it only after a new batch.
  if (debugHelper_->batches() == viewerBatches_) return;
  viewerBatches_ = debugHelper_->batches();
  if (engine::ui::Text* text = viewer_.Get()) {
    std::string all;
    for (const std::string& l : debugHelper_->LastLines()) all += l + "\n";
    text->SetText(all);
  }
}

void GameMain::OnPauseNotice(bool paused) {
  // A first notice within 0.5 s of Awake logs init as False. One at 0.3 s logs False and the next
  // at 0.4 s True, because each notice sets the flag on leaving.
  if (engine::Time::unscaledTime() - startTime_ > 0.5) isInit = true;
  LogStamp now = options.clock ? options.clock() : LocalNow();
  char time[32];
  std::snprintf(time, sizeof time, "%02d:%02d %03d", now.local.tm_min, now.local.tm_sec, now.millis);
  engine::Log::Info("OnApplicationPause:" + TrueFalse(paused) + ",init:" + TrueFalse(isInit) + ",time:" + time);
  isInit = true;
}

void DebugUI::Awake() { GetObject().SetKeepAcrossLoads(true); }

void DebugUI::Start() {
  if (!fps.Get()) engine::Log::Error("FramerateCounter labFramerate is null");
  if (engine::ui::Text* text = version.Get()) text->SetText(DebugHelper::kInsideVersion);
}

void DebugUI::Update() {
  engine::ui::Text* text = fps.Get();
  if (!text) return;
  mAccumulatedDeltaTime += engine::Time::deltaTime();
  ++mAccumulatedFrameCount;
  // Averages over a whole polling window: at 0.016 s a frame, 31 frames make 0.496 s and wait, the
  // 32nd makes 0.512 s and shows 32 / 0.512 = 62.50.
  if (mAccumulatedDeltaTime < pollingTime) return;
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(mAccumulatedFrameCount) / mAccumulatedDeltaTime);
  text->SetText(shown);
  mAccumulatedDeltaTime = 0;
  mAccumulatedFrameCount = 0;
}

}  // namespace frontend
