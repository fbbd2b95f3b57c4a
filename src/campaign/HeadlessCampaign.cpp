#include "campaign/HeadlessCampaign.h"

#include <algorithm>

#include "campaign/AIAction.h"
#include "campaign/Controller.h"
#include "campaign/MapRules.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"
#include "data/MagicLoader.h"
#include "data/MorvuLoader.h"
#include "data/NameLookup.h"
#include "data/Setup.h"
#include "data/TimeLoader.h"

namespace campaign {

HeadlessCampaign::HeadlessCampaign() : previous_(&Controller::Instance().Host()) {
  Controller::Instance().SetHost(&map_);
}

HeadlessCampaign::~HeadlessCampaign() { Controller::Instance().SetHost(previous_); }

void HeadlessCampaign::NewGame(int scenario, int player) { StartNewGame(scenario, player); }

void HeadlessCampaign::StartNewGame(int scenario, int player) {
  data::Loader::TimeLoader::LoadScenario(scenario);
  data::Info& info = data::Info::Instance();
  if (player < 0 || player >= info.KingCount()) {
    player = 0;
    for (int k = 0; k + 1 < info.KingCount(); ++k) {
      if (info.Kings().At(k).Select != 0) {
        player = k;
        break;
      }
    }
  }
  info.PlayerKing = player;
  data::Loader::MorvuLoader::LoadMorvu();
  for (InfoBean::King& king : info.Kings())
    for (int k = 0; k < info.MorvuCount(); ++k) king.Morvus.TryAdd(k, 0);
  Controller& ctrl = Controller::Instance();
  // What every general wears counts from the start; an item the item table lacks is a fault of the file
  // that gave it to him.
  struct Slot {
    std::string InfoBean::General::*worn;
    const char* key;
  };
  static constexpr Slot kSlots[] = {{&InfoBean::General::Weapon, "Weapon"},
                                    {&InfoBean::General::Horse, "Horse"},
                                    {&InfoBean::General::Thing, "Thing"}};
  for (int g = 0; g < info.GeneralCount(); ++g) {
    for (const Slot& slot : kSlots) {
      const std::string& worn = info.Generals().At(g).*slot.worn;
      if (worn.empty()) continue;
      int item = data::LookUpName(info.morvuIdx, worn, "item",
                                  [&] { return data::Loader::TimeLoader::GeneralPlace(g, slot.key); });
      ctrl.AddEquipmentData(item, g);
    }
  }
  data::Loader::ForceLoader::LoadForce();
  data::Loader::FormationLoader::LoadFormation();
  data::Loader::MagicLoader::LoadMagic();
  ctrl.canShowAD = 1;
}

void HeadlessCampaign::RunYear() {
  data::Info& info = data::Info::Instance();
  // The player's turn, played by the computer's rules, then the computer rulers' affairs.
  if (info.PlayerKing >= 0 && info.PlayerKing < info.KingCount()) {
    InfoBean::King& player = info.Kings().At(info.PlayerKing);
    if (player.Active != 0) AIAction::DoKingAffair(player);
  }
  AIAction::DoAiAffair();
  map_.Open();
  map_.RunYear();
}

bool HeadlessCampaign::PastYearLimit() const { return !MapRules::WithinYearLimit(data::Info::Instance().system.Year); }

}  // namespace campaign
