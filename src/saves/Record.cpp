/*
 * Moves a campaign between the running game and a slot file. A save turns the database and
 * controller values into a document text, tries a load on that text, then encrypts and writes it;
 * a load decrypts a file, parses it and builds its world. Restore is the core of both: it puts a
 * fresh Info in place of the running one, so that the loaders and checks work on the saved world
 * through Info::Instance(), and then swaps back or drops the old world. The slot's controller
 * values are taken over only after the last check has passed.
 */
#include "saves/Record.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "campaign/Controller.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"
#include "data/Info.h"
#include "data/MagicLoader.h"
#include "data/ModFile.h"
#include "data/MorvuLoader.h"
#include "data/SectionReader.h"
#include "data/Setup.h"
#include "data/TimeLoader.h"
#include "data/WorldCheck.h"
#include "data/WorldLimits.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "saves/Paths.h"
#include "saves/SaveCipher.h"
#include "saves/SaveCodec.h"

namespace saves {
namespace {

namespace IB = data::InfoBean;
using data::Info;

// Holds the input lock for one save or load and gives back what was there before, on every way out.
class InputLock {
 public:
  // The old value is kept rather than assumed false: when the caller had already banned input, it
  // stays banned after the save or load.
  InputLock() : before_(campaign::Controller::Instance().ButtonBan) {
    campaign::Controller::Instance().ButtonBan = true;
  }
  ~InputLock() { campaign::Controller::Instance().ButtonBan = before_; }
  InputLock(const InputLock&) = delete;
  InputLock& operator=(const InputLock&) = delete;

