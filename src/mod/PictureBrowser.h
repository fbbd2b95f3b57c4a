// The portrait picture browser of the mod editor: the sub-folders and pictures of the player's pictures
// folder, a preview of the highlighted picture, and choose and cancel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Result.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui/base/PanelBase.h"

namespace ModScene {

// The picture is the player's file: it is read only below the root, a file over kMaxFileBytes or a picture
// larger than kMaxSide a side (read from its header, before decoding) is refused, and so is a damaged file;
// each refusal is a message in the browser and nothing else changes. A chosen picture is brought down to fit
// kFitSide x kFitSide, keeping its aspect.
class PictureBrowser final : public ui::PanelBase, public engine::ui::ListDataSource {
 public:
  static constexpr std::uintmax_t kMaxFileBytes = 32u * 1024u * 1024u;
  static constexpr int kMaxSide = 8192;
  static constexpr int kFitSide = 512;
  static constexpr const char* kTooLarge = "图片文件超过 32 MB";
  static constexpr const char* kTooBig = "图片超过 8192 x 8192";
  static constexpr const char* kDamaged = "图片无法读取";

  struct Entry {
    std::string name;
    bool folder = false;
  };

  engine::Handle<engine::ui::Text> titleTmp, messageTmp;
  engine::Handle<engine::ui::ListView> listView;
  engine::Handle<engine::ui::Image> preview;
  engine::Handle<engine::ui::Button> chooseBtn, cancelBtn, upBtn;
  // The two places to choose from: the player's pictures and the game's own portraits.
  engine::Handle<engine::ui::Button> mineBtn, gameBtn;
  // Receives the chosen picture, already fitted.
  std::function<void(engine::Image)> onChoose;

  std::string root;    // never left
  std::string folder;  // the folder shown, root or below it
  std::vector<Entry> entries;
  int highlighted = -1;  // the entry under the preview, or -1

  // The player's pictures folder: XDG_PICTURES_DIR of ~/.config/user-dirs.dirs, else ~/Pictures, else home.
  static std::string PicturesRoot();
  // The folder of the game's own portraits: the packaged one when it exists, else the one the build drew;
  // "" when there is neither.
  static std::string GamePortraitsRoot();
  // Sub-folders first, then .png, .jpg and .jpeg files (any case), each group sorted by name; hidden entries
  // are left out.
  static std::vector<Entry> List(const std::string& folder);
  // Reads, checks and decodes a picture file; the failure is the message for the player.
  static engine::Result<engine::Image> LoadPicture(const std::string& path);
  // The picture brought down by a box filter to fit side x side, keeping its aspect; a smaller one is kept.
  static engine::Image Fit(const engine::Image& image, int side);

  // Opens on a root folder ("" for the player's pictures folder).
  void Browse(const std::string& rootFolder = "");
  // The place buttons: the player's pictures, or the game's portraits.
  void OnMine();
  void OnGame();
  void InitPanel() override;
  void ProvideData(engine::Object& row, int index) override;
  // A folder opens; a picture is highlighted and previewed.
  void OnEntry(int idx);
  void OnUp();
  void OnChoose();
  void OnCancel();
  std::string message() const;

 private:
  bool listReady_ = false;
  void Show(const std::string& path);
  void Tell(const std::string& text);
};

// Builds the browser, closed, as a layer over the whole screen.
PictureBrowser* BuildPictureBrowser(engine::Object* parent);

}  // namespace ModScene
