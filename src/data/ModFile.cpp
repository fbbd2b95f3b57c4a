/*
 * Turns the XML text of a mod file into a ModDocument, or into a failure message that says what is
 * wrong. Load fetches the text and hands it to Parse, which tests size, document type, root,
 * element caps and encoding before it reads a record. Each known element is then wrapped in an
 * ElementReader, from which the field tables draw their values. A fault found there is thrown as
 * ModFault and caught in one place in Parse, so a partly read document never reaches the caller.
 */
#include "data/ModFile.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "data/FieldTable.h"
#include "data/GeneralFields.h"
#include "data/Text.h"
#include "engine/Files.h"
#include "engine/NumberText.h"
#include "engine/Utf8.h"
#include "engine/Xml.h"

namespace data {
namespace {

// A fault of one element; Parse turns it into the failure message.
class ModFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the attributes of one element; every fault names the element by kind, position and name.
class ElementReader final : public GeneralAttrs {
 public:
  // The node is only a handle into the parsed document, so a reader must not outlive the
  // xml_document that Parse holds. The position counts from 1 among the elements of the same kind.
  ElementReader(pugi::xml_node node, int position) : node_(node), position_(position) {
    name_ = node_.attribute("Name").as_string();
  }

  // True for an attribute that is present but empty; only an absent one gives false.
  bool Has(const char* attribute) const override { return static_cast<bool>(node_.attribute(attribute)); }
  // These overrides serve the GeneralAttrs interface and forward to the std::string forms below.
  // The explicit conversion picks the other overload; without it each would call itself.
  std::string Text(const char* attribute) const override { return Text(std::string(attribute)); }
  int Int(const char* attribute) const override { return Int(std::string(attribute)); }
  std::vector<int> IntList(const char* attribute) const override { return IntList(std::string(attribute)); }

  // A missing attribute reads as "".
  std::string Text(const std::string& attribute) const { return node_.attribute(attribute.c_str()).as_string(); }

  // Absence is tested first because Text gives "" for a missing and for an empty attribute alike,
  // and the message should tell the two apart.
  int Int(const std::string& attribute) const {
    if (!node_.attribute(attribute.c_str())) Fail("the number attribute " + attribute + " is missing");
    std::string value = Text(attribute);
    std::optional<int> n = engine::ParseInt(value);
    if (!n) Fail("attribute " + attribute + " \"" + value + "\" is not an integer");
    return *n;
  }

  // A list as ModFile::StringToList reads it.
  std::vector<int> IntList(const std::string& attribute) const {
    // A missing attribute arrives here as "" and so gives [-1, -1] rather than a fault.
    std::string value = Text(attribute);
    std::optional<std::vector<int>> list = ModFile::StringToList(value);
    if (!list) Fail("attribute " + attribute + " \"" + value + "\" is not a list of numbers");
    return std::move(*list);
  }

  // Gives messages such as: GeneralInfo #3 "Name": the number attribute HPMax is missing. Since it
  // never returns, Int and IntList may dereference their optional right after the test.
  [[noreturn]] void Fail(const std::string& problem) const {
    std::string where = std::string(node_.name()) + " #" + std::to_string(position_);
    if (!name_.empty()) where += " \"" + name_ + "\"";
    throw ModFault(where + ": " + problem);
  }

