#include "map/MapArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "campaign/RoadGraph.h"
#include "engine/Assets.h"
#include "engine/Memory.h"
#include "ui/hub/Misc.h"

namespace MapScene {
namespace {

using engine::Color;
using engine::Image;

// Keyed by scenario, by image number and by asset key. The map's size is not part of its key, so a
// generated map keeps the size of the first request until its entry goes.
struct Caches {
  std::map<int, engine::SpriteRef> maps;
  std::map<int, engine::SpriteRef> cities;
  std::map<std::string, engine::SpriteRef> flags;
  std::map<std::string, ui::FrameList> armies;
};

// The inner function runs once, on the first call, so the prune callback is registered a single
// time. It needs no capture because the caches it works on are static. Its result is the number of
// entries dropped.
Caches& State() {
  static Caches& caches = *[] {
    static Caches made;
    engine::AddCachePrune([] {
      size_t dropped = engine::PruneUnshared(made.maps) + engine::PruneUnshared(made.cities) +
                       engine::PruneUnshared(made.flags);
      // An army figure set is a list of frames: it goes once none of its frames is held elsewhere.
      for (auto it = made.armies.begin(); it != made.armies.end();) {
        bool held = false;
        // The cache itself accounts for one use, so a count above one means somebody else holds
        // the frame. One such frame keeps its whole set.
        for (const engine::SpriteRef& frame : it->second) held = held || (frame && frame.use_count() > 1);
        if (held) {
          ++it;
        } else {
          it = made.armies.erase(it);
          ++dropped;
        }
      }
      return dropped;
    });
    return &made;
  }();
  return caches;
}

// Source-over blending with colours not premultiplied by alpha. Half-opaque paint over a
// half-opaque pixel gives alpha 0.5 + 0.5 * 0.5 = 0.75, and the new colour weighs 0.5 / 0.75, two
// thirds. Points outside the image are ignored, which lets the shapes below run over the edge.
void Blend(Image& image, int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
  if (c.a >= 1) {
    image.SetPixel(x, y, c);
    return;
  }
  Color under = image.GetPixel(x, y);
  float a = c.a + under.a * (1 - c.a);
  // Both layers are fully transparent here, and going on would divide by zero.
  if (a <= 0) return;
  auto mix = [&](float top, float bottom) { return (top * c.a + bottom * under.a * (1 - c.a)) / a; };
  image.SetPixel(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), a});
}

// The right and bottom bounds are exclusive, so x0 = 1 and x1 = 3 paint columns 1 and 2. An empty
// or reversed rectangle paints nothing.
void FillRect(Image& image, int x0, int y0, int x1, int y1, Color c) {
  for (int y = std::max(0, y0); y < std::min(image.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(image.Width(), x1); ++x) Blend(image, x, y, c);
}

// Tests whole pixel positions against the radius. Around a whole-numbered centre, radius 1.5 takes
// the diagonal neighbours too (1 + 1 <= 2.25) and gives a 3 by 3 block.
void FillCircle(Image& image, float cx, float cy, float r, Color c) {
  for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x)
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) Blend(image, x, y, c);
}

// A line of the given width between two pixel points (y down).
void Line(Image& image, engine::Vec2 a, engine::Vec2 b, float width, Color c) {
  const float length = std::hypot(b.x - a.x, b.y - a.y);
  // Stamps discs about one pixel apart: a length of 10.7 gives 10 steps and 11 discs. The minimum
  // of one step keeps the division for t valid when both ends coincide. The discs overlap, so a
  // translucent colour would build up along the line; the callers here pass opaque ones.
  const int steps = std::max(1, static_cast<int>(length));
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    FillCircle(image, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, width / 2, c);
  }
}

