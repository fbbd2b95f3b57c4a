// The app and its frame loop, over a window backend (SDL2) or a headless one on a virtual clock.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/DesignSize.h"
#include "engine/Product.h"
#include "engine/ScreenFit.h"

namespace engine {

struct AppConfig {
  bool headless = false;
  std::string title = kProductName;
  bool resizable = true;
  bool fullScreen = false;
  int targetFps = 60;
  // Headless: whether the pretended desktop grants full screen (a test turns it off to try the fallback).
  bool fullScreenAvailable = true;
  // Seed of the process-wide random source.
  uint64_t seed = 0x5eed;

  // No window and no audio device, on the virtual clock: what tests and tools run on.
  static AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
  }
};

// Where in a frame a per-frame service runs. A frame goes:
//   events and Input services -> clocks advance -> due routine waits resume -> BeforeUpdate services ->
//   Start and Update of behaviours -> AfterUpdate services (tweens, contacts) -> LateUpdate of behaviours ->
//   AfterLateUpdate services -> deferred destroys and a pending scene load -> Render services and present.
enum class FramePhase { Input, BeforeUpdate, AfterUpdate, AfterLateUpdate, Render };

class Backend;

// A size in whole pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

class App {
 public:
  explicit App(AppConfig config = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // The app alive now, or nullptr.
  static App* Current();

  const AppConfig& config() const { return config_; }
  bool IsHeadless() const { return config_.headless; }

  // Advances n frames. Headless frames are 1/60 s each on the virtual clock and never sleep; in a window each
  // frame waits for its turn to keep the frame rate.
  void Step(int frames = 1);
  // Runs frames until Quit (the window's close button asks for it). Returns the exit code.
  int Run();
  void Quit(int code = 0);
  bool IsQuitting() const { return quitting_; }
  int64_t FramesRun() const { return framesRun_; }

  // Per-frame services of the engine and the game, run in the phase given and, within it, by order.
  int AddSystem(FramePhase phase, int order, std::function<void()> run);
  void RemoveSystem(int id);

  // Every event from the platform (and every injected one) reaches these listeners at the start of a frame.
  int AddEventListener(std::function<void(const SDL_Event&)> listener);
  void RemoveEventListener(int id);
  // Queues an event as if the platform had sent it; delivered at the start of the next frame. Scripted input.
  void PushEvent(const SDL_Event& event);

  // Focus and pause (the app sent to the background) notifications.
  int AddFocusListener(std::function<void(bool focused)> listener);
  int AddPauseListener(std::function<void(bool paused)> listener);
  bool IsPaused() const { return paused_; }

  // The renderer of the window, or of the offscreen surface when headless. Draw in Render services.
  SDL_Renderer* Renderer() const;
  // The drawable size in pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  // How the design canvas lies in the window now, renewed on every SDL_WINDOWEVENT_SIZE_CHANGED; drawing and
  // the pointer both go through it. Headless the offscreen window is the design size until a scripted resize
  // (a pushed SDL_WINDOWEVENT_SIZE_CHANGED) gives it another.
  const ScreenFit& Fit() const { return fit_; }
  // Whether headless frames run the Render services (off by default: tests render only when they ask).
  void SetHeadlessRendering(bool on) { headlessRendering_ = on; }
  // Runs the Render services once into the renderer (without presenting a window).
  void RenderNow();
  // Full screen on and off (desktop): full screen covers the desktop at its own display mode. False when full
  // screen cannot be had (no window manager to grant it, or the platform refuses): the window stays as it was.
  // Off goes back to the windowed size.
  bool SetFullScreen(bool on);
  bool IsFullScreen() const { return config_.fullScreen; }
  // A window of that many pixels, centred, out of full screen; headless it is only recorded. The game still
  // draws its design canvas, scaled and letterboxed into whatever the window is.
  void SetWindowSize(int width, int height);
  // The windowed size last asked for (the design size until then); headless, also the size a scripted resize
  // gave the offscreen window.
  PixelSize WindowSize() const { return {windowWidth_, windowHeight_}; }
  // Scripted input: the window takes that size, as when the player drags its border (an
  // SDL_WINDOWEVENT_SIZE_CHANGED reaches the game at the start of the next frame).
  void ScriptResize(int width, int height);
  void SetTargetFps(int fps) { config_.targetFps = fps > 0 ? fps : 60; }

 private:
  struct System {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> run;
  };
  void Frame();
  // In a window: whether this frame differs from the one on screen (or the screen needs it again), so that an
  // unchanged screen costs no drawing. Redrawn at least every kRedrawEvery frames all the same.
  bool FrameChanged();
  static constexpr int kRedrawEvery = 30;
  // The longest run of frames drawn without a fingerprint while the screen keeps changing.
  static constexpr int kMaxUnchecked = 8;
  void RunPhase(FramePhase phase);
  void Deliver(const SDL_Event& e);
  void Refit(int windowWidth, int windowHeight);

  AppConfig config_;
  std::unique_ptr<Backend> backend_;
  std::vector<System> systems_;
  bool systemsDirty_ = false;
  std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> eventListeners_;
  std::vector<std::pair<int, std::function<void(bool)>>> focusListeners_;
  std::vector<std::pair<int, std::function<void(bool)>>> pauseListeners_;
  std::vector<SDL_Event> injected_;
  int nextId_ = 1;
  bool quitting_ = false;
  int exitCode_ = 0;
  bool paused_ = false;
  bool headlessRendering_ = false;
  uint64_t shownFingerprint_ = 0;
  bool shownKnown_ = false;  // whether shownFingerprint_ is the fingerprint of what is on screen
  int changedRun_ = 0;       // checked frames in a row that found the screen changed
  int uncheckedLeft_ = 0;    // frames still to draw without a fingerprint
  int framesSinceDrawn_ = 0;
  bool redrawAsked_ = true;
  int64_t framesRun_ = 0;
  int windowWidth_ = kDesignWidth;
  int windowHeight_ = kDesignHeight;
  ScreenFit fit_;
};

}  // namespace engine
