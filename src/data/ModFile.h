// The player's mod file of one scenario: custom generals, the rulers among them and the unowned cities they
// take, read into a structure of its own so that it can be checked whole before anything of it is merged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/General.h"
#include "data/records/King.h"
#include "engine/Result.h"

namespace data {

// A CityInfo element: an unowned city of the scenario and who holds it in the mod.
struct ModCityInfo {
  int Sequence = 0;  // the city's 1-based number in the scenario
  std::string Name;
  std::string King;
  std::string Major;
  std::string Wise;
  // The city as the editor found it when it made the file; read for the editor only, 0 for the game.
  int Type = 0;  // 1 city, 0 pass
  int Population = 0;
  int Defense = 0;
  int Money = 0;
};

// Who reads a mod file. The game takes what it merges and passes over the rest, so a file written by hand
// needs only that; the editor also keeps the numbers it wrote for its own list.
enum class ModReader {
  Game,    // GeneralInfo's Sequence and CityInfo's Type, Population, Defense and Money are not read
  Editor,  // those are read too, and required like every number
};

// Everything the game takes from a mod file, in document order per element name.
struct ModDocument {
  std::vector<InfoBean::King> kings;  // KingInfo: Name, FlagNum, Select, Type; no Sequence yet
  std::vector<ModCityInfo> cities;    // CityInfo
  // GeneralInfo: IsMod set, HP = HPMax, MP = MPMax. For the editor, Sequence is its own number of the
  // general, as in the file; the game's reader leaves it at -1 and the merge numbers the generals anew.
  std::vector<InfoBean::General> generals;
};

// The file is written by the mod editor but lies in the player's folder, where it can be edited by hand, so
// nothing in it is trusted: a fault anywhere makes the whole file unusable, and the reader says where.
class ModFile {
 public:
  // The most a mod file may hold. A saved game carries the whole world, mod included, and no save is larger
  // than 16 MiB: with these, the largest mod over the largest scenario still saves and loads (a value may
  // grow fourfold in a save, where ">" is written "&gt;").
  static constexpr uintmax_t kMaxFileSize = uintmax_t{2} << 20;
  static constexpr int kMaxGenerals = 1000;
  static constexpr int kMaxRulers = 100;
  static constexpr int kMaxCities = 1000;

  // Reads a mod document. Fails on a text larger than kMaxFileSize, malformed XML or a document type (which
  // could declare entities), a root other than Mod, more elements of a kind than its cap, an attribute
  // that is not UTF-8, a numeric attribute the reader reads that is missing or not a number, a ruler, general or portrait name that is not a plain file name
  // (a general's name names his portrait file too), or a name used twice within the file. TimeInfo,
  // unknown elements and attributes the reader does not read are ignored.
  static engine::Result<ModDocument> Parse(std::string_view text, ModReader reader = ModReader::Game);
  // The same from a file; an unreadable file fails too.
  static engine::Result<ModDocument> Load(const std::string& path, ModReader reader = ModReader::Game);

  // An integer list as the game's own files write it: "" gives [-1, -1]; otherwise "(" and ")" are dropped,
  // the text is split at "," and every part must be a decimal number (truncated toward zero) inside the
  // integer range. Nothing when a part is empty or malformed.
  static std::optional<std::vector<int>> StringToList(std::string_view text);
  // A name that may stand in the game's name lists: not empty, no ",", no control characters.
  static bool IsPlainName(std::string_view name);
  // A single plain file-name component: a plain name with no "/", "\", ":", no ".." and no dot at either
  // end. Blanks are allowed, even a name of blanks alone.
  static bool IsPlainFileName(std::string_view name);
};

}  // namespace data
