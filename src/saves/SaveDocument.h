// The XML document of a save slot: the running game written out, and a slot's text read back into a record
// of its own that touches nothing of the running game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Boss.h"
#include "data/records/Army.h"
#include "data/records/City.h"
#include "data/records/General.h"
#include "data/records/King.h"
#include "data/records/TimeSystem.h"
#include "engine/Result.h"
#include "engine/Vec.h"

namespace saves {

// The MainInfo element: the player, the scenario and the running values of the controller and the map.
struct SaveMain {
  int Index = 0;     // the slot (not read back)
  std::string King;  // the player's ruler's name, his city count and general count: for the slot preview
  int KingId = 0;
  int City = 0;
  int General = 0;
  int Mod = 0;    // the scenario index
  int Scene = 0;  // 0 internal affairs, 1 the strategy map
  int Difficulty = 0;
  bool IsFirstEnter = false;
  engine::Vec3 MapCameraPos;
  int AutonomyAffair = 0;
  int CanShowAD = 0;
};

// Everything a slot holds, in document order per kind.
struct SaveGame {
  SaveMain main;
  data::InfoBean::TimeSystem system;
  std::vector<data::InfoBean::King> kings;
  std::vector<data::InfoBean::City> cities;
  std::vector<data::InfoBean::General> generals;
  std::vector<data::InfoBean::Army> armies;
  std::vector<data::Boss> bosses;
};

// The root GameRecord holds one MainInfo, one TimeSystem, then an AllKing, AllCity, AllGeneral, AllArmy
// and AllBoss element per ruler, city, general, army and band, all data in attributes. The reader takes the
// first MainInfo and TimeSystem and every record element in document order, and ignores what it does not
// know. A record element's position among those of its kind is its index in its table.
class SaveDocument {
 public:
  // The document of the current database (data::Info::Instance()). Of `main` only the running values are
  // taken (Index, Scene, Difficulty, IsFirstEnter, MapCameraPos, AutonomyAffair, CanShowAD); the player,
  // the scenario and the preview values come from the database. Indented, with an XML declaration.
  static std::string Write(const SaveMain& main);

  // Reads a whole document. Fails on text that is not XML (or declares a document type), a root other
  // than GameRecord, a missing MainInfo or TimeSystem, and a required value missing or malformed; the
  // message names the element, its position among its kind and the attribute. A map whose value list is
  // shorter than its key list, or that names a key twice, fails too. Indexes are not checked against the
  // tables here.
  static engine::Result<SaveGame> Read(std::string_view text);

  // The slot preview: the first MainInfo and TimeSystem only, with the same checks on the values read
  // (King, City, General, Difficulty, Year, Month).
  struct Preview {
    std::string King;
    int City = 0;
    int General = 0;
    int Difficulty = 0;
    int Year = 0;
    int Month = 0;
  };
  static engine::Result<Preview> ReadPreview(std::string_view text);
};

}  // namespace saves
