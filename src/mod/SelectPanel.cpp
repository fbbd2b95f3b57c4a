// The pick-list pop-up: cities, items, skills and the other choices of a field.
#include "mod/SelectPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

// Free means without a king both in the game data and in the edited city list. The lists are
// matched by name, and a city missing from the edited one counts as not free.
bool SelectPanel::IsFreeCity(int cityIdx) {
  data::Info& info = data::Info::Instance();
  if (cityIdx < 0 || cityIdx >= info.CityCount()) return false;
  const data::InfoBean::City& city = info.GetCityInfo(cityIdx);
  if (!city.King.empty()) return false;
  for (const data::InfoBean::City& c : EditState::Instance().cityList)
    if (c.Name == city.Name) return c.King.empty();
  return false;
}

// Levels 1 to 3 pick a grade, so level 2 appends " (中)"; any other level leaves the name bare.
std::string SelectPanel::WiseRow(const std::string& name, int wiseLevel) {
  static const char* const kGrades[] = {"初", "中", "高"};
  if (wiseLevel < 1 || wiseLevel > 3) return name;
  return name + " (" + kGrades[wiseLevel - 1] + ")";
}

std::string SelectPanel::title() const {
  const Text* t = titleTmp.Get();
  return t ? t->text() : std::string();
}

// Rebuilds the rows for the field the owner is editing. OnSelect turns a row's index back into a
// value, so the order and completeness of most lists here are part of the stored data.
void SelectPanel::SetList() {
  GeneralPanel* owner = generalPanel.Get();
  SelectType type = owner ? owner->selectType : SelectType::Type;
  data::Info& info = data::Info::Instance();
  stringList.clear();
  std::string heading;
  // Skips banned items and other types, so a row's index is not the item's index; OnSelect
  // therefore stores these by name.
  auto items = [&](const char* itemType) {
    for (int i = 0; i < info.MorvuCount(); ++i) {
      const data::InfoBean::Morvu& item = info.GetMorvuInfo(i);
      if (item.Type == itemType && std::find(equipmentBan.begin(), equipmentBan.end(), item.Name) == equipmentBan.end())
        stringList.push_back(item.Name);
    }
  };
  switch (type) {
    case SelectType::Type:
      heading = "选择类型";
      // The position is what gets stored: OnSelect writes 0, 1 or 2 to Class.
      stringList = {"武将", "文官", "全能"};
      break;
    case SelectType::Level:
      heading = "选择等级";
      // Row 0 is level 1, which is why OnSelect adds one.
      for (int i = 1; i <= 50; ++i) stringList.push_back(std::to_string(i));
      break;
    case SelectType::City:
      heading = "选择城市";
      // Cities are tagged but not left out, so a row's index stays the city's index.
      for (int i = 0; i < info.CityCount(); ++i)
        stringList.push_back(info.GetCityInfo(i).Name + (IsFreeCity(i) ? cityTag : std::string()));
      break;
    case SelectType::Sex:
      heading = "选择性别";
      stringList = {"男", "女"};
      break;
    // Both kinds choose from the same table and differ in the heading and in the field OnSelect
    // writes.
    case SelectType::PassiveSkill:
    case SelectType::Magic:
      heading = type == SelectType::Magic ? "选择武将技" : "选择必杀技";
      for (int i = 0; i < info.MagicCount(); ++i) stringList.push_back(info.GetMagicInfo(i).Name);
      break;
    case SelectType::Weapon:
      heading = "选择武器";
      items("JEWEL_WEAPON");
      break;
    case SelectType::Horse:
      heading = "选择马匹";
      items("JEWEL_HORSE");
      break;
    case SelectType::Thing:
      heading = "选择物品";
      items("JEWEL_THING");
      break;
    case SelectType::Wise:
      heading = "选择军师技";
      for (int i = 0; i < info.WiseCount(); ++i)
        stringList.push_back(WiseRow(info.GetWiseInfo(i).Name, info.GetWiseInfo(i).WiseLevel));
      break;
    case SelectType::Special: {
      heading = "选择特技";
      const std::vector<std::string>& names = info.Message2().ProbabilityName;
      // Stops at the shorter of the two tables, so each row has a value in kSpecialValues for
      // OnSelect to read.
      for (size_t i = 0; i < names.size() && i < std::size(kSpecialValues); ++i) stringList.push_back(names[i]);
      break;
    }
  }
  SetText(titleTmp, heading);
}

// The list is rebuilt first, so the panel opens on the choices for the present selectType and not
// the previous one.
void SelectPanel::OpenPanel() {
  SetList();
  PanelBase::OpenPanel();
}

void SelectPanel::InitPanel() {
  if (engine::ui::ListView* list = scrollViewVU.Get()) list->Init(this, static_cast<int>(stringList.size()));
}

void SelectPanel::RefreshPanel() {
  RefreshScrollView();
  if (engine::ui::ListView* list = scrollViewVU.Get()) list->ScrollTo(0);
}

