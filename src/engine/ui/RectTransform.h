// The rectangle of a UI object: its size, its pivot, and how it stretches with its parent.
#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Graphics.h"
#include "engine/Vec.h"

namespace engine::ui {

// Placement rule: the object's local position is where its pivot sits relative to the parent's pivot, in the
// parent's units (the object's local scale then scales it about its pivot, and applies to its children).
// A stretched axis ignores the size: the rect spans the parent's rect less the insets on that axis, shifted by
// the local position. An overlay canvas's own rect is always the design size.
//
// Units are design pixels on an overlay canvas and world units on a world-space canvas. Rotations of UI
// objects are not drawn.
class RectTransform final : public Behaviour {
 public:
  // The size as set (stretched axes ignore it).
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // The rect's actual width and height (stretching resolved).
  float width() const { return resolvedSize().x; }
  float height() const { return resolvedSize().y; }
  Vec2 resolvedSize() const;
  // Sets the width (or height) of a non-stretched axis.
  void SetWidth(float width) { size_.x = width; }
  void SetHeight(float height) { size_.y = height; }

  // A fraction of the rect from its bottom-left corner; (0.5, 0.5) by default.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }

  // Stretches both axes over the parent's rect, less the insets (positive values move the edges inwards).
  void StretchToParent(float left = 0, float bottom = 0, float right = 0, float top = 0);
  void SetStretchX(bool on, float left = 0, float right = 0);
  void SetStretchY(bool on, float bottom = 0, float top = 0);
  bool stretchX() const { return stretchX_; }
  bool stretchY() const { return stretchY_; }
  // Insets: left, bottom, right, top.
  float insetLeft() const { return insets_[0]; }
  float insetBottom() const { return insets_[1]; }
  float insetRight() const { return insets_[2]; }
  float insetTop() const { return insets_[3]; }

  // The size for a parent of the given size.
  Vec2 SizeIn(Vec2 parentSize) const;
  // Where the pivot sits relative to the parent's pivot, for a parent of that size and pivot.
  Vec2 PivotOffsetIn(Vec2 parentSize, Vec2 parentPivot, Vec2 localPosition) const;

  // The rect as drawn now, on the screen; none when the object is not under a canvas.
  std::optional<ScreenRect> screenRect() const;
  // A screen point in local units relative to the pivot; none when the object is not under a canvas.
  std::optional<Vec2> ScreenToLocal(Vec2 screen) const;

 private:
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  bool stretchX_ = false;
  bool stretchY_ = false;
  float insets_[4] = {0, 0, 0, 0};
};

}  // namespace engine::ui
