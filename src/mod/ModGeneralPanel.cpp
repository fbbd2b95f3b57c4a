#include "mod/ModGeneralPanel.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/ModFile.h"
#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "mod/ModEditState.h"
#include "mod/ModScene.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/JewelLoader.h"
#include "ui/assets/Sound.h"
#include "ui/common/GeneralInfo/DetailText.h"
#include "ui/hub/Misc.h"

namespace ModScene {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Text;
using engine::ui::Widgets;
using General = data::InfoBean::General;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kButton{0.45f, 0.25f, 0.2f, 1};
constexpr Color kField{0.16f, 0.2f, 0.3f, 1};
constexpr Color kInner{0.1f, 0.12f, 0.2f, 1};
constexpr const char* kNotSet = "未设置";
// The place the right-hand pages share.
constexpr Vec2 kPagePos{385, -45};
constexpr Vec2 kPageSize{430, 470};

void Click() { ui::Sound::Instance().SetMouseSound(); }

General* Current() { return EditState::Instance().currentGeneral(); }

engine::ui::Image* Plain(Object* parent, std::string name, Vec2 position, Vec2 size, Color color) {
  engine::ui::Image* image = Widgets::CreatePanel(parent, std::move(name), position, size, color);
  image->SetRaycastTarget(false);
  return image;
}

Text* Label(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
            Color color = Color::White(), Text::Alignment alignment = Text::Alignment::MiddleCenter) {
  Text* t = Widgets::CreateText(parent, std::move(name), position, size, std::move(text), fontSize, color, alignment);
  t->SetRaycastTarget(false);
  return t;
}

Object* Framed(Object* parent, const char* name, Vec2 position, Vec2 size) {
  Object* panel = &Widgets::CreateRect(parent, name, position, size)->GetObject();
  Plain(panel, "Border", {}, size, kFrame);
  engine::ui::Image* inner = Plain(panel, "Background", {}, {size.x - 8, size.y - 8}, kInner);
  if (ui::Misc* misc = ui::Misc::Instance()) misc->SetUiTexBg(*inner);
  return panel;
}

Text* ButtonText(Button* button) {
  Object* label = button ? button->GetObject().Find("Text") : nullptr;
  return label ? label->GetBehaviour<Text>() : nullptr;
}

// Wires a button to a member of a panel that may be gone by the time of the click.
template <class Panel>
void Bind(engine::Handle<Button>& button, Panel& panel, void (Panel::*member)()) {
  if (!button.Get()) return;
  engine::Handle<Panel> self(&panel);
  button->onClick.AddListener([self, member] {
    if (Panel* p = self.Get()) (p->*member)();
  });
}

void SetText(const engine::Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

const data::InfoBean::Morvu* ItemNamed(const std::string& name) {
  data::Info& info = data::Info::Instance();
  const int* idx = name.empty() ? nullptr : info.morvuIdx.Find(name);
  return idx && *idx >= 0 && *idx < info.MorvuCount() ? &info.GetMorvuInfo(*idx) : nullptr;
}

void ShowFirstWait(engine::ui::Image* layer, const ui::FrameList& wait) {
  if (layer && !wait.empty()) {
    layer->SetSprite(wait.front());
    layer->SetColor(Color::White());
  }
}

void Hide(engine::ui::Image* layer) {
  if (!layer) return;
  layer->SetSprite(nullptr);
  layer->SetColor({1, 1, 1, 0});
}

}  // namespace

// ---- info page

std::string InfoPanel::ClassText(int cls) {
  static const char* const kClasses[] = {"武将", "文官", "全能"};
  return cls >= 0 && cls < 3 ? kClasses[cls] : "---";
}

std::string InfoPanel::RulerText(const General& general) {
  if (general.City == kNotSet || general.City.empty()) return "---";
  data::Info& info = data::Info::Instance();
  const int* idx = info.cityIdx.Find(general.City);
  if (!idx || *idx < 0 || *idx >= info.CityCount()) return "---";
  return info.GetCityInfo(*idx).King;
}

std::string InfoPanel::LoyaltyText(const General& general) {
  return data::Info::Instance().kingIdx.Contains(general.Name) ? "---" : std::to_string(general.Loyal);
}

std::string InfoPanel::PassiveSkillText(int passiveSkill) {
  data::Info& info = data::Info::Instance();
  if (passiveSkill < 1 || passiveSkill > info.MagicCount()) return kNotSet;
  return info.GetMagicInfo(passiveSkill - 1).Name;
}

void InfoPanel::OpenPanel() {
  EditState& state = EditState::Instance();
  if (ui::Loader::FaceLoader* face = faceLoader.Get()) {
    if (state.facePicture)
      face->SetFace(engine::Sprite::FromImage(*state.facePicture, "picked portrait"));
    else
      face->SetFace(state.time, Current() ? Current()->Face : std::string());
  }
  SetGeneral();
  PanelBase::OpenPanel();
}

void InfoPanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  SetText(nameTmp, campaign::Controller::AddTextLength(g->Name));
  SetText(typeTmp, ClassText(g->Class));
  SetText(kingTmp, RulerText(*g));
  SetText(levelTmp, std::to_string(g->Level));
  SetText(loyaltyTmp, LoyaltyText(*g));
  SetText(tireTmp, std::to_string(g->Tire));
  SetText(cityTmp, g->City);
  SetText(passiveSkillTmp, PassiveSkillText(g->PassiveSkill));
  SetText(strTmp, std::to_string(static_cast<long long>(g->BaseSTR) + g->AddSTR));
  SetText(intTmp, std::to_string(static_cast<long long>(g->BaseINT) + g->AddINT));
  SetText(spiritTmp, std::to_string(g->Spirit));
  SetText(expTmp, std::to_string(g->EXP));
  SetText(sexTmp, g->Sex != 0 ? "女" : "男");
  SetText(healthTmp, std::to_string(g->HPMax));
  SetText(manaTmp, std::to_string(g->MPMax));
  SetText(soldierTmp, std::to_string(static_cast<long long>(g->SoldierMax) + g->KnightMax));
  if (GeneralPanel* owner = generalPanel.Get())
    if (BiographyPanel* bio = owner->biographyPanel.Get()) bio->SetGeneral();
}

void InfoPanel::SetPicture(engine::Image picture) {
  EditState& state = EditState::Instance();
  state.facePicture = std::move(picture);
  state.faceChange = true;
  if (ui::Loader::FaceLoader* face = faceLoader.Get())
    face->SetFace(engine::Sprite::FromImage(*state.facePicture, "picked portrait"));
  if (GeneralPanel* owner = generalPanel.Get()) owner->CheckSureBtn();
}

