// ini_dump FILE: prints the sections and keys of a data file as the game's reader sees them, with the
// repeated section and key names numbered, and the duplicates and stray lines it drops left out.
#include <cstdio>
#include <string>

#include "data/SectionReader.h"
#include "engine/Files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ini_dump FILE\n");
    return 2;
  }
  std::optional<std::string> text = engine::Files::ReadText(argv[1]);
  if (!text) {
    std::fprintf(stderr, "ini_dump: cannot read %s\n", argv[1]);
    return 1;
  }
  data::SectionReader reader;
  reader.Open(data::TextAsset{argv[1], std::move(*text)});
  int keys = 0;
  for (const auto& [name, section] : reader.GetSections()) {
    std::printf("[%s]\n", name.c_str());
    for (const auto& [key, value] : section) {
      std::printf("%s=%s\n", key.c_str(), value.c_str());
      ++keys;
    }
  }
  std::fprintf(stderr, "%d sections, %d keys\n", reader.GetSections().Count(), keys);
  return 0;
}
