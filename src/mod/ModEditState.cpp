/*
 * Holds what the player is editing and turns it into changes of a scenario's XML mod file and
 * portrait pictures. LoadMod fills the lists with a copy of the file; the current general is
 * either a row of that copy or the separate fresh record, so refilling the list must also drop a
 * pointer into it. A save or delete does not write the lists back: it parses the file again,
 * changes the nodes concerned, saves, and then adjusts the portraits. The scenario has to be
 * prepared and picked first, then a general selected or created, before a save can run.
 */
#include "mod/ModEditState.h"

#include <pugixml.hpp>

#include <utility>

#include "campaign/Controller.h"
#include "data/ForceLoader.h"
#include "data/FormationLoader.h"
#include "data/GeneralFields.h"
#include "data/Info.h"
#include "data/MagicLoader.h"
#include "data/ModFile.h"
#include "data/ModPaths.h"
#include "data/MorvuLoader.h"
#include "data/Text.h"
#include "data/TimeLoader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/Xml.h"
#include "ui/assets/Bundle.h"

namespace ModScene {
namespace {

using General = data::InfoBean::General;

constexpr const char* kNotSet = "未设置";

// An attribute that exists is changed in place and a new one goes to the end, so the order of
// first writing becomes the order in the file.
void Set(pugi::xml_node node, const char* name, const std::string& value) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) a = node.append_attribute(name);
  a.set_value(value.c_str());
}
void Set(pugi::xml_node node, const char* name, int value) { Set(node, name, std::to_string(value)); }

// The three holders change together; an empty name frees the city.
void SetHolder(pugi::xml_node city, const std::string& name) {
  Set(city, "King", name);
  Set(city, "Major", name);
  Set(city, "Wise", name);
}

void AppendKing(pugi::xml_node root, const std::string& name) {
  pugi::xml_node king = root.append_child("KingInfo");
  Set(king, "Name", name);
  Set(king, "FlagNum", 9999);
  Set(king, "Select", 8);
  Set(king, "Type", 0);
}

// Without a match the result is a null node, which tests as false; callers check it before setting
// holders.
pugi::xml_node FirstCityNamed(pugi::xml_node root, const std::string& name) {
  for (pugi::xml_node n : root.children("CityInfo"))
    if (name == n.attribute("Name").as_string()) return n;
  return {};
}

// The attributes after Sequence, in the order of the file format.
void WriteGeneral(pugi::xml_node node, const General& g, int posTime) {
  // The file keeps the length of the name and the scenario's year, whatever the record holds.
  General written = g;
  // Set on a copy, so the edited record keeps its own values. The length counts UTF-16 units: 未设置
  // gives 3, not its 9 UTF-8 bytes.
  written.NameNum = static_cast<int>(engine::Utf8::Utf16Length(g.Name));
  written.PosTime = posTime;
  for (const data::GeneralField& row : data::GeneralFields())
    if (row.In(data::GeneralFile::Mod)) Set(node, row.name, row.write(written));
}

// The file parsed for a command: it must be a mod the reader takes, and every child of the root an element.
struct OpenedFile {
  pugi::xml_document doc;
  std::string error;
};

// Reads the file twice: the mod reader only decides whether it is acceptable, and the plain XML
// tree is what the commands then edit. On failure the error is set and the document is empty.
OpenedFile Open(const std::string& path) {
  OpenedFile out;
  engine::Result<data::ModDocument> checked = data::ModFile::Load(path, data::ModReader::Editor);
  if (!checked) {
    out.error = checked.Error();
    return out;
  }
  engine::Result<pugi::xml_document> xml = engine::Xml::LoadFile(path);
  if (!xml) {
    out.error = xml.Error();
    return out;
  }
  // An xml_document cannot be copied by assignment, so reset clones the tree into the result.
  out.doc.reset(*xml);
  for (pugi::xml_node n : out.doc.document_element().children())
    if (n.type() != pugi::node_element) {
      out.error = "the root holds something other than elements";
      out.doc.reset();
      return out;
    }
  return out;
}

