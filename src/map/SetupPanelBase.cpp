/*
 * Builds the frame and shared rows of the settings dialog and keeps its controls in step with the
 * campaign controller. The builders store widget handles in the panel, InitPanel hooks listeners
 * onto them, and OpenPanel has SetPanel fill the controls at each opening. The handlers then write
 * the controller, store the preference and, for a volume, tell the sound player. The rows must be
 * built before InitPanel runs, because an empty handle is passed over and its control would stay
 * dead.
 */
#include "map/SetupPanelBase.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/assets/Sound.h"
#include "ui/base/PlainWidgets.h"
#include "ui/hub/Misc.h"

namespace MapScene {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::Widgets;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kButton{0.45f, 0.25f, 0.2f, 1};
constexpr Color kBox{0.2f, 0.18f, 0.15f, 1};
// Twenty clicks lead from silence to full volume.
constexpr float kVolumeStep = 0.05f;
constexpr float kCaptionX = -200;
constexpr float kControlX = 60;

campaign::Controller& Ctrl() { return campaign::Controller::Instance(); }
void Click() { ui::Sound::Instance().SetMouseSound(); }

using ui::Plain;

using ui::Label;

Text* Caption(Object* panel, const std::string& name, float y, const std::string& text) {
  return Label(panel, name + "Caption", {kCaptionX, y}, {150, 40}, text, 24, kGold, Text::Alignment::MiddleLeft);
}

engine::ui::Button* Small(Object* panel, std::string name, Vec2 position, std::string label) {
  return Widgets::CreateButton(panel, std::move(name), position, {48, 40}, std::move(label), kButton);
}

// A volume row: minus, slider, plus.
void VolumeRow(Object* panel, const std::string& name, float y, const std::string& caption,
               engine::Handle<engine::ui::Slider>& slider, engine::Handle<engine::ui::Button>& sub,
               engine::Handle<engine::ui::Button>& add) {
  Caption(panel, name, y, caption);
  // The buttons sit at -90 and 210 and the slider runs from -50 to 170, which leaves 16 pixels
  // between it and either button.
  sub = Small(panel, name + "Sub", {kControlX - 150, y}, "－");
  slider = Widgets::CreateSlider(panel, name + "Slider", {kControlX, y}, {220, 24});
  add = Small(panel, name + "Add", {kControlX + 150, y}, "＋");
}

}  // namespace

// ---- layout

Object* SetupPanelBase::BuildFrame(Object* parent, const std::string& name, Vec2 size, const std::string& title) {
  Object* panel = &Widgets::CreateRect(parent, name, {0, 0}, size)->GetObject();
  Plain(panel, "Border", {}, size, kFrame);
  // Created after the border and 8 pixels smaller both ways, so a rim of 4 pixels stays visible
  // around it.
  Image* inner = Plain(panel, "Background", {}, {size.x - 8, size.y - 8}, {0.1f, 0.12f, 0.2f, 0.98f});
  // Without the hub the background keeps its plain colour.
  if (ui::Misc* misc = ui::Misc::Instance()) misc->SetUiTexBg(*inner);
  Label(panel, "Title", {0, size.y / 2 - 36}, {size.x - 40, 48}, title, 32, kGold);
  return panel;
}

std::vector<engine::ui::Toggle*> SetupPanelBase::BuildToggleRow(Object* panel, const std::string& name, float y,
                                                                const std::string& caption,
                                                                const std::vector<std::string>& labels, bool group) {
  Caption(panel, name, y, caption);
  Object* row = &Widgets::CreateRect(panel, name, {kControlX, y}, {360, 40})->GetObject();
  // With a group the switches exclude one another; without one they are independent.
  engine::ui::ToggleGroup* toggleGroup = group ? row->AddBehaviour<engine::ui::ToggleGroup>() : nullptr;
  std::vector<engine::ui::Toggle*> toggles;
  // The row's 360 pixels are shared evenly. Labels must not be empty, since callers take the first
  // switch of the result unasked.
  const float width = 360.0f / static_cast<float>(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    // The centre of cell i, measured from the row's middle: three labels are 120 wide and stand at
    // -120, 0 and 120, two are 180 wide and stand at -90 and 90.
    float x = -180.0f + width * (static_cast<float>(i) + 0.5f);
    // The whole cell takes the click, box and caption alike.
    Object* cell = &Widgets::CreatePanel(row, name + std::to_string(i), {x, 0}, {width, 40}, {1, 1, 1, 0})->GetObject();
    Image* box = Plain(cell, "Box", {-width / 2 + 18, 0}, {28, 28}, kBox);
    Image* mark = Plain(&box->GetObject(), "Checkmark", {}, {18, 18}, kFrame);
    Label(cell, "Label", {18, 0}, {width - 40, 36}, labels[i], 22, Color::White(), Text::Alignment::MiddleLeft);
    auto* toggle = cell->AddBehaviour<engine::ui::Toggle>();
    // The switch shows and hides the mark only; the box around it stays.
    toggle->SetGraphic(&mark->GetObject());
    if (toggleGroup) toggle->SetGroup(toggleGroup);
    toggles.push_back(toggle);
  }
  return toggles;
}

