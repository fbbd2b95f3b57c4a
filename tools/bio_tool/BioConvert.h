// The biography converter's four conversions of the data texts, for data authors; the game never runs them.
// Each builds its whole output in memory first; nothing is written unless all of it could be built.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace data {
class SectionReader;
}

namespace biotool {

// One biography of the XML list: the fields the conversions use.
struct GeneralBioInfo {
  int index = 0;  // position in its list, from 0
  std::string name;
  std::string word = "无";  // the courtesy name
  std::string identity = "无";
  std::string story = "无";
  std::string history = "无";  // read, written nowhere
};

// The lines of a text as a line reader gives them: split at LF, CR or CRLF; a line end at the very end opens
// no further line.
std::vector<std::string_view> Lines(std::string_view text);

// The biographies of an XML list: every child element of the document element, in order, with the
// attributes Name, Word, Identity, Story and History (a missing one keeps its default).
engine::Result<std::vector<GeneralBioInfo>> ReadBiographies(std::string_view xml);

// "[BIOGRAPHY]" and a line "BIO<n>=" for general n (from 1), followed, for a general whose name the list
// holds (the first such entry), by "字" + word + "，" + identity + story.
std::string BiographySection(const std::vector<GeneralBioInfo>& list, const std::vector<std::string>& generalNames);

// Each line that is exactly "BIOGRAPHY=" takes the next biography; fails when the text holds more such lines
// than there are biographies.
engine::Result<std::string> FillBiographies(const std::vector<std::string>& biographies, std::string_view text);

// Each line holding `key` + "=" anywhere becomes `key` + "=" + the next value; fails when such a line finds no
// value left.
engine::Result<std::string> CopyEntries(const std::vector<std::string>& values, std::string_view text,
                                        std::string_view key);

// The value of `key` in the sections "GENERAL<first>", "GENERAL<first + 1>", ... up to GENERAL404, stopping at
// the first section missing (a section without the key gives "").
std::vector<std::string> CollectValues(const data::SectionReader& reader, int first, const std::string& key);

enum class Command { Ddd, Load, Weapon, Class };

struct Options {
  Command command = Command::Ddd;
  std::string folder;           // where the input and output files lie
  std::optional<int> scenario;  // ddd: the 0-based scenario whose generals are listed
};

// Runs one conversion on the files of `options.folder`, with the packaged texts of the current assets
// folder. Prints what it wrote on `out` and returns 0; on a fault prints one line on `err`, writes nothing
// and returns 1.
int Run(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace biotool
