// The sound cues and music tracks, played on the recording audio backend.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SoundSet.h"
#include "UiTestSupport.h"
#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/Info.h"
#include "engine/Audio.h"
#include "engine/NullAudioBackend.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "ui/assets/Sound.h"

namespace {

using ui::Sound;

// Asks the sound player for cues and tracks and checks what reaches an audio backend that records
// calls instead of making noise. Clip lengths are invented in SetUp, which lets the tests decide
// in frames when a sound is over. A request goes through the lists of playable names to a source
// object kept per key, and from there to the backend, whose calls Played collects and clears. The
// player, settings, battle and tables are shared between tests, so TearDown and some tests put
// them back.
class SoundTest : public uitest::AppTest {
 protected:
  void SetUp() override {
    recorder = engine::Audio::UseNullBackend();
    // Every playable cue lasts a tenth of a second (6 frames); HIT01 a quarter (15 frames).
    for (auto name : Sound::soundNames) recorder->SetClipLength("Sound/" + std::string(name), 0.1);
    for (auto name : Sound::magicSounds) recorder->SetClipLength("Sound/" + std::string(name), 0.1);
    // Comes after the loops so that the longer length replaces the general one for this cue.
    recorder->SetClipLength("Sound/HIT01", 0.25);
    for (const char* track : {"Music/05", "Music/12"}) recorder->SetClipLength(track, 10);
  }
  void TearDown() override {
    // Removes stored volumes, so that the values one test writes do not become the settings of the
    // next.
    engine::Preferences::Instance().DeleteKey("SoundVolume");
    engine::Preferences::Instance().DeleteKey("MusicVolume");
    campaign::Controller::Reset();
    campaign::War::Reset();
  }
  // The cue keys played since the last call.
  std::set<std::string> Played() {
    // A set drops order and repeats: it tells which cues played, not how often. CountPlays answers
    // the latter.
    std::set<std::string> keys;
    for (const auto& c : recorder->calls())
      if (c.kind == engine::AudioCall::Kind::Play) keys.insert(c.key);
    // Clearing after the copy makes the next call report only what was played since this one.
    recorder->ClearCalls();
    return keys;
  }
  Sound& sound = Sound::Instance();
  engine::NullAudioBackend* recorder = nullptr;
};

TEST_F(SoundTest, ACueSoundsOnceAtATimeAndAgainOnceItHasEnded) {
  sound.SetSound("HIT01");
  sound.SetSound("HIT01");
  // HIT01 lasts 15 frames, so after 14 it is still sounding and the third request is dropped. One
  // more frame ends it, and the fourth request plays.
  app.Step(14);
  sound.SetSound("HIT01");
  EXPECT_EQ(recorder->CountPlays("Sound/HIT01"), 1);
  app.Step(1);
  sound.SetSound("HIT01");
  EXPECT_EQ(recorder->CountPlays("Sound/HIT01"), 2);
  // Different cues sound together.
  sound.SetSound("ARROW");
  EXPECT_EQ(recorder->PlayingCount(), 2);
}

TEST_F(SoundTest, OnlyTheListedNamesMakeASource) {
  // A name on neither list is refused before anything is made: no source, no object and no call to
  // the backend.
  sound.SetSound("YELL07");
  EXPECT_EQ(sound.SoundSource("Sound/YELL07"), nullptr);
  EXPECT_EQ(engine::World::Instance().FindObject("Sound/YELL07"), nullptr);
  EXPECT_TRUE(recorder->calls().empty());
  // A listed cue whose clip is missing gets its source, and stays silent.
  engine::Audio::UseNullBackend();  // forgets the clip lengths: no cue has a clip now
  // The bundle is emptied as well, so that no clip loaded earlier can stand in for the missing
  // one.
  ui::Bundle::Clear();
  sound.SetSound("SILENCE");
  ASSERT_NE(sound.SoundSource("Sound/SILENCE"), nullptr);
  EXPECT_EQ(sound.SoundSource("Sound/SILENCE")->clip(), nullptr);
  // Asks for the current recorder, because the member still points to the backend that was
  // replaced above.
  EXPECT_TRUE(engine::Audio::Recorder()->calls().empty());
}

TEST_F(SoundTest, TheSourcesLiveUnderRootsThatOutlastSceneLoads) {
  sound.SetSound("ACCEPT");
  sound.SetMusic(5);
  engine::Object* sounds = engine::World::Instance().FindObject("Sound");
  engine::Object* musics = engine::World::Instance().FindObject("Musics");
  ASSERT_NE(sounds, nullptr);
  ASSERT_NE(musics, nullptr);
  EXPECT_EQ(sound.SoundSource("Sound/ACCEPT")->GetObject().name(), "Sound/ACCEPT");
  EXPECT_EQ(sound.SoundSource("Sound/ACCEPT")->GetObject().parent(), sounds);
  EXPECT_EQ(sound.MusicSource("Music/05")->GetObject().parent(), musics);
  engine::World::Instance().RegisterScene("Other", [](engine::Scene&) {});
  engine::World::Instance().LoadScene("Other");
  app.Step(1);
  ASSERT_NE(sound.SoundSource("Sound/ACCEPT"), nullptr);
  EXPECT_TRUE(sound.MusicSource("Music/05")->isPlaying());
  // The source made before the scene change is used again; a new one would raise the child count
  // to 2.
  sound.SetSound("ACCEPT");
  EXPECT_EQ(sounds->childCount(), 1);
}

// Which cue each game event asks for; a cue left out of the lists is never heard.
TEST_F(SoundTest, EventCuesAskForTheirNames) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::set<std::set<std::string>> outcomes;  // any one of these sets of keys may be played
  };
  // The empty set is an outcome of its own and means that the event was silent. SetPain may end
  // either way, so it lists both.
  const std::set<std::string> none;
  const Case cases[] = {
      {"SetMouseSound", [&] { sound.SetMouseSound(); }, {{"Sound/ACCEPT"}}},
      {"SetSuccess", [&] { sound.SetSuccess(); }, {{"Sound/SUCCESS"}}},
      {"SetFailure", [&] { sound.SetFailure(); }, {{"Sound/FAILURE2"}}},
      {"SetVictory", [&] { sound.SetVictory(); }, {{"Sound/VICTORY"}}},
      {"SetDeath", [&] { sound.SetDeath(); }, {{"Sound/DEATH"}, {"Sound/DEATH3"}}},
      {"SetWalk", [&] { sound.SetWalk(); }, {{"Sound/HORSE01"}}},
      {"SetForceSpell", [&] { sound.SetForceSpell(); }, {{"Sound/RUSH01"}}},
      {"GeneralDamage", [&] { sound.GeneralDamage(); }, {{"Sound/HIT01"}}},
      {"SetPain", [&] { sound.SetPain(); }, {{"Sound/HIT02"}, none}},
      {"SetGeneralAttack8 man", [&] { sound.SetGeneralAttack8(true); }, {none}},
      {"SetGeneralAttack8 woman", [&] { sound.SetGeneralAttack8(false); }, {none}},
      {"SetGeneralSpell2 0", [&] { sound.SetGeneralSpell2(0); }, {none}},
      {"SetGeneralSpell2 1", [&] { sound.SetGeneralSpell2(1); }, {none}},
      {"SetGeneralSpell2 12", [&] { sound.SetGeneralSpell2(12); }, {none}},
      {"SetGeneralDeath",
       [&] {
         // Both arguments are tried in one draw, since a cue from either would break the expected
         // silence.
         sound.SetGeneralDeath(true);
         sound.SetGeneralDeath(false);
       },
       {none}},
      {"SetForceDeath",
       [&] {
         sound.SetForceDeath(true);
         sound.SetForceDeath(false);
       },
       {none}},
      {"Magic104", [&] { sound.Magic104(); }, {{"Sound/ATT05"}}},
      {"Magic102B", [&] { sound.Magic102B(); }, {{"Sound/M029SND02"}}},
      {"Magic46", [&] { sound.Magic46(); }, {{"Sound/M019SND01"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::set<std::string>> seen;
    for (int i = 0; i < 20; ++i) {  // the drawn cues get both outcomes in 20 draws
      c.call();
      seen.insert(Played());
      // Twenty frames outlast the longest cue, HIT01 with 15. Without the wait a cue still
      // sounding would swallow the next request, and the draw would wrongly count as silent.
      app.Step(20);
    }
    for (const auto& s : seen) EXPECT_TRUE(c.outcomes.count(s)) << *s.begin();
    // Together with the check above, equal sizes mean that every listed outcome was seen at least
    // once and no other.
    EXPECT_EQ(seen.size(), c.outcomes.size());
  }
  EXPECT_EQ(sound.SoundSource("Sound/RUSH00"), nullptr);
  EXPECT_EQ(sound.SoundSource("Sound/YELL16"), nullptr);
}

TEST_F(SoundTest, EverySkillCueIsOnTheLists) {
  // The handlers are named by text rather than number because of "102B", which has a different
  // entry from "102".
  const char* handlers[] = {"1",  "2",  "3",  "4",  "6",  "7",  "8",   "9",    "10", "11", "13", "14",
                            "25", "38", "42", "43", "46", "47", "48",  "49",   "50", "51", "52", "53",
                            "54", "56", "58", "59", "60", "61", "63",  "65",   "66", "68", "69", "70",
                            "71", "80", "88", "89", "95", "99", "102", "102B", "104"};
  for (const char* h : handlers) {
    SCOPED_TRACE(h);
    std::string_view name = Sound::MagicCueName(h);
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(Sound::IsPlayable(name));
  }
  // A handler without a cue gives an empty name, not an error, so callers can test for it.
  EXPECT_TRUE(Sound::MagicCueName("5").empty());
  EXPECT_EQ(Sound::soundNames[0], "ACCEPT");
}

TEST_F(SoundTest, StartingATrackStopsTheOthersAndATrackPlaysOnce) {
  // Track numbers are padded to two digits, so 5 becomes "05" while 12 stays as it is.
  EXPECT_EQ(Sound::MusicKey(5), "Music/05");
  EXPECT_EQ(Sound::MusicKey(12), "Music/12");
  sound.SetMusic(5);
  engine::AudioSource* five = sound.MusicSource("Music/05");
  ASSERT_NE(five, nullptr);
  EXPECT_TRUE(five->isPlaying());
  EXPECT_FALSE(five->loop());
  // One second into a track of ten, so it is the new track that silences it and not its own end.
  app.Step(60);
  sound.SetMusic(12);
  engine::AudioSource* twelve = sound.MusicSource("Music/12");
  EXPECT_FALSE(five->isPlaying());
  EXPECT_TRUE(twelve->isPlaying());
  // Track 5 again: from its beginning, in its old source.
  sound.SetMusic(5);
  EXPECT_EQ(sound.MusicSource("Music/05"), five);
  EXPECT_TRUE(five->isPlaying());
  EXPECT_FALSE(twelve->isPlaying());
  EXPECT_EQ(recorder->CountPlays("Music/05"), 2);
  // It ends after its 10 seconds and stays silent.
  app.Step(10 * 60 + 1);
  EXPECT_FALSE(five->isPlaying());
  app.Step(120);
  EXPECT_EQ(recorder->CountPlays("Music/05"), 2);
  // No track below 0: the music just stops.
  sound.SetMusic(12);
  // The call stops the other tracks as usual but has none to start, which makes a negative number
  // the way to silence the music.
  sound.SetMusic(-1);
  EXPECT_FALSE(twelve->isPlaying());
}

TEST_F(SoundTest, NewSourcesTakeTheSettingsAndOldOnesFollowOnlyWhenTold) {
  campaign::Controller& settings = campaign::Controller::Instance();
  settings.soundVolume = 0.3f;
  settings.musicVolume = 0.6f;
  sound.SetSound("ACCEPT");
  sound.SetMusic(5);
  engine::AudioSource* accept = sound.SoundSource("Sound/ACCEPT");
  engine::AudioSource* music = sound.MusicSource("Music/05");
  EXPECT_FLOAT_EQ(accept->volume(), 0.3f);
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
  // Changing the settings alone reaches no existing source. Each of the two setters below then
  // updates its own kind and leaves the other as it was.
  settings.soundVolume = 0.8f;
  settings.musicVolume = 0.2f;
  EXPECT_FLOAT_EQ(accept->volume(), 0.3f);
  sound.SetSoundVolume();
  EXPECT_FLOAT_EQ(accept->volume(), 0.8f);
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
  sound.SetMusicVolume();
  EXPECT_FLOAT_EQ(music->volume(), 0.2f);
  // The store's values reach the player through the settings: the default for a missing key, and a value out
  // of range kept in it.
  auto& prefs = engine::Preferences::Instance();
  prefs.DeleteKey("SoundVolume");
  prefs.SetFloat("MusicVolume", 7.0f);
  settings.LoadPreferences();
  sound.SetSoundVolume();
  sound.SetMusicVolume();
  // The deleted key gives the default of 0.1, and the stored 7 is cut to 1.
  EXPECT_FLOAT_EQ(accept->volume(), 0.1f);
  EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(SoundTest, TheParryRingsWhenEitherFighterHoldsARealWeapon) {
  data::Info::Reset();
  data::InfoBean::Morvu stick;
  stick.Name = "木棍";
  // Type 0 counts as unarmed: two sticks give the duller DEFENSE2, while the blade's type 2 on
  // either side is enough for DEFENSE.
  stick.WeaponType = 0;
  data::InfoBean::Morvu blade;
  blade.Name = "青龙刀";
  blade.WeaponType = 2;
  data::Info::Instance().SetMorvuInfo(stick);
  data::Info::Instance().SetMorvuInfo(blade);
  // Called once both items are in the table, because the parry looks up each fighter's weapon by
  // its name.
  data::Info::Instance().SetMorvuName();
  // The two fighters of the battle under way, or none outside a battle.
  data::InfoBean::General left;
  data::InfoBean::General right;
  campaign::War& war = campaign::War::Instance();
  struct Case {
    std::vector<std::string> weapons;
    const char* cue;
  };
  const Case cases[] = {
      {{"木棍", "青龙刀"}, "Sound/DEFENSE"},
      {{"青龙刀", "木棍"}, "Sound/DEFENSE"},
      {{"木棍", "木棍"}, "Sound/DEFENSE2"},
      {{"无此物", ""}, "Sound/DEFENSE2"},  // names that are no item count as unarmed
      {{}, "Sound/DEFENSE2"},              // no battle
  };
  for (const Case& c : cases) {
    // The battle holds plain pointers to these local fighters. The last case has no weapons and
    // sets both to null, so none is left pointing at them when the test ends.
    war.leftGeneral = c.weapons.empty() ? nullptr : &left;
    war.rightGeneral = c.weapons.empty() ? nullptr : &right;
    if (!c.weapons.empty()) {
      left.Weapon = c.weapons[0];
      right.Weapon = c.weapons[1];
    }
    sound.SetDefense();
    EXPECT_EQ(Played(), std::set<std::string>{c.cue});
    // Ten frames outlast the 6 of a cue. Three cases in a row expect DEFENSE2, and without the
    // wait the second and third would be dropped as still sounding.
    app.Step(10);
  }
  data::Info::Reset();
}

// The build's sound set holds a file for every cue the game can play and for each of the eighteen tracks.
TEST(SoundSetTest, EveryPlayableCueAndEveryTrackHasItsGeneratedFile) {
  if (!testsupport::HasSoundSet()) GTEST_SKIP() << "this build made no sound set";
  std::vector<std::string> keys;
  for (auto name : Sound::soundNames) keys.push_back("Sound/" + std::string(name));
  for (auto name : Sound::magicSounds) keys.push_back("Sound/" + std::string(name));
  for (int track = 1; track <= 18; ++track) keys.push_back(Sound::MusicKey(track));
  // 33 + 66 + 18 = 117 keys. The fixed sum catches a list that has lost or gained a name, which
  // the loop below would not notice.
  ASSERT_EQ(keys.size(), 33u + 66u + 18u);
  for (const std::string& key : keys) EXPECT_FALSE(engine::Audio::Find(key).empty()) << key << " has no file";
}

}  // namespace
