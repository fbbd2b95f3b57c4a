/*
 * Checks a data set by loading it through the game's loaders and noting what fails or does not
 * fit. Run reads the command line, points the asset root at the chosen folder, calls CheckDataSet
 * and turns its report into output and an exit code. CheckDataSet loads the setup and the shared
 * tables and checks them once, then loads each scenario in turn with the tables beside it and
 * checks that world. Setup, Info and the asset root are process-wide state, so the loads must keep
 * their order and the settings are put back afterwards.
 */
#include "data_check/DataCheck.h"

#include <exception>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "common/ToolArgs.h"
#include "data/DataError.h"
#include "data/EventLoader.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"
#include "data/Info.h"
#include "data/MagicLoader.h"
#include "data/MessageLoader.h"
#include "data/ModPaths.h"
#include "data/MorvuLoader.h"
#include "data/SectionReader.h"
#include "data/Setup.h"
#include "data/TimeLoader.h"
#include "data_check/Checks.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace datacheck {
namespace detail {

// Two faults are the same when their whole printed line is equal, so one met again in later
// scenarios stays only at its first place in the list.
void Problems::Add(const std::string& where, const std::string& what) {
  Problem problem{where, what};
  if (seen_.insert(problem.Line()).second) out_.push_back(std::move(problem));
}

// Cuts the file name off the front of the text, since Problem::Line puts it there again.
// "INI/MAGIC [3] MP: bad" becomes "[3] MP: bad" and prints as "INI/MAGIC: [3] MP: bad"; a text
// without a section loses ": " instead of the blank.
void Problems::Add(const data::DataError& error) {
  // what() reads "<file> [<section>] <key>: <problem>"; the file goes in front of the line.
  std::string text = error.what();
  const std::string& file = error.File();
  if (!file.empty() && text.compare(0, file.size(), file) == 0) {
    text.erase(0, file.size());
    if (text.compare(0, 2, ": ") == 0)
      text.erase(0, 2);
    else if (!text.empty() && text[0] == ' ')
      text.erase(0, 1);
  }
  Add(file.empty() ? std::string("data") : file, text);
}

}  // namespace detail

namespace {

using detail::Problems;
using detail::Tables;

// While it lives, only the packaged data set counts: no mod merge, no override files, built-in rule
// constants to start from. Everything is given back at the end, the database emptied.
class PackagedOnly {
 public:
  // The initialisers save the old values before the body overwrites them; setup_ is a full copy,
  // because the instance itself is assigned over.
  PackagedOnly()
      : modBase_(data::ModPaths::BaseFolder()),
        dataFolder_(data::SectionReader::DataFolder()),
        setup_(data::Setup::Instance()) {
    data::ModPaths::SetBaseFolder("");
    data::SectionReader::SetDataFolder("");
    data::Setup::Instance() = data::Setup{};
    data::Info::Reset();
  }
  // Runs on an exception as well. Info has no saved copy and is only reset.
  ~PackagedOnly() {
    data::Info::Reset();
    data::Setup::Instance() = setup_;
    data::SectionReader::SetDataFolder(dataFolder_);
    data::ModPaths::SetBaseFolder(modBase_);
  }
  // A copy would put the saved state back a second time, at the end of its own life.
  PackagedOnly(const PackagedOnly&) = delete;
  PackagedOnly& operator=(const PackagedOnly&) = delete;

