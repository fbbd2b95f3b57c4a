// The battlefield behind the generals: four picture layers by terrain and time of day, their parallax as the
// camera pans, and the terrain's ambient cue.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vec.h"

namespace WarScene {

class WarSceneController;

// Layer pictures are indexed by battlefield type (0 to 11). Picture names, which artists use as file names
// under Assets/Arts/Shape/War/: back "BG%02dA" (day) and "BG%02dB" (night), middle "MG%02dA"/"MG%02dB",
// front "FG%02dA"/"FG%02dB", ground "GD%02d". The day back picture of a terrain with an ambient cue names
// that cue, so "BG03A" is both a picture and a sound.
class BG final : public engine::Behaviour {
 public:
  static constexpr int kTerrainCount = 12;
  enum class Layer { Back, Middle, Front, Ground };

  engine::Handle<WarSceneController> sceneCtrl;
  engine::Handle<engine::Camera> warCamera;
  engine::Handle<engine::SpriteRenderer> bgSprite, mgSprite, fgSprite, gdSprite;
  std::vector<engine::SpriteRef> bgASprites, bgBSprites, mgASprites, mgBSprites, fgASprites, fgBSprites, gdSprites;
  float cameraXPos = 0;
  engine::Vec2 bgLimit{-0.35f, 0.35f};
  engine::Vec2 fgLimit{-0.95f, 0.95f};
  float XBi = 0;
  engine::Vec3 defaultPos{};
  engine::Vec3 currentBgPos{};
  engine::Vec3 currentFgPos{};
  float timeTick = 0;
  float timeTickMax = 3.3f;
  std::string bgMusic;
  bool isNight = false;

  // The picture name of a layer for a terrain; the ground has one variant.
  static std::string PictureName(Layer layer, int terrain, bool night);
  // Before 7 and after 17 o'clock it is night.
  static bool IsNightHour(int hour) { return hour < 7 || hour > 17; }
  // Whether a terrain sounds its ambient cue.
  static bool HasAmbientCue(int terrain);

  // Makes room in the picture arrays for every terrain; a terrain's pictures come from the asset store
  // (placeholders where pictures are missing) when a battle is set up on it, so a battle holds only its own.
  void LoadPictures();
  void LoadTerrain(int terrain);
  // The set-up for a terrain and an hour; Start draws the hour and takes the terrain of the coming battle.
  void SetUp(int terrain, int hour);

  // A skill is playing: every layer greyed.
  void SetSkill();
  // The skill is over: back, middle and front white again, the ground grey at night.
  void ClearSkill();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool setUp_ = false;
};

}  // namespace WarScene
