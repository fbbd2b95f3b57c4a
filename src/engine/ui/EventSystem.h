// Pointer input for the UI: hit testing, event delivery, the selected widget, and the per-frame UI passes.
#pragma once

#include "engine/Vec.h"

namespace engine {
class Object;
}

namespace engine::ui {

// Each frame, in the Input phase (after the input state is read), the pointer is tested against the canvases
// from the top down: the last drawn first, and within a canvas the last drawn object first. The first active
// raycast target under the pointer stops the test; only it (through the first handler on it or above it) gets
// events, so a full-screen backdrop image keeps everything under it from being clicked. Interaction groups
// with blocksRaycasts off let the pointer through; rect masks cut hits outside them.
//
// Pointers: every touch (the left mouse button plays the first touch on the desktop) is a primary pointer;
// the right and middle mouse buttons are secondary and middle. On the desktop the mouse hovers (enter and
// exit follow it); on a touch screen a finger enters on its press and exits on its release.
//
// After the game's updates (AfterLateUpdate) a second pass brings scroll views and widget states up to date;
// in the Render phase the canvases are drawn after the world.
class EventSystem {
 public:
  // Registers the UI passes with the running app; safe to call again (canvases call it when they wake).
  static void Install();

  // The topmost raycast target under a screen position, or nullptr.
  static Object* Raycast(Vec2 screen);
  // Whether the pointer (the first touch, or the mouse) is over any raycast target; the battle camera and
  // the map ignore touches that the UI takes.
  static bool IsPointerOverUI();
  static bool IsPointerOverUI(Vec2 screen);
  // The object under the mouse (desktop hover), or nullptr.
  static Object* hovered();

  // The selected widget's object (the last interactable widget pressed), or nullptr.
  static Object* selected();
  // Deselects the old one (OnDeselect) and selects the new one (OnSelect); nullptr deselects.
  static void SetSelected(Object* object);

  // How far (design pixels) a press must move before it becomes a drag; 10 by default.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);

  // The passes the UI service runs each frame; public for tools that drive frames themselves.
  static void ProcessInput();
  static void SyncWidgets();
  static void DrawCanvases();
};

}  // namespace engine::ui
