#include "campaign/War.h"

#include <algorithm>
#include <memory>
#include <string>

#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/Setup.h"

namespace campaign {
namespace {

namespace InfoBean = data::InfoBean;

std::unique_ptr<War>& Slot() {
  static std::unique_ptr<War> instance;
  return instance;
}

// A side's ruler or officer by name: -1 for a side without one; a name the map does not know is a broken
// record and throws.
int GeneralIndex(const std::string& name) {
  if (name.empty()) return -1;
  return data::Info::Instance().generalIdx.At(name);
}

int KingIndex(const std::string& name) {
  if (name.empty()) return -1;
  return data::Info::Instance().kingIdx.At(name);
}

void Fill(const InfoBean::City& city, std::vector<InfoBean::General*>& list, std::vector<bool>& flags,
          std::vector<int>& rows) {
  data::Info& info = data::Info::Instance();
  for (const auto& [name, index] : city.Generals) {
    list.push_back(&info.GetGeneralInfo(index));
    flags.push_back(true);
    rows.push_back(0);
  }
}

void Fill(const std::vector<std::string>& names, std::vector<InfoBean::General*>& list, std::vector<bool>& flags,
          std::vector<int>& rows) {
  data::Info& info = data::Info::Instance();
  for (const std::string& name : names) {
    list.push_back(&info.GetGeneralInfo(info.generalIdx.At(name)));
    flags.push_back(true);
    rows.push_back(0);
  }
}

}  // namespace

War& War::Instance() {
  std::unique_ptr<War>& slot = Slot();
  if (!slot) slot = std::make_unique<War>();
  return *slot;
}

void War::Reset() { Slot().reset(); }

void War::Open(int kind, InfoBean::City* lCity, InfoBean::City* rCity, InfoBean::Army* lArmy, data::Boss* lBoss,
               InfoBean::Army* rArmy) {
  type = kind;
  leftCity = lCity;
  rightCity = rCity;
  leftArmy = lArmy;
  leftBoss = lBoss;
  rightArmy = rArmy;

  leftKing = lCity ? KingIndex(lCity->King) : lArmy ? KingIndex(lArmy->King) : 0;
  rightKing = rCity ? KingIndex(rCity->King) : rArmy ? KingIndex(rArmy->King) : 0;
  leftMajor = GeneralIndex(lCity ? lCity->Major : lArmy ? lArmy->Major : lBoss ? lBoss->Major : std::string());
  leftWise = GeneralIndex(lCity ? lCity->Wise : lArmy ? lArmy->Wise : lBoss ? lBoss->Wise : std::string());
  rightMajor = GeneralIndex(rCity ? rCity->Major : rArmy ? rArmy->Major : std::string());
  rightWise = GeneralIndex(rCity ? rCity->Wise : rArmy ? rArmy->Wise : std::string());
  leftDefense = kind == 0 && lCity ? lCity->Defense : 0;
  rightDefense = kind == 1 && rCity ? rCity->Defense : 0;

  SetCommon();
  if (lCity) Fill(*lCity, leftGeneralList, leftFlag, leftPos);
  if (lArmy) Fill(lArmy->Generals, leftGeneralList, leftFlag, leftPos);
  if (lBoss) Fill(lBoss->Generals, leftGeneralList, leftFlag, leftPos);
  if (rCity) Fill(*rCity, rightGeneralList, rightFlag, rightPos);
  if (rArmy) Fill(rArmy->Generals, rightGeneralList, rightFlag, rightPos);
}

void War::AttackWar(InfoBean::Army& army, InfoBean::City& city) { Open(0, &city, nullptr, nullptr, nullptr, &army); }

void War::DefenseWar(InfoBean::Army& army, InfoBean::City& city) { Open(1, nullptr, &city, &army, nullptr, nullptr); }

void War::ArmyWar(InfoBean::Army& army1, InfoBean::Army& army2) { Open(2, nullptr, nullptr, &army1, nullptr, &army2); }

void War::BossWar(data::Boss& boss, InfoBean::Army& army) { Open(3, nullptr, nullptr, nullptr, &boss, &army); }

void War::SetCommon() {
  isBegin = true;
  loseSide = WarSide::None;
  int difficulty = std::clamp(Controller::Instance().difficulty, 0, 2);
  soloNum = data::Setup::Instance().soloNum[static_cast<size_t>(difficulty)];
  leftGeneralList.clear();
  rightGeneralList.clear();
  leftFlag.clear();
  rightFlag.clear();
  leftPos.clear();
  rightPos.clear();
}

void War::SetLeft(int id) {
  leftGeneral = leftGeneralList.at(static_cast<size_t>(id));
  leftId = id;
  leftIdx = leftGeneral->Sequence - 1;
}

void War::SetRight(int id) {
  rightGeneral = rightGeneralList.at(static_cast<size_t>(id));
  rightId = id;
  rightIdx = rightGeneral->Sequence - 1;
}

void War::SetLeftGeneral(int gIdx) {
  leftGeneral = &data::Info::Instance().GetGeneralInfo(gIdx);
  leftId = 0;
  leftIdx = leftGeneral->Sequence - 1;
}

void War::SetRightGeneral(int gIdx) {
  rightGeneral = &data::Info::Instance().GetGeneralInfo(gIdx);
  rightId = 0;
  rightIdx = rightGeneral->Sequence - 1;
}

void War::Forget(const InfoBean::Army* army) {
  if (!army) return;
  if (leftArmy == army) leftArmy = nullptr;
  if (rightArmy == army) rightArmy = nullptr;
}

void War::Forget(const data::Boss* boss) {
  if (boss && leftBoss == boss) leftBoss = nullptr;
}

}  // namespace campaign
