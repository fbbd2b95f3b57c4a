/*
 * Keeps the current database in one process-wide slot and fills its tables and records on demand,
 * through a set of hooks that lives outside the database. A getter whose table is loaded returns
 * the record at once; otherwise it runs a hook first, and for a missing world table that can
 * replace the database in the slot before the record is read. The flags behind Running stop a hook
 * from starting its own load again. The rest is derived from tables already filled: name maps,
 * rebuilt only when asked, and pools of special generals, cached on first use.
 */
#include "data/Info.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "data/DataError.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace data {
namespace {

// A static inside a function is built at its first use, so code that runs during static
// initialisation may call this too. The pointer is null until Instance() fills it, and again after
// Reset().
std::unique_ptr<Info>& Slot() {
  static std::unique_ptr<Info> instance;
  return instance;
}

// Kept apart from Info so that the hooks outlive Reset(), Exchange() and a scenario load;
// LoadWorldLazily still uses its reference to them after it has emptied the slot.
TableLoaders& LoaderStorage() {
  static TableLoaders loaders = DefaultTableLoaders();
  return loaders;
}

// What a lazy load fills; a load of one kind never starts again while it runs (a loader that read through
// a lazy getter would otherwise call itself without end).
enum class Lazy {
  World,
  Roads,
  Magic,
  MagicCB,
  Forces,
  Formations,
  Morvus,
  MorvuConditions,
  Message,
  Message2,
  RandomEvent,
  // Sizes the flag array in Running, so it must stay last.
  Count
};

// One flag per kind for the whole process, not per database: a scenario hook fills a new Info,
// where a flag kept in the old one would go unseen.
bool& Running(Lazy kind) {
  static bool running[static_cast<int>(Lazy::Count)] = {};
  return running[static_cast<int>(kind)];
}

// Clears the flag on every way out, a throwing hook included, so a failed load can be tried again.
// The flag is a bool and not a count: test Running before making a guard, since the end of an
// inner guard would clear the outer one's flag.
class RunningGuard {
 public:
  explicit RunningGuard(Lazy kind) : kind_(kind) { Running(kind_) = true; }
  ~RunningGuard() { Running(kind_) = false; }
  RunningGuard(const RunningGuard&) = delete;
  RunningGuard& operator=(const RunningGuard&) = delete;

 private:
  Lazy kind_;
};

// Runs a table's hook once for a table that is not loaded; true when the hook ran.
bool RunHook(Lazy kind, const std::function<void()>& hook, const char* what) {
  if (Running(kind)) {
    engine::Log::Error(std::string("the ") + what + " loader asked for its own table while loading it");
    return false;
  }
  if (!hook) {
    engine::Log::Warning(std::string("no loader for the ") + what + " table; it stays empty");
    return false;
  }
  RunningGuard guard(kind);
  hook();
  return true;
}

// Unlike RunHook this must end with a record to return. With no hook a default-built R is stored,
// so the warning comes once per database. When a hook asks for its own record it gets such a
// default too; the outer call then assigns the loaded values into that same object, so a reference
// the hook took stays valid.
template <class R>
R& LoadRecord(std::optional<R>& slot, Lazy kind, const std::function<R()>& hook, const char* what) {
  if (slot) return *slot;
  if (Running(kind)) {
    engine::Log::Error(std::string("the ") + what + " loader asked for its own record while loading it");
  } else if (!hook) {
    engine::Log::Warning(std::string("no loader for the ") + what + "; the built-in values stand");
  } else {
    RunningGuard guard(kind);
    R loaded = hook();  // a failing loader stores nothing, so the next read tries again
    slot = std::move(loaded);
    return *slot;
  }
  slot.emplace();
  return *slot;
}

// Maps each record's key to its position. Names A, B, A give A=0 and B=1, then throw at the third
// record; the map then holds just the rows before the duplicate, because it was cleared at the
// start.
template <class T>
void Rebuild(OrderedMap<std::string, int>& map, const Table<T>& table,
             const std::function<const std::string&(const T&)>& key, const char* what) {
  map.Clear();
  int index = 0;
  for (const T& record : table) {
    if (!map.TryAdd(key(record), index))
      throw DataError(std::string("the ") + what + " table", "", "", "the name \"" + key(record) + "\" is used twice");
    ++index;
  }
}

}  // namespace

Info& Info::Instance() {
  std::unique_ptr<Info>& slot = Slot();
  if (!slot) slot = std::make_unique<Info>();
  return *slot;
}

void Info::Reset() { Slot().reset(); }

// After the swap `next` holds the former database, so returning it hands ownership to the caller
// and nothing is destroyed here.
std::unique_ptr<Info> Info::Exchange(std::unique_ptr<Info> next) {
  Slot().swap(next);
  return next;
}

void Info::ResetPath() { paths_.Drop(); }

void Info::SetLoaders(TableLoaders loaders) { LoaderStorage() = std::move(loaders); }
const TableLoaders& Info::Loaders() { return LoaderStorage(); }

