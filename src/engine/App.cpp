#include "engine/App.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/DesktopFullScreen.h"
#include "engine/Graphics.h"
#include "engine/GraphicsInternal.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

// ------------------------------------------------------------------------------------------- backends

class Backend {
 public:
  virtual ~Backend() = default;
  // Real or virtual seconds since the previous frame.
  virtual double FrameDelta(bool paused) = 0;
  virtual void Poll(std::vector<SDL_Event>& out) = 0;
  virtual SDL_Renderer* Renderer() const = 0;
  virtual void BeginDraw() = 0;
  virtual void Present() = 0;
  virtual void Pace(int targetFps) = 0;
  virtual int PixelWidth() const = 0;
  virtual int PixelHeight() const = 0;
  // The window's size in window coordinates (the pixels' on ordinary displays).
  virtual PixelSize WindowPoints() const = 0;
  // False when full screen cannot be had.
  virtual bool SetFullScreen(bool) { return true; }
  // A windowed size in pixels, the window centred on its display.
  virtual void SetWindowSize(int, int) {}
  // The window has taken that size (headless: a scripted resize).
  virtual void Resized(int, int) {}
};

namespace {

constexpr double kVirtualFrame = 1.0 / 60.0;

// No display and no audio device: frames are exactly 1/60 s apart and drawing goes to an offscreen surface.
class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(int w, int h, bool fullScreenAvailable) : fullScreenAvailable_(fullScreenAvailable) { Create(w, h); }
  ~HeadlessBackend() override { Destroy(); }
  double FrameDelta(bool) override { return kVirtualFrame; }
  void Poll(std::vector<SDL_Event>&) override {}
  SDL_Renderer* Renderer() const override { return renderer_; }
  void BeginDraw() override {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  void Present() override {}
  void Pace(int) override {}
  int PixelWidth() const override { return surface_->w; }
  int PixelHeight() const override { return surface_->h; }
  PixelSize WindowPoints() const override { return {surface_->w, surface_->h}; }
  bool SetFullScreen(bool on) override { return !on || fullScreenAvailable_; }
  // The offscreen window takes the new size: a new surface and renderer, the textures' copies on the old one
  // dropped first (they are made again on the new one when next drawn).
  void Resized(int w, int h) override {
    if (w <= 0 || h <= 0 || (w == surface_->w && h == surface_->h)) return;
    detail::DropRendererCopies();
    Destroy();
    Create(w, h);
  }

 private:
  void Create(int w, int h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
  }
  void Destroy() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
  }

  bool fullScreenAvailable_ = true;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

class WindowBackend final : public Backend {
 public:
  explicit WindowBackend(const AppConfig& c) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
      throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
    // Without a display SDL falls back to drawing offscreen, and the game would run where nobody sees it.
    // That is right only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
      throw std::runtime_error(
          "there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
          "start the game from a desktop session");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (c.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDesignWidth,
                               kDesignHeight, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    // Everything is drawn at the design size and scaled to the window, letterboxed, by the app's own
    // transform (ScreenFit): SDL's logical size is not used, so the mouse arrives in window coordinates.
    last_ = SDL_GetPerformanceCounter();
  }
  ~WindowBackend() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  }
  double FrameDelta(bool paused) override {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    if (paused) return 0;
    return std::clamp(dt, 0.0, 0.1);  // a long stall counts as a tenth of a second
  }
  void Poll(std::vector<SDL_Event>& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) out.push_back(e);
  }
  SDL_Renderer* Renderer() const override { return renderer_; }
  void BeginDraw() override {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  void Present() override { SDL_RenderPresent(renderer_); }
  void Pace(int targetFps) override {
    double frame = 1.0 / targetFps;
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / freq;
    if (elapsed < frame) SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000.0));
  }
  int PixelWidth() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
  }
  int PixelHeight() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
  }
  PixelSize WindowPoints() const override {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
  }
  bool SetFullScreen(bool on) override {
    if (on && !detail::FullScreenGranted(window_)) return false;
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0 || !on;
  }
  void SetWindowSize(int w, int h) override {
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Uint64 last_ = 0;
};

