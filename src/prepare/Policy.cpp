/*
 * Settles the stratagems both sides chose for a bout. SetPolicy works out each side's chance from
 * its strategist's intellect, rolls, lets the two stratagems cancel each other by their Attrib,
 * and then calls GetPolicy for each side that still succeeds. GetPolicy applies the effect
 * directly to the generals and side fields and returns the line for the card. The success flags in
 * war are both input and output: one that is already false on entry blocks that side's roll. The
 * left effect comes first, so the right one works on changed values.
 */
#include "prepare/Policy.h"

#include <algorithm>

#include "campaign/Controller.h"
#include "data/Setup.h"
#include "prepare/BoutRules.h"
#include "prepare/HideProperties.h"

namespace prepare {
namespace {

using campaign::War;
using campaign::WarSide;
using std::to_string;

// Ownership is decided by the name of the general's ruler, not by the side he fights on.
bool IsPlayers(data::Info& info, const InfoBean::General& general) { return general.King == info.PlayerInfo().Name; }

// 33: the enemy general gives himself up; the tests stop at the first that fails, the roll comes last.
std::string DemandSurrender(War& war, data::Info& info, campaign::WarSideFields other, const InfoBean::General& enemy) {
  // The roll comes last in the chain, so a general who fails an earlier test uses no random
  // number. Rolls 0 to 29 agree, a chance of 30 in 100.
  const bool agrees = CanSurrender(info, enemy) && war.type != 3 && !other.Surrender && enemy.Loyal <= 49 &&
                      enemy.Spirit <= 49 && enemy.Constancy <= 4 && Roll() < 30;
  if (agrees) other.Surrender = true;
  return std::string("敌方武将") + (agrees ? "同意投降" : "拒绝投降");
}

// 71: reinforcements for his general; a general of the player gets them in half of the cases.
std::string Reinforce(War& war, data::Info& info, WarSide side, const InfoBean::Wise& policy, InfoBean::General& mine) {
  // Called before AddTroops, while the numbers are still the old ones.
  war.SaveForce(side);
  int percent = 50;
  // Only a general of the player is rolled for; others get the 50 percent without a roll.
  if (IsPlayers(info, mine)) percent = Roll() > 49 ? 50 : 0;
  // The share is taken from the combined maxima. Maxima of 100 soldiers and 60 knights offer 80
  // men, of whom only those with room join.
  const int added = AddTroops(mine, PercentOf(percent, mine.SoldierMax + mine.KnightMax));
  return "使用" + policy.Name + (added >= 1 ? "补充" + to_string(added) + "名士兵" : "我军兵力充足，无需补充");
}

// 72: a 60 % chance that the bout becomes a duel; both generals' troops are kept for afterwards.
void CallDuel(War& war) {
  // A bout that is already a duel returns before the roll, so the troop numbers kept below are not
  // overwritten by a second call.
  if (war.isSolo || Roll() > 59) return;
  war.isSolo = true;
  for (WarSide side : {WarSide::Left, WarSide::Right}) {
    campaign::WarSideFields fields = war.Side(side);
    const InfoBean::General& general = FightingGeneral(war, side);
    fields.SoloForceBake1 = general.SoldierCur;
    fields.SoloForceBake2 = general.KnightCur;
  }
}

// 73: a 30 % chance of one random change to his general or to the enemy general.
std::string ChangeAtRandom(War& war, data::Info& info, WarSide side, InfoBean::General& mine,
                           InfoBean::General& enemy) {
  if (Roll() > 29) return "使用失败";
  // The roll stands before the ownership test, so it is used up for every general who gets this
  // far and the later rolls keep their places in the sequence.
  const bool strong = Roll() <= 49 && IsPlayers(info, mine);
  const int percent = strong ? 100 : 50;
  const int value = strong ? 50 : 25;
  const int kind = Roll();
  // Rolls 0 to 50 choose his own general, which is 51 cases in 100.
  const bool onMine = Roll() <= 50;
  InfoBean::General& target = onMine ? mine : enemy;
  const WarSide targetSide = onMine ? side : War::Opposite(side);
  // Rolls 0 to 33 raise the maxima, 34 to 66 set the current HP and MP, and 67 to 99 add strength.
  // With percent at 100 the maxima double and the current values scale along.
  if (kind <= 33) {
    war.SaveHP(targetSide);
    war.SaveMP(targetSide);
    RaiseMax(target.HPMax, target.HP, percent);
    RaiseMax(target.MPMax, target.MP, percent);
  } else if (kind <= 66) {
    // Never above the maximum: a general with a small maximum is filled up instead.
    target.HP = std::min(value, target.HPMax);
    target.MP = std::min(value, target.MPMax);
  } else {
    // Here percent is used as plain points: 50 or 100 are added.
    target.AddSTR += percent;
  }
  return "战斗属性发生未知变化";
}

// 74: half of his base intellect becomes base strength; a general of the player needs strength 120 for it.
std::string IntellectToStrength(data::Info& info, InfoBean::General& mine) {
  if (mine.STR() <= 119 && IsPlayers(info, mine)) return "使用失败";
  // Taken before either value changes, so both move by the same amount. A base intellect of 85
  // gives 42 to strength and keeps 43.
  const int h = Times(mine.BaseINT, 0.5f);
  mine.BaseSTR += h;
  mine.BaseINT -= h;
  return "部分智力转换为武力";
}

}  // namespace

// The chance grows with the square of the intellect: base + intellect x intellect / extraBase,
// with max as the ceiling. For intellect 90, base 30 and extraBase 400 the term is 20 and the
// chance 50, or 45 if max is 45. An extraBase of 0 drops the term and avoids the division.
int PolicyChance(int intellect, int base, int max, int extraBase) {
  const int term = extraBase == 0 ? 0
                                  : static_cast<int>(static_cast<float>(intellect) / static_cast<float>(extraBase) *
                                                     static_cast<float>(intellect));
  return std::min(base + term, max);
}

PolicyTexts SetPolicy(War& war, data::Info& info) {
  const data::Setup& setup = data::Setup::Instance();
  // Limits the difficulty to 0 to 2, because it indexes the chance tables below.
  const size_t d = static_cast<size_t>(std::clamp(campaign::Controller::Instance().difficulty, 0, 2));
  InfoBean::General& left = FightingGeneral(war, WarSide::Left);
  InfoBean::General& right = FightingGeneral(war, WarSide::Right);
  const InfoBean::Wise& L = info.GetWiseInfo(war.leftPolicy);
  const InfoBean::Wise& R = info.GetWiseInfo(war.rightPolicy);

  // 1. The chances.
  const int chanceL = PolicyChance(info.GetGeneralInfo(war.leftWise).INT(), setup.aiPolicyBase[d], setup.aiPolicyMax[d],
                                   setup.extraPolicyBase);
  const int chanceR = PolicyChance(info.GetGeneralInfo(war.rightWise).INT(), setup.playerPolicyBase[d],
                                   setup.playerPolicyMax[d], setup.extraPolicyBase);

  // 2. The rolls; a side blocked before the bout keeps its failure and is not rolled.
  const bool allowedL = war.leftPolicySuccess;
  const bool allowedR = war.rightPolicySuccess;
  bool& l = war.leftPolicySuccess;
  bool& r = war.rightPolicySuccess;
  if (allowedL) l = Roll() < chanceL;
  if (allowedR) r = Roll() < chanceR;

  // 3. The cross rules: the first of a to d that applies, then e.
  if (L.Attrib == 1 && L.Active == 1 && war.leftPolicy == war.rightPolicy) {
    l = r = false;
  } else if (L.Attrib == 2) {
    // Attrib 2 on the left: two of the kind cancel each other, otherwise a successful one makes
    // the right stratagem fail. If the left one failed its roll, the right one keeps its own
    // result.
    if (R.Attrib == 2)
      l = r = false;
    else if (l)
      r = false;
  } else if (R.Attrib == 2) {
    // The mirror case: only a successful Attrib 2 on the right overturns the left result.
    if (r) l = false;
  } else if (L.Attrib == 3 && R.Attrib == 3) {
    l = r = false;
  }
  // Rule e: when both failed and both are of Attrib 0, the left one succeeds after all, unless it
  // was blocked before the bout.
  if (allowedL && !l && !r && L.Attrib == 0 && R.Attrib == 0) l = true;

  // 4. The effects, left first, so that the right one sees the left one's changes.
  PolicyTexts texts;
  // GetPolicy runs only on success, so a failed stratagem changes nothing and shows the failure
  // line.
  texts.leftPolicyStr =
      "使用" + L.Name + "\n" + (l ? GetPolicy(war, info, WarSide::Left, L, left, right) : "策略失败！！");
  texts.rightPolicyStr =
      "使用" + R.Name + "\n" + (r ? GetPolicy(war, info, WarSide::Right, R, right, left) : "策略失败！！");
  return texts;
}

// Execute picks the kind of effect and WiseLevel its size, which is why three Execute numbers in a
// row often share one body. Success is already settled by SetPolicy; only some effects, such as 33
// and 71 to 73, roll again for themselves.
std::string GetPolicy(War& war, data::Info& info, WarSide side, const InfoBean::Wise& policy, InfoBean::General& mine,
                      InfoBean::General& enemy) {
  const data::Setup& setup = data::Setup::Instance();
  const WarSide otherSide = War::Opposite(side);
  campaign::WarSideFields own = war.Side(side);
  campaign::WarSideFields other = war.Side(otherSide);
  const int level = policy.WiseLevel;
  // Picks the value for the stratagem's level; ByLevel treats a level below 1 as 1 and one above 3
  // as 3.
  auto v = [level](int first, int second, int third) { return ByLevel(level, first, second, third); };

  switch (policy.Execute) {
    case 1:
    case 2:
    case 3: {
      const int n = v(25, 40, 60);
      enemy.Spirit = std::max(0, enemy.Spirit - n);
      return "敌方士气下降" + to_string(n) + "点";
    }
    case 4:
    case 5:
    case 6: {
      const int n = v(25, 40, 60);
      mine.Spirit += n;
      if (mine.Spirit > 100) mine.Spirit = setup.spiritLimit;
      return "我方士气上升" + to_string(n) + "点";
    }
    case 7:
      other.ForceAttack -= 30;
      other.FormationRandom = true;
      return "敌方阵形混乱，战斗力下降30点";
    case 8:
      own.ForceAttack += 40;
      own.GeneralAttack += 30;
      own.TaiGongFormation = true;
      return "特殊阵型，大幅增強武将、士兵攻击";
    case 9:
    case 10:
    case 11: {
      enemy.Tire += v(6, 8, 0);
      if (enemy.Tire > 100) enemy.Tire = setup.tireLimit;
      const int p = v(8, 10, 12);
      // A share of the maximum, not of the current HP: at level 1 a maximum of 250 costs 20 HP.
      // The floor below then turns a negative result into 10.
      enemy.HP -= PercentOf(p, enemy.HPMax);
      enemy.MP -= PercentOf(p, enemy.MPMax);
      FloorAtTen(enemy.HP);
      FloorAtTen(enemy.MP);
      return std::string("敌方武将疲劳度增加、体技") + (level <= 1 ? "耗损" : level == 2 ? "严损" : "虛脱");
    }
    case 12:
    case 13:
    case 14: {
      mine.Tire = std::max(0, mine.Tire - v(15, 20, 25));
      const int p = v(8, 10, 12);
      AddCapped(mine.HP, PercentOf(p, mine.HPMax), mine.HPMax);
      AddCapped(mine.MP, PercentOf(p, mine.MPMax), mine.MPMax);
      return std::string("我方武将疲劳度減少、精力") + (level <= 1 ? "少量恢复" : level == 2 ? "适度恢复" : "大幅恢复");
    }
    case 15:
    case 16:
    case 17: {
      const int p = v(20, 35, 50);
      war.SaveHP(side);
      // The current HP grows with the maximum. At level 2, 100 of 200 HP become 135 of 270.
      RaiseMax(mine.HPMax, mine.HP, p);
      return "我方武将体力增加" + to_string(p) + "%";
    }
    case 18:
    case 19:
    case 20: {
      const int p = v(25, 40, 60);
      war.SaveMP(side);
      RaiseMax(mine.MPMax, mine.MP, p);
      return "我方武将技力增加" + to_string(p) + "%";
    }
    case 21:
    case 22:
    case 23: {
      const int n = v(30, 45, 60);
      own.ForceAttack += n;
      return "我方士兵攻击增强" + to_string(n) + "点";
    }
    case 24:
    case 25:
    case 26: {
      const int n = v(35, 50, 70);
      other.ForceAttack -= n;
      return "敌方士兵攻击弱化" + to_string(n) + "点";
    }
    case 27:
    case 28:
    case 29: {
      // Halved and cut to whole points, so the levels move 12, 17 and 25 points from the enemy to
      // this side.
      const int h = Times(v(25, 35, 50), 0.5f);
      other.ForceAttack -= h;
      own.ForceAttack += h;
      return "我方士兵增强，敌方士兵弱化";
    }
    case 30:
    case 31:
    case 32: {
      const int n = v(8, 15, 25);
      enemy.Loyal = std::max(0, enemy.Loyal - n);
      return "敌方武将忠诚度下降" + to_string(n) + "点";
    }
    case 33: return DemandSurrender(war, info, other, enemy);
    case 34: return "我方武将后出阵";
    case 35:
    case 36:
    // Sets only the speed by level. If a regeneration is already running for this general, for
    // instance from a hidden property, SaveRate keeps that one and this call changes nothing.
    case 37: SaveHPRec(war, side, v(40, 60, 80)); return "我方武将体力持续恢复";
    case 38:
    case 39:
    case 40: SaveMPRec(war, side, v(30, 50, 70)); return "我方武将技力持续恢复";
    case 41:
    case 42:
    case 43: {
      const int n = v(30, 40, 50);
      own.GeneralAttack += n;
      return "我方武将整体强化" + to_string(n) + "点";
    }
    case 44:
      other.EscapeBan = true;
      // A quarter of the present spirit, cut to a whole number: 50 loses 12 and becomes 38.
      enemy.Spirit = std::max(0, enemy.Spirit - Times(enemy.Spirit, 0.25f));
      TakeTroops(enemy, Times(Troops(enemy), 0.08f));
      return "敌军无路可退，士兵胆怯窜逃";
    case 45: own.GeneralRetreat = true; return "我方武将可以后退";
    case 46: own.SaveGeneral = true; return "我方士兵可以保护武将";
    case 47: other.EscapeBan = true; return "敌军无路可退";
    case 48:
      TakeTroops(enemy, Times(Troops(enemy), 0.12f));
      // Here the loss is 8 percent of the current HP, not of the maximum, so 110 HP lose 8 and a
      // weakened general loses little.
      enemy.HP = std::max(0, enemy.HP - Times(enemy.HP, 0.08f));
      enemy.MP = std::max(0, enemy.MP - Times(enemy.MP, 0.08f));
      return "我军偷袭敌军，敌军惊慌受创";
    case 49: own.AllApproach = 12; return "我军全体逼近敌军";
    case 50:
    case 51:
    // Adds to the same counter as hidden property 24, so the two pile up.
    case 52: own.SwordSpeedAdd += v(1, 2, 3); return "我方集气速度加快";
    case 53:
    case 54:
    case 55: {
      const int n = v(30, 50, 100);
      own.ExpAdd += n;
      return "战斗获得经验增加" + to_string(n) + "%";
    }
    case 56: own.QuickEscape = true; return "我方武将可以快速撤退";
    case 57: return "敌方计策使用失败";
    case 58:
    case 59:
    case 60: TakeTroops(enemy, PercentOf(v(25, 35, 50), Troops(enemy))); return "敌方士兵胆怯窜逃";
    case 61:
    case 62:
    case 63: {
      // The value falls as the level rises, because the text reports the rest: 34, 50 and 75 for
      // levels 1 to 3.
      const int n = v(66, 50, 25);
      own.SwordUse += n;
      return "释放武将技保留气力" + to_string(100 - n);
    }
    case 64: other.SkillBan = true; return "敌方无法释放武将技";
    case 65:
    case 66:
    case 67: other.SwordSpeedSub += v(1, 2, 3); return "敌方集气速度减慢";
    case 68:
      // A fixed speed of 45 for both meters, whatever the level. Each is set independently, so one
      // may take effect while the other was already set.
      SaveHPRec(war, side, 45);
      SaveMPRec(war, side, 45);
      return "我方武将体力、技力将迅速恢复";
    case 69:
      war.SaveHP(side);
      war.SaveMP(side);
      RaiseMax(mine.HPMax, mine.HP, 35);
      RaiseMax(mine.MPMax, mine.MP, 35);
      return "武将体力、技力增加35%";
    // The clamp keeps loyalty within 0 to 100, so a general at 90 gains only 10.
    case 70: mine.Loyal = std::clamp(mine.Loyal + 15, 0, 100); return "我方武将忠诚增加15";
    case 71: return Reinforce(war, info, side, policy, mine);
    case 72: CallDuel(war); return "双方进行单挑";
    case 73: return ChangeAtRandom(war, info, side, mine, enemy);
    case 74: return IntellectToStrength(info, mine);
    // An unknown number changes nothing, and the card shows only the stratagem's name.
    default: return "";
  }
}

}  // namespace prepare
