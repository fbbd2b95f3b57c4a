// Shared by the scenario and mod targets: loads as a new game makes them, what the loader builds into every
// world it accepts, and a picture of the world to compare two loads by.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "campaign/Controller.h"
#include "data/Info.h"
#include "data/ModPaths.h"
#include "data/SectionReader.h"
#include "data/Setup.h"
#include "data/WorldCheck.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace fuzz {

// The world check of the game, one line per broken rule.
inline std::vector<std::string> WorldProblems() { return data::CheckWorld(); }

// The packaged assets are `assets`, with no override folder and no mod folder; the log keeps quiet and every
// load ends with the campaign's own post-load step, which levels the generals, as in the game.
inline void PrepareLoads(const std::string& assets) {
  engine::TextAssets::SetRoot(assets);
  data::SectionReader::SetDataFolder("");
  data::ModPaths::SetBaseFolder("");
  engine::Log::SetEchoToStderr(false);
  campaign::Controller::InstallLoadStep();
}

// Loads of the same files must give the same world, so each starts from the same random numbers.
inline void SeedForLoad() { engine::Random::Seed(7); }

inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "  " + line + "\n";
  return out;
}

// What the loader and the mod merge build into every world they accept, whatever the data files say: the
// name maps match the tables, a ruler's cities and a city's generals are lists that agree with the records
// they name, nobody is listed twice, the generals of a ruler's city serve him after the load, and the
// post-load step leaves every level within the limit. Empty when all of it holds.
inline std::vector<std::string> BrokenLoaderRules() {
  const data::Info& info = data::Info::Instance();
  const data::Setup& setup = data::Setup::Instance();
  std::vector<std::string> broken;
  auto fail = [&](std::string text) { broken.push_back(std::move(text)); };

  auto nameMap = [&](const char* what, const data::OrderedMap<std::string, int>& map, const auto& table) {
    if (map.Count() != table.Count())
      fail(std::string(what) + " name map holds " + std::to_string(map.Count()) + " names for " +
           std::to_string(table.Count()) + " records");
    int index = 0;
    for (const auto& record : table) {
      const int* found = map.Find(record.Name);
      if (!found || *found != index)
        fail(std::string(what) + " \"" + record.Name + "\" at " + std::to_string(index) + " is not mapped to it");
      ++index;
    }
  };
  nameMap("ruler", info.kingIdx, info.Kings());
  nameMap("city", info.cityIdx, info.Cities());
  nameMap("general", info.generalIdx, info.Generals());

  for (const auto& king : info.Kings()) {
    for (const auto& [name, index] : king.Cities) {
      if (index < 0 || index >= info.CityCount()) {
        fail("ruler \"" + king.Name + "\" lists city \"" + name + "\" under index " + std::to_string(index));
        continue;
      }
      const auto& city = info.Cities().At(index);
      if (city.Name != name || city.King != king.Name)
        fail("ruler \"" + king.Name + "\" lists city \"" + name + "\", but index " + std::to_string(index) + " is \"" +
             city.Name + "\" of \"" + city.King + "\"");
    }
  }

  std::vector<int> places(static_cast<size_t>(info.GeneralCount()), 0);
  int cityIndex = 0;
  for (const auto& city : info.Cities()) {
    const int* ruler = info.kingIdx.Find(city.King);
    if (city.Sequence != cityIndex + 1)
      fail("city \"" + city.Name + "\" at " + std::to_string(cityIndex) + " has Sequence " +
           std::to_string(city.Sequence));
    if (ruler && *ruler >= 0 && *ruler < info.KingCount()) {
      const int* listed = info.Kings().At(*ruler).Cities.Find(city.Name);
      if (!listed || *listed != cityIndex) fail("city \"" + city.Name + "\" is not listed by its ruler " + city.King);
    }
    auto people = [&](const data::OrderedMap<std::string, int>& list, const char* status) {
      for (const auto& [name, index] : list) {
        const std::string where = "city \"" + city.Name + "\" lists \"" + name + "\"";
        if (index < 0 || index >= info.GeneralCount()) {
          fail(where + " under index " + std::to_string(index));
          continue;
        }
        const auto& general = info.Generals().At(index);
        ++places[static_cast<size_t>(index)];
        if (general.Name != name || general.City != city.Name || general.Status != status)
          fail(where + ", but index " + std::to_string(index) + " is \"" + general.Name + "\" of \"" + general.City +
               "\", status \"" + general.Status + "\"");
        if (ruler && status == std::string("登") && general.King != city.King)
          fail(where + ", who serves \"" + general.King + "\" and not its ruler \"" + city.King + "\"");
      }
    };
    people(city.Generals, "登");
    people(city.Persons, "野");
    ++cityIndex;
  }

  int generalIndex = 0;
  for (const auto& general : info.Generals()) {
    if (places[static_cast<size_t>(generalIndex)] > 1)
      fail("general \"" + general.Name + "\" is listed by " +
           std::to_string(places[static_cast<size_t>(generalIndex)]) + " cities");
    if (general.Sequence != generalIndex + 1)
      fail("general \"" + general.Name + "\" at " + std::to_string(generalIndex) + " has Sequence " +
           std::to_string(general.Sequence));
    if (general.Level < 1 || general.Level > std::max(1, setup.lvLimit))
      fail("general \"" + general.Name + "\" is at level " + std::to_string(general.Level));
    ++generalIndex;
  }
  return broken;
}

inline void RequireLoaderRules(const char* after) {
  std::vector<std::string> broken = BrokenLoaderRules();
  if (!broken.empty()) Finding(std::string("the loader keeps its own rules after ") + after, Lines(broken));
}

// The world as far as the loader and the mod merge touch it, one line per record.
inline std::string WorldPicture() {
  const data::Info& info = data::Info::Instance();
  auto list = [](const data::OrderedMap<std::string, int>& map) {
    std::string out;
    for (const auto& [name, index] : map) out += " " + name + ":" + std::to_string(index);
    return out;
  };
  std::string out = "time " + info.system.Time + " year " + std::to_string(info.system.Year) + "\n";
  for (const auto& k : info.Kings())
    out += "ruler " + k.Name + " #" + std::to_string(k.Sequence) + " flag " + std::to_string(k.FlagNum) + " select " +
           std::to_string(k.Select) + " type " + std::to_string(k.Type) + " active " + std::to_string(k.Active) + " {" +
           list(k.Cities) + " }\n";
  for (const auto& c : info.Cities())
    out += "city " + c.Name + " #" + std::to_string(c.Sequence) + " " + c.King + "/" + c.Major + "/" + c.Wise + " " +
           std::to_string(c.Population) + "/" + std::to_string(c.Defense) + "/" + std::to_string(c.Money) + " {" +
           list(c.Generals) + " } [" + list(c.Persons) + " ]\n";
  for (const auto& p : info.Paths())
    out += "road " + p.Start + "-" + p.End + " #" + std::to_string(p.Sequence) + " " + std::to_string(p.Length) + "\n";
  for (const auto& g : info.Generals())
    out += "general " + g.Name + " #" + std::to_string(g.Sequence) + (g.IsMod ? " mod " : " ") + g.City + ":" + g.King +
           " " + g.Status + " lv " + std::to_string(g.Level) + " exp " + std::to_string(g.EXP) + " hp " +
           std::to_string(g.HP) + "/" + std::to_string(g.HPMax) + " mp " + std::to_string(g.MP) + "/" +
           std::to_string(g.MPMax) + " loyal " + std::to_string(g.Loyal) + " spirit " + std::to_string(g.Spirit) +
           " from " + std::to_string(g.PosTime) + "\n";
  return out;
}

}  // namespace fuzz