// Returns the replaced database after a scenario load, and null when this one stays in use: the
// load was refused, its hook is not set, or only the roads were loaded. WorldRecord tells from
// that where to read.
std::unique_ptr<Info> Info::LoadWorldLazily(bool roads) {
  const TableLoaders& loaders = Loaders();
  if (Running(Lazy::World) || Running(Lazy::Roads)) {
    engine::Log::Error("a scenario loader asked for a world table while loading it");
    return nullptr;
  }
  // Loading on behalf of a replaced database would throw away the game that is now current.
  if (Slot().get() != this) {
    engine::Log::Error("a lazy load was asked of a database that is no longer the current one");
    return nullptr;
  }
  if (roads && HoldsWorld()) {
    // A running game (or a restored save) lacks only its roads: load them alone and keep the game.
    if (!loaders.roads) {
      engine::Log::Warning("no loader for the road table; it stays empty");
      return nullptr;
    }
    RunningGuard guard(Lazy::Roads);
    loaders.roads(CurrentTime);
    return nullptr;
  }
  if (!loaders.scenario) {
    engine::Log::Warning("no scenario loader; the world tables stay empty");
    return nullptr;
  }
  // The scenario load replaces everything, not just the missing table: with rulers loaded and
  // cities not, reading a city drops the rulers too. Armies and bands alone also count as a
  // running game here.
  if (HoldsWorld() || !armys.empty() || !bosses.empty())
    engine::Log::Warning("a world table was read before it was loaded: scenario " + std::to_string(CurrentTime) +
                         " is loaded afresh and the running game is dropped");
  int scenario = CurrentTime;
  // The caller is still inside a member of this database: keep it alive until the getter returns.
  std::unique_ptr<Info> old = std::move(Slot());
  // A new database starts with CurrentTime 0, so the index is carried over before the hook runs; a
  // later load of the roads alone reads it from there.
  Instance().CurrentTime = scenario;
  RunningGuard guard(Lazy::World);
  loaders.scenario(scenario);
  return old;
}

// The member pointer names a table without tying it to one database, so the same table can be
// looked up in the new one after a load. keepAlive holds this object until the return, while the
// reference handed out points into the database that stays.
template <class T>
T& Info::WorldRecord(Table<T> Info::*table, int index, bool roads) {
  if ((this->*table).Loaded()) return (this->*table).At(index);
  std::unique_ptr<Info> keepAlive = LoadWorldLazily(roads);
  // After a scenario load the record comes from the new database; otherwise this one still holds it.
  Info& holder = keepAlive ? Instance() : *this;
  return (holder.*table).At(index);
}

InfoBean::King& Info::GetKingInfo(int index) { return WorldRecord(&Info::kings_, index, false); }
InfoBean::City& Info::GetCityInfo(int index) { return WorldRecord(&Info::cities_, index, false); }
InfoBean::Path& Info::GetPathInfo(int index) { return WorldRecord(&Info::paths_, index, true); }
InfoBean::General& Info::GetGeneralInfo(int index) { return WorldRecord(&Info::generals_, index, false); }

// One data file holds both skills and stratagems: it is read again only while neither table is loaded, so
// a file without stratagems never loads its skills twice.
InfoBean::Magic& Info::GetMagicInfo(int index) {
  if (!magics_.Loaded() && !wises_.Loaded()) RunHook(Lazy::Magic, Loaders().magic, "skill");
  return magics_.At(index);
}

InfoBean::Wise& Info::GetWiseInfo(int index) {
  if (!wises_.Loaded() && !magics_.Loaded()) RunHook(Lazy::Magic, Loaders().magic, "stratagem");
  return wises_.At(index);
}

// This and the getters below test Loaded() at each read, so a hook that is not set, or that leaves
// its table not loaded, is met again at the next read.
InfoBean::MagicCB& Info::GetMagicCBInfo(int index) {
  if (!magicCbs_.Loaded()) RunHook(Lazy::MagicCB, Loaders().magicCB, "skill combo");
  return magicCbs_.At(index);
}

InfoBean::Force& Info::GetForceInfo(int index) {
  if (!forces_.Loaded()) RunHook(Lazy::Forces, Loaders().forces, "troop type");
  return forces_.At(index);
}

InfoBean::Formation& Info::GetFormationInfo(int index) {
  if (!formations_.Loaded()) RunHook(Lazy::Formations, Loaders().formations, "formation");
  return formations_.At(index);
}

InfoBean::Morvu& Info::GetMorvuInfo(int index) {
  if (!morvus_.Loaded()) RunHook(Lazy::Morvus, Loaders().morvus, "item");
  return morvus_.At(index);
}

InfoBean::MorvuExtraCondition& Info::GetMorvuExtraCondition(int index) {
  if (!morvuExtraConditions_.Loaded()) RunHook(Lazy::MorvuConditions, Loaders().morvuExtraConditions, "item condition");
  return morvuExtraConditions_.At(index);
}

