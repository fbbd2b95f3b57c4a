#include "formations/Formation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "formations/FormationData.h"
#include "formations/FormationSort.h"

namespace formations {

namespace {

struct Table {
  std::vector<FormationPoint> generalPos;
  std::array<std::vector<int>, Formation::kCount> forId;
  std::array<std::vector<FormationPoint>, Formation::kCount> slots;
  std::array<std::vector<int>, Formation::kCount> forAdd;
};

// Where each formation's general stands, by formation index.
constexpr std::array<FormationPoint, Formation::kCount> kGeneralPos = {{
    {-27, -0.5f},
    {-27, -0.5f},
    {-28, -0.5f},
    {-27, -0.5f},
    {-21, -0.5f},
    {-22, -0.5f},
    {-28, -0.5f},
    {-28, -0.5f},
    {-25, -0.5f},
    {-10, -0.5f},
    {-13, -0.5f},
}};

std::vector<FormationPoint> ExpandRuns(std::span<const data::SlotRun> runs) {
  std::vector<FormationPoint> slots;
  slots.reserve(Formation::kSlotCount);
  for (const data::SlotRun& run : runs) {
    for (int x = run.frontX; x >= run.rearX; --x) slots.push_back({static_cast<float>(x), run.z});
  }
  return slots;
}

float SquaredDistance(FormationPoint a, FormationPoint b) {
  float dx = a.x - b.x;
  float dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Formations 6, 8 and 10 fill nearest-first: their slots sorted by the squared distance from the general.
// Formations 6 and 8 sort by the distance with its sign changed and read the result backwards, which puts
// slots at equal distance in the reverse of the order the sort leaves them in; formation 10 reads forward.
std::vector<int> NearestFirstFillOrder(const std::vector<FormationPoint>& slots, FormationPoint general,
                                       bool readBackwards) {
  std::vector<float> keys;
  keys.reserve(slots.size());
  for (FormationPoint p : slots) {
    float d = SquaredDistance(p, general);
    keys.push_back(readBackwards ? -d : d);
  }
  std::vector<int> order = FormationSort::SortedIndexes(keys);
  if (readBackwards) std::reverse(order.begin(), order.end());
  return order;
}

// Reinforcements take the rearmost column first: the slots sorted by x alone. Inside a column the slots stand
// in the order this sort leaves them in, and that order is part of the table.
std::vector<int> RearFirstOrder(const std::vector<FormationPoint>& slots) {
  std::vector<float> keys;
  keys.reserve(slots.size());
  for (FormationPoint p : slots) keys.push_back(p.x);
  return FormationSort::SortedIndexes(keys);
}

Table BuildTable() {
  Table table;
  table.generalPos.assign(kGeneralPos.begin(), kGeneralPos.end());
  for (int i = 0; i < Formation::kCount; ++i) {
    table.slots[i] = ExpandRuns(data::SlotRuns(i));
  }
  for (int i = 0; i < Formation::kCount; ++i) {
    std::span<const std::uint8_t> hand = data::HandFillOrder(i);
    if (!hand.empty()) {
      table.forId[i].assign(hand.begin(), hand.end());
    } else {
      bool readBackwards = i != Formation::kScatteredIndex;
      table.forId[i] = NearestFirstFillOrder(table.slots[i], kGeneralPos[i], readBackwards);
    }
  }
  for (int i = 0; i < Formation::kCount; ++i) {
    table.forAdd[i] = RearFirstOrder(table.slots[i]);
  }
  return table;
}

const Table& TheTable() {
  static const Table table = BuildTable();
  return table;
}

}  // namespace

const std::vector<FormationPoint>& Formation::GeneralPos() { return TheTable().generalPos; }

const std::vector<FormationPoint>& Formation::Slots(int formationIndex) {
  return TheTable().slots.at(static_cast<std::size_t>(formationIndex));
}

const std::vector<int>& Formation::ForId(int formationIndex) {
  return TheTable().forId.at(static_cast<std::size_t>(formationIndex));
}

const std::vector<int>& Formation::ForAdd(int formationIndex) {
  return TheTable().forAdd.at(static_cast<std::size_t>(formationIndex));
}

}  // namespace formations
