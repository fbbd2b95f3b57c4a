/*
 * Turns SDL events into per-frame input state that the game reads through static queries. A
 * listener only collects events as they arrive; BeginFrame, run in the app's Input phase, clears
 * what belonged to the last frame and then applies the collected events in order, so answers do
 * not change midway through a frame. The state lives in one InputState behind S(), which Install
 * empties before it hooks into the app. Scripted input builds ordinary SDL events and sends them
 * through the app's queue, so it takes the same path as real input.
 */
#include "engine/Input.h"

#include <algorithm>
#include <set>

#include "engine/App.h"

namespace engine {
namespace {

struct InputState {
  App* app = nullptr;
  std::vector<SDL_Event> frameEvents;  // gathered by the event listener, applied in the Input phase
  std::vector<Touch> touches;
  bool touchScreen = false;
  Vec2 mouse;
  // `buttons` is what is held now and lasts across frames. The other two are this frame's changes,
  // and both can hold the same bit when a click starts and ends between two frames.
  Uint32 buttons = 0, buttonsDown = 0, buttonsUp = 0;
  float wheel = 0;
  std::set<SDL_Keycode> keys, keysDown;
  std::string typed;
  std::string editing;
  SDL_Rect textRect{0, 0, 0, 0};
  bool back = false;
  std::vector<std::pair<int, std::function<void()>>> backListeners;
  int nextId = 1;
  // Scripted events waiting for later frames: (frames to wait, event).
  std::vector<std::pair<int, SDL_Event>> scripted;
};

InputState& S() {
  static InputState s;
  return s;
}

Touch* FindTouch(int64_t id) {
  for (Touch& t : S().touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

// Looks for the id first and appends only when it is new, which keeps one entry per finger and the
// list in the order the touches began.
void Press(int64_t id, Vec2 p) {
  Touch* t = FindTouch(id);
  if (!t) {
    S().touches.push_back({});
    t = &S().touches.back();
    t->fingerId = id;
  }
  t->position = p;
  t->startPosition = p;
  t->delta = {};
  t->pressedThisFrame = true;
  t->isPressed = true;
}

// Several moves within a frame add up: x going from 10 to 14 to 20 gives a delta of 4 + 6 = 10. A
// mouse hovering with no button held has no pressed entry, so its moves are dropped here.
void Move(int64_t id, Vec2 p) {
  if (Touch* t = FindTouch(id); t && t->isPressed) {
    t->delta += p - t->position;
    t->position = p;
  }
}

// The entry is only marked, so the game can still see the release and its final position;
// BeginFrame removes it in the next frame.
void Release(int64_t id, Vec2 p) {
  if (Touch* t = FindTouch(id)) {
    t->delta += p - t->position;
    t->position = p;
    t->releasedThisFrame = true;
    t->isPressed = false;
  }
}

// SDL numbers buttons from 1 and the mask is 1 << (button - 1): left (1) gives 1, right (3) gives
// 4.
Uint32 Bit(int button) { return SDL_BUTTON(button); }

// The running app's window transform; the design size in a window of the design size without an app.
const ScreenFit& Fit() {
  static const ScreenFit kDesign;
  return S().app ? S().app->Fit() : kDesign;
}

void Apply(const SDL_Event& e) {
  InputState& s = S();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the platform's copy of a touch
      s.mouse = Input::FromSdl(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (!s.touchScreen) Move(-1, s.mouse);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      s.mouse = Input::FromSdl(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down) {
        s.buttons |= Bit(e.button.button);
        s.buttonsDown |= Bit(e.button.button);
      } else {
        s.buttons &= ~Bit(e.button.button);
        s.buttonsUp |= Bit(e.button.button);
      }
      // Only the left button plays a finger, and only until a touch screen is seen; the button
      // masks are kept either way.
      if (!s.touchScreen && e.button.button == SDL_BUTTON_LEFT) {
        if (down)
          Press(-1, s.mouse);
        else
          Release(-1, s.mouse);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // preciseY carries fractions of a notch; the whole-number y counts only when preciseY is 0.
      s.wheel += e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger event ends the mouse's role as a touch until the next Reset. Its entry
      // goes at once, because mouse releases no longer reach Release and it would stay pressed.
      if (!s.touchScreen) {
        s.touchScreen = true;
        std::erase_if(s.touches, [](const Touch& t) { return t.fingerId == -1; });
      }
      // A finger's place is a fraction of the window.
      const ScreenFit& fit = Fit();
      Vec2 p = fit.FromWindow(e.tfinger.x * static_cast<float>(fit.windowWidth()),
                              e.tfinger.y * static_cast<float>(fit.windowHeight()));
      if (e.type == SDL_FINGERDOWN)
        Press(e.tfinger.fingerId, p);
      else if (e.type == SDL_FINGERMOTION)
        Move(e.tfinger.fingerId, p);
      else
        Release(e.tfinger.fingerId, p);
      break;
    }
    case SDL_KEYDOWN:
      // A held key sends repeats; skipping them limits keysDown and the back action to one report
      // per press.
      if (!e.key.repeat) {
        s.keys.insert(e.key.keysym.sym);
        s.keysDown.insert(e.key.keysym.sym);
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) s.back = true;
      }
      break;
    case SDL_KEYUP: s.keys.erase(e.key.keysym.sym); break;
    case SDL_TEXTINPUT:
      s.typed += e.text.text;
      // Committed text ends the composition, which otherwise carries over from frame to frame.
      s.editing.clear();
      break;
    case SDL_TEXTEDITING: s.editing = e.edit.text; break;
    default: break;
  }
}

// The order matters: old marks are cleared, new events set theirs, back listeners then see the
// finished state, and scripted events for the next frame are handed over last.
void BeginFrame() {
  InputState& s = S();
  // Forget what belonged to the previous frame.
  std::erase_if(s.touches, [](const Touch& t) { return t.releasedThisFrame; });
  for (Touch& t : s.touches) {
    t.pressedThisFrame = false;
    t.delta = {};
  }
  s.buttonsDown = s.buttonsUp = 0;
  s.wheel = 0;
  s.keysDown.clear();
  s.typed.clear();
  s.back = false;

  for (const SDL_Event& e : s.frameEvents) Apply(e);
  s.frameEvents.clear();

  if (s.back) {
    // A listener may add or remove listeners, which would invalidate a loop over the live list.
    // With the copy, such changes count from the next back action.
    auto listeners = s.backListeners;
    for (auto& [id, l] : listeners) l();
  }

  // Scripted events due next frame go to the app's queue now.
  std::vector<std::pair<int, SDL_Event>> later;
  for (auto& [wait, e] : s.scripted) {
    if (wait <= 0)
      s.app->PushEvent(e);
    else
      later.emplace_back(wait - 1, e);
  }
  s.scripted = std::move(later);
}

// With framesLater 0 and an app, the event is pushed at once and applied in the next frame.
// Otherwise it waits with its count less one, because BeginFrame hands it over a frame ahead: 1 is
// stored as 0, pushed during the next BeginFrame and applied in the frame after; 2 is stored as 1
// and waits one frame more.
void Queue(int framesLater, const SDL_Event& e) {
  InputState& s = S();
  if (framesLater <= 0 && s.app)
    s.app->PushEvent(e);
  else
    s.scripted.emplace_back(framesLater - 1, e);
}

// The casts drop fractions of a window pixel, so the position read back can differ slightly from
// `p`. `which` stays 0, so Apply does not take the event for a copy of a touch.
SDL_Event MouseButton(Uint32 type, Vec2 p, int button) {
  SDL_Event e{};
  e.type = type;
  e.button.button = static_cast<Uint8>(button);
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  Vec2 sdl = Input::ToSdl(p);
  e.button.x = static_cast<Sint32>(sdl.x);
  e.button.y = static_cast<Sint32>(sdl.y);
  return e;
}

}  // namespace

void Input::Install(App& app) {
  // Must come before the app is stored, as it clears that pointer too. Back listeners and scripted
  // events from before are dropped.
  Reset();
  InputState& s = S();
  s.app = &app;
  // Keeps SDL from making finger events out of mouse events, which would have Apply conclude that
  // a touch screen is present.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  app.AddEventListener([](const SDL_Event& e) { S().frameEvents.push_back(e); });
  app.AddSystem(FramePhase::Input, -1000, [] { BeginFrame(); });
}

// Ids start again at 1, so an id from before a Reset must not be passed to RemoveBackListener
// afterwards: it may by then belong to another listener.
void Input::Reset() {
  InputState fresh;
  std::swap(S(), fresh);
}

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// The pointer leads into the touch list, which BeginFrame changes, so use it only within the
// current frame. An index out of range gives null.
const Touch* Input::GetTouch(int index) {
  if (index < 0 || index >= touchCount()) return nullptr;
  return &S().touches[index];
}

bool Input::touchScreenPresent() { return S().touchScreen; }

Vec2 Input::pointerPosition() {
  // With no touch listed, the last real mouse position is returned; touches do not update it.
  if (S().touchScreen && !S().touches.empty()) return S().touches.front().position;
  return S().mouse;
}

bool Input::GetMouseButton(int button) { return (S().buttons & Bit(button)) != 0; }
bool Input::GetMouseButtonDown(int button) { return (S().buttonsDown & Bit(button)) != 0; }
bool Input::GetMouseButtonUp(int button) { return (S().buttonsUp & Bit(button)) != 0; }
float Input::mouseWheel() { return S().wheel; }
bool Input::GetKey(SDL_Keycode key) { return S().keys.count(key) > 0; }
bool Input::GetKeyDown(SDL_Keycode key) { return S().keysDown.count(key) > 0; }
const std::string& Input::typedText() { return S().typed; }

const std::string& Input::editingText() { return S().editing; }

// The y axis flips, so the window's top-left corner comes from (x0, y1). In an unscaled window 600
// high, y from 10 to 30 becomes top 570 and bottom 590, a height of 20. Reversed corners give a
// size of 0.
void Input::SetTextInputRect(float x0, float y0, float x1, float y1) {
  // Screen units to window coordinates (top-left origin).
  const Vec2 a = ToSdl({x0, y1}), b = ToSdl({x1, y0});
  int wx0 = static_cast<int>(a.x), wy0 = static_cast<int>(a.y), wx1 = static_cast<int>(b.x),
      wy1 = static_cast<int>(b.y);
  SDL_Rect rect{wx0, wy0, std::max(0, wx1 - wx0), std::max(0, wy1 - wy0)};
  InputState& s = S();
  // A field can set its rect every frame; SDL is told only when it changes.
  if (rect.x == s.textRect.x && rect.y == s.textRect.y && rect.w == s.textRect.w && rect.h == s.textRect.h) return;
  s.textRect = rect;
  // Without video the rect is still stored, so lastTextInputRect works in a headless process.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetTextInputRect(&s.textRect);
}

SDL_Rect Input::lastTextInputRect() { return S().textRect; }

int Input::AddBackListener(std::function<void()> listener) {
  int id = S().nextId++;
  S().backListeners.emplace_back(id, std::move(listener));
  return id;
}

void Input::RemoveBackListener(int id) {
  std::erase_if(S().backListeners, [id](const auto& e) { return e.first == id; });
}

bool Input::backPerformedThisFrame() { return S().back; }

Vec2 Input::FromSdl(float x, float y) { return Fit().FromWindow(x, y); }
Vec2 Input::ToSdl(Vec2 screen) { return Fit().ToWindow(screen); }

void Input::ScriptPointerDown(Vec2 position, int button) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  Vec2 sdl = ToSdl(position);
  move.motion.x = static_cast<Sint32>(sdl.x);
  move.motion.y = static_cast<Sint32>(sdl.y);
  Queue(0, move);
  Queue(0, MouseButton(SDL_MOUSEBUTTONDOWN, position, button));
}

void Input::ScriptPointerMove(Vec2 position) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  Vec2 sdl = ToSdl(position);
  move.motion.x = static_cast<Sint32>(sdl.x);
  move.motion.y = static_cast<Sint32>(sdl.y);
  Queue(0, move);
}

