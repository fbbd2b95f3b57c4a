// Player input: touches (the mouse stands for the first touch on the desktop), the wheel, keys and the back action.
//
// Positions are screen positions in design pixels (the canvas is kDesignWidth x kDesignHeight whatever the window's
// size), with the origin at the bottom left and y growing upwards. The window's coordinates come through the
// app's window transform (App::Fit), the one the drawing goes through, so what is drawn is what is hit; a
// position in the letterbox bars lies outside the canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Vec.h"

namespace engine {

class App;

struct Touch {
  int64_t fingerId = 0;  // -1 for the mouse
  Vec2 position;
  Vec2 delta;          // movement since the previous frame
  Vec2 startPosition;  // where it went down
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool isPressed = false;  // held now (false in the frame it was released)
};

class Input {
 public:
  // Hooks input into the app: events update the state at the start of every frame.
  static void Install(App& app);

  // Touches in the order they began, a released one still listed in the frame of its release.
  static int touchCount();
  static const Touch* GetTouch(int index);
  // Whether real touch hardware has been seen (on the desktop the mouse plays the first touch).
  static bool touchScreenPresent();
  // Where the pointer is (the mouse, or the first touch).
  static Vec2 pointerPosition();
  // Mouse buttons: SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Wheel motion of this frame, positive away from the player.
  static float mouseWheel();
  static bool GetKey(SDL_Keycode key);
  static bool GetKeyDown(SDL_Keycode key);
  // Text typed this frame (UTF-8), for input fields.
  static const std::string& typedText();
  // The input method's composition not yet committed (UTF-8): shown by the focused field, never stored. It
  // stays until the platform changes it or commits text.
  static const std::string& editingText();
  // Where the input method's candidate window should open: a rect in screen units (bottom-left origin), given
  // to the platform in window pixels. The last rect set, in window pixels, for tests.
  static void SetTextInputRect(float x0, float y0, float x1, float y1);
  static SDL_Rect lastTextInputRect();

  // The back action (Escape on the desktop, back on a phone): listeners run in the frame it is performed;
  // the current scene registers one and removes it when it goes.
  static int AddBackListener(std::function<void()> listener);
  static void RemoveBackListener(int id);
  static bool backPerformedThisFrame();

  // Scripted input for tests and tools: each queues events that reach the game at the next frame(s).
  static void ScriptPointerDown(Vec2 position, int button = SDL_BUTTON_LEFT);
  static void ScriptPointerMove(Vec2 position);
  static void ScriptPointerUp(Vec2 position, int button = SDL_BUTTON_LEFT);
  // Down in the next frame, up in the frame after.
  static void ScriptTap(Vec2 position, int button = SDL_BUTTON_LEFT);
  static void ScriptWheel(float amount);
  static void ScriptKey(SDL_Keycode key);
  static void ScriptText(const std::string& utf8);
  // A composition as the input method sends it ("" ends it without a commit).
  static void ScriptTextEditing(const std::string& utf8);
  static void ScriptBack() { ScriptKey(SDLK_ESCAPE); }
  static void ScriptFinger(int64_t fingerId, Uint32 type, Vec2 position);
  // A two-finger pinch about `centre`, the fingers side by side: both go down `fromDistance` apart in the next
  // frame, move to `toDistance` apart in even steps over the `moves` frames after, and lift in the frame after
  // that. Fingers `firstFinger` and `firstFinger` + 1.
  static void ScriptPinch(Vec2 centre, float fromDistance, float toDistance, int moves, int64_t firstFinger = 100);

  // Screen position (y up, design pixels) from SDL's window coordinates (y down) and back.
  static Vec2 FromSdl(float x, float y);
  static Vec2 ToSdl(Vec2 screen);

  // Forgets every state (a new app).
  static void Reset();
};

}  // namespace engine
