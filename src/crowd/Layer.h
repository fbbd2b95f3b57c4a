// Layer bits of avoidance agents: the layers an agent belongs to and the layers it steers around.
#pragma once

#include <cstdint>

namespace Crowd {

// A 32-bit set of flags. LayerN has the value 2^N. AllLayer covers only the low 16 bits.
enum class Layer : uint32_t {
  DefaultAgent = 1u << 0,
  DefaultObstacle = 1u << 1,
  Layer2 = 1u << 2,
  Layer3 = 1u << 3,
  Layer4 = 1u << 4,
  Layer5 = 1u << 5,
  Layer6 = 1u << 6,
  Layer7 = 1u << 7,
  Layer8 = 1u << 8,
  Layer9 = 1u << 9,
  Layer10 = 1u << 10,
  Layer11 = 1u << 11,
  Layer12 = 1u << 12,
  Layer13 = 1u << 13,
  Layer14 = 1u << 14,
  Layer15 = 1u << 15,
  Layer16 = 1u << 16,
  Layer17 = 1u << 17,
  Layer18 = 1u << 18,
  Layer19 = 1u << 19,
  Layer20 = 1u << 20,
  Layer21 = 1u << 21,
  Layer22 = 1u << 22,
  Layer23 = 1u << 23,
  Layer24 = 1u << 24,
  Layer25 = 1u << 25,
  Layer26 = 1u << 26,
  Layer27 = 1u << 27,
  Layer28 = 1u << 28,
  Layer29 = 1u << 29,
  Layer30 = 1u << 30,
  AllLayer = 65535u,
};

constexpr Layer operator|(Layer a, Layer b) { return Layer(uint32_t(a) | uint32_t(b)); }
constexpr Layer operator&(Layer a, Layer b) { return Layer(uint32_t(a) & uint32_t(b)); }
constexpr Layer& operator|=(Layer& a, Layer b) { return a = a | b; }

// True when the two sets share at least one layer.
constexpr bool Overlaps(Layer a, Layer b) { return (uint32_t(a) & uint32_t(b)) != 0; }

}  // namespace Crowd