// An index outside the list of years gives 0 instead of reading past its end.
int PosTimeOf(int scenario) {
  const auto& years = campaign::Controller::Instance().timeYear();
  return scenario >= 0 && scenario < static_cast<int>(years.size()) ? years[static_cast<size_t>(scenario)] : 0;
}

}  // namespace

EditState& EditState::Instance() {
  static EditState state;
  return state;
}

// A bad index leaves the earlier selection as it was. The pointer goes straight into the vector,
// so edits change the row itself, and it holds only until generalList is refilled.
void EditState::SelectGeneral(int idx) {
  if (idx < 0 || idx >= static_cast<int>(generalList.size())) return;
  currentSelect = idx;
  current_ = &generalList[static_cast<size_t>(idx)];
}

void EditState::ClearGeneral() {
  current_ = nullptr;
  fresh_.reset();
}

void EditState::PickScenario(int scenario) {
  currentSelect = -1;
  currentType = 0;
  faceChange = false;
  facePicture.reset();
  ClearGeneral();
  OpenList(scenario);
}

void EditState::OpenList(int scenario) {
  // Must come before LoadMod, which derives the file path from it.
  time = scenario;
  LoadMod();
  faceChange = false;
}

std::string EditState::ModFilePath() const { return data::ModPaths::ModFile(time); }
// Portrait folders are numbered from 1 while the scenario index starts at 0: index 0 uses folder
// 1.
std::string EditState::FaceFolder() const { return data::ModPaths::GetModFacePath(time + 1); }

// An empty result means there is no usable path, and callers test for it. Folder and name are
// joined without a separator, so the folder must already end in one.
std::string EditState::FacePath(const std::string& name) const {
  std::string folder = FaceFolder();
  if (folder.empty() || !data::ModFile::IsPlainFileName(name)) return {};
  return folder + name + ".png";
}

// For example, "a,b,c" gives "b", and an entry without a comma gives an empty title.
std::string EditState::TitleOf(const std::string& entry) {
  std::vector<std::string> fields = data::Text::Split(entry, ",");
  return fields.size() >= 2 ? fields[1] : std::string();
}

std::string EditState::RefusedMessage(const std::string& reason) { return "模组文件无法读取：" + reason; }

void EditState::LoadMod() {
  generalList.clear();
  kingList.clear();
  cityList.clear();
  // Cleared before the early return below, so a missing file counts as an empty mod and not as a
  // refused one.
  loadError.clear();
  // The old rows are gone: a current general taken from them goes with them.
  if (current_ && current_ != fresh_.get()) current_ = nullptr;
  // A row number from the old list could name a different general in the new one.
  if (currentSelect != -1) currentSelect = -1;
  std::string folder = data::ModPaths::GetModPath();
  std::string path = ModFilePath();
  if (folder.empty() || !engine::Files::FolderExists(folder) || !engine::Files::FileExists(path)) return;
  engine::Result<data::ModDocument> doc = data::ModFile::Load(path, data::ModReader::Editor);
  if (!doc) {
    // A non-empty loadError is what makes the save and delete commands refuse to run.
    loadError = doc.Error();
    engine::Log::Warning("mod file " + path + " cannot be edited: " + loadError);
    return;
  }
  // Cities are converted field by field; members of City not named here keep their defaults.
  for (const data::ModCityInfo& c : doc->cities) {
    City city;
    city.Sequence = c.Sequence;
    city.Name = c.Name;
    city.King = c.King;
    city.Major = c.Major;
    city.Wise = c.Wise;
    city.Type = c.Type;
    city.Population = c.Population;
    city.Defense = c.Defense;
    city.Money = c.Money;
    cityList.push_back(std::move(city));
  }
  kingList = std::move(doc->kings);
  generalList = std::move(doc->generals);
}

// The scenario is loaded first because InitModFile takes its cities from the loaded data. The
// tables are loaded even when the file could not be made, and the result reports the file alone.
bool EditState::PrepareScenario(int id, const std::string& timeName) {
  data::Loader::TimeLoader::LoadTime(id);
  data::Loader::TimeLoader::Check();
  bool made = InitModFile(id, timeName);
  data::Loader::MorvuLoader::LoadMorvu();
  data::Loader::MagicLoader::LoadMagic();
  data::Loader::FormationLoader::LoadFormation();
  data::Loader::ForceLoader::LoadForce();
  return made;
}