void InfoPanel::InitPanel() {
  engine::Handle<InfoPanel> self(this);
  auto guarded = [self](auto action) {
    return [self, action] {
      InfoPanel* p = self.Get();
      GeneralPanel* owner = p ? p->generalPanel.Get() : nullptr;
      if (!owner || owner->HasPanelOpen()) return;
      Click();
      action(*p, *owner);
    };
  };
  Bind(faceBtn, *this, &InfoPanel::OnFace);
  struct Entry {
    engine::Handle<Button>* button;
    InputType type;
  };
  for (Entry e : {Entry{&nameBtn, InputType::Name}, Entry{&strBtn, InputType::Str}, Entry{&intBtn, InputType::Int},
                  Entry{&healthBtn, InputType::Health}, Entry{&manaBtn, InputType::Mana}}) {
    InputType type = e.type;
    if (Button* b = e.button->Get())
      b->onClick.AddListener(guarded([type](InfoPanel&, GeneralPanel& owner) { owner.OpenInput(type); }));
  }
  struct Pick {
    engine::Handle<Button>* button;
    SelectType type;
  };
  for (Pick e :
       {Pick{&typeBtn_, SelectType::Type}, Pick{&levelBtn, SelectType::Level}, Pick{&cityBtn, SelectType::City},
        Pick{&sexBtn, SelectType::Sex}, Pick{&passiveSkillBtn, SelectType::PassiveSkill}}) {
    SelectType type = e.type;
    if (Button* b = e.button->Get())
      b->onClick.AddListener(guarded([type](InfoPanel&, GeneralPanel& owner) { owner.OpenSelect(type); }));
  }
  if (Button* b = specialBtn.Get())
    b->onClick.AddListener(guarded([](InfoPanel&, GeneralPanel& owner) { owner.OpenSpecial(); }));
  if (Button* b = bioBtn.Get())
    b->onClick.AddListener(guarded([](InfoPanel&, GeneralPanel& owner) { owner.OpenBiography(); }));
  if (Button* b = typeBtn.Get())
    b->onClick.AddListener(guarded([](InfoPanel&, GeneralPanel& owner) { owner.OpenType(); }));
  Bind(sureBtn, *this, &InfoPanel::OnSure);
}

void InfoPanel::OnFace() {
  GeneralPanel* owner = generalPanel.Get();
  if (!owner || owner->HasPanelOpen()) return;
  Click();
  PictureBrowser* browser = owner->pictureBrowser.Get();
  if (!browser) return;
  engine::Handle<InfoPanel> self(this);
  browser->onChoose = [self](engine::Image picture) {
    if (InfoPanel* p = self.Get()) p->SetPicture(std::move(picture));
  };
  browser->Browse();
}

void InfoPanel::OnSure() {
  GeneralPanel* owner = generalPanel.Get();
  if (!owner || owner->HasPanelOpen()) return;
  Click();
  owner->Save();
}

// ---- equipment page

void EquipmentPanel::OpenPanel() {
  SetGeneral();
  PanelBase::OpenPanel();
}

void EquipmentPanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  struct Slot {
    Button* button;
    Text* name;
    const std::string& item;
  };
  const Slot slots[] = {{weaponBtn.Get(), weapnTmp.Get(), g->Weapon},
                        {horseBtn.Get(), horseTmp.Get(), g->Horse},
                        {thingBtn.Get(), thingTmp.Get(), g->Thing}};
  for (const Slot& slot : slots) {
    if (slot.button)
      if (auto* jewel = slot.button->GetObject().GetBehaviour<ui::Loader::JewelLoader>()) jewel->SetJewel(slot.item);
    if (slot.name) slot.name->SetText(slot.item.empty() ? kNotSet : slot.item);
  }
}

