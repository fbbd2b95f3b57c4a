// One row of the pick-list pop-up.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mod/ModGeneralPanel.h"

namespace ScrollItem {

// The listener reads lIdx at click time, so it reports the index SetItem1Str gave the row last,
// not the one it had when bound. The handle makes a click on a destroyed row do nothing.
void ModSelectScrollItem::Init1(const Delegate1& handler) {
  auto* b = button.Get<engine::ui::Button>(GetObject());
  if (!b) return;
  engine::Handle<ModSelectScrollItem> self(this);
  b->onClick.AddListener([self, handler] {
    if (ModSelectScrollItem* row = self.Get()) handler(row->lIdx);
  });
}

void ModSelectScrollItem::SetItem1Str(int idx, const std::string& data) {
  lIdx = idx;
  if (auto* t = textTmp.Get<engine::ui::Text>(GetObject())) t->SetText(data);
}

std::string ModSelectScrollItem::text() const {
  auto* t = textTmp.Get<engine::ui::Text>(GetObject());
  return t ? t->text() : std::string();
}

}  // namespace ScrollItem
