// A general: his values, equipment, skills and where he stands in the world.
#pragma once

#include <string>
#include <vector>

namespace data::InfoBean {

class General {
 public:
  bool IsKing = false;  // the mod editor marks a general who becomes ruler of an unowned city
  bool IsMod = false;   // came from the player's mod file (his portrait is a mod picture)
  int Sequence = -1;    // 1-based; table position + 1
  std::string Name;
  std::string Face;  // portrait name, "/" as separator
  int BaseSTR = 0;
  int BaseINT = 0;
  int AddSTR = 0;  // strength added by items and effects
  int AddINT = 0;
  int HP = 0;
  int MP = 0;
  int HPMax = 0;
  int MPMax = 0;
  int Loyal = 0;
  int Spirit = 0;
  std::vector<std::string> Pos;  // one entry per scenario; "未" = not yet appeared in that scenario
  int Level = 1;
  int EXP = 110000;
  std::string City;           // where he is; "" when nowhere
  std::string Status = "未";  // "登" serving, "野" free and findable, "未" not yet appeared
  bool IsPrion = false;       // captured in the war being settled
  int Prison = 0;             // 1 while he is to be held prisoner
  std::string Weapon;
  std::string Horse;
  std::string Thing;                     // "" for none
  std::vector<std::string> BattleArray;  // formation codes he knows
  std::string UseBattleArray;
  std::vector<std::string> Force;  // troop-type codes he can lead
  std::string UseForce;
  std::string LoyalKing;
  std::string Blood;  // his father's name, "" for none
  int Constancy = 0;
  int Type = 0;  // body type of his battle figure
  int Flags = 0;
  // Skill and stratagem slots: [level at which the slot unlocks, skill or stratagem number]; [-1, -1] empty.
  std::vector<int> Skill1{-1, -1}, Skill2{-1, -1}, Skill3{-1, -1}, Skill4{-1, -1};
  std::vector<int> Skill5{-1, -1}, Skill6{-1, -1}, Skill7{-1, -1}, Skill8{-1, -1};
  std::vector<int> WiseSkill1{-1, -1}, WiseSkill2{-1, -1}, WiseSkill3{-1, -1}, WiseSkill4{-1, -1};
  std::vector<int> WiseSkill5{-1, -1}, WiseSkill6{-1, -1}, WiseSkill7{-1, -1}, WiseSkill8{-1, -1};
  int Drop = -1;      // spoils class: -1 none, 2000 to 2004 the drop lists of the rule constants
  int Captured = -1;  // number of an item tied to his capture, or -1
  int NameNum = 0;
  int Sex = 0;  // 0 male, otherwise female
  int Children = 0;
  std::vector<int> HideProperties1{-1, -1}, HideProperties2{-1, -1}, HideProperties3{-1, -1};
  int Probability = 0;  // percent chance that his special property fires before a battle
  int PassiveSkill = 15;
  int PassiveSkillNum = 2;  // how often the passive skill may fire in one battle
  int Class = 0;            // 0 warrior, 1 official, 2 versatile
  int Boss = -1;            // -1 ordinary; 1 weakened once on joining; 2 temporary; 3-6 band leaders; 7, 8 band members
  std::string Biography;
  std::vector<int> Lines;  // 1-based numbers of his lines among the special generals' lines
  int MsLines = 1;         // 1-based number of his instant-kill line
  int PosTime = 0;         // year he enters play; 99999 never by time
  int SoldierMax = 5;
  int SoldierCur = 5;
  int KnightMax = 0;
  int KnightCur = 0;
  std::string King;  // the ruler he serves, "" for none
  int Tire = 0;      // fatigue
  int Win = 0;
  int Lose = 0;
  int Busy = 0;    // 1 once he has acted in this internal-affairs turn
  int Active = 1;  // 1 alive and in play, 0 dead
  int Month = 0;   // months left of a temporary general's stay

  int STR() const { return BaseSTR + AddSTR; }
  int INT() const { return BaseINT + AddINT; }

  // Slot i (1 to 8, or 1 to 3 for hidden properties); another number is a programming error and throws.
  std::vector<int>& SkillSlot(int i);
  const std::vector<int>& SkillSlot(int i) const;
  std::vector<int>& WiseSkillSlot(int i);
  const std::vector<int>& WiseSkillSlot(int i) const;
  std::vector<int>& HidePropertiesSlot(int i);
  const std::vector<int>& HidePropertiesSlot(int i) const;

  // A new general carrying only the values the stratagems of a battle change (base and added strength and
  // intellect, HP and MP maxima, soldier and knight maxima), everything else at its defaults.
  General CopyData() const;
  // Puts those values back from such a copy; every other value stays.
  void RestoreData(const General& backup);

  // Orders by Sequence, larger first: negative when this general's Sequence is the larger one.
  int CompareTo(const General& other) const;

  // Comparers for sorting general lists largest key first. Compare(x, y) compares y's key with x's key;
  // as a predicate (std::sort) a comparer puts the larger key first. Equal keys compare equal.
  template <class KeyOf>
  struct Comparer {
    int Compare(const General& x, const General& y) const {
      int kx = KeyOf::Key(x), ky = KeyOf::Key(y);
      return ky < kx ? -1 : (ky > kx ? 1 : 0);
    }
    bool operator()(const General& x, const General& y) const { return Compare(x, y) < 0; }
    bool operator()(const General* x, const General* y) const { return Compare(*x, *y) < 0; }
  };
  struct LevelKey {
    static int Key(const General& g) { return g.Level; }
  };
  struct STRKey {
    static int Key(const General& g) { return g.STR(); }
  };
  struct INTKey {
    static int Key(const General& g) { return g.INT(); }
  };
  struct HPKey {
    static int Key(const General& g) { return g.HP; }
  };
  struct MPKey {
    static int Key(const General& g) { return g.MP; }
  };
  // Items count by their position in the item table; an item name missing from it throws.
  struct WeaponKey {
    static int Key(const General& g);
  };
  struct HorseKey {
    static int Key(const General& g);
  };
  struct ThingKey {
    static int Key(const General& g);
  };  // no other item counts as -1
  struct SpiritKey {
    static int Key(const General& g) { return g.Spirit; }
  };
  struct TireKey {
    static int Key(const General& g) { return g.Tire; }
  };
  struct SoldierKey {
    static int Key(const General& g) { return g.SoldierCur + g.KnightCur; }
  };

  using LevelComparer = Comparer<LevelKey>;
  using STRComparer = Comparer<STRKey>;
  using INTComparer = Comparer<INTKey>;
  using HPComparer = Comparer<HPKey>;
  using MPComparer = Comparer<MPKey>;
  using WeaponComparer = Comparer<WeaponKey>;
  using HorseComparer = Comparer<HorseKey>;
  using ThingComparer = Comparer<ThingKey>;
  using SpiritComparer = Comparer<SpiritKey>;
  using TireComparer = Comparer<TireKey>;
  using SoldierComparer = Comparer<SoldierKey>;
};

}  // namespace data::InfoBean
