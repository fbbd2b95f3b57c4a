/*
 * Finds one font file and hands out one opened handle per pixel size, opening each on first use.
 * The path, the handles and the failure flag sit in one shared state without a lock, so calls must
 * not overlap between threads. An empty path means no font: sizes not yet open then come back as
 * null.
 */
#include "engine/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStandardFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// In order of preference.
constexpr std::array<const char*, 6> kFontNames = {"wqy-microhei.ttc",          "wqy-zenhei.ttc",
                                                   "NotoSansCJK-Regular.ttc",   "NotoSansCJKsc-Regular.otf",
                                                   "DroidSansFallbackFull.ttf", "DroidSansFallback.ttf"};

struct FontState {
  std::optional<std::string> path;  // decided once (or set)
  // Keyed by the clamped size; the map owns the handles, so callers must not close them.
  std::map<int, TTF_Font*> opened;
  // SetPath does not clear this.
  bool initFailed = false;
  ~FontState() {
    for (auto& [size, font] : opened) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
  }
};

FontState& State() {
  static FontState state;
  return state;
}

// The walk keeps the first hit for each name, then the earliest name in kFontNames wins, whatever
// its folder: wqy-zenhei.ttc under HOME beats NotoSansCJK-Regular.ttc under /usr/share/fonts.
std::string Search() {
  std::error_code ec;
  if (fs::is_regular_file(kStandardFont, ec)) return kStandardFont;
  std::vector<fs::path> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME")) {
    folders.push_back(fs::path(home) / ".fonts");
    folders.push_back(fs::path(home) / ".local/share/fonts");
  }
  std::vector<std::string> found(kFontNames.size());
  for (const fs::path& folder : folders) {
    if (!fs::is_directory(folder, ec)) continue;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string name = it->path().filename().string();
      for (size_t i = 0; i < kFontNames.size(); ++i)
        if (name == kFontNames[i] && found[i].empty()) found[i] = it->path().string();
    }
  }
  for (const std::string& f : found)
    if (!f.empty()) return f;
  return {};
}

}  // namespace

const std::string& Fonts::Path() {
  FontState& s = State();
  // An empty result counts as decided too, so a failed search is neither repeated nor logged
  // again.
  if (!s.path) {
    s.path = Search();
    if (s.path->empty())
      Log::Error(std::string("no CJK font found: install fonts-wqy-microhei (scripts/setup does) so that ") +
                 kStandardFont + " exists; texts are not drawn");
  }
  return *s.path;
}

// Pointers that Get returned earlier dangle after this call.
void Fonts::SetPath(std::string path) {
  FontState& s = State();
  for (auto& [size, font] : s.opened) TTF_CloseFont(font);
  s.opened.clear();
  s.path = std::move(path);
}

TTF_Font* Fonts::Get(int pixelSize) {
  FontState& s = State();
  pixelSize = std::clamp(pixelSize, 1, 512);
  // Looked up before the path, so open sizes keep working after another size failed to open.
  if (auto it = s.opened.find(pixelSize); it != s.opened.end()) return it->second;
  const std::string& path = Path();
  if (path.empty() || s.initFailed) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    s.initFailed = true;
    Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
  if (!font) {
    Log::Error("cannot open the font " + path + ": " + TTF_GetError());
    // This stops every size not yet open, not just this one.
    s.path = std::string();  // do not try again
    return nullptr;
  }
  TTF_SetFontKerning(font, 0);
  s.opened[pixelSize] = font;
  return font;
}

}  // namespace engine
