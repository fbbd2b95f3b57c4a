// Names that one record gives for another (the item a general wears, say), resolved while a world loads.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/DataError.h"
#include "data/OrderedMap.h"

namespace data {

// Where a value was read: the data file, its section and its key, as a DataError names them.
struct DataPlace {
  std::string file;
  std::string section;
  std::string key;
};

// The index a name map gives `name`. A name the map lacks is a fault of the data that wrote it and raises a
// DataError at the place `placeOf()` gives (asked only then): "there is no <what> \"<name>\"".
template <class PlaceOf>
int LookUpName(const OrderedMap<std::string, int>& names, const std::string& name, std::string_view what,
               PlaceOf&& placeOf) {
  if (const int* index = names.Find(name)) return *index;
  DataPlace place = placeOf();
  std::string problem = "there is no ";
  problem.append(what).append(" \"").append(name).append("\"");
  throw DataError(std::move(place.file), std::move(place.section), std::move(place.key), problem);
}

}  // namespace data