 private:
  bool before_;
};

RecordResult Failed(std::string message) { return {false, std::move(message)}; }

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Whether the data set has the scenario's data file (packaged, or in the data folder over it).
bool HasScenario(int scenario) {
  // The range is tested before a file name is made from the number, which comes straight from the
  // slot.
  if (scenario < 0 || scenario > 9) return false;
  const std::string file = data::Loader::TimeLoader::FileName(scenario);
  const std::string overridePath = data::SectionReader::OverridePath(file);
  // An empty override path means there is nothing to look for in the data folder, so the packaged
  // file alone decides.
  return (!overridePath.empty() && engine::Files::FileExists(overridePath)) ||
         engine::Files::FileExists(engine::Files::Join(engine::TextAssets::Root(), file));
}

// The checks a slot's values need before any world is built from them; the reason, or "".
std::string CheckMain(const SaveGame& game) {
  // These values are used as indexes or pick a data file, so they are tested before Restore
  // touches the database. With 5 rulers KingId may be 0 to 4; Mod must name a scenario whose file
  // exists, because BuildWorld reads the roads from it.
  const SaveMain& m = game.main;
  if (m.KingId < 0 || m.KingId >= static_cast<int>(game.kings.size()))
    return "MainInfo: the player's ruler KingId " + std::to_string(m.KingId) + " is not one of the " +
           std::to_string(game.kings.size()) + " rulers";
  if (!HasScenario(m.Mod)) return "MainInfo: Mod " + std::to_string(m.Mod) + " is no scenario of the data set";
  if (m.Scene != 0 && m.Scene != 1) return "MainInfo: Scene " + std::to_string(m.Scene) + " is not 0 or 1";
  if (m.Difficulty < 0 || m.Difficulty > 2)
    return "MainInfo: Difficulty " + std::to_string(m.Difficulty) + " is not 0 to 2";
  return "";
}

// The cross-references of a world built from a slot, against the current database and its tables; the
// first broken one, or "".
class ReferenceCheck {
 public:
  // Goes through rulers, cities, armies and bands in turn and stops at the first fault. The counts
  // and name indexes come from the current database, so BuildWorld must have filled it and read
  // the item and road tables first.
  std::string Run() {
    Info& info = Info::Instance();
    int position = 0;
    for (const IB::King& king : info.Kings()) {
      // Positions count from 1 and start again for each kind, so the second ruler's fault begins
      // with AllKing #2, followed by its name when it has one.
      std::string where = Where("AllKing", ++position, king.Name);
      for (const auto& [item, count] : king.Morvus)
        if (!Within(item, info.MorvuCount())) return where + "MorvuId " + Table(item, "item", info.MorvuCount());
      for (const auto& [name, city] : king.Cities)
        if (!Within(city, info.CityCount())) return where + "CityId " + Table(city, "city", info.CityCount());
    }
    position = 0;
    for (const IB::City& city : info.Cities()) {
      std::string where = Where("AllCity", ++position, city.Name);
      // An empty ruler name passes here, as do an empty Major or Wise below: the helpers take it
      // as nobody named and refuse only a name that the index does not know.
      if (std::string fault = Ruler(city.King); !fault.empty()) return where + "King " + fault;
      if (std::string fault = General(city.Major, "Major"); !fault.empty()) return where + fault;
      if (std::string fault = General(city.Wise, "Wise"); !fault.empty()) return where + fault;
      for (const auto& [name, general] : city.Generals)
        if (!Within(general, info.GeneralCount()))
          return where + "GeneralId " + Table(general, "general", info.GeneralCount());
      for (const auto& [name, general] : city.Persons)
        if (!Within(general, info.GeneralCount()))
          return where + "PersonId " + Table(general, "general", info.GeneralCount());
    }
    position = 0;
    for (const auto& army : info.armys) {
      std::string where = Where("AllArmy", ++position, "");
      if (std::string fault = Ruler(army->King); !fault.empty()) return where + "king " + fault;
      if (std::string fault = Members(army->Major, army->Wise, army->Generals); !fault.empty()) return where + fault;
      // A route numbers the roads one way each: road i is 2i walked forth and 2i + 1 walked back.
      const int directed = 2 * info.PathCount();
      // With 40 roads the bound is 80: 79, the last road walked back, passes and 80 is refused.
      for (int road : army->Paths)
        if (!Within(road, directed)) return where + "Paths " + Table(road, "road", directed);
      // The value may equal the length of the route: with 3 roads, 0 to 3 pass and 4 is refused.
      // An army with an empty route can therefore hold only 0.
      if (army->CurrentPath < 0 || army->CurrentPath > static_cast<int>(army->Paths.size()))
        return where + "CurrentPath " + std::to_string(army->CurrentPath) + " is past its route of " +
               std::to_string(army->Paths.size()) + " roads";
    }
    position = 0;
    for (const auto& band : info.bosses) {
      std::string where = Where("AllBoss", ++position, "");
      // Unlike an army's ruler, a band's king may not be empty, and it is looked up among the
      // generals, not the rulers.
      if (band->King.empty() || !info.generalIdx.Contains(band->King))
        return where + "king " + Quoted(band->King) + " is no general";
      if (std::string fault = Members(band->Major, band->Wise, band->Generals); !fault.empty()) return where + fault;
    }
    return "";
  }