void EquipmentPanel::InitPanel() {
  engine::Handle<EquipmentPanel> self(this);
  const std::pair<engine::Handle<Button>*, SelectType> buttons[] = {
      {&weaponBtn, SelectType::Weapon}, {&horseBtn, SelectType::Horse}, {&thingBtn, SelectType::Thing}};
  for (const auto& [button, type] : buttons) {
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

// ---- text and number entry

std::string InputPanel::TitleOf(InputType type) {
  switch (type) {
    case InputType::Name: return "输入姓名";
    case InputType::Str: return "输入武力";
    case InputType::Int: return "输入智力";
    case InputType::Health: return "输入体力";
    case InputType::Mana: return "输入技力";
  }
  return {};
}

std::string InputPanel::NameRefusal(const std::string& name) {
  if (!data::ModFile::IsPlainFileName(name)) return kBadName;
  data::Info& info = data::Info::Instance();
  for (int i = 0; i < info.GeneralCount(); ++i)
    if (info.GetGeneralInfo(i).Name == name) return kTakenName;
  for (const General& g : EditState::Instance().generalList)
    if (g.Name == name) return kTakenName;
  return {};
}

int InputPanel::ReadNumber(const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (std::from_chars(begin, end, value).ec != std::errc()) return 0;
  return value;
}

void InputPanel::OpenPanel() {
  GeneralPanel* owner = generalPanel.Get();
  InputType type = owner ? owner->inputType : InputType::Name;
  if (engine::ui::InputField* field = textIpf.Get()) {
    field->SetTextWithoutNotify("");
    const bool name = type == InputType::Name;
    field->SetContentType(name ? engine::ui::InputField::ContentType::Standard
                               : engine::ui::InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(name ? kNameLimit : kNumberLimit);
  }
  SetText(titleTmp, TitleOf(type));
  PanelBase::OpenPanel();
  if (engine::ui::InputField* field = textIpf.Get()) field->ActivateInputField();
}

void InputPanel::InitPanel() {
  Bind(sureBtn, *this, &InputPanel::OnSure);
  Bind(cancelBtn, *this, &InputPanel::OnCancel);
}

void InputPanel::OnSure() {
  engine::ui::InputField* field = textIpf.Get();
  GeneralPanel* owner = generalPanel.Get();
  General* g = Current();
  if (!field || !owner || !g || field->text().empty()) return;
  Click();
  const std::string& text = field->text();
  switch (owner->inputType) {
    case InputType::Name:
      if (std::string why = NameRefusal(text); !why.empty()) {
        SetText(titleTmp, why);
        return;
      }
      g->Name = text;
      break;
    case InputType::Str: g->BaseSTR = ReadNumber(text); break;
    case InputType::Int: g->BaseINT = ReadNumber(text); break;
    case InputType::Health: g->HPMax = g->HP = ReadNumber(text); break;
    case InputType::Mana: g->MPMax = g->MP = ReadNumber(text); break;
  }
  field->DeactivateInputField();
  ClosePanel();
  if (InfoPanel* info = owner->infoPanel.Get()) info->SetGeneral();
  owner->CheckSureBtn();
}

void InputPanel::OnCancel() {
  Click();
  if (engine::ui::InputField* field = textIpf.Get()) field->DeactivateInputField();
  ClosePanel();
}

// ---- pick list

bool SelectPanel::IsFreeCity(int cityIdx) {
  data::Info& info = data::Info::Instance();
  if (cityIdx < 0 || cityIdx >= info.CityCount()) return false;
  const data::InfoBean::City& city = info.GetCityInfo(cityIdx);
  if (!city.King.empty()) return false;
  for (const data::InfoBean::City& c : EditState::Instance().cityList)
    if (c.Name == city.Name) return c.King.empty();
  return false;
}

std::string SelectPanel::WiseRow(const std::string& name, int wiseLevel) {
  static const char* const kGrades[] = {"初", "中", "高"};
  if (wiseLevel < 1 || wiseLevel > 3) return name;
  return name + " (" + kGrades[wiseLevel - 1] + ")";
}

std::string SelectPanel::title() const {
  const Text* t = titleTmp.Get();
  return t ? t->text() : std::string();
}

void SelectPanel::SetList() {
  GeneralPanel* owner = generalPanel.Get();
  SelectType type = owner ? owner->selectType : SelectType::Type;
  data::Info& info = data::Info::Instance();
  stringList.clear();
  std::string heading;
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
      stringList = {"武将", "文官", "全能"};
      break;
    case SelectType::Level:
      heading = "选择等级";
      for (int i = 1; i <= 50; ++i) stringList.push_back(std::to_string(i));
      break;
    case SelectType::City:
      heading = "选择城市";
      for (int i = 0; i < info.CityCount(); ++i)
        stringList.push_back(info.GetCityInfo(i).Name + (IsFreeCity(i) ? cityTag : std::string()));
      break;
    case SelectType::Sex:
      heading = "选择性别";
      stringList = {"男", "女"};
      break;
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
      for (size_t i = 0; i < names.size() && i < std::size(kSpecialValues); ++i) stringList.push_back(names[i]);
      break;
    }
  }
  SetText(titleTmp, heading);
}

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

bool SelectPanel::HasSpecial(int idx) const {
  const General* g = Current();
  if (!g) return false;
  for (int i = 0; i < 3; ++i) {
    const std::vector<int>& slot = g->HidePropertiesSlot(i + 1);
    if (!slot.empty() && slot[0] == idx) return true;
  }
  return false;
}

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
      g->SoldierMax = g->SoldierCur = std::min(5 * level, 100);
      g->KnightMax = g->KnightCur = std::clamp(5 * level - 100, 0, 100);
      break;
    }
    case SelectType::City: {
      std::string name = row;
      if (name.size() >= cityTag.size() && name.compare(name.size() - cityTag.size(), cityTag.size(), cityTag) == 0)
        name.resize(name.size() - cityTag.size());
      g->City = name;
      if (IsFreeCity(idx)) g->IsKing = true;
      break;
    }
    case SelectType::Sex: g->Sex = idx; break;
    case SelectType::PassiveSkill: g->PassiveSkill = idx + 1; break;
    case SelectType::Weapon: g->Weapon = row; break;
    case SelectType::Horse: g->Horse = row; break;
    case SelectType::Thing: g->Thing = row; break;
    case SelectType::Magic: {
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
      if (HasSpecial(n)) return;
      g->Probability = probability;
      g->HidePropertiesSlot(std::clamp(owner->specialSort, 0, 2) + 1) = {n, kSpecialValues[idx]};
      break;
    }
  }
  ClosePanel();
  owner->RefreshPages();
  owner->CheckSureBtn();
}

// ---- body type page

TypePanel::TypePanel() {
  for (int t = 1; t <= kTypes; ++t) typeList.push_back(t);
}

int TypePanel::BodyFrame(int t, const std::string& weapon) {
  int frame = campaign::Controller::Instance().BodyBlueBase() + (t - 1) * 4;
  if (const data::InfoBean::Morvu* item = ItemNamed(weapon)) frame += item->WeaponType;
  return frame;
}

void TypePanel::OpenPanel() {
  const General* g = Current();
  auto at = g ? std::find(typeList.begin(), typeList.end(), g->Type) : typeList.end();
  typeIdx = at == typeList.end() ? 0 : static_cast<int>(at - typeList.begin());
  SetGeneral();
  PanelBase::OpenPanel();
}

void TypePanel::SetGeneral() {
  const General* g = Current();
  if (!g || typeList.empty()) return;
  const int t = typeList[static_cast<size_t>(std::clamp(typeIdx, 0, static_cast<int>(typeList.size()) - 1))];
  SetText(typeTmp, "体型 " + std::to_string(t));
  const data::InfoBean::Morvu* weapon = ItemNamed(g->Weapon);
  if (auto body = ui::Bundle::LoadBody(t, BodyFrame(t, g->Weapon))) ShowFirstWait(bodySprite.Get(), body->Wait);
  if (!weapon) {
    Hide(weaponSprite.Get());
  } else if (auto set = ui::Bundle::LoadWeapon(weapon->WeaponObject)) {
    ShowFirstWait(weaponSprite.Get(), set->Wait);
  }
  const data::InfoBean::Morvu* horse = ItemNamed(g->Horse);
  if (!horse) {
    Hide(horseSprite.Get());
  } else if (auto set = ui::Bundle::LoadHorse(horse->WeaponObject)) {
    ShowFirstWait(horseSprite.Get(), set->Wait);
  }
}

void TypePanel::InitPanel() {
  Bind(lastBtn, *this, &TypePanel::OnLast);
  Bind(nextBtn, *this, &TypePanel::OnNext);
  Bind(sureBtn, *this, &TypePanel::OnSure);
  Bind(cancelBtn, *this, &TypePanel::OnCancel);
}

void TypePanel::OnLast() {
  const int n = static_cast<int>(typeList.size());
  if (n == 0) return;
  typeIdx = (typeIdx - 1 + n) % n;
  SetGeneral();
}

void TypePanel::OnNext() {
  const int n = static_cast<int>(typeList.size());
  if (n == 0) return;
  typeIdx = (typeIdx + 1) % n;
  SetGeneral();
}

void TypePanel::OnSure() {
  Click();
  if (General* g = Current(); g && !typeList.empty())
    g->Type = typeList[static_cast<size_t>(std::clamp(typeIdx, 0, static_cast<int>(typeList.size()) - 1))];
  ClosePanel();
}

void TypePanel::OnCancel() {
  Click();
  ClosePanel();
}

// ---- ability pages

