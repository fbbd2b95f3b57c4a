// The stratagems of a bout: whether each side's stratagem succeeds (a roll on its strategist's intellect and
// the cross rules between the two stratagems) and what a successful one does.
#pragma once

#include <string>

#include "campaign/War.h"
#include "data/Info.h"

namespace prepare {

// The result lines of the two cards: "使用" + the stratagem's name, a line break, and its effect text or
// "策略失败！！".
struct PolicyTexts {
  std::string leftPolicyStr;
  std::string rightPolicyStr;
};

// The chance in percent of a strategist's stratagem: base + trunc(intellect / extraBase x intellect), at most
// max; no lower bound. An extraBase of 0 adds nothing.
int PolicyChance(int intellect, int base, int max, int extraBase);

// The whole stratagem step of a bout, for the fighting pair and the stratagems war.leftPolicy and
// war.rightPolicy: the rolls of the sides still allowed (left first), the cross rules, then the effects of
// the successful stratagems, left first.
PolicyTexts SetPolicy(campaign::War& war, data::Info& info);

// Applies the effect of policy used by side, whose general is mine, against enemy, and returns its text;
// "" for an effect code outside 1 to 74.
std::string GetPolicy(campaign::War& war, data::Info& info, campaign::WarSide side, const data::InfoBean::Wise& policy,
                      data::InfoBean::General& mine, data::InfoBean::General& enemy);

}  // namespace prepare
