/*
 * Passes the campaign's random draws on to the engine's shared generator through one adapter
 * without state, created at its first use.
 */
#include "campaign/RandomSource.h"

#include "engine/Random.h"

namespace campaign {
namespace {

class EngineSource final : public RandomSource {
 public:
  int Range(int lo, int hi) override { return engine::Random::Range(lo, hi); }
  float Range(float lo, float hi) override { return engine::Random::Range(lo, hi); }
};

}  // namespace

RandomSource& RandomSource::Engine() {
  static EngineSource source;
  return source;
}

}  // namespace campaign
