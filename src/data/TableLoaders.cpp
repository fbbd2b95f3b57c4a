/*
 * Wires each table hook to the static loader that fills that table. Building the struct reads no
 * data: each lambda runs its loader only when the hook is called. Hooks without a result leave
 * their records in the shared database, while the message and random event hooks hand theirs back
 * to the caller.
 */
#include "data/TableLoaders.h"

#include "data/EventLoader.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"
#include "data/Info.h"
#include "data/MagicLoader.h"
#include "data/MessageLoader.h"
#include "data/MorvuLoader.h"
#include "data/TimeLoader.h"

namespace data {

TableLoaders DefaultTableLoaders() {
  TableLoaders loaders;
  loaders.scenario = [](int scenario) { Loader::TimeLoader::LoadScenario(scenario); };
  loaders.roads = [](int scenario) { Loader::TimeLoader::LoadPath(scenario); };
  loaders.magic = [] { Loader::MagicLoader::LoadMagic(); };
  loaders.magicCB = [] { Loader::MagicLoader::LoadMagicCB(); };
  loaders.forces = [] { Loader::ForceLoader::LoadForce(); };
  loaders.formations = [] { Loader::FormationLoader::LoadFormation(); };
  loaders.morvus = [] { Loader::MorvuLoader::LoadMorvu(); };
  // Conditions apply to loaded items: without the item table, load it (and its conditions with it).
  loaders.morvuExtraConditions = [] {
    // Tested when the hook runs, not when it is wired, so it sees the database current at that
    // moment.
    if (Info::Instance().Morvus().Loaded())
      Loader::MorvuLoader::LoadMorvuExtraCondition();
    else
      Loader::MorvuLoader::LoadMorvu();
  };
  loaders.message = [] { return Loader::MessageLoader::LoadMessage(); };
  loaders.message2 = [] { return Loader::Message2Loader::LoadMessage2(); };
  loaders.randomEvent = [] { return Loader::EventLoader::LoadRandomEvent(); };
  return loaders;
}

}  // namespace data
