// The duel tournament's state that outlives scene switches: whether one is due or running this year. It
// lives in memory only and is not part of a saved game.
#pragma once

namespace campaign {

class Tournament {
 public:
  // The one process-wide state, kept for the whole run.
  static Tournament& Instance();

  int matchYear = 3;   // the interval of the tournament in years
  int matchState = 0;  // 1 while a tournament is due or running, else 0

  // Whether the tournament falls into the year: never in the start year, then every matchYear years.
  bool IsDue(int year, int startYear) const;
  // The map's year end decides anew: matchState is 1 in a due year, else 0.
  void DecideAtYearEnd(int year, int startYear);
  bool IsDueOrRunning() const { return matchState != 0; }
  // Back to the start values (no tournament due, the interval of 3 years).
  void Reset();
};

}  // namespace campaign