// Leaves the scroll position alone; RefreshPanel adds the jump to the top.
void SelectPanel::RefreshScrollView() {
  if (engine::ui::ListView* list = scrollViewVU.Get()) {
    list->SetCount(static_cast<int>(stringList.size()));
    list->RefreshShown();
  }
}

void SelectPanel::ProvideData(engine::Object& row, int index) {
  engine::Handle<SelectPanel> self(this);
  ProvideRow(
      row, index, static_cast<int>(stringList.size()),
      [self](ui::ScrollItemBase& item) {
        item.Init1([self](int idx) {
          if (SelectPanel* p = self.Get()) p->OnSelect(idx);
        });
      },
      [this, index](ui::ScrollItemBase& item) { item.SetItem1Str(index, stringList[static_cast<size_t>(index)]); });
}

// Here idx counts from 1, as the slots store it. The first number of a slot is the property, and
// an empty slot matches nothing.
bool SelectPanel::HasSpecial(int idx) const {
  const General* g = Current();
  if (!g) return false;
  for (int i = 0; i < 3; ++i) {
    const std::vector<int>& slot = g->HidePropertiesSlot(i + 1);
    if (!slot.empty() && slot[0] == idx) return true;
  }
  return false;
}

// Writes the choice into the current general, then closes the list and refreshes the owner.
// Numbers are stored from 1 for skills and properties but from 0 for Class and Sex.
void SelectPanel::OnSelect(int idx) {
  GeneralPanel* owner = generalPanel.Get();
  General* g = Current();
  if (!owner || !g || idx < 0 || idx >= static_cast<int>(stringList.size())) return;
  Click();
  const std::string row = stringList[static_cast<size_t>(idx)];
  switch (owner->selectType) {
    case SelectType::Type: g->Class = idx; break;
    case SelectType::Level: {
      const int level = idx + 1;
      g->Level = level;
      g->EXP = campaign::Controller::Instance().GetNextExp(idx);
      // Soldiers fill up first and knights take the rest: level 15 gives 75 and 0, level 20 gives
      // 100 and 0, level 30 gives 100 and 50, and from level 40 both stay at 100.
      g->SoldierMax = g->SoldierCur = std::min(5 * level, 100);
      g->KnightMax = g->KnightCur = std::clamp(5 * level - 100, 0, 100);
      break;
    }
    case SelectType::City: {
      std::string name = row;
      // Removes the mark SetList added, so that the plain name is stored. The length test comes
      // first because the subtraction would wrap on a shorter name.
      if (name.size() >= cityTag.size() && name.compare(name.size() - cityTag.size(), cityTag.size(), cityTag) == 0)
        name.resize(name.size() - cityTag.size());
      g->City = name;
      // Taking a city without a king makes the general its king.
      if (IsFreeCity(idx)) g->IsKing = true;
      break;
    }
    case SelectType::Sex: g->Sex = idx; break;
    case SelectType::PassiveSkill: g->PassiveSkill = idx + 1; break;
    case SelectType::Weapon: g->Weapon = row; break;
    case SelectType::Horse: g->Horse = row; break;
    case SelectType::Thing: g->Thing = row; break;
    case SelectType::Magic: {
      // The clamp keeps s inside 0 to 7 for the level table, while the slots themselves are
      // numbered from 1.
      const int s = std::clamp(owner->magicSort, 0, 7);
      g->SkillSlot(s + 1) = {kSkillSlotLevels[s], idx + 1};
      break;
    }
    case SelectType::Wise: {
      const int s = std::clamp(owner->wiseSort, 0, 7);
      g->WiseSkillSlot(s + 1) = {kWiseSlotLevels[s], idx + 1};
      break;
    }
    case SelectType::Special: {
      const int n = idx + 1;
      // A property already held in one of the three slots is refused by returning early, so the
      // list stays open for another pick.
      if (HasSpecial(n)) return;
      g->Probability = probability;
      g->HidePropertiesSlot(std::clamp(owner->specialSort, 0, 2) + 1) = {n, kSpecialValues[idx]};
      break;
    }
  }
  // The general is fully written by now, so the refreshed pages and the confirm check see the new
  // value.
  ClosePanel();
  owner->RefreshPages();
  owner->CheckSureBtn();
}

SelectPanel* GeneralPanelKit::BuildSelect(Object* parent, GeneralPanel& owner) {
  Object* pop = Framed(parent, "SelectPanel", {0, 0}, {420, 560});
  auto* select = parent->AddBehaviour<SelectPanel>();
  select->titleTmp = Label(pop, "Title", {0, 248}, {380, 40}, "", 26, kGold);
  engine::ui::ListView* view = Widgets::CreateListView(pop, "List", {0, -20}, {380, 480}, 44);
  view->SetSpacing(4);
  Object* row = view->rowTemplate();
  row->AddBehaviour<ScrollItem::ModSelectScrollItem>();
  // The name must stay "Button", as ModSelectScrollItem finds its button and text by that path.
  Widgets::CreateButton(row, "Button", {}, {360, 42}, "", {0.15f, 0.2f, 0.32f, 0.95f});
  select->scrollViewVU = view;
  select->generalPanel = &owner;
  return select;
}

}  // namespace ModScene
