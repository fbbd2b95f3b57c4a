// The loaders behind the database's lazy tables, one hook per table.
#pragma once

#include <functional>

#include "data/RandomEvent.h"
#include "data/records/Message.h"
#include "data/records/Message2.h"

namespace data {

// Every hook is optional: a table whose hook is empty stays empty, and reading it logs a warning.
struct TableLoaders {
  // Loads the whole world of a scenario (rulers, cities, roads, generals, mod merge and final checks) into
  // a new database; it starts with Info::Reset itself.
  std::function<void(int scenario)> scenario;
  // Loads only the road table of a scenario into the current database, which keeps everything else.
  std::function<void(int scenario)> roads;
  // Skills and stratagems (one file holds both), then the combos.
  std::function<void()> magic;
  std::function<void()> magicCB;
  std::function<void()> forces;  // troop types, with their counter and terrain values
  std::function<void()> formations;
  std::function<void()> morvus;  // items, then their extra conditions
  std::function<void()> morvuExtraConditions;
  std::function<InfoBean::Message()> message;
  std::function<InfoBean::Message2()> message2;
  std::function<RandomEvent()> randomEvent;
};

// The hooks the game starts with; the loaders of the data files are wired in here.
TableLoaders DefaultTableLoaders();

}  // namespace data
