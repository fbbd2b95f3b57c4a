/*
 * Fills a new settings record from the SYSTEM section through one key table, or returns it with
 * its built-in values when that section is absent.
 */
#include "data/EventLoader.h"

#include "data/FieldTable.h"
#include "data/KeyReader.h"
#include "data/SectionReader.h"

namespace data::Loader {

RandomEvent EventLoader::LoadRandomEvent() {
  // Static, so the rows and their callables are built on the first call and reused by later ones.
  static const FieldTable<RandomEvent> kSettings = {
      {"OPEN", field::Int(&RandomEvent::Open)},
      {"OPEN_B", field::Int(&RandomEvent::Open_B)},
      {"PROBABILITY", field::Int(&RandomEvent::Probability)},
      {"PROBABILITY_A", field::Int(&RandomEvent::Probability_A)},
      {"PROBABILITY_B", field::Int(&RandomEvent::Probability_B)},
      {"TIME", field::Int(&RandomEvent::Time)},
      {"TIME_A", field::Int(&RandomEvent::Time_A)},
      {"RESTORE", field::Int(&RandomEvent::Restore)},
  };
  RandomEvent settings;
  SectionReader reader;
  reader.Open("INI/RANDOMEVENT");
  if (reader.HasSection("SYSTEM")) ReadFields(settings, reader.Keys("SYSTEM"), kSettings);
  reader.Close();
  return settings;
}

}  // namespace data::Loader
