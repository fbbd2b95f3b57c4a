// The campaign's name for the world's consistency check, which lives beside the records it reads.
#pragma once

#include <string>
#include <vector>

#include "data/Info.h"
#include "data/Setup.h"
#include "data/WorldCheck.h"

namespace campaign {

// data::CheckWorld: every broken rule of the world's consistency, one line each (see data/WorldCheck.h).
inline std::vector<std::string> CheckInvariants(const data::Info& info, const data::Setup& setup) {
  return data::CheckWorld(info, setup);
}
inline std::vector<std::string> CheckInvariants() { return data::CheckWorld(); }

}  // namespace campaign
