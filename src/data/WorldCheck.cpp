#include "data/WorldCheck.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace data {
namespace {

class Checker {
 public:
  Checker(const Info& info, const Setup& setup, const WorldTables& tables)
      : info_(info), limits_(setup, tables, info.CurrentTime) {
    places_.assign(static_cast<size_t>(info.GeneralCount()), 0);
    listedBy_.resize(static_cast<size_t>(info.CityCount()));
  }

  std::vector<std::string> Run() {
    limits_.Calendar(info_.system, Limits("calendar"));
    int position = 0;
    for (const InfoBean::King& king : info_.Kings()) CheckRuler(king, ++position);
    position = 0;
    for (const InfoBean::City& city : info_.Cities()) CheckCity(city, ++position);
    position = 0;
    for (const std::unique_ptr<InfoBean::Army>& army : info_.armys)
      if (army) CheckArmy(*army, ++position);
    position = 0;
    for (const std::unique_ptr<Boss>& boss : info_.bosses)
      if (boss) CheckBand(*boss, ++position);
    position = 0;
    for (const InfoBean::General& general : info_.Generals()) CheckGeneral(general, ++position);
    return std::move(problems_);
  }

 private:
  void Fail(std::string text) { problems_.push_back(std::move(text)); }

  // The faults of what a world may hold, as lines about `who`.
  WorldLimits::Sink Limits(std::string who) {
    return [this, who = std::move(who)](const LimitFault& fault) { Fail(who + "'s " + fault.InWords()); };
  }

  const InfoBean::King* Ruler(const std::string& name) const {
    const int* index = info_.kingIdx.Find(name);
    if (!index || *index < 0 || *index >= info_.KingCount()) return nullptr;
    return &info_.Kings().At(*index);
  }

  const InfoBean::General* GeneralNamed(const std::string& name) const {
    const int* index = info_.generalIdx.Find(name);
    if (!index || *index < 0 || *index >= info_.GeneralCount()) return nullptr;
    return &info_.Generals().At(*index);
  }

  static bool IsServing(const InfoBean::General& general) {
    return general.Status == "登" && general.Active != 0 && general.Prison == 0;
  }

  // The general of a list entry, counted as standing there; null for a name nobody knows.
  const InfoBean::General* Place(const std::string& name, const std::string& where) {
    const int* index = info_.generalIdx.Find(name);
    if (!index || *index < 0 || *index >= info_.GeneralCount()) {
      Fail(where + " lists the unknown general " + name);
      return nullptr;
    }
    ++places_[static_cast<size_t>(*index)];
    return &info_.Generals().At(*index);
  }

  void CheckRuler(const InfoBean::King& king, int position) {
    const std::string who = "ruler " + king.Name;
    limits_.Ruler(king, position, Limits(who));
    for (const auto& [name, index] : king.Cities) {
      const int* known = info_.cityIdx.Find(name);
      if (!known || *known < 0 || *known >= info_.CityCount()) {
        Fail(who + " lists the unknown city " + name);
        continue;
      }
      listedBy_[static_cast<size_t>(*known)].push_back(king.Name);
      const InfoBean::City& city = info_.Cities().At(*known);
      if (city.King != king.Name) Fail(who + " lists city " + name + ", which is held by \"" + city.King + "\"");
      if (index != *known) Fail(who + " lists city " + name + " under index " + std::to_string(index));
    }
    // A ruler who is a serving general himself serves nobody else while he reigns.
    if (king.Active == 0) return;
    const InfoBean::General* self = GeneralNamed(king.Name);
    if (self && IsServing(*self) && self->King != king.Name)
      Fail(who + " serves \"" + self->King + "\" himself" + (self->City.empty() ? "" : " in city " + self->City));
  }

