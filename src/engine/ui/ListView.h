// The recycling list view: a scroll view that shows any number of rows with only a screenful of row objects.
#pragma once

#include <map>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

// What a list view asks of its owner (the list panels of the game implement it).
class ListDataSource {
 public:
  virtual ~ListDataSource() = default;
  // Fills a row object with the entry at index (0 to count - 1).
  virtual void ProvideData(Object& row, int index) = 0;
  // The height of one row in canvas units; 0 or less uses the row template's height.
  virtual float RowHeight(int) { return 0; }
};

// Rows are copies of a row template (an object kept switched off, usually a child of the list view), made
// under the content as rows scroll into view and never more than fit in the viewport at once. A row leaving
// the view is switched off and kept for reuse; a row coming into view is switched on, placed and filled
// through ProvideData. Rows stay bound while they remain in view; a new count or RefreshShown fills every shown
// row again, RefreshRow one of them.
//
// Rows are laid from the top: padding, row 0, spacing, row 1, ... padding. A row's width is the template's;
// rows are centred in the content, which stretches across the viewport.
class ListView : public ScrollRect {
 public:
  ListView() = default;
  // A list view is not copied by Object::Instantiate (its rows and source belong to one list).
  ListView(const ListView&) = delete;

  void SetRowTemplate(Object* row);
  Object* rowTemplate() const { return template_.Get(); }
  float rowTemplateHeight() const;
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  void SetPadding(float top, float bottom);

  // Starts the list: the source, the count, the top row in view, every shown row filled.
  void Init(ListDataSource* source, int count);
  int count() const { return count_; }
  // A new count: the position is kept where it can be and every shown row is filled again.
  void SetCount(int count);
  void RefreshShown();
  // Fills that row again if it is shown.
  void RefreshRow(int index);
  // Scrolls so that the row is at the top of the view (as far as the list allows).
  void ScrollTo(int index);

  // Shown rows, by index.
  std::vector<int> ShownIndexes() const;
  Object* ShownRow(int index) const;
  // Row objects made so far (shown or kept for reuse).
  int createdRowCount() const { return created_; }
  // The top of a row, measured down from the content's top.
  float RowTop(int index) const;

 protected:
  float ContentHeight() const override;
  void OnScrolled() override;

 private:
  void Rebuild();
  void UpdateRows(bool refillAll);
  float HeightOf(int index) const;
  void Provide(Object& row, int index);
  Object* TakeRow();

  Handle<Object> template_;
  ListDataSource* source_ = nullptr;
  Handle<Tracked> sourceLife_;
  bool sourceTracked_ = false;
  int count_ = 0;
  float spacing_ = 0;
  float padTop_ = 0;
  float padBottom_ = 0;
  std::vector<float> tops_;  // count + 1 entries: each row's top, then the content's height
  std::map<int, Handle<Object>> shown_;
  std::vector<Handle<Object>> spare_;
  int created_ = 0;
  bool updating_ = false;
};

}  // namespace engine::ui
