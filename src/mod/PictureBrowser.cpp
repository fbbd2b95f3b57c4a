/*
 * Lets the player walk the folders below a root, preview a picture and hand a shrunken copy of it
 * to a callback. Browse sets root and calls Show, which refills entries and redraws the list,
 * buttons and message; the place buttons, opened folders and the way up go through Show too. Rows
 * and highlighted refer to entries by index, so they mean something only until the next Show.
 * Preview and choice both pass through LoadPicture and then Fit, and onChoose must be set
 * beforehand for a choice to reach anyone.
 */
#include "mod/PictureBrowser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/Files.h"
#include "engine/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "ui/assets/Sound.h"
#include "ui/hub/Misc.h"

namespace ModScene {
namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Object;
using engine::Vec2;
using engine::ui::Text;
using engine::ui::Widgets;

constexpr Color kFrame{0.72f, 0.58f, 0.32f, 1};
constexpr Color kGold{1, 0.88f, 0.55f, 1};
constexpr Color kButton{0.45f, 0.25f, 0.2f, 1};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which the
// bytes of non-ASCII names can be.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Judges by extension alone, so "a.JPG" passes; what the file really holds is found out in
// LoadPicture.
bool IsPicture(const fs::path& path) {
  const std::string ext = Lower(path.extension().string());
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Tests the start-of-image marker FF D8, so a JPEG that is named .png is still decoded as a JPEG.
bool IsJpeg(const std::vector<uint8_t>& bytes) { return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8; }

// The size a JPEG's frame header gives, or none when no frame header is found.
std::optional<std::pair<int, int>> JpegSize(const std::vector<uint8_t>& bytes) {
  // Skips the two-byte start-of-image marker; from here i stands on the FF that opens a segment.
  size_t i = 2;
  // The frame header is read up to i + 8, so this bound keeps each access below inside the buffer.
  while (i + 9 < bytes.size()) {
    if (bytes[i] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[i + 1];
    // Extra FF bytes may pad the space before a marker, so they are stepped over one at a time.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    // Big-endian, and it counts its own two bytes but not the marker. FF E0 00 10 at i = 2 gives
    // length 16, so the next segment starts at 2 + 2 + 16 = 20.
    const size_t length = (static_cast<size_t>(bytes[i + 2]) << 8) | bytes[i + 3];
    // C0 to CF open a frame, except C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding
    // conditioning), whose contents are not a size.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Byte i + 4 is the sample precision; the height follows it and comes before the width.
      const int height = (bytes[i + 5] << 8) | bytes[i + 6];
      const int width = (bytes[i + 7] << 8) | bytes[i + 8];
      return std::make_pair(width, height);
    }
    // A length that includes itself cannot be below 2, so the data is broken.
    if (length < 2) return std::nullopt;
    i += 2 + length;
  }
  return std::nullopt;
}

engine::Result<engine::Image> DecodeJpeg(const std::vector<uint8_t>& bytes) {
  // SDL reads straight from the vector without copying it, so bytes must stay alive until the load
  // below is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return engine::Result<engine::Image>::Fail(PictureBrowser::kDamaged);
  // The 1 hands rw over: SDL_image closes it whether or not the load succeeds, so no path here
  // closes it.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "JPG");
  if (!loaded) return engine::Result<engine::Image>::Fail(PictureBrowser::kDamaged);
  // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which the indexing by
  // 4 * x below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return engine::Result<engine::Image>::Fail(PictureBrowser::kDamaged);
  engine::Image image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch because SDL may pad a row beyond 4 * w bytes.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) image.SetRgba(x, y, {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

Text* Label(Object* parent, std::string name, Vec2 position, Vec2 size, std::string text, int fontSize,
            Color color = Color::White()) {
  Text* t = Widgets::CreateText(parent, std::move(name), position, size, std::move(text), fontSize, color);
  t->SetRaycastTarget(false);
  return t;
}

// One row: its text is its button.
class PictureRow final : public ui::ScrollItemBase {
 public:
  int lIdx = -1;
  // Finds the child by the name "Button", which BuildPictureBrowser gives it on the row template.
  // The index is read at click time, so a refilled row reports its current entry.
  void Init1(const Delegate1& handler) override {
    auto* b = GetObject().Find("Button") ? GetObject().Find("Button")->GetBehaviour<engine::ui::Button>() : nullptr;
    if (!b) return;
    engine::Handle<PictureRow> self(this);
    b->onClick.AddListener([self, handler] {
      if (PictureRow* row = self.Get()) handler(row->lIdx);
    });
  }
  void SetItem1Str(int idx, const std::string& data) override {
    lIdx = idx;
    if (Object* label = GetObject().Find("Button/Text")) label->GetBehaviour<Text>()->SetText(data);
  }
};

}  // namespace

// Tries the configured folder, then ~/Pictures, then home itself; without a usable HOME the result
// is empty.
std::string PictureBrowser::PicturesRoot() {
  const char* homeEnv = std::getenv("HOME");
  const std::string home = homeEnv && *homeEnv ? homeEnv : "";
  if (home.empty()) return {};
  std::ifstream dirs(home + "/.config/user-dirs.dirs");
  std::string line;
  while (std::getline(dirs, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    // The key must start the line, so a line commented out with # does not count.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Only a leading $HOME is expanded: with HOME=/home/u, "$HOME/Bilder" becomes /home/u/Bilder.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    std::error_code ec;
    // A relative path or a folder that does not exist is passed over, and the search goes on to
    // later lines and then the fallbacks.
    if (!value.empty() && value.front() == '/' && fs::is_directory(value, ec)) return value;
  }
  std::error_code ec;
  if (fs::is_directory(home + "/Pictures", ec)) return home + "/Pictures";
  return home;
}

// The order of the two bases is the preference: the first that has the folder wins. Show compares
// root with this result to tell which place is on screen.
std::string PictureBrowser::GamePortraitsRoot() {
  for (const std::string& base : {engine::TextAssets::Root(), engine::TextAssets::GeneratedRoot()}) {
    if (base.empty()) continue;
    const std::string folder = (fs::path(base) / "Arts" / "Shape" / "Face").string();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
  }
  return {};
}

// Errors go to ec instead of being thrown: a folder that cannot be opened gives an empty list, and
// a failure midway keeps the entries read so far.
std::vector<PictureBrowser::Entry> PictureBrowser::List(const std::string& folder) {
  std::vector<Entry> folders, pictures;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // A separate error code, so an entry whose type cannot be read is left out without ending the
    // loop, which stops on ec.
    std::error_code kind;
    if (it->is_directory(kind))
      folders.push_back({name, true});
    else if (it->is_regular_file(kind) && IsPicture(it->path()))
      pictures.push_back({name, false});
  }
  // Compares bytes, so capitals come before small letters: "Zoo" sorts ahead of "apple".
  auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(pictures.begin(), pictures.end(), byName);
  folders.insert(folders.end(), pictures.begin(), pictures.end());
  return folders;
}

// The checks run from cheap to costly: size on disk, size in the header, then decoding. Each
// failure carries one of the class's message constants, which callers show as it is.
engine::Result<engine::Image> PictureBrowser::LoadPicture(const std::string& path) {
  using R = engine::Result<engine::Image>;
  std::error_code ec;
  // Asked before reading, so a file over the limit is never loaded into memory. A missing file
  // fails here; one of exactly kMaxFileBytes passes.
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return R::Fail(kDamaged);
  if (size > kMaxFileBytes) return R::Fail(kTooLarge);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened has its fail bit set without end-of-file, and is refused here.
  if (!in.good() && !in.eof()) return R::Fail(kDamaged);
  if (IsJpeg(bytes)) {
    auto jpegSize = JpegSize(bytes);
    // Without a frame header the size cannot be held against the cap, so the picture is refused
    // undecoded.
    if (!jpegSize) return R::Fail(kDamaged);
    if (jpegSize->first > kMaxSide || jpegSize->second > kMaxSide) return R::Fail(kTooBig);
    return DecodeJpeg(bytes);
  }
  // A PNG's size is read from its header first: the cap refuses a larger one before decoding. A picture over
  // the cap is told apart from a damaged file by the header's own numbers.
  if (bytes.size() >= 24 && bytes[12] == 'I' && bytes[13] == 'H' && bytes[14] == 'D' && bytes[15] == 'R') {
    // PNG numbers are big-endian. The 8-byte signature, the chunk length and "IHDR" take 16 bytes,
    // so the width is at 16 and the height at 20; 00 00 20 00 is 8192 and passes, 00 00 20 01 does
    // not.
    auto be = [&](size_t at) {
      return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
             (static_cast<uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
    };
    // Compared unsigned, so a value with the top bit set counts as huge and not as negative.
    if (be(16) > static_cast<uint32_t>(kMaxSide) || be(20) > static_cast<uint32_t>(kMaxSide)) return R::Fail(kTooBig);
  }
  // Bytes that are not a JPEG end up here whatever their extension, and any decoding failure is
  // reported as kDamaged.
  R png = engine::Image::DecodePng(bytes, {kMaxSide, kMaxSide});
  if (!png.Ok()) return R::Fail(kDamaged);
  return png;
}

// The tighter side sets the scale for both: 1000 x 500 into 256 gives 0.256 and a 256 x 128
// result.
engine::Image PictureBrowser::Fit(const engine::Image& image, int side) {
  const int w = image.Width(), h = image.Height();
  if (w <= side && h <= side) return image;
  const double scale = std::min(static_cast<double>(side) / w, static_cast<double>(side) / h);
  // Rounds to the nearest pixel but never to 0: 8192 x 4 into 256 scales the height to 0.125,
  // which is raised to 1.
  const int nw = std::max(1, static_cast<int>(w * scale + 0.5)), nh = std::max(1, static_cast<int>(h * scale + 0.5));
  engine::Image out(nw, nh);
  for (int y = 0; y < nh; ++y) {
    // Target row y averages source rows y0 up to but not including y1, and neighbouring ranges
    // meet without gap or overlap. For 500 rows into 128, row 0 takes 0 to 2 and row 1 takes 3 to
    // 6. The std::max keeps a range from being empty, so n is not zero.
    const int y0 = static_cast<int>(static_cast<int64_t>(y) * h / nh);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * h / nh));
    for (int x = 0; x < nw; ++x) {
      const int x0 = static_cast<int>(static_cast<int64_t>(x) * w / nw);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<int64_t>(x + 1) * w / nw));
      // 64 bits because a box can be large: 8192 x 8192 pixels of 255 add up to about 17 billion,
      // beyond 32 bits.
      uint64_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const engine::Image::Rgba p = image.GetRgba(sx, sy);
          sum[0] += p.r;
          sum[1] += p.g;
          sum[2] += p.b;
          sum[3] += p.a;
        }
      const uint64_t n = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
      out.SetRgba(x, y,
                  {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n),
                   static_cast<uint8_t>(sum[3] / n)});
    }
  }
  return out;
}

