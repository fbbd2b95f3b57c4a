// The spoken lines of searches, recruitment, captives and battles, plus a few built-in texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/records/Pick.h"

namespace data::InfoBean {

class Message {
 public:
  // Built-in texts; the data file never changes them.
  std::string KingPass = "经过多年的征战，统一中国的梦想终于实现了。";
  std::string Victory =
      "结束了多年的分裂，天下又进入了统一的时代，忠勇的将士卸下沉重的战袍，逝去的英魂也可以在宁静中安息了，"
      "不见江水被鲜血染红，黄土也不再被亡灵淹没，苍天既已重生，只愿大地能万世千秋。";
  std::string KingOver = "很遗憾！统一中国的梦想无法实现了....";
  std::string SearchPerson = "我找到了%S3%，请大人会见他。";
  std::string SearchNone = "什么都找不到....";
  std::string AutonomyNone = "没有设定自治的城市！";
  std::string AutonomyOver = "执行城市自治完毕！！";
  std::string WarSurrender = "苦战无益，%S1%愿意投降，任凭处置....";
  std::string SoloSuccess = "敌将接受我方挑战，双方将以一对一进入战场决胜负！！";
  std::string Assault = "全军突击！";
  std::string Boss5Leave = "汝等受吾仙法，资质已非昔比，老朽功成身退，就此拜别....哈啊哈哈！！！";

  // Alternative lines for each situation; "%S1%", "%S2%" and "%S3%" stand for names.
  std::vector<std::string> SearchAsk;
  std::vector<std::string> SearchJoin;
  std::vector<std::string> SearchThanks;
  std::vector<std::string> SearchFail;
  std::vector<std::string> OtherSonAsk;
  std::vector<std::string> JoinAsk0;
  std::vector<std::string> JoinAsk;
  std::vector<std::string> JoinAnswer;
  std::vector<std::string> JoinRefuse;
  std::vector<std::string> SonAsk;
  std::vector<std::string> FatherAnswer;
  std::vector<std::string> SonThanks;
  std::vector<std::string> FatherThanks;
  std::vector<std::string> JoinThanks;
  std::vector<std::string> ShouldDo;
  std::vector<std::string> DeHead;
  std::vector<std::string> Release;
  std::vector<std::string> SurrenderAsk;
  std::vector<std::string> SurrenderRefuse;
  std::vector<std::string> SurrenderAnswer;
  std::vector<std::string> EscapeWin;
  std::vector<std::string> KillWin;
  std::vector<std::string> CWinA;
  std::vector<std::string> WarLater;
  std::vector<std::string> WarABegin;
  std::vector<std::string> WarBBegin;
  std::vector<std::string> WarCBegin;
  std::vector<std::string> WarCBeginToA;
  std::vector<std::string> WarCommonBegin;
  std::vector<std::string> WarCommonAnswer;

  // The screens take their lines through these: a list the data file left empty gives `fallback` (the
  // situation's built-in text where it has one, else an empty text), never a read outside the list.
  // A line drawn uniformly at random.
  static std::string Draw(const std::vector<std::string>& texts, std::string_view fallback = {}) {
    return PickRandom(texts, std::string(fallback));
  }
  // The line at a fixed 0-based position.
  static std::string At(const std::vector<std::string>& texts, int index, std::string_view fallback = {}) {
    return PickAt(texts, index, std::string(fallback));
  }
};

}  // namespace data::InfoBean
