/*
 * Turns mouse, touch, wheel and keyboard input into events on UI objects, and syncs and draws the
 * canvases. Three systems run per app: input, then widget sync after the late update, then
 * drawing. ProcessInput raycasts to find the object under a pointer, climbs to the nearest
 * ancestor that handles the event, and follows each held pointer as a Press from PressAt through
 * MoveTo to ReleaseAt. Handlers may destroy, switch off or reselect objects at nearly every step,
 * so state is kept in handles and looked up again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/PerApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

// Pointer ids. kMouse keys the mouse's hover and its wheel events; the right and middle buttons
// have ids of their own so that their presses can be held side by side.
constexpr int64_t kMouse = -1;
constexpr int64_t kMouseRight = -2;
constexpr int64_t kMouseMiddle = -3;

// One held pointer, from its press to its release.
struct Press {
  PointerButton button = PointerButton::Primary;
  Vec2 pressPosition;
  // The position of the last move, from which the next event's delta is taken.
  Vec2 last;
  // The object that took the press, or the nearest click handler when none did. It is emptied when
  // a drag elsewhere takes over or the object goes away.
  Handle<Object> pressed;
  Handle<Object> drag;
  bool dragging = false;
  bool eligibleForClick = true;
};

using Chain = std::vector<Handle<Object>>;

struct UiState {
  std::map<int64_t, Press> presses;
  std::map<int64_t, Chain> hovers;
  Handle<Object> selected;
  float dragThreshold = 10;

  // Each system's lambda holds a copy of lifetime, so what it owns lives at least as long as the
  // registered systems.
  void Install(App& app, std::shared_ptr<void> lifetime) {
    app.AddSystem(FramePhase::Input, 100, [lifetime] { EventSystem::ProcessInput(); });
    app.AddSystem(FramePhase::AfterLateUpdate, 100, [lifetime] { EventSystem::SyncWidgets(); });
    app.AddSystem(FramePhase::Render, 100, [lifetime] { EventSystem::DrawCanvases(); });
  }
};

PerApp<UiState> gUi;

// The enabled behaviours of an object that take the event, by handle (handlers may destroy things).
template <class I>
std::vector<Handle<Behaviour>> HandlersOn(Object* o) {
  std::vector<Handle<Behaviour>> out;
  if (!o || !o->activeInHierarchy()) return out;
  for (int i = 0; i < o->behaviourCount(); ++i) {
    Behaviour* b = o->behaviour(i);
    if (b->isActiveAndEnabled() && dynamic_cast<I*>(b)) out.emplace_back(b);
  }
  return out;
}

template <class I>
Object* HandlerObject(Object* start) {
  // The start itself counts, so a hit on a button's label climbs to the button, while a hit on an
  // object with its own handler stays there.
  for (Object* o = start; o; o = o->parent())
    if (!HandlersOn<I>(o).empty()) return o;
  return nullptr;
}

template <class I, class F>
void Execute(Object* o, F&& call) {
  // The list is taken before the first call and each entry is checked again, because an earlier
  // handler may have destroyed or disabled a later one.
  for (const Handle<Behaviour>& h : HandlersOn<I>(o))
    if (Behaviour* b = h.Get(); b && b->isActiveAndEnabled()) call(*dynamic_cast<I*>(b));
}

// The objects on the way from the roots down to a set of objects: a walk limited to them reaches every object of
// the set it would reach anyway, in the same order, and nothing else.
class Way {
 public:
  void Clear() {
    entries_.clear();
    lastParent_ = nullptr;
  }
  void Add(const Object& object) {
    entries_.push_back({&object, false});
    // Siblings often come one after another: the way above them is in already.
    if (object.parent() == lastParent_) return;
    // Remembers the parent whose ancestors were just added, so a run of siblings climbs the tree
    // once.
    lastParent_ = object.parent();
    for (const Object* o = object.parent(); o; o = o->parent()) entries_.push_back({o, true});
  }
  // Call once after the adds, before asking.
  void Settle() {
    // Ordered by address for the binary search in operator(). An object entered both as a member
    // and as another member's ancestor becomes one entry, with below true if either had it.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.object < b.object; });
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (kept > 0 && entries_[kept - 1].object == entries_[i].object)
        entries_[kept - 1].below = entries_[kept - 1].below || entries_[i].below;
      else
        entries_[kept++] = entries_[i];
    }
    entries_.resize(kept);
  }
  bool Empty() const { return entries_.empty(); }
  UiTree::Enter operator()(const Object& object) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), &object,
                               [](const Entry& e, const Object* o) { return e.object < o; });
    if (it == entries_.end() || it->object != &object) return UiTree::Enter::No;
    // All lets the walk go on into the children; Alone visits this object and ends there.
    return it->below ? UiTree::Enter::All : UiTree::Enter::Alone;
  }

 private:
  struct Entry {
    const Object* object;
    bool below;  // an object of the set lies below it
  };
  std::vector<Entry> entries_;
  const Object* lastParent_ = nullptr;
};

// Visits the objects a walk of the canvas would, in its order, limited by the way; no frames are worked out.
template <class Visit>
void WalkObjects(Object& o, UiTree::Enter enter, const Way& way, Visit& visit) {
  if (!o.activeInHierarchy() || o.IsDestroying()) return;
  visit(o);
  if (enter != UiTree::Enter::All) return;
  for (int i = 0; i < o.childCount(); ++i) {
    Object* c = o.child(i);
    if (!c) break;
    UiTree::Enter e = way(*c);
    if (e != UiTree::Enter::No) WalkObjects(*c, e, way, visit);
  }
}

bool Contains(const std::vector<Object*>& list, const Object* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

// Sends exits to the objects the pointer left and enters to those it came into (outermost first).
void UpdateHover(Chain& chain, Object* hit, PointerEvent& e) {
  // Both lists run from the object hit up to its root. Moving from B to its sibling C sends an
  // exit to B and an enter to C; their common parent is in both lists and hears nothing.
  std::vector<Object*> now;
  for (Object* o = hit; o; o = o->parent()) now.push_back(o);
  std::vector<Object*> before;
  for (const Handle<Object>& h : chain)
    if (Object* o = h.Get()) before.push_back(o);
  // The chain is replaced before any handler runs, so a handler that asks for hovered() gets the
  // new object.
  chain.clear();
  for (Object* o : now) chain.emplace_back(o);
  for (Object* o : before) {
    if (Contains(now, o)) continue;
    if (o->activeInHierarchy()) {
      Execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(e); });
    } else {
      // An object that is switched off has no enabled handlers to take an exit, so its widgets are
      // reset directly.
      for (Selectable* s : o->GetBehaviours<Selectable>()) s->ResetPointerState();
    }
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (Contains(before, *it)) continue;
    Object* o = *it;
    Execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.OnPointerEnter(e); });
  }
}

PointerEvent MakeEvent(int64_t id, PointerButton button, Vec2 position, const Press* press) {
  PointerEvent e;
  e.pointerId = id;
  e.button = button;
  e.position = position;
  e.pressPosition = press ? press->pressPosition : position;
  // Measured from the press's last position, so the event must be made before last is moved on.
  // Without a press the delta is zero.
  e.delta = press ? position - press->last : Vec2{};
  e.dragging = press && press->dragging;
  e.pressed = press ? press->pressed.Get() : nullptr;
  return e;
}

void PressAt(UiState& s, int64_t id, PointerButton button, Vec2 position) {
  Object* hit = EventSystem::Raycast(position);
  PointerEvent e = MakeEvent(id, button, position, nullptr);
  // A primary press outside the selected object's reach ends the selection; one on the selected
  // object, or on a child that leads up to it, keeps it.
  if (button == PointerButton::Primary && HandlerObject<SelectHandler>(hit) != s.selected.Get())
    EventSystem::SetSelected(nullptr);
  Object* pressed = HandlerObject<PointerDownHandler>(hit);
  if (pressed) Execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
  // The handlers may have switched the object off or removed it.
  if (!pressed || !pressed->activeInHierarchy()) pressed = HandlerObject<PointerClickHandler>(hit);
  Press p;
  p.button = button;
  p.pressPosition = p.last = position;
  p.pressed = pressed;
  // Found separately from the pressed object: pressing a button inside a scroll view can leave the
  // button as pressed and the view as drag.
  p.drag = HandlerObject<DragHandler>(hit);
  // Stored only after the down handlers have run, replacing a press the same id may still have.
  s.presses[id] = p;
}

void MoveTo(UiState& s, int64_t id, Vec2 position) {
  auto it = s.presses.find(id);
  if (it == s.presses.end()) return;
  Press& p = it->second;
  Object* drag = p.drag.Get();
  // At the default threshold of 10, a press at (0, 0) moved to (6, 8) is exactly 10 away and
  // starts the drag.
  if (!p.dragging && drag && Length(position - p.pressPosition) >= s.dragThreshold) {
    PointerEvent begin = MakeEvent(id, p.button, position, &p);
    begin.dragging = true;
    p.dragging = true;
    // The drag takes the pointer over from a press that went elsewhere: that press ends without a click.
    if (Object* pressed = p.pressed.Get(); pressed && pressed != drag) {
      PointerEvent up = begin;
      // Emptied before the handlers run, so the later release does not send this object a second
      // pointer up.
      p.pressed.Reset();
      p.eligibleForClick = false;
      Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(up); });
    }
    Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(begin); });
    // Handlers may have released or replaced the press.
    it = s.presses.find(id);
    if (it == s.presses.end()) return;
  }
  Press& q = it->second;
  // last still holds the position before this move, so the move that begins a drag also sends the
  // first OnDrag, with the delta of this step and not of the whole way from the press.
  if (q.dragging && position != q.last) {
    PointerEvent e = MakeEvent(id, q.button, position, &q);
    // Updated before the handlers run, since they may erase the press that q refers to.
    q.last = position;
    if (Object* d = q.drag.Get()) Execute<DragHandler>(d, [&](DragHandler& h) { h.OnDrag(e); });
    return;
  }
  q.last = position;
}

void ReleaseAt(UiState& s, int64_t id, Vec2 position) {
  auto it = s.presses.find(id);
  if (it == s.presses.end()) return;
  Press p = it->second;
  // Taken out of the map before any handler runs; the rest works on the copy, whatever the
  // handlers do to the presses.
  s.presses.erase(it);
  PointerEvent e = MakeEvent(id, p.button, position, &p);
  Object* pressed = p.pressed.Get();
  if (pressed) Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(e); });
  // Fetched again because the up handlers may have destroyed it.
  pressed = p.pressed.Get();
  Object* clickHandler = HandlerObject<PointerClickHandler>(EventSystem::Raycast(position));
  // A click needs the release to lead to the same object as the press. A press dragged by its own
  // object stays eligible, so its click can come just before OnEndDrag.
  if (p.eligibleForClick && pressed && pressed == clickHandler)
    Execute<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
  if (p.dragging)
    if (Object* d = p.drag.Get()) Execute<DragHandler>(d, [&](DragHandler& h) { h.OnEndDrag(e); });
}

// Presses and the selection on objects that were switched off or removed are dropped.
void Validate(UiState& s) {
  for (auto& [id, p] : s.presses) {
    Object* pressed = p.pressed.Get();
    // A handle that is set but finds no object means the object is gone. A press that never had a
    // target is left as it is, and the drag target is not touched.
    if (p.pressed.IsSet() && (!pressed || !pressed->activeInHierarchy())) {
      if (pressed)
        for (Selectable* sel : pressed->GetBehaviours<Selectable>()) sel->ResetPointerState();
      p.pressed.Reset();
      p.eligibleForClick = false;
    }
  }
  if (s.selected.IsSet()) {
    Object* sel = s.selected.Get();
    if (!sel || !sel->activeInHierarchy()) EventSystem::SetSelected(nullptr);
  }
}

}  // namespace

void EventSystem::Install() { gUi.Get(); }

Object* EventSystem::Raycast(Vec2 screen) {
  // Only the graphics that take the pointer can be hit (they are listed, by object): the walk keeps to the way
  // down to their objects.
  static Way way;
  static std::vector<std::pair<const Object*, const Graphic*>> targets;
  way.Clear();
  targets.clear();
  Graphic::ForEachListed([](Graphic& g) {
    if (!g.isActiveAndEnabled() || !g.raycastTarget()) return;
    way.Add(g.GetObject());
    targets.emplace_back(&g.GetObject(), &g);
  });
  if (targets.empty()) return nullptr;
  way.Settle();
  // Ordered by object address so that each visited object finds its graphics by binary search.
  std::sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> canvases = UiTree::CanvasesInDrawOrder();
  // Backwards through the draw order: the canvas drawn last lies on top and is asked first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Object* hit = nullptr;
    UiTree::WalkWhere(**it, way, [&](const UiVisit& v) {
      // Below a blocked group or outside the clip the children are too: their clips lie inside this one.
      if (v.raycastsBlocked || !v.clip.Contains(screen)) return false;
      auto on = std::lower_bound(targets.begin(), targets.end(), &v.object,
                                 [](const auto& t, const Object* o) { return t.first < o; });
      for (; on != targets.end() && on->first == &v.object; ++on)
        if (on->second->HitTest(screen, v.frame)) {
          // Overwritten by later hits, because within a canvas objects drawn later lie on top. The
          // whole canvas is walked before the answer is known.
          hit = &v.object;
          break;
        }
      return true;
    });
    if (hit) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screen) { return Raycast(screen) != nullptr; }

bool EventSystem::IsPointerOverUI() {
  // With a touch screen and no finger down there is no pointer that could be over anything.
  if (Input::touchScreenPresent() && Input::touchCount() == 0) return false;
  return IsPointerOverUI(Input::pointerPosition());
}

Object* EventSystem::hovered() {
  UiState* s = gUi.Peek();
  if (!s) return nullptr;
  auto it = s->hovers.find(kMouse);
  if (it == s->hovers.end() || it->second.empty()) return nullptr;
  // The front of the chain is the innermost object. It can be null when that object was destroyed
  // since the last update.
  return it->second.front().Get();
}

Object* EventSystem::selected() {
  UiState* s = gUi.Peek();
  return s ? s->selected.Get() : nullptr;
}

void EventSystem::SetSelected(Object* object) {
  UiState* s = gUi.Get();
  if (!s) return;
  Object* old = s->selected.Get();
  // The second test lets a null selection through when the old object is gone but its handle is
  // still set, so the stale handle is cleared.
  if (old == object && s->selected.IsSet() == (object != nullptr)) return;
  // Changed before the callbacks, so they see the new selection.
  s->selected = Handle<Object>(object);
  if (old) {
    // Even a switched-off widget hears that it lost the selection (an input field ends its edit).
    for (SelectHandler* h : old->GetBehaviours<SelectHandler>()) h->OnDeselect();
  }
  // OnDeselect may have selected something else meanwhile; that selection stands and this object
  // gets no OnSelect.
  if (object && s->selected.Get() == object) Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

float EventSystem::dragThreshold() {
  UiState* s = gUi.Peek();
  return s ? s->dragThreshold : 10.0f;
}

void EventSystem::SetDragThreshold(float pixels) {
  // At 0 a held press with a drag target starts dragging at its first MoveTo, even without
  // movement.
  if (UiState* s = gUi.Get()) s->dragThreshold = std::max(0.0f, pixels);
}

void EventSystem::ProcessInput() {
  UiState* s = gUi.Get();
  if (!s) return;
  // Comes first so that this frame's events start without presses or a selection on objects that
  // are gone.
  Validate(*s);

  bool touchScreen = Input::touchScreenPresent();
  if (!touchScreen) {
    Vec2 mouse = Input::pointerPosition();
    PointerEvent e = MakeEvent(kMouse, PointerButton::Primary, mouse, nullptr);
    // Hover is brought up to date before the presses, so a widget hears the pointer enter before
    // it hears it go down.
    UpdateHover(s->hovers[kMouse], Raycast(mouse), e);
  } else if (auto it = s->hovers.find(kMouse); it != s->hovers.end()) {
    PointerEvent e = MakeEvent(kMouse, PointerButton::Primary, Input::pointerPosition(), nullptr);
    // Once a touch screen is present, the mouse's hover is ended with exits for all it covered.
    UpdateHover(it->second, nullptr, e);
    s->hovers.erase(kMouse);
  }

  // Touches, and the left mouse button as the first touch.
  std::vector<Touch> touches;
  // Copied once, so the loop below and the search for vanished touches go by the same list
  // whatever the handlers do.
  for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(*Input::GetTouch(i));
  for (const Touch& t : touches) {
    int64_t id = t.fingerId;
    PointerEvent e = MakeEvent(id, PointerButton::Primary, t.position, nullptr);
    if (t.pressedThisFrame) {
      if (touchScreen) UpdateHover(s->hovers[id], Raycast(t.position), e);
      PressAt(*s, id, PointerButton::Primary, t.position);
    } else if (t.isPressed) {
      MoveTo(*s, id, t.position);
      if (touchScreen) UpdateHover(s->hovers[id], Raycast(t.position), e);
    }
    // Not an else: a tap that begins and ends within one frame is pressed above and released here,
    // and still clicks.
    if (t.releasedThisFrame) {
      // Brings a drag up to the final position before it ends.
      MoveTo(*s, id, t.position);
      ReleaseAt(*s, id, t.position);
      if (touchScreen) {
        // A lifted finger is over nothing, so all it hovered gets an exit and its entry goes.
        UpdateHover(s->hovers[id], nullptr, e);
        s->hovers.erase(id);
      }
    }
  }
  // A press whose touch vanished without a release (the app lost its input) ends where it was.
  for (auto it = s->presses.begin(); it != s->presses.end();) {
    int64_t id = it->first;
    // The right and middle buttons are not in the touch list and would otherwise be released every
    // frame.
    bool isTouch = id != kMouseRight && id != kMouseMiddle;
    bool seen = std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (isTouch && !seen) {
      Vec2 at = it->second.last;
      ++it;
      ReleaseAt(*s, id, at);
      // ReleaseAt erased this entry and its handlers may have changed the map further, so the next
      // one is looked up by id.
      it = s->presses.upper_bound(id);
    } else {
      ++it;
    }
  }

  // The other mouse buttons.
  struct Other {
    int sdlButton;
    int64_t id;
    PointerButton button;
  };
  for (Other o : {Other{SDL_BUTTON_RIGHT, kMouseRight, PointerButton::Secondary},
                  Other{SDL_BUTTON_MIDDLE, kMouseMiddle, PointerButton::Middle}}) {
    Vec2 mouse = Input::pointerPosition();
    if (Input::GetMouseButtonDown(o.sdlButton))
      PressAt(*s, o.id, o.button, mouse);
    else if (Input::GetMouseButton(o.sdlButton))
      MoveTo(*s, o.id, mouse);
    // Checked apart from the down state, so a press and release within one frame both count.
    if (Input::GetMouseButtonUp(o.sdlButton)) ReleaseAt(*s, o.id, mouse);
  }

  if (float wheel = Input::mouseWheel(); wheel != 0) {
    Vec2 at = Input::pointerPosition();
    PointerEvent e = MakeEvent(kMouse, PointerButton::Primary, at, nullptr);
    e.scroll = {0, wheel};
    // The wheel goes to the nearest scroll handler at or above the object hit, even when the hit
    // object is a widget without one.
    if (Object* target = HandlerObject<ScrollHandler>(Raycast(at)))
      Execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(e); });
  }

  // Comes last, so the keys go to whatever field the pointer events above left selected.
  if (Object* sel = s->selected.Get(); sel && sel->activeInHierarchy())
    if (InputField* field = sel->GetBehaviour<InputField>(); field && field->isActiveAndEnabled() && field->isFocused())
      field->ProcessKeyboard();
}

void EventSystem::SyncWidgets() {
  // Only the objects that lead to a live scroll view or widget matter: the walk keeps to them.
  static Way way;
  way.Clear();
  ScrollRect::ForEachListed([](ScrollRect& r) {
    if (r.isActiveAndEnabled()) way.Add(r.GetObject());
  });
  Selectable::ForEachListed([](Selectable& s) {
    if (s.isActiveAndEnabled()) way.Add(s.GetObject());
  });
  if (way.Empty()) return;
  way.Settle();
  std::vector<Handle<Behaviour>> scrolls, selectables;
  // Only collects; the widgets are updated after the walk, so their changes cannot disturb the
  // tree while it is being visited.
  auto visit = [&](Object& o) {
    if (!o.GetBehaviour<ScrollRect>() && !o.GetBehaviour<Selectable>()) return;
    for (int i = 0; i < o.behaviourCount(); ++i) {
      Behaviour* b = o.behaviour(i);
      if (!b->isActiveAndEnabled()) continue;
      if (dynamic_cast<ScrollRect*>(b))
        scrolls.emplace_back(b);
      else if (dynamic_cast<Selectable*>(b))
        selectables.emplace_back(b);
    }
  };
  for (Canvas* canvas : UiTree::CanvasesInDrawOrder()) {
    // The walk of a canvas that cannot be placed (world space without a camera) visits nothing.
    UiTree::Enter enter = way(canvas->GetObject());
    // A way of Alone or All at the canvas's object is needed to start; canvases that lead to no
    // listed widget are passed over.
    if (enter != UiTree::Enter::No && UiTree::CanvasFrame(*canvas)) WalkObjects(canvas->GetObject(), enter, way, visit);
  }
  // All scroll views sync before the first widget refreshes its state. Both loops look the handles
  // up again, as an earlier update may have destroyed a later entry.
  for (const Handle<Behaviour>& h : scrolls)
    if (auto* r = dynamic_cast<ScrollRect*>(h.Get()); r && r->isActiveAndEnabled()) r->Sync();
  for (const Handle<Behaviour>& h : selectables)
    if (auto* sel = dynamic_cast<Selectable*>(h.Get())) sel->RefreshState();
}

void EventSystem::DrawCanvases() {
  float w = static_cast<float>(Graphics::ScreenWidth()), h = static_cast<float>(Graphics::ScreenHeight());
  ScreenRect screen{0, 0, w, h};
  // Tracks the clip last set, beginning with the full screen, so that neighbours sharing a clip
  // cause no change.
  ScreenRect current = screen;
  for (Canvas* canvas : UiTree::CanvasesInDrawOrder()) {
    UiTree::Walk(*canvas, [&](const UiVisit& v) {
      // An empty clip hides the children too, so the walk does not enter them.
      if (v.clip.Empty()) return false;
      if (v.clip.x0 != current.x0 || v.clip.y0 != current.y0 || v.clip.x1 != current.x1 || v.clip.y1 != current.y1) {
        current = v.clip;
        // A clip equal to the screen is passed as null, which turns clipping off.
        Graphics::SetClip(current == screen ? nullptr : &current);
      }
      for (int i = 0; i < v.object.behaviourCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(v.object.behaviour(i));
        if (g && g->isActiveAndEnabled()) g->Draw(v.frame);
      }
      return true;
    });
  }
  // The last object's clip would otherwise stay on for whatever is drawn next.
  Graphics::SetClip(nullptr);
}

}  // namespace engine::ui
