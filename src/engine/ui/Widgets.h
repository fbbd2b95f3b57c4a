// Ready-made widgets: each builds the objects, parts and behaviours of one standard widget.
#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class Button;
class Canvas;
class Image;
class InputField;
class ListView;
class RectTransform;
class ScrollRect;
class Scrollbar;
class Slider;

// Positions are local positions of the widget's pivot (its centre) in the parent, sizes in canvas units.
struct Widgets {
  // An overlay canvas as a new root object of the active scene.
  static Canvas* CreateCanvas(std::string name, int sortingOrder = 0);
  // A rect with no picture (a container).
  static RectTransform* CreateRect(Object* parent, std::string name, Vec2 position, Vec2 size);
  // A panel: a coloured rect that takes the pointer.
  static Image* CreatePanel(Object* parent, std::string name, Vec2 position, Vec2 size, Color color);
  static Image* CreateImage(Object* parent, std::string name, Vec2 position, Vec2 size, SpriteRef sprite,
                            Color color = Color::White());
  static Text* CreateText(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text,
                          int fontSize = 24, Color color = Color::White(),
                          Text::Alignment alignment = Text::Alignment::MiddleCenter);
  // A button with a background and a centred label (the child "Text").
  static Button* CreateButton(Object* parent, std::string name, Vec2 position, Vec2 size, std::string label,
                              Color background = {0.25f, 0.35f, 0.6f, 1});
  // A slider with a track, a fill ("Fill") and a handle ("Handle").
  static Slider* CreateSlider(Object* parent, std::string name, Vec2 position, Vec2 size);
  // A field with its value text ("Text") and placeholder ("Placeholder").
  static InputField* CreateInputField(Object* parent, std::string name, Vec2 position, Vec2 size,
                                      std::string placeholder, int fontSize = 22);
  static Scrollbar* CreateScrollbar(Object* parent, std::string name, Vec2 position, Vec2 size);
  // A scroll view: "Viewport" (clipping), "Viewport/Content", and a scroll bar on the right ("Scrollbar").
  static ScrollRect* CreateScrollView(Object* parent, std::string name, Vec2 position, Vec2 size);
  // A list view laid out like a scroll view, with a switched-off row template "RowTemplate" of the given row
  // height under it for the caller to fill before Init.
  static ListView* CreateListView(Object* parent, std::string name, Vec2 position, Vec2 size, float rowHeight);
  // An image stretched over its parent (placed under the canvas: the whole screen) that takes every press, so
  // nothing under it can be clicked.
  static Image* CreateBackdrop(Object* parent, std::string name = "Backdrop", Color color = {0, 0, 0, 0.5f});
};

}  // namespace engine::ui