// root must be set before Show, which compares the folder with it to set the buttons and the
// message.
void PictureBrowser::Browse(const std::string& rootFolder) {
  root = rootFolder.empty() ? PicturesRoot() : rootFolder;
  Show(root);
  PanelBase::OpenPanel();
}

void PictureBrowser::Show(const std::string& path) {
  folder = path;
  entries = List(folder);
  // An old index would point at an unrelated entry of the new folder, and OnChoose would take it.
  highlighted = -1;
  if (engine::ui::Image* p = preview.Get()) {
    p->SetSprite(nullptr);
    p->SetColor({1, 1, 1, 0});
  }
  if (Text* t = titleTmp.Get()) t->SetText(folder);
  // GamePortraitsRoot is empty when there are no portraits, so without the first test an empty
  // root would count as the game's folder.
  const bool inGame = !root.empty() && root == GamePortraitsRoot();
  // The hint about the game's portraits appears only when they exist and are not already the place
  // shown.
  if (!entries.empty())
    Tell("");
  else if (!inGame && !GamePortraitsRoot().empty())
    Tell("此文件夹中没有图片，可选「游戏头像」");
  else
    Tell("此文件夹中没有图片");
  if (engine::ui::Button* up = upBtn.Get()) up->SetInteractable(folder != root);
  // The two place buttons lead away from the present place, so at most one is live. A root passed
  // to Browse that is not the portraits folder counts as the player's side.
  if (engine::ui::Button* mine = mineBtn.Get()) mine->SetInteractable(inGame);
  if (engine::ui::Button* game = gameBtn.Get()) game->SetInteractable(!inGame && !GamePortraitsRoot().empty());
  if (engine::ui::ListView* list = listView.Get()) {
    // Init runs once, on the first Show; later folders just change the count.
    if (!listReady_) {
      listReady_ = true;
      list->Init(this, static_cast<int>(entries.size()));
    } else {
      list->SetCount(static_cast<int>(entries.size()));
    }
    // Needed even when two folders have equally many entries, since the names behind the indices
    // have changed.
    list->RefreshShown();
    list->ScrollTo(0);
  }
}