App* gCurrent = nullptr;

}  // namespace

// ------------------------------------------------------------------------------------------- the app

App::App(AppConfig config) : config_(std::move(config)) {
  if (gCurrent) throw std::logic_error("only one app may run at a time");
  Time::Reset();
  Random::Seed(config_.seed);
  if (config_.headless) {
    backend_ = std::make_unique<HeadlessBackend>(kDesignWidth, kDesignHeight, config_.fullScreenAvailable);
  } else {
    // Full screen is asked for once the window is open, so a desktop that cannot grant it leaves the window.
    const bool full = config_.fullScreen;
    config_.fullScreen = false;
    backend_ = std::make_unique<WindowBackend>(config_);
    if (full) config_.fullScreen = backend_->SetFullScreen(true);
  }
  const PixelSize points = backend_->WindowPoints();
  fit_ = ScreenFit(points.width, points.height, backend_->PixelWidth(), backend_->PixelHeight());
  gCurrent = this;
  Input::Install(*this);
}

App::~App() {
  // Objects go first (their destroy hooks may still use services), then routines, then the platform.
  World::Shutdown();
  RoutineRunner::Instance().Clear();
  systems_.clear();
  Input::Reset();
  backend_.reset();
  Time::Reset();
  gCurrent = nullptr;
}

App* App::Current() { return gCurrent; }

SDL_Renderer* App::Renderer() const { return backend_->Renderer(); }
int App::PixelWidth() const { return backend_->PixelWidth(); }
int App::PixelHeight() const { return backend_->PixelHeight(); }
bool App::SetFullScreen(bool on) {
  if (on) {
    if (config_.fullScreen) return true;
    if (!backend_->SetFullScreen(true)) return false;
    config_.fullScreen = true;
    return true;
  }
  const bool was = config_.fullScreen;
  config_.fullScreen = false;
  backend_->SetFullScreen(false);
  // Out of full screen the platform may keep the desktop's size for the window: the windowed size is set again.
  if (was) backend_->SetWindowSize(windowWidth_, windowHeight_);
  return true;
}

void App::SetWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  windowWidth_ = width;
  windowHeight_ = height;
  // Leaving full screen first, so the size applies to the window itself.
  if (config_.fullScreen) {
    config_.fullScreen = false;
    backend_->SetFullScreen(false);
  }
  backend_->SetWindowSize(width, height);
}

void App::ScriptResize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = width;
  e.window.data2 = height;
  PushEvent(e);
}

void App::Refit(int windowWidth, int windowHeight) {
  if (config_.headless) {
    backend_->Resized(windowWidth, windowHeight);
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
  }
  fit_ = ScreenFit(windowWidth, windowHeight, backend_->PixelWidth(), backend_->PixelHeight());
}

int App::AddSystem(FramePhase phase, int order, std::function<void()> run) {
  int id = nextId_++;
  systems_.push_back({id, phase, order, std::move(run)});
  std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
  });
  return id;
}

void App::RemoveSystem(int id) {
  for (auto& s : systems_)
    if (s.id == id) s.run = nullptr;  // removed after the current pass
  systemsDirty_ = true;
}

int App::AddEventListener(std::function<void(const SDL_Event&)> listener) {
  int id = nextId_++;
  eventListeners_.emplace_back(id, std::move(listener));
  return id;
}

void App::RemoveEventListener(int id) {
  std::erase_if(eventListeners_, [id](const auto& e) { return e.first == id; });
}

void App::PushEvent(const SDL_Event& event) { injected_.push_back(event); }

int App::AddFocusListener(std::function<void(bool)> listener) {
  int id = nextId_++;
  focusListeners_.emplace_back(id, std::move(listener));
  return id;
}

int App::AddPauseListener(std::function<void(bool)> listener) {
  int id = nextId_++;
  pauseListeners_.emplace_back(id, std::move(listener));
  return id;
}

void App::Quit(int code) {
  quitting_ = true;
  exitCode_ = code;
}