namespace {

namespace Detail = ui::Common::GeneralInfo;

// Learns code into the list, or when known makes it the one in use; a code in use changes nothing.
void LearnOrUse(std::vector<std::string>& known, std::string& used, const std::string& code) {
  if (!campaign::Controller::ListHas(known, code))
    known.push_back(code);
  else if (used != code)
    used = code;
}

// A label's button, added on the label's own object.
Button* LabelButton(Text* label) {
  if (!label) return nullptr;
  label->SetRaycastTarget(true);
  Button* b = label->GetObject().GetBehaviour<Button>();
  return b ? b : label->GetObject().AddBehaviour<Button>();
}

// Whether the pages are inert: a pop-up of the container is open.
bool Inert(const engine::Handle<GeneralPanel>& owner) {
  const GeneralPanel* p = owner.Get();
  return !p || p->HasPanelOpen();
}

}  // namespace

void ArmsPanel::OpenPanel() {
  SetGeneral();
  PanelBase::OpenPanel();
}

int ArmsPanel::page() const { return display.Get() ? display->page : 0; }

void ArmsPanel::SetGeneral() {
  Detail::ArmsPanel* d = display.Get();
  const General* g = Current();
  if (!d || !g) return;
  d->SetGeneral(*g);
  // The detail screen binds its switch to a copy of the general; here it acts on the edited one, silently
  // while a pop-up is open.
  if (Button* change = d->changeBtn.Get()) {
    change->onClick.RemoveAllListeners();
    Bind(d->changeBtn, *this, &ArmsPanel::OnChange);
  }
}

void ArmsPanel::InitPanel() {
  Detail::ArmsPanel* d = display.Get();
  if (!d) return;
  engine::Handle<ArmsPanel> self(this);
  for (size_t i = 0; i < d->armsTmpList.size(); ++i)
    if (Button* b = LabelButton(d->armsTmpList[i].Get())) {
      const int label = static_cast<int>(i);
      b->onClick.AddListener([self, label] {
        if (ArmsPanel* p = self.Get()) p->OnArms(label);
      });
    }
}

void ArmsPanel::OnChange() {
  Detail::ArmsPanel* d = display.Get();
  General* g = Current();
  if (!d || !g || Inert(generalPanel)) return;
  Click();
  d->page = 1 - d->page;
  d->SetArms(*g);
}

void ArmsPanel::OnArms(int label) {
  Detail::ArmsPanel* d = display.Get();
  General* g = Current();
  if (!d || !g || Inert(generalPanel)) return;
  const int t = label + d->page * Detail::ArmsPanel::kPerPage;
  const data::InfoBean::Force* force = t < Detail::ForceCount() ? Detail::ForceAt(t) : nullptr;
  if (!force) return;  // a label past the last troop type
  Click();
  LearnOrUse(g->Force, g->UseForce, force->Warfare);
  d->SetArms(*g);
}

void FormationPanel::OpenPanel() {
  SetGeneral();
  PanelBase::OpenPanel();
}

void FormationPanel::SetGeneral() {
  Detail::FormationPanel* d = display.Get();
  const General* g = Current();
  if (!d || !g) return;
  d->SetGeneral(*g);
  // Labels are made as the table needs them: each is bound again to its own formation.
  engine::Handle<FormationPanel> self(this);
  for (size_t i = 0; i < d->formationTmpList.size(); ++i)
    if (Button* b = LabelButton(d->formationTmpList[i].Get())) {
      b->onClick.RemoveAllListeners();
      const int idx = static_cast<int>(i);
      b->onClick.AddListener([self, idx] {
        if (FormationPanel* p = self.Get()) p->OnFormation(idx);
      });
    }
}

void FormationPanel::OnFormation(int idx) {
  General* g = Current();
  const data::InfoBean::Formation* formation = Detail::FormationAt(idx);
  if (!g || !formation || Inert(generalPanel)) return;
  Click();
  LearnOrUse(g->BattleArray, g->UseBattleArray, formation->Simple);
  SetGeneral();
}

void MagicPanel::OpenPanel() {
  SetGeneral();
  PanelBase::OpenPanel();
}

void MagicPanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  for (size_t i = 0; i < magicTmpList.size() && i < 8; ++i) {
    const std::vector<int>& slot = g->SkillSlot(static_cast<int>(i) + 1);
    const data::InfoBean::Magic* magic = slot.size() >= 2 && slot[0] != -1 ? Detail::MagicAt(slot[1] - 1) : nullptr;
    SetText(magicTmpList[i], magic ? magic->Name : kNotSet);
  }
}

void MagicPanel::InitPanel() {
  engine::Handle<MagicPanel> self(this);
  for (size_t i = 0; i < magicTmpList.size(); ++i)
    if (Button* b = LabelButton(magicTmpList[i].Get())) {
      const int slot = static_cast<int>(i);
      b->onClick.AddListener([self, slot] {
        MagicPanel* p = self.Get();
        if (!p || Inert(p->generalPanel)) return;
        Click();
        p->generalPanel->OpenSelect(SelectType::Magic, slot);
      });
    }
}

void WisePanel::OpenPanel() {
  SetGeneral();
  PanelBase::OpenPanel();
}

void WisePanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  for (size_t i = 0; i < wIseTmpList.size() && i < 8; ++i) {
    const std::vector<int>& slot = g->WiseSkillSlot(static_cast<int>(i) + 1);
    const data::InfoBean::Wise* wise = slot.size() >= 2 && slot[0] != -1 ? Detail::WiseAt(slot[1] - 1) : nullptr;
    SetText(wIseTmpList[i], wise ? wise->Name : kNotSet);
    if (i < wIseLevelTmpList.size()) SetText(wIseLevelTmpList[i], wise ? Detail::WiseGrade(wise->WiseLevel) : "");
  }
}

void WisePanel::InitPanel() {
  engine::Handle<WisePanel> self(this);
  for (size_t i = 0; i < wIseTmpList.size(); ++i)
    if (Button* b = LabelButton(wIseTmpList[i].Get())) {
      const int slot = static_cast<int>(i);
      b->onClick.AddListener([self, slot] {
        WisePanel* p = self.Get();
        if (!p || Inert(p->generalPanel)) return;
        Click();
        p->generalPanel->OpenSelect(SelectType::Wise, slot);
      });
    }
}

void SpecialPanel::OpenPanel() {
  SetGeneral();
  PanelBase::OpenPanel();
}

void SpecialPanel::SetGeneral() {
  if (Detail::SpecialPanel* d = display.Get(); d && Current()) d->SetGeneral(*Current());
}

void SpecialPanel::InitPanel() {
  engine::Handle<SpecialPanel> self(this);
  for (size_t i = 0; i < selectBtnList.size(); ++i)
    if (Button* b = selectBtnList[i].Get()) {
      const int slot = static_cast<int>(i);
      b->onClick.AddListener([self, slot] {
        if (SpecialPanel* p = self.Get()) p->OnSlot(slot);
      });
    }
}