 private:
  pugi::xml_node node_;
  int position_;
  std::string name_;
};

// The same table type as the INI loaders use, with an ElementReader as the source of the values.
template <class Record>
using ElementFields = FieldTable<Record, ElementReader>;

// A ruler's or general's name. Names stand in the game's name lists and name portrait files, so each must
// be a plain file name (see ModFile::IsPlainFileName).
template <class Record>
auto PlainName(const char* whose) {
  // IsPlainFileName repeats the IsPlainName test; the separate call before it only gives those
  // names a message of their own. The lambda keeps the pointer, not a copy, so the caller must
  // pass a string literal or other lasting text.
  return [whose](Record& record, const ElementReader& e, const std::string& key) {
    record.Name = e.Text(key);
    if (!ModFile::IsPlainName(record.Name)) e.Fail(std::string(whose) + " name is empty or holds \",\"");
    if (!ModFile::IsPlainFileName(record.Name))
      e.Fail(std::string(whose) + " name \"" + record.Name + "\" is not a plain file name");
  };
}

const ElementFields<InfoBean::King> kKingFields = {
    {"Name", PlainName<InfoBean::King>("the ruler's")},
    {"FlagNum", field::Int(&InfoBean::King::FlagNum)},
    {"Select", field::Int(&InfoBean::King::Select)},
    {"Type", field::Int(&InfoBean::King::Type)},
};

const ElementFields<ModCityInfo> kCityFields = {
    {"Sequence", field::Int(&ModCityInfo::Sequence)},
    {"Name", field::Text(&ModCityInfo::Name)},
    {"King", field::Text(&ModCityInfo::King)},
    {"Major", field::Text(&ModCityInfo::Major)},
    {"Wise", field::Text(&ModCityInfo::Wise)},
};

// What the editor wrote of the city when it made the file; the game has the city from the scenario.
const ElementFields<ModCityInfo> kEditorCityFields = {
    {"Type", field::Int(&ModCityInfo::Type)},
    {"Population", field::Int(&ModCityInfo::Population)},
    {"Defense", field::Int(&ModCityInfo::Defense)},
    {"Money", field::Int(&ModCityInfo::Money)},
};

// What the mod file checks beyond a general's attribute rows (data/GeneralFields.h), and the values its
// numbers also set: every number is mandatory, texts and lists may be missing, and a new general starts
// with full health and mana.
void AfterGeneralField(InfoBean::General& g, const ElementReader& e, std::string_view name) {
  // Runs right after the row of that name was read, so the member it tests or copies is already
  // filled. The name goes through PlainName here because the shared attribute rows serve other
  // files too.
  if (name == "Name") {
    PlainName<InfoBean::General>("the general's")(g, e, "Name");
  } else if (name == "Face") {
    // IsPlainFileName refuses "", so an empty portrait name fails as well.
    if (!ModFile::IsPlainFileName(g.Face)) e.Fail("the portrait name \"" + g.Face + "\" is not a plain file name");
  } else if (name == "HPMax") {
    g.HP = g.HPMax;
  } else if (name == "MPMax") {
    g.MP = g.MPMax;
  }
}

InfoBean::General ReadGeneral(const ElementReader& e, ModReader reader) {
  InfoBean::General g;
  g.IsMod = true;
  // The editor's own number of the general; the game numbers mod generals after the scenario's.
  if (reader == ModReader::Editor) g.Sequence = e.Int("Sequence");
  // The rows are shared between kinds of files, and those not marked for mods are passed over.
  // Each value is checked before the next row is read, so the first bad attribute in row order is
  // the one reported.
  for (const GeneralField& row : GeneralFields()) {
    if (!row.In(GeneralFile::Mod)) continue;
    row.read(g, e, row.name);
    AfterGeneralField(g, e, row.name);
  }
  return g;
}

ModCityInfo ReadCity(const ElementReader& e, ModReader reader) {
  ModCityInfo city = ReadRecord(e, kCityFields);
  if (reader == ModReader::Editor) ReadFields(city, e, kEditorCityFields);
  return city;
}

// The first element kind of the root with more elements than its cap, or "".
std::string OverCap(pugi::xml_node root) {
  struct Cap {
    const char* kind;
    int most;
  };
  static constexpr Cap kCaps[] = {{"KingInfo", ModFile::kMaxRulers},
                                  {"CityInfo", ModFile::kMaxCities},
                                  {"GeneralInfo", ModFile::kMaxGenerals}};
  // Kinds are tested in table order, so a document over two caps is reported for the earlier one.
  for (const Cap& cap : kCaps) {
    int count = 0;
    for (pugi::xml_node node : root.children(cap.kind)) {
      (void)node;
      // The cap itself is allowed: with 100 rulers at most, the 101st KingInfo fails and ends the
      // count at once.
      if (++count > cap.most)
        return "more than " + std::to_string(cap.most) + " " + cap.kind + " elements, which no mod may hold";
    }
  }
  return "";
}

// The first attribute of a root's element that is not UTF-8, with its place, or "".
std::string NotUtf8(pugi::xml_node root) {
  // Counted per element name, so the place agrees with the one ElementReader gives: the second
  // CityInfo is #2 whatever stands between the two.
  std::unordered_map<std::string, int> positions;
  for (pugi::xml_node node : root.children()) {
    // Comments and loose text are children of the root too, but have no place among the elements.
    if (node.type() != pugi::node_element) continue;
    const int position = ++positions[node.name()];
    // Elements and attributes that Parse later ignores are tested as well. The names pass through
    // Sanitize because they go into the message.
    for (pugi::xml_attribute attribute : node.attributes())
      if (!engine::Utf8::IsValid(attribute.value()))
        return engine::Utf8::Sanitize(node.name()) + " #" + std::to_string(position) + ": the attribute " +
               engine::Utf8::Sanitize(attribute.name()) + " is not UTF-8 text";
  }
  return "";
}

}  // namespace

engine::Result<ModDocument> ModFile::Parse(std::string_view text, ModReader reader) {
  using R = engine::Result<ModDocument>;
  // Tested before any parsing. A text of exactly 2097152 bytes still passes.
  if (text.size() > kMaxFileSize) return R::Fail("the file is larger than 2 MiB, which no mod is");
  // A document type could declare entities; the editor never writes one.
  if (text.find("<!DOCTYPE") != std::string_view::npos)
    return R::Fail("the document declares a document type, which a mod file never does");
  engine::Result<pugi::xml_document> xml = engine::Xml::Parse(text);
  if (!xml) return R::Fail(xml.Error());
  pugi::xml_node root = xml->document_element();
  // A null root node has the name "", so it fails this test too.
  if (std::string_view(root.name()) != "Mod")
    return R::Fail("the root element is <" + engine::Utf8::Sanitize(root.name()) + ">, not <Mod>");
  // Both scans look over the whole root before the first record is made, so these faults are
  // reported ahead of any fault in a single element.
  if (std::string fault = OverCap(root); !fault.empty()) return R::Fail(fault);
  if (std::string fault = NotUtf8(root); !fault.empty()) return R::Fail(fault);

  ModDocument doc;
  try {
    // One counter per kind; they supply the positions in the fault messages.
    int kings = 0, cities = 0, generals = 0;
    std::unordered_set<std::string> kingNames, generalNames;
    for (pugi::xml_node node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      std::string_view kind = node.name();
      if (kind == "KingInfo") {
        ElementReader e(node, ++kings);
        doc.kings.push_back(ReadRecord(e, kKingFields));
        // The insert reports false when the name is already held, and the fault then points at the
        // second element. Rulers and generals have separate sets, so a ruler and a general may
        // share a name.
        if (!kingNames.insert(doc.kings.back().Name).second) e.Fail("a second ruler of that name");
      } else if (kind == "CityInfo") {
        doc.cities.push_back(ReadCity(ElementReader(node, ++cities), reader));
      } else if (kind == "GeneralInfo") {
        ElementReader e(node, ++generals);
        doc.generals.push_back(ReadGeneral(e, reader));
        if (!generalNames.insert(doc.generals.back().Name).second) e.Fail("a second general of that name");
      }
    }
  } catch (const ModFault& fault) {
    // The partly filled document is local and is dropped here.
    return engine::Result<ModDocument>::Fail(fault.what());
  }
  return doc;
}

engine::Result<ModDocument> ModFile::Load(const std::string& path, ModReader reader) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // Asking for the size first keeps an oversized file from being read into memory. When the size
  // cannot be had, reading goes on, and Parse tests the length of the text again.
  if (!ec && size > kMaxFileSize) return engine::Result<ModDocument>::Fail("the file is larger than 2 MiB, which no mod is");
  std::optional<std::string> text = engine::Files::ReadText(path);
  if (!text) return engine::Result<ModDocument>::Fail("the file cannot be read");
  return Parse(*text, reader);
}

