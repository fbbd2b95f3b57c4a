/*
 * Turns the result of a finished war into lasting changes to the generals' records and into texts
 * for the player, then judges the campaign from the ruler records. The War is passed as const, yet
 * the generals its list points to are changed in place. ApplyBossBonus does not test whether the
 * bonus is earned and adds it again on each call, so BossBonusDue has to be asked first.
 */
#include "campaign/WarReturn.h"

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/War.h"
#include "data/Setup.h"

namespace campaign {

std::vector<std::string> LevelUpMessages(const War& war) {
  data::Info& info = data::Info::Instance();
  Controller& ctrl = Controller::Instance();
  const int limit = data::Setup::Instance().lvLimit;
  std::vector<std::string> messages;
  if (info.PlayerKing < 0 || info.PlayerKing >= info.KingCount()) return messages;
  const std::string& player = info.Kings().At(info.PlayerKing).Name;
  for (InfoBean::General* general : war.rightGeneralList) {
    if (!general || general->King != player) continue;
    // One pass per level: the threshold is looked up again for the level just reached, so a large
    // gain yields several messages.
    while (general->Level < limit && ctrl.GetNextExp(general->Level) <= general->EXP) {
      const auto [hp, mp] = ctrl.OneLevelUp(*general);
      std::string text = general->Name + "等级升为第" + std::to_string(general->Level) + "级\n" + "体力最大值上升" +
                         std::to_string(hp) + "\n" + "技力最大值上升" + std::to_string(mp) + "\n";
      const auto [skillLevels, skills] = ctrl.GetGeneralSkill1(*general);
      // Levels and names are parallel lists, and the shorter one bounds the loop.
      for (size_t i = 0; i < skillLevels.size() && i < skills.size(); ++i)
        if (skillLevels[i] == general->Level) text += "领悟武将技：" + skills[i] + "\n";
      const auto [wiseLevels, wises] = ctrl.GetGeneralWise1(*general);
      for (size_t i = 0; i < wiseLevels.size() && i < wises.size(); ++i)
        if (wiseLevels[i] == general->Level) text += "领悟军师技：" + wises[i] + "\n";
      messages.push_back(std::move(text));
    }
  }
  return messages;
}

bool BossBonusDue(const War& war) {
  // Relies on leftGeneral and loseSide still describing the last battle.
  return war.type == 3 && war.leftGeneral && war.leftGeneral->Boss == 5 && war.loseSide == WarSide::Left;
}

std::string ApplyBossBonus(const War& war) {
  const data::Setup& setup = data::Setup::Instance();
  for (InfoBean::General* general : war.rightGeneralList) {
    if (!general) continue;
    general->AddSTR += setup.bossAddStr;
    general->AddINT += setup.bossAddInt;
    // The sum is formed in 64 bits so that it cannot overflow before the clamp: with a limit of
    // 999, 990 + 20 gives 999.
    general->HPMax = ClampValue(static_cast<int64_t>(general->HPMax) + setup.bossAddHP, 0, setup.hmLimit);
    general->MPMax = ClampValue(static_cast<int64_t>(general->MPMax) + setup.bossAddMP, 0, setup.hmLimit);
  }
  const std::string major = war.rightArmy ? war.rightArmy->Major : std::string();
  return "我军" + major + "部队领受仙法加身！部队所有武将属性上升！" + "\n" + "武力增加" +
         std::to_string(setup.bossAddStr) + "点" + "\n" + "智力增加" + std::to_string(setup.bossAddInt) + "点" + "\n" +
         "最大体力上限增加" + std::to_string(setup.bossAddHP) + "点" + "\n" + "最大技力上限增加" +
         std::to_string(setup.bossAddMP) + "点";
}

CampaignOutcome CheckCampaignOutcome(const data::Info& info) {
  // An index outside the ruler table counts as defeat and keeps At from being reached with it.
  if (info.PlayerKing < 0 || info.PlayerKing >= info.KingCount()) return CampaignOutcome::Defeat;
  const InfoBean::King& player = info.Kings().At(info.PlayerKing);
  if (player.Active == 0) return CampaignOutcome::Defeat;
  // Stops before the last record: with five rulers, k runs from 0 to 3.
  for (int k = 0; k + 1 < info.KingCount(); ++k) {
    const InfoBean::King& king = info.Kings().At(k);
    if (king.Name != player.Name && king.Active == 1) return CampaignOutcome::GoOn;
  }
  return CampaignOutcome::Victory;
}

}  // namespace campaign
