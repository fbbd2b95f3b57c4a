// The recycling list view: a screenful of row objects for any count, re-bound on scroll and on a new count.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "ScreenshotSupport.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Widgets.h"

namespace {

using namespace engine;
using namespace engine::ui;
using uitest::CenterOf;

// Records every ProvideData call: which index went into which row object.
class Recorder : public Behaviour, public ListDataSource {
 public:
  std::vector<std::pair<Object*, int>> calls;
  std::map<int, float> heights;

  void ProvideData(Object& row, int index) override { calls.emplace_back(&row, index); }
  float RowHeight(int index) override {
    auto it = heights.find(index);
    return it == heights.end() ? 0 : it->second;
  }
  std::vector<int> Indexes() const {
    std::vector<int> out;
    for (auto& [row, index] : calls) out.push_back(index);
    return out;
  }
};

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// A list 400 high with rows 40 high: ten rows fill the view, an eleventh shows while it is between rows.
class ListTest : public ::testing::Test {
 protected:
  App app{engine::AppConfig::Headless()};
  Object* canvas = &Widgets::CreateCanvas("Canvas")->GetObject();
  ListView* list = Widgets::CreateListView(canvas, "List", {0, 0}, {300, 400}, 40);
  Recorder* source = canvas->AddBehaviour<Recorder>();

  std::set<Object*> RowObjects() const {
    std::set<Object*> rows;
    for (int i : list->ShownIndexes()) rows.insert(list->ShownRow(i));
    return rows;
  }
};

TEST_F(ListTest, TenThousandRowsMakeOnlyAScreenfulOfRowObjects) {
  list->Init(source, 10000);
  EXPECT_EQ(list->ShownIndexes(), Range(0, 9));
  EXPECT_EQ(source->Indexes(), Range(0, 9));
  EXPECT_EQ(list->createdRowCount(), 10);
  EXPECT_FLOAT_EQ(list->contentHeight(), 400000);

  // Scrolling half a row brings one more into view; scrolling by whole screens reuses the same objects.
  list->SetScrollOffset(20);
  EXPECT_EQ(list->ShownIndexes(), Range(0, 10));
  for (float offset : {400.0f, 123456.0f, 399600.0f, 20.0f}) {
    list->SetScrollOffset(offset);
    EXPECT_EQ(list->createdRowCount(), 11);
    EXPECT_EQ(RowObjects().size(), list->ShownIndexes().size());
  }
  app.Step(3);
  EXPECT_LE(list->createdRowCount(), 11);
}

TEST_F(ListTest, ScrollingFillsOnlyTheRowsThatComeIntoView) {
  list->Init(source, 10000);
  source->calls.clear();
  list->SetScrollOffset(80);  // two rows further: rows 0 and 1 leave, 10 and 11 come in
  EXPECT_EQ(list->ShownIndexes(), Range(2, 11));
  EXPECT_EQ(source->Indexes(), (std::vector<int>{10, 11}));
  // The rows that left were reused for those that came.
  EXPECT_EQ(list->createdRowCount(), 10);

  source->calls.clear();
  list->ScrollTo(5000);
  EXPECT_EQ(list->ShownIndexes(), Range(5000, 5009));
  EXPECT_EQ(source->Indexes(), Range(5000, 5009));
  // Each shown row sits at its place in the content.
  Object* row = list->ShownRow(5000);
  EXPECT_FLOAT_EQ(row->localPosition().y, -5000 * 40.0f - 20);

  source->calls.clear();
  list->SetVerticalNormalizedPosition(1);
  EXPECT_EQ(list->ShownIndexes(), Range(9990, 9999));
  list->ScrollTo(99999);  // past the end: as far as the list goes
  EXPECT_EQ(list->ShownIndexes(), Range(9990, 9999));
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
}

TEST_F(ListTest, ANewCountFillsEveryShownRowAgainAndKeepsThePlace) {
  list->Init(source, 10000);
  list->ScrollTo(100);
  source->calls.clear();
  list->SetCount(10000);
  EXPECT_EQ(source->Indexes(), Range(100, 109));

  source->calls.clear();
  list->SetCount(3);  // shorter than the view: back to the top, three rows shown, the rest kept switched off
  EXPECT_EQ(list->ShownIndexes(), Range(0, 2));
  EXPECT_EQ(source->Indexes(), Range(0, 2));
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  EXPECT_EQ(list->createdRowCount(), 10);
  int activeRows = 0;
  Object& content = list->content()->GetObject();
  for (int i = 0; i < content.childCount(); ++i) activeRows += content.child(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(activeRows, 3);

  source->calls.clear();
  list->SetCount(0);
  EXPECT_TRUE(list->ShownIndexes().empty());
  EXPECT_TRUE(source->calls.empty());
  list->SetCount(10000);
  EXPECT_EQ(source->Indexes(), Range(0, 9));
  EXPECT_EQ(list->createdRowCount(), 10);
}

TEST_F(ListTest, RefreshingFillsShownRowsOnly) {
  list->Init(source, 50);
  source->calls.clear();
  list->RefreshRow(4);
  list->RefreshRow(30);  // not shown: nothing
  list->RefreshRow(-1);
  EXPECT_EQ(source->Indexes(), (std::vector<int>{4}));
  EXPECT_EQ(source->calls[0].first, list->ShownRow(4));
  source->calls.clear();
  list->RefreshShown();
  EXPECT_EQ(source->Indexes(), Range(0, 9));
}

TEST_F(ListTest, DragWheelAndScrollBarMoveTheList) {
  list->Init(source, 1000);
  app.Step(2);
  Vec2 at = CenterOf(list->GetObject());
  Input::ScriptPointerDown(at);
  app.Step(1);
  Input::ScriptPointerMove(at + Vec2{0, 100});
  app.Step(1);
  Input::ScriptPointerUp(at + Vec2{0, 100});
  app.Step(2);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 100);
  EXPECT_EQ(list->ShownIndexes().front(), 2);

  Input::ScriptWheel(-2);  // towards the player: further down
  app.Step(1);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 180);
  Input::ScriptWheel(10);
  app.Step(1);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);

  Scrollbar* bar = list->verticalScrollbar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->size(), 400.0f / 40000.0f);
  bar->SetValue(0.5f);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.5f);
  list->SetVerticalNormalizedPosition(0.25f);
  app.Step(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
}

TEST_F(ListTest, RowsOfTheirOwnHeightsAndAGoneSourceAreHandled) {
  source->heights = {{0, 100}, {1, 250}};
  list->SetSpacing(10);
  list->SetPadding(5, 5);
  list->Init(source, 20);
  EXPECT_FLOAT_EQ(list->RowTop(0), 5);
  EXPECT_FLOAT_EQ(list->RowTop(1), 115);
  EXPECT_FLOAT_EQ(list->RowTop(2), 375);
  EXPECT_EQ(list->ShownIndexes(), Range(0, 2));
  EXPECT_FLOAT_EQ(list->ShownRow(1)->GetBehaviour<RectTransform>()->height(), 250);
  EXPECT_FLOAT_EQ(list->contentHeight(), 5 + 100 + 250 + 18 * 40.0f + 19 * 10 + 5);

  // The panel that fed the list is gone: the list keeps working without asking it.
  Object::Destroy(source);
  app.Step(1);
  list->ScrollTo(15);
  list->RefreshShown();
  EXPECT_FALSE(list->ShownIndexes().empty());
}

}  // namespace
