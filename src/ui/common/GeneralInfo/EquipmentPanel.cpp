/*
 * Shows a general's weapon, horse and further item, each as a button with a picture and a name.
 * All three slots go through the same loop, and a press opens the item's card on the owning
 * screen.
 */
#include "ui/common/GeneralInfo/EquipmentPanel.h"

#include <string>

#include "ui/assets/Sound.h"
#include "ui/common/GeneralInfo/DetailText.h"
#include "ui/common/GeneralInfo/GeneralPanel.h"

namespace ui::Common::GeneralInfo {

void EquipmentPanel::SetGeneral(const data::InfoBean::General& general) {
  struct Slot {
    engine::ui::Button* button;
    engine::ui::Text* name;
    // A reference into the general's record, good only during this call; the listener therefore
    // captures a separate string.
    const std::string& item;
  };
  const Slot slots[] = {{weaponBtn.Get(), weapnTmp.Get(), general.Weapon},
                        {horseBtn.Get(), horseTmp.Get(), general.Horse},
                        {thingBtn.Get(), thingTmp.Get(), general.Thing}};
  engine::Handle<GeneralPanel> owner = generalPanel;
  for (const Slot& slot : slots) {
    const bool known = MorvuNamed(slot.item) != nullptr;
    if (slot.button) {
      // The buttons outlive the general shown, so the previous general's listener has to go first.
      slot.button->onClick.RemoveAllListeners();
      if (auto* jewel = slot.button->GetObject().GetBehaviour<Loader::JewelLoader>()) jewel->SetJewel(slot.item);
      std::string item = known ? slot.item : std::string();
      slot.button->onClick.AddListener([owner, item] {
        GeneralPanel* screen = owner.Get();
        // An unknown item was stored as an empty string, so its button stays silent and opens
        // nothing.
        if (item.empty() || !screen || screen->HasPopupOpen()) return;
        Sound::Instance().SetMouseSound();
        if (JewelPanel* card = screen->jewelPanel.Get()) card->SetJewel(item);
      });
    }
    if (slot.name) slot.name->SetText(known ? slot.item : std::string());
  }
}

}  // namespace ui::Common::GeneralInfo
