// Special generals of the random events and the markers of boss bands.
#include <algorithm>
#include <memory>

#include "campaign/Clamp.h"
#include "campaign/Controller.h"
#include "campaign/RecordLookup.h"

namespace campaign {

// Puts a special general into a city's service or takes one out of play, and cuts down the values
// of a general whose Boss is 1. Joining writes both sides of the link, the city's list and the
// general's own city and ruler names. Leaving clears both and refills the posts the general held
// in a city or an army. Drawing the band marker is left to the host.
void Controller::AddBoss2ToCity(InfoBean::General& boss2, InfoBean::City& city) {
  const data::Setup& setup = data::Setup::Instance();
  city.Generals.TryAdd(boss2.Name, boss2.Sequence - 1);
  boss2.Status = "登";
  boss2.King = city.King;
  boss2.City = city.Name;
  boss2.Loyal = setup.loyalLimit;
  boss2.Spirit = setup.spiritLimit;
  boss2.Tire = 0;
  boss2.Busy = 0;
  boss2.IsPrion = false;
  boss2.Prison = 0;
}

void Controller::RemoveBoss2(InfoBean::General& boss2) {
  data::Info& info = data::Info::Instance();
  if (!boss2.City.empty()) {
    const int* cIdx = info.cityIdx.Find(boss2.City);
    if (cIdx && *cIdx >= 0 && *cIdx < info.CityCount()) {
      InfoBean::City& city = info.Cities().At(*cIdx);
      if (city.Generals.Erase(boss2.Name)) {
        if (city.Generals.Empty()) {
          // Nobody is left to hold it.
          RemoveCity(city);
          if (MapViewOpen()) Host().SetCity(*cIdx);
        } else {
          // The posts are compared by name and refilled only after the erase, so the leaver can't
          // be chosen again.
          if (city.Major == boss2.Name) FindCityMajor(*cIdx);
          if (city.Wise == boss2.Name) FindCityWise(*cIdx);
        }
      }
    }
  } else {
    std::vector<std::unique_ptr<InfoBean::Army>>& armys = info.armys;
    for (size_t i = armys.size(); i-- > 0;) {
      InfoBean::Army& army = *armys[i];
      auto at = std::find(army.Generals.begin(), army.Generals.end(), boss2.Name);
      if (at == army.Generals.end()) continue;
      army.Generals.erase(at);
      if (army.Generals.empty()) {
        RemoveArmy(army);
      } else {
        if (army.Major == boss2.Name) FindArmyMajor(army);
        if (army.Wise == boss2.Name) FindArmyWise(army);
      }
      // Ends the search at the first army found, so the list isn't walked on after RemoveArmy.
      break;
    }
  }
  boss2.Status = "未";
  boss2.King.clear();
  boss2.City.clear();
  boss2.IsPrion = false;
  boss2.Prison = 0;
}

void Controller::Boss1SubData(InfoBean::General& boss1) {
  if (boss1.Boss != 1) return;
  const data::Setup& setup = data::Setup::Instance();
  // One factor serves all values: at 0.5, HPMax 300 and HP 200 become 150 and 100.
  const float f = Random().Range(setup.boss1SaveDataMin, setup.boss1SaveDataMax);
  auto scale = [f](int value) { return std::max(0, static_cast<int>(static_cast<float>(value) * f)); };
  boss1.BaseSTR = scale(boss1.BaseSTR);
  boss1.BaseINT = scale(boss1.BaseINT);
  boss1.HPMax = ClampValue(scale(boss1.HPMax), 0, setup.hmLimit);
  boss1.MPMax = ClampValue(scale(boss1.MPMax), 0, setup.hmLimit);
  boss1.HP = ClampValue(scale(boss1.HP), 0, boss1.HPMax);
  boss1.MP = ClampValue(scale(boss1.MP), 0, boss1.MPMax);
  // With Boss at -1 the check at the top fails, so the cut is made only once.
  boss1.Boss = -1;
}

bool Controller::GetBossItem(data::Boss& boss) { return Host().CreateBossMarker(boss); }

}  // namespace campaign