void SpecialPanel::OnSlot(int slot) {
  GeneralPanel* owner = generalPanel.Get();
  if (!owner) return;
  // This page is itself a pop-up: only the others make it inert.
  const ui::PanelBase* others[] = {owner->selectPanel.Get(), owner->inputPanel.Get(), owner->biographyPanel.Get(),
                                   owner->typePanel.Get()};
  for (const ui::PanelBase* p : others)
    if (p && p->IsOpen()) return;
  Click();
  owner->selectType = SelectType::Special;
  owner->specialSort = slot;
  if (SelectPanel* select = owner->selectPanel.Get()) select->OpenPanel();
}

void BiographyPanel::OpenPanel() {
  SetGeneral();
  PanelBase::OpenPanel();
}

void BiographyPanel::SetGeneral() {
  const General* g = Current();
  if (!g) return;
  GeneralPanel* owner = generalPanel.Get();
  InfoPanel* info = owner ? owner->infoPanel.Get() : nullptr;
  const engine::ui::Image* face =
      info && info->faceLoader.Get() ? info->faceLoader->GetObject().GetBehaviour<engine::ui::Image>() : nullptr;
  if (engine::ui::Image* mine = faceImage.Get(); mine && face) {
    mine->SetSprite(face->sprite());
    mine->SetColor(face->color());
  }
  SetText(nameTmp, campaign::Controller::AddTextLength(g->Name));
  if (engine::ui::InputField* field = textIpf.Get()) field->SetTextWithoutNotify(g->Biography);
}

void BiographyPanel::InitPanel() {
  if (engine::ui::InputField* field = textIpf.Get())
    field->onValueChanged.AddListener([](const std::string& text) {
      if (General* g = Current()) g->Biography = text;
    });
}

// ---- container

void GeneralPanel::OpenPanel() {
  if (Object* blank = blankObj.Get()) blank->SetActive(true);
  PanelBase::OpenPanel();
  if (InfoPanel* info = infoPanel.Get()) info->OpenPanel();
  for (int i = 0; i < 5; ++i)
    if (ui::PanelBase* p = TabPage(i)) p->OpenPanel();
  ShowTab(tab);
  CheckSureBtn();
}

ui::PanelBase* GeneralPanel::TabPage(int idx) const {
  switch (idx) {
    case 0: return equipmentPanel.Get();
    case 1: return armsPanel.Get();
    case 2: return magicPanel.Get();
    case 3: return wisePanel.Get();
    case 4: return formationPanel.Get();
    default: return nullptr;
  }
}

void GeneralPanel::ShowTab(int idx) {
  if (idx < 0 || idx > 4) return;
  tab = idx;
  for (int i = 0; i < 5; ++i) {
    if (ui::PanelBase* p = TabPage(i)) p->GetObject().SetActive(i == idx);
    if (i < static_cast<int>(tabBtnList.size()))
      if (Text* label = ButtonText(tabBtnList[static_cast<size_t>(i)].Get()))
        label->SetColor(i == idx ? kGold : Color::White());
  }
}

bool GeneralPanel::ClosePanel() {
  // The pop-ups first, the top one of them first.
  ui::PanelBase* popUps[] = {pictureBrowser.Get(), typePanel.Get(),      selectPanel.Get(),
                             inputPanel.Get(),     biographyPanel.Get(), specialPanel.Get()};
  for (ui::PanelBase* p : popUps)
    if (p && p->IsOpen()) {
      p->ClosePanel();
      return false;
    }
  if (Object* blank = blankObj.Get()) blank->SetActive(false);
  if (InfoPanel* info = infoPanel.Get()) info->ClosePanel();
  for (int i = 0; i < 5; ++i)
    if (ui::PanelBase* p = TabPage(i); p && p->IsOpen()) p->ClosePanel();
  return PanelBase::ClosePanel();
}

void GeneralPanel::CheckSureBtn() {
  InfoPanel* info = infoPanel.Get();
  Button* sure = info ? info->sureBtn.Get() : nullptr;
  EditState& state = EditState::Instance();
  const bool ok = Current() && state.CheckGeneral();
  if (sure) sure->SetInteractable(ok);
  if (Text* missing = info ? info->missingTmp.Get() : nullptr) {
    // Three to a line, so that no word is broken under the narrow portrait.
    const std::vector<std::string> lacking = Current() ? state.MissingForSave() : std::vector<std::string>{};
    std::string text;
    for (size_t i = 0; i < lacking.size(); ++i)
      text += (i == 0 ? "尚缺：\n" : i % 3 == 0 ? "、\n" : "、") + lacking[i];
    missing->SetText(text);
  }
}

bool GeneralPanel::HasPanelOpen() const {
  const ui::PanelBase* popUps[] = {inputPanel.Get(),     selectPanel.Get(), specialPanel.Get(),
                                   biographyPanel.Get(), typePanel.Get(),   pictureBrowser.Get()};
  return std::any_of(std::begin(popUps), std::end(popUps), [](const ui::PanelBase* p) { return p && p->IsOpen(); });
}

void GeneralPanel::RefreshPages() {
  if (InfoPanel* info = infoPanel.Get()) info->SetGeneral();
  if (EquipmentPanel* equipment = equipmentPanel.Get()) equipment->SetGeneral();
  if (MagicPanel* magic = magicPanel.Get()) magic->SetGeneral();
  if (WisePanel* wise = wisePanel.Get()) wise->SetGeneral();
  if (SpecialPanel* special = specialPanel.Get()) special->SetGeneral();
}

void GeneralPanel::OpenInput(InputType type) {
  if (HasPanelOpen()) return;
  inputType = type;
  if (InputPanel* p = inputPanel.Get()) p->OpenPanel();
}

void GeneralPanel::OpenSelect(SelectType type, int slot) {
  if (HasPanelOpen()) return;
  selectType = type;
  if (type == SelectType::Magic) magicSort = slot;
  if (type == SelectType::Wise) wiseSort = slot;
  if (type == SelectType::Special) specialSort = slot;
  if (SelectPanel* p = selectPanel.Get()) p->OpenPanel();
}

void GeneralPanel::OpenType() {
  if (HasPanelOpen()) return;
  if (TypePanel* p = typePanel.Get()) p->OpenPanel();
}

void GeneralPanel::OpenSpecial() {
  if (HasPanelOpen()) return;
  if (SpecialPanel* p = specialPanel.Get()) p->OpenPanel();
}

void GeneralPanel::OpenBiography() {
  if (HasPanelOpen()) return;
  if (BiographyPanel* p = biographyPanel.Get()) p->OpenPanel();
}

void GeneralPanel::Save() {
  EditState& state = EditState::Instance();
  if (!Current() || !state.CheckGeneral()) return;
  SaveOutcome outcome = state.OnSureBtn();
  if (outcome.finished) {
    ClosePanel();
    if (ModSceneView* view = sceneView.Get())
      if (GeneralListPanel* list = view->generalListPanel.Get()) list->Show();
  }
  if (!outcome.message.empty()) GeneralListPanel::Tell(outcome.message);
}

