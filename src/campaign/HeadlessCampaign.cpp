#include "campaign/HeadlessCampaign.h"

#include <algorithm>

#include "campaign/AIAction.h"
#include "campaign/Controller.h"
#include "campaign/MapRules.h"
#include "campaign/Tournament.h"
#include "campaign/War.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"
#include "data/MagicLoader.h"
#include "data/MorvuLoader.h"
#include "data/NameLookup.h"
#include "data/Setup.h"
#include "data/TimeLoader.h"
#include "engine/Log.h"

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
  CompleteNewGame(player);
}

void HeadlessCampaign::CompleteNewGame(int player) {
  data::Info& info = data::Info::Instance();
  info.PlayerKing = player;
  // The scenario load dropped the items read before it: they come again, once.
  data::Loader::MorvuLoader::LoadMorvu();
  for (InfoBean::King& king : info.Kings())
    for (int k = 0; k < info.MorvuCount(); ++k) king.Morvus.TryAdd(k, 0);
  Controller& ctrl = Controller::Instance();
  // What every general wears counts from the start. The mod merge and the data check keep unknown items out;
  // one that still comes is left off with an error line rather than ending the new game.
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
      const int* item = info.morvuIdx.Find(worn);
      if (!item) {
        data::DataPlace place = data::Loader::TimeLoader::GeneralPlace(g, slot.key);
        engine::Log::Error(place.file + " [" + place.section + "] " + place.key + ": there is no item \"" + worn +
                           "\"; its bonuses are left off");
        continue;
      }
      ctrl.AddEquipmentData(*item, g);
    }
  }
  data::Loader::ForceLoader::LoadForce();
  data::Loader::FormationLoader::LoadFormation();
  data::Loader::MagicLoader::LoadMagic();
  ctrl.canShowAD = 1;
  // Nothing of an earlier game's war or tournament reaches this one.
  War::Reset();
  Tournament::Instance().Reset();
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
