#include "data/ModFile.h"

#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "data/Text.h"
#include "engine/Files.h"
#include "engine/NumberText.h"
#include "engine/Xml.h"

namespace data {
namespace {

// A fault of one element; Parse turns it into the failure message.
class ModFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the attributes of one element; every fault names the element by kind, position and name.
class ElementReader {
 public:
  ElementReader(pugi::xml_node node, int position) : node_(node), position_(position) {
    name_ = node_.attribute("Name").as_string();
  }

  // A missing attribute reads as "".
  std::string Text(const char* attribute) const { return node_.attribute(attribute).as_string(); }

  int Int(const char* attribute) const {
    if (!node_.attribute(attribute)) Fail(std::string("the number attribute ") + attribute + " is missing");
    std::string value = Text(attribute);
    std::optional<int> n = engine::ParseInt(value);
    if (!n) Fail(std::string("attribute ") + attribute + " \"" + value + "\" is not an integer");
    return *n;
  }

  std::vector<int> List(const char* attribute) const {
    std::string value = Text(attribute);
    std::optional<std::vector<int>> list = ModFile::StringToList(value);
    if (!list) Fail(std::string("attribute ") + attribute + " \"" + value + "\" is not a list of numbers");
    return std::move(*list);
  }

  // Lists of texts are split at ","; an empty attribute gives one empty entry.
  std::vector<std::string> Texts(const char* attribute) const { return data::Text::Split(Text(attribute), ","); }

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

InfoBean::King ReadKing(const ElementReader& e) {
  InfoBean::King king;
  king.Name = e.Text("Name");
  if (!ModFile::IsPlainName(king.Name)) e.Fail("the ruler's name is empty or holds \",\"");
  king.FlagNum = e.Int("FlagNum");
  king.Select = e.Int("Select");
  king.Type = e.Int("Type");
  return king;
}

ModCityInfo ReadCity(const ElementReader& e) {
  ModCityInfo city;
  city.Sequence = e.Int("Sequence");
  city.Name = e.Text("Name");
  city.King = e.Text("King");
  city.Major = e.Text("Major");
  city.Wise = e.Text("Wise");
  return city;
}

InfoBean::General ReadGeneral(const ElementReader& e) {
  InfoBean::General g;
  g.IsMod = true;
  g.Name = e.Text("Name");
  if (!ModFile::IsPlainName(g.Name)) e.Fail("the general's name is empty or holds \",\"");
  g.Face = e.Text("Face");
  if (!ModFile::IsPlainFileName(g.Face)) e.Fail("the portrait name \"" + g.Face + "\" is not a plain file name");
  g.BaseSTR = e.Int("BaseSTR");
  g.BaseINT = e.Int("BaseINT");
  g.HPMax = g.HP = e.Int("HPMax");
  g.MPMax = g.MP = e.Int("MPMax");
  g.Loyal = e.Int("Loyal");
  g.Spirit = e.Int("Spirit");
  g.Pos = e.Texts("Pos");
  g.Status = e.Text("Status");
  g.EXP = e.Int("EXP");
  g.City = e.Text("City");
  g.Weapon = e.Text("Weapon");
  g.Horse = e.Text("Horse");
  g.Thing = e.Text("Thing");
  g.BattleArray = e.Texts("BattleArray");
  g.UseBattleArray = e.Text("UseBattleArray");
  g.Force = e.Texts("Force");
  g.UseForce = e.Text("UseForce");
  g.LoyalKing = e.Text("LoyalKing");
  g.Blood = e.Text("Blood");
  g.Constancy = e.Int("Constancy");
  g.Type = e.Int("Type");
  g.Flags = e.Int("Flags");
  for (int i = 1; i <= 8; ++i) {
    g.SkillSlot(i) = e.List(("Skill" + std::to_string(i)).c_str());
    g.WiseSkillSlot(i) = e.List(("WiseSkill" + std::to_string(i)).c_str());
  }
  g.Drop = e.Int("Drop");
  g.Captured = e.Int("Captured");
  g.NameNum = e.Int("NameNum");
  g.Sex = e.Int("Sex");
  g.Children = e.Int("Children");
  g.Probability = e.Int("Probability");
  for (int i = 1; i <= 3; ++i) g.HidePropertiesSlot(i) = e.List(("HideProperties" + std::to_string(i)).c_str());
  g.PassiveSkill = e.Int("PassiveSkill");
  g.PassiveSkillNum = e.Int("PassiveSkillNum");
  g.Class = e.Int("Class");
  g.Boss = e.Int("Boss");
  g.Biography = e.Text("Biography");
  // "0" stands for no lines at all; anything else, a missing attribute included, is a list.
  if (e.Text("Lines") != "0") g.Lines = e.List("Lines");
  g.MsLines = e.Int("MsLines");
  g.PosTime = e.Int("PosTime");
  return g;
}

}  // namespace

engine::Result<ModDocument> ModFile::Parse(std::string_view text) {
  engine::Result<pugi::xml_document> xml = engine::Xml::Parse(text);
  if (!xml) return engine::Result<ModDocument>::Fail(xml.Error());
  pugi::xml_node root = xml->document_element();
  if (std::string_view(root.name()) != "Mod")
    return engine::Result<ModDocument>::Fail("the root element is <" + std::string(root.name()) + ">, not <Mod>");

  ModDocument doc;
  try {
    int kings = 0, cities = 0, generals = 0;
    std::unordered_set<std::string> kingNames, generalNames;
    for (pugi::xml_node node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      std::string_view kind = node.name();
      if (kind == "KingInfo") {
        ElementReader e(node, ++kings);
        doc.kings.push_back(ReadKing(e));
        if (!kingNames.insert(doc.kings.back().Name).second) e.Fail("a second ruler of that name");
      } else if (kind == "CityInfo") {
        doc.cities.push_back(ReadCity(ElementReader(node, ++cities)));
      } else if (kind == "GeneralInfo") {
        ElementReader e(node, ++generals);
        doc.generals.push_back(ReadGeneral(e));
        if (!generalNames.insert(doc.generals.back().Name).second) e.Fail("a second general of that name");
      }
    }
  } catch (const ModFault& fault) {
    return engine::Result<ModDocument>::Fail(fault.what());
  }
  return doc;
}

engine::Result<ModDocument> ModFile::Load(const std::string& path) {
  std::optional<std::string> text = engine::Files::ReadText(path);
  if (!text) return engine::Result<ModDocument>::Fail("the file cannot be read");
  return Parse(*text);
}

std::optional<std::vector<int>> ModFile::StringToList(std::string_view text) {
  if (text.empty()) return std::vector<int>{-1, -1};
  std::string bare = data::Text::RemoveAll(data::Text::RemoveAll(text, "("), ")");
  std::vector<int> out;
  for (const std::string& part : data::Text::Split(bare, ",")) {
    std::optional<double> number = engine::ParseDouble(part);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    double whole = std::trunc(*number);
    if (whole < -2147483648.0 || whole > 2147483647.0) return std::nullopt;
    out.push_back(static_cast<int>(whole));
  }
  return out;
}

bool ModFile::IsPlainName(std::string_view name) {
  if (name.empty() || name.find(',') != std::string_view::npos) return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

bool ModFile::IsPlainFileName(std::string_view name) {
  return IsPlainName(name) && name.find_first_of("/\\:") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace data