bool EditState::InitModFile(int id, const std::string& timeName) {
  std::string folder = data::ModPaths::GetModPath();
  if (folder.empty()) return false;
  if (!engine::Files::FolderExists(folder) && !engine::Files::CreateFolder(folder)) return false;
  std::string path = data::ModPaths::ModFile(id);
  if (engine::Files::FileExists(path)) return true;  // an existing mod is never overwritten
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("Mod");
  pugi::xml_node time = root.append_child("TimeInfo");
  Set(time, "Index", id + 1);
  Set(time, "Time", data::Text::RemoveAll(timeName, " "));
  data::Info& info = data::Info::Instance();
  for (int i = 0; i < info.CityCount(); ++i) {
    const City& c = info.Cities().At(i);
    // One holder of any kind is enough to leave the city out.
    if (!c.King.empty() || !c.Major.empty() || !c.Wise.empty()) continue;
    pugi::xml_node city = root.append_child("CityInfo");
    // The number is the city's place in the scenario's full list, so skipped cities leave gaps: if
    // the first city is held and the second is free, the first entry written has Sequence 2.
    Set(city, "Sequence", i + 1);
    Set(city, "Name", c.Name);
    SetHolder(city, "");
    Set(city, "Type", c.Type);
    Set(city, "Population", c.Population);
    Set(city, "Defense", c.Defense);
    Set(city, "Money", c.Money);
  }
  return engine::Xml::SaveFile(doc, path);
}

void EditState::InitGeneral() {
  faceChange = false;
  // This frees the previous fresh record, which current_ may still point to, so current_ must not
  // be used until the last line redirects it.
  fresh_ = std::make_unique<General>();
  General& g = *fresh_;
  data::Info& info = data::Info::Instance();
  // The placeholder counts as missing in MissingForSave, for the name here and for the city below,
  // so an untouched general cannot pass the check.
  g.Name = kNotSet;
  g.Face = "";
  g.BaseSTR = g.BaseINT = 70;
  g.AddSTR = g.AddINT = 0;
  g.HP = g.HPMax = 90;
  g.MP = g.MPMax = 40;
  g.Loyal = g.Spirit = 100;
  g.Pos = {"未", "未", "未"};
  g.Level = 1;
  g.EXP = 200;
  g.City = kNotSet;
  g.Status = "登";
  g.Prison = 0;
  g.Weapon = g.Horse = g.Thing = "";
  g.BattleArray.clear();
  g.UseBattleArray.clear();
  // The first formation becomes both the one in use and the sole one known; with an empty table
  // both stay empty. Forces below follow the same pattern, so the tables should be loaded before
  // this runs.
  if (info.FormationCount() > 0) {
    g.UseBattleArray = info.Formations().At(0).Simple;
    g.BattleArray = {g.UseBattleArray};
  }
  g.Force.clear();
  g.UseForce.clear();
  if (info.ForceCount() > 0) {
    g.UseForce = info.Forces().At(0).Warfare;
    g.Force = {g.UseForce};
  }
  g.LoyalKing = g.Blood = "";
  g.Constancy = 5;
  g.Type = 1;
  g.Flags = 0;
  // The pair {-1, -1} marks an empty slot, which the skill page shows as not set.
  for (int i = 1; i <= 8; ++i) g.SkillSlot(i) = g.WiseSkillSlot(i) = {-1, -1};
  g.Children = 0;
  g.Drop = g.Captured = -1;
  // This value does not reach the file: WriteGeneral replaces it with the counted length, and
  // PosTime with the scenario's year.
  g.NameNum = 2;
  g.Sex = 0;
  for (int i = 1; i <= 3; ++i) g.HidePropertiesSlot(i) = {-1, -1};
  g.Probability = 0;
  g.PassiveSkill = -1;
  g.PassiveSkillNum = 2;
  g.Class = 0;
  g.Boss = -1;
  g.Biography = "";
  g.Lines = {1, 2, 3};
  g.MsLines = 1;
  g.PosTime = 0;
  g.SoldierMax = g.SoldierCur = 5;
  g.KnightMax = g.KnightCur = 0;
  g.King = "";
  g.Tire = 0;
  current_ = fresh_.get();
}