void PictureBrowser::Tell(const std::string& text) {
  if (Text* t = messageTmp.Get()) t->SetText(text);
}

std::string PictureBrowser::message() const { return messageTmp.Get() ? messageTmp->text() : std::string(); }

// The button handles must be filled before this runs: an empty one is skipped and gets no
// listener.
void PictureBrowser::InitPanel() {
  engine::Handle<PictureBrowser> self(this);
  auto bind = [self](engine::Handle<engine::ui::Button>& button, void (PictureBrowser::*member)()) {
    if (engine::ui::Button* b = button.Get())
      b->onClick.AddListener([self, member] {
        if (PictureBrowser* p = self.Get()) (p->*member)();
      });
  };
  bind(chooseBtn, &PictureBrowser::OnChoose);
  bind(cancelBtn, &PictureBrowser::OnCancel);
  bind(upBtn, &PictureBrowser::OnUp);
  bind(mineBtn, &PictureBrowser::OnMine);
  bind(gameBtn, &PictureBrowser::OnGame);
}

void PictureBrowser::OnMine() {
  ui::Sound::Instance().SetMouseSound();
  root = PicturesRoot();
  Show(root);
}

void PictureBrowser::OnGame() {
  const std::string game = GamePortraitsRoot();
  if (game.empty()) return;
  ui::Sound::Instance().SetMouseSound();
  root = game;
  Show(root);
}