void Input::ScriptPointerUp(Vec2 position, int button) { Queue(0, MouseButton(SDL_MOUSEBUTTONUP, position, button)); }

void Input::ScriptTap(Vec2 position, int button) {
  ScriptPointerDown(position, button);
  // The release waits a frame so that the game sees the button held in between.
  Queue(1, MouseButton(SDL_MOUSEBUTTONUP, position, button));
}

void Input::ScriptWheel(float amount) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = amount;
  e.wheel.y = static_cast<Sint32>(amount);
  Queue(0, e);
}

void Input::ScriptKey(SDL_Keycode key) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = key;
  down.key.state = SDL_PRESSED;
  Queue(0, down);
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  Queue(1, up);
}

void Input::ScriptText(const std::string& utf8) {
  // An event holds at most 31 bytes: longer text goes as several events, split between characters as the
  // platform does, so no character is cut in two.
  const size_t room = sizeof(SDL_Event{}.text.text) - 1;
  // Each piece ends before a character that would not fit: after 30 ASCII bytes, a three-byte
  // character moves the end from 31 back to 30 and opens the next event. The pieces go out for the
  // same frame, where Apply joins them again.
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = std::min(utf8.size(), start + room);
    while (end > start && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    // Also guarantees progress; an empty piece would repeat the loop forever.
    if (end == start) end = std::min(utf8.size(), start + room);  // not UTF-8 at all: cut anyway
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::copy(utf8.begin() + static_cast<std::ptrdiff_t>(start), utf8.begin() + static_cast<std::ptrdiff_t>(end),
              e.text.text);
    e.text.text[end - start] = '\0';
    Queue(0, e);
    start = end;
  }
}