// Cheap value noise for the ground, the same on every run.
float Noise(int x, int y) {
  // The arithmetic is unsigned so that overflow wraps by definition. The low 16 bits of the mixed
  // value are then scaled to 0 to 1, both ends included.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth noise: the cell values blended across each cell of the given size.
float Smooth(int x, int y, int cell) {
  // Expects coordinates from 0 up, since division and remainder of negative numbers would break
  // the cells. With cell 97, x = 100 falls in cell 1 at fraction 3/97. The cubic weights flatten
  // out at both ends of a cell, which hides the grid's creases.
  const int cx = x / cell, cy = y / cell;
  const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
  const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = Noise(cx, cy) + (Noise(cx + 1, cy) - Noise(cx, cy)) * sx;
  const float bottom = Noise(cx, cy + 1) + (Noise(cx + 1, cy + 1) - Noise(cx, cy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Turns a hash of the key into a hue at fixed saturation and brightness, so a key keeps its
// colour. A remainder of 200 gives hue 3.33, case 3 and f = 0.33, hence p = 0.2125, q = 0.6375 and
// v = 0.85, a blue.
Color FlagColor(const std::string& key) {
  uint64_t h = engine::Assets::StableHash(key);
  float hue = static_cast<float>(h % 360) / 60.0f;
  float f = hue - std::floor(hue);
  float v = 0.85f, s = 0.75f;
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (static_cast<int>(hue) % 6) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

engine::SpriteRef Packaged(const std::string& key) { return engine::Assets::FindSprite(key); }

constexpr const char* kPoseNames[MapArt::kPoses] = {"Run", "Win", "Lose"};
constexpr const char* kHeadingNames[MapArt::kHeadings] = {"Up", "Center", "Down"};

}  // namespace

std::string MapArt::MapKey(int scenario) { return "Arts/Map/Map" + std::to_string(scenario + 1); }
std::string MapArt::CityKey(int image) { return "Arts/Map/City" + std::to_string(image); }
// The arguments index the name tables directly, so both must be 0 to 2. Pose 1 with heading 2
// gives "Troop/ArmyWinDown".
std::string MapArt::ArmyKey(int pose, int heading) {
  return std::string("Troop/Army") + kPoseNames[pose] + kHeadingNames[heading];
}

Image MapArt::GeneratedMap(engine::Vec2 mapSize) {
  const int w = std::max(1, static_cast<int>(mapSize.x));
  const int h = std::max(1, static_cast<int>(mapSize.y));
  Image image(w, h);
  // Plain ground in soft greens and ochres, a little grain, a darker frame.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The two scales of smooth noise sum to at most 0.85, so red and green stay below 0.6 even
      // with the grain added.
      float broad = Smooth(x, y, 97) * 0.55f + Smooth(x, y, 31) * 0.3f;
      float grain = Noise(x, y) * 0.06f;
      float g = 0.42f + broad * 0.12f + grain;
      image.SetPixel(x, y, {0.36f + broad * 0.18f + grain, g, 0.22f + broad * 0.06f, 1});
    }
  }
  FillRect(image, 0, 0, w, 6, {0.25f, 0.2f, 0.12f, 1});
  FillRect(image, 0, h - 6, w, h, {0.25f, 0.2f, 0.12f, 1});
  FillRect(image, 0, 0, 6, h, {0.25f, 0.2f, 0.12f, 1});
  FillRect(image, w - 6, 0, w, h, {0.25f, 0.2f, 0.12f, 1});
  // Map coordinates (origin at the centre, y up) to pixels (origin at the top left, y down).
  auto pixel = [&](engine::Vec2 p) { return engine::Vec2{p.x + mapSize.x / 2, mapSize.y / 2 - p.y}; };
  const campaign::RoadGraph& graph = campaign::RoadGraph::Current();
  // Takes entries 0, 2, 4 and so on. This draws every road only as long as neighbouring entries
  // come in pairs for the same road.
  for (size_t i = 0; i < graph.pathInfos.size(); i += 2) {
    const std::vector<engine::Vec2>& points = graph.pathInfos[i].Points;
    // The wide dark pass covers the whole path before the narrow light one starts; done segment by
    // segment, the dark edge would cut across the light surface at every bend.
    for (size_t k = 1; k < points.size(); ++k)
      Line(image, pixel(points[k - 1]), pixel(points[k]), 7, {0.45f, 0.33f, 0.18f, 1});
    for (size_t k = 1; k < points.size(); ++k)
      Line(image, pixel(points[k - 1]), pixel(points[k]), 3, {0.86f, 0.74f, 0.5f, 1});
  }
  for (engine::Vec2 city : graph.cityPos) {
    engine::Vec2 p = pixel(city);
    FillCircle(image, p.x, p.y, 16, {0.3f, 0.24f, 0.14f, 0.55f});
  }
  return image;
}

Image MapArt::GeneratedCity(int image) {
  const int sizes[kCityImages] = {22, 28, 34, 42};
  // Only the size is clamped here. The roof loop uses the number as given, and CityPicture clamps
  // it before calling.
  const int s = sizes[std::clamp(image, 0, kCityImages - 1)];
  Image picture(s, s);
  const Color wall = image == 0 ? Color{0.5f, 0.48f, 0.45f, 1} : Color{0.62f, 0.52f, 0.38f, 1};
  const Color roof = image == 0 ? Color{0.35f, 0.33f, 0.3f, 1} : Color{0.62f, 0.16f, 0.12f, 1};
  const Color edge{0.18f, 0.12f, 0.08f, 1};
  // The wall with its gate, and one roof more for every band of population.
  FillRect(picture, 1, s / 2, s - 1, s - 1, edge);
  FillRect(picture, 2, s / 2 + 1, s - 2, s - 2, wall);
  FillRect(picture, s / 2 - 3, s - 8, s / 2 + 3, s - 2, edge);
  for (int i = 0; i <= image; ++i) {
    // Each roof is narrower and higher than the last. For image 3, s = 42: widths 36, 29, 22 and
    // 15 at rows 19, 13, 7 and 1, so the topmost still fits.
    int w = s - 6 - i * (s / 6);
    int y = s / 2 - 2 - i * (s / 7);
    FillRect(picture, (s - w) / 2, y, (s + w) / 2, y + 3, roof);
    FillRect(picture, (s - w) / 2 + 2, y + 3, (s + w) / 2 - 2, y + 5, wall);
  }
  if (image == 0)
    for (int x = 3; x < s - 3; x += 4) FillRect(picture, x, s / 2 - 2, x + 2, s / 2 + 1, edge);  // broken crenels
  return picture;
}

Image MapArt::GeneratedFlag(const std::string& key, int frame) {
  Image picture(24, 30);
  // Drops the last two characters before hashing, so keys that differ only there share one cloth
  // colour. The size test keeps the subtraction from wrapping on shorter keys.
  const Color cloth = FlagColor(key.substr(0, key.size() >= 2 ? key.size() - 2 : 0));
  FillRect(picture, 1, 0, 3, 30, {0.25f, 0.18f, 0.1f, 1});  // the pole
  for (int x = 3; x < 24; ++x) {
    // 1.57 is about a quarter of the sine's period, so frames 0 to 3 make one full wave and loop
    // without a jump.
    float wave = std::sin(static_cast<float>(x) * 0.45f + static_cast<float>(frame) * 1.57f) * 1.6f;
    int top = 2 + static_cast<int>(wave);
    FillRect(picture, x, top, x + 1, top + 18, cloth);
    Blend(picture, x, top, {1, 1, 1, 0.6f});
    Blend(picture, x, top + 17, {0, 0, 0, 0.4f});
  }
  return picture;
}

Image MapArt::GeneratedArmy(int pose, int heading, int frame) {
  Image picture(36, 36);
  const Color body = pose == 0   ? Color{0.2f, 0.3f, 0.6f, 1}
                     : pose == 1 ? Color{0.75f, 0.6f, 0.15f, 1}
                                 : Color{0.55f, 0.55f, 0.58f, 1};
  const Color dark{0.12f, 0.1f, 0.08f, 1};
  const int bob = frame % 2;
  // Three soldiers in a file, the front one facing the way of march.
  for (int i = 0; i < 3; ++i) {
    // Spacing is 9 pixels sideways and 6 otherwise, where the file also climbs or drops 2 pixels a
    // soldier.
    int x = 6 + i * 9 - (heading == 1 ? 0 : i * 3);
    // Even frames stand level because bob is 0; in odd frames the first and third soldier sink one
    // pixel.
    int y = 14 + (heading == 0 ? -i * 2 : heading == 2 ? i * 2 : 0) + ((i + frame) % 2 ? bob : 0);
    FillCircle(picture, static_cast<float>(x + 3), static_cast<float>(y), 3, {0.9f, 0.75f, 0.6f, 1});
    FillRect(picture, x, y + 3, x + 7, y + 12, body);
    // The legs swap lengths with the parity of frame and soldier, which makes neighbours step
    // alternately.
    FillRect(picture, x + 1, y + 12, x + 3, y + 17 - ((frame + i) % 2) * 2, dark);
    FillRect(picture, x + 4, y + 12, x + 6, y + 15 + ((frame + i) % 2) * 2, dark);
    if (pose != 2)
      Line(picture, {static_cast<float>(x + 7), static_cast<float>(y + 12)},
           {static_cast<float>(x + 11), static_cast<float>(y - 4)}, 1.5f, {0.8f, 0.8f, 0.85f, 1});
  }
  if (pose == 1) FillCircle(picture, 30, 5, 3 + static_cast<float>(frame % 2), {1, 0.9f, 0.3f, 1});
  return picture;
}

engine::SpriteRef MapArt::MapPicture(int scenario, engine::Vec2 mapSize) {
  engine::SpriteRef& slot = State().maps[scenario];
  if (slot) return slot;
  slot = Packaged(MapKey(scenario));
  if (!slot) slot = engine::Sprite::FromImage(GeneratedMap(mapSize), MapKey(scenario));
  return slot;
}

engine::SpriteRef MapArt::CityPicture(int image) {
  image = std::clamp(image, 0, kCityImages - 1);
  engine::SpriteRef& slot = State().cities[image];
  if (slot) return slot;
  slot = Packaged(CityKey(image));
  if (!slot) slot = engine::Sprite::FromImage(GeneratedCity(image), CityKey(image));
  return slot;
}

ui::FrameList MapArt::FlagFrames(const std::array<std::string, 4>& keys) {
  ui::FrameList frames;
  for (size_t i = 0; i < keys.size(); ++i) {
    // The reference stays valid while the slot is filled, since map entries don't move. A key
    // given twice shares one picture.
    engine::SpriteRef& slot = State().flags[keys[i]];
    if (!slot) slot = Packaged(keys[i]);
    if (!slot) slot = engine::Sprite::FromImage(GeneratedFlag(keys[i], static_cast<int>(i)), keys[i]);
    frames.push_back(slot);
  }
  return frames;
}

ui::FrameList MapArt::ArmyFrames(int pose, int heading) {
  const std::string key = ArmyKey(pose, heading);
  ui::FrameList& slot = State().armies[key];
  if (!slot.empty()) return slot;
  // Packaged frames count from 0 up to the first gap: with 0, 1 and 3 present, two are used.
  // Generated frames step in only when frame 0 is missing, so the two kinds never mix in a set.
  for (int n = 0;; ++n) {
    engine::SpriteRef frame = Packaged(key + "_" + std::to_string(n));
    if (!frame) break;
    slot.push_back(frame);
  }
  if (slot.empty())
    for (int n = 0; n < 4; ++n)
      slot.push_back(engine::Sprite::FromImage(GeneratedArmy(pose, heading, n), key + "_" + std::to_string(n)));
  return slot;
}

void MapArt::FillArmySprites() {
  ui::Misc* hub = ui::Misc::Instance();
  if (!hub) return;
  // Rows follow the pose numbers and columns the heading numbers, so the order here must match
  // ArmyKey. Sets that already hold frames are left alone, and frames copied to the hub count as
  // held when the cache is pruned.
  std::vector<engine::SpriteRef>* sets[kPoses][kHeadings] = {
      {&hub->upRunArmySprite, &hub->centerRunArmySprite, &hub->downRunArmySprite},
      {&hub->upWinArmySprite, &hub->centerWinArmySprite, &hub->downWinArmySprite},
      {&hub->upLoseArmySprite, &hub->centerLoseArmySprite, &hub->downLoseArmySprite}};
  for (int p = 0; p < kPoses; ++p)
    for (int h = 0; h < kHeadings; ++h)
      if (sets[p][h]->empty()) *sets[p][h] = ArmyFrames(p, h);
}

// Empties the caches in place, so the registered prune goes on working on the same object.
// Pictures held elsewhere live on, and the hub's army sets are not emptied.
void MapArt::Clear() { State() = Caches{}; }

}  // namespace MapScene
