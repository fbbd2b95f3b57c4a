#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/NullAudioBackend.h"
#include "engine/Object.h"

namespace {

using namespace engine;

void PutU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutText(std::vector<uint8_t>& b, const char* s) {
  for (; *s; ++s) b.push_back(static_cast<uint8_t>(*s));
}

// A mono 16-bit PCM WAV file of a soft square wave; `claimed` overrides the data size the header states.
std::vector<uint8_t> Wav(int rate, double seconds, int64_t claimed = -1) {
  uint32_t samples = static_cast<uint32_t>(rate * seconds);
  uint32_t bytes = samples * 2;
  std::vector<uint8_t> b;
  PutText(b, "RIFF");
  PutU32(b, 36 + bytes);
  PutText(b, "WAVE");
  PutText(b, "LIST");  // a chunk the reader must step over
  PutU32(b, 3);
  PutText(b, "abc");
  b.push_back(0);  // pad to even
  PutText(b, "fmt ");
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, 1);  // mono
  PutU32(b, static_cast<uint32_t>(rate));
  PutU32(b, static_cast<uint32_t>(rate) * 2);
  PutU16(b, 2);
  PutU16(b, 16);
  PutText(b, "data");
  PutU32(b, claimed >= 0 ? static_cast<uint32_t>(claimed) : bytes);
  for (uint32_t i = 0; i < samples; ++i) PutU16(b, (i / 40) % 2 ? 0x0800 : 0xf800);
  return b;
}

// An Ogg stream of two pages: the codec's identification packet, and a last page with the final granule.
std::vector<uint8_t> Ogg(bool opus, uint32_t rate, uint64_t granule, uint16_t preSkip = 0) {
  std::vector<uint8_t> packet;
  if (opus) {
    PutText(packet, "OpusHead");
    packet.push_back(1);
    packet.push_back(2);
    PutU16(packet, preSkip);
    PutU32(packet, rate);
    PutU16(packet, 0);
    packet.push_back(0);
  } else {
    packet.push_back(1);
    PutText(packet, "vorbis");
    PutU32(packet, 0);
    packet.push_back(2);
    PutU32(packet, rate);
    for (int i = 0; i < 13; ++i) packet.push_back(0);
  }
  auto page = [](std::vector<uint8_t>& out, uint64_t pos, const std::vector<uint8_t>& body) {
    PutText(out, "OggS");
    out.push_back(0);
    out.push_back(0);
    PutU32(out, static_cast<uint32_t>(pos));
    PutU32(out, static_cast<uint32_t>(pos >> 32));
    PutU32(out, 1);  // serial
    PutU32(out, 0);  // sequence
    PutU32(out, 0);  // checksum (not read)
    out.push_back(1);
    out.push_back(static_cast<uint8_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
  };
  std::vector<uint8_t> b;
  page(b, 0, packet);
  page(b, granule, std::vector<uint8_t>(40, 0x55));
  return b;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Files::WriteBytes(root + "/Sound/HIT01.wav", Wav(8000, 0.25)));
    ASSERT_TRUE(Files::WriteBytes(root + "/Music/05.ogg", Ogg(false, 44100, 44100 * 12)));
    Audio::SetRoot(root);
    TextAssets::SetGeneratedRoot(generated);
  }
  void TearDown() override {
    Audio::SetRoot("");
    TextAssets::SetGeneratedRoot(GAME_DEFAULT_GENERATED_ASSETS_DIR);
  }
  // A source on its own object with the sound of the key (or the music when `music`).
  AudioSource* Source(const std::string& key, bool music = false) {
    Object* o = Object::Create(key);
    auto* s = o->AddBehaviour<AudioSource>();
    s->SetClip(music ? Audio::LoadMusic(key) : Audio::LoadSound(key));
    return s;
  }
  testsupport::TempFolder temp{"audio_test"};
  std::string root = temp.Path();
  testsupport::TempFolder generatedTemp{"audio_test_generated"};
  std::string generated = generatedTemp.Path();
  App app{engine::AppConfig::Headless()};
};

TEST_F(AudioTest, AHeadlessAppPlaysOnTheRecordingBackend) {
  ASSERT_NE(Audio::Backend(), nullptr);
  EXPECT_EQ(Audio::Backend()->name(), "null");
  EXPECT_NE(Audio::Recorder(), nullptr);
}