// For example "(3,4.9,-2)" loses its brackets, splits into three parts and gives [3, 4, -2].
std::optional<std::vector<int>> ModFile::StringToList(std::string_view text) {
  if (text.empty()) return std::vector<int>{-1, -1};
  // Brackets go wherever they stand; they are not matched in pairs.
  std::string bare = data::Text::RemoveAll(data::Text::RemoveAll(text, "("), ")");
  std::vector<int> out;
  for (const std::string& part : data::Text::Split(bare, ",")) {
    std::optional<double> number = engine::ParseDouble(part);
    // The finite test must come before the range test: every comparison with NaN is false, so NaN
    // would pass the range test and reach the cast.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    double whole = std::trunc(*number);
    // Converting a double outside the int range is undefined, hence the test before the cast. It
    // looks at the truncated value, so 2147483647.9 is accepted as 2147483647.
    if (whole < -2147483648.0 || whole > 2147483647.0) return std::nullopt;
    out.push_back(static_cast<int>(whole));
  }
  return out;
}

bool ModFile::IsPlainName(std::string_view name) {
  if (name.empty() || name.find(',') != std::string_view::npos) return false;
  for (char c : name) {
    // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would count as
    // control characters without this cast.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool ModFile::IsPlainFileName(std::string_view name) {
  // IsPlainName must stand first: it refuses the empty name, for which front() and back() are
  // undefined. The ".." test covers the middle as well, so "a..b" is refused.
  return IsPlainName(name) && name.find_first_of("/\\:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.front() != '.' && name.back() != '.';
}

}  // namespace data
