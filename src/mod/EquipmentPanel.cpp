// The editing container's equipment page: weapon, horse and item.
#include "mod/EquipmentPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

// Shows the three equipped items as pictures and names, and sends a tap on one to the container's
// pick list. Nothing is edited here: SetGeneral reads Weapon, Horse and Thing, and the tap hands a
// SelectType to OpenSelect. The builder has to fill the button handles before InitPanel binds
// them.
void EquipmentPanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  struct Slot {
    Button* button;
    Text* name;
    // A reference into the general, fine because the slots live no longer than this call.
    const std::string& item;
  };
  const Slot slots[] = {{weaponBtn.Get(), weapnTmp.Get(), g->Weapon},
                        {horseBtn.Get(), horseTmp.Get(), g->Horse},
                        {thingBtn.Get(), thingTmp.Get(), g->Thing}};
  for (const Slot& slot : slots) {
    if (slot.button)
      if (auto* jewel = slot.button->GetObject().GetBehaviour<ui::Loader::JewelLoader>()) jewel->SetJewel(slot.item);
    // An empty name means an empty slot: the text shows kNotSet, while the picture loader above
    // still gets the empty string, so a previous item's name isn't passed on.
    if (slot.name) slot.name->SetText(slot.item.empty() ? kNotSet : slot.item);
  }
}

void EquipmentPanel::InitPanel() {
  engine::Handle<EquipmentPanel> self(this);
  const std::pair<engine::Handle<Button>*, SelectType> buttons[] = {
      {&weaponBtn, SelectType::Weapon}, {&horseBtn, SelectType::Horse}, {&thingBtn, SelectType::Thing}};
  for (const auto& [button, type] : buttons) {
    // A plain copy for the lambda, since C++17 doesn't let a lambda capture a structured binding.
    SelectType t = type;
    if (Button* b = button->Get())
      b->onClick.AddListener([self, t] {
        EquipmentPanel* p = self.Get();
        GeneralPanel* owner = p ? p->generalPanel.Get() : nullptr;
        if (!owner || owner->HasPanelOpen()) return;
        Click();
        owner->OpenSelect(t);
      });
  }
}

EquipmentPanel* GeneralPanelKit::BuildEquipment(Object* parent, GeneralPanel& owner) {
  auto* equipment = TitledPage<EquipmentPanel>(parent, "EquipmentPanel", "装备");
  Object* page = &equipment->GetObject();
  const char* captions[] = {"武器", "坐骑", "道具"};
  // These arrays run in the same order as captions, so index i must mean the same slot in all
  // three.
  engine::Handle<Button>* buttons[] = {&equipment->weaponBtn, &equipment->horseBtn, &equipment->thingBtn};
  engine::Handle<Text>* names[] = {&equipment->weapnTmp, &equipment->horseTmp, &equipment->thingTmp};
  for (int i = 0; i < 3; ++i) {
    // Rows are 135 apart: y is 115, -20 and -155.
    const float y = 115.0f - 135.0f * static_cast<float>(i);
    Label(page, std::string("Caption") + std::to_string(i), {-160, y}, {80, 40}, captions[i], 24, kGold);
    Plain(page, std::string("Slot") + std::to_string(i), {-40, y}, {112, 112}, kFrame);
    Plain(page, std::string("SlotBack") + std::to_string(i), {-40, y}, {104, 104}, {0.05f, 0.05f, 0.08f, 1});
    Button* b = Widgets::CreateButton(page, std::string("Item") + std::to_string(i), {-40, y}, {104, 104}, "",
                                      {0.2f, 0.2f, 0.25f, 1});
    // SetGeneral looks for this loader on the button's own object; without it the slot would show
    // a name but no picture.
    b->GetObject().AddBehaviour<ui::Loader::JewelLoader>();
    *buttons[i] = b;
    *names[i] = Label(page, std::string("ItemName") + std::to_string(i), {120, y}, {180, 40}, "", 22);
  }
  equipment->generalPanel = &owner;
  return equipment;
}

}  // namespace ModScene
