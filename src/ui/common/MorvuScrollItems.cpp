#include "ui/common/MorvuScrollItems.h"

#include <string>

#include "campaign/Controller.h"
#include "campaign/MorvuRules.h"
#include "data/Info.h"
#include "ui/common/MorvuPanel.h"
#include "ui/hub/Misc.h"

namespace ui::ScrollItem {
namespace {

using engine::ui::PointerButton;
using engine::ui::Text;

void Show(const engine::Object& row, const engine::ui::PartRef& part, const std::string& text) {
  if (Text* t = part.Get<Text>(row)) t->SetText(text);
}

void Tint(const engine::Object& row, const engine::ui::PartRef& part, engine::Color color) {
  if (Text* t = part.Get<Text>(row)) t->SetColor(color);
}

}  // namespace

// ---- General row ----

void MorvuGeneralScrollItem::SetItem1(int idx) {
  gIdx = idx;
  data::Info& info = data::Info::Instance();
  const engine::Object& row = GetObject();
  if (idx < 0 || idx >= info.GeneralCount()) {
    for (const engine::ui::PartRef* part : {&nameTmp, &levelTmp, &strTmp, &intTmp, &weaponTmp, &horseTmp, &thingTmp})
      Show(row, *part, "");
  } else {
    const data::InfoBean::General& g = info.Generals().At(idx);
    Show(row, nameTmp, campaign::Controller::AddTextLength(g.Name));
    Show(row, levelTmp, std::to_string(g.Level));
    Show(row, strTmp, std::to_string(g.STR()));
    Show(row, intTmp, std::to_string(g.INT()));
    Show(row, weaponTmp, g.Weapon);
    Show(row, horseTmp, g.Horse);
    Show(row, thingTmp, g.Thing);
  }
  SetColor();
}

void MorvuGeneralScrollItem::Paint(engine::Color color) {
  const engine::Object& row = GetObject();
  for (const engine::ui::PartRef* part : {&nameTmp, &levelTmp, &strTmp, &intTmp, &weaponTmp, &horseTmp, &thingTmp})
    Tint(row, *part, color);
}

void MorvuGeneralScrollItem::SetColor() {
  const Common::MorvuPanel* panel = morvuPanel.Get();
  Paint(panel && gIdx >= 0 && gIdx == panel->currentSelect ? kRowYellow : kRowWhite);
}

void MorvuGeneralScrollItem::OnPointerEnter(engine::ui::PointerEvent&) { Paint(kRowRed); }

void MorvuGeneralScrollItem::OnPointerExit(engine::ui::PointerEvent&) { SetColor(); }

void MorvuGeneralScrollItem::OnPointerClick(engine::ui::PointerEvent& e) {
  if (e.button == PointerButton::Primary) {
    engine::Handle<MorvuGeneralScrollItem> self(this);
    if (selectHandler) selectHandler(gIdx);
    if (MorvuGeneralScrollItem* row = self.Get()) row->SetColor();
  } else if (e.button == PointerButton::Secondary) {
    Misc* misc = Misc::Instance();
    GeneralScreen* details = misc ? misc->generalPanel.Get() : nullptr;
    if (details && !details->IsInfoOpen() && gIdx >= 0 && gIdx < data::Info::Instance().GeneralCount())
      details->OpenPanel(gIdx);
  }
}

// ---- Item row ----

void MorvuScrollItem::Init1Bool1(const Delegate1Bool& handler, const Delegate1& handle1) {
  selectHandler = handler;
  SetInfo = handle1;
}

void MorvuScrollItem::SetItem2Bool(int idx, int num, bool isDischarge) {
  data::Info& info = data::Info::Instance();
  const Common::MorvuPanel* panel = morvuPanel.Get();
  const int selected = panel ? panel->currentSelect : -1;
  general = selected >= 0 && selected < info.GeneralCount() ? info.Generals().At(selected) : data::InfoBean::General{};
  sIdx = idx;
  disCharge = isDischarge;
  const engine::Object& row = GetObject();
  if (disCharge) {
    morvu.reset();
    canUse = false;
    Show(row, nameTmp, general.Thing.empty() ? "" : "卸下物品");
    Show(row, numTmp, "");
    Paint(kRowWhite);
    // Special generals keep what they wear.
    if (general.Boss == 2) {
      disCharge = false;
      Show(row, nameTmp, "");
      Paint(kRowGrey);
    }
    return;
  }
  const data::InfoBean::Morvu* item = campaign::FindItem(idx);
  if (item) {
    morvu = *item;
  } else {
    morvu.reset();
  }
  Show(row, nameTmp, item ? item->Name : std::string());
  Show(row, numTmp, std::to_string(num));
  canUse = item && campaign::Controller::Instance().CanUse(general, *item);
  if (item && general.Boss == 2 && data::InfoBean::EquipmentSlotOf(item->Type)) canUse = false;
  Paint(canUse ? kRowWhite : kRowGrey);
}

void MorvuScrollItem::Paint(engine::Color color) {
  Tint(GetObject(), nameTmp, color);
  Tint(GetObject(), numTmp, color);
}

void MorvuScrollItem::OnPointerEnter(engine::ui::PointerEvent&) {
  if (Lively()) Paint(kRowRed);
  if (!disCharge && SetInfo) SetInfo(sIdx);
}

void MorvuScrollItem::OnPointerExit(engine::ui::PointerEvent&) {
  if (Lively()) Paint(kRowWhite);
}

void MorvuScrollItem::OnPointerClick(engine::ui::PointerEvent& e) {
  if (e.button != PointerButton::Primary) return;
  if (morvu && !canUse) return;
  if (selectHandler) selectHandler(sIdx, disCharge);
}

}  // namespace ui::ScrollItem
