/*
 * Fills one slot row from its save file and passes a click on it to the handler. SetRecord sorts
 * the slot into empty, damaged or filled, reading just the few attributes the row shows through
 * ReadSaveInfo, and sets isRecord, which OnPointerClick later obeys. The text helpers skip a
 * handle that leads to no text, so a row with some texts missing still works.
 */
#include "saves/RecordItem.h"

#include <set>

#include "campaign/Controller.h"
#include "engine/Files.h"
#include "engine/NumberText.h"
#include "engine/XmlStreamReader.h"
#include "saves/Record.h"

namespace saves {
namespace {

void Show(engine::Handle<engine::ui::Text>& text, bool on) {
  if (engine::ui::Text* t = text.Get()) t->GetObject().SetActive(on);
}

void Write(engine::Handle<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

const std::vector<std::string>& RecordItem::PreviewKeys() {
  static const std::vector<std::string> keys{"King", "City", "General", "Difficulty", "Year", "Month"};
  return keys;
}

std::map<std::string, std::string> RecordItem::ReadSaveInfo(std::string_view xmlContent,
                                                            const std::vector<std::string>& keys) {
  std::map<std::string, std::string> found;
  // The set counts a repeated key once. For "King", "King", "City" two values are wanted; a count
  // of three could never be reached, and the read would run to the end.
  const size_t wanted = std::set<std::string>(keys.begin(), keys.end()).size();
  if (wanted == 0) return found;
  engine::XmlStreamReader reader;
  reader.Read(xmlContent, [&](std::string_view name, const engine::XmlStreamReader::Attributes& attributes) {
    if (name != "MainInfo" && name != "TimeSystem") return;
    for (const std::string& key : keys) {
      // A key that already has its value is passed over, so a later element cannot replace it.
      if (found.contains(key)) continue;
      for (const auto& attribute : attributes)
        if (attribute.name == key) {
          found.emplace(key, std::string(attribute.value));
          break;
        }
    }
    if (found.size() == wanted) reader.Stop();
  });
  return found;
}

void RecordItem::ShowFilled(bool filled, const char* flag) {
  Show(title1Tmp, filled);
  Show(title2Tmp, filled);
  Show(title3Tmp, filled);
  Show(flagTmp, !filled);
  Write(flagTmp, flag ? flag : "");
  // Clears what an earlier fill may have left, or the old slot's values would stay beside the
  // label.
  if (!filled)
    for (auto* text : {&nameTmp, &cityTmp, &generalTmp, &timeTmp, &difficultyTmp}) Write(*text, "");
}

void RecordItem::SetRecord(int index, bool isSave) {
  // Set before anything else because SlotColor, used at the end, depends on it.
  idx = index;
  isDamaged = false;
  const std::string path = Record::Instance().GetRecordPath(index);
  if (!engine::Files::FileExists(path)) {
    isRecord = false;
    ShowFilled(false, kEmptyLabel);
  } else {
    // A slot whose preview cannot be read, or holds a value the screens cannot show, is damaged; the rest of
    // the rows are filled all the same.
    std::map<std::string, std::string> info;
    // A failed read leaves info empty, and the size test below then marks the slot as damaged.
    if (engine::Result<std::string> xml = Record::LoadXml(path)) info = ReadSaveInfo(*xml, PreviewKeys());
    const campaign::Controller& controller = campaign::Controller::Instance();
    bool sound = info.size() == PreviewKeys().size();
    // The test of sound comes first, so info is indexed only when every key is present and no
    // empty entry is added.
    for (const char* number : {"City", "General", "Difficulty", "Year", "Month"})
      sound = sound && engine::ParseInt(info[number]).has_value();
    const int difficulty = sound ? *engine::ParseInt(info["Difficulty"]) : -1;
    // Difficulty is used as an index into difficultyStr below, so a value outside that list makes
    // the slot damaged.
    sound = sound && difficulty >= 0 && difficulty < static_cast<int>(controller.difficultyStr.size());
    if (sound) {
      isRecord = true;
      ShowFilled(true, nullptr);
      Write(nameTmp, campaign::Controller::AddTextLength(info["King"]));
      Write(cityTmp, campaign::Controller::AddNumberLength(info["City"]));
      Write(generalTmp, campaign::Controller::AddNumberLength(info["General"]));
      Write(difficultyTmp, controller.difficultyStr[static_cast<size_t>(difficulty)]);
      Write(timeTmp, info["Year"] + "年" + info["Month"] + "月");
    } else {
      isRecord = false;
      isDamaged = true;
      ShowFilled(false, kDamagedLabel);
    }
  }
  SetColor(SlotColor());
  // Comes last because it overrides the result of the branches above.
  if (isSave) isRecord = true;
}

void RecordItem::SetColor(engine::Color color) {
  for (auto* text :
       {&nameTmp, &title1Tmp, &cityTmp, &title2Tmp, &generalTmp, &title3Tmp, &timeTmp, &difficultyTmp, &flagTmp})
    if (engine::ui::Text* t = text->Get()) t->SetColor(color);
}

void RecordItem::OnPointerClick(engine::ui::PointerEvent& e) {
  // An empty handler is tested too, since calling an empty std::function throws.
  if (e.button != engine::ui::PointerButton::Primary || !isRecord || !handle) return;
  handle(idx);
}

}  // namespace saves
