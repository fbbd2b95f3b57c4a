/*
 * Turns a row count and row heights into a table of tops, then uses it to bind a few row objects
 * to the indexes in view. Rebuild makes the table and must run before UpdateRows, which sizes the
 * content, finds the visible range, releases rows outside it and places the rest. Scrolling
 * reaches UpdateRows through OnScrolled and fills only newly bound rows; Init, SetCount and
 * RefreshShown fill all the shown ones.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ListView::SetRowTemplate(Object* row) {
  template_ = Handle<Object>(row);
  Rebuild();
}

float ListView::rowTemplateHeight() const {
  const Object* t = template_.Get();
  const RectTransform* rt = t ? t->GetBehaviour<RectTransform>() : nullptr;
  return rt ? rt->height() : 0;
}

void ListView::SetSpacing(float spacing) {
  spacing_ = std::max(0.0f, spacing);
  Rebuild();
}

void ListView::SetPadding(float top, float bottom) {
  padTop_ = std::max(0.0f, top);
  padBottom_ = std::max(0.0f, bottom);
  Rebuild();
}

float ListView::HeightOf(int index) const {
  // A tracked source may die before the list, and its handle tells; any other source must outlive
  // its use here.
  bool alive = sourceTracked_ ? sourceLife_.Alive() : source_ != nullptr;
  if (alive) {
    float h = source_->RowHeight(index);
    if (h > 0) return h;
  }
  return rowTemplateHeight();
}

// Updates the table only; rows already shown move at the next UpdateRows. With paddings of 10,
// spacing 5 and three rows of 40, the tops are 10, 55 and 100, and the last entry is 140 + 10 =
// 150.
void ListView::Rebuild() {
  tops_.assign(static_cast<size_t>(count_) + 1, 0);
  float y = padTop_;
  for (int i = 0; i < count_; ++i) {
    tops_[i] = y;
    y += HeightOf(i) + (i + 1 < count_ ? spacing_ : 0);
  }
  tops_[count_] = count_ > 0 ? y + padBottom_ : 0;
}

float ListView::ContentHeight() const { return tops_.empty() ? 0 : tops_.back(); }

float ListView::RowTop(int index) const {
  if (index < 0 || index >= count_) return 0;
  return tops_[index];
}

void ListView::Init(ListDataSource* source, int count) {
  source_ = source;
  auto* tracked = dynamic_cast<Tracked*>(source);
  sourceTracked_ = tracked != nullptr;
  sourceLife_ = Handle<Tracked>(tracked);
  count_ = std::max(0, count);
  Rebuild();
  updating_ = true;  // one filling below, not one per step
  SetScrollOffset(0);
  updating_ = false;
  UpdateRows(true);
}

void ListView::SetCount(int count) {
  count_ = std::max(0, count);
  Rebuild();
  updating_ = true;
  SetScrollOffset(scrollOffset());
  updating_ = false;
  UpdateRows(true);
}

void ListView::RefreshShown() { UpdateRows(true); }

void ListView::RefreshRow(int index) {
  if (Object* row = ShownRow(index)) Provide(*row, index);
}

void ListView::ScrollTo(int index) {
  if (count_ <= 0) return;
  index = std::clamp(index, 0, count_ - 1);
  // Taking off the top padding makes row 0 give offset 0.
  SetScrollOffset(tops_[index] - padTop_);
}

std::vector<int> ListView::ShownIndexes() const {
  std::vector<int> out;
  for (const auto& [index, row] : shown_)
    if (row.Alive()) out.push_back(index);
  return out;
}

Object* ListView::ShownRow(int index) const {
  auto it = shown_.find(index);
  return it == shown_.end() ? nullptr : it->second.Get();
}

void ListView::OnScrolled() { UpdateRows(false); }

void ListView::Provide(Object& row, int index) {
  bool alive = sourceTracked_ ? sourceLife_.Alive() : source_ != nullptr;
  if (alive && index >= 0 && index < count_) source_->ProvideData(row, index);
}

Object* ListView::TakeRow() {
  // Kept rows may have been destroyed meanwhile; dead handles are thrown away until a live row
  // turns up.
  while (!spare_.empty()) {
    Object* row = spare_.back().Get();
    spare_.pop_back();
    if (row) return row;
  }
  Object* t = template_.Get();
  RectTransform* c = content();
  if (!t || !c) return nullptr;
  Object* row = Object::Instantiate(*t, &c->GetObject());
  row->SetActive(false);
  row->SetName(t->name());
  ++created_;
  return row;
}

void ListView::UpdateRows(bool refillAll) {
  // Calls that arrive during a pass are dropped, not queued, so RefreshShown from within
  // ProvideData has no effect.
  if (updating_) return;
  RectTransform* c = content();
  if (!c) return;
  updating_ = true;
  if (!c->stretchX()) c->SetStretchX(true);
  c->SetStretchY(false);
  c->SetHeight(ContentHeight());

  int first = 0, last = -1;
  if (count_ > 0) {
    float top = scrollOffset();
    float bottom = top + viewportHeight();
    // Finds the first row starting below the offset; the one before it crosses the view's top.
    // With tops 10, 55, 100 and offset 60 that is index 2, so first is 1. Inside the top padding
    // the result would be -1, hence the clamp.
    auto it = std::upper_bound(tops_.begin(), tops_.begin() + count_, top);
    first = std::max(0, static_cast<int>(it - tops_.begin()) - 1);
    last = first;
    while (last + 1 < count_ && tops_[last + 1] < bottom) ++last;
  }

  // Rows are released before new ones are taken, so this same pass can reuse them. An empty list
  // has last = -1 and releases everything.
  for (auto it = shown_.begin(); it != shown_.end();) {
    Object* row = it->second.Get();
    if (!row || it->first < first || it->first > last) {
      if (row) {
        row->SetActive(false);
        spare_.emplace_back(row);
      }
      it = shown_.erase(it);
    } else {
      ++it;
    }
  }

  float contentWidth = c->width();
  float contentPivotX = c->pivot().x;
  for (int i = first; i <= last; ++i) {
    Object* row = ShownRow(i);
    bool fresh = false;
    if (!row) {
      row = TakeRow();
      // Without a template or content no row can be made; the rows bound so far stay.
      if (!row) break;
      shown_[i] = Handle<Object>(row);
      fresh = true;
    }
    float h = HeightOf(i);
    Vec2 pivot{0.5f, 0.5f};
    float w = 0;
    if (RectTransform* rt = row->GetBehaviour<RectTransform>()) {
      if (!rt->stretchY()) rt->SetHeight(h);
      pivot = rt->pivot();
      w = rt->width();
    }
    Vec3 lp = row->localPosition();
    lp.x = (pivot.x - 0.5f) * w + (0.5f - contentPivotX) * contentWidth;
    // Puts the row's top edge at -tops_[i] whatever its pivot: top 55, height 40 and pivot 0.5
    // give -75, so the row spans -55 to -95.
    lp.y = -tops_[i] - (1 - pivot.y) * h;
    row->SetLocalPosition(lp);
    if (!row->activeSelf()) row->SetActive(true);
    // Filling comes last, so ProvideData gets a row that is already sized, placed and switched on.
    if (fresh || refillAll) Provide(*row, i);
  }
  updating_ = false;
}

}  // namespace engine::ui
