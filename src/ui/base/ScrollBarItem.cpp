/*
 * Moves a list by a step when one of two buttons is pressed. Enabling the item finds the scroll
 * bar and the parent's list and binds the buttons; each press then works out its step from the
 * sizes at that moment.
 */
#include "ui/base/ScrollBarItem.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace ui {

int ScrollBarItem::RowsPerPage(float listHeight, float firstChildHeight, float rowHeight, float gap) {
  float divisor = rowHeight + gap;
  // Written as a negation so that a NaN divisor also returns 1.
  if (!(divisor > 0)) return 1;
  // A list of 600, a first child of 100, rows of 100 and a gap of 10 give 710 / 110 = 6.45, so 6.
  float rows = std::nearbyint((listHeight + firstChildHeight + gap) / divisor);  // halves to even
  if (!std::isfinite(rows) || rows < 1) return 1;
  return static_cast<int>(rows);
}

void ScrollBarItem::OnEnable() {
  _scrollbar = GetObject().GetBehaviour<engine::ui::Scrollbar>();
  // Cleared before the list is looked up, so without a list the buttons keep no old binding.
  if (auto* up = upBtn.Get()) up->onClick.RemoveAllListeners();
  if (auto* down = downBtn.Get()) down->onClick.RemoveAllListeners();
  engine::Object* parent = GetObject().parent();
  scrollView = parent ? parent->GetBehaviour<engine::ui::ListView>() : nullptr;
  if (!scrollView) return;
  engine::Handle<ScrollBarItem> self(this);
  if (auto* up = upBtn.Get())
    up->onClick.AddListener([self] {
      if (ScrollBarItem* s = self.Get()) s->Page(-1);
    });
  if (auto* down = downBtn.Get())
    down->onClick.AddListener([self] {
      if (ScrollBarItem* s = self.Get()) s->Page(1);
    });
}

void ScrollBarItem::Page(float direction) {
  engine::ui::ListView* list = scrollView.Get();
  engine::ui::Scrollbar* bar = _scrollbar.Get();
  if (!list || !bar) return;
  engine::Object& view = list->GetObject();
  const auto* viewRect = view.GetBehaviour<engine::ui::RectTransform>();
  const engine::ui::RectTransform* firstRect =
      view.childCount() > 0 ? view.child(0)->GetBehaviour<engine::ui::RectTransform>() : nullptr;
  int count = RowsPerPage(viewRect ? viewRect->height() : 0, firstRect ? firstRect->height() : 0,
                          list->rowTemplateHeight(), list->spacing());
  // With a handle size of 0.5 and 5 rows, one press moves the position by 0.1; up lowers it.
  float position = list->verticalNormalizedPosition() + direction * bar->size() / static_cast<float>(count);
  list->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

}  // namespace ui