// The click handler can fire long after this call, so it reaches the browser through a handle that
// may have become empty.
void PictureBrowser::ProvideData(engine::Object& row, int index) {
  engine::Handle<PictureBrowser> self(this);
  ProvideRow(
      row, index, static_cast<int>(entries.size()),
      [self](ui::ScrollItemBase& item) {
        item.Init1([self](int idx) {
          if (PictureBrowser* p = self.Get()) p->OnEntry(idx);
        });
      },
      [this, index](ui::ScrollItemBase& item) {
        // Brackets set folders apart from pictures: a folder named faces reads "[faces]".
        const Entry& e = entries[static_cast<size_t>(index)];
        item.SetItem1Str(index, e.folder ? "[" + e.name + "]" : e.name);
      });
}

// The range check also turns away a row that was never filled, whose lIdx is still -1.
void PictureBrowser::OnEntry(int idx) {
  if (idx < 0 || idx >= static_cast<int>(entries.size())) return;
  ui::Sound::Instance().SetMouseSound();
  // A copy, because Show replaces entries and would leave a reference into it dangling.
  const Entry e = entries[static_cast<size_t>(idx)];
  // Names come from the folder listing itself: one component, no "..", so the root is never left.
  if (e.folder) {
    Show((fs::path(folder) / e.name).string());
    return;
  }
  // Set before loading, so an unreadable picture stays highlighted; choosing it loads it again and
  // repeats the message.
  highlighted = idx;
  auto picture = LoadPicture((fs::path(folder) / e.name).string());
  if (!picture.Ok()) {
    Tell(picture.Error());
    if (engine::ui::Image* p = preview.Get()) p->SetColor({1, 1, 1, 0});
    return;
  }
  Tell(e.name);
  if (engine::ui::Image* p = preview.Get()) {
    // 256 is the side of the preview square made in BuildPictureBrowser; a smaller picture keeps
    // its own size.
    engine::Image shown = Fit(picture.Value(), 256);
    // The preview keeps the picture's aspect inside its square.
    if (auto* rect = p->GetObject().GetBehaviour<engine::ui::RectTransform>())
      rect->SetSize({static_cast<float>(shown.Width()), static_cast<float>(shown.Height())});
    // Comes after the sizing above, because shown is moved away here.
    p->SetSprite(engine::Sprite::FromImage(std::move(shown), "preview"));
    p->SetColor(Color::White());
  }
}

void PictureBrowser::OnUp() {
  if (folder == root) return;
  ui::Sound::Instance().SetMouseSound();
  const fs::path parent = fs::path(folder).parent_path();
  // Comparing lengths keeps the climb from passing root, also when root ends in a slash: from
  // "/p/a" with root "/p/", the parent "/p" is shorter and root is shown instead.
  Show(parent.string().size() < root.size() ? root : parent.string());
}

