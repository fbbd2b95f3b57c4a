/*
 * Turns picture keys into textures and sprites, caching each result, and draws a neutral
 * placeholder where no picture can be had. A sprite lookup goes through its own cache, then the
 * texture cache, then to a PNG found under the packaged root or else the generated one. Failures
 * are cached like successes, so a missing file is probed once and not on every request. The
 * caches, the root and the list of missing keys live in one process-wide state that is made on
 * first use.
 */
#include "engine/Assets.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Memory.h"

namespace engine {
namespace {

struct AssetState {
  std::optional<std::string> root;
  // Keyed by the text as the caller wrote it: "Assets/a" and "a.png" lead to one file but take two
  // entries.
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;  // nullptr: missing
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::map<std::string, SpriteRef, std::less<>> placeholders;
  std::vector<std::string> missing;  // survives ClearCache
};

AssetState& State() {
  // The prune hook is registered inside the initializer, so it is added exactly once, on the first
  // call.
  static AssetState& state = *[] {
    static AssetState made;
    // A scene switch lets go of the pictures nothing shows any more (a missing file stays remembered).
    AddCachePrune([] { return PruneUnshared(made.sprites) + PruneUnshared(made.placeholders) + PruneUnshared(made.textures); });
    return &made;
  }();
  return state;
}

constexpr std::string_view kAssetsPrefix = "Assets/";

bool EndsWithPng(std::string_view key) {
  // Without this, size() - 4 would wrap around and substr would throw.
  if (key.size() < 4) return false;
  std::string tail(key.substr(key.size() - 4));
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".png";
}

std::string_view WithoutPrefix(std::string_view key) {
  if (key.starts_with(kAssetsPrefix)) key.remove_prefix(kAssetsPrefix.size());
  return key;
}

// Hue is in degrees and must not be negative; s and v run from 0 to 1. For h = 90, hp is 1.5 and x
// is half of c, which gives r = c/2, g = c, b = 0 before m is added.
Color FromHsv(float h, float s, float v) {
  float c = v * s;
  float hp = std::fmod(h / 60.0f, 6.0f);
  float x = c * (1 - std::abs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (hp < 1)
    r = c, g = x;
  else if (hp < 2)
    r = x, g = c;
  else if (hp < 3)
    g = c, b = x;
  else if (hp < 4)
    g = x, b = c;
  else if (hp < 5)
    r = x, b = c;
  else
    r = c, b = x;
  float m = v - c;
  return {r + m, g + m, b + m, 1};
}

Image::Rgba ToRgba(Color c) {
  auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

std::string PlaceholderKey(std::string_view key, int w, int h) {
  return std::string(key) + "|" + std::to_string(w) + "x" + std::to_string(h);
}

// Applying it twice changes nothing, so PlaceholderSprite and Placeholder can both call it.
int PlaceholderSize(int v) { return v <= 0 ? 64 : std::min(v, 2048); }

constexpr Color kPlaceholderPaper{0.78f, 0.74f, 0.66f, 1};
constexpr Color kPlaceholderShape{0.55f, 0.52f, 0.47f, 1};
constexpr Color kPlaceholderFrame{0.36f, 0.32f, 0.27f, 1};

}  // namespace

void Assets::SetRoot(std::string root) {
  // Cached entries don't record their root, so pictures from the old one would otherwise still be
  // served.
  ClearCache();
  State().root = std::move(root);
}

std::string Assets::Root() {
  const AssetState& s = State();
  return s.root ? *s.root : TextAssets::Root();
}

bool Assets::IsSafeKey(std::string_view key) { return TextAssets::IsSafeRelativePath(WithoutPrefix(key)); }

// "Assets/ui/a" becomes "ui/a.png" under the root. A returned path need not exist: when neither
// root has the file, the packaged path comes back and the caller checks again.
std::optional<std::string> Assets::FileOf(std::string_view key) {
  if (!IsSafeKey(key)) {
    Log::Error("refused asset key outside the assets folder: \"" + std::string(key) + "\"");
    return std::nullopt;
  }
  std::string relative(WithoutPrefix(key));
  if (!EndsWithPng(key)) relative += ".png";
  std::string packaged = Files::Join(Root(), relative);
  if (Files::FileExists(packaged)) return packaged;
  if (const std::string& generated = TextAssets::GeneratedRoot(); !generated.empty()) {
    std::string file = Files::Join(generated, relative);
    if (Files::FileExists(file)) return file;
  }
  return packaged;
}

// Loads and caches the picture, so asking about an absent one also adds its key to Missing().
bool Assets::Exists(std::string_view key) { return FindTexture(key) != nullptr; }

std::shared_ptr<Texture> Assets::FindTexture(std::string_view key) {
  AssetState& s = State();
  if (auto it = s.textures.find(key); it != s.textures.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (std::optional<std::string> file = FileOf(key); file && Files::FileExists(*file)) {
    Result<Image> image = Image::LoadPng(*file);
    if (image)
      texture = Texture::FromImage(std::move(image).Value());
    else
      Log::Warning("cannot read the picture " + *file + ": " + image.Error());
  }
  s.textures.emplace(std::string(key), texture);
  // A key can fail again after ClearCache; the search keeps it listed once.
  if (!texture && std::find(s.missing.begin(), s.missing.end(), key) == s.missing.end()) s.missing.emplace_back(key);
  return texture;
}

SpriteRef Assets::FindSprite(std::string_view key) {
  AssetState& s = State();
  if (auto it = s.sprites.find(key); it != s.sprites.end()) return it->second;
  SpriteRef sprite;
  if (std::shared_ptr<Texture> texture = FindTexture(key)) sprite = Sprite::FromTexture(texture, DisplayName(key));
  s.sprites.emplace(std::string(key), sprite);
  return sprite;
}

// The size matters only for the placeholder; a picture that is found ignores it.
SpriteRef Assets::LoadSprite(std::string_view key, int width, int height) {
  if (SpriteRef found = FindSprite(key)) return found;
  return PlaceholderSprite(key, width, height);
}

uint64_t Assets::StableHash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  // Unsigned, so bytes above 127 hash alike whether or not plain char is signed.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Assets::DisplayName(std::string_view key) {
  size_t slash = key.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  if (EndsWithPng(name)) name.remove_suffix(4);
  return std::string(name);
}

// Hue, saturation and value come from different bits of the hash: hue 0 to 359, saturation 0.45 to
// 0.69, value 0.55 to 0.79.
Color Assets::PlaceholderColor(std::string_view key) {
  uint64_t h = StableHash(key);
  float hue = static_cast<float>(h % 360);
  float saturation = 0.45f + static_cast<float>((h >> 16) % 25) / 100.0f;
  float value = 0.55f + static_cast<float>((h >> 32) % 25) / 100.0f;
  return FromHsv(hue, saturation, value);
}

Image Assets::Placeholder(std::string_view, int width, int height) {
  const int w = PlaceholderSize(width), h = PlaceholderSize(height);
  Image image(w, h);
  // Paper, a figure or a landscape in a darker tone, and a frame; the same for every key, so nothing on it
  // names what is missing.
  const Image::Rgba paper = ToRgba(kPlaceholderPaper), shape = ToRgba(kPlaceholderShape),
                    frame = ToRgba(kPlaceholderFrame);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Square and tall sizes get the figure; 200x100 gets the ridges, as 100 is below 160.
  const bool figure = fh >= fw * 0.8f;
  const float unit = static_cast<float>(std::min(w, h));
  // A shorter side of 48 gives a 2 pixel frame; below 8 there is none.
  const int border = std::min(w, h) >= 8 ? std::max(1, std::min(w, h) / 24) : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      bool inShape;
      if (figure) {
        // A head and the shoulders below it.
        const float hx = px - fw / 2, hy = py - fh * 0.4f, r = unit * 0.2f;
        // Half an ellipse centred on the bottom edge. At 100x100 the head spans heights 20 to 60
        // and the shoulders begin at 64.
        const float sx = (px - fw / 2) / (unit * 0.42f), sy = (py - fh) / (fh * 0.36f);
        inShape = hx * hx + hy * hy <= r * r || (sx * sx + sy * sy <= 1 && py > fh * 0.64f);
      } else {
        // Two ridges.
        const float t = px / fw;
        // The second sine fades to zero at both sides, so the line starts and ends near 0.62 of
        // the height.
        const float ridge = fh * (0.62f - 0.18f * std::sin(t * 6.2832f * 0.9f + 0.6f) * std::sin(t * 3.1416f));
        inShape = py >= ridge;
      }
      const bool onEdge = x < border || y < border || x >= w - border || y >= h - border;
      image.SetRgba(x, y, onEdge ? frame : inShape ? shape : paper);
    }
  return image;
}

SpriteRef Assets::PlaceholderSprite(std::string_view key, int width, int height) {
  AssetState& s = State();
  // Sizes are settled before the cache key is built, so 0x0 and 64x64 share one entry.
  int w = PlaceholderSize(width), h = PlaceholderSize(height);
  std::string cacheKey = PlaceholderKey(key, w, h);
  if (auto it = s.placeholders.find(cacheKey); it != s.placeholders.end()) return it->second;
  SpriteRef sprite = Sprite::FromImage(Placeholder(key, w, h), DisplayName(key));
  s.placeholders.emplace(std::move(cacheKey), sprite);
  return sprite;
}

void Assets::ClearCache() {
  AssetState& s = State();
  s.textures.clear();
  s.sprites.clear();
  s.placeholders.clear();
}

std::vector<std::string> Assets::Missing() { return State().missing; }

// A key whose failure is still cached isn't listed again until the cache is cleared.
void Assets::ForgetMissing() { State().missing.clear(); }

}  // namespace engine