float SetupPanelBase::BuildSharedRows(Object* panel, SetupPanelBase& setup, float top) {
  // Rows are 56 pixels apart: from a top of 160 they lie at 160, 104, 48, -8 and -64, and -120 is
  // returned for the caller's next row.
  float y = top;
  Caption(panel, "Speed", y, "游戏速度");
  setup.subBtn = Small(panel, "SpeedSub", {kControlX - 70, y}, "－");
  Image* box = Plain(panel, "SpeedBox", {kControlX, y}, {80, 40}, kBox);
  // Empty until SetPanel writes the current speed.
  setup.speedTmp = Label(&box->GetObject(), "Speed", {}, {80, 40}, "", 26);
  setup.addBtn = Small(panel, "SpeedAdd", {kControlX + 70, y}, "＋");
  y -= 56;
  // The order of the labels is fixed: a switch's index in levelTogList is the autoLevel value it
  // stands for.
  for (engine::ui::Toggle* t : BuildToggleRow(panel, "Level", y, "自动升级", {"己方", "他方", "全部"}, true))
    setup.levelTogList.emplace_back(t);
  y -= 56;
  VolumeRow(panel, "Music", y, "音乐音量", setup.musicSli, setup.subMusicBtn, setup.addMusicBtn);
  y -= 56;
  VolumeRow(panel, "Sound", y, "音效音量", setup.soundSli, setup.subSoundBtn, setup.addSoundBtn);
  y -= 56;
  setup.prisonTog = BuildToggleRow(panel, "Prison", y, "俘虏", {"可以囚禁"}, false).front();
  return y - 56;
}

// ---- behaviour

void SetupPanelBase::OpenPanel() {
  PanelBase::OpenPanel();
  // Refilled at each opening, so the controls show what the controller holds now and not what they
  // showed last.
  SetPanel();
}

void SetupPanelBase::BindToggle(engine::ui::Toggle* toggle, void (SetupPanelBase::*handler)(bool)) {
  BindToggleOf<SetupPanelBase>(toggle, handler);
}

void SetupPanelBase::InitPanel() {
  // The listeners hold this handle instead of a bare pointer, so an event after the panel has gone
  // finds null and does nothing. Call InitPanel once per panel: listeners are added without
  // removing earlier ones, and a second set would move the speed by two for one click.
  engine::Handle<SetupPanelBase> self(this);
  auto bind = [self](engine::Handle<engine::ui::Button>& button, auto&& action) {
    if (engine::ui::Button* b = button.Get())
      b->onClick.AddListener([self, action] {
        if (SetupPanelBase* p = self.Get()) action(*p);
      });
  };
  bind(subBtn, [](SetupPanelBase& p) { p.OnSpeed(-1); });
  bind(addBtn, [](SetupPanelBase& p) { p.OnSpeed(1); });
  bind(subMusicBtn, [](SetupPanelBase& p) { p.StepMusic(false); });
  bind(addMusicBtn, [](SetupPanelBase& p) { p.StepMusic(true); });
  bind(subSoundBtn, [](SetupPanelBase& p) { p.StepSound(false); });
  bind(addSoundBtn, [](SetupPanelBase& p) { p.StepSound(true); });
  for (size_t i = 0; i < levelTogList.size(); ++i)
    if (engine::ui::Toggle* t = levelTogList[i].Get()) {
      // Copied for the listener, which runs long after the loop has ended.
      int value = static_cast<int>(i);
      t->onValueChanged.AddListener([self, value](bool on) {
        // quiet_ is read when the switch changes, not when it is bound, so SetQuietly can silence
        // this listener for a single change.
        if (SetupPanelBase* p = self.Get(); p && !p->quiet_) p->OnLevel(value, on);
      });
    }
  if (engine::ui::Slider* s = musicSli.Get())
    s->onValueChanged.AddListener([self](float v) {
      if (SetupPanelBase* p = self.Get()) p->OnMusicSlider(v);
    });
  if (engine::ui::Slider* s = soundSli.Get())
    s->onValueChanged.AddListener([self](float v) {
      if (SetupPanelBase* p = self.Get()) p->OnSoundSlider(v);
    });
  BindToggle(prisonTog.Get(), &SetupPanelBase::OnPrison);
}

