// The game's one audio player: short sound cues by name and one music track at a time.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/AudioSource.h"
#include "engine/Handle.h"
#include "engine/Object.h"

namespace ui {

// One audio source per distinct cue or track, made on first use under the root objects "Sound" and "Musics"
// (kept across scene loads) and reused afterwards; they belong to the running app, and a new app gets new ones.
//
// Cues: "Sound/" + name. A cue sounds at most once at a time: a request while it plays is ignored. Only the
// names of the two built-in lists can start a source, so the other names that the cue operations request
// ("YELL06", "HIT03", "SOLDIERDIE01", the "RUSH" names but "RUSH01", ...) stay silent. A cue whose file is
// missing is silent too. Music: "Music/" + the track number in two digits; a track plays once, does not loop,
// and starting one stops every other. New sources take the volumes of the player's settings (the campaign controller);
// after a change, SetSoundVolume and SetMusicVolume bring the existing ones in line.
class Sound {
 public:
  static Sound& Instance();

  static constexpr int kSoundNameCount = 33;
  static constexpr int kMagicSoundCount = 66;
  static const std::array<std::string_view, kSoundNameCount> soundNames;
  static const std::array<std::string_view, kMagicSoundCount> magicSounds;
  static bool IsPlayable(std::string_view name);

  void SetSound(std::string_view sName);
  // A name of soundNames by index, without the list test; an index outside the list is ignored.
  void SetSound(int idx);
  void SetMusic(int idx);
  void SetSoundVolume();
  void SetMusicVolume();

  // The key of music track idx: "Music/05", "Music/12".
  static std::string MusicKey(int idx);

  // Cues of game events.
  void SetMouseSound() { SetSound(0); }
  void SetSuccess() { SetSound("SUCCESS"); }
  void SetFailure() { SetSound("FAILURE2"); }
  void SetVictory() { SetSound("VICTORY"); }
  void SetDeath();
  void SetGeneralAttack8(bool isMan);
  void SetGeneralSpell2(int type);
  void SetDefense();
  void SetPain();
  void SetWalk() { SetSound("HORSE01"); }
  void SetGeneralDeath(bool isMan) { SetSound(isMan ? "YELL07" : "YELL08"); }
  void SetForceSpell() { SetSound("RUSH01"); }
  void SetForceDeath(bool isMan) { SetSound(isMan ? "SOLDIERDIE01" : "SOLDIERDIE02"); }
  void GeneralDamage() { SetSound("HIT01"); }

  // The cue of a skill effect by the number of its handler ("1" ... "104", "102B"); nothing for another text.
  static std::string_view MagicCueName(std::string_view handler);
  void Magic(std::string_view handler);
  void Magic1() { Magic("1"); }
  void Magic2() { Magic("2"); }
  void Magic3() { Magic("3"); }
  void Magic4() { Magic("4"); }
  void Magic6() { Magic("6"); }
  void Magic7() { Magic("7"); }
  void Magic8() { Magic("8"); }
  void Magic9() { Magic("9"); }
  void Magic10() { Magic("10"); }
  void Magic11() { Magic("11"); }
  void Magic13() { Magic("13"); }
  void Magic14() { Magic("14"); }
  void Magic25() { Magic("25"); }
  void Magic38() { Magic("38"); }
  void Magic42() { Magic("42"); }
  void Magic43() { Magic("43"); }
  void Magic46() { Magic("46"); }
  void Magic47() { Magic("47"); }
  void Magic48() { Magic("48"); }
  void Magic49() { Magic("49"); }
  void Magic50() { Magic("50"); }
  void Magic51() { Magic("51"); }
  void Magic52() { Magic("52"); }
  void Magic53() { Magic("53"); }
  void Magic54() { Magic("54"); }
  void Magic56() { Magic("56"); }
  void Magic58() { Magic("58"); }
  void Magic59() { Magic("59"); }
  void Magic60() { Magic("60"); }
  void Magic61() { Magic("61"); }
  void Magic63() { Magic("63"); }
  void Magic65() { Magic("65"); }
  void Magic66() { Magic("66"); }
  void Magic68() { Magic("68"); }
  void Magic69() { Magic("69"); }
  void Magic70() { Magic("70"); }
  void Magic71() { Magic("71"); }
  void Magic80() { Magic("80"); }
  void Magic88() { Magic("88"); }
  void Magic89() { Magic("89"); }
  void Magic95() { Magic("95"); }
  void Magic99() { Magic("99"); }
  void Magic102() { Magic("102"); }
  void Magic102B() { Magic("102B"); }
  void Magic104() { Magic("104"); }

  // The source made for a key ("Sound/HIT01", "Music/05"), or nullptr.
  engine::AudioSource* SoundSource(std::string_view key) const;
  engine::AudioSource* MusicSource(std::string_view key) const;

 private:
  Sound() = default;
  using SourceMap = std::map<std::string, engine::Handle<engine::AudioSource>, std::less<>>;
  // The root of that name, made (and kept across loads) when it is missing.
  static engine::Object* Root(engine::Handle<engine::Object>& root, const char* name);
  engine::AudioSource* MakeSource(engine::Handle<engine::Object>& root, const char* rootName, SourceMap& map,
                                  const std::string& key, bool music);
  static engine::AudioSource* Find(const SourceMap& map, std::string_view key);
  // Plays the cue unless it plays already; a new source needs a listed name unless anyName.
  void PlayCue(std::string_view sName, bool anyName);

  engine::Handle<engine::Object> musicTran_;
  engine::Handle<engine::Object> soundTran_;
  SourceMap musics_;
  SourceMap sounds_;
};

}  // namespace ui
