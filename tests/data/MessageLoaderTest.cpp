/*
 * Checks how message texts and random event settings get from INI files into the data the game
 * reads, and how picks from the message lists behave. Most loader tests write a small file through
 * datatest::DataFiles first and then ask Info::Instance(), so they cover the whole way from file
 * to field. The pick tests need no file: they call Draw, At and DrawLines on lists made by hand,
 * and seed engine::Random where the outcome hangs on chance.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "LoaderTestSupport.h"
#include "data/EventLoader.h"
#include "data/MessageLoader.h"
#include "data/Text.h"
#include "engine/Random.h"

namespace {

using data::Info;
using data::InfoBean::Message;
using S = std::vector<std::string>;

// A control code here is a pair such as %K%%E%, not a single %K%. The first two rows cover the
// six: %K%%l%, %k%%l%, %K%%L%, %K%%E%, %k%%e% and %K%%e%. Were the halves removed one by one, the
// third row would shrink to 和.
TEST(MessageLoader, SubExtraDeletesTheSixControlCodesOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"甲%K%%l%乙%k%%l%丙%K%%L%丁", "甲乙丙丁"},
      {"%K%%E%%k%%e%%K%%e%", ""},
      {"%k%%E%和%k%%L%", "%k%%E%和%k%%L%"},  // other letter cases stay
      {"%S1%投降", "%S1%投降"},              // placeholders stay
  };
  for (const Case& c : cases) EXPECT_EQ(data::Loader::MessageLoader::SubExtra(c.in), c.out) << c.in;
}

TEST(MessageLoader, EachListTakesItsNumbersInAscendingOrder) {
  struct Range {
    const char* name;
    // A pointer to member names a list without a Message at hand; message.*r.list below applies it
    // to the loaded one, so one loop serves all the rows.
    S Message::*list;
    int first;
    int last;
  };
  const Range ranges[] = {
      {"SearchAsk", &Message::SearchAsk, 801, 809},
      {"SearchJoin", &Message::SearchJoin, 810, 811},
      {"SearchThanks", &Message::SearchThanks, 812, 813},
      {"SearchFail", &Message::SearchFail, 814, 815},
      {"OtherSonAsk", &Message::OtherSonAsk, 816, 817},
      {"JoinAsk0", &Message::JoinAsk0, 818, 819},
      {"JoinAsk", &Message::JoinAsk, 820, 826},
      {"JoinAnswer", &Message::JoinAnswer, 830, 840},
      {"JoinRefuse", &Message::JoinRefuse, 850, 861},
      {"SonAsk", &Message::SonAsk, 870, 874},
      {"FatherAnswer", &Message::FatherAnswer, 875, 878},
      {"SonThanks", &Message::SonThanks, 890, 893},
      {"FatherThanks", &Message::FatherThanks, 894, 899},
      {"JoinThanks", &Message::JoinThanks, 900, 903},
      {"ShouldDo", &Message::ShouldDo, 904, 905},
      {"DeHead", &Message::DeHead, 910, 931},
      {"Release", &Message::Release, 940, 945},
      {"SurrenderAsk", &Message::SurrenderAsk, 950, 966},
      {"SurrenderRefuse", &Message::SurrenderRefuse, 970, 978},
      {"SurrenderAnswer", &Message::SurrenderAnswer, 980, 988},
      {"EscapeWin", &Message::EscapeWin, 500, 568},
      {"KillWin", &Message::KillWin, 600, 705},
      {"CWinA", &Message::CWinA, 240, 263},
      {"WarLater", &Message::WarLater, 270, 290},
      {"WarABegin", &Message::WarABegin, 300, 319},
      {"WarBBegin", &Message::WarBBegin, 320, 339},
      {"WarCBegin", &Message::WarCBegin, 340, 359},
      {"WarCBeginToA", &Message::WarCBeginToA, 360, 379},
      {"WarCommonBegin", &Message::WarCommonBegin, 380, 399},
      {"WarCommonAnswer", &Message::WarCommonAnswer, 400, 440},
  };
  // Every number from 200 to 999 with a text of its own, last number first: each list must hold exactly
  // the texts of its range, in ascending order, and the numbers of no range (827 to 829 among them) none.
  std::string file = "[MESSAGE]\n";
  for (int n = 999; n >= 200; --n) file += "MSG" + std::to_string(n) + "=第" + std::to_string(n) + "句\n";
  datatest::DataFiles files;
  files.Write("INI/MESSAGE", file);
  const Message& message = Info::Instance().Message();
  for (const Range& r : ranges) {
    SCOPED_TRACE(r.name);
    S expected;
    // Both ends belong to the range: SearchJoin, 810 to 811, must hold 第810句 and 第811句.
    for (int n = r.first; n <= r.last; ++n) expected.push_back("第" + std::to_string(n) + "句");
    EXPECT_EQ(message.*r.list, expected);
  }
}

// Codes are stripped before the check for emptiness, so MSG807, nothing but a code, drops out like
// the empty MSG805, and SearchAsk shrinks to the one text of MSG806. MSG801 does not count because
// it stands in another section. Assault and SearchNone keep their built-in texts although the
// section has keys of those names.
TEST(MessageLoader, EmptyAndCodeOnlyTextsAreLeftOutAndTheBuiltInTextsStand) {
  datatest::DataFiles files;
  files.Write("INI/MESSAGE",
              "[MESSAGE]\nMSG805=\nMSG806=大人请见%S3%%K%%E%\nMSG807=%K%%E%\nAssault=冲！\nSearchNone=无\n"
              "[OTHER]\nMSG801=别处\n");
  const Message& message = Info::Instance().Message();
  EXPECT_EQ(message.SearchAsk, S{"大人请见%S3%"});
  EXPECT_EQ(message.Assault, "全军突击！");
  EXPECT_EQ(message.SearchNone, "什么都找不到....");
  EXPECT_EQ(message.SearchPerson, "我找到了%S3%，请大人会见他。");
  EXPECT_EQ(message.WarSurrender, "苦战无益，%S1%愿意投降，任凭处置....");
}

TEST(MessageLoader, WithoutTheFileOrItsSectionEveryListIsEmpty) {
  // The empty string stands for no file at all, as the if below then writes none. The second
  // section name is one letter longer than MESSAGE, so a match by the beginning of the name would
  // put x into SearchAsk.
  for (const char* text : {"", "[MESSAGES]\nMSG801=x\n"}) {
    SCOPED_TRACE(text);
    datatest::DataFiles files;
    if (*text) files.Write("INI/MESSAGE", text);
    const Message& message = Info::Instance().Message();
    EXPECT_TRUE(message.SearchAsk.empty());
    EXPECT_TRUE(message.WarCommonAnswer.empty());
    EXPECT_EQ(message.KingOver, "很遗憾！统一中国的梦想无法实现了....");
  }
}

// Section names begin alike, LINES with LINESMS and LINES_BOSS with LINES_BOSS_ZC, so a loader
// that looked at the start of a name alone would put texts into the wrong list.
TEST(Message2Loader, SectionsFillTheirListsByTheWordsOfTheirNames) {
  datatest::DataFiles files;
  files.Write("INI/MESSAGE2",
              "[LINES]\nMSG1=来战！%k%%e%\nMSG2=奉陪\nMSG3=不敢\n"
              "[LINES3]\nMSG2=只有答\n"
              "[LINESMS]\nz=一击%k%%e%\na=再击\n"
              "[LINES_BOSS]\nb=%S1%来犯%%K%%%%E%%k%%e%\na=\n"
              "[LINES_BOSS_ZC]\nk=妖%k%%e%\n"
              "[LINES_BOSS_TWO]\nk=仙\n"
              "[PROBABILITY_NAME]\nP1=神速\nP2=\nP3=%k%%e%铁壁\n"
              "[PROBABILITYMS]\nP1=说明%k%%e%\n"
              "[PROBABILITY_TYPE]\nP1=攻%k%%e%\n"
              "[OTHER]\nMSG1=无关\n");
  const data::InfoBean::Message2& m = Info::Instance().Message2();
  ASSERT_EQ(m.Lines.size(), 2u);  // LINES1 and LINES3; LINESMS is no exchange
  EXPECT_EQ(m.Lines[0].Msg1, "来战！");
  EXPECT_EQ(m.Lines[0].Msg2, "奉陪");
  EXPECT_EQ(m.Lines[0].Msg3, "不敢");
  // LINES3 sets MSG2 alone: the texts it lacks are empty, and the exchange still counts.
  EXPECT_EQ(m.Lines[1].Msg1, "");
  EXPECT_EQ(m.Lines[1].Msg2, "只有答");
  EXPECT_EQ(m.LinesMS, (S{"一击", "再击"}));    // file order, whatever the keys
  // The value holds %%K%%%%E% before %k%%e%. With its doubled percent signs that run does not
  // contain the plain %K%%E%, yet it has to go as well, leaving %S1%来犯.
  EXPECT_EQ(m.LinesBoss, (S{"%S1%来犯", ""}));  // an empty value is an entry too
  EXPECT_EQ(m.LinesBossZC, S{"妖"});            // only its own list
  EXPECT_EQ(m.LinesBossTwo, S{"仙"});
  EXPECT_EQ(m.ProbabilityName, (S{"神速", "", "铁壁"}));  // the later names keep their positions
  EXPECT_EQ(m.ProbabilityMS, S{"说明%k%%e%"});            // descriptions are taken as written
  EXPECT_EQ(m.ProbabilityType, S{"攻"});
}

TEST(Message2Loader, WithoutTheFileEveryListIsEmpty) {
  datatest::DataFiles files;
  const data::InfoBean::Message2& m = Info::Instance().Message2();
  EXPECT_TRUE(m.Lines.empty());
  EXPECT_TRUE(m.LinesBoss.empty());
  EXPECT_TRUE(m.ProbabilityType.empty());
}

// Lists the rules draw from may be left empty by the data: the picks then give the fallback text.
TEST(DialoguePicks, EmptyOrShortListsGiveTheFallback) {
  const S none;
  const S three{"甲", "乙", "丙"};
  EXPECT_EQ(Message::Draw(none), "");
  EXPECT_EQ(Message::Draw(none, "全军突击！"), "全军突击！");
  EXPECT_EQ(Message::At(none, 0, "默认"), "默认");
  // Valid positions of three are 0 to 2. Position 3, one past the end, and -1 both give the
  // fallback, which is the empty text unless the caller names one.
  EXPECT_EQ(Message::At(three, 1), "乙");
  EXPECT_EQ(Message::At(three, 3), "");
  EXPECT_EQ(Message::At(three, -1, "默认"), "默认");
  EXPECT_EQ(data::InfoBean::Message2::At(three, 2), "丙");
  EXPECT_EQ(data::InfoBean::Message2::Draw(none, "无"), "无");

  data::InfoBean::Message2 message2;
  data::InfoBean::Lines exchange = message2.DrawLines();
  EXPECT_TRUE(exchange.Msg1.empty() && exchange.Msg2.empty() && exchange.Msg3.empty());
}

TEST(DialoguePicks, DrawsComeFromTheGameRandomSourceAndReachEveryText) {
  const S three{"甲", "乙", "丙"};
  // Seeding with 7 twice must give the same 30 texts twice; a draw from another source of chance
  // would break the comparison.
  engine::Random::Seed(7);
  S first;
  for (int i = 0; i < 30; ++i) first.push_back(Message::Draw(three));
  engine::Random::Seed(7);
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    std::string text = Message::Draw(three);
    EXPECT_EQ(text, first[static_cast<size_t>(i)]);
    seen.insert(text);
  }
  // Thirty even draws would miss one of three texts about once in 64,000 tries, and the fixed seed
  // keeps the outcome the same from run to run.
  EXPECT_EQ(seen.size(), 3u);

  data::InfoBean::Message2 message2;
  // With a single exchange the draw has one possible outcome, so no seed is needed.
  message2.Lines = {{"挑战", "应", "拒"}};
  EXPECT_EQ(message2.DrawLines().Msg3, "拒");
}

TEST(EventLoader, BuiltInValuesStandWithoutTheFileOrItsSection) {
  for (const char* text : {"", "[SYSTEM2]\nOPEN=0\n"}) {
    SCOPED_TRACE(text);
    datatest::DataFiles files;
    if (*text) files.Write("INI/RANDOMEVENT", text);
    const data::RandomEvent& e = Info::Instance().RandomEvent();
    EXPECT_EQ(e.Open, 1);
    EXPECT_EQ(e.Open_B, 0);
    EXPECT_EQ(e.Probability, 3);
    EXPECT_EQ(e.Probability_A, 0);
    EXPECT_EQ(e.Probability_B, 10);
    EXPECT_EQ(e.Time, 12);
    EXPECT_EQ(e.Time_A, 3);
    EXPECT_EQ(e.Restore, 1);
  }
}

// Values are not brought into a range: -1 and -6 arrive as they stand, and the sign in +20 is
// accepted.
TEST(EventLoader, TheSystemSectionReplacesEverySettingAsWritten) {
  datatest::DataFiles files;
  files.Write("INI/RANDOMEVENT",
              "[SYSTEM]\nOPEN=0\nOPEN_B=1\nPROBABILITY=-1\nPROBABILITY_A=7\nPROBABILITY_B=+20\nTIME=-6\n"
              "TIME_A=4\nRESTORE=0\n");
  const data::RandomEvent& e = Info::Instance().RandomEvent();
  EXPECT_EQ(e.Open, 0);
  EXPECT_EQ(e.Open_B, 1);
  EXPECT_EQ(e.Probability, -1);
  EXPECT_EQ(e.Probability_A, 7);
  EXPECT_EQ(e.Probability_B, 20);
  EXPECT_EQ(e.Time, -6);
  EXPECT_EQ(e.Time_A, 4);
  EXPECT_EQ(e.Restore, 0);
}

// No section at all means built-in values, but a section that is there must be complete and
// readable: a fault in one setting raises a DataError instead of falling back to the built-in
// value.
TEST(EventLoader, AMissingOrMalformedSettingNamesFileAndKey) {
  const std::string full =
      "[SYSTEM]\nOPEN=1\nOPEN_B=1\nPROBABILITY=3\nPROBABILITY_A=0\nPROBABILITY_B=10\nTIME=12\n"
      "TIME_A=3\nRESTORE=1\n";
  struct Case {
    std::string text;
    const char* key;
  };
  // One fault a row: a line taken out, trailing text after a number, an empty value. Replacing
  // PROBABILITY=3 cannot touch PROBABILITY_A or PROBABILITY_B, whose names go on with an
  // underscore before the equals sign.
  const Case cases[] = {
      {data::Text::ReplaceAll(full, "TIME_A=3\n", ""), "TIME_A"},
      {data::Text::ReplaceAll(full, "PROBABILITY=3", "PROBABILITY=3%"), "PROBABILITY"},
      {data::Text::ReplaceAll(full, "RESTORE=1", "RESTORE="), "RESTORE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    datatest::DataFiles files;
    files.Write("INI/RANDOMEVENT", c.text);
    data::DataError e = datatest::ErrorOf([] { data::Loader::EventLoader::LoadRandomEvent(); });
    EXPECT_EQ(e.File(), "INI/RANDOMEVENT");
    EXPECT_EQ(e.Section(), "SYSTEM");
    EXPECT_EQ(e.Key(), c.key);
  }
}

}  // namespace
