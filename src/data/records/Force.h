// A troop type: its battle figures, whether it shoots, and its counter and terrain values.
#pragma once

#include <string>
#include <vector>

#include "data/records/Pick.h"

namespace data::InfoBean {

class Force {
 public:
  int Sequence = 0;  // the file's number; lookups go by table position
  std::string Name = "朴刀军";
  int AttriButes1 = 1;  // foot soldiers shoot arrows when 2 or more
  int AttriButes2 = 1;  // the same for the mounted soldiers
  int AttriButes3 = 1;
  int AttriButes4 = 6000;  // frame set of the foot figure (the left side adds 20)
  int AttriButes5 = 5000;  // frame set of the mounted figure (the left side adds 20)
  int AttriButes6 = 4000;
  int AttriButes7 = -1;  // arrow frame set; -1 = no arrows
  int AttriButes8 = 1;
  int AttriButes9 = 1;
  int AttriButes10 = 1;
  int AttriButes11 = 1;
  int AttriButes12 = 4001;
  int AttriButes13 = 0;
  std::vector<int> Hideproperties{-1, -1, -1};  // empty, or [chance, hidden-property number, value]
  std::vector<int> Grams;                       // element j: bonus against enemy troop type j
  std::vector<int> Terrain;                     // element t: bonus on battlefield type t
  std::string Warfare = "刀";                   // short code the generals use

  // The counter and terrain bonuses by position; a position the data gave no value for counts 0.
  int GramsAgainst(int enemyType) const { return PickAt(Grams, enemyType, 0); }
  int TerrainOn(int battlefieldType) const { return PickAt(Terrain, battlefieldType, 0); }
};

}  // namespace data::InfoBean
