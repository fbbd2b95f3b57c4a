/*
 * Walks a world once and gathers a text line for each rule it breaks. Every check first tells
 * Judging which record it looks at, so that both its own faults and those WorldLimits hands to
 * limitsSink_ carry that record's name. The order of the passes matters: the ruler pass fills
 * listedBy_, which the city pass reads, and the city, army and band passes count places_, which
 * the general pass reads last. The free functions make a fresh Checker for one check; WorldCheck
 * keeps the limits between runs.
 */
#include "data/WorldCheck.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace data {
namespace {

class Checker {
 public:
  // Sizes both tallies to the world's tables, so an index tested against GeneralCount or CityCount
  // can be used on them directly.
  Checker(const Info& info, const WorldLimits& limits) : info_(info), limits_(limits), names_(info) {
    places_.assign(static_cast<size_t>(info.GeneralCount()), 0);
    listedBy_.resize(static_cast<size_t>(info.CityCount()));
  }
  // limitsSink_ captures this, so a copied Checker would report its limit faults into the
  // original.
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  // Good for one call per Checker: the tallies are not reset and the problem list is moved out at
  // the end.
  std::vector<std::string> Run() {
    Judging("calendar");
    limits_.Calendar(info_.system, limitsSink_);
    int position = 0;
    for (const InfoBean::King& king : info_.Kings()) CheckRuler(king, ++position);
    position = 0;
    for (const InfoBean::City& city : info_.Cities()) CheckCity(city, ++position);
    position = 0;
    // An empty slot takes no position: with the slots army, null, army the second army is number
    // 2.
    for (const std::unique_ptr<InfoBean::Army>& army : info_.armys)
      if (army) CheckArmy(*army, ++position);
    position = 0;
    for (const std::unique_ptr<Boss>& boss : info_.bosses)
      if (boss) CheckBand(*boss, ++position);
    position = 0;
    for (const InfoBean::General& general : info_.Generals()) CheckGeneral(general, ++position);
    // The move is written out because returning a member would otherwise copy it.
    return std::move(problems_);
  }

 private:
  void Fail(std::string text) { problems_.push_back(std::move(text)); }

  // The record judged now, named in its lines as `kind` followed by the name (or the parts of it): the
  // words are put together only for a line that is written, since nearly every world holds.
  void Judging(const char* kind, const std::string* name = nullptr, const char* between = nullptr,
               const std::string* second = nullptr, const char* after = nullptr) {
    // Only pointers are kept, so the strings must live until the next call. The callers pass
    // literals and names inside info_, which stay put during the run.
    whoKind_ = kind;
    whoName_ = name;
    whoBetween_ = between;
    whoSecond_ = second;
    whoAfter_ = after;
  }
  // An army of ruler A under general B becomes: army of A under "B".
  std::string Who() const {
    std::string who = whoKind_;
    if (whoName_) who += *whoName_;
    if (whoBetween_) who += whoBetween_;
    if (whoSecond_) who += *whoSecond_;
    if (whoAfter_) who += whoAfter_;
    return who;
  }

  // Null when the name map lacks the name or gives an index outside the table, so callers can
  // report a bad map instead of reading past the end.
  const InfoBean::King* Ruler(const std::string& name) const {
    const int* index = info_.kingIdx.Find(name);
    if (!index || *index < 0 || *index >= info_.KingCount()) return nullptr;
    return &info_.Kings().At(*index);
  }

  // Unlike Place, this lookup neither counts nor reports, which lets CheckRuler look at a ruler's
  // own general record without giving him another place.
  const InfoBean::General* GeneralNamed(const std::string& name) const {
    const int* index = info_.generalIdx.Find(name);
    if (!index || *index < 0 || *index >= info_.GeneralCount()) return nullptr;
    return &info_.Generals().At(*index);
  }

  static bool IsServing(const InfoBean::General& general) {
    return general.Status == "登" && general.Active != 0 && general.Prison == 0;
  }

