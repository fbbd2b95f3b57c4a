#include "data/WorldCheck.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>

namespace data {
namespace {

class Checker {
 public:
  Checker(const Info& info, const Setup& setup) : info_(info), setup_(setup) {
    places_.assign(static_cast<size_t>(info.GeneralCount()), 0);
    listedBy_.resize(static_cast<size_t>(info.CityCount()));
  }

  std::vector<std::string> Run() {
    for (const InfoBean::King& king : info_.Kings()) CheckRuler(king);
    for (const InfoBean::City& city : info_.Cities()) CheckCity(city);
    for (const std::unique_ptr<InfoBean::Army>& army : info_.armys)
      if (army) CheckArmy(*army);
    for (const std::unique_ptr<Boss>& boss : info_.bosses)
      if (boss) CheckBand(*boss);
    for (const InfoBean::General& general : info_.Generals()) CheckGeneral(general);
    return std::move(problems_);
  }

 private:
  void Fail(std::string text) { problems_.push_back(std::move(text)); }

  void Range(const std::string& what, int64_t value, int64_t lo, int64_t hi) {
    if (value < lo || value > hi)
      Fail(what + " is " + std::to_string(value) + ", outside [" + std::to_string(lo) + ", " + std::to_string(hi) +
           "]");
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

  void CheckRuler(const InfoBean::King& king) {
    const std::string who = "ruler " + king.Name;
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
    for (const auto& [item, count] : king.Morvus)
      if (count < 0) Fail(who + " holds " + std::to_string(count) + " of item " + std::to_string(item));
    // A ruler who is a serving general himself serves nobody else while he reigns.
    if (king.Active == 0) return;
    const InfoBean::General* self = GeneralNamed(king.Name);
    if (self && IsServing(*self) && self->King != king.Name)
      Fail(who + " serves \"" + self->King + "\" himself" + (self->City.empty() ? "" : " in city " + self->City));
  }

  void CheckCity(const InfoBean::City& city) {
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
    const std::string of = who + "'s ";
    Range(of + "population", city.Population, 0, setup_.populationLimit);
    Range(of + "defence", city.Defense, 0, setup_.defenseLimit);
    // An army brings its money into a city in full, so a city may hold more than the money limit.
    Range(of + "money", city.Money, 0, std::numeric_limits<int>::max());
    if (city.Reservist < 0) Fail(of + "reservists are " + std::to_string(city.Reservist));
  }

  void CheckArmy(const InfoBean::Army& army) {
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
    // An army takes what its city holds, which may be above the money limit (see the city's money).
    Range(who + "'s money", army.Money, 0, std::numeric_limits<int>::max());
  }

  void CheckBand(const Boss& boss) {
    const std::string who = "band of " + boss.King;
    for (const std::string& name : boss.Generals) Place(name, who);
  }

  void Serving(const InfoBean::General& general, const std::string& where) {
    if (general.Active == 0) Fail(where + " lists " + general.Name + ", who is dead");
    if (general.Prison == 1) Fail(where + " lists " + general.Name + ", who is a prisoner");
  }

  void CheckGeneral(const InfoBean::General& general) {
    const std::string who = "general " + general.Name;
    const int index = general.Sequence - 1;
    const int places = index >= 0 && index < static_cast<int>(places_.size()) ? places_[static_cast<size_t>(index)] : 0;
    if (places > 1) Fail(who + " stands in " + std::to_string(places) + " places");
    if (places == 0 && IsServing(general)) Fail(who + " serves \"" + general.King + "\" but stands in no city or army");
    const std::string of = who + "'s ";
    Range(of + "level", general.Level, 0, setup_.lvLimit);
    Range(of + "experience", general.EXP, 0, setup_.expLimit);
    Range(of + "HP maximum", general.HPMax, 0, setup_.hmLimit);
    Range(of + "MP maximum", general.MPMax, 0, setup_.hmLimit);
    Range(of + "HP", general.HP, 0, general.HPMax);
    Range(of + "MP", general.MP, 0, general.MPMax);
    Range(of + "loyalty", general.Loyal, 0, setup_.loyalLimit);
    Range(of + "spirit", general.Spirit, 0, setup_.spiritLimit);
    Range(of + "fatigue", general.Tire, 0, setup_.tireLimit);
  }

  const Info& info_;
  const Setup& setup_;
  std::vector<int> places_;                         // by general index: how many lists hold him
  std::vector<std::vector<std::string>> listedBy_;  // by city index: the rulers who list it
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckWorld(const Info& info, const Setup& setup) { return Checker(info, setup).Run(); }

std::vector<std::string> CheckWorld() { return CheckWorld(Info::Instance(), Setup::Instance()); }

}  // namespace data
