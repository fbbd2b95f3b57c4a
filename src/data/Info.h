// The game database: every record table of the running campaign, loaded on first use, and its name maps.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Boss.h"
#include "data/OrderedMap.h"
#include "data/RandomEvent.h"
#include "data/Table.h"
#include "data/TableLoaders.h"
#include "data/records/Army.h"
#include "data/records/City.h"
#include "data/records/Force.h"
#include "data/records/Formation.h"
#include "data/records/General.h"
#include "data/records/King.h"
#include "data/records/Magic.h"
#include "data/records/MagicCB.h"
#include "data/records/Message.h"
#include "data/records/Message2.h"
#include "data/records/Morvu.h"
#include "data/records/MorvuExtraCondition.h"
#include "data/records/MorvuSystem.h"
#include "data/records/Path.h"
#include "data/records/TimeSystem.h"
#include "data/records/Wise.h"

namespace data {

// One process-wide database. Loading a scenario or a saved game throws the whole of it away (Reset) and
// starts a new one, so nobody keeps a reference to it or to its records across a load: every use goes
// through Instance().
//
// Tables start "not loaded". The getters Get<X>Info load a table that is not loaded through its hook (see
// TableLoaders) and then return the record; <X>Count and the direct table accessors never load. Loaders
// fill tables through the direct accessors or the Set<X>Info appends, never through the lazy getters.
class Info {
 public:
  Info() = default;
  Info(const Info&) = delete;
  Info& operator=(const Info&) = delete;

  // The current database, created empty when there is none.
  static Info& Instance();
  // Drops the current database; the next Instance() creates an empty one.
  static void Reset();
  // Puts `next` in place of the current database (null: none, as after Reset) and hands back the one that
  // was current (null when there was none). A saved game is built in a fresh database this way while the
  // running one waits aside, to come back whole when the saved game is refused.
  static std::unique_ptr<Info> Exchange(std::unique_ptr<Info> next);
  // Drops the road table (back to not loaded).
  void ResetPath();

  // The hooks the lazy tables load through; they start as DefaultTableLoaders().
  static void SetLoaders(TableLoaders loaders);
  static const TableLoaders& Loaders();

  int CurrentTime = 0;  // scenario index 0 to 9
  int PlayerKing = 0;   // index of the player's ruler
  InfoBean::TimeSystem system;
  InfoBean::MorvuSystem morvuSystem;
  // Armies and boss bands on the map, owned here; remove them by identity.
  std::vector<std::unique_ptr<InfoBean::Army>> armys;
  std::vector<std::unique_ptr<Boss>> bosses;

  // Name -> 0-based index. Only the Set<X>Name rebuilds below change them.
  OrderedMap<std::string, int> kingIdx;
  OrderedMap<std::string, int> cityIdx;
  OrderedMap<std::string, int> generalIdx;
  OrderedMap<std::string, int> force1Idx;           // troop-type Name
  OrderedMap<std::string, int> formationIdx;        // formation Name
  OrderedMap<std::string, int> forceSimpleIdx;      // troop-type short code (Warfare)
  OrderedMap<std::string, int> formationSimpleIdx;  // formation short code (Simple)
  OrderedMap<std::string, int> morvuIdx;            // item Name

  // Rulers, cities, roads and generals. A ruler, city or general table that is not loaded loads the whole
  // scenario CurrentTime into a new database (this one stays alive until the call returns) and the record
  // comes from the new one. A missing road table of a running game loads only the roads, so reading a road
  // never wipes the game. An index outside the table throws.
  InfoBean::King& GetKingInfo(int index);
  InfoBean::City& GetCityInfo(int index);
  InfoBean::Path& GetPathInfo(int index);
  InfoBean::General& GetGeneralInfo(int index);
  // The other tables load through their own hook when not loaded.
  InfoBean::Magic& GetMagicInfo(int index);
  InfoBean::Wise& GetWiseInfo(int index);
  InfoBean::MagicCB& GetMagicCBInfo(int index);
  InfoBean::Force& GetForceInfo(int index);
  InfoBean::Formation& GetFormationInfo(int index);
  InfoBean::Morvu& GetMorvuInfo(int index);
  InfoBean::MorvuExtraCondition& GetMorvuExtraCondition(int index);

  // Appends (creating the table when it is not loaded); the caller gives the record its Sequence.
  InfoBean::King& SetKingInfo(InfoBean::King king) { return kings_.Append(std::move(king)); }
  InfoBean::City& SetCityInfo(InfoBean::City city) { return cities_.Append(std::move(city)); }
  InfoBean::Path& SetPathInfo(InfoBean::Path path) { return paths_.Append(std::move(path)); }
  InfoBean::General& SetGeneralInfo(InfoBean::General general) { return generals_.Append(std::move(general)); }
  InfoBean::Magic& SetMagicInfo(InfoBean::Magic magic) { return magics_.Append(std::move(magic)); }
  InfoBean::Wise& SetWiseInfo(InfoBean::Wise wise) { return wises_.Append(std::move(wise)); }
  InfoBean::MagicCB& SetMagicCBInfo(InfoBean::MagicCB combo) { return magicCbs_.Append(std::move(combo)); }
  InfoBean::Force& SetForceInfo(InfoBean::Force force) { return forces_.Append(std::move(force)); }
  InfoBean::Formation& SetFormationInfo(InfoBean::Formation f) { return formations_.Append(std::move(f)); }
  InfoBean::Morvu& SetMorvuInfo(InfoBean::Morvu morvu) { return morvus_.Append(std::move(morvu)); }
  InfoBean::MorvuExtraCondition& SetMorvuExtraCondition(InfoBean::MorvuExtraCondition c) {
    return morvuExtraConditions_.Append(std::move(c));
  }

