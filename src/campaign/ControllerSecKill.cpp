// The instant-kill roll of a general's strike.
#include <algorithm>
#include <cstdint>

#include "campaign/Controller.h"
#include "campaign/War.h"

namespace campaign {
namespace {

// Integer division truncating toward zero; a zero divisor gives 0.
int64_t Div(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }

}  // namespace

bool Controller::IsSecKill(WarSide side) {
  const data::Setup& setup = data::Setup::Instance();
  if (!setup.openSecKill) return false;
  const War& war = War::Instance();
  const InfoBean::General* mine = side == WarSide::Left ? war.leftGeneral : war.rightGeneral;
  const InfoBean::General* other = side == WarSide::Left ? war.rightGeneral : war.leftGeneral;
  if (!mine || !other) return false;

  const int64_t a = mine->STR();
  const int64_t o = other->STR();
  // The strength ratio term: 0 unless the striker is at least secKillBase times as strong.
  const int64_t ratio = Div(a, o * setup.secKillBase) * a;
  int64_t chance = 0;
  if (a > o) {
    const int64_t gap = a - o;
    if (gap >= setup.secKillData1)
      chance = Random().Range(setup.secKillData1 / 2, static_cast<int>(std::min<int64_t>(gap, INT32_MAX))) + ratio;
  } else if (o - a <= setup.secKillData2) {
    chance = ratio;
  }

  const size_t d = static_cast<size_t>(DifficultyIndex());
  const int64_t cap = side == WarSide::Left
                          ? static_cast<int64_t>(setup.aiSecKillChance[d]) + setup.aiSecKillExtraChance[d]
                          : static_cast<int64_t>(setup.playerSecKillChance[d]);
  chance = std::max<int64_t>(0, std::min(chance, cap));
  return Random().Range(0, 100) < chance;
}

}  // namespace campaign
