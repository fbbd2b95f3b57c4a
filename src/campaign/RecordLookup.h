// Records of the current database by name, for rules that must not stop on a name nobody knows.
#pragma once

#include <string>

#include "data/Info.h"

namespace campaign {

// The record of that name, or null when the name map does not know it (or knows it at a bad index).
inline data::InfoBean::General* GeneralNamed(const std::string& name) {
  data::Info& info = data::Info::Instance();
  const int* index = info.generalIdx.Find(name);
  if (!index || *index < 0 || *index >= info.GeneralCount()) return nullptr;
  return &info.Generals().At(*index);
}

inline data::InfoBean::King* KingNamed(const std::string& name) {
  data::Info& info = data::Info::Instance();
  const int* index = info.kingIdx.Find(name);
  if (!index || *index < 0 || *index >= info.KingCount()) return nullptr;
  return &info.Kings().At(*index);
}

inline data::InfoBean::City* CityNamed(const std::string& name) {
  data::Info& info = data::Info::Instance();
  const int* index = info.cityIdx.Find(name);
  if (!index || *index < 0 || *index >= info.CityCount()) return nullptr;
  return &info.Cities().At(*index);
}

// A ruler's table index by name, or -1.
inline int KingIndexOf(const std::string& name) {
  const int* index = data::Info::Instance().kingIdx.Find(name);
  return index ? *index : -1;
}

}  // namespace campaign