std::vector<std::string> EditState::MissingForSave() const {
  const General* g = current_;
  if (!g) return {};
  // The order matters beyond display: CheckGeneral looks at the first entry alone to learn whether
  // the name is missing.
  std::vector<std::string> missing;
  // The name names the portrait file: only a plain file name may be saved.
  if (g->Name == kNotSet || g->Name.empty() || !data::ModFile::IsPlainFileName(g->Name)) missing.push_back("姓名");
  // A general being modified may keep his stored portrait, so a picture is demanded at creation
  // only.
  if (currentType == 0 && !facePicture) missing.push_back("头像");
  if (g->City == kNotSet || g->City.empty()) missing.push_back("城池");
  if (g->Weapon.empty()) missing.push_back("武器");
  if (g->Horse.empty()) missing.push_back("坐骑");
  return missing;
}

bool EditState::CheckGeneral() {
  General* g = current_;
  if (!g) return false;
  const std::vector<std::string> missing = MissingForSave();
  // Face follows the name even while other things are missing: with 武器 alone missing, Face is set
  // and the result is still false.
  if (missing.empty() || missing.front() != "姓名") g->Face = g->Name;
  return missing.empty();
}

// Answers from the list last read, not from the document being changed, so an old name is still
// recognised after its nodes were renamed.
bool EditState::IsRuler(const std::string& name) const {
  for (const King& k : kingList)
    if (k.Name == name) return true;
  return false;
}

// Only the King field decides, and a city absent from the mod file does not count as free.
bool EditState::IsFreeCity(const std::string& city) const {
  for (const City& c : cityList)
    if (c.Name == city && c.King.empty()) return true;
  return false;
}

void EditState::DropFaceCache(const std::string& name) const {
  std::string path = FacePath(name);
  if (!path.empty()) ui::Bundle::faceCacheDic().erase(path);
}

bool EditState::SaveImg(const engine::Image& picture, const std::string& fileName) {
  std::string path = FacePath(fileName);
  if (path.empty()) {
    engine::Log::Warning("portrait \"" + fileName + "\" not written: the name is no plain file name");
    return false;
  }
  std::string folder = FaceFolder();
  if (!engine::Files::FolderExists(folder) && !engine::Files::CreateFolder(folder)) return false;
  // The cache is keyed by path, and a new picture reuses the path of the old one, so the entry has
  // to go.
  DropFaceCache(fileName);
  return picture.SavePng(path);
}

// The fresh general is made before the reread, and LoadMod keeps him because he is not a row of
// the old list. Pointers to the general just saved are stale afterwards, so callers return at
// once.
SaveOutcome EditState::Finish() {
  InitGeneral();
  currentSelect = -1;
  facePicture.reset();
  OpenList(time);
  return {true, {}};
}