  // The general of a list entry of the record judged now, counted as standing there; null for a name
  // nobody knows.
  const InfoBean::General* Place(const std::string& name) {
    // Call this once per list entry: a general entered twice counts twice, even within one city,
    // and CheckGeneral then reports him.
    const int* index = info_.generalIdx.Find(name);
    if (!index || *index < 0 || *index >= info_.GeneralCount()) {
      Fail(Who() + " lists the unknown general " + name);
      return nullptr;
    }
    ++places_[static_cast<size_t>(*index)];
    return &info_.Generals().At(*index);
  }

  void CheckRuler(const InfoBean::King& king, int position) {
    Judging("ruler ", &king.Name);
    limits_.Ruler(king, position, limitsSink_);
    for (const auto& [name, index] : king.Cities) {
      const int* known = info_.cityIdx.Find(name);
      if (!known || *known < 0 || *known >= info_.CityCount()) {
        Fail(Who() + " lists the unknown city " + name);
        continue;
      }
      // Noted before the holder is compared, so a city claimed by two rulers is tallied for both,
      // whoever holds it.
      listedBy_[static_cast<size_t>(*known)].push_back(&king.Name);
      const InfoBean::City& city = info_.Cities().At(*known);
      if (city.King != king.Name) Fail(Who() + " lists city " + name + ", which is held by \"" + city.King + "\"");
      // The index stored beside the name must agree with the name map, here the authority on where
      // a city is.
      if (index != *known) Fail(Who() + " lists city " + name + " under index " + std::to_string(index));
    }
    // A ruler who is a serving general himself serves nobody else while he reigns.
    if (king.Active == 0) return;
    // A ruler who has no general record, or whose record is not serving, passes. For the others
    // this works together with CheckCity: the general must serve himself, and a city's generals
    // must serve its holder, so he can stand only in a city of his own.
    const InfoBean::General* self = GeneralNamed(king.Name);
    if (self && IsServing(*self) && self->King != king.Name)
      Fail(Who() + " serves \"" + self->King + "\" himself" + (self->City.empty() ? "" : " in city " + self->City));
  }

  void CheckCity(const InfoBean::City& city, int position) {
    Judging("city ", &city.Name);
    if (city.King.empty()) {
      if (!city.Generals.Empty())
        Fail(Who() + " has no ruler but " + std::to_string(city.Generals.Count()) + " generals");
    } else if (const InfoBean::King* ruler = Ruler(city.King)) {
      if (ruler->Active == 0) Fail(Who() + " is held by " + city.King + ", who is out of play");
      if (!ruler->Cities.Contains(city.Name)) Fail(Who() + " is held by " + city.King + ", who does not list it");
    } else {
      Fail(Who() + " is held by the unknown ruler " + city.King);
    }
    // Found through the name map, as CheckRuler did, so both passes meet in the same listedBy_
    // entry.
    if (const int* index = info_.cityIdx.Find(city.Name);
        index && *index >= 0 && *index < static_cast<int>(listedBy_.size())) {
      const std::vector<const std::string*>& rulers = listedBy_[static_cast<size_t>(*index)];
      if (rulers.size() > 1) {
        std::string names;
        for (const std::string* name : rulers) names += (names.empty() ? "" : ", ") + *name;
        Fail(Who() + " is listed by " + std::to_string(rulers.size()) + " rulers: " + names);
      }
    }
    for (const auto& [name, index] : city.Generals) {
      const InfoBean::General* general = Place(name);
      if (!general) continue;
      // Sequence counts from 1 and list indexes from 0: the general with Sequence 5 must be listed
      // under index 4.
      if (general->Sequence - 1 != index) Fail(Who() + " lists " + name + " under index " + std::to_string(index));
      if (general->City != city.Name) Fail(Who() + " lists " + name + ", whose city is \"" + general->City + "\"");
      if (general->King != city.King)
        Fail(Who() + " lists " + name + ", who serves \"" + general->King + "\" and not \"" + city.King + "\"");
      Serving(*general);
    }
    // The value limits come after the ownership rules, so a city's broken links stand before its
    // bad numbers in the result.
    limits_.City(city, position, &info_, limitsSink_);
  }

