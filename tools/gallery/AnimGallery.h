// A debug scene of the frame animators: a general on horseback going through his poses, soldiers marching.
#pragma once

#include <string_view>

#include "engine/Scene.h"

namespace gallery {

// Shows the battle figures in whatever art the assets folder holds, generated pictures included: a mounted
// general (left side's body set, weapon, horse) cycling through every pose of his state machine, a row of
// soldiers of both sides walking across the field, an arrow in flight and a looping skill effect. Open it with
// World::Instance().LoadScene(AnimGallery::kSceneName) once Register has run.
class AnimGallery {
 public:
  static constexpr std::string_view kSceneName = "AnimGallery";
  // Registers the scene under kSceneName with the world; safe to call again.
  static void Register();
  // Builds the gallery into a scene being loaded.
  static void Build(engine::Scene& scene);
};

}  // namespace gallery
