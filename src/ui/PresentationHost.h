// What the animators and the sound player ask of the running game, with an answer for every question.
#pragma once

#include <string>
#include <vector>

namespace ui {

// The game installs its own host once the campaign controller and the battle exist (Install); until then, and in
// tests, the default answers: the volumes and the game speed are read from the player's settings in the
// preference store ("SoundVolume", "MusicVolume" 0.1 and "GameSpeed" 1 when missing, kept in their ranges), and
// no battle is being fought.
class PresentationHost {
 public:
  virtual ~PresentationHost() = default;

  // Volume of new sound cues and music tracks, 0 to 1.
  virtual float SoundVolume() const;
  virtual float MusicVolume() const;
  // The game speed, 1 to 20; the army icons animate faster with it.
  virtual int GameSpeed() const;
  // The item names of the weapons of the two generals fighting now (left, right); empty outside a battle.
  virtual std::vector<std::string> FightingWeapons() const { return {}; }

  // The host in use. Install(nullptr) puts the default back; the host must outlive its installation.
  static PresentationHost& Current();
  static void Install(PresentationHost* host);
};

}  // namespace ui
