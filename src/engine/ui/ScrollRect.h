// A vertical scroll view: a viewport that clips a taller content, moved by drag, wheel and scroll bar.
#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/Event.h"
#include "engine/ui/Listed.h"
#include "engine/ui/PartRef.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

// Parts, as paths below the scroll view's object: the viewport ("Viewport", which should carry a RectMask),
// the content inside it ("Viewport/Content") and an optional vertical scroll bar ("Scrollbar"). The content
// hangs from the top of the viewport: its pivot is put at its top edge, and the scroll offset (in canvas units)
// is how far it is pushed up. Scrolling runs from 0 at the top to the content's height less the viewport's.
//
// The vertical normalised position is 0 at the top (first rows shown) and 1 at the bottom; the scroll bar's
// value follows it and its handle size is the shown share of the content.
class ScrollRect : public Behaviour, public DragHandler, public ScrollHandler, public Listed<ScrollRect> {
 public:
  ScrollRect() = default;
  // A copy keeps the settings; it links its own scroll bar.
  ScrollRect(const ScrollRect& other);
  void SetViewportPath(std::string path) { viewport_ = PartRef::To(std::move(path)); }
  void SetContentPath(std::string path) { content_ = PartRef::To(std::move(path)); }
  void SetScrollbarPath(std::string path) { scrollbar_ = PartRef::To(std::move(path)); }
  RectTransform* viewport() const;
  RectTransform* content() const;
  Scrollbar* verticalScrollbar() const;

  // Canvas units per wheel step.
  float scrollSensitivity() const { return sensitivity_; }
  void SetScrollSensitivity(float units) { sensitivity_ = units; }

  float scrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  float maxScrollOffset() const;
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float viewportHeight() const;
  float contentHeight() const { return ContentHeight(); }

  // Called with the normalised position whenever the offset changes.
  Event<float> onValueChanged;

  // Re-applies the offset (clamped to the content) to the content and the scroll bar. The UI pass calls it
  // every frame, so content that grows or shrinks is followed.
  void Sync();

  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e) override;

 protected:
  // The content's height; the list view works out its own.
  virtual float ContentHeight() const;
  // After the offset or the layout changed.
  virtual void OnScrolled() {}
  // Puts the content at the offset.
  void ApplyOffset();

 private:
  void LinkScrollbar();

  PartRef viewport_ = PartRef::To("Viewport");
  PartRef content_ = PartRef::To("Viewport/Content");
  PartRef scrollbar_ = PartRef::To("Scrollbar");
  float sensitivity_ = 40;
  float offset_ = 0;
  float dragStartOffset_ = 0;
  float dragScale_ = 1;
  bool dragging_ = false;
  Handle<Behaviour> linkedBar_;
  int barListener_ = 0;
};

}  // namespace engine::ui
