/*
 * Runs the single controller behind the campaign rules, which answers their questions about
 * settings, display, terrain and army sizes. It is made on first use with the headless host and
 * the engine's random source, and takes its screen size from the current setup. LoadSetup fills a
 * copy of the rules, checks it and only then publishes it, while LoadPreferences completes the
 * store before it copies clamped values into the fields. Display and terrain questions go through
 * the host, and scenario and date are read from data::Info at each call.
 */
#include "campaign/Controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "data/DataError.h"
#include "data/SectionReader.h"
#include "data/TimeLoader.h"
#include "engine/DesignSize.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Utf8.h"

namespace campaign {
namespace {

// The static sits inside the function, so the slot exists whenever it is first asked for. It
// starts empty, and Instance fills it.
std::unique_ptr<Controller>& Slot() {
  static std::unique_ptr<Controller> instance;
  return instance;
}

// A float truncated toward zero into an int; not-a-number gives 0 and the ends of the range saturate.
int Truncate(float value) {
  // Not-a-number fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // 2147483520 is the largest float below 2^31. From there up the result is INT32_MAX, so the cast
  // never sees a value that int cannot hold.
  if (value >= 2147483520.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int>(value);
}

// One row of the table that links a painted colour to its battlefield: TerrainType goes from
// colour to type, WarSceneName from type to name.
struct TerrainColour {
  engine::Image::Rgba colour;
  int type;
  const char* name;
};

// The colours the terrain pictures are painted in, in search order.
constexpr TerrainColour kTerrain[] = {
    {{0xFF, 0x00, 0x00, 0xFF}, 1, "街道"},  {{0xCB, 0xB7, 0xFF, 0xFF}, 2, "宫城"},
    {{0x00, 0x00, 0xFF, 0xFF}, 3, "战船"},  {{0x83, 0x67, 0x47, 0xFF}, 4, "山地"},
    {{0x00, 0xAB, 0x00, 0xFF}, 5, "道路"},  {{0xFF, 0x87, 0x00, 0xFF}, 6, "平原"},
    {{0xAF, 0xBF, 0x00, 0xFF}, 7, "森林"},  {{0xBB, 0xB7, 0xB7, 0xFF}, 8, "雪地"},
    {{0xFF, 0xBF, 0x00, 0xFF}, 9, "沙漠"},  {{0x00, 0xC3, 0xFB, 0xFF}, 10, "关卡"},
    {{0xFF, 0x00, 0xFF, 0xFF}, 11, "长城"},
};

// Settings of a run without a settings file stay in memory; every other store is written at once.
void SaveStore(const engine::Preferences& store) {
  if (!store.Path().empty()) store.Save();
}

// Sorts the caller's own list in place and returns the same list. std::sort is not stable, so
// generals with equal keys may change places.
template <class Key>
Controller::GeneralList& SortBy(Controller::GeneralList& list) {
  std::sort(list.begin(), list.end(), InfoBean::General::Comparer<Key>{});
  return list;
}

// Item keys of the sort buttons: a general without an item, or with one the table does not know, counts
// as -1 instead of stopping the sort.
int ItemKey(const std::string& name) {
  const int* index = data::Info::Instance().morvuIdx.Find(name);
  return index ? *index : -1;
}
// The item keys order generals by the item's index in the table, not by the text of its name.
struct WeaponKey {
  static int Key(const InfoBean::General& g) { return ItemKey(g.Weapon); }
};
struct HorseKey {
  static int Key(const InfoBean::General& g) { return ItemKey(g.Horse); }
};
struct ThingKey {
  static int Key(const InfoBean::General& g) { return ItemKey(g.Thing); }
};

}  // namespace

// After Reset the slot is empty again, so the next call builds a fresh controller.
Controller& Controller::Instance() {
  std::unique_ptr<Controller>& slot = Slot();
  if (!slot) slot = std::make_unique<Controller>();
  return *slot;
}

// References obtained from Instance dangle after this. The next controller starts with the
// headless host and the engine's random source, so others have to be installed again.
void Controller::Reset() { Slot().reset(); }

Controller::Controller() : host_(&CampaignHost::Headless()), random_(&RandomSource::Engine()) {
  ApplySetup(data::Setup::Instance());
}

// Null returns to the headless host, so host_ always points at something. The controller does not
// own the host, which must stay alive while installed.
void Controller::SetHost(CampaignHost* host) { host_ = host ? host : &CampaignHost::Headless(); }

void Controller::SetRandomSource(RandomSource* source) { random_ = source ? source : &RandomSource::Engine(); }

// ---- Start-up ----

void Controller::InstallLoadStep() {
  // The step looks the controller up when it runs instead of capturing one now, so it still works
  // after Reset has replaced the instance.
  data::Loader::TimeLoader::SetPostLoadStep([] { Instance().CheckAllGeneralLevel(); });
}

void Controller::LoadSetup() {
  data::SectionReader reader;
  reader.Open("INI/SETUP");
  // Starts from the rules in force, so they stay when nothing is read. Since this is a copy, a
  // throw from CheckSetup leaves the shared setup and the screen fields untouched.
  data::Setup loaded = data::Setup::Instance();
  // Without the file or its section the built-in rules stay; the checks below still refuse them when the
  // game cannot run on them.
  if (reader.Error() != 0) {
    engine::Log::Warning("INI/SETUP: the setup data file is missing; the built-in game rules stay");
  } else if (!reader.HasSection("SYSTEM")) {
    engine::Log::Warning(reader.Source() +
                         ": the section [SYSTEM] of the game rules is missing; the built-in game rules stay");
  } else {
    loaded.Load(reader);
  }
  reader.Close();
  CheckSetup(loaded);
  data::Setup::Instance() = loaded;
  ApplySetup(loaded);
}

// fail throws, so the checks stop at the first problem: nine map sizes together with a ScreenWidth
// of 0 report only MapWidth.
void Controller::CheckSetup(const data::Setup& setup) {
  const data::Setup::ControllerSettings& c = setup.controller;
  auto fail = [](const std::string& key, const std::string& problem) {
    throw data::DataError("INI/SETUP", "SYSTEM", key, problem);
  };
  if (c.MapSize.size() < 10)
    fail("MapWidth",
         "needs a map size for each of the ten scenarios, but there are " + std::to_string(c.MapSize.size()));
  if (c.yearTitle.size() < 10)
    fail("YearTitle",
         "needs an era title for each of the ten scenarios, but there are " + std::to_string(c.yearTitle.size()));
  if (c.ScreenWidth <= 0) fail("ScreenWidth", "must be above 0");
  if (c.ScreenHeight <= 0) fail("ScreenHeight", "must be above 0");
}

void Controller::ApplySetup(const data::Setup& setup) {
  const data::Setup::ControllerSettings& c = setup.controller;
  // The Default pair is the base SetFullScreen scales from and the Screen pair is the size in use;
  // they start equal. Applying a setup again overwrites whatever SetFullScreen had chosen.
  ScreenWidth = DefaultWidth = c.ScreenWidth;
  ScreenHeight = DefaultHeight = c.ScreenHeight;
}

engine::Vec2 Controller::MapSizeOf(int scenario) const {
  const std::vector<engine::Vec2>& sizes = MapSize();
  // An unknown scenario gives a zero size instead of reading outside the list.
  if (scenario < 0 || scenario >= static_cast<int>(sizes.size())) return {};
  return sizes[static_cast<size_t>(scenario)];
}

// ---- Preferences ----

const std::vector<PreferenceSetting>& Controller::PreferenceSettings() {
  // Each row holds the key, the int field or the float field with the other one null, the default,
  // the minimum and the maximum. Both passes of LoadPreferences walk this table, so a new
  // preference needs a field and a row. Int limits are kept as floats and cast back on use.
  static const std::vector<PreferenceSetting> rows = {
      {"GameSpeed", &Controller::gameSpeed, nullptr, 1, 1, 20},
      {"GameLevelUp", &Controller::autoLevel, nullptr, 2, 0, 2},
      {"MusicVolume", nullptr, &Controller::musicVolume, 0.1f, 0, 1},
      {"SoundVolume", nullptr, &Controller::soundVolume, 0.1f, 0, 1},
      {"GameDifficulty", &Controller::difficulty, nullptr, 0, 0, 2},
      {"GeneralPrison", &Controller::generalPrison, nullptr, 1, 0, 1},
      {"FullScreen", &Controller::fullScreen, nullptr, 0, 0, 1},
      {"FaceNew", &Controller::faceNew, nullptr, 0, 0, 1},
      {"MapNew", &Controller::mapNew, nullptr, 0, 0, 1},
      {"MapCameraSize", &Controller::MapCameraSize, nullptr, 200, 200, 350},
      {"ErrorShow", &Controller::errorShow, nullptr, 0, 0, 1},
  };
  return rows;
}

void Controller::LoadPreferences() {
  engine::Preferences& store = engine::Preferences::Instance();
  bool added = false;
  // The first pass only adds missing keys, so the store is saved at most once and not per key.
  for (const PreferenceSetting& row : PreferenceSettings()) {
    if (store.HasKey(row.key)) continue;
    if (row.IsFloat()) {
      store.SetFloat(row.key, row.defaultValue);
    } else {
      store.SetInt(row.key, static_cast<int>(row.defaultValue));
    }
    added = true;
  }
  if (added) SaveStore(store);
  // The second pass clamps into the field and leaves the store alone: a stored GameSpeed of 30
  // plays as 20 but stays 30 in the store.
  for (const PreferenceSetting& row : PreferenceSettings()) {
    if (row.IsFloat()) {
      float value = store.GetFloat(row.key, row.defaultValue);
      // std::clamp would let not-a-number through, because its comparisons with the limits are
      // both false.
      if (std::isnan(value)) value = row.defaultValue;
      this->*row.floatField = std::clamp(value, row.minValue, row.maxValue);
    } else {
      int value = store.GetInt(row.key, static_cast<int>(row.defaultValue));
      this->*row.intField = std::clamp(value, static_cast<int>(row.minValue), static_cast<int>(row.maxValue));
    }
  }
}

// Writes the value only when the key is absent; an existing entry stays, whatever it holds.
void Controller::CheckPlayerPrefInt(const std::string& key, int value) {
  engine::Preferences& store = engine::Preferences::Instance();
  if (store.HasKey(key)) return;
  store.SetInt(key, value);
  SaveStore(store);
}

void Controller::CheckPlayerPrefFloat(const std::string& key, float value) {
  engine::Preferences& store = engine::Preferences::Instance();
  if (store.HasKey(key)) return;
  store.SetFloat(key, value);
  SaveStore(store);
}

// Changes the store only. The controller's field takes the value, clamped, at the next
// LoadPreferences.
void Controller::SetPlayerPrefInt(const std::string& key, int value) {
  engine::Preferences& store = engine::Preferences::Instance();
  store.SetInt(key, value);
  SaveStore(store);
}

void Controller::SetPlayerPrefFloat(const std::string& key, float value) {
  engine::Preferences& store = engine::Preferences::Instance();
  store.SetFloat(key, value);
  SaveStore(store);
}

// ---- Display and map camera ----

void Controller::SetFullScreen() {
  if (!Host().IsDesktop()) return;
  if (fullScreen == 1) {
    // The fallback keeps the division below away from a height of zero.
    int designHeight = DefaultHeight > 0 ? DefaultHeight : engine::kDesignHeight;
    // Scales the width to a height of 1080 with the proportions kept: 800 x 600 gives 1.8 * 800 =
    // 1440, and 1000 x 600 gives 1800.
    int width = Truncate(1080.0f / static_cast<float>(designHeight) * static_cast<float>(DefaultWidth));
    if (Host().SetResolution(width, 1080, true)) {
      // Only the Screen pair changes, so a repeated call scales from the same base and gets the
      // same width.
      ScreenWidth = width;
      ScreenHeight = 1080;
      return;
    }
    // A desktop that cannot give the full screen keeps the game in its window, and the switch shows it off.
    fullScreen = 0;
  }
  // The window has two sizes: a default width up to 800 gives 800 x 600, a larger one 1000 x 600.
  // The Default pair is rewritten as well, so a later full screen scales from this window.
  int width = DefaultWidth <= 800 ? 800 : 1000;
  DefaultWidth = width;
  DefaultHeight = 600;
  ScreenWidth = width;
  ScreenHeight = 600;
  Host().SetResolution(width, 600, false);
}

void Controller::SetMapCameraPos(MapCamera* camera, engine::Vec3 pos) const {
  if (!camera) return;
  int scenario = data::Info::Instance().CurrentTime;
  // Without a known map size there is nothing to clamp against, so the position is used as given.
  if (scenario < 0 || scenario >= static_cast<int>(MapSize().size())) {
    camera->SetLocalPosition(pos);
    return;
  }
  engine::Vec2 size = MapSize()[static_cast<size_t>(scenario)];
  float s = camera->OrthographicSize();
  // The map is drawn on the design canvas, letterboxed into whatever window: the view's width is the canvas's.
  const float aspect = static_cast<float>(engine::kDesignWidth) / static_cast<float>(engine::kDesignHeight);
  // The map's centre is the origin and s is half the view's height, so the camera may move by half
  // the map less half the view. A map 1000 high with s = 200 gives ly = 300, and a y of 450
  // becomes 300.
  float lx = size.x * 0.5f - s * aspect;
  float ly = size.y * 0.5f - s;
  // A map narrower (or lower) than the view keeps the camera on its centre line.
  auto keepInside = [](float value, float limit) {
    if (limit <= 0) return 0.0f;
    return value < -limit ? -limit : (value > limit ? limit : value);
  };
  camera->SetLocalPosition({keepInside(pos.x, lx), keepInside(pos.y, ly), pos.z});
}

int Controller::UpdateScreenWidthSub() {
  engine::Vec2 screen = Host().ScreenSize();
  ScreenWidthSub = 0;
  if (screen.y > 0 && DefaultHeight > 0) {
    float scale = screen.y / static_cast<float>(DefaultHeight);
    int designWidth = Truncate(scale * static_cast<float>(DefaultWidth));
    ScreenWidthSub = Truncate((screen.x - static_cast<float>(designWidth)) / scale);
  }
  return ScreenWidthSub;
}

bool Controller::IsMouseOnEdge(engine::Vec2& direction) {
  // Measured anew on each call, so the edge band follows a change of the screen size.
  UpdateScreenWidthSub();
  // The spare width is added to the left and right bands only; the top and bottom bands stay at
  // edgeSize.
  float sub = (fullScreen == 1 && DefaultWidth > 800) ? 0.0f : static_cast<float>(ScreenWidthSub);
  float d = edgeSize + sub;
  engine::Vec2 screen = Host().ScreenSize();
  engine::Vec2 mouse = Host().MousePosition();
  engine::Vec2 sum;
  bool hit = false;
  if (mouse.x <= d || mouse.x >= screen.x - d) {
    sum += mouse.x < d ? engine::Vec2(-1, 0) : engine::Vec2(1, 0);
    hit = true;
  }
  if (mouse.y <= edgeSize || mouse.y >= screen.y - edgeSize) {
    sum += mouse.y < edgeSize ? engine::Vec2(0, -1) : engine::Vec2(0, 1);
    hit = true;
  }
  float length = engine::Length(sum);
  // Normalised so that a corner, about (0.71, 0.71), is no longer than a straight edge. Without a
  // hit the sum is zero, and the length test avoids dividing by it.
  direction = length > 0.00001f ? sum / length : engine::Vec2();
  // A mouse more than 100 pixels outside the screen does not count as being on the edge, though
  // direction is still filled in.
  bool near = mouse.x >= -100 && mouse.x <= screen.x + 100 && mouse.y >= -100 && mouse.y <= screen.y + 100;
  return hit && near;
}

// ---- Sorting ----

Controller::GeneralList& Controller::GeneralLevelComparer(GeneralList& list) {
  return SortBy<InfoBean::General::LevelKey>(list);
}
Controller::GeneralList& Controller::GeneralSTRComparer(GeneralList& list) {
  return SortBy<InfoBean::General::STRKey>(list);
}
Controller::GeneralList& Controller::GeneralINTComparer(GeneralList& list) {
  return SortBy<InfoBean::General::INTKey>(list);
}
Controller::GeneralList& Controller::GeneralHPComparer(GeneralList& list) {
  return SortBy<InfoBean::General::HPKey>(list);
}
Controller::GeneralList& Controller::GeneralMPComparer(GeneralList& list) {
  return SortBy<InfoBean::General::MPKey>(list);
}
Controller::GeneralList& Controller::GeneralWeaponComparer(GeneralList& list) { return SortBy<WeaponKey>(list); }
Controller::GeneralList& Controller::GeneralHorseComparer(GeneralList& list) { return SortBy<HorseKey>(list); }
Controller::GeneralList& Controller::GeneralThingComparer(GeneralList& list) { return SortBy<ThingKey>(list); }
Controller::GeneralList& Controller::GeneralSpiritComparer(GeneralList& list) {
  return SortBy<InfoBean::General::SpiritKey>(list);
}
Controller::GeneralList& Controller::GeneralTireComparer(GeneralList& list) {
  return SortBy<InfoBean::General::TireKey>(list);
}
Controller::GeneralList& Controller::GeneralSoldierComparer(GeneralList& list) {
  return SortBy<InfoBean::General::SoldierKey>(list);
}

// ---- Ruler flag ----

std::array<std::string, 4> Controller::GetFlagSprite(const InfoBean::King& king) const {
  // Builds four keys from the flag number, padding 1 to 9 to two digits: FlagNum 3 gives
  // Troop/FLAG0301 to Troop/FLAG0304. A FlagNum of 0 takes robberFlag() as it is, without padding.
  std::string number;
  if (king.FlagNum == 0) {
    number = std::to_string(robberFlag());
  } else {
    number = std::to_string(king.FlagNum);
    if (king.FlagNum > 0 && king.FlagNum < 10) number = "0" + number;
  }
  std::array<std::string, 4> keys;
  for (int i = 0; i < 4; ++i) keys[static_cast<size_t>(i)] = "Troop/FLAG" + number + "0" + std::to_string(i + 1);
  return keys;
}

// ---- List and text utilities ----

bool Controller::ListHas(const std::vector<int>& list, int data) {
  return std::find(list.begin(), list.end(), data) != list.end();
}

bool Controller::ListHas(const std::vector<std::string>& list, const std::string& data) {
  return std::find(list.begin(), list.end(), data) != list.end();
}

// Returns a reversed copy, and the argument keeps its order.
std::vector<int> Controller::FlipList(const std::vector<int>& list) { return {list.rbegin(), list.rend()}; }

std::vector<engine::Vec2> Controller::FlipList(const std::vector<engine::Vec2>& list) {
  return {list.rbegin(), list.rend()};
}

std::string Controller::AddTextLength(const std::string& text) {
  // Two characters of the basic plane; a single character outside it also counts two units but is never
  // split in halves.
  if (engine::Utf8::Utf16Length(text) != 2) return text;
  size_t first = 0;
  engine::Utf8::Next(text, first);
  // When the first character already takes up the whole text, it was one character of two units.
  if (first >= text.size()) return text;
  return text.substr(0, first) + "    " + text.substr(first);
}

// Pads to three places: "7" becomes "007" and "42" becomes "042". Empty and longer texts come back
// unchanged.
std::string Controller::AddNumberLength(const std::string& text) {
  size_t length = engine::Utf8::Utf16Length(text);
  if (length == 1) return "00" + text;
  if (length == 2) return "0" + text;
  return text;
}

// ---- Battlefield, season, army size ----

int Controller::CheckWarScene(engine::Vec3 pos) {
  // 0 remains when the season, the scenario or the picture is missing, and WarSceneName turns it
  // into its fallback name.
  int type = 0;
  std::string season = GetSeason();
  int scenario = data::Info::Instance().CurrentTime;
  if (season != "无" && scenario >= 0 && scenario < static_cast<int>(MapSize().size())) {
    const engine::Image* picture = Host().TerrainPicture(scenario, season);
    if (picture && !picture->Empty()) {
      engine::Vec2 size = MapSize()[static_cast<size_t>(scenario)];
      // Moves the origin from the map's centre to its corner, then halves because the picture is
      // half the map's size: on a map 2000 wide, x = 100 gives column (100 + 1000) / 2 = 550.
      int column = Truncate((pos.x + size.x * 0.5f) * 0.5f);
      int row = Truncate((pos.y + size.y * 0.5f) * 0.5f);
      // The map's y grows upward and the picture's rows run from the top, so row 0 is the bottom line.
      // A point off the picture reads its nearest border pixel.
      type = TerrainType(picture->GetRgba(column, picture->Height() - 1 - row));
    }
  }
  // Stored even when it is 0, so the terrain of an earlier battle does not linger.
  WarScene = type;
  return type;
}

int Controller::TerrainType(engine::Image::Rgba pixel) {
  // An exact colour needs no distance calculation. Only blended or otherwise unlisted pixels go on
  // to the nearest-colour search.
  for (const TerrainColour& entry : kTerrain)
    if (entry.colour == pixel) return entry.type;
  const TerrainColour* best = nullptr;
  float d = 1.0f;
  for (const TerrainColour& entry : kTerrain) {
    float e = Difference(entry.colour, pixel);
    // Strictly smaller, so of two equally near colours the earlier row wins.
    if (d > e) {
      best = &entry;
      d = e;
    }
  }
  return best ? best->type : 0;
}

std::string Controller::WarSceneName(int type) {
  for (const TerrainColour& entry : kTerrain)
    if (entry.type == type) return entry.name;
  return "不明";
}

float Controller::Difference(engine::Image::Rgba c1, engine::Image::Rgba c2) {
  // Weights the channels by the mean red: green counts 4, red from 2 to 3 as m rises, and blue
  // from 3 down to 2. Black against white gives sqrt(9 * 255 * 255) = 765, so the division brings
  // the result into 0 to 1. Alpha takes no part.
  float m = (static_cast<float>(c1.r) + static_cast<float>(c2.r)) * 0.5f;
  float dr = static_cast<float>(c1.r) - static_cast<float>(c2.r);
  float dg = static_cast<float>(c1.g) - static_cast<float>(c2.g);
  float db = static_cast<float>(c1.b) - static_cast<float>(c2.b);
  float sum = 4.0f * dg * dg + dr * dr * (m / 255.0f + 2.0f) + db * db * ((255.0f - m) / 255.0f + 2.0f);
  return std::sqrt(sum) / 765.0f;
}

std::string Controller::GetSeason() const {
  // A month outside 1 to 12 gives "无", on which CheckWarScene skips the picture.
  int month = data::Info::Instance().system.Month;
  if (month >= 1 && month <= 3) return "春";
  if (month >= 4 && month <= 6) return "夏";
  if (month >= 7 && month <= 9) return "秋";
  if (month >= 10 && month <= 12) return "冬";
  return "无";
}

int Controller::GetPlayerArmyGeneralNum() const {
  const data::Setup& setup = data::Setup::Instance();
  data::Info& info = data::Info::Instance();
  int cities = 0;
  // Without a valid player ruler the city count stays 0 and the minimum applies.
  if (info.PlayerKing >= 0 && info.PlayerKing < info.KingCount())
    cities = info.Kings().At(info.PlayerKing).Cities.Count();
  int64_t n = setup.playerArmyGeneralMinNum;
  // Whole steps only: with a minimum of 5 and one more per 3 cities, 7 cities give 5 + 2 = 7. A
  // setting of 0 switches the growth off and avoids the division.
  if (setup.playerArmyCityAddOne != 0) n += cities / setup.playerArmyCityAddOne;
  n = std::max<int64_t>(n, setup.playerArmyGeneralMinNum);
  // The difficulty's maximum is applied last, so it wins even over a larger minimum.
  n = std::min<int64_t>(n, setup.playerArmyGeneralMaxNum[static_cast<size_t>(DifficultyIndex())]);
  return static_cast<int>(n);
}

int Controller::GetAiArmyGeneralNum() const {
  const data::Setup& setup = data::Setup::Instance();
  data::Info& info = data::Info::Instance();
  // A scenario outside the table borrows the start year of the nearest entry.
  int scenario = std::clamp(info.CurrentTime, 0, static_cast<int>(timeYear().size()) - 1);
  int64_t n = setup.aiArmyGeneralMinNum;
  // Grows with the years since the scenario began: a start in 190, the year 195 and one more per 2
  // years add 2. The subtraction is done in 64 bits so that it cannot overflow.
  if (setup.aiArmyYearAddOne != 0)
    n += (static_cast<int64_t>(info.system.Year) - timeYear()[static_cast<size_t>(scenario)]) / setup.aiArmyYearAddOne;
  // A year before the scenario's start makes the growth negative, and this lifts the result back
  // to the minimum.
  n = std::max<int64_t>(n, setup.aiArmyGeneralMinNum);
  n = std::min<int64_t>(n, setup.aiArmyGeneralMaxNum[static_cast<size_t>(DifficultyIndex())]);
  return static_cast<int>(n);
}

// ---- Shared helpers of the rules ----

int Controller::DifficultyIndex() const { return std::clamp(difficulty, 0, 2); }

std::string Controller::PlayerKingName() const {
  data::Info& info = data::Info::Instance();
  // Gives an empty name when no valid ruler is set as the player's.
  if (info.PlayerKing < 0 || info.PlayerKing >= info.KingCount()) return {};
  return info.Kings().At(info.PlayerKing).Name;
}

}  // namespace campaign
