// The controls both settings dialogs share (the title's and the strategy map's): game speed, the automatic
// level-ups, the music and sound volumes and the captives' imprison choice. Every change goes at once into the
// campaign controller and into the player's settings file; the dialog keeps no value of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/base/PanelBase.h"

namespace MapScene {

class SetupPanelBase : public ui::PanelBase {
 public:
  // Toggle i stands for the level-up value i; they form one group with one toggle on.
  std::vector<engine::Handle<engine::ui::Toggle>> levelTogList;
  engine::Handle<engine::ui::Button> subBtn, addBtn;
  engine::Handle<engine::ui::Text> speedTmp;
  engine::Handle<engine::ui::Slider> musicSli, soundSli;
  engine::Handle<engine::ui::Button> subMusicBtn, addMusicBtn, subSoundBtn, addSoundBtn;
  engine::Handle<engine::ui::Toggle> prisonTog;

  // Opens the dialog (binding it the first time) and shows the controller's values.
  void OpenPanel() override;
  using PanelBase::OpenPanel;
  void InitPanel() override;
  // Puts the controller's values into the controls.
  virtual void SetPanel();

  // The handlers, as the controls call them.
  void OnSpeed(int step);
  void OnLevel(int value, bool on);
  void OnMusicSlider(float value);
  void OnSoundSlider(float value);
  // Plus or minus 0.05 on the volume, in single precision; nothing at all at the end it moves towards.
  void StepMusic(bool up);
  void StepSound(bool up);
  void OnPrison(bool on);

  // The layout both twins use, in placeholder art: a framed dialog of that size with its title, and rows of
  // controls under it from `top` downwards; each Build call returns the next row's height.
  static engine::Object* BuildFrame(engine::Object* parent, const std::string& name, engine::Vec2 size,
                                    const std::string& title);
  static float BuildSharedRows(engine::Object* panel, SetupPanelBase& setup, float top);
  // A row caption, then one toggle per label, exclusive when `group` is set.
  static std::vector<engine::ui::Toggle*> BuildToggleRow(engine::Object* panel, const std::string& name, float y,
                                                         const std::string& caption,
                                                         const std::vector<std::string>& labels, bool group);

 protected:
  // Sets a switch without running its handler.
  void SetQuietly(engine::ui::Toggle* toggle, bool on);
  // Binds a toggle's change to a member handler, which a quiet set skips.
  void BindToggle(engine::ui::Toggle* toggle, void (SetupPanelBase::*handler)(bool));
  template <class Self>
  void BindToggleOf(engine::ui::Toggle* toggle, void (Self::*handler)(bool));

  bool quiet_ = false;

 private:
  void StepVolume(float& volume, engine::ui::Slider* slider, const char* key, bool up, bool music);
};

template <class Self>
void SetupPanelBase::BindToggleOf(engine::ui::Toggle* toggle, void (Self::*handler)(bool)) {
  if (!toggle) return;
  engine::Handle<Self> self(static_cast<Self*>(this));
  toggle->onValueChanged.AddListener([self, handler](bool on) {
    if (Self* p = self.Get(); p && !p->quiet_) (p->*handler)(on);
  });
}

}  // namespace MapScene
