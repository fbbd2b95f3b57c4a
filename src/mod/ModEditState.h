// The mod editor's one editing state: the picked scenario, the contents of its mod file as last read and the
// general being edited, with the commands that read and write the mod file and the portraits.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/City.h"
#include "data/records/General.h"
#include "data/records/King.h"
#include "engine/Image.h"

namespace ModScene {

// What a save of the current general came to.
struct SaveOutcome {
  bool finished = false;  // the general is saved and the list was read again; the editing pages close
  std::string message;    // for the player when something went wrong; empty otherwise
};

// One object for the whole process: it keeps its values when the player leaves the editor and comes back.
//
// The mod file belongs to the player and may be edited by hand, so it is read through data::ModFile, which
// refuses a faulty file whole. While the file of the picked scenario is refused, `loadError` says why, the
// lists stay empty and no command but delete-all writes anything, so the file stays as it is.
//
// Names become file names: a portrait is the scenario's Face folder + the general's name + ".png". Every
// portrait path is built from a plain file name (data::ModFile::IsPlainFileName) and nothing else.
class EditState {
 public:
  using General = data::InfoBean::General;
  using King = data::InfoBean::King;
  using City = data::InfoBean::City;

  static EditState& Instance();

  int time = 0;  // the picked scenario's index (0-based)
  std::vector<General> generalList;
  std::vector<King> kingList;
  std::vector<City> cityList;
  int currentSelect = -1;   // the selected row, or -1; while set, currentGeneral is generalList[currentSelect]
  int currentType = 0;      // the command under way: 0 create, 1 modify, 2 delete
  bool faceChange = false;  // a new portrait picture was supplied since the general was taken up
  std::optional<engine::Image> facePicture;  // the picture the portrait button supplied, if any
  std::string loadError;                     // why the mod file was refused at the last reading; "" if read

  // The general shown and edited: a fresh one (create), the record of the selected row (modify), or none.
  General* currentGeneral() { return current_; }
  void SelectGeneral(int idx);  // a row click: idx must name a row of generalList
  void ClearGeneral();          // no current general

  // A scenario pick: the selection, the current general, the command and the portrait change are dropped,
  // then the scenario's file is read.
  void PickScenario(int scenario);
  // The entry into the list (the pick and the end of every save): time := scenario, the file is read and
  // faceChange goes back to false.
  void OpenList(int scenario);
  // Reads the mod file of `time` into the three lists; a missing folder or file gives empty lists. Reading
  // drops a current general taken from the old lists.
  void LoadMod();
  // The pick's loading, before the list opens: the scenario and its checks (never the mod: the editor keeps
  // the scenario as its data file defines it), the mod file when missing, then the tables the editing pages
  // pick from. False when the mod file could not be made.
  static bool PrepareScenario(int id, const std::string& timeName);
  // Makes the mod file of a scenario from the loaded scenario's unowned cities, unless it exists. False
  // when it could not be written.
  static bool InitModFile(int id, const std::string& timeName);
  // A fresh current general with the editor's defaults; faceChange goes back to false.
  void InitGeneral();
  // Whether the current general may be saved; sets his Face to his Name once the name is set.
  bool CheckGeneral();
  // What the current general still lacks before he may be saved, as the pages name it, in page order: "姓名",
  // "头像" (a new general only), "城池", "武器", "坐骑". Empty when he may be saved (or there is none).
  std::vector<std::string> MissingForSave() const;

  // The save of the current general by currentType (0 create, 1 modify).
  SaveOutcome OnSureBtn();
  // Removes the current general from the file (currentType 2 only) and hands a ruler's city to the first
  // general left in it. False when nothing was written.
  bool OnDeleteBtn();
  // The list's delete command: currentType 2, the delete, then the list read again.
  bool DeleteCurrent();
  // The delete-all confirmation: the file and the portrait folder go and the file is made anew. False when
  // there was no mod folder.
  bool DeleteAll(const std::string& title);
  // Writes a picture as the portrait fileName + ".png" of the current scenario, atomically, dropping its
  // cache entry. False for a name that is no plain file name or a failed write.
  bool SaveImg(const engine::Image& picture, const std::string& fileName);

  // The mod file and the portrait folder of the current scenario, and the portrait path of a name ("" for a
  // name that is no plain file name).
  std::string ModFilePath() const;
  std::string FaceFolder() const;
  std::string FacePath(const std::string& name) const;
  // The title of a scenario as its button shows it: the second comma-separated field of its title entry.
  static std::string TitleOf(const std::string& entry);
  // The message the player reads when the mod file is refused.
  static std::string RefusedMessage(const std::string& reason);

 private:
  SaveOutcome Finish();
  void DropFaceCache(const std::string& name) const;
  bool IsRuler(const std::string& name) const;
  bool IsFreeCity(const std::string& city) const;

  General* current_ = nullptr;
  std::unique_ptr<General> fresh_;
};

}  // namespace ModScene
