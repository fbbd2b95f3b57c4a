// The editing container's information page: the general's values, face and the buttons to the pop-ups.
#include "mod/InfoPanel.h"

#include "mod/GeneralPanelKit.h"

namespace ModScene {

using namespace GeneralPanelKit;

// Shows the edited general's values as text and leads to the pop-ups that change them, to the
// picture browser and to saving. The static helpers turn raw values into display text, with a
// placeholder where there is nothing valid to show. OpenPanel sets the portrait and then calls
// SetGeneral, which refreshes the texts and the biography pop-up; a picked picture waits in
// EditState. BuildInfo must have filled the handles before InitPanel runs, as a button whose
// handle is empty gets no listener.
std::string InfoPanel::ClassText(int cls) {
  static const char* const kClasses[] = {"武将", "文官", "全能"};
  return cls >= 0 && cls < 3 ? kClasses[cls] : "---";
}

// The ruler isn't stored with the general but found through the city: name to index, index to
// city, city to King. A city that is unset, unknown or out of range gives the dashes.
std::string InfoPanel::RulerText(const General& general) {
  if (general.City == kNotSet || general.City.empty()) return "---";
  data::Info& info = data::Info::Instance();
  const int* idx = info.cityIdx.Find(general.City);
  if (!idx || *idx < 0 || *idx >= info.CityCount()) return "---";
  return info.GetCityInfo(*idx).King;
}

// A general whose name is in the ruler index has no loyalty to show, whatever Loyal holds.
std::string InfoPanel::LoyaltyText(const General& general) {
  return data::Info::Instance().kingIdx.Contains(general.Name) ? "---" : std::to_string(general.Loyal);
}

std::string InfoPanel::PassiveSkillText(int passiveSkill) {
  data::Info& info = data::Info::Instance();
  // The stored number counts from 1, with values below that meaning no skill: 1 reads entry 0, and
  // MagicCount() is the highest valid number.
  if (passiveSkill < 1 || passiveSkill > info.MagicCount()) return kNotSet;
  return info.GetMagicInfo(passiveSkill - 1).Name;
}

// The portrait is set here and not in SetGeneral, so refreshing the texts doesn't load it again.
// It comes before SetGeneral because the biography pop-up copies the face from this page.
void InfoPanel::OpenPanel() {
  EditState& state = EditState::Instance();
  if (ui::Loader::FaceLoader* face = faceLoader.Get()) {
    // A picture picked but held only in the edit state wins over the general's own Face, so
    // reopening the page keeps showing the choice.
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
  // Widened before adding, so that two large int parts can't overflow; intelligence and soldiers
  // are summed the same way.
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

// Takes over the picture and marks the face as changed. The sprite is then made from the stored
// picture, because the parameter has been moved from. The sure button is checked last, when the
// edit state already holds the new picture.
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
  // Wraps an action in the checks these buttons share: the page and its container must still exist
  // and no pop-up may be open. Only then does the click sound and the action run. OnFace and
  // OnSure make the same checks themselves and so are wired with Bind.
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
  // typeBtn_ picks the general's class from the list; typeBtn, bound further down, is a different
  // button that opens the type pop-up.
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
  // Set before Browse, so the browser has somewhere to deliver the choice. The handle covers a
  // page that is gone by then, in which case the picture is dropped.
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

InfoPanel* GeneralPanelKit::BuildInfo(Object* parent, GeneralPanel& owner) {
  Object* page = Framed(parent, "InfoPanel", {-245, -20}, {730, 520});
  auto* info = page->AddBehaviour<InfoPanel>();
  Label(page, "Title", {0, 230}, {400, 40}, "武将资料", 28, kGold);
  Plain(page, "FaceFrame", {-235, 80}, {208, 248}, kFrame);
  Plain(page, "FaceBack", {-235, 80}, {200, 240}, {0.05f, 0.05f, 0.08f, 1});
  Label(page, "FaceHint", {-235, 80}, {190, 60}, "点击选择头像", 20, {0.7f, 0.7f, 0.7f, 1});
  // Alpha 0 leaves the hint and the dark back visible through the button, which still takes the
  // clicks.
  Button* face = Widgets::CreateButton(page, "Face", {-235, 80}, {200, 240}, "", {1, 1, 1, 0});
  info->faceBtn = face;
  info->faceLoader = face->GetObject().AddBehaviour<ui::Loader::FaceLoader>();
  info->missingTmp = Label(page, "Missing", {-235, -110}, {200, 90}, "", 18, {1, 0.55f, 0.35f, 1});

  // Pointers to members let one loop fill different handles of the page: a row names its text and,
  // if it can be edited, its button.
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
      // Rows step down by 48, from 180 for the first to -156 for the eighth.
      Vec2 at{column == 0 ? -10.0f : 222.0f, 180.0f - 48.0f * static_cast<float>(i)};
      // A row without a button member still gets a button object, but one that can't be pressed
      // and has the plain field colour.
      Button* b = Field(page, s.name, s.caption, at, info->*s.text, s.button != nullptr);
      if (s.button) info->*s.button = b;
    }
  }
  const char* labels[] = {"特技", "列传", "体型", "确定"};
  // Same order as labels: the loop pairs them by index, places them at x -270, -90, 90 and 270,
  // and gives the last one, sure, its own colour.
  engine::Handle<Button>* buttons[] = {&info->specialBtn, &info->bioBtn, &info->typeBtn, &info->sureBtn};
  for (int i = 0; i < 4; ++i)
    *buttons[i] =
        Widgets::CreateButton(page, std::string("Button") + labels[i], {-270.0f + 180.0f * static_cast<float>(i), -215},
                              {150, 50}, labels[i], i == 3 ? Color{0.6f, 0.3f, 0.1f, 1} : kButton);
  info->generalPanel = &owner;
  return info;
}

}  // namespace ModScene
