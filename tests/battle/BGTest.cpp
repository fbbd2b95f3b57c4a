// The battlefield background: picture names by terrain, day and night by the hour, the parallax against the
// camera, the ambient cue of the five terrains that have one, and the grey of a skill.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "WarSceneTestSupport.h"
#include "battle/BG.h"
#include "engine/Object.h"
#include "ui/assets/Sound.h"

namespace battletest {
namespace {

using WarScene::BG;

// The one tint shared by a skill's darkening and the ground at night.
constexpr engine::Color kGrey{0.8f, 0.8f, 0.8f, 1};

// The terrain is padded to two digits and the last argument picks A or B. The ground has one
// picture for day and night, so even true gives "GD09" without a letter.
TEST(BGNamesTest, PicturesAreNamedByLayerTerrainAndVariant) {
  EXPECT_EQ(BG::PictureName(BG::Layer::Back, 3, false), "BG03A");
  EXPECT_EQ(BG::PictureName(BG::Layer::Back, 11, true), "BG11B");
  EXPECT_EQ(BG::PictureName(BG::Layer::Middle, 0, false), "MG00A");
  EXPECT_EQ(BG::PictureName(BG::Layer::Front, 7, true), "FG07B");
  EXPECT_EQ(BG::PictureName(BG::Layer::Ground, 9, true), "GD09");
  // The day back pictures of the terrains with a cue carry names that are cue names.
  for (int t : {3, 4, 7, 8, 9}) EXPECT_TRUE(ui::Sound::IsPlayable(BG::PictureName(BG::Layer::Back, t, false))) << t;
}

TEST(BGNamesTest, SevenAndSeventeenOClockAreDaySixAndEighteenNight) {
  struct Case {
    int hour;
    bool night;
  };
  for (Case c :
       {Case{0, true}, Case{6, true}, Case{7, false}, Case{12, false}, Case{17, false}, Case{18, true}, Case{23, true}})
    EXPECT_EQ(BG::IsNightHour(c.hour), c.night) << c.hour;
}

class BGTest : public WarSceneTest {
 protected:
  // Each call opens the scene anew, so a test calls it once and keeps the reference.
  BG& Background() {
    WarScene::WarSceneController& ctrl = Open();
    return *ctrl.Bg;
  }
};

// Both shifts are proportional to the camera's x and opposite to it: the back and middle layers
// move by x / 100, the front by 0.95 * x / 35. A camera at 17.5 gives -0.175 and -0.475.
TEST_F(BGTest, TheLayersShiftAgainstTheCameraAndTheGroundStays) {
  BG& bg = Background();
  engine::Object& camera = bg.warCamera->GetObject();
  const float groundX = bg.gdSprite->GetObject().localPosition().x;
  struct Case {
    float cameraX;
    float back;  // back and middle layers
    float front;
  };
  for (Case c : {Case{35, -0.35f, -0.95f}, Case{-17.5f, 0.175f, 0.475f}, Case{-35, 0.35f, 0.95f}, Case{0, 0, 0},
                 Case{17.5f, -0.175f, -0.475f}}) {
    SCOPED_TRACE(c.cameraX);
    engine::Vec3 p = camera.localPosition();
    camera.SetLocalPosition({c.cameraX, p.y, p.z});
    // The layers follow in their own update, so a frame must pass before they are read.
    app.Step(1);
    EXPECT_NEAR(bg.bgSprite->GetObject().localPosition().x, c.back, 1e-5f);
    EXPECT_NEAR(bg.mgSprite->GetObject().localPosition().x, c.back, 1e-5f);
    EXPECT_NEAR(bg.fgSprite->GetObject().localPosition().x, c.front, 1e-5f);
    EXPECT_EQ(bg.gdSprite->GetObject().localPosition().x, groundX);
    EXPECT_EQ(bg.bgSprite->GetObject().localPosition().y, bg.defaultPos.y);
    EXPECT_EQ(bg.fgSprite->GetObject().localPosition().z, bg.defaultPos.z);
  }
}

TEST_F(BGTest, TheHourPicksTheVariantAndTheGroundTint) {
  BG& bg = Background();
  // These are the hours on either side of both switches between day and night.
  for (int hour : {6, 7, 17, 18}) {
    SCOPED_TRACE(hour);
    bg.SetUp(5, hour);
    bool night = hour == 6 || hour == 18;
    EXPECT_EQ(bg.isNight, night);
    EXPECT_EQ(bg.bgSprite->sprite(), (night ? bg.bgBSprites : bg.bgASprites)[5]);
    EXPECT_EQ(bg.mgSprite->sprite(), (night ? bg.mgBSprites : bg.mgASprites)[5]);
    EXPECT_EQ(bg.fgSprite->sprite(), (night ? bg.fgBSprites : bg.fgASprites)[5]);
    EXPECT_EQ(bg.gdSprite->sprite(), bg.gdSprites[5]);
    // The ground keeps the same picture at all hours, so only its tint tells night from day.
    EXPECT_EQ(bg.gdSprite->color(), night ? kGrey : engine::Color::White());
    EXPECT_EQ(bg.bgSprite->sprite()->name(), BG::PictureName(BG::Layer::Back, 5, night));
  }
}

TEST_F(BGTest, FiveTerrainsSoundTheirCueEveryThreePointThreeSecondsAlsoWhilePaused) {
  BG& bg = Background();
  for (int t = 0; t < BG::kTerrainCount; ++t) {
    bg.SetUp(t, 12);
    bool cue = t == 3 || t == 4 || t == 7 || t == 8 || t == 9;
    EXPECT_EQ(bg.bgMusic, cue ? BG::PictureName(BG::Layer::Back, t, false) : "") << t;
  }
  // The rest of the test runs under this pause, which is what shows that the cue does not wait for
  // the battle.
  ASSERT_TRUE(bg.sceneCtrl->isPause);
  const std::string key = "Sound/BG08A";
  // Hour 20 is night, yet the key names the day picture: the cue does not change with the variant.
  bg.SetUp(8, 20);
  // Starting the clock at zero makes the frame counts exact: 195 / 60 = 3.25 s is too early, 200 /
  // 60 = 3.33 s is past the interval.
  bg.timeTick = 0;
  app.Step(195);  // 3.25 s
  EXPECT_EQ(ui::Sound::Instance().SoundSource(key), nullptr);
  app.Step(5);  // past 3.3 s
  EXPECT_NE(ui::Sound::Instance().SoundSource(key), nullptr);
  // The clock was wound back when the cue sounded; otherwise it would read about 3.33.
  EXPECT_LT(bg.timeTick, 0.1f);

  bg.SetUp(5, 20);
  // 400 frames are 6.67 s, enough for two cues. Terrain 8 is skipped below because its source
  // remains from the first half.
  app.Step(400);
  for (int t = 0; t < BG::kTerrainCount; ++t) {
    if (t == 8) continue;
    EXPECT_EQ(ui::Sound::Instance().SoundSource("Sound/" + BG::PictureName(BG::Layer::Back, t, false)), nullptr);
  }
}

TEST_F(BGTest, ASkillGreysEveryLayerAndItsEndLeavesTheNightGroundGrey) {
  BG& bg = Background();
  for (int hour : {12, 22}) {
    SCOPED_TRACE(hour);
    bg.SetUp(2, hour);
    bg.SetSkill();
    for (auto* r : {bg.bgSprite.Get(), bg.mgSprite.Get(), bg.fgSprite.Get(), bg.gdSprite.Get()})
      EXPECT_EQ(r->color(), kGrey);
    bg.ClearSkill();
    for (auto* r : {bg.bgSprite.Get(), bg.mgSprite.Get(), bg.fgSprite.Get()})
      EXPECT_EQ(r->color(), engine::Color::White());
    // Ending the skill restores the tint of the hour instead of plain white, so the ground at 22
    // stays grey.
    EXPECT_EQ(bg.gdSprite->color(), hour == 22 ? kGrey : engine::Color::White());
  }
}

}  // namespace
}  // namespace battletest
