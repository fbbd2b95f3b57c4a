/*
 * Turns a general's record into the texts of the info page and binds its buttons. Texts makes the
 * strings without touching a widget, SetGeneral puts them into the labels, and ShownTexts reads
 * the labels back, all three in the same order. The listeners hold a handle to the screen and ask
 * it on every press whether a pop-up is open, so they follow its state at that moment.
 */
#include "ui/common/GeneralInfo/InfoPanel.h"

#include <string>
#include <vector>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "ui/assets/Sound.h"
#include "ui/common/GeneralInfo/DetailText.h"
#include "ui/common/GeneralInfo/GeneralPanel.h"

namespace ui::Common::GeneralInfo {
namespace {

constexpr const char* kNone = "---";

std::string CityText(const std::string& city) {
  if (city.empty()) return kNone;
  // Two lookups can fail, the key in cityIdx and the index in the city table, and both end in the
  // same placeholder.
  const int* idx = data::Info::Instance().cityIdx.Find(city);
  const data::InfoBean::City* record = idx ? CityAt(*idx) : nullptr;
  if (!record) return kNone;
  return record->Name + (record->Type == 1 ? "城" : "关");
}

std::string ClassText(int cls) {
  switch (cls) {
    case 0: return "武将";
    case 1: return "文官";
    case 2: return "全能";
    default: return kNone;
  }
}

std::string PassiveText(int number) {
  // Passive skills are numbered from 1 and the table from 0, so number 1 reads entry 0, and 0 or
  // less means none.
  const data::InfoBean::Magic* magic = number >= 1 ? MagicAt(number - 1) : nullptr;
  return magic ? magic->Name : kNone;
}

// Takes long long so that sums made by the caller fit.
std::string Ratio(long long a, long long b) { return std::to_string(a) + "/" + std::to_string(b); }

}  // namespace

std::vector<std::string> InfoPanel::Texts(const data::InfoBean::General& g) {
  data::Info& info = data::Info::Instance();
  const campaign::Controller& controller = campaign::Controller::Instance();
  // The order is a contract with the field lists in SetGeneral and ShownTexts: a new value has to
  // go in at the same place in all three, or the texts land in the wrong labels. A general listed
  // in kingIdx is a ruler himself and shows no loyalty. Sums are widened before adding, so two
  // large ints cannot overflow; 300 soldiers and 200 knights show as 500.
  return {
      campaign::Controller::AddTextLength(g.Name),
      g.King.empty() ? kNone : g.King,
      std::to_string(g.Level),
      info.kingIdx.Contains(g.Name) ? kNone : std::to_string(g.Loyal),
      std::to_string(g.Tire),
      CityText(g.City),
      std::to_string(g.Win) + "胜  " + std::to_string(g.Lose) + "败",
      std::to_string(static_cast<long long>(g.BaseSTR) + g.AddSTR),
      std::to_string(static_cast<long long>(g.BaseINT) + g.AddINT),
      std::to_string(g.Spirit),
      Ratio(g.EXP, controller.GetNextExp(g.Level)),
      g.Sex == 0 ? "男" : "女",
      ClassText(g.Class),
      Ratio(g.HP, g.HPMax),
      Ratio(g.MP, g.MPMax),
      Ratio(static_cast<long long>(g.SoldierCur) + g.KnightCur, static_cast<long long>(g.SoldierMax) + g.KnightMax),
      PassiveText(g.PassiveSkill),
  };
}

std::vector<std::string> InfoPanel::ShownTexts() const {
  std::vector<std::string> out;
  // A label that is gone gives an empty string, which keeps the later entries at their places.
  for (const auto* t : {&nameTmp, &kingTmp, &levelTmp, &loyaltyTmp, &tireTmp, &cityTmp, &winTmp, &strTmp, &intTmp,
                        &spiritTmp, &expTmp, &sexTmp, &typeTmp, &healthTmp, &manaTmp, &soldierTmp, &passiveSkillTmp})
    out.push_back(t->Get() ? t->Get()->text() : "");
  return out;
}

void InfoPanel::SetGeneral(int idx, const data::InfoBean::General& g) {
  gIdx = idx;
  general = g;
  if (Loader::FaceLoader* face = faceLoader.Get()) face->SetGeneral(idx);
  std::vector<std::string> texts = Texts(g);
  engine::Handle<engine::ui::Text>* fields[] = {&nameTmp, &kingTmp,   &levelTmp, &loyaltyTmp, &tireTmp,        &cityTmp,
                                                &winTmp,  &strTmp,    &intTmp,   &spiritTmp,  &expTmp,         &sexTmp,
                                                &typeTmp, &healthTmp, &manaTmp,  &soldierTmp, &passiveSkillTmp};
  for (size_t i = 0; i < texts.size(); ++i)
    if (engine::ui::Text* t = fields[i]->Get()) t->SetText(texts[i]);

  engine::Handle<GeneralPanel> owner = generalPanel;
  if (engine::ui::Button* special = specialBtn.Get()) {
    // SetGeneral runs again for every general shown, so the old listener has to go, or one press
    // would also act for the general before.
    special->onClick.RemoveAllListeners();
    // The record is captured by value, so the button keeps showing this general even after the
    // caller's record is gone.
    special->onClick.AddListener([owner, g] {
      GeneralPanel* screen = owner.Get();
      if (!screen || screen->HasPopupOpen()) return;
      Sound::Instance().SetMouseSound();
      if (SpecialPanel* page = screen->specialPanel.Get()) {
        page->SetGeneral(g);
        page->OpenPanel();
      }
    });
  }
  if (engine::ui::Button* bio = bioBtn.Get()) {
    bio->onClick.RemoveAllListeners();
    // The biography needs only the index.
    bio->onClick.AddListener([owner, idx] {
      GeneralPanel* screen = owner.Get();
      if (!screen || screen->HasPopupOpen()) return;
      Sound::Instance().SetMouseSound();
      if (BiographyPanel* page = screen->biographyPanel.Get()) page->OpenPanel(idx);
    });
  }
}

void InfoPanel::SetButton(ScrollItemBase::Delegate last, ScrollItemBase::Delegate next) {
  engine::Handle<GeneralPanel> owner = generalPanel;
  auto bind = [&owner](engine::ui::Button* button, ScrollItemBase::Delegate action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // The button is shown or hidden before the null check, so passing null also hides one that was
    // in use, with its old listener already removed.
    button->GetObject().SetActive(action != nullptr);
    if (!action) return;
    // The action is moved into the listener, which owns it from then on.
    button->onClick.AddListener([owner, action = std::move(action)] {
      GeneralPanel* screen = owner.Get();
      if (!screen || screen->HasPopupOpen()) return;
      Sound::Instance().SetMouseSound();
      action();
    });
  };
  bind(lastBtn.Get(), std::move(last));
  bind(nextBtn.Get(), std::move(next));
}

}  // namespace ui::Common::GeneralInfo
