// The parts the pages and pop-ups of the editing container are built from: colours, framed panels, labels,
// value fields, button wiring, and each page's builder, which the container calls.
#pragma once

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/ModFile.h"
#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"
#include "mod/ModEditState.h"
#include "mod/ModGeneralPanel.h"
#include "mod/ModScene.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/JewelLoader.h"
#include "ui/assets/Sound.h"
#include "ui/common/GeneralInfo/DetailText.h"
#include "ui/hub/Misc.h"

namespace ModScene::GeneralPanelKit {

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

inline void Click() { ui::Sound::Instance().SetMouseSound(); }

inline General* Current() { return EditState::Instance().currentGeneral(); }

inline engine::ui::Image* Plain(Object* parent, std::string name, Vec2 position, Vec2 size, Color color) {
  engine::ui::Image* image = Widgets::CreatePanel(parent, std::move(name), position, size, color);
  image->SetRaycastTarget(false);
  return image;
}

inline Text* Label(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
                   Color color = Color::White(), Text::Alignment alignment = Text::Alignment::MiddleCenter) {
  Text* t = Widgets::CreateText(parent, std::move(name), position, size, std::move(text), fontSize, color, alignment);
  t->SetRaycastTarget(false);
  return t;
}

inline Object* Framed(Object* parent, const char* name, Vec2 position, Vec2 size) {
  Object* panel = &Widgets::CreateRect(parent, name, position, size)->GetObject();
  Plain(panel, "Border", {}, size, kFrame);
  engine::ui::Image* inner = Plain(panel, "Background", {}, {size.x - 8, size.y - 8}, kInner);
  if (ui::Misc* misc = ui::Misc::Instance()) misc->SetUiTexBg(*inner);
  return panel;
}

inline Text* ButtonText(Button* button) {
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

inline void SetText(const engine::Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

inline const data::InfoBean::Morvu* ItemNamed(const std::string& name) {
  data::Info& info = data::Info::Instance();
  const int* idx = name.empty() ? nullptr : info.morvuIdx.Find(name);
  return idx && *idx >= 0 && *idx < info.MorvuCount() ? &info.GetMorvuInfo(*idx) : nullptr;
}

inline void ShowFirstWait(engine::ui::Image* layer, const ui::FrameList& wait) {
  if (layer && !wait.empty()) {
    layer->SetSprite(wait.front());
    layer->SetColor(Color::White());
  }
}

inline void Hide(engine::ui::Image* layer) {
  if (!layer) return;
  layer->SetSprite(nullptr);
  layer->SetColor({1, 1, 1, 0});
}

namespace Detail = ui::Common::GeneralInfo;

// Learns code into the list, or when known makes it the one in use; a code in use changes nothing.
inline void LearnOrUse(std::vector<std::string>& known, std::string& used, const std::string& code) {
  if (!campaign::Controller::ListHas(known, code))
    known.push_back(code);
  else if (used != code)
    used = code;
}

// A label's button, added on the label's own object.
inline Button* LabelButton(Text* label) {
  if (!label) return nullptr;
  label->SetRaycastTarget(true);
  Button* b = label->GetObject().GetBehaviour<Button>();
  return b ? b : label->GetObject().AddBehaviour<Button>();
}

// Whether the pages are inert: a pop-up of the container is open.
inline bool Inert(const engine::Handle<GeneralPanel>& owner) {
  const GeneralPanel* p = owner.Get();
  return !p || p->HasPanelOpen();
}

// A value field: a caption and a button showing the value; returns the button and its text.
inline Button* Field(Object* parent, const std::string& name, const char* caption, Vec2 position,
                     engine::Handle<Text>& text, bool clickable) {
  Label(parent, name + "Caption", {position.x - 85, position.y}, {90, 40}, caption, 22, kGold);
  Button* button =
      Widgets::CreateButton(parent, name, {position.x + 50, position.y}, {150, 40}, "", clickable ? kButton : kField);
  text = ButtonText(button);
  if (!clickable) button->SetInteractable(false);
  return button;
}

constexpr Color kSlotBack{0.2f, 0.16f, 0.14f, 1};
constexpr Color kMarker{0.85f, 0.3f, 0.2f, 0.6f};

// A framed right-hand page with the page's behaviour on it, and its title.
template <class Page>
Page* TitledPage(Object* parent, const char* name, const char* title) {
  Object* page = Framed(parent, name, kPagePos, kPageSize);
  auto* behaviour = page->AddBehaviour<Page>();
  Label(page, "Title", {0, 205}, {300, 40}, title, 28, kGold);
  return behaviour;
}

// Eight slot labels, each over its back, for the skill and stratagem pages.
template <class Page>
Page* BuildSlots(Object* parent, GeneralPanel& owner, const char* name, const char* title,
                 std::vector<engine::Handle<Text>> Page::*names, std::vector<engine::Handle<Text>>* grades) {
  auto* slots = TitledPage<Page>(parent, name, title);
  Object* page = &slots->GetObject();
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

// Each slot label's click opens the pick list of its slot, unless a pop-up of the container is open.
template <class Page>
void BindSlotPicks(Page& page, const std::vector<engine::Handle<Text>>& labels, SelectType type) {
  engine::Handle<Page> self(&page);
  for (size_t i = 0; i < labels.size(); ++i)
    if (Button* b = LabelButton(labels[i].Get())) {
      const int slot = static_cast<int>(i);
      b->onClick.AddListener([self, slot, type] {
        Page* p = self.Get();
        if (!p || Inert(p->generalPanel)) return;
        Click();
        p->generalPanel->OpenSelect(type, slot);
      });
    }
}

// The sure and cancel buttons of a pop-up, side by side at height y.
inline void SureAndCancel(Object* pop, float y, engine::Handle<Button>& sure, engine::Handle<Button>& cancel) {
  sure = Widgets::CreateButton(pop, "Sure", {-100, y}, {160, 52}, "确定", kButton);
  cancel = Widgets::CreateButton(pop, "Cancel", {100, y}, {160, 52}, "取消", kButton);
}

// Each page or pop-up, built under parent with the container as its owner.
InfoPanel* BuildInfo(Object* parent, GeneralPanel& owner);
EquipmentPanel* BuildEquipment(Object* parent, GeneralPanel& owner);
ArmsPanel* BuildArms(Object* parent, GeneralPanel& owner);
FormationPanel* BuildFormation(Object* parent, GeneralPanel& owner);
SpecialPanel* BuildSpecial(Object* parent, GeneralPanel& owner);
BiographyPanel* BuildBiography(Object* parent, GeneralPanel& owner);
InputPanel* BuildInput(Object* parent, GeneralPanel& owner);
SelectPanel* BuildSelect(Object* parent, GeneralPanel& owner);
TypePanel* BuildType(Object* parent, GeneralPanel& owner);

}  // namespace ModScene::GeneralPanelKit