SaveOutcome EditState::OnSureBtn() {
  General* g = current_;
  std::string path = ModFilePath();
  // An empty outcome means not finished and nothing to tell the player.
  if (!g || path.empty() || !engine::Files::FileExists(path)) return {};
  if (!loadError.empty()) return {false, RefusedMessage(loadError)};
  if (!data::ModFile::IsPlainFileName(g->Name)) return {};
  g->Face = g->Name;  // the portrait is always named after the general
  if (currentType != 0 && currentType != 1) return Finish();
  OpenedFile file = Open(path);
  if (!file.error.empty()) return {false, RefusedMessage(file.error)};
  pugi::xml_node root = file.doc.document_element();
  const int posTime = PosTimeOf(time);

  if (currentType == 0) {
    // A new ruler also takes the first city of that name, in all three holder fields, and gets a
    // king entry.
    if (g->IsKing) {
      if (pugi::xml_node city = FirstCityNamed(root, g->City)) SetHolder(city, g->Name);
      AppendKing(root, g->Name);
    }
    pugi::xml_node node = root.append_child("GeneralInfo");
    // One more than the last row's number: 7 gives 8, and an empty list starts at 1.
    Set(node, "Sequence", generalList.empty() ? 1 : generalList.back().Sequence + 1);
    WriteGeneral(node, *g, posTime);
    // The file is saved before the picture is written, so a failed save leaves the portraits
    // untouched.
    if (!engine::Xml::SaveFile(file.doc, path)) return {false, "模组文件无法保存"};
    if (facePicture) SaveImg(*facePicture, g->Face);
    return Finish();
  }

  // Modify: the stored general of the same number.
  pugi::xml_node stored;
  // Matched by number because the name may be the very thing that was edited.
  for (pugi::xml_node n : root.children("GeneralInfo"))
    if (n.attribute("Sequence").as_int() == g->Sequence) {
      stored = n;
      break;
    }
  if (!stored) return {false, "未找到该武将，未保存"};
  // Both are copied out now, since the attributes they come from are removed below.
  const std::string oldName = stored.attribute("Name").as_string();
  const std::string oldCity = stored.attribute("City").as_string();
  const bool renamed = oldName != g->Name;
  const bool moved = oldCity != g->City;
  // Everything but Sequence is removed so that WriteGeneral appends the attributes afresh in the
  // table's order. The next attribute is fetched first because removal invalidates the current
  // one.
  for (pugi::xml_attribute a = stored.first_attribute(); a;) {
    pugi::xml_attribute next = a.next_attribute();
    if (std::string_view(a.name()) != "Sequence") stored.remove_attribute(a);
    a = next;
  }
  WriteGeneral(stored, *g, posTime);

  const bool wasRuler = IsRuler(oldName);
  // A ruler's name also stands in his king entry and in the holder fields of his cities, which
  // must follow the new name.
  if (renamed && wasRuler) {
    for (pugi::xml_node k : root.children("KingInfo"))
      if (oldName == k.attribute("Name").as_string()) Set(k, "Name", g->Name);
    for (pugi::xml_node c : root.children("CityInfo"))
      for (const char* who : {"King", "Major", "Wise"})
        if (oldName == c.attribute(who).as_string()) Set(c, who, g->Name);
  }
  if (moved) {
    const bool newFree = IsFreeCity(g->City);
    // Say a ruler moves from A to B. A loses its holders and the generals stationed in A move to B
    // with him. If B is free he becomes its holder; if not, his king entry is removed. That entry
    // is looked up by the new name because the renaming above has already reached it.
    if (wasRuler) {
      // From the last child to the first, as the file's order among kinds does not matter.
      for (pugi::xml_node n = root.last_child(); n;) {
        pugi::xml_node previous = n.previous_sibling();
        std::string_view kind = n.name();
        if (!newFree && kind == "KingInfo" && g->Name == n.attribute("Name").as_string()) {
          root.remove_child(n);
        } else if (kind == "CityInfo" && oldCity == n.attribute("Name").as_string()) {
          SetHolder(n, "");
        } else if (kind == "CityInfo" && newFree && g->City == n.attribute("Name").as_string()) {
          SetHolder(n, g->Name);
        } else if (kind == "GeneralInfo" && oldCity == n.attribute("City").as_string()) {
          Set(n, "City", g->City);
        }
        n = previous;
      }
    } else if (newFree) {
      // A general who was no ruler becomes one by moving into a free city.
      AppendKing(root, g->Name);
      if (pugi::xml_node city = FirstCityNamed(root, g->City)) SetHolder(city, g->Name);
    }
  }
  if (!engine::Xml::SaveFile(file.doc, path)) return {false, "模组文件无法保存"};

  const std::string folder = FaceFolder();
  if (renamed && !engine::Files::FolderExists(folder)) return {};  // saved; the pages stay open
  if (renamed) {
    // Both paths change their content on a rename, so both cache entries are dropped.
    DropFaceCache(oldName);
    DropFaceCache(g->Name);
    std::string oldPath = FacePath(oldName);
    // With a new picture the old file is deleted and the new one written under the new name;
    // otherwise the old file is moved to the new name.
    if (faceChange) {
      if (!oldPath.empty() && engine::Files::FileExists(oldPath)) engine::Files::DeleteFile(oldPath);
      if (facePicture) SaveImg(*facePicture, g->Face);
    } else if (!oldPath.empty() && engine::Files::FileExists(oldPath)) {
      engine::Files::Move(oldPath, FacePath(g->Name));
    }
  } else if (faceChange && facePicture) {
    SaveImg(*facePicture, g->Face);
  }
  return Finish();
}