 private:
  std::string modBase_;
  std::string dataFolder_;
  data::Setup setup_;
};

bool AssetExists(const std::string& path) { return engine::TextAssets::Read(path).has_value(); }

// Runs one load step; a load error or a warning the loaders logged becomes a problem of `file`. Without
// `problems` the step runs quietly (its faults were reported the first time). Returns whether it finished.
bool Attempt(const char* file, Problems* problems, const std::function<void()>& step) {
  // Must exist before the step runs, or the loaders' warnings would not be among its entries.
  engine::LogCapture log;
  bool finished = false;
  try {
    step();
    // Reached only when nothing was thrown. Logged warnings leave it true, so a step can finish
    // and still add problems.
    finished = true;
  } catch (const data::DataError& error) {
    // The name maps raise errors that name their table, not a file.
    if (problems && error.File().find('/') != std::string::npos)
      problems->Add(error);
    else if (problems)
      problems->Add(file, error.what());
  } catch (const std::exception& error) {
    if (problems) problems->Add(file, std::string("load failed: ") + error.what());
  }
  // Comes after the handlers, so that what was logged before a throw is reported too. Entries of
  // level Log are passed over.
  if (problems)
    for (const engine::LogCapture::Entry& entry : log.Entries())
      if (entry.level != engine::LogLevel::Log) problems->Add(file, entry.message);
  return finished;
}

// Entries of a list-like section.
int EntriesOf(const data::SectionReader& reader, const std::string& section) {
  const data::IniSection* entries = reader.FindSection(section);
  return entries ? entries->Count() : 0;
}

// Loads every shared table into the current database.
Tables LoadTables(Problems* problems) {
  namespace L = data::Loader;
  Tables t;
  // A missing file is reported once as missing; the checks that read its table are left out.
  t.forces = Attempt(detail::kSoldierFile, problems, [] { L::ForceLoader::LoadForce(); }) &&
             AssetExists(detail::kSoldierFile) && AssetExists(detail::kSoldierDataFile);
  // These counts come from the raw sections, not from loaded records, so that CheckTroopTypes can
  // hold them against the number of troop types.
  data::SectionReader soldierData;
  soldierData.Open(detail::kSoldierDataFile);
  t.gramsRows = EntriesOf(soldierData, "GRAMS");
  t.terrainRows = EntriesOf(soldierData, "TERRAIN");
  t.warfareEntries = EntriesOf(soldierData, "WARFARE");
  // Attempt stands left of &&, so the load runs even when the file is missing, and only the flag
  // turns false.
  t.formations = Attempt(detail::kFormationFile, problems, [] { L::FormationLoader::LoadFormation(); }) &&
                 AssetExists(detail::kFormationFile);
  t.magic =
      Attempt(detail::kMagicFile, problems, [] { L::MagicLoader::LoadMagic(); }) && AssetExists(detail::kMagicFile);
  t.items =
      Attempt(detail::kMorvuFile, problems, [] { L::MorvuLoader::LoadMorvu(); }) && AssetExists(detail::kMorvuFile);
  // The message loaders return their record, which is kept in Tables for CheckMessages; the lambda
  // fills it through the reference to t.
  t.message = Attempt(detail::kMessageFile, problems, [&] { t.messageRecord = L::MessageLoader::LoadMessage(); }) &&
              AssetExists(detail::kMessageFile);
  t.message2 =
      Attempt(detail::kMessage2File, problems, [&] { t.message2Record = L::Message2Loader::LoadMessage2(); }) &&
      AssetExists(detail::kMessage2File);
  // Run for its faults alone; the result is not kept.
  Attempt(detail::kRandomEventFile, problems, [] { L::EventLoader::LoadRandomEvent(); });
  return t;
}

void CountTables(data::Info& info, Totals& totals) {
  totals.troopTypes = info.ForceCount();
  totals.formations = info.FormationCount();
  totals.skills = info.MagicCount();
  totals.combos = info.MagicCBCount();
  totals.stratagems = info.WiseCount();
  totals.items = info.MorvuCount();
}

std::string Summary(const Totals& t) {
  return "data_check: no problems in " + std::to_string(t.scenarios) + " scenarios (" + std::to_string(t.rulers) +
         " rulers, " + std::to_string(t.cities) + " cities, " + std::to_string(t.roads) + " roads, " +
         std::to_string(t.generals) + " generals), " + std::to_string(t.troopTypes) + " troop types, " +
         std::to_string(t.formations) + " formations, " + std::to_string(t.skills) + " skills, " +
         std::to_string(t.combos) + " combos, " + std::to_string(t.stratagems) + " stratagems, " +
         std::to_string(t.items) + " items";
}

std::string UsageText() {
  return "usage: data_check [--assets DIR]\n"
         "Loads every scenario of the data set with every table, as new games do, and prints one line for\n"
         "each broken cross-reference or list too short, or one summary line when the data set is sound.\n"
         "  --assets DIR  the packaged assets folder, holding INI/ (default: the built-in " +
         engine::TextAssets::Root() +
         ")\n"
         "  -h, --help    print this help and exit\n"
         "Exit codes: 0 the data set is sound, 1 problems were found, 2 a refused command line.\n";
}

}  // namespace

