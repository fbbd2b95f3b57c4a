// bio_tool ddd|load|weapon|class: the biography converter for data authors (see BioConvert.h).
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BioConvert.h"
#include "common/ScenarioFiles.h"
#include "common/ToolArgs.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "saves/Paths.h"

namespace {

// main builds this text on every start, because the ToolArgs constructor takes it before the
// command line is read. Both default folders in it are therefore looked up before SetRoot runs,
// and the help shows the built-in assets folder even when --assets is given too.
std::string UsageText() {
  return "usage: bio_tool ddd|load|weapon|class [--folder DIR] [--assets DIR] [--scenario N]\n"
         "Converts data texts for data authors. Each conversion builds its output in memory and writes it\n"
         "whole at the end, atomically; when anything is missing or does not fit, it writes nothing.\n"
         "  ddd           Bio.txt: \"[BIOGRAPHY]\" and a line BIO<n>= for each general n of scenario N (no\n"
         "                general without --scenario), followed by the courtesy name, identity and story of\n"
         "                the first biography of that name in the packaged XML list GeneralBiography\n"
         "  load          TIMES7_New.txt: TIMES7.txt with each line that is exactly \"BIOGRAPHY=\" filled in\n"
         "                turn from the section BIOGRAPHY of the packaged INI/BIOGRAPHY\n"
         "  weapon        TIMES5_New.txt: TIMES5.txt with each line holding \"Weapon=\" set in turn to the\n"
         "                Weapon of GENERAL0, GENERAL1, ... of the packaged TIMES5\n"
         "  class         TIMES5_New.txt: TIMES5.txt with each line holding \"CLASS=\" set in turn to the\n"
         "                CLASS of GENERAL1, GENERAL2, ... of the packaged TIMES7\n"
         "  --folder DIR  the folder of the input and output files (default: Saves/ of the player's data\n"
         "                folder, " +
         saves::Paths::Instance().GetRecordPath() +
         ")\n"
         "  --assets DIR  the packaged assets folder (default: the built-in " +
         engine::TextAssets::Root() +
         ")\n"
         "  --scenario N  ddd: the scenario whose generals are listed, counted from 1 (1 to 10)\n"
         "  -h, --help    print this help and exit\n"
         "Exit codes: 0 written, 1 an input is missing or a conversion is refused (nothing written), 2 a\n"
         "refused command line.\n";
}

// Matches the exact spelling, so "DDD" or "Load" gives nothing and main refuses it. The four names
// are also written out in the usage text and in two messages of main; a new command has to be
// added in each place.
std::optional<biotool::Command> CommandOf(const std::string& name) {
  if (name == "ddd") return biotool::Command::Ddd;
  if (name == "load") return biotool::Command::Load;
  if (name == "weapon") return biotool::Command::Weapon;
  if (name == "class") return biotool::Command::Class;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // An empty string here means "not given": ToolArgs refuses an empty value, so an option that was
  // given leaves text behind.
  std::string command, folder, assets;
  std::optional<long long> scenario;
  tools::ToolArgs args("bio_tool", UsageText());
  args.PlainText("COMMAND", "ddd, load, weapon or class", &command);
  args.Text("--folder", "a folder", &folder);
  args.Text("--assets", "a folder", &assets);
  args.Number("--scenario", 1, 10, &scenario);
  if (std::optional<int> exit = args.Parse(argc, argv)) return *exit;
  std::optional<biotool::Command> chosen = CommandOf(command);
  if (!chosen) return args.Refuse("COMMAND", "must be ddd, load, weapon or class, got \"" + command + "\"");
  // Refuse prints the usage after its line, while NotFound below prints the line alone; both
  // return exit code 2.
  if (scenario && *chosen != biotool::Command::Ddd) return args.Refuse("--scenario", "serves ddd only");
  if (!assets.empty() && !engine::Files::FolderExists(assets)) return args.NotFound("--assets", "no folder " + assets);
  if (!folder.empty() && !engine::Files::FolderExists(folder)) return args.NotFound("--folder", "no folder " + folder);
  // This has to come before the scenario check, which reads Root() to find out which data set to
  // look in.
  if (!assets.empty()) engine::TextAssets::SetRoot(assets);
  if (scenario) {
    // The command line counts scenarios from 1 and the data set from 0, so --scenario 1 looks for
    // index 0 and --scenario 10 for index 9. The message names the file by that same index.
    const std::vector<long long> indexes = tools::ScenarioIndexes(engine::TextAssets::Root());
    if (std::find(indexes.begin(), indexes.end(), *scenario - 1) == indexes.end())
      return args.NotFound("--scenario", "the data set in " + engine::TextAssets::Root() + " has no scenario " +
                                             std::to_string(*scenario) + " (no file " +
                                             data::Loader::TimeLoader::FileName(static_cast<int>(*scenario) - 1) + ")");
  }

  biotool::Options options;
  options.command = *chosen;
  options.folder = folder.empty() ? saves::Paths::Instance().GetRecordPath() : folder;
  // Without --scenario the field keeps the default that Options gives it.
  if (scenario) options.scenario = static_cast<int>(*scenario) - 1;
  // What Run returns becomes the exit code of the process.
  return biotool::Run(options, std::cout, std::cerr);
}