bool EditState::OnDeleteBtn() {
  General* g = current_;
  std::string path = ModFilePath();
  if (!g || path.empty() || !engine::Files::FileExists(path) || !loadError.empty()) return false;
  if (currentType != 2) return false;
  OpenedFile file = Open(path);
  if (!file.error.empty()) return false;
  pugi::xml_node root = file.doc.document_element();
  // Name and city are needed after the general's node is gone, to find a successor and the
  // portrait.
  const std::string name = g->Name;
  const std::string city = g->City;
  const bool wasRuler = IsRuler(name);
  for (pugi::xml_node n = root.last_child(); n;) {
    // Fetched before the node may be removed, since a removed node has no siblings to continue
    // from.
    pugi::xml_node previous = n.previous_sibling();
    std::string_view kind = n.name();
    if (kind == "CityInfo" && name == n.attribute("King").as_string()) {
      SetHolder(n, "");
    } else if ((kind == "KingInfo" || kind == "GeneralInfo") && name == n.attribute("Name").as_string()) {
      root.remove_child(n);
    }
    n = previous;
  }
  // The deleted general is already out of the tree, so the first one still stationed in his city
  // can succeed him. If nobody is left there, the city stays free.
  if (wasRuler) {
    for (pugi::xml_node n : root.children("GeneralInfo"))
      if (city == n.attribute("City").as_string()) {
        std::string successor = n.attribute("Name").as_string();
        AppendKing(root, successor);
        if (pugi::xml_node held = FirstCityNamed(root, city)) SetHolder(held, successor);
        break;
      }
  }
  if (!engine::Xml::SaveFile(file.doc, path)) return false;
  std::string face = FacePath(name);
  if (!face.empty() && engine::Files::FolderExists(FaceFolder())) {
    DropFaceCache(name);
    if (engine::Files::FileExists(face)) engine::Files::DeleteFile(face);
  }
  return true;
}

bool EditState::DeleteCurrent() {
  if (generalList.empty() || currentSelect == -1 || !loadError.empty()) return false;
  // OnDeleteBtn refuses to run under another command.
  currentType = 2;
  bool done = OnDeleteBtn();
  // The selection is dropped and the list reread whether or not the delete succeeded.
  ClearGeneral();
  currentSelect = -1;
  LoadMod();
  faceChange = false;
  return done;
}

// Does not look at loadError, so it also works on a file that was refused.
bool EditState::DeleteAll(const std::string& title) {
  std::string folder = data::ModPaths::GetModPath();
  if (folder.empty() || !engine::Files::FolderExists(folder)) return false;
  std::string path = ModFilePath();
  if (engine::Files::FileExists(path)) engine::Files::DeleteFile(path);
  std::string faces = FaceFolder();
  if (engine::Files::FolderExists(faces)) {
    // The keys have the form FacePath builds, folder plus file name. They must be collected before
    // the folder is deleted, while its files can still be listed.
    for (const std::string& file : engine::Files::ListFiles(faces)) ui::Bundle::faceCacheDic().erase(faces + file);
    engine::Files::DeleteFolder(faces);
  }
  // InitModFile leaves an existing file alone, so the old one has to be deleted first. The cities
  // come from the scenario loaded at that moment.
  InitModFile(time, title);
  ClearGeneral();
  currentSelect = -1;
  LoadMod();
  faceChange = false;
  return true;
}

}  // namespace ModScene