TEST_F(AudioTest, TheRecorderKeepsEveryPlayStopAndVolumeWithTheLoopFlag) {
  NullAudioBackend* rec = Audio::UseNullBackend();
  rec->SetClipLength("Sound/BG03A", 3.5);
  AudioSource* ambient = Source("Sound/BG03A");
  AudioSource* hit = Source("Sound/HIT01");
  ambient->SetVolume(0.1f);
  ambient->SetLoop(true);
  ambient->Play();
  hit->Play();
  app.Step(6);
  ambient->SetVolume(0.5f);
  ambient->Stop();
  ambient->Stop();  // nothing plays any more: not a call
  struct Expected {
    AudioCall::Kind kind;
    const char* key;
    float volume;
    bool loop;
  };
  const Expected expected[] = {
      {AudioCall::Kind::Play, "Sound/BG03A", 0.1f, true},
      {AudioCall::Kind::Play, "Sound/HIT01", 1.0f, false},
      {AudioCall::Kind::Volume, "Sound/BG03A", 0.5f, true},
      {AudioCall::Kind::Stop, "Sound/BG03A", 0.0f, true},
  };
  ASSERT_EQ(rec->calls().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rec->calls()[i].kind, expected[i].kind);
    EXPECT_EQ(rec->calls()[i].key, expected[i].key);
    EXPECT_FLOAT_EQ(rec->calls()[i].volume, expected[i].volume);
    EXPECT_EQ(rec->calls()[i].loop, expected[i].loop);
    EXPECT_FALSE(rec->calls()[i].music);
  }
  EXPECT_NEAR(rec->calls()[2].time, 0.1, 1e-9);
}

// The cue rule "a request while it plays is ignored", played on the recorder's clock: the length comes from
// the file when there is one (0.25 s of WAV), else from the length the test gives.
TEST_F(AudioTest, ARequestWhileTheClipPlaysIsIgnoredUntilItsLengthHasPassed) {
  struct Case {
    const char* key;
    double setLength;  // used only for keys without a file
    int framesStillPlaying;
    int framesEnded;
  };
  const Case cases[] = {
      {"Sound/HIT01", 9.0, 14, 15},  // 15 frames = 0.25 s: the file's length wins over the one set
      {"Sound/M002SND01", 0.5, 29, 30},
      {"Sound/ATT05", 0.1, 5, 6},
  };
  NullAudioBackend* rec = Audio::UseNullBackend();
  for (const Case& c : cases) rec->SetClipLength(c.key, c.setLength);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    AudioSource* s = Source(c.key);
    ASSERT_NE(s->clip(), nullptr);
    auto request = [s] {
      if (!s->isPlaying()) s->Play();
    };
    request();
    request();
    app.Step(c.framesStillPlaying);
    request();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(rec->CountPlays(c.key), 1);
    app.Step(c.framesEnded - c.framesStillPlaying);
    EXPECT_FALSE(s->isPlaying());
    request();
    EXPECT_EQ(rec->CountPlays(c.key), 2);
  }
}

TEST_F(AudioTest, ALoopingClipPlaysOnPastItsLengthUntilStopped) {
  AudioSource* s = Source("Sound/HIT01");
  s->SetLoop(true);
  s->Play();
  app.Step(120);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // Play restarts from the beginning: the second play lasts the full length again.
  s->SetLoop(false);
  s->Play();
  app.Step(10);
  s->Play();
  app.Step(10);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(Audio::Recorder()->CountPlays("Sound/HIT01"), 3);
}

TEST_F(AudioTest, OneMusicTrackPlaysAtATime) {
  Audio::UseNullBackend()->SetClipLength("Music/12", 20);
  AudioSource* five = Source("Music/05", true);
  AudioSource* twelve = Source("Music/12", true);
  ASSERT_NE(five->clip(), nullptr);
  EXPECT_TRUE(five->clip()->isMusic());
  EXPECT_DOUBLE_EQ(five->clip()->length(), 12.0);  // from the Ogg file's last granule
  five->Play();
  app.Step(60);
  twelve->Play();
  EXPECT_FALSE(five->isPlaying());
  EXPECT_TRUE(twelve->isPlaying());
  // Sounds do not end the music.
  Source("Sound/HIT01")->Play();
  EXPECT_TRUE(twelve->isPlaying());
  // A track that reached its end stays silent.
  app.Step(20 * 60);
  EXPECT_FALSE(twelve->isPlaying());
}

