// save_tool decrypt|encrypt|check: inspects and hand-edits save slots with the game's own cipher, checks and
// load. A slot is named by its index (slot 0 is the automatic save) or by the path of a slot file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "campaign/Controller.h"
#include "common/ToolArgs.h"
#include "data/Info.h"
#include "data/SectionReader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "saves/Paths.h"
#include "saves/Record.h"

namespace {

// A function rather than a constant, because the assets root is asked for at run time. The
// commands build this text before Start applies --assets, so it shows the default root.
std::string UsageText() {
  return "usage: save_tool decrypt SLOT [OUT.xml] [--data DIR] [--assets DIR]\n"
         "       save_tool encrypt IN.xml SLOT [--force] [--data DIR] [--assets DIR]\n"
         "       save_tool check SLOT [--data DIR] [--assets DIR]\n"
         "Inspects and edits the game's save slots.\n"
         "  decrypt       writes the document of slot SLOT to OUT.xml (atomically) or to standard output\n"
         "  encrypt       puts the document IN.xml into slot SLOT, encrypted, replacing the slot atomically; a\n"
         "                document the game would refuse to load is refused unless --force is given\n"
         "  check         loads slot SLOT as the game does and prints its ruler and date, or why the game\n"
         "                refuses it\n"
         "  SLOT          a slot index counted from 0 (0 is the automatic save, 1 the first slot of the save\n"
         "                dialog), or the path of a slot file\n"
         "  --data DIR    the player's data folder, holding Saves/ (default: the game's own, under\n"
         "                $XDG_DATA_HOME or ~/.local/share)\n"
         "  --assets DIR  the packaged assets folder, holding INI/ (default: the built-in " +
         engine::TextAssets::Root() +
         ")\n"
         "  --force       encrypt even a document the game would refuse\n"
         "  -h, --help    print this help and exit\n"
         "Exit codes: 0 done, 1 the slot or the document is refused or cannot be written, 2 a refused\n"
         "command line.\n";
}

// Options every command takes.
struct Common {
  // Empty means the option was not given, and Start then keeps the default.
  std::string data, assets;
};

// ToolArgs receives the addresses of these fields, so common has to outlive the parsing.
void AddCommon(tools::ToolArgs& args, Common& common) {
  args.Text("--data", "a folder", &common.data);
  args.Text("--assets", "a folder", &common.assets);
}

// The plain arguments among `args` (those not options or option values).
size_t PlainCount(const std::vector<std::string>& args) {
  // Decrypt needs this count before parsing, to decide whether to declare its optional second
  // argument.
  size_t count = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Everything after "--" is plain, whatever it starts with. For 3 -- -x.xml the count is 1 at i
    // = 1, and 1 + 3 - 1 - 1 gives 2.
    if (a == "--") return count + args.size() - i - 1;
    if (a == "--data" || a == "--assets") {
      // Steps over the option's value, so --data DIR 3 counts as one plain argument, not two.
      ++i;
    } else if (a.empty() || a[0] != '-') {
      // An empty argument counts as plain; testing for it first also keeps a[0] from being read on
      // an empty string.
      ++count;
    }
  }
  return count;
}

// The game's start-up as far as the slots need it: the folders and the rule constants (the slot names'
// prefix). The second argument's folder checks come first; the exit code when one is refused.
std::optional<int> Start(const tools::ToolArgs& args, const Common& common) {
  // Both folders are checked before any global setting changes.
  if (!common.assets.empty() && !engine::Files::FolderExists(common.assets))
    return args.NotFound("--assets", "no folder " + common.assets);
  if (!common.data.empty() && !engine::Files::FolderExists(common.data))
    return args.NotFound("--data", "no folder " + common.data);
  // The folders are set before LoadSetup runs, because the setup is read from them.
  if (!common.assets.empty()) engine::TextAssets::SetRoot(common.assets);
  data::SectionReader::SetDataFolder(common.data);
  if (!common.data.empty()) saves::Paths::SetBase(common.data);
  try {
    campaign::Controller::Instance().LoadSetup();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "save_tool: %s\n", e.what());
    return 1;
  }
  // Reached only when LoadSetup did not throw.
  campaign::Controller::InstallLoadStep();
  return std::nullopt;
}

// Six digits at most keep the number well inside the range of int, so std::stoi in SlotPath cannot
// overflow. "0012" is slot 12, while "1234567" is taken as a path. A file whose name is just a few
// digits needs a path such as ./12.
bool IsIndex(std::string_view slot) {
  return !slot.empty() && slot.size() <= 6 && slot.find_first_not_of("0123456789") == std::string_view::npos;
}

// An index needs Start to have run, as the file name depends on the rule constants and the data
// folder. Anything else is used as a path unchanged.
std::string SlotPath(const std::string& slot) {
  return IsIndex(slot) ? saves::Record::Instance().GetRecordPath(std::stoi(slot)) : slot;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "save_tool: %s\n", why.c_str());
  return 1;
}

// Parses a command's arguments; the exit code when they are refused or help was asked for.
std::optional<int> Parse(const tools::ToolArgs& args, const std::vector<std::string>& rest) {
  return args.Parse(rest, std::cout, std::cerr);
}

