#include "engine/Assets.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TextRaster.h"

namespace engine {
namespace {

struct AssetState {
  std::optional<std::string> root;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;  // nullptr: missing
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::map<std::string, SpriteRef, std::less<>> placeholders;
  std::vector<std::string> missing;  // survives ClearCache
};

AssetState& State() {
  static AssetState state;
  return state;
}

constexpr std::string_view kAssetsPrefix = "Assets/";

bool EndsWithPng(std::string_view key) {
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

// Paints the block's glyphs onto the picture at (x, y), tinted by the colour (glyphs are white).
void Stamp(Image& target, const Image& glyphs, int x, int y, Color tint) {
  for (int gy = 0; gy < glyphs.Height(); ++gy)
    for (int gx = 0; gx < glyphs.Width(); ++gx) {
      Image::Rgba g = glyphs.GetRgba(gx, gy);
      if (g.a == 0) continue;
      int tx = x + gx, ty = y + gy;
      if (tx < 0 || ty < 0 || tx >= target.Width() || ty >= target.Height()) continue;
      Image::Rgba d = target.GetRgba(tx, ty);
      float a = g.a / 255.0f * tint.a;
      auto mix = [a](float s, uint8_t dv) {
        return static_cast<uint8_t>(std::lround(std::clamp(s, 0.0f, 1.0f) * 255.0f * a + dv * (1 - a)));
      };
      target.SetRgba(tx, ty, {mix(tint.r, d.r), mix(tint.g, d.g), mix(tint.b, d.b), d.a});
    }
}

std::string PlaceholderKey(std::string_view key, int w, int h) {
  return std::string(key) + "|" + std::to_string(w) + "x" + std::to_string(h);
}

int PlaceholderSize(int v) { return v <= 0 ? 64 : std::min(v, 2048); }

}  // namespace

void Assets::SetRoot(std::string root) {
  ClearCache();
  State().root = std::move(root);
}

std::string Assets::Root() {
  const AssetState& s = State();
  return s.root ? *s.root : TextAssets::Root();
}

bool Assets::IsSafeKey(std::string_view key) { return TextAssets::IsSafeRelativePath(WithoutPrefix(key)); }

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

SpriteRef Assets::LoadSprite(std::string_view key, int width, int height) {
  if (SpriteRef found = FindSprite(key)) return found;
  return PlaceholderSprite(key, width, height);
}

uint64_t Assets::StableHash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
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

Color Assets::PlaceholderColor(std::string_view key) {
  uint64_t h = StableHash(key);
  float hue = static_cast<float>(h % 360);
  float saturation = 0.45f + static_cast<float>((h >> 16) % 25) / 100.0f;
  float value = 0.55f + static_cast<float>((h >> 32) % 25) / 100.0f;
  return FromHsv(hue, saturation, value);
}

Image Assets::Placeholder(std::string_view key, int width, int height) {
  int w = PlaceholderSize(width), h = PlaceholderSize(height);
  Image image(w, h);
  Color base = PlaceholderColor(key);
  Color stripe{std::min(1.0f, base.r * 1.12f), std::min(1.0f, base.g * 1.12f), std::min(1.0f, base.b * 1.12f), 1};
  Color edge{base.r * 0.55f, base.g * 0.55f, base.b * 0.55f, 1};
  Image::Rgba baseRgba = ToRgba(base), stripeRgba = ToRgba(stripe), edgeRgba = ToRgba(edge);
  int border = std::min(w, h) >= 8 ? 2 : 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool onEdge = x < border || y < border || x >= w - border || y >= h - border;
      bool onStripe = ((x + y) / 8) % 4 == 0;
      image.SetRgba(x, y, onEdge ? edgeRgba : onStripe ? stripeRgba : baseRgba);
    }

  std::string name = DisplayName(key);
  if (name.empty() || w < 12 || h < 10) return image;
  std::vector<TextRun> runs{{name, Color::White(), nullptr}};
  float room = static_cast<float>(w - 6);
  TextLayoutOptions options;
  options.align = TextAlign::Center;
  int largest = std::clamp(h * 2 / 5, 8, 32);
  for (int size = largest; size >= 8; --size) {
    options.fontSize = size;
    TextBlock measured = TextRaster::Measure(runs, options);
    if (measured.lineCount == 0) return image;  // no font: colour only
    if (measured.widestLine <= room && measured.height <= h - 4) break;
    if (size == 8) options.maxWidth = room;  // still too wide: wrap at the smallest size
  }
  TextBlock block = TextRaster::Render(runs, options);
  if (block.image.Empty()) return image;
  int x = (w - block.image.Width()) / 2;
  int y = (h - block.image.Height()) / 2;
  Stamp(image, block.image, x + 1, y + 1, {0, 0, 0, 0.6f});
  Stamp(image, block.image, x, y, Color::White());
  return image;
}

SpriteRef Assets::PlaceholderSprite(std::string_view key, int width, int height) {
  AssetState& s = State();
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

void Assets::ForgetMissing() { State().missing.clear(); }

}  // namespace engine