TEST_F(AudioTest, MissingAndRefusedClipsAreSilentAndOnlyTheRefusedAreLoggedAtOnce) {
  LogCapture log;
  EXPECT_EQ(Audio::LoadSound("Sound/YELL07"), nullptr);
  EXPECT_EQ(Audio::LoadSound("Sound/YELL07"), nullptr);
  EXPECT_EQ(Audio::LoadSound("../Sound/HIT01"), nullptr);
  EXPECT_EQ(Audio::LoadSound("/etc/passwd"), nullptr);
  EXPECT_EQ(Audio::LoadSound("Sound\\HIT01"), nullptr);
  EXPECT_EQ(Audio::LoadSound("../Sound/HIT01"), nullptr);
  EXPECT_EQ(Audio::LoadMusic("Music/0-1"), nullptr);
  // One line per refused key; the missing ones wait for the summary at the app's end.
  EXPECT_EQ(log.Entries().size(), 3u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_FALSE(log.Contains("Sound/YELL07"));
  EXPECT_TRUE(log.Contains("refused"));
  // A source without a clip plays nothing and is never playing.
  AudioSource* s = Source("Sound/YELL07");
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Audio::Recorder()->calls().empty());
  // A key with its extension finds the same file; a sound and a music of one key are two clips.
  EXPECT_NE(Audio::LoadSound("Sound/HIT01.wav"), nullptr);
  EXPECT_NE(Audio::LoadSound("Sound/HIT01"), Audio::LoadMusic("Sound/HIT01"));
  EXPECT_EQ(Audio::LoadSound("Sound/HIT01"), Audio::LoadSound("Sound/HIT01"));
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItsClip) {
  AudioSource* a = Source("Sound/HIT01");
  a->Play();
  a->GetObject().SetActive(false);
  EXPECT_FALSE(a->isPlaying());
  a->Play();  // an inactive source does not play
  EXPECT_FALSE(a->isPlaying());
  a->GetObject().SetActive(true);
  a->Play();
  Object::Destroy(&a->GetObject());
  app.Step(1);
  const auto& calls = Audio::Recorder()->calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[1].kind, AudioCall::Kind::Stop);
  EXPECT_EQ(calls[3].kind, AudioCall::Kind::Stop);
  EXPECT_EQ(Audio::Recorder()->PlayingCount(), 0);
}

TEST_F(AudioTest, SwitchingBackendsStopsEverythingAndDropsTheClips) {
  AudioSource* s = Source("Sound/HIT01");
  s->SetLoop(true);
  s->Play();
  Handle<AudioClip> clip = s->clip();
  ASSERT_TRUE(clip.Alive());
  // Switching backends stops everything and drops the clips.
  Audio::UseNullBackend();
  EXPECT_FALSE(clip.Alive());
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->clip(), nullptr);
}

TEST_F(AudioTest, APackagedFileWinsOverTheGeneratedOneAndTheGeneratedFillsTheGaps) {
  ASSERT_TRUE(Files::WriteBytes(generated + "/Sound/HIT01.ogg", Ogg(false, 44100, 44100 * 3)));
  ASSERT_TRUE(Files::WriteBytes(generated + "/Sound/ARROW.ogg", Ogg(false, 44100, 44100 / 2)));
  ASSERT_TRUE(Files::WriteBytes(generated + "/Music/07.ogg", Ogg(false, 44100, 44100 * 150)));
  struct Case {
    const char* key;
    std::string file;
  };
  const Case cases[] = {
      {"Sound/HIT01", root + "/Sound/HIT01.wav"},  // in both: the packaged one, though of another type
      {"Sound/ARROW", generated + "/Sound/ARROW.ogg"},
      {"Music/05", root + "/Music/05.ogg"},
      {"Music/07", generated + "/Music/07.ogg"},
      {"Sound/YELL07", ""},
      {"../Sound/ARROW", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Audio::Find(c.key), c.file) << c.key;
  AudioClip* hit = Audio::LoadSound("Sound/HIT01");
  ASSERT_NE(hit, nullptr);
  EXPECT_NEAR(hit->length(), 0.25, 1e-3);
  AudioClip* map = Audio::LoadMusic("Music/07");
  ASSERT_NE(map, nullptr);
  EXPECT_NEAR(map->length(), 150, 1e-3);
  Audio::LoadSound("Sound/YELL07");
  const auto asked = Audio::AskedKeys(false);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked.at("Sound/HIT01"), root + "/Sound/HIT01.wav");
  EXPECT_EQ(asked.at("Sound/YELL07"), "");
  // Without a generated folder only the packaged one counts.
  TextAssets::SetGeneratedRoot("");
  EXPECT_EQ(Audio::Find("Sound/ARROW"), "");
}