// Parses, starts the game's setup, then decrypts the slot and writes its document out. SlotPath
// comes after Start because an index cannot be turned into a path earlier.
int Decrypt(const std::vector<std::string>& rest) {
  Common common;
  std::string slot, out;
  tools::ToolArgs args("save_tool", UsageText());
  args.PlainText("SLOT", "a slot index or a slot file", &slot);
  // OUT.xml is declared just when a second plain argument is present, so decrypt 3 is accepted and
  // prints to standard output.
  if (PlainCount(rest) >= 2) args.PlainText("OUT.xml", "a file", &out);
  AddCommon(args, common);
  if (std::optional<int> exit = Parse(args, rest)) return *exit;
  if (std::optional<int> exit = Start(args, common)) return *exit;
  const std::string path = SlotPath(slot);
  // Told apart from a slot that exists but cannot be decrypted, which LoadXml reports with its own
  // reason.
  if (!engine::Files::FileExists(path)) return Fail(path + ": slot empty");
  engine::Result<std::string> xml = saves::Record::LoadXml(path);
  if (!xml) return Fail(path + ": " + xml.Error());
  const std::string text = *xml + "\n";
  if (out.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Output is buffered, so a full disk may show up only at the flush; its result decides the
    // exit code.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  engine::Files::WriteOutcome written = engine::Files::WriteAtomicTold(out, text);
  return written.written ? 0 : Fail(written.error);
}

// Checks the document step by step, from cheap to costly, and touches the slot last, so a refused
// document leaves the slot as it was.
int Encrypt(const std::vector<std::string>& rest) {
  Common common;
  std::string in, slot;
  bool force = false;
  tools::ToolArgs args("save_tool", UsageText());
  args.PlainText("IN.xml", "a file", &in);
  args.PlainText("SLOT", "a slot index or a slot file", &slot);
  args.Switch("--force", &force);
  AddCommon(args, common);
  if (std::optional<int> exit = Parse(args, rest)) return *exit;
  if (!engine::Files::FileExists(in)) return args.NotFound("IN.xml", in + ": no such file");
  if (std::optional<int> exit = Start(args, common)) return *exit;
  std::error_code ec;
  // Limits the size before the file is read into memory; a file of exactly kMaxFileSize passes. On
  // an error file_size returns the largest possible value, so the comparison already refuses it,
  // and ec confirms it.
  if (std::filesystem::file_size(in, ec) > saves::Record::kMaxFileSize || ec)
    return Fail(in + ": larger than a save may be, or unreadable");
  std::optional<std::string> xml = engine::Files::ReadText(in);
  if (!xml) return Fail(in + ": cannot be read");
  // --force skips the UTF-8 and content checks but not the size limit above. The UTF-8 check comes
  // first so that CheckText gets well-formed text.
  if (!force) {
    if (!engine::Utf8::IsValid(*xml)) return Fail(in + ": the text is not UTF-8 (--force writes it anyway)");
    saves::RecordResult check = saves::Record::Instance().CheckText(*xml);
    if (!check) return Fail(in + ": " + check.message + " (--force writes it anyway)");
  }
  const std::string path = SlotPath(slot);
  saves::RecordResult written = saves::Record::SaveXml(path, *xml);
  if (!written) return Fail(written.message);
  // A successful save can still carry a message; it is shown as a note and the exit code stays 0.
  if (!written.message.empty()) std::fprintf(stderr, "save_tool: %s\n", written.message.c_str());
  return 0;
}

// Decrypts the slot and then really loads it, so a document that decrypts but does not load is
// reported too. The slot file itself is just read.
int Check(const std::vector<std::string>& rest) {
  Common common;
  std::string slot;
  tools::ToolArgs args("save_tool", UsageText());
  args.PlainText("SLOT", "a slot index or a slot file", &slot);
  AddCommon(args, common);
  if (std::optional<int> exit = Parse(args, rest)) return *exit;
  if (std::optional<int> exit = Start(args, common)) return *exit;
  const std::string path = SlotPath(slot);
  if (!engine::Files::FileExists(path)) return Fail(path + ": slot empty");
  engine::Result<std::string> xml = saves::Record::LoadXml(path);
  if (!xml) return Fail(path + ": " + xml.Error());
  // The summary below reads data::Info and recordScene, so it is printed only after this load has
  // succeeded.
  saves::RecordResult loaded = saves::Record::Instance().LoadText(*xml);
  if (!loaded) return Fail(path + ": " + loaded.message);
  data::Info& info = data::Info::Instance();
  // CurrentTime counts scenarios from 0, so a stored 0 is printed as scenario 1.
  std::printf("%s: %s, year %d month %d day %d, scenario %d, %s\n", path.c_str(), info.PlayerInfo().Name.c_str(),
              info.system.Year, info.system.Month, info.system.Day, info.CurrentTime + 1,
              saves::Record::Instance().recordScene == 1 ? "on the strategy map" : "in internal affairs");
  return 0;
}

}  // namespace

// Handles help, then takes the first argument as the command and passes the rest on; each command
// parses its own options and returns the exit code.
int main(int argc, char** argv) {
  // The tool says what went wrong itself, one line each.
  engine::Log::SetEchoToStderr(false);
  std::vector<std::string> all(argv + 1, argv + argc);
  // Help is looked for in every position up to "--", so decrypt --help works without a slot, while
  // decrypt -- -h treats -h as a slot file.
  for (const std::string& a : all) {
    if (a == "--") break;
    if (a == "-h" || a == "--help") {
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    }
  }
  tools::ToolArgs top("save_tool", UsageText());
  // Must precede front(), which is undefined on an empty vector.
  if (all.empty()) return top.Refuse("COMMAND", "is required (decrypt, encrypt or check)", std::cerr);
  const std::string command = all.front();
  const std::vector<std::string> rest(all.begin() + 1, all.end());
  if (command == "decrypt") return Decrypt(rest);
  if (command == "encrypt") return Encrypt(rest);
  if (command == "check") return Check(rest);
  return top.Refuse("COMMAND", "must be decrypt, encrypt or check, got \"" + command + "\"", std::cerr);
}