  void CheckCity(const InfoBean::City& city, int position) {
    const std::string who = "city " + city.Name;
    if (city.King.empty()) {
      if (!city.Generals.Empty())
        Fail(who + " has no ruler but " + std::to_string(city.Generals.Count()) + " generals");
    } else if (const InfoBean::King* ruler = Ruler(city.King)) {
      if (ruler->Active == 0) Fail(who + " is held by " + city.King + ", who is out of play");
      if (!ruler->Cities.Contains(city.Name)) Fail(who + " is held by " + city.King + ", who does not list it");
    } else {
      Fail(who + " is held by the unknown ruler " + city.King);
    }
    if (const int* index = info_.cityIdx.Find(city.Name);
        index && *index >= 0 && *index < static_cast<int>(listedBy_.size())) {
      const std::vector<std::string>& rulers = listedBy_[static_cast<size_t>(*index)];
      if (rulers.size() > 1) {
        std::string names;
        for (const std::string& name : rulers) names += (names.empty() ? "" : ", ") + name;
        Fail(who + " is listed by " + std::to_string(rulers.size()) + " rulers: " + names);
      }
    }
    for (const auto& [name, index] : city.Generals) {
      const InfoBean::General* general = Place(name, who);
      if (!general) continue;
      if (general->Sequence - 1 != index) Fail(who + " lists " + name + " under index " + std::to_string(index));
      if (general->City != city.Name) Fail(who + " lists " + name + ", whose city is \"" + general->City + "\"");
      if (general->King != city.King)
        Fail(who + " lists " + name + ", who serves \"" + general->King + "\" and not \"" + city.King + "\"");
      Serving(*general, who);
    }
    limits_.City(city, position, &info_, Limits(who));
  }

  void CheckArmy(const InfoBean::Army& army, int position) {
    const std::string who = "army of " + army.King + " under \"" + army.Major + "\"";
    if (const InfoBean::King* ruler = Ruler(army.King)) {
      if (ruler->Active == 0) Fail(who + " belongs to a ruler out of play");
    } else {
      Fail(who + " belongs to no known ruler");
    }
    if (army.Generals.empty()) Fail(who + " has no generals");
    for (const std::string& name : army.Generals) {
      const InfoBean::General* general = Place(name, who);
      if (!general) continue;
      if (!general->City.empty()) Fail(who + " lists " + name + ", whose city is \"" + general->City + "\"");
      if (general->King != army.King)
        Fail(who + " lists " + name + ", who serves \"" + general->King + "\" and not \"" + army.King + "\"");
      Serving(*general, who);
    }
    limits_.Army(army, position, &info_, Limits(who));
  }

  void CheckBand(const Boss& boss, int position) {
    const std::string who = "band of " + boss.King;
    for (const std::string& name : boss.Generals) Place(name, who);
    limits_.Band(boss, position, Limits(who));
  }

  void Serving(const InfoBean::General& general, const std::string& where) {
    if (general.Active == 0) Fail(where + " lists " + general.Name + ", who is dead");
    if (general.Prison == 1) Fail(where + " lists " + general.Name + ", who is a prisoner");
  }

  void CheckGeneral(const InfoBean::General& general, int position) {
    const std::string who = "general " + general.Name;
    const int index = general.Sequence - 1;
    const int places = index >= 0 && index < static_cast<int>(places_.size()) ? places_[static_cast<size_t>(index)] : 0;
    if (places > 1) Fail(who + " stands in " + std::to_string(places) + " places");
    if (places == 0 && IsServing(general)) Fail(who + " serves \"" + general.King + "\" but stands in no city or army");
    limits_.General(general, position, &info_, Limits(who));
  }

  const Info& info_;
  WorldLimits limits_;
  std::vector<int> places_;                         // by general index: how many lists hold him
  std::vector<std::vector<std::string>> listedBy_;  // by city index: the rulers who list it
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckWorld(const Info& info, const Setup& setup, const WorldTables& tables) {
  return Checker(info, setup, tables).Run();
}

std::vector<std::string> CheckWorld(const Info& info, const Setup& setup) {
  return CheckWorld(info, setup, WorldTables::Of(info));
}

std::vector<std::string> CheckWorld() { return CheckWorld(Info::Instance(), Setup::Instance()); }

}  // namespace data