void SetupPanelBase::SetQuietly(engine::ui::Toggle* toggle, bool on) {
  if (!toggle) return;
  // Raised only around the change, so listeners that test it ignore a value set by code and still
  // hear the player's next click.
  quiet_ = true;
  toggle->SetIsOn(on);
  quiet_ = false;
}

void SetupPanelBase::SetPanel() {
  campaign::Controller& c = Ctrl();
  // Switched on with their handlers, which write the same value back.
  if (c.autoLevel >= 0 && c.autoLevel < static_cast<int>(levelTogList.size()))
    if (engine::ui::Toggle* t = levelTogList[static_cast<size_t>(c.autoLevel)].Get()) t->SetIsOn(true);
  if (Text* speed = speedTmp.Get()) speed->SetText(std::to_string(c.gameSpeed));
  // Set without notice, or filling the slider would run its handler and store the volume again.
  if (engine::ui::Slider* s = musicSli.Get()) s->SetValueWithoutNotify(c.musicVolume);
  if (engine::ui::Slider* s = soundSli.Get()) s->SetValueWithoutNotify(c.soundVolume);
  SetQuietly(prisonTog.Get(), c.generalPrison == 1);
}

void SetupPanelBase::OnSpeed(int step) {
  Click();
  campaign::Controller& c = Ctrl();
  // Both limits can be reached but not passed. At a limit the click still sounds and the unchanged
  // speed is stored again.
  if (step < 0 && c.gameSpeedMin < c.gameSpeed) --c.gameSpeed;
  if (step > 0 && c.gameSpeed < c.gameSpeedMax) ++c.gameSpeed;
  if (Text* speed = speedTmp.Get()) speed->SetText(std::to_string(c.gameSpeed));
  c.SetPlayerPrefInt("GameSpeed", c.gameSpeed);
}

void SetupPanelBase::OnLevel(int value, bool on) {
  Click();  // also when switched off by another one of the group
  // Picking another level reports twice, off for the old switch and on for the new; only the one
  // going on may store its index, or the old value could win.
  if (!on) return;
  Ctrl().autoLevel = value;
  Ctrl().SetPlayerPrefInt("GameLevelUp", value);
}

void SetupPanelBase::OnMusicSlider(float value) {
  // Written before the sound player is called, since SetMusicVolume is given no value of its own.
  Ctrl().musicVolume = value;
  Ctrl().SetPlayerPrefFloat("MusicVolume", value);
  ui::Sound::Instance().SetMusicVolume();
}

void SetupPanelBase::OnSoundSlider(float value) {
  Ctrl().soundVolume = value;
  Ctrl().SetPlayerPrefFloat("SoundVolume", value);
  ui::Sound::Instance().SetSoundVolume();
}

void SetupPanelBase::StepVolume(float& volume, engine::ui::Slider* slider, const char* key, bool up, bool music) {
  // At the limit nothing is set or stored. Written as negated comparisons, the test also turns
  // away a volume that is not a number, which clamp would let through.
  if (up ? !(volume < 1.0f) : !(volume > 0.0f)) return;
  // volume refers to the controller's own field, so this already changes the setting. The clamp
  // cuts the last step short: 0.98 goes up to 1 and not 1.03, 0.03 goes down to 0.
  volume = std::clamp(up ? volume + kVolumeStep : volume - kVolumeStep, 0.0f, 1.0f);
  // Without notice, because the slider's handler would otherwise store and apply the same volume a
  // second time.
  if (slider) slider->SetValueWithoutNotify(volume);
  Ctrl().SetPlayerPrefFloat(key, volume);
  if (music) {
    ui::Sound::Instance().SetMusicVolume();
  } else {
    ui::Sound::Instance().SetSoundVolume();
  }
}

// The field, the key and the last argument must name the same channel, as StepVolume does not
// check that they match.
void SetupPanelBase::StepMusic(bool up) { StepVolume(Ctrl().musicVolume, musicSli.Get(), "MusicVolume", up, true); }
void SetupPanelBase::StepSound(bool up) { StepVolume(Ctrl().soundVolume, soundSli.Get(), "SoundVolume", up, false); }

void SetupPanelBase::OnPrison(bool on) {
  // Kept as a number for the integer preference; SetPanel shows the switch on only for exactly 1.
  Ctrl().generalPrison = on ? 1 : 0;
  Ctrl().SetPlayerPrefInt("GeneralPrison", Ctrl().generalPrison);
}

}  // namespace MapScene
