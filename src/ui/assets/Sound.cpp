/*
 * Turns cue names, track numbers and game events into audio sources and plays them. The event
 * methods pick a name and pass it to SetSound; PlayCue then looks for a source under the "Sound/"
 * key and, if there is none, tests the name against the two lists before MakeSource builds one
 * under a root object. Music has its own map and root, and stops every track before it starts one.
 * The maps hold handles, so an entry whose source is gone counts as missing and is replaced at the
 * next request.
 */
#include "ui/assets/Sound.h"

#include <algorithm>
#include <utility>

#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Random.h"
#include "ui/assets/Bundle.h"
#include "ui/base/DontDestroy.h"

namespace ui {

// The order matters: SetSound(int) plays by position, and SetMouseSound counts on "ACCEPT"
// standing at 0. The size is fixed by kSoundNameCount, so adding or removing a name means changing
// that constant too; a list that is too short would end in empty names.
const std::array<std::string_view, Sound::kSoundNameCount> Sound::soundNames{
    "ACCEPT",   "ARROW",    "ATT01",     "ATT02",  "ATT03",  "ATT04",   "ATT05",   "ATT06",  "ATT07",
    "ATT08",    "BG03A",    "BG04A",     "BG07A",  "BG08A",  "BG09A",   "DEATH",   "DEATH3", "DEFENSE",
    "DEFENSE2", "FAILURE2", "FLAYSWORD", "HIT01",  "HIT02",  "HORSE01", "HORSE02", "RUSH01", "SILENCE",
    "SUCCESS",  "VICTORY",  "YELL01",    "YELL02", "YELL03", "YELL04"};

// A cue named in kMagicCues must stand here or in soundNames to be heard; handler "104" relies on
// the other list with "ATT05".
const std::array<std::string_view, Sound::kMagicSoundCount> Sound::magicSounds{
    "M000SND01", "M001SND01", "M002SND01", "M002SND03", "M003SND01", "M003SND02", "M003SND03", "M004SND01", "M005SND01",
    "M005SND02", "M005SND03", "M005SND04", "M005SND05", "M007SND01", "M007SND02", "M007SND03", "M008SND01", "M009SND01",
    "M010SND01", "M011SND01", "M012SND01", "M013SND01", "M015SND01", "M015SND02", "M015SND03", "M016SND01", "M017SND01",
    "M017SND02", "M018SND01", "M018SND02", "M018SND03", "M019SND01", "M020SND01", "M020SND02", "M021SND01", "M022SND01",
    "M023SND01", "M023SND02", "M025SND01", "M026SND01", "M027SND01", "M027SND02", "M028SND01", "M028SND02", "M029SND01",
    "M029SND02", "M029SND03", "M031SND01", "M031SND02", "M031SND03", "M032SND01", "M032SND02", "M033SND01", "M033SND02",
    "M034SND01", "M035SND01", "M036SND01", "M036SND02", "M037SND01", "M038SND01", "M038SND02", "M039SND01", "M039SND02",
    "M040SND01", "M041SND01", "M041SND02"};

namespace {

// The skill effects' cues by the number of the dispatcher's handler that creates the effect.
constexpr std::pair<std::string_view, std::string_view> kMagicCues[] = {
    {"1", "M002SND01"},  {"2", "M003SND01"},  {"3", "M026SND01"},   {"4", "M019SND01"},    {"6", "M028SND01"},
    {"7", "M008SND01"},  {"8", "M007SND03"},  {"9", "M029SND02"},   {"10", "M017SND02"},   {"11", "M023SND01"},
    {"13", "M003SND02"}, {"14", "M033SND02"}, {"25", "M007SND03"},  {"38", "M040SND01"},   {"42", "M032SND02"},
    {"43", "M032SND01"}, {"46", "M019SND01"}, {"47", "M028SND02"},  {"48", "M007SND03"},   {"49", "M038SND01"},
    {"50", "M018SND03"}, {"51", "M011SND01"}, {"52", "M003SND01"},  {"53", "M031SND02"},   {"54", "M037SND01"},
    {"56", "M025SND01"}, {"58", "M013SND01"}, {"59", "M003SND03"},  {"60", "M002SND01"},   {"61", "M035SND01"},
    {"63", "M005SND01"}, {"65", "M018SND01"}, {"66", "M015SND01"},  {"68", "M027SND01"},   {"69", "M005SND05"},
    {"70", "M017SND02"}, {"71", "M011SND01"}, {"80", "M031SND03"},  {"88", "M023SND02"},   {"89", "M031SND03"},
    {"95", "M038SND02"}, {"99", "M017SND01"}, {"102", "M021SND01"}, {"102B", "M029SND02"}, {"104", "ATT05"},
};

// At least two digits: a "0" goes in front of every number up to 9.
std::string TwoDigits(int n) {
  std::string text = n <= 9 ? "0" : "";
  text += std::to_string(n);
  return text;
}

}  // namespace

Sound& Sound::Instance() {
  static Sound instance;
  return instance;
}

// Takes the bare name, without the "Sound/" prefix, and matches it exactly, case included.
bool Sound::IsPlayable(std::string_view name) {
  return std::find(soundNames.begin(), soundNames.end(), name) != soundNames.end() ||
         std::find(magicSounds.begin(), magicSounds.end(), name) != magicSounds.end();
}

std::string Sound::MusicKey(int idx) { return "Music/" + TwoDigits(idx); }

// The map's std::less<> lets a string_view be looked up without building a string. Null means no
// entry or a source that no longer exists; PlayCue and SetMusic make a new one in both cases.
engine::AudioSource* Sound::Find(const SourceMap& map, std::string_view key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second.Get();
}

engine::AudioSource* Sound::SoundSource(std::string_view key) const { return Find(sounds_, key); }
engine::AudioSource* Sound::MusicSource(std::string_view key) const { return Find(musics_, key); }

// The handle is the caller's member, passed by reference so that a newly made root is remembered
// there for the next call.
engine::Object* Sound::Root(engine::Handle<engine::Object>& root, const char* name) {
  if (engine::Object* existing = root.Get()) return existing;
  engine::Object* made = engine::Object::Create(name);
  made->AddBehaviour<DontDestroy>();
  made->SetKeepAcrossLoads(true);  // at once: a scene may load before the component's first frame
  root = made;
  return made;
}

engine::AudioSource* Sound::MakeSource(engine::Handle<engine::Object>& root, const char* rootName, SourceMap& map,
                                       const std::string& key, bool music) {
  engine::Object* holder = engine::Object::Create(key, Root(root, rootName));
  auto* source = holder->AddBehaviour<engine::AudioSource>();
  source->SetClip(music ? Bundle::LoadMusic(key) : Bundle::LoadSound(key));
  source->SetLoop(false);
  const campaign::Controller& settings = campaign::Controller::Instance();
  source->SetVolume(music ? settings.musicVolume : settings.soundVolume);
  // Assigned, not inserted: a dead handle under the same key must be overwritten, or every later
  // request would build another source.
  map[key] = engine::Handle<engine::AudioSource>(source);
  return source;
}

void Sound::PlayCue(std::string_view sName, bool anyName) {
  std::string key = "Sound/" + std::string(sName);
  engine::AudioSource* source = Find(sounds_, key);
  if (source) {
    if (source->isPlaying()) return;  // neither restarted nor layered
  } else {
    // Tested before MakeSource, so that an unlisted name leaves neither an object nor a map entry
    // behind.
    if (!anyName && !IsPlayable(sName)) return;
    source = MakeSource(soundTran_, "Sound", sounds_, key, false);
  }
  source->Play();
}

void Sound::SetSound(std::string_view sName) { PlayCue(sName, false); }

void Sound::SetSound(int idx) {
  if (idx < 0 || idx >= kSoundNameCount) return;
  // The index has already shown that the name is listed, so anyName spares the search.
  PlayCue(soundNames[static_cast<size_t>(idx)], true);
}

void Sound::SetMusic(int idx) {
  // The requested track is stopped as well, and this runs before the test for a negative number,
  // so SetMusic(-1) turns the music off.
  for (auto& [key, handle] : musics_)
    if (engine::AudioSource* s = handle.Get()) s->Stop();
  // There is no track below 0.
  if (idx < 0) return;
  std::string key = MusicKey(idx);
  engine::AudioSource* source = Find(musics_, key);
  if (!source) source = MakeSource(musicTran_, "Musics", musics_, key, true);
  source->Play();
}

void Sound::SetSoundVolume() {
  float volume = campaign::Controller::Instance().soundVolume;
  // Sources made later need no update here, because MakeSource reads the setting itself.
  for (auto& [key, handle] : sounds_)
    if (engine::AudioSource* s = handle.Get()) s->SetVolume(volume);
}

void Sound::SetMusicVolume() {
  float volume = campaign::Controller::Instance().musicVolume;
  // Stopped tracks are updated too, so one that is started again later already has the new volume.
  for (auto& [key, handle] : musics_)
    if (engine::AudioSource* s = handle.Get()) s->SetVolume(volume);
}

// Over the whole numbers 0 to 99, the 49 values from 51 up choose "DEATH" and the other 51 choose
// "DEATH3".
void Sound::SetDeath() { SetSound(engine::Random::Range(0, 100) > 50 ? "DEATH" : "DEATH3"); }

void Sound::SetGeneralAttack8(bool isMan) {
  if (!isMan) {
    SetSound("YELL06");
    return;
  }
  if (engine::Random::Range(0, 100) < 50) {
    SetSound("YELL16");
    return;
  }
  // "YELL16" can be drawn here as well, so in all it comes up about two times in three (1/2 + 1/2
  // * 1/3). The draw must leave out its upper bound, as index 3 would lie past the table.
  static constexpr std::string_view kYells[] = {"YELL09", "YELL12", "YELL16"};
  SetSound(kYells[engine::Random::Range(0, 3)]);
}

// Types 0 and 1 both request "RUSH00", while 2 requests "RUSH02".
void Sound::SetGeneralSpell2(int type) { SetSound("RUSH" + TwoDigits(type == 1 ? 0 : type)); }

void Sound::SetDefense() {
  bool armed = false;
  data::Info& info = data::Info::Instance();
  const campaign::War& war = campaign::War::Instance();
  for (const data::InfoBean::General* fighter : {war.leftGeneral, war.rightGeneral}) {
    if (!fighter) continue;
    // One fighter with a weapon of non-zero type is enough. A weapon without an index, or with one
    // outside the table, counts as unarmed; the range is tested before GetMorvuInfo reads the
    // entry.
    const int* idx = info.morvuIdx.Find(fighter->Weapon);
    if (idx && *idx >= 0 && *idx < info.MorvuCount() && info.GetMorvuInfo(*idx).WeaponType != 0) armed = true;
  }
  SetSound(armed ? "DEFENSE" : "DEFENSE2");
}

// Draws of 5 to 9 give "HIT02"; 0 to 4 give "HIT03", which is not a listed name and so makes no
// sound.
void Sound::SetPain() { SetSound(engine::Random::Range(0, 10) > 4 ? "HIT02" : "HIT03"); }

// Handlers are compared as text, so "102" and "102B" are different entries. The returned view
// points at a string literal and stays valid for the whole run.
std::string_view Sound::MagicCueName(std::string_view handler) {
  for (const auto& [id, name] : kMagicCues)
    if (id == handler) return name;
  return {};
}

void Sound::Magic(std::string_view handler) {
  std::string_view name = MagicCueName(handler);
  if (!name.empty()) SetSound(name);
}

}  // namespace ui
