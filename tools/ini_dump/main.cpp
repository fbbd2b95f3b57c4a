// ini_dump FILE: prints the sections and keys of a data file as the game's reader sees them, with the
// repeated section and key names numbered, and the duplicates and stray lines it drops left out.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "common/ToolArgs.h"
#include "data/SectionReader.h"
#include "engine/Files.h"

namespace {

const char* const kUsage =
    "usage: ini_dump [--] FILE\n"
    "Prints the sections and keys of the data file FILE (any path, such as assets/INI/TIMES1) as the game's\n"
    "reader numbers them, one \"[section]\" or \"key=value\" a line; the counts go to standard error.\n"
    "  FILE        the data file to read (required); put \"--\" before a FILE that starts with \"-\"\n"
    "  -h, --help  print this help and exit\n"
    "Exit codes: 0 printed, 1 the file could not be read, 2 a refused command line or no such file.\n";

}  // namespace

// Checks the path, reads the whole file, lets the game's reader parse it and prints what the
// reader kept, in the reader's own order. Nothing reaches standard output until the file has been
// read.
int main(int argc, char** argv) {
  std::string file;
  tools::ToolArgs args("ini_dump", kUsage);
  args.PlainText("FILE", "a data file", &file);
  if (std::optional<int> exit = args.Parse(argc, argv)) return *exit;
  // Tested before the file check so that a folder gets a message of its own.
  if (engine::Files::FolderExists(file)) return args.NotFound(file, "is a folder, not a data file");
  if (!engine::Files::FileExists(file)) return args.NotFound(file, "no such file");

  // Declared outside the try block because the parsing below still needs it.
  std::optional<std::string> text;
  try {
    text = engine::Files::ReadText(file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ini_dump: %s: cannot be read: %s\n", file.c_str(), e.what());
    return 1;
  }
  // Reading can fail in two ways, by an exception or by an empty result; both end with exit code
  // 1.
  if (!text) {
    std::fprintf(stderr, "ini_dump: %s: cannot be read\n", file.c_str());
    return 1;
  }
  data::SectionReader reader;
  // The text is moved into the reader, so it must not be used after this line.
  reader.Open(data::TextAsset{file, std::move(*text)});
  int keys = 0;
  for (const auto& [name, section] : reader.GetSections()) {
    std::printf("[%s]\n", name.c_str());
    for (const auto& [key, value] : section) {
      std::printf("%s=%s\n", key.c_str(), value.c_str());
      ++keys;
    }
  }
  // Kept off standard output so that a redirected dump holds just sections and keys. Two sections
  // with three and two keys give seven lines there and "2 sections, 5 keys" here.
  std::fprintf(stderr, "%d sections, %d keys\n", reader.GetSections().Count(), keys);
  return 0;
}