// ---- building

namespace {

// A value field: a caption and a button showing the value; returns the button and its text.
Button* Field(Object* parent, const std::string& name, const char* caption, Vec2 position, engine::Handle<Text>& text,
              bool clickable) {
  Label(parent, name + "Caption", {position.x - 85, position.y}, {90, 40}, caption, 22, kGold);
  Button* button =
      Widgets::CreateButton(parent, name, {position.x + 50, position.y}, {150, 40}, "", clickable ? kButton : kField);
  text = ButtonText(button);
  if (!clickable) button->SetInteractable(false);
  return button;
}

InfoPanel* BuildInfo(Object* parent, GeneralPanel& owner) {
  Object* page = Framed(parent, "InfoPanel", {-245, -20}, {730, 520});
  auto* info = page->AddBehaviour<InfoPanel>();
  Label(page, "Title", {0, 230}, {400, 40}, "武将资料", 28, kGold);
  Plain(page, "FaceFrame", {-235, 80}, {208, 248}, kFrame);
  Plain(page, "FaceBack", {-235, 80}, {200, 240}, {0.05f, 0.05f, 0.08f, 1});
  Label(page, "FaceHint", {-235, 80}, {190, 60}, "点击选择头像", 20, {0.7f, 0.7f, 0.7f, 1});
  Button* face = Widgets::CreateButton(page, "Face", {-235, 80}, {200, 240}, "", {1, 1, 1, 0});
  info->faceBtn = face;
  info->faceLoader = face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  info->missingTmp = Label(page, "Missing", {-235, -110}, {200, 90}, "", 18, {1, 0.55f, 0.35f, 1});

  struct FieldRow {
    const char* name;
    const char* caption;
    engine::Handle<Text> InfoPanel::*text;
    engine::Handle<Button> InfoPanel::*button;  // null: shown only
  };
  const FieldRow left[] = {{"Name", "姓名", &InfoPanel::nameTmp, &InfoPanel::nameBtn},
                           {"Class", "类型", &InfoPanel::typeTmp, &InfoPanel::typeBtn_},
                           {"King", "君主", &InfoPanel::kingTmp, nullptr},
                           {"Level", "等级", &InfoPanel::levelTmp, &InfoPanel::levelBtn},
                           {"Loyalty", "忠诚", &InfoPanel::loyaltyTmp, nullptr},
                           {"Tire", "疲劳", &InfoPanel::tireTmp, nullptr},
                           {"City", "城池", &InfoPanel::cityTmp, &InfoPanel::cityBtn},
                           {"Passive", "必杀", &InfoPanel::passiveSkillTmp, &InfoPanel::passiveSkillBtn}};
  const FieldRow right[] = {{"Str", "武力", &InfoPanel::strTmp, &InfoPanel::strBtn},
                            {"Int", "智力", &InfoPanel::intTmp, &InfoPanel::intBtn},
                            {"Spirit", "士气", &InfoPanel::spiritTmp, nullptr},
                            {"Exp", "经验", &InfoPanel::expTmp, nullptr},
                            {"Sex", "性别", &InfoPanel::sexTmp, &InfoPanel::sexBtn},
                            {"Health", "体力", &InfoPanel::healthTmp, &InfoPanel::healthBtn},
                            {"Mana", "技力", &InfoPanel::manaTmp, &InfoPanel::manaBtn},
                            {"Soldier", "兵力", &InfoPanel::soldierTmp, nullptr}};
  for (int column = 0; column < 2; ++column) {
    const FieldRow* rows = column == 0 ? left : right;
    for (int i = 0; i < 8; ++i) {
      const FieldRow& s = rows[i];
      Vec2 at{column == 0 ? -10.0f : 222.0f, 180.0f - 48.0f * static_cast<float>(i)};
      Button* b = Field(page, s.name, s.caption, at, info->*s.text, s.button != nullptr);
      if (s.button) info->*s.button = b;
    }
  }
  const char* labels[] = {"特技", "列传", "体型", "确定"};
  engine::Handle<Button>* buttons[] = {&info->specialBtn, &info->bioBtn, &info->typeBtn, &info->sureBtn};
  for (int i = 0; i < 4; ++i)
    *buttons[i] =
        Widgets::CreateButton(page, std::string("Button") + labels[i], {-270.0f + 180.0f * static_cast<float>(i), -215},
                              {150, 50}, labels[i], i == 3 ? Color{0.6f, 0.3f, 0.1f, 1} : kButton);
  info->generalPanel = &owner;
  return info;
}

EquipmentPanel* BuildEquipment(Object* parent, GeneralPanel& owner) {
  Object* page = Framed(parent, "EquipmentPanel", kPagePos, kPageSize);
  auto* equipment = page->AddBehaviour<EquipmentPanel>();
  Label(page, "Title", {0, 205}, {300, 40}, "装备", 28, kGold);
  const char* captions[] = {"武器", "坐骑", "道具"};
  engine::Handle<Button>* buttons[] = {&equipment->weaponBtn, &equipment->horseBtn, &equipment->thingBtn};
  engine::Handle<Text>* names[] = {&equipment->weapnTmp, &equipment->horseTmp, &equipment->thingTmp};
  for (int i = 0; i < 3; ++i) {
    const float y = 115.0f - 135.0f * static_cast<float>(i);
    Label(page, std::string("Caption") + std::to_string(i), {-160, y}, {80, 40}, captions[i], 24, kGold);
    Plain(page, std::string("Slot") + std::to_string(i), {-40, y}, {112, 112}, kFrame);
    Plain(page, std::string("SlotBack") + std::to_string(i), {-40, y}, {104, 104}, {0.05f, 0.05f, 0.08f, 1});
    Button* b = Widgets::CreateButton(page, std::string("Item") + std::to_string(i), {-40, y}, {104, 104}, "",
                                      {0.2f, 0.2f, 0.25f, 1});
    b->GetObject().AddBehaviour<ui::Loader::JewelLoader>();
    *buttons[i] = b;
    *names[i] = Label(page, std::string("ItemName") + std::to_string(i), {120, y}, {180, 40}, "", 22);
  }
  equipment->generalPanel = &owner;
  return equipment;
}

constexpr Color kSlotBack{0.2f, 0.16f, 0.14f, 1};
constexpr Color kMarker{0.85f, 0.3f, 0.2f, 0.6f};

ArmsPanel* BuildArms(Object* parent, GeneralPanel& owner) {
  Object* page = Framed(parent, "ArmsPanel", kPagePos, kPageSize);
  auto* arms = page->AddBehaviour<ArmsPanel>();
  auto* d = page->AddBehaviour<Detail::ArmsPanel>();
  Label(page, "Title", {0, 205}, {300, 40}, "兵种", 28, kGold);
  constexpr float kLabelY = 40;
  engine::ui::Image* flag = Plain(page, "ArmsFlag", {-180, kLabelY + 31}, {28, 88}, kMarker);
  flag->GetObject().SetActive(false);
  d->armsFlagImg = flag;
  for (int i = 0; i < Detail::ArmsPanel::kPerPage; ++i)
    d->armsTmpList.emplace_back(Label(page, "Arms" + std::to_string(i),
                                      {-180.0f + 30.0f * static_cast<float>(i), kLabelY}, {28, 150}, "", 22,
                                      Detail::ArmsPanel::kUnknown, Text::Alignment::UpperCenter));
  Object* toggles = &Widgets::CreateRect(page, "PageToggles", {-70, -170}, {120, 34})->GetObject();
  auto* group = toggles->AddBehaviour<engine::ui::ToggleGroup>();
  for (int i = 0; i < 2; ++i) {
    Object* box = &Widgets::CreatePanel(toggles, "Page" + std::to_string(i + 1),
                                        {-26.0f + 52.0f * static_cast<float>(i), 0}, {30, 30}, kSlotBack)
                       ->GetObject();
    engine::ui::Image* mark = Plain(box, "Checkmark", {}, {20, 20}, kFrame);
    Label(box, "Number", {}, {30, 30}, i == 0 ? "一" : "二", 18);
    auto* toggle = box->AddBehaviour<engine::ui::Toggle>();
    toggle->SetGraphic(&mark->GetObject());
    toggle->SetInteractable(false);
    engine::ui::Selectable::Tints flat;
    flat.highlighted = flat.pressed = flat.selected = flat.disabled = flat.normal;
    toggle->SetTints(flat);
    toggle->SetGroup(group);
    d->selectTogList.emplace_back(toggle);
  }
  d->selectTogList.front()->SetIsOn(true);
  d->changeBtn = Widgets::CreateButton(page, "ChangeButton", {90, -170}, {100, 40}, "翻页", kButton);
  arms->display = d;
  arms->generalPanel = &owner;
  return arms;
}

// Eight slot labels, each over its back, for the skill and stratagem pages.
template <class Page>
Page* BuildSlots(Object* parent, GeneralPanel& owner, const char* name, const char* title,
                 std::vector<engine::Handle<Text>> Page::*names, std::vector<engine::Handle<Text>>* grades) {
  Object* page = Framed(parent, name, kPagePos, kPageSize);
  auto* slots = page->AddBehaviour<Page>();
  Label(page, "Title", {0, 205}, {300, 40}, title, 28, kGold);
  for (int i = 0; i < 8; ++i) {
    const float x = i < 4 ? -100.0f : 100.0f;
    const float y = 130.0f - 80.0f * static_cast<float>(i % 4);
    Label(page, "Number" + std::to_string(i), {x, y + 26}, {180, 24}, "第" + std::to_string(i + 1) + "格", 16,
          {0.7f, 0.7f, 0.7f, 1});
    Plain(page, "Slot" + std::to_string(i), {x, y}, {180, 40}, kSlotBack);
    (slots->*names).emplace_back(Label(page, std::string(name) + std::to_string(i), {x - 14, y}, {140, 36}, "", 20));
    if (grades) grades->emplace_back(Label(page, "Grade" + std::to_string(i), {x + 70, y}, {30, 36}, "", 18, kGold));
  }
  slots->generalPanel = &owner;
  return slots;
}

FormationPanel* BuildFormation(Object* parent, GeneralPanel& owner) {
  Object* page = Framed(parent, "FormationPanel", kPagePos, kPageSize);
  auto* formation = page->AddBehaviour<FormationPanel>();
  auto* d = page->AddBehaviour<Detail::FormationPanel>();
  Label(page, "Title", {0, 205}, {300, 40}, "阵形", 28, kGold);
  d->formationFlagImg = Plain(page, "FormationFlag", {0, 150}, {160, 34}, kMarker);
  d->formationTmpList.emplace_back(Label(page, "Formation0", {0, 150}, {160, 40}, "", 22));
  d->formationTmpList.emplace_back(Label(page, "Formation1", {0, 110}, {160, 40}, "", 22));
  formation->display = d;
  formation->generalPanel = &owner;
  return formation;
}

SpecialPanel* BuildSpecial(Object* parent, GeneralPanel& owner) {
  const Vec2 size{800, 380};
  Object* pop = Framed(parent, "SpecialPanel", {0, 0}, size);
  auto* special = parent->AddBehaviour<SpecialPanel>();
  auto* d = pop->AddBehaviour<Detail::SpecialPanel>();
  Label(pop, "Title", {0, 160}, {400, 40}, "特殊属性", 28, kGold);
  for (int i = 0; i < 3; ++i) {
    const float y = 80.0f - 92.0f * static_cast<float>(i);
    Plain(pop, "Row" + std::to_string(i), {-50, y}, {680, 84}, kSlotBack);
    d->nameTmpList.emplace_back(Label(pop, "Name" + std::to_string(i), {-310, y}, {120, 34}, "", 22, kGold));
    d->typeTmpList.emplace_back(Label(pop, "Type" + std::to_string(i), {-210, y}, {80, 34}, "", 20));
    d->infoTmpList.emplace_back(Label(pop, "Info" + std::to_string(i), {60, y}, {420, 78}, "", 18, Color::White(),
                                      Text::Alignment::MiddleLeft));
    special->selectBtnList.emplace_back(Widgets::CreateButton(pop, "Select" + std::to_string(i), {340, y}, {90, 50},
                                                              "第" + std::to_string(i + 1) + "项", kButton));
  }
  // The detail page's rows are not a panel of their own here: they open with this pop-up.
  special->display = d;
  special->generalPanel = &owner;
  return special;
}

BiographyPanel* BuildBiography(Object* parent, GeneralPanel& owner) {
  const Vec2 size{800, 460};
  Object* pop = Framed(parent, "BiographyPanel", {0, 0}, size);
  auto* bio = parent->AddBehaviour<BiographyPanel>();
  Plain(pop, "FaceFrame", {-290, 90}, {168, 200}, kFrame);
  bio->faceImage = Widgets::CreateImage(pop, "Face", {-290, 90}, {160, 192}, nullptr, {1, 1, 1, 0});
  bio->faceImage->SetRaycastTarget(false);
  bio->nameTmp = Label(pop, "Name", {-290, -40}, {200, 40}, "", 26, kGold);
  Label(pop, "Title", {90, 200}, {400, 36}, "列传", 26, kGold);
  engine::ui::InputField* field = Widgets::CreateInputField(pop, "Text", {90, -10}, {560, 380}, "在此输入列传", 20);
  field->SetCharacterLimit(BiographyPanel::kLimit);
  field->SetMultiLine(true);
  if (Text* shown = field->textComponent()) {
    shown->SetWrap(true);
    shown->SetAlignment(Text::Alignment::UpperLeft);
  }
  bio->textIpf = field;
  bio->generalPanel = &owner;
  return bio;
}

InputPanel* BuildInput(Object* parent, GeneralPanel& owner) {
  Object* pop = Framed(parent, "InputPanel", {0, 0}, {520, 260});
  auto* input = parent->AddBehaviour<InputPanel>();
  input->titleTmp = Label(pop, "Title", {0, 90}, {480, 40}, "", 24, kGold);
  input->textIpf = Widgets::CreateInputField(pop, "Field", {0, 20}, {420, 56}, "", 26);
  input->sureBtn = Widgets::CreateButton(pop, "Sure", {-100, -80}, {160, 52}, "确定", kButton);
  input->cancelBtn = Widgets::CreateButton(pop, "Cancel", {100, -80}, {160, 52}, "取消", kButton);
  input->generalPanel = &owner;
  return input;
}

SelectPanel* BuildSelect(Object* parent, GeneralPanel& owner) {
  Object* pop = Framed(parent, "SelectPanel", {0, 0}, {420, 560});
  auto* select = parent->AddBehaviour<SelectPanel>();
  select->titleTmp = Label(pop, "Title", {0, 248}, {380, 40}, "", 26, kGold);
  engine::ui::ListView* view = Widgets::CreateListView(pop, "List", {0, -20}, {380, 480}, 44);
  view->SetSpacing(4);
  Object* row = view->rowTemplate();
  row->AddBehaviour<ScrollItem::ModSelectScrollItem>();
  Widgets::CreateButton(row, "Button", {}, {360, 42}, "", {0.15f, 0.2f, 0.32f, 0.95f});
  select->scrollViewVU = view;
  select->generalPanel = &owner;
  return select;
}

TypePanel* BuildType(Object* parent, GeneralPanel& owner) {
  Object* pop = Framed(parent, "TypePanel", {0, 0}, {520, 460});
  auto* type = parent->AddBehaviour<TypePanel>();
  Label(pop, "Title", {0, 200}, {400, 40}, "选择体型", 26, kGold);
  type->typeTmp = Label(pop, "Type", {0, 160}, {300, 34}, "", 22);
  Plain(pop, "Stage", {0, 20}, {300, 240}, {0.2f, 0.26f, 0.18f, 1});
  const Vec2 figure{0, 20};
  type->horseSprite = Widgets::CreateImage(pop, "Horse", figure, {200, 200}, nullptr);
  type->bodySprite = Widgets::CreateImage(pop, "Body", figure, {200, 200}, nullptr);
  type->weaponSprite = Widgets::CreateImage(pop, "Weapon", figure, {200, 200}, nullptr);
  for (engine::ui::Image* layer : {type->horseSprite.Get(), type->bodySprite.Get(), type->weaponSprite.Get()}) {
    layer->SetRaycastTarget(false);
    layer->SetColor({1, 1, 1, 0});
  }
  type->lastBtn = Widgets::CreateButton(pop, "Last", {-200, 20}, {70, 70}, "<", kButton);
  type->nextBtn = Widgets::CreateButton(pop, "Next", {200, 20}, {70, 70}, ">", kButton);
  type->sureBtn = Widgets::CreateButton(pop, "Sure", {-100, -170}, {160, 52}, "确定", kButton);
  type->cancelBtn = Widgets::CreateButton(pop, "Cancel", {100, -170}, {160, 52}, "取消", kButton);
  type->generalPanel = &owner;
  return type;
}

}  // namespace

