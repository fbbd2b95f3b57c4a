#include "campaign/Tournament.h"

namespace campaign {

Tournament& Tournament::Instance() {
  static Tournament state;
  return state;
}

bool Tournament::IsDue(int year, int startYear) const {
  if (year == startYear || matchYear <= 0) {
    return false;
  }
  return (year - startYear) % matchYear == 0;
}

void Tournament::DecideAtYearEnd(int year, int startYear) { matchState = IsDue(year, startYear) ? 1 : 0; }

void Tournament::Reset() { *this = Tournament(); }

}  // namespace campaign
