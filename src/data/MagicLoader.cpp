#include "data/MagicLoader.h"

#include <string>

#include "data/Info.h"
#include "data/KeyReader.h"
#include "data/SectionReader.h"
#include "data/Text.h"

namespace data::Loader {
namespace {

InfoBean::Magic ReadMagic(const KeyReader& keys, int number) {
  InfoBean::Magic magic;
  magic.Sequence = number;
  magic.Name = keys.Text("NAME");
  magic.MP = keys.Int("MP");
  magic.Power = keys.Int("POWER");
  magic.Attack = keys.Int("ATTACK");
  magic.Script = keys.Int("SCRIPT");
  magic.Attrib = keys.Text("ATTRIB");
  magic.Title = keys.Text("TITLE");
  magic.Note = keys.Text("NOTE");
  magic.Active = keys.Text("ACTIVE");
  return magic;
}

// Stratagem keys are mixed in case, as the file writes them.
InfoBean::Wise ReadWise(const KeyReader& keys, int number) {
  InfoBean::Wise wise;
  wise.Sequence = number;
  wise.Execute = keys.Int("Execute");
  wise.WiseLevel = keys.Int("WiseLevel");
  wise.Name = keys.Text("NAME");
  wise.Attrib = keys.Int("ATTRIB");
  wise.Rate = keys.Int("Rate");
  wise.Active = keys.Int("ACTIVE");
  return wise;
}

InfoBean::MagicCB ReadCombo(const KeyReader& keys, int number) {
  InfoBean::MagicCB combo;
  combo.Sequence = number;
  combo.Num1 = keys.IntOr("Num1", -1);
  combo.Num2 = keys.IntOr("Num2", -1);
  combo.Num3 = keys.IntOr("Num3", -1);
  combo.Num4 = keys.IntOr("Num4", -1);
  return combo;
}

}  // namespace

void MagicLoader::LoadMagic() {
  Info& info = Info::Instance();
  SectionReader reader;
  reader.Open("INI/MAGIC");
  int skill = 1;
  int stratagem = 1;
  for (const auto& [name, entries] : reader.GetSections()) {
    KeyReader keys(reader.Source(), name, entries);
    if (Text::Contains(name, "MAGIC")) info.SetMagicInfo(ReadMagic(keys, skill++));
    if (Text::Contains(name, "WISE")) info.SetWiseInfo(ReadWise(keys, stratagem++));
  }
  reader.Close();
  LoadMagicCB();
}

void MagicLoader::LoadMagicCB() {
  Info& info = Info::Instance();
  if (info.MagicCBs().Loaded()) return;
  SectionReader reader;
  reader.Open("INI/MAGIC_CB");
  int combo = 1;
  for (const auto& [name, entries] : reader.GetSections()) {
    if (!Text::Contains(name, "MAGIC")) continue;
    info.SetMagicCBInfo(ReadCombo(KeyReader(reader.Source(), name, entries), combo++));
  }
  reader.Close();
}

}  // namespace data::Loader
