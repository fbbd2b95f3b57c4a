/*
 * Lays out the panel of save slots and hands its live parts back through `out`. Build makes the
 * frame and title first, lets BuildRow add each row with its captions, then puts the confirm group
 * below the rows and switches it off. The value texts start blank and the callers fill them
 * through the RecordItem handles. TellPlayer is independent of the layout and needs just the main
 * dialogue.
 */
#include "saves/SlotLayout.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "ui/base/PlainWidgets.h"
#include "ui/common/DialoguePanel.h"
#include "ui/hub/Misc.h"

namespace saves {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Text;
using engine::ui::Widgets;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kRow{0.15f, 0.2f, 0.32f, 0.9f};
constexpr Vec2 kPanelSize{1000, 560};
constexpr Vec2 kRowSize{940, 38};
constexpr float kFirstRowY = 195;
constexpr float kRowStep = 41;
constexpr int kFont = 22;

Text* RowText(Object* row, const char* name, float x, float width, const char* text = "",
              Text::Alignment alignment = Text::Alignment::MiddleLeft) {
  return ui::Label(row, name, {x, 0}, {width, kRowSize.y}, text, kFont, Color::White(), alignment);
}

RecordItem* BuildRow(Object* panel, int slot) {
  // Rows are 38 high and 41 apart, which leaves a gap of 3. Slot 0 sits at 195 and slot 9 at 195 -
  // 9 x 41 = -174, still above the confirm group at -235.
  const float y = kFirstRowY - kRowStep * static_cast<float>(slot);
  Object* row = &Widgets::CreatePanel(panel, "Record" + std::to_string(slot), {0, y}, kRowSize, kRow)->GetObject();
  ui::Label(row, "Slot", {-415, 0}, {90, kRowSize.y}, slot == 0 ? "自动" : "存档" + std::to_string(slot), kFont, kGold);
  auto* item = row->AddBehaviour<RecordItem>();
  item->nameTmp = RowText(row, "Name", -280, 160);
  item->title1Tmp = RowText(row, "Title1", -160, 60, "城池");
  item->cityTmp = RowText(row, "City", -95, 60);
  item->title2Tmp = RowText(row, "Title2", -10, 60, "武将");
  item->generalTmp = RowText(row, "General", 55, 60);
  item->title3Tmp = RowText(row, "Title3", 125, 60, "时间");
  item->timeTmp = RowText(row, "Time", 245, 170);
  item->difficultyTmp = RowText(row, "Difficulty", 400, 100);
  item->flagTmp = RowText(row, "Flag", 0, 400, RecordItem::kEmptyLabel, Text::Alignment::MiddleCenter);
  item->idx = slot;
  return item;
}

}  // namespace

Object* SlotLayout::Build(Object* parent, const std::string& name, const std::string& title, SlotLayout& out) {
  Object* panel = &Widgets::CreateRect(parent, name, {}, kPanelSize)->GetObject();
  ui::Plain(panel, "Border", {}, kPanelSize, kFrame);
  // Being 8 smaller each way than the border, the inner picture leaves a rim of 4 in the frame
  // colour.
  out.background = ui::Plain(panel, "Background", {}, {kPanelSize.x - 8, kPanelSize.y - 8}, {0.1f, 0.12f, 0.2f, 1});
  ui::Label(panel, "Title", {0, 245}, {400, 44}, title, 30, kGold);
  // Building into a used layout must not append to its old rows, or row i would no longer show
  // slot i.
  out.rows.clear();
  for (int slot = 0; slot < kSlotCount; ++slot) out.rows.emplace_back(BuildRow(panel, slot));
  Object* group = &Widgets::CreateRect(panel, "ButtonObj", {0, -235}, {300, 50})->GetObject();
  out.sureBtn = Widgets::CreateButton(group, "Sure", {-75, 0}, {130, 46}, "确定", {0.25f, 0.45f, 0.25f, 1});
  out.cancelBtn = Widgets::CreateButton(group, "Cancel", {75, 0}, {130, 46}, "取消", {0.45f, 0.25f, 0.2f, 1});
  group->SetActive(false);
  out.buttonObj = group;
  return panel;
}

void TellPlayer(const std::string& text) {
  ui::Common::DialoguePanel* dialogue = ui::Misc::MainDialogue();
  // Without a main dialogue the text is dropped silently.
  if (!dialogue) return;
  // The click comes later, when the dialogue may be gone, so the callback keeps a handle and
  // checks it instead of holding the raw pointer.
  engine::Handle<ui::Common::DialoguePanel> panel(dialogue);
  dialogue->SetKingDialogue(-1, text, [panel] {
    if (ui::Common::DialoguePanel* p = panel.Get()) p->ClosePanel();
  });
}

}  // namespace saves