Report CheckDataSet() {
  Report report;
  Problems problems(report.problems);
  PackagedOnly scope;

  // The files every new game reads; the combos, item conditions and random events have built-in stand-ins.
  for (const char* file : {detail::kSetupFile, detail::kSoldierFile, detail::kSoldierDataFile, detail::kFormationFile,
                           detail::kMagicFile, detail::kMorvuFile, detail::kMessageFile, detail::kMessage2File})
    if (!AssetExists(file)) problems.Add(file, "missing");

  data::SectionReader setupReader;
  setupReader.Open(detail::kSetupFile);
  // The existence test keeps a missing file to its one "missing" line.
  if (AssetExists(detail::kSetupFile) && !setupReader.HasSection("SYSTEM"))
    problems.Add(detail::kSetupFile, "no SYSTEM section: the built-in rule constants would stand");
  Attempt(detail::kSetupFile, &problems, [] { data::Setup::LoadSetup(); });
  const data::Setup& setup = data::Setup::Instance();

  // The shared tables, checked once.
  data::Info::Reset();
  // The flags and records of this first load serve all later checks, those of the scenarios
  // included.
  Tables tables = LoadTables(&problems);
  data::Info& shared = data::Info::Instance();
  CountTables(shared, report.totals);
  detail::CheckSetup(setup, shared, tables, problems);
  detail::CheckTables(shared, tables, problems);

  for (int scenario = 0; scenario <= 9; ++scenario) {
    std::string file = data::Loader::TimeLoader::FileName(scenario);
    if (!AssetExists(file)) continue;
    ++report.totals.scenarios;
    // A scenario that fails to load is still counted, but its world is not checked.
    if (!Attempt(file.c_str(), &problems, [scenario] { data::Loader::TimeLoader::LoadScenario(scenario); })) continue;
    // Null keeps the table faults from being collected again, and the returned flags are dropped:
    // CheckWorld gets those of the first load.
    LoadTables(nullptr);
    data::Info& info = data::Info::Instance();
    report.totals.rulers += info.KingCount();
    report.totals.cities += info.CityCount();
    report.totals.roads += info.PathCount();
    report.totals.generals += info.GeneralCount();
    detail::CheckWorld(scenario, info, tables, setup, problems);
  }
  // Failed loads were counted too, so 0 means that not one scenario file exists.
  if (report.totals.scenarios == 0)
    problems.Add("INI/TIMES1", "missing: the data set has no scenario (INI/TIMES0 to INI/TIMES9)");
  return report;
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string assets;
  tools::ToolArgs line("data_check", UsageText());
  line.Text("--assets", "a folder", &assets);
  // A value here ends the run: help was printed or the command line was refused.
  if (std::optional<int> exit = line.Parse(args, out, err)) return *exit;
  std::string oldRoot = engine::TextAssets::Root();
  if (!assets.empty()) {
    // Leaves before SetRoot, so there is no root to put back.
    if (!engine::Files::FolderExists(assets)) return line.NotFound("--assets", "no folder " + assets, err);
    engine::TextAssets::SetRoot(assets);
  }
  Report report = CheckDataSet();
  engine::TextAssets::SetRoot(oldRoot);

  if (report.Clean()) {
    out << Summary(report.totals) << "\n";
    return 0;
  }
  // The problem lines go to out and their count to err, so redirected output holds the lines
  // alone.
  for (const Problem& problem : report.problems) out << problem.Line() << "\n";
  err << "data_check: " << report.problems.size() << (report.problems.size() == 1 ? " problem\n" : " problems\n");
  return 1;
}

}  // namespace datacheck
