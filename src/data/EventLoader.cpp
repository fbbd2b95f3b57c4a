#include "data/EventLoader.h"

#include "data/KeyReader.h"
#include "data/SectionReader.h"

namespace data::Loader {

RandomEvent EventLoader::LoadRandomEvent() {
  struct Setting {
    const char* key;
    int RandomEvent::*field;
  };
  static constexpr Setting kSettings[] = {
      {"OPEN", &RandomEvent::Open},
      {"OPEN_B", &RandomEvent::Open_B},
      {"PROBABILITY", &RandomEvent::Probability},
      {"PROBABILITY_A", &RandomEvent::Probability_A},
      {"PROBABILITY_B", &RandomEvent::Probability_B},
      {"TIME", &RandomEvent::Time},
      {"TIME_A", &RandomEvent::Time_A},
      {"RESTORE", &RandomEvent::Restore},
  };
  RandomEvent settings;
  SectionReader reader;
  reader.Open("INI/RANDOMEVENT");
  if (reader.HasSection("SYSTEM")) {
    KeyReader keys = reader.Keys("SYSTEM");
    for (const Setting& s : kSettings) settings.*s.field = keys.Int(s.key);
  }
  reader.Close();
  return settings;
}

}  // namespace data::Loader
