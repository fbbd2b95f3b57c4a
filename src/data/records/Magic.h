// A battle skill, cast for MP during a battle.
#pragma once

#include <string>

namespace data::InfoBean {

class Magic {
 public:
  int Sequence = 0;  // skill number, 1 for the first skill section
  std::string Name = "命疗术";
  int MP = 25;  // cost of a cast
  int Power = 100;
  int Attack = 35;   // damage value used by the effect
  int Script = 501;  // which effect the skill plays
  std::string Attrib = "补血";
  std::string Title = "博士";
  std::string Note = "主将补血,L1";
  std::string Active = "我方主将";  // target shown in the skill menu
};

}  // namespace data::InfoBean