TEST(AudioSummaryTest, TheKeysWithoutAFileAreToldInOneLineAtTheAppsEnd) {
  testsupport::TempFolder temp{"audio_summary_test"};
  Audio::SetRoot(temp.Path());
  TextAssets::SetGeneratedRoot("");
  LogCapture log;
  {
    App app(engine::AppConfig::Headless());
    for (const char* key : {"Sound/HIT01", "Sound/HIT02", "Sound/HIT01", "Sound/YELL01"}) Audio::LoadSound(key);
    Audio::UseNullBackend();  // a switch of backends forgets the clips, not what was missing
    Audio::LoadSound("Sound/ARROW");
    Audio::LoadMusic("Music/07");
    EXPECT_TRUE(log.Entries().empty());
  }
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("4 sound cues have no file"));
  EXPECT_TRUE(log.Contains("1 music track has no file"));
  // An app whose every key had its file says nothing.
  LogCapture quiet;
  { App app(engine::AppConfig::Headless()); }
  EXPECT_TRUE(quiet.Entries().empty());
  Audio::SetRoot("");
  TextAssets::SetGeneratedRoot(GAME_DEFAULT_GENERATED_ASSETS_DIR);
}

TEST(AudioLifetimeTest, ClipsGoWithTheirAppAndTheNextAppStartsAfresh) {
  Handle<AudioClip> clip;
  TextAssets::SetGeneratedRoot("");  // the build's own ACCEPT cue would be found
  {
    App app(engine::AppConfig::Headless());
    Audio::UseNullBackend()->SetClipLength("Sound/ACCEPT", 0.2);
    clip = Audio::LoadSound("Sound/ACCEPT");
    ASSERT_TRUE(clip.Alive());
    Object::Create("button")->AddBehaviour<AudioSource>()->SetClip(clip.Get());
  }
  EXPECT_FALSE(clip.Alive());
  EXPECT_EQ(Audio::CurrentBackend(), nullptr);
  App app(engine::AppConfig::Headless());
  EXPECT_EQ(Audio::LoadSound("Sound/ACCEPT"), nullptr);  // the length set for the old app is gone
  TextAssets::SetGeneratedRoot(GAME_DEFAULT_GENERATED_ASSETS_DIR);
}

TEST(AudioFileLengthTest, HeadersGiveTheLengthOfWavAndOggFiles) {
  testsupport::TempFolder temp{"audio_length_test"};
  const std::string& dir = temp.Path();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    double expected;  // < 0: unreadable
  };
  std::vector<Case> cases = {
      {"a.wav", Wav(8000, 0.25), 0.25},
      {"truncated.wav", Wav(8000, 0.25, 1000000), 0.25},  // claims more data than it holds
      {"vorbis.ogg", Ogg(false, 22050, 22050 * 3), 3.0},
      {"opus.ogg", Ogg(true, 44100, 48000 * 2 + 312, 312), 2.0},  // granules count 48 kHz, less the pre-skip
      {"text.wav", std::vector<uint8_t>(100, 'x'), -1},
      {"short.ogg", {'O', 'g', 'g', 'S', 0, 0}, -1},
      {"nofmt.wav",
       {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 8, 0, 0, 0, 1, 2, 3, 4},
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir + "/" + c.name;
    ASSERT_TRUE(Files::WriteBytes(path, c.bytes));
    auto length = AudioClip::ReadFileLength(path);
    if (c.expected < 0) {
      EXPECT_FALSE(length.has_value());
    } else {
      ASSERT_TRUE(length.has_value());
      EXPECT_NEAR(*length, c.expected, 1e-9);
    }
  }
  EXPECT_FALSE(AudioClip::ReadFileLength(dir + "/none.wav").has_value());
}

// The real device path. Tests run with the SDL "dummy" audio driver; where no device opens at all the test
// has nothing to check.
TEST_F(AudioTest, TheMixerBackendPlaysAndStopsRealClips) {
  LogCapture quiet;
  if (!Audio::UseMixerBackend()) GTEST_SKIP() << "no audio device";
  EXPECT_EQ(Audio::Backend()->name(), "SDL_mixer");
  AudioSource* s = Source("Sound/HIT01");
  ASSERT_NE(s->clip(), nullptr);
  EXPECT_NEAR(s->clip()->length(), 0.25, 0.01);
  s->SetLoop(true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->SetVolume(0.2f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, WithoutASoundDeviceTheGameFallsBackToSilenceWithOneLogLine) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  EXPECT_FALSE(Audio::UseMixerBackend());
  if (old) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains("no sound device"));
  ASSERT_NE(Audio::Recorder(), nullptr);
  AudioSource* s = Source("Sound/HIT01");
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
