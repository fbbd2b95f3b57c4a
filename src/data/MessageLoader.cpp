/*
 * Builds the two dialogue records and returns them by value, without storing them anywhere.
 * LoadMessage looks up numbered keys in a single section through a table of ranges and cleans each
 * text with SubExtra. LoadMessage2 goes through all sections instead and lets the words in a
 * section's name choose the list that takes its values, most of them cleaned by WithoutCode.
 */
#include "data/MessageLoader.h"

#include <vector>

#include "data/SectionReader.h"
#include "data/Text.h"

namespace data::Loader {
namespace {

using InfoBean::Message;
using TextList = std::vector<std::string> Message::*;

// Each list and the numbers of its keys "MSG<n>", both ends included, in the order the lists are filled.
struct Range {
  // A pointer to member, so the constant table can name lists of a record that LoadMessage creates
  // later.
  TextList list;
  int first;
  int last;
};

// No number stands in two ranges, and numbers between them, such as 827 to 829, are never looked
// up.
constexpr Range kRanges[] = {
    {&Message::SearchAsk, 801, 809},       {&Message::SearchJoin, 810, 811},      {&Message::SearchThanks, 812, 813},
    {&Message::SearchFail, 814, 815},      {&Message::OtherSonAsk, 816, 817},     {&Message::JoinAsk0, 818, 819},
    {&Message::JoinAsk, 820, 826},         {&Message::JoinAnswer, 830, 840},      {&Message::JoinRefuse, 850, 861},
    {&Message::SonAsk, 870, 874},          {&Message::FatherAnswer, 875, 878},    {&Message::SonThanks, 890, 893},
    {&Message::FatherThanks, 894, 899},    {&Message::JoinThanks, 900, 903},      {&Message::ShouldDo, 904, 905},
    {&Message::DeHead, 910, 931},          {&Message::Release, 940, 945},         {&Message::SurrenderAsk, 950, 966},
    {&Message::SurrenderRefuse, 970, 978}, {&Message::SurrenderAnswer, 980, 988}, {&Message::EscapeWin, 500, 568},
    {&Message::KillWin, 600, 705},         {&Message::CWinA, 240, 263},           {&Message::WarLater, 270, 290},
    {&Message::WarABegin, 300, 319},       {&Message::WarBBegin, 320, 339},       {&Message::WarCBegin, 340, 359},
    {&Message::WarCBeginToA, 360, 379},    {&Message::WarCommonBegin, 380, 399},  {&Message::WarCommonAnswer, 400, 440},
};

// Deletes the two codes only where they stand joined in this letter case; a single "%k%" stays.
std::string WithoutCode(std::string_view text) { return Text::RemoveAll(text, "%k%%e%"); }

void AppendAll(std::vector<std::string>& list, const IniSection& entries, bool deleteCode) {
  for (const auto& [key, value] : entries) list.push_back(deleteCode ? WithoutCode(value) : value);
}

}  // namespace

std::string MessageLoader::SubExtra(std::string_view msg) {
  std::string text(msg);
  // Each pass works on the result of the pass before it.
  for (const char* code : {"%K%%l%", "%k%%l%", "%K%%L%", "%K%%E%", "%k%%e%", "%K%%e%"})
    text = Text::RemoveAll(text, code);
  return text;
}

Message MessageLoader::LoadMessage() {
  Message message;
  SectionReader reader;
  reader.Open("INI/MESSAGE");
  if (const IniSection* entries = reader.FindSection("MESSAGE")) {
    for (const Range& range : kRanges) {
      for (int n = range.first; n <= range.last; ++n) {
        const std::string* value = entries->Find("MSG" + std::to_string(n));
        // A missing number leaves no hole: with MSG810 absent and MSG811 present, SearchJoin holds
        // one text at index 0. An index in a list therefore does not give back the key number.
        if (!value) continue;
        std::string text = SubExtra(*value);
        // Tested after the cleaning, so a text made of control codes alone is dropped too.
        if (!text.empty()) (message.*range.list).push_back(std::move(text));
      }
    }
  }
  reader.Close();
  return message;
}

InfoBean::Message2 Message2Loader::LoadMessage2() {
  InfoBean::Message2 message;
  SectionReader reader;
  reader.Open("INI/MESSAGE2");
  for (const auto& [name, entries] : reader.GetSections()) {
    // The init-capture is needed because C++17 does not let a lambda capture a structured binding
    // by its plain name.
    auto has = [&name = name](const char* word) { return Text::Contains(name, word); };
    // Names with LINES_BOSS or LINESMS contain LINES as well; the "_" and "MS" tests keep them out
    // of the duel exchanges.
    if (has("LINES") && !has("_") && !has("MS")) {
      InfoBean::Lines lines;
      // An absent key leaves its member as created, and the exchange is appended even when all
      // three are absent.
      if (const std::string* v = entries.Find("MSG1")) lines.Msg1 = WithoutCode(*v);
      if (const std::string* v = entries.Find("MSG2")) lines.Msg2 = WithoutCode(*v);
      if (const std::string* v = entries.Find("MSG3")) lines.Msg3 = WithoutCode(*v);
      message.Lines.push_back(std::move(lines));
    }
    // The ZC and TWO names contain LINES_BOSS too, so without the exclusions their texts would
    // also land in LinesBoss.
    if (has("LINES_BOSS") && !has("LINES_BOSS_ZC") && !has("LINES_BOSS_TWO")) {
      // These texts lose a second code besides the one WithoutCode deletes, so AppendAll does not
      // serve here.
      for (const auto& [key, value] : entries)
        message.LinesBoss.push_back(Text::RemoveAll(WithoutCode(value), "%%K%%%%E%"));
    }
    if (has("LINES_BOSS_ZC")) AppendAll(message.LinesBossZC, entries, true);
    if (has("LINES_BOSS_TWO")) AppendAll(message.LinesBossTwo, entries, true);
    if (has("LINESMS")) AppendAll(message.LinesMS, entries, true);
    if (has("PROBABILITY_NAME")) AppendAll(message.ProbabilityName, entries, true);
    // The one kind whose values keep their codes.
    if (has("PROBABILITYMS")) AppendAll(message.ProbabilityMS, entries, false);
    if (has("PROBABILITY_TYPE")) AppendAll(message.ProbabilityType, entries, true);
  }
  reader.Close();
  return message;
}

}  // namespace data::Loader