void Input::ScriptTextEditing(const std::string& utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  // Each editing event replaces the whole composition, so long text is cut at a character boundary
  // instead of being split over several events.
  size_t end = std::min(utf8.size(), sizeof(e.edit.text) - 1);
  while (end > 0 && end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
  std::copy(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(end), e.edit.text);
  e.edit.text[end] = '\0';
  Queue(0, e);
}

namespace {

// The inverse of the finger case in Apply: in a window 800 wide, x 200 is sent as 0.25 and becomes
// 200 again there.
SDL_Event Finger(int64_t fingerId, Uint32 type, Vec2 position) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = fingerId;
  const ScreenFit& fit = Fit();
  const Vec2 at = fit.ToWindow(position);
  e.tfinger.x = at.x / static_cast<float>(fit.windowWidth());
  e.tfinger.y = at.y / static_cast<float>(fit.windowHeight());
  return e;
}

}  // namespace

void Input::ScriptFinger(int64_t fingerId, Uint32 type, Vec2 position) { Queue(0, Finger(fingerId, type, position)); }

// From 100 to 200 in 4 moves, the distance is 100 in the first frame, then 125, 150, 175 and 200,
// and the fingers lift at 200 in the sixth. With no moves they go down and lift in the following
// frame, already at the end distance.
void Input::ScriptPinch(Vec2 centre, float fromDistance, float toDistance, int moves, int64_t firstFinger) {
  moves = std::max(moves, 0);
  auto place = [&](int frame, Uint32 type, float distance) {
    Queue(frame, Finger(firstFinger, type, {centre.x - distance / 2, centre.y}));
    Queue(frame, Finger(firstFinger + 1, type, {centre.x + distance / 2, centre.y}));
  };
  place(0, SDL_FINGERDOWN, fromDistance);
  for (int i = 1; i <= moves; ++i)
    place(i, SDL_FINGERMOTION, fromDistance + (toDistance - fromDistance) * static_cast<float>(i) / moves);
  place(moves + 1, SDL_FINGERUP, toDistance);
}

}  // namespace engine
