// The settings of the monthly random events: boss bands, special generals, and the bands' yearly restoring.
#pragma once

namespace data {

class RandomEvent {
 public:
  int Open = 1;            // 1 switches the new-band event on
  int Open_B = 0;          // 1 switches the special-general event on
  int Probability = 3;     // chance parameter of the new-band event
  int Probability_A = 0;   // chance parameter of the special-general event
  int Probability_B = 10;  // points added to the special-general draw in the player's favour
  int Time = 12;           // months a new band roams
  int Time_A = 3;          // months a special general stays
  int Restore = 1;         // with Open, the bands are restored at each year end
};

}  // namespace data
