/*
 * Dresses the battlefield for one terrain and hour, then shifts its layers with the camera and
 * repeats the ambient cue. SetUp loads the terrain's pictures, picks the day or night set and
 * records the rest position that Update builds on. Start calls SetUp with a drawn hour unless
 * someone has already done so. The skill tints change only colours, and isNight from SetUp decides
 * what the ground returns to.
 */
#include "battle/BG.h"

#include <cstdio>

#include "campaign/Controller.h"
#include "campaign/War.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/Sound.h"

namespace WarScene {
namespace {

constexpr engine::Color kGrey{0.8f, 0.8f, 0.8f, 1};
constexpr int kLayerWidth = 640;
constexpr int kLayerHeight = 320;

engine::SpriteRef Picture(BG::Layer layer, int terrain, bool night) {
  return engine::Assets::LoadSprite(ui::Bundle::PictureKey("War/" + BG::PictureName(layer, terrain, night)),
                                    kLayerWidth, kLayerHeight);
}

// An index outside the list gives an empty picture instead of a bad read. The empty one is static
// because the result is a reference.
const engine::SpriteRef& At(const std::vector<engine::SpriteRef>& list, int idx) {
  static const engine::SpriteRef none;
  return idx >= 0 && idx < static_cast<int>(list.size()) ? list[static_cast<size_t>(idx)] : none;
}

void Tint(engine::Handle<engine::SpriteRenderer>& renderer, engine::Color color) {
  if (auto* r = renderer.Get()) r->SetColor(color);
}

}  // namespace

// Back, terrain 3, at night gives "BG03B"; Ground ignores the night flag, so terrain 3 gives
// "GD03".
std::string BG::PictureName(Layer layer, int terrain, bool night) {
  char buf[16] = "";
  switch (layer) {
    case Layer::Back: std::snprintf(buf, sizeof buf, "BG%02d%c", terrain, night ? 'B' : 'A'); break;
    case Layer::Middle: std::snprintf(buf, sizeof buf, "MG%02d%c", terrain, night ? 'B' : 'A'); break;
    case Layer::Front: std::snprintf(buf, sizeof buf, "FG%02d%c", terrain, night ? 'B' : 'A'); break;
    case Layer::Ground: std::snprintf(buf, sizeof buf, "GD%02d", terrain); break;
  }
  return buf;
}

bool BG::HasAmbientCue(int terrain) {
  return terrain == 3 || terrain == 4 || terrain == 7 || terrain == 8 || terrain == 9;
}

void BG::LoadPictures() {
  for (auto* list : {&bgASprites, &bgBSprites, &mgASprites, &mgBSprites, &fgASprites, &fgBSprites, &gdSprites})
    list->assign(kTerrainCount, nullptr);
}

void BG::LoadTerrain(int terrain) {
  if (terrain < 0 || terrain >= kTerrainCount) return;
  const auto t = static_cast<size_t>(terrain);
  // The ground picture marks a terrain as loaded, so it is assigned last, after the other six.
  if (gdSprites[t]) return;
  bgASprites[t] = Picture(Layer::Back, terrain, false);
  bgBSprites[t] = Picture(Layer::Back, terrain, true);
  mgASprites[t] = Picture(Layer::Middle, terrain, false);
  mgBSprites[t] = Picture(Layer::Middle, terrain, true);
  fgASprites[t] = Picture(Layer::Front, terrain, false);
  fgBSprites[t] = Picture(Layer::Front, terrain, true);
  gdSprites[t] = Picture(Layer::Ground, terrain, false);
}

void BG::Start() {
  if (setUp_) return;
  int hour = engine::Random::Range(0, 24);
  SetUp(campaign::Controller::Instance().WarScene, hour);
}

void BG::SetUp(int terrain, int hour) {
  // Set first so that a later Start does not replace this terrain and hour with its own.
  setUp_ = true;
  if (bgASprites.empty()) LoadPictures();
  LoadTerrain(terrain);
  if (auto* back = bgSprite.Get()) {
    engine::Vec3 p = back->GetObject().localPosition();
    // Only the height and depth of the back layer are kept. Update gives them to the middle and
    // front layers too, and x starts from 0.
    defaultPos = {0, p.y, p.z};
  }
  currentBgPos = defaultPos;
  currentFgPos = defaultPos;
  isNight = IsNightHour(hour);
  if (auto* r = bgSprite.Get()) r->SetSprite(At(isNight ? bgBSprites : bgASprites, terrain));
  if (auto* r = mgSprite.Get()) r->SetSprite(At(isNight ? mgBSprites : mgASprites, terrain));
  if (auto* r = fgSprite.Get()) r->SetSprite(At(isNight ? fgBSprites : fgASprites, terrain));
  if (auto* r = gdSprite.Get()) r->SetSprite(At(gdSprites, terrain));
  Tint(gdSprite, isNight ? kGrey : engine::Color::White());
  bgMusic.clear();
  if (HasAmbientCue(terrain)) {
    // The cue takes the day picture's name even at night; with no picture or an unnamed one, the
    // built name stands in.
    const engine::SpriteRef& day = At(bgASprites, terrain);
    bgMusic = day && !day->name().empty() ? day->name() : PictureName(Layer::Back, terrain, false);
  }
}

void BG::Update() {
  const campaign::War& war = campaign::War::Instance();
  if (auto* camera = warCamera.Get()) {
    float c = camera->GetObject().localPosition().x;
    cameraXPos = c;
    float back = 0;
    float front = 0;
    // XBi is the camera's share of the way to its limit on that side. Halfway to the right gives
    // 0.5, so back and middle move to -0.175 and the front to -0.475: the nearer layer shifts
    // more, against the camera.
    if (c > 0) {
      XBi = c / war.cameraXMax.y;
      back = XBi * bgLimit.x;
      front = XBi * fgLimit.x;
    } else if (c < 0) {
      XBi = c / war.cameraXMax.x;
      back = XBi * bgLimit.y;
      front = XBi * fgLimit.y;
    } else {
      XBi = 0;
    }
    currentBgPos = {back, defaultPos.y, defaultPos.z};
    currentFgPos = {front, defaultPos.y, defaultPos.z};
    if (auto* r = bgSprite.Get()) r->GetObject().SetLocalPosition(currentBgPos);
    if (auto* r = mgSprite.Get()) r->GetObject().SetLocalPosition(currentBgPos);
    if (auto* r = fgSprite.Get()) r->GetObject().SetLocalPosition(currentFgPos);
  }
  // The ambient cue keeps its rhythm whether the battle runs, pauses or is over.
  timeTick += engine::Time::deltaTime();
  if (timeTick > timeTickMax) {
    // The count restarts from zero even without a cue, so a terrain that has none just lets it run
    // round.
    timeTick = 0;
    if (!bgMusic.empty()) ui::Sound::Instance().SetSound(bgMusic);
  }
}

void BG::SetSkill() {
  Tint(bgSprite, kGrey);
  Tint(mgSprite, kGrey);
  Tint(fgSprite, kGrey);
  Tint(gdSprite, kGrey);
}

void BG::ClearSkill() {
  Tint(bgSprite, engine::Color::White());
  Tint(mgSprite, engine::Color::White());
  Tint(fgSprite, engine::Color::White());
  Tint(gdSprite, isNight ? kGrey : engine::Color::White());
}

}  // namespace WarScene