 private:
  static std::string Where(const char* kind, int position, const std::string& name) {
    return std::string(kind) + " #" + std::to_string(position) + (name.empty() ? "" : " " + Quoted(name)) + ": ";
  }
  static bool Within(int index, int count) { return index >= 0 && index < count; }
  static std::string Table(int index, const char* what, int count) {
    return std::to_string(index) + " is no " + what + " (there are " + std::to_string(count) + ")";
  }
  static std::string Ruler(const std::string& name) {
    if (name.empty() || Info::Instance().kingIdx.Contains(name)) return "";
    return Quoted(name) + " is no ruler";
  }
  static std::string General(const std::string& name, const char* attribute) {
    if (name.empty() || Info::Instance().generalIdx.Contains(name)) return "";
    return std::string(attribute) + " " + Quoted(name) + " is no general";
  }
  // Shared by armies and bands. Major and Wise may be empty, but an entry in the member list may
  // not, unless the index itself holds an empty name.
  static std::string Members(const std::string& major, const std::string& wise,
                             const std::vector<std::string>& members) {
    if (std::string fault = General(major, "Major"); !fault.empty()) return fault;
    if (std::string fault = General(wise, "Wise"); !fault.empty()) return fault;
    for (const std::string& member : members)
      if (!Info::Instance().generalIdx.Contains(member)) return "Generals " + Quoted(member) + " is no general";
    return "";
  }
};

// The element a save writes a record of each kind as.
const char* ElementOf(data::RecordKind kind) {
  switch (kind) {
    case data::RecordKind::Calendar: return "TimeSystem";
    case data::RecordKind::Ruler: return "AllKing";
    case data::RecordKind::City: return "AllCity";
    case data::RecordKind::General: return "AllGeneral";
    case data::RecordKind::Army: return "AllArmy";
    case data::RecordKind::Band: return "AllBoss";
  }
  // Reached only by a value outside the enumeration; the text keeps the fault message readable all
  // the same.
  return "?";
}

// What a world built from a slot may hold and the world's consistency; the first fault, or "". The
// tables are those the load has just read; a running game lists every item for every ruler.
std::string WorldFault() {
  Info& info = Info::Instance();
  info.Message2();  // the special properties a general's slots name
  data::WorldTables tables = data::WorldTables::Of(info);
  tables.everyItemListed = true;
  const data::Setup& setup = data::Setup::Instance();
  // The limits on single records come first, and their fault is reported under the element the
  // record has in the save. CheckWorld runs only when they hold, and of the problems it lists the
  // first one is passed on.
  data::LimitFault fault = data::WorldLimits(setup, tables, info.CurrentTime).First(info);
  if (!fault.attribute.empty()) return fault.InElement(ElementOf(fault.kind));
  std::vector<std::string> problems = data::CheckWorld(info, setup, tables);
  if (!problems.empty()) return "the world does not hold together: " + problems.front();
  return "";
}

// Fills the current (fresh) database from the slot and reloads the static tables from the data files.
void BuildWorld(SaveGame& game) {
  // Works on whatever Info is current, so Restore must have put the fresh one in place before the
  // call. The records are moved out of game, which leaves its lists spent; only game.main and
  // game.system are still whole afterwards.
  Info& info = Info::Instance();
  info.PlayerKing = game.main.KingId;
  info.CurrentTime = game.main.Mod;
  info.system = game.system;
  info.Kings().MakeLoaded();
  info.Cities().MakeLoaded();
  info.Generals().MakeLoaded();
  for (IB::King& king : game.kings) info.SetKingInfo(std::move(king));
  for (IB::City& city : game.cities) info.SetCityInfo(std::move(city));
  for (IB::General& general : game.generals) info.SetGeneralInfo(std::move(general));
  for (IB::Army& army : game.armies) info.armys.push_back(std::make_unique<IB::Army>(std::move(army)));
  for (data::Boss& band : game.bosses) info.bosses.push_back(std::make_unique<data::Boss>(std::move(band)));
  // The roads depend on the scenario, so CurrentTime has to be set before this call.
  data::Loader::TimeLoader::LoadPath(info.CurrentTime);
  data::Loader::MorvuLoader::LoadMorvu();
  data::Loader::ForceLoader::LoadForce();
  data::Loader::FormationLoader::LoadFormation();
  data::Loader::MagicLoader::LoadMagic();
}

}  // namespace

Record& Record::Instance() {
  static Record record;
  return record;
}

// Index 8 gives "09" and index 9 gives "10", so the zero is added for one-digit slot numbers only.
std::string Record::SlotNumber(int index) { return (index < 9 ? "0" : "") + std::to_string(index + 1); }

std::string Record::GetRecordPath(int index) const {
  return Paths::Instance().GetRecordPath() + campaign::Controller::Instance().saveName() + SlotNumber(index) + ".SAV";
}

// The work sits in a lambda so that each early return leaves through the input lock's destructor
// before the callback is considered.
RecordResult Record::SaveRecord(int index, const RecordCallback& recordCallback) {
  const std::string what = "slot " + std::to_string(index);
  RecordResult result = [&] {
    InputLock lock;
    Info& info = Info::Instance();
    // Without a valid player ruler the slot would fail the KingId test of its own load, so the
    // save ends before anything is built.
    if (info.PlayerKing < 0 || info.PlayerKing >= info.KingCount())
      return Failed("cannot save " + what + ": no campaign is running");
    const campaign::Controller& controller = campaign::Controller::Instance();
    SaveMain main;
    main.Index = index;
    main.Scene = recordScene;
    main.Difficulty = controller.difficulty;
    main.IsFirstEnter = controller.isFirstEnter;
    main.MapCameraPos = controller.CurrentMapPos;
    main.AutonomyAffair = controller.autonomyAffair;
    main.CanShowAD = controller.canShowAD;
    std::string xml;
    // An exception while the document is built becomes a failed result; the slot file has not been
    // touched yet.
    try {
      xml = SaveDocument::Write(main);
    } catch (const std::exception& e) {
      engine::Log::Error("cannot save " + what + ": " + e.what());
      return Failed("cannot save " + what + ": " + e.what());
    }
    // Nothing is written that the load would refuse: the old slot stays, and the player is told why.
    if (std::string fault = Unloadable(xml); !fault.empty()) {
      engine::Log::Error("cannot save " + what + ": " + fault);
      return Failed("cannot save " + what + ": " + fault);
    }
    // The first step that reaches the disk; every refusal above leaves the old slot file as it
    // was.
    RecordResult written = SaveXml(GetRecordPath(index), xml);
    if (!written) return Failed("cannot save " + what + ": " + written.message);
    // A folder flush that failed after the rename: the save is in place, but may not outlive a power cut.
    written.message = "saved to " + what + (written.message.empty() ? "" : ", but " + written.message);
    return written;
  }();
  // The lock is free again when the callback runs.
  if (result && recordCallback) recordCallback();
  return result;
}

RecordResult Record::LoadRecord(int index, const RecordCallback& recordCallback) {
  const std::string what = "slot " + std::to_string(index);
  RecordResult result = [&] {
    InputLock lock;
    const std::string path = GetRecordPath(index);
    // An empty slot is told apart from an unreadable one, and its message carries no "cannot load"
    // prefix.
    if (!engine::Files::FileExists(path)) return Failed("slot empty");
    engine::Result<std::string> xml = LoadXml(path);
    if (!xml) return Failed("cannot load " + what + ": " + xml.Error());
    return Restore(*xml, true, what);
  }();
  if (!result) engine::Log::Warning(result.message);
  if (result && recordCallback) recordCallback();
  return result;
}

RecordResult Record::LoadText(std::string_view xml, const RecordCallback& recordCallback) {
  RecordResult result = [&] {
    InputLock lock;
    return Restore(xml, true, "the saved game");
  }();
  if (!result) engine::Log::Warning(result.message);
  if (result && recordCallback) recordCallback();
  return result;
}

RecordResult Record::CheckText(std::string_view xml) {
  InputLock lock;
  // A check also puts another world in place for a while, so input is held back here just as in a
  // real load.
  return Restore(xml, false, "the saved game");
}

std::string Record::Unloadable(std::string_view xml) {
  if (!engine::Utf8::IsValid(xml)) return "the game holds text that is not UTF-8, which no save may";
  // The encrypted size is measured, not the document's, because LoadXml applies its limit to the
  // file as it lies on disk. Exactly 16777216 bytes still pass.
  if (Encrypt(xml).size() > kMaxFileSize) return "the save would be larger than 16 MiB, which no save may be";
  // A full trial load. The running Info is swapped out and back again during it, so references
  // that SaveRecord holds into it stay valid.
  RecordResult check = Restore(xml, false, "it");
  return check ? "" : check.message;
}

RecordResult Record::Restore(std::string_view xml, bool keep, const std::string& what) {
  const std::string refused = "cannot load " + what + ": ";
  engine::Result<SaveGame> game = SaveDocument::Read(xml);
  // Parsing and the main values come before the exchange, so a refusal up to this point has
  // nothing to undo.
  if (!game) return Failed(refused + game.Error());
  if (std::string fault = CheckMain(*game); !fault.empty()) return Failed(refused + fault);

  // The running world waits aside while the saved one is built in a fresh database.
  std::unique_ptr<Info> running = Info::Exchange(std::make_unique<Info>());
  std::string fault;
  // An exception that escaped would destroy the running world held in the local pointer and leave
  // the half-built one current. Caught here, it becomes a fault and takes the same way back as a
  // failed check.
  try {
    BuildWorld(*game);
    fault = ReferenceCheck().Run();
    // The wider checks run only on a world whose references hold; a broken reference is reported
    // by itself.
    if (fault.empty()) fault = WorldFault();
  } catch (const std::exception& e) {
    fault = e.what();
  }
  if (!fault.empty() || !keep) {
    // The trial world comes back from the exchange and is destroyed at once, whether it was faulty
    // or only being checked.
    Info::Exchange(std::move(running));
    if (!fault.empty()) return Failed(refused + fault);
    return {true, what + " can be loaded"};
  }

  // From here on nothing refuses the load, so these values change together and always match the
  // new world.
  campaign::Controller& controller = campaign::Controller::Instance();
  const SaveMain& m = game->main;
  recordScene = m.Scene;
  controller.difficulty = m.Difficulty;  // the player's difficulty preference stays as it is
  controller.isFirstEnter = m.IsFirstEnter;
  controller.CurrentMapPos = m.MapCameraPos;
  controller.autonomyAffair = m.AutonomyAffair;
  controller.canShowAD = m.CanShowAD;
  campaign::War::Reset();
  campaign::Tournament::Instance().Reset();
  // Frees the old world; any pointer or reference still kept to one of its rulers, cities or
  // armies is dead after this line.
  running.reset();
  return {true, "loaded " + what};
}

engine::Result<SaveDocument::Preview> Record::PreviewRecord(int index) const {
  using R = engine::Result<SaveDocument::Preview>;
  const std::string path = GetRecordPath(index);
  if (!engine::Files::FileExists(path)) return R::Fail("slot empty");
  engine::Result<std::string> xml = LoadXml(path);
  if (!xml) return R::Fail(xml.Error());
  // Restore is not run for a preview, so a slot that previews well can still be refused when it is
  // loaded.
  return SaveDocument::ReadPreview(*xml);
}

engine::Result<std::string> Record::LoadXml(const std::string& path) {
  using R = engine::Result<std::string>;
  std::error_code ec;
  // The size is asked before the read, so an oversized file is never brought into memory. The
  // error code form reports a failure without throwing.
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return R::Fail("the file cannot be read: " + ec.message());
  if (size > kMaxFileSize) return R::Fail("the file is larger than 16 MiB, which no save is");
  std::optional<std::string> text = engine::Files::ReadText(path);
  if (!text) return R::Fail("the file cannot be read");
  // Measured again on the text itself, since the file may have grown between the size query and
  // the read.
  if (text->size() > kMaxFileSize) return R::Fail("the file is larger than 16 MiB, which no save is");
  engine::Result<std::string> plain = Decrypt(*text);
  if (!plain) return plain;
  std::string& xml = *plain;
  const size_t first = xml.find_first_not_of(" \t\r\n");
  // Text of white space alone is refused here, so the search from the end below is sure to find
  // something. For "\n<a>\n" first is 1 and last is 3, and the 3 characters "<a>" are returned.
  if (first == std::string::npos) return R::Fail("the decrypted text is empty");
  const size_t last = xml.find_last_not_of(" \t\r\n");
  return xml.substr(first, last - first + 1);
}

RecordResult Record::SaveXml(const std::string& path, std::string_view xml) {
  engine::Files::WriteOutcome outcome = engine::Files::WriteAtomicTold(path, Encrypt(xml));
  if (!outcome.written) return Failed(outcome.error);
  // A written file counts as success even with a warning; the warning travels in message, where
  // SaveRecord picks it up.
  return {true, outcome.warning};
}

std::string Record::Encrypt(std::string_view text) { return SaveCipher::Encrypt(text); }

engine::Result<std::string> Record::Decrypt(std::string_view text) { return SaveCipher::Decrypt(text); }

std::optional<std::vector<int>> Record::StringToList(std::string_view text) {
  // Lists go through the mod file's codec and the vectors below through the save's; both vector
  // forms come back as a Vec3.
  return data::ModFile::StringToList(text);
}
std::optional<engine::Vec3> Record::StringToVector2(std::string_view text) { return SaveCodec::StringToVector2(text); }
std::optional<engine::Vec3> Record::StringToVector3(std::string_view text) { return SaveCodec::StringToVector3(text); }

}  // namespace saves
