#include "campaign/Controller.h"
#include "data/Info.h"
#include "engine/Object.h"
#include "ui/common/GeneralScrollItem.h"
#include "ui/common/KingScrollItem.h"

namespace ui::ScrollItem {

void NameScrollItem::OnPointerEnter(engine::ui::PointerEvent&) {
  if (SetInfo) SetInfo(ShownIndex());
}

engine::ui::Button* NameScrollItem::RowButton() const {
  if (auto* own = GetObject().GetBehaviour<engine::ui::Button>()) return own;
  return GetObject().GetBehaviourInChildren<engine::ui::Button>(true);
}

void NameScrollItem::OnClickIndex(const Delegate1& handle) {
  engine::ui::Button* button = RowButton();
  if (!button || !handle) return;
  engine::Handle<NameScrollItem> self(this);
  button->onClick.AddListener([self, handle] {
    if (NameScrollItem* row = self.Get()) handle(row->ShownIndex());
  });
}

void NameScrollItem::ShowName(const std::string& name) {
  if (auto* text = nameTmp.Get<engine::ui::Text>(GetObject())) text->SetText(campaign::Controller::AddTextLength(name));
}

void GeneralScrollItem::Init1(const Delegate1& handle) {
  SetInfo = nullptr;
  OnClickIndex(handle);
}

void GeneralScrollItem::Init11(const Delegate1& handle, const Delegate1& handle1) {
  SetInfo = handle1;
  OnClickIndex(handle);
}

void GeneralScrollItem::SetItem1(int idx) {
  gIdx = idx;
  data::Info& info = data::Info::Instance();
  ShowName(idx >= 0 && idx < info.GeneralCount() ? info.Generals().At(idx).Name : std::string());
}

void KingScrollItem::Init11(const Delegate1& handle, const Delegate1& handle1) {
  SetInfo = handle1;
  OnClickIndex(handle);
}

void KingScrollItem::Init1Tran1(const Delegate1Tran& handle, const Delegate1& handle1) {
  SetInfo = handle1;
  engine::ui::Button* button = RowButton();
  if (!button || !handle) return;
  engine::Handle<KingScrollItem> self(this);
  button->onClick.AddListener([self, handle] {
    if (KingScrollItem* row = self.Get()) handle(row->kIdx, row->GetObject());
  });
}

void KingScrollItem::SetItem1(int idx) {
  kIdx = idx;
  data::Info& info = data::Info::Instance();
  ShowName(idx >= 0 && idx < info.KingCount() ? info.Kings().At(idx).Name : std::string());
}

}  // namespace ui::ScrollItem