void Info::RemoveRobber() {
  // MakeLoaded comes first so that RemoveLast has a table to work on. Taking the last row shifts
  // no other ruler's index; kingIdx is not touched and keeps the removed name until SetKingName
  // runs.
  kings_.MakeLoaded();
  kings_.RemoveLast();
}

InfoBean::Message& Info::Message() { return LoadRecord(message_, Lazy::Message, Loaders().message, "dialogue texts"); }

InfoBean::Message2& Info::Message2() {
  return LoadRecord(message2_, Lazy::Message2, Loaders().message2, "further dialogue texts");
}

data::RandomEvent& Info::RandomEvent() {
  return LoadRecord(randomEvent_, Lazy::RandomEvent, Loaders().randomEvent, "random-event settings");
}

// Boss 5 matches kind 5 and kind 0, while Boss 7 matches kind 7 alone. The other tests must all
// hold together, so placing a general in a city is enough to rule him out.
bool Info::IsUnplacedSpecial(const InfoBean::General& general, int kind) {
  bool kindMatches = kind == 0 ? (general.Boss >= 3 && general.Boss <= 6) : general.Boss == kind;
  return kindMatches && general.PosTime == 99999 && general.City.empty() && general.Status == "未" &&
         std::find(general.Pos.begin(), general.Pos.end(), "未") != general.Pos.end();
}

// `kind` indexes pools_ directly, so it must be 0 to 8. The scan runs no hook and an empty result
// is cached as well, so the generals must be in place before the first call.
const std::vector<int>& Info::BossPool(int kind) {
  std::optional<std::vector<int>>& pool = pools_[kind];
  if (!pool) {
    pool.emplace();
    int index = 0;
    for (const InfoBean::General& general : generals_) {
      if (IsUnplacedSpecial(general, kind)) pool->push_back(index);
      ++index;
    }
  }
  return *pool;
}

// Bands refer to generals by name, not by index; SetGeneralName refuses a name used twice, which
// keeps such a match unambiguous.
bool Info::HasBoss(const InfoBean::General& general) const {
  return std::any_of(bosses.begin(), bosses.end(), [&](const auto& band) { return band->King == general.Name; });
}

bool Info::HasBossGeneral(const InfoBean::General& general) const {
  return std::any_of(bosses.begin(), bosses.end(), [&](const auto& band) {
    return std::find(band->Generals.begin(), band->Generals.end(), general.Name) != band->Generals.end();
  });
}

// With pool {4, 9, 12} and a random pick of 9 who is not free, the scan starts again at 4 and
// returns the first free index. Kinds 7 and 8 have pools but give -1 here.
int Info::GetBoss(int kind) {
  if (kind < 3 || kind > 6) return -1;
  const std::vector<int>& pool = BossPool(kind);
  if (pool.empty()) return -1;
  // The pool is a snapshot, so the unplaced test is repeated on the general as he is now.
  auto isFree = [&](int index) {
    const InfoBean::General& general = generals_.At(index);
    return !HasBoss(general) && IsUnplacedSpecial(general, kind);
  };
  int pick = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  if (isFree(pick)) return pick;
  for (int index : pool)
    if (isFree(index)) return index;
  return -1;
}

// The lambdas here and below spell out their reference return type: without it they would return a
// copy, and the reference passed on by std::function would dangle. Naming the record type
// explicitly lets the lambda convert to that std::function.
void Info::SetKingName() {
  Rebuild<InfoBean::King>(
      kingIdx, kings_, [](const InfoBean::King& k) -> const std::string& { return k.Name; }, "ruler");
}

void Info::SetCityName() {
  Rebuild<InfoBean::City>(
      cityIdx, cities_, [](const InfoBean::City& c) -> const std::string& { return c.Name; }, "city");
}

void Info::SetGeneralName() {
  Rebuild<InfoBean::General>(
      generalIdx, generals_, [](const InfoBean::General& g) -> const std::string& { return g.Name; }, "general");
}

// The names are done before the codes, so a code used twice throws when force1Idx is already
// rebuilt.
void Info::SetArmsName() {
  Rebuild<InfoBean::Force>(
      force1Idx, forces_, [](const InfoBean::Force& f) -> const std::string& { return f.Name; }, "troop type");
  Rebuild<InfoBean::Force>(
      forceSimpleIdx, forces_, [](const InfoBean::Force& f) -> const std::string& { return f.Warfare; },
      "troop type code");
}

void Info::SetFormationName() {
  Rebuild<InfoBean::Formation>(
      formationIdx, formations_, [](const InfoBean::Formation& f) -> const std::string& { return f.Name; },
      "formation");
  Rebuild<InfoBean::Formation>(
      formationSimpleIdx, formations_, [](const InfoBean::Formation& f) -> const std::string& { return f.Simple; },
      "formation code");
}

// Reads the table as it stands, so call it once the items are filled in; an item appended later is
// missing from the map until the next call.
void Info::SetMorvuName() {
  Rebuild<InfoBean::Morvu>(
      morvuIdx, morvus_, [](const InfoBean::Morvu& m) -> const std::string& { return m.Name; }, "item");
}

}  // namespace data