GeneralPanel* BuildGeneralPanel(Object* parent, ModSceneView& view) {
  Object* root = &Widgets::CreateRect(parent, "GeneralPanel", {0, 0}, {1280, 720})->GetObject();
  auto* panel = root->AddBehaviour<GeneralPanel>();
  panel->sceneView = &view;
  engine::ui::Image* blank = Widgets::CreateBackdrop(root, "Blank", {0.09f, 0.07f, 0.06f, 1});
  panel->blankObj = &blank->GetObject();
  panel->infoPanel = BuildInfo(root, *panel);
  panel->equipmentPanel = BuildEquipment(root, *panel);
  // The pop-ups over the pages, each over a dimming backdrop that takes the taps meant for the pages.
  auto popUp = [&](const char* name, auto build) {
    Object* layer = &Widgets::CreateRect(root, name, {0, 0}, {1280, 720})->GetObject();
    Widgets::CreateBackdrop(layer, "Dim", {0, 0, 0, 0.55f});
    auto* p = build(layer, *panel);
    layer->SetActive(false);
    return p;
  };
  panel->armsPanel = BuildArms(root, *panel);
  panel->magicPanel = BuildSlots<MagicPanel>(root, *panel, "Magic", "武将技", &MagicPanel::magicTmpList, nullptr);
  WisePanel* wise = nullptr;
  {
    std::vector<engine::Handle<Text>> grades;
    wise = BuildSlots<WisePanel>(root, *panel, "Wise", "军师技", &WisePanel::wIseTmpList, &grades);
    wise->wIseLevelTmpList = std::move(grades);
  }
  panel->wisePanel = wise;
  panel->formationPanel = BuildFormation(root, *panel);
  const char* tabs[] = {"装备", "兵种", "武将技", "军师技", "阵形"};
  for (int i = 0; i < 5; ++i) {
    Button* b =
        Widgets::CreateButton(root, std::string("Tab") + std::to_string(i),
                              {kPagePos.x - 172.0f + 86.0f * static_cast<float>(i), 215}, {82, 40}, tabs[i], kButton);
    engine::Handle<GeneralPanel> self(panel);
    b->onClick.AddListener([self, i] {
      GeneralPanel* p = self.Get();
      if (!p || p->HasPanelOpen()) return;
      Click();
      p->ShowTab(i);
    });
    panel->tabBtnList.emplace_back(b);
  }
  panel->specialPanel = popUp("SpecialLayer", BuildSpecial);
  panel->biographyPanel = popUp("BiographyLayer", BuildBiography);
  panel->inputPanel = popUp("InputLayer", BuildInput);
  panel->selectPanel = popUp("SelectLayer", BuildSelect);
  panel->typePanel = popUp("TypeLayer", BuildType);
  panel->infoPanel->GetObject().SetActive(false);
  panel->pictureBrowser = BuildPictureBrowser(root);
  for (int i = 0; i < 5; ++i) panel->TabPage(i)->GetObject().SetActive(false);
  blank->GetObject().SetActive(false);
  root->SetActive(false);
  return panel;
}

}  // namespace ModScene

namespace ScrollItem {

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