void App::Deliver(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: Quit(0); break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: redrawAsked_ = true; break;
    case SDL_WINDOWEVENT:
      // Shown, exposed, moved, resized: whatever the window went through, it is drawn again.
      redrawAsked_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        auto listeners = focusListeners_;
        for (auto& [id, l] : listeners) l(focused);
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Refit(e.window.data1, e.window.data2);
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        bool paused = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
        if (paused != paused_) {
          paused_ = paused;
          auto listeners = pauseListeners_;
          for (auto& [id, l] : listeners) l(paused);
        }
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
      bool paused = e.type == SDL_APP_WILLENTERBACKGROUND;
      if (paused != paused_) {
        paused_ = paused;
        auto listeners = pauseListeners_;
        for (auto& [id, l] : listeners) l(paused);
      }
      break;
    }
    default: break;
  }
  auto listeners = eventListeners_;  // listeners may add or remove listeners
  for (auto& [id, l] : listeners) l(e);
}

void App::RunPhase(FramePhase phase) {
  // Index loop: a service may add services while it runs; those run from the next frame on.
  size_t count = systems_.size();
  for (size_t i = 0; i < count && i < systems_.size(); ++i) {
    if (systems_[i].phase != phase || !systems_[i].run) continue;
    auto run = systems_[i].run;  // a copy: the service may remove itself
    run();
  }
}

void App::Frame() {
  std::vector<SDL_Event> events;
  backend_->Poll(events);
  events.insert(events.end(), injected_.begin(), injected_.end());
  injected_.clear();
  for (const SDL_Event& e : events) Deliver(e);

  double dt = backend_->FrameDelta(paused_);
  Time::AdvanceFrame(dt);
  World& world = World::Instance();
  world.BeginFrame();
  RunPhase(FramePhase::Input);
  RoutineRunner::Instance().ResumeDue();
  RunPhase(FramePhase::BeforeUpdate);
  world.RunStartAndUpdate();
  RunPhase(FramePhase::AfterUpdate);
  world.RunLateUpdate();
  RunPhase(FramePhase::AfterLateUpdate);
  world.EndFrame();

  if (config_.headless ? headlessRendering_ : FrameChanged()) {
    RenderNow();
    backend_->Present();
  }
  if (systemsDirty_) {
    std::erase_if(systems_, [](const System& s) { return !s.run; });
    systemsDirty_ = false;
  }
  ++framesRun_;
}

bool App::FrameChanged() {
  // A screen that keeps changing (a battle, the marching map) is drawn without a fingerprint for a growing run
  // of frames, so its drawing calls are not walked twice every frame; a still screen is found within a few
  // frames all the same: two checked frames in a row follow every unchecked run, the second one comparing.
  if (uncheckedLeft_ > 0) {
    --uncheckedLeft_;
    shownKnown_ = false;  // what goes on screen now has no fingerprint
    framesSinceDrawn_ = 0;
    redrawAsked_ = false;
    return true;
  }
  const uint64_t print = Graphics::Fingerprint([this] { RunPhase(FramePhase::Render); });
  if (shownKnown_ && print == shownFingerprint_ && !redrawAsked_ && framesSinceDrawn_ + 1 < kRedrawEvery) {
    ++framesSinceDrawn_;
    changedRun_ = 0;
    return false;
  }
  // Only a real change lengthens the run; a redraw of the same picture (asked for, or due) does not.
  if (shownKnown_ && print != shownFingerprint_) {
    changedRun_ = std::min(changedRun_ + 1, kMaxUnchecked);
    uncheckedLeft_ = changedRun_;
  }
  shownFingerprint_ = print;
  shownKnown_ = true;
  framesSinceDrawn_ = 0;
  redrawAsked_ = false;
  return true;
}

void App::RenderNow() {
  backend_->BeginDraw();
  // Nothing strays into the bars unless a canvas that reaches them asks.
  Graphics::SetClip(nullptr);
  RunPhase(FramePhase::Render);
}

void App::Step(int frames) {
  for (int i = 0; i < frames && !quitting_; ++i) {
    Frame();
    if (!config_.headless) backend_->Pace(config_.targetFps);
  }
}

int App::Run() {
  while (!quitting_) Step(1);
  return exitCode_;
}

}  // namespace engine
