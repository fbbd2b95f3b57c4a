/*
 * Fills the skill menu's rows and answers the pointer. OpenPanel hands each row two callbacks and
 * its pair from GetSkill; SetSkill turns that pair into the flags isBan and banLook, which the
 * pointer handlers obey. A hover comes back to the panel through SetSkillInfo and a click through
 * OnSelectSkill, which closes the menu before passing the skill to the dispatcher.
 */
#include "battle/MagicPanel.h"

#include <string>

#include "battle/GeneralItem.h"
#include "battle/SkillHost.h"
#include "battle/WarScene.h"
#include "campaign/War.h"

namespace WarScene {

using campaign::War;
using campaign::WarSide;

void MagicMenuItem::Init11(Delegate1 select, Delegate1 info) {
  selectHandler = std::move(select);
  infoHandler = std::move(info);
}

void MagicMenuItem::SetSkill(int level, int skill) {
  mIdx = skill;
  const data::InfoBean::General* general = War::Instance().rightGeneral;
  const data::InfoBean::Magic* magic = skill == -1 ? nullptr : GeneralItem::MagicOf(skill);
  engine::ui::Text* text = textTmp.Get();
  if (!general || !magic || general->Level < level) {
    if (text) text->SetText("");
    // isBan stops the click and the recolouring; banLook also stops the hover information.
    isBan = banLook = true;
    return;
  }
  banLook = false;
  // Exactly enough MP is allowed: at a cost of 30, a general with 30 may cast and one with 29 gets
  // a grey row.
  isBan = general->MP < magic->MP;
  if (text) {
    text->SetText(magic->Name);
    text->SetColor(isBan ? kGrey : engine::Color::White());
  }
}

void MagicMenuItem::OnPointerEnter(engine::ui::PointerEvent&) {
  // A grey row must keep its colour, since leaving an allowed row paints it white.
  if (!isBan)
    if (auto* t = textTmp.Get()) t->SetColor(kRed);
  if (!banLook && infoHandler) infoHandler(mIdx);
}

void MagicMenuItem::OnPointerExit(engine::ui::PointerEvent&) {
  if (!isBan)
    if (auto* t = textTmp.Get()) t->SetColor(engine::Color::White());
}

void MagicMenuItem::OnPointerClick(engine::ui::PointerEvent& e) {
  if (e.button != engine::ui::PointerButton::Primary || isBan) return;
  if (selectHandler) selectHandler(mIdx);
}

std::vector<int> MagicPanel::GetSkill(int id) {
  const data::InfoBean::General* g = War::Instance().rightGeneral;
  // The range check keeps the index within the eight entries below; a row beyond them gets skill
  // -1 and so turns blank.
  if (!g || id < 0 || id >= kSlotCount) return {-1, -1};
  const std::vector<int>* slots[] = {&g->Skill1, &g->Skill2, &g->Skill3, &g->Skill4,
                                     &g->Skill5, &g->Skill6, &g->Skill7, &g->Skill8};
  const std::vector<int>& pair = *slots[id];
  if (pair.size() < 2) return {-1, -1};
  return {pair[0], pair[1]};
}

void MagicPanel::OpenPanel() {
  PanelBase::OpenPanel();
  for (engine::ui::Text* t : {targetTmp.Get(), mpTmp.Get(), damageTmp.Get()})
    if (t) t->SetText("");
  // The rows store the callbacks beyond this call, so these carry a handle and look the panel up
  // each time.
  engine::Handle<MagicPanel> self(this);
  for (size_t i = 0; i < magicMenuItemList.size(); ++i) {
    MagicMenuItem* row = magicMenuItemList[i].Get();
    if (!row) continue;
    row->Init11(
        [self](int idx) {
          if (auto* p = self.Get()) p->OnSelectSkill(idx);
        },
        [self](int idx) {
          if (auto* p = self.Get()) p->SetSkillInfo(idx);
        });
    std::vector<int> pair = GetSkill(static_cast<int>(i));
    row->SetSkill(pair[0], pair[1]);
  }
}

void MagicPanel::OnSelectSkill(int idx) {
  ClosePanel();
  WarSceneController* ctrl = sceneCtrl.Get();
  if (ctrl && ctrl->skillCtrl) ctrl->skillCtrl->SetSkill(WarSide::Right, idx);
}

void MagicPanel::SetSkillInfo(int idx) {
  const data::InfoBean::Magic* magic = GeneralItem::MagicOf(idx);
  // An unknown skill leaves the previous texts standing.
  if (!magic) return;
  if (auto* t = targetTmp.Get()) t->SetText(magic->Active);
  if (auto* t = mpTmp.Get()) t->SetText(std::to_string(magic->MP));
  if (auto* t = damageTmp.Get()) t->SetText(std::to_string(magic->Attack));
}

}  // namespace WarScene