  void CheckArmy(const InfoBean::Army& army, int position) {
    Judging("army of ", &army.King, " under \"", &army.Major, "\"");
    if (const InfoBean::King* ruler = Ruler(army.King)) {
      if (ruler->Active == 0) Fail(Who() + " belongs to a ruler out of play");
    } else {
      Fail(Who() + " belongs to no known ruler");
    }
    if (army.Generals.empty()) Fail(Who() + " has no generals");
    for (const std::string& name : army.Generals) {
      const InfoBean::General* general = Place(name);
      if (!general) continue;
      // A general on the march belongs to no city; one who still names a city is reported even if
      // no city lists him.
      if (!general->City.empty()) Fail(Who() + " lists " + name + ", whose city is \"" + general->City + "\"");
      if (general->King != army.King)
        Fail(Who() + " lists " + name + ", who serves \"" + general->King + "\" and not \"" + army.King + "\"");
      Serving(*general);
    }
    limits_.Army(army, position, names_, limitsSink_);
  }

  // Band members are only looked up and counted. Their city, ruler and state are not compared with
  // anything here, but a general in both a band and a city counts as standing in two places.
  void CheckBand(const Boss& boss, int position) {
    Judging("band of ", &boss.King);
    for (const std::string& name : boss.Generals) Place(name);
    limits_.Band(boss, position, limitsSink_);
  }

  // Shared by cities and armies for the members they list; the line names the city or army, not
  // the general, as its subject.
  void Serving(const InfoBean::General& general) {
    if (general.Active == 0) Fail(Who() + " lists " + general.Name + ", who is dead");
    if (general.Prison == 1) Fail(Who() + " lists " + general.Name + ", who is a prisoner");
  }

  void CheckGeneral(const InfoBean::General& general, int position) {
    Judging("general ", &general.Name);
    const int index = general.Sequence - 1;
    // A Sequence outside the table counts as no place, so a bad number cannot index past the
    // tally.
    const int places = index >= 0 && index < static_cast<int>(places_.size()) ? places_[static_cast<size_t>(index)] : 0;
    if (places > 1) Fail(Who() + " stands in " + std::to_string(places) + " places");
    // Only a serving general must stand somewhere; a dead or imprisoned one, or one whose status
    // is not "登", may be in no list.
    if (places == 0 && IsServing(general))
      Fail(Who() + " serves \"" + general.King + "\" but stands in no city or army");
    limits_.General(general, position, names_, limitsSink_);
  }

  const Info& info_;
  const WorldLimits& limits_;
  const WorldLimits::WorldNames names_;                    // the world's city and ruler names, for the limits' lookups
  std::vector<int> places_;                                // by general index: how many lists hold him
  std::vector<std::vector<const std::string*>> listedBy_;  // by city index: the rulers who list it
  std::vector<std::string> problems_;
  // The record judged now (see Judging).
  const char* whoKind_ = "";
  const std::string* whoName_ = nullptr;
  const char* whoBetween_ = nullptr;
  const std::string* whoSecond_ = nullptr;
  const char* whoAfter_ = nullptr;
  // The faults of what a world may hold, as lines about the record judged now.
  WorldLimits::Sink limitsSink_ = [this](const LimitFault& fault) { Fail(Who() + "'s " + fault.InWords()); };
};

}  // namespace

std::vector<std::string> CheckWorld(const Info& info, const Setup& setup, const WorldTables& tables) {
  // CurrentTime picks the scenario's start year, from which the allowed calendar years are
  // derived.
  const WorldLimits limits(setup, tables, info.CurrentTime);
  return Checker(info, limits).Run();
}

std::vector<std::string> CheckWorld(const Info& info, const Setup& setup) {
  return CheckWorld(info, setup, WorldTables::Of(info));
}

std::vector<std::string> CheckWorld() { return CheckWorld(Info::Instance(), Setup::Instance()); }

// The year bounds are fixed here from CurrentTime, together with the tables; later runs do not
// derive them again.
WorldCheck::WorldCheck(const Info& info, const Setup& setup)
    : info_(info), limits_(setup, WorldTables::Of(info), info.CurrentTime) {}

// Each run starts with empty tallies and collects the city and ruler names anew, so changes in the
// world since the last run are seen.
std::vector<std::string> WorldCheck::Run() const { return Checker(info_, limits_).Run(); }

}  // namespace data