  // Counts never load: a table that is not loaded counts 0.
  int KingCount() const { return kings_.Count(); }
  int CityCount() const { return cities_.Count(); }
  int PathCount() const { return paths_.Count(); }
  int GeneralCount() const { return generals_.Count(); }
  int MagicCount() const { return magics_.Count(); }
  int WiseCount() const { return wises_.Count(); }
  int MagicCBCount() const { return magicCbs_.Count(); }
  int ForceCount() const { return forces_.Count(); }
  int FormationCount() const { return formations_.Count(); }
  int MorvuCount() const { return morvus_.Count(); }
  int MorvuExtraConditionCount() const { return morvuExtraConditions_.Count(); }

  // Direct access to the tables, never loading: for the loaders, the saved games and the records' sums.
  Table<InfoBean::King>& Kings() { return kings_; }
  Table<InfoBean::City>& Cities() { return cities_; }
  Table<InfoBean::Path>& Paths() { return paths_; }
  Table<InfoBean::General>& Generals() { return generals_; }
  Table<InfoBean::Magic>& Magics() { return magics_; }
  Table<InfoBean::Wise>& Wises() { return wises_; }
  Table<InfoBean::MagicCB>& MagicCBs() { return magicCbs_; }
  Table<InfoBean::Force>& Forces() { return forces_; }
  Table<InfoBean::Formation>& Formations() { return formations_; }
  Table<InfoBean::Morvu>& Morvus() { return morvus_; }
  Table<InfoBean::MorvuExtraCondition>& MorvuExtraConditions() { return morvuExtraConditions_; }
  const Table<InfoBean::King>& Kings() const { return kings_; }
  const Table<InfoBean::City>& Cities() const { return cities_; }
  const Table<InfoBean::Path>& Paths() const { return paths_; }
  const Table<InfoBean::General>& Generals() const { return generals_; }
  const Table<InfoBean::Force>& Forces() const { return forces_; }
  const Table<InfoBean::Formation>& Formations() const { return formations_; }
  const Table<InfoBean::Morvu>& Morvus() const { return morvus_; }
  // The dialogue texts when this database has read them, else null; never loads.
  const InfoBean::Message2* LoadedMessage2() const { return message2_ ? &*message2_ : nullptr; }

  // Removes the last ruler (the bandits); with no ruler table, leaves an empty one.
  void RemoveRobber();
  // The player's ruler.
  InfoBean::King& PlayerInfo() { return GetKingInfo(PlayerKing); }

  // Dialogue texts and random-event settings, loaded on the first read in a database and kept.
  InfoBean::Message& Message();
  InfoBean::Message2& Message2();
  data::RandomEvent& RandomEvent();

  // The pools of unplaced special generals of kind 3 to 8 (Boss38: kinds 3 to 6 together), as general
  // indexes in table order. A pool is built on its first read and never refreshed afterwards.
  const std::vector<int>& Boss3() { return BossPool(3); }
  const std::vector<int>& Boss4() { return BossPool(4); }
  const std::vector<int>& Boss5() { return BossPool(5); }
  const std::vector<int>& Boss6() { return BossPool(6); }
  const std::vector<int>& Boss7() { return BossPool(7); }
  const std::vector<int>& Boss8() { return BossPool(8); }
  const std::vector<int>& Boss38() { return BossPool(0); }
  // Whether a general still stands where a pool of his kind takes him from: not appeared, in no city,
  // never by time, and of that special kind (kind 0: any of 3 to 6).
  static bool IsUnplacedSpecial(const InfoBean::General& general, int kind);
  // Whether some band on the map is led by this general, or lists him among its members.
  bool HasBoss(const InfoBean::General& general) const;
  bool HasBossGeneral(const InfoBean::General& general) const;
  // A general to lead a new band of kind 3 to 6, as a general index, or -1: a random member of the pool
  // when he is free, else the first free one. Free means he leads no band and is still unplaced; a pool
  // member who has entered play since the pool was built is never handed out.
  int GetBoss(int kind);

  // Rebuild the name maps from their tables (table order, value = 0-based index). A name that comes twice
  // raises a DataError at its second occurrence.
  void SetKingName();
  void SetCityName();
  void SetGeneralName();
  void SetArmsName();       // force1Idx and forceSimpleIdx
  void SetFormationName();  // formationIdx and formationSimpleIdx
  void SetMorvuName();

 private:
  template <class T>
  T& WorldRecord(Table<T> Info::*table, int index, bool roads);
  std::unique_ptr<Info> LoadWorldLazily(bool roads);
  bool HoldsWorld() const { return kings_.Loaded() || cities_.Loaded() || generals_.Loaded(); }
  const std::vector<int>& BossPool(int kind);

  Table<InfoBean::King> kings_{"ruler"};
  Table<InfoBean::City> cities_{"city"};
  Table<InfoBean::Path> paths_{"road"};
  Table<InfoBean::General> generals_{"general"};
  Table<InfoBean::Magic> magics_{"skill"};
  Table<InfoBean::MagicCB> magicCbs_{"skill combo"};
  Table<InfoBean::Wise> wises_{"stratagem"};
  Table<InfoBean::Force> forces_{"troop type"};
  Table<InfoBean::Formation> formations_{"formation"};
  Table<InfoBean::Morvu> morvus_{"item"};
  Table<InfoBean::MorvuExtraCondition> morvuExtraConditions_{"item condition"};
  std::optional<InfoBean::Message> message_;
  std::optional<InfoBean::Message2> message2_;
  std::optional<data::RandomEvent> randomEvent_;
  std::optional<std::vector<int>> pools_[9];  // by kind; entry 0 is the pool of kinds 3 to 6
};

}  // namespace data
