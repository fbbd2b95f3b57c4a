// Where the campaign rules take their random numbers from: the engine's shared source, or one set for a test.
#pragma once

namespace campaign {

// Every draw of the campaign rules goes through one of these, so a run can be seeded or scripted.
class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // A uniform integer in [lo, hi), the upper bound excluded; lo when hi <= lo.
  virtual int Range(int lo, int hi) = 0;
  // A uniform float in [lo, hi], both ends included.
  virtual float Range(float lo, float hi) = 0;

  // The engine's process-wide source (engine::Random), which the game uses.
  static RandomSource& Engine();
};

}  // namespace campaign