void PictureBrowser::OnChoose() {
  if (highlighted < 0 || highlighted >= static_cast<int>(entries.size())) return;
  ui::Sound::Instance().SetMouseSound();
  // Read from disk again because just the small preview was kept. The file may have changed since,
  // so it can fail here too, and the browser then stays open.
  auto picture = LoadPicture((fs::path(folder) / entries[static_cast<size_t>(highlighted)].name).string());
  if (!picture.Ok()) {
    Tell(picture.Error());
    return;
  }
  engine::Image fitted = Fit(picture.Value(), kFitSide);
  // Closed before the callback, so whatever onChoose does finds the browser already shut.
  ClosePanel();
  if (onChoose) onChoose(std::move(fitted));
}

void PictureBrowser::OnCancel() {
  ui::Sound::Instance().SetMouseSound();
  ClosePanel();
}

PictureBrowser* BuildPictureBrowser(engine::Object* parent) {
  Object* layer = &Widgets::CreateRect(parent, "PictureLayer", {0, 0}, {1280, 720})->GetObject();
  Widgets::CreateBackdrop(layer, "Dim", {0, 0, 0, 0.6f});
  // The browser sits on the layer, not on the inner panel, so the layer switched off at the end
  // takes the backdrop with it.
  auto* browser = layer->AddBehaviour<PictureBrowser>();
  const Vec2 size{900, 520};
  Object* panel = &Widgets::CreateRect(layer, "Browser", {0, -10}, size)->GetObject();
  Widgets::CreatePanel(panel, "Border", {}, size, kFrame)->SetRaycastTarget(false);
  auto* inner = Widgets::CreatePanel(panel, "Background", {}, {size.x - 8, size.y - 8}, {0.1f, 0.12f, 0.2f, 1});
  inner->SetRaycastTarget(false);
  if (ui::Misc* misc = ui::Misc::Instance()) misc->SetUiTexBg(*inner);
  Label(panel, "Heading", {0, 235}, {400, 36}, "选择头像图片", 26, kGold);
  browser->titleTmp = Label(panel, "Folder", {-150, 200}, {560, 28}, "", 16, {0.75f, 0.75f, 0.75f, 1});
  engine::ui::ListView* list = Widgets::CreateListView(panel, "List", {-190, -10}, {480, 380}, 40);
  list->SetSpacing(3);
  Object* row = list->rowTemplate();
  // PictureRow looks up its child by name, so the button below must keep the name "Button".
  row->AddBehaviour<PictureRow>();
  Widgets::CreateButton(row, "Button", {}, {460, 38}, "", {0.15f, 0.2f, 0.32f, 0.95f});
  browser->listView = list;
  Widgets::CreatePanel(panel, "PreviewFrame", {250, 40}, {264, 264}, kFrame)->SetRaycastTarget(false);
  Widgets::CreatePanel(panel, "PreviewBack", {250, 40}, {256, 256}, {0.05f, 0.05f, 0.08f, 1})->SetRaycastTarget(false);
  // Starts with zero alpha and no sprite; OnEntry makes it visible once a picture has loaded.
  browser->preview = Widgets::CreateImage(panel, "Preview", {250, 40}, {256, 256}, nullptr, {1, 1, 1, 0});
  browser->preview->SetRaycastTarget(false);
  browser->messageTmp = Label(panel, "Message", {250, -120}, {360, 30}, "", 18);
  browser->upBtn = Widgets::CreateButton(panel, "Up", {-350, -225}, {140, 46}, "上一层", kButton);
  browser->mineBtn = Widgets::CreateButton(panel, "Mine", {-200, -225}, {140, 46}, "我的图片", kButton);
  browser->gameBtn = Widgets::CreateButton(panel, "Game", {-50, -225}, {140, 46}, "游戏头像", kButton);
  browser->chooseBtn = Widgets::CreateButton(panel, "Choose", {170, -200}, {140, 50}, "选择", kButton);
  browser->cancelBtn = Widgets::CreateButton(panel, "Cancel", {330, -200}, {140, 50}, "取消", kButton);
  layer->SetActive(false);
  return browser;
}

}  // namespace ModScene
