// What the pointer tells UI objects: the event data, the handler interfaces, and a listener behaviour.
#pragma once

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Vec.h"
#include "engine/ui/Event.h"

namespace engine {
class Object;
}

namespace engine::ui {

// A touch or a click of the left mouse button is Primary.
enum class PointerButton { Primary, Secondary, Middle };

struct PointerEvent {
  int64_t pointerId = 0;  // the finger, or -1 for the mouse (-2 its right button, -3 its middle button)
  PointerButton button = PointerButton::Primary;
  Vec2 position;       // screen position (design pixels, y up)
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement since the last event of this pointer
  Vec2 scroll;         // wheel movement (y positive away from the player)
  bool dragging = false;
  Object* pressed = nullptr;  // the object that took the press, if any
};

// A behaviour takes an event by deriving from its interface. The event goes to the first object, from the one
// under the pointer up through its parents, that has an enabled behaviour taking it; every such behaviour of
// that object gets it.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& e) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& e) = 0;
};
// A press and a release over the same object, without a drag taken by someone else in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& e) = 0;
};
// Begins once a press moves farther than the drag threshold. If the press went to another object (a button in
// a scroll view), that object gets a pointer up at once and no click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent& e) = 0;
  virtual void OnEndDrag(PointerEvent&) {}
};
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& e) = 0;
};
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

// Pointer events as listener lists, for objects whose code is not a handler itself.
class PointerListener final : public Behaviour,
                              public PointerEnterHandler,
                              public PointerExitHandler,
                              public PointerDownHandler,
                              public PointerUpHandler,
                              public PointerClickHandler {
 public:
  Event<PointerEvent&> onEnter, onExit, onDown, onUp, onClick;

  void OnPointerEnter(PointerEvent& e) override { onEnter.Invoke(e); }
  void OnPointerExit(PointerEvent& e) override { onExit.Invoke(e); }
  void OnPointerDown(PointerEvent& e) override { onDown.Invoke(e); }
  void OnPointerUp(PointerEvent& e) override { onUp.Invoke(e); }
  void OnPointerClick(PointerEvent& e) override { onClick.Invoke(e); }
};

}  // namespace engine::ui
