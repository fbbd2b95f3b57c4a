// The asset caches: every frame set, picture, sound and music track of the game by key, loaded once per run.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/Sprite.h"
#include "ui/anim/ArrowAnimObject.h"
#include "ui/anim/BodyAnimObject.h"
#include "ui/anim/ForceAnimObject.h"
#include "ui/anim/HorseAnimObject.h"
#include "ui/anim/MagicAnimObject.h"
#include "ui/anim/WeaponAnimObject.h"
#include "ui/assets/AssetStore.h"

namespace ui {

// Each loader builds its key, returns what its cache holds for it, and otherwise asks the store once and keeps
// the answer for the rest of the run; nothing is released.
//
// No art comes with the game, so what the store does not have is generated (PlaceholderArt):
//   - a frame set never comes back null and no list of it is empty: a missing set, or a list the set's folder
//     has no picture for, gets generated pictures;
//   - a portrait (LoadFace) is a coloured card with the name, 200 x 240; an item picture (LoadJewel) a coloured
//     square with the name, 96 x 96; an empty or unsafe name gives none.
//   - sounds and music have no stand-ins: a missing clip is none, and silent.
// The caches live for the process; Clear() forgets them (tests, or a new assets folder).
class Bundle {
 public:
  Bundle() = default;

  // The folder of the five kinds of battle frame sets in the catalogue.
  static constexpr std::string_view kFrameSetRoot = "Assets/FrameSets/";
  static constexpr std::string_view kMagicResources = "MagicAnimObject/";
  static constexpr std::string_view kPictureRoot = "Assets/Arts/Shape/";
  static constexpr int kFaceWidth = 200;
  static constexpr int kFaceHeight = 240;
  static constexpr int kJewelSize = 96;

  // "Assets/FrameSets/Body/2/15.asset" for type 2 and body 15.
  static std::string BodyKey(int type, int bodyId);
  static std::string WeaponKey(int weaponId);
  static std::string HorseKey(int horseId);
  static std::string ForceKey(int forceId);
  static std::string ArrowKey(int arrowId);
  // "Assets/Arts/Shape/" + path + ".png", for portraits and item pictures alike.
  static std::string PictureKey(std::string_view path);

  static std::shared_ptr<const BodyAnimObject> LoadBody(int type, int bodyId);
  static std::shared_ptr<const WeaponAnimObject> LoadWeapon(int weaponId);
  static std::shared_ptr<const HorseAnimObject> LoadHorse(int horseId);
  static std::shared_ptr<const ForceAnimObject> LoadForce(int forceId);
  static std::shared_ptr<const ArrowAnimObject> LoadArrow(int arrowId);
  // A skill effect's pictures, the resource "MagicAnimObject/" + path (the effect number as text), kept under
  // the bare path.
  static std::shared_ptr<const MagicAnimObject> LoadMagicAnim(std::string_view path);
  static engine::SpriteRef LoadFace(std::string_view path);
  static engine::SpriteRef LoadJewel(std::string_view path);
  // Keys passed unchanged: "Music/05", "Sound/HIT01".
  static engine::AudioClip* LoadMusic(std::string_view path);
  static engine::AudioClip* LoadSound(std::string_view path);

  // The mod generals' portraits decoded from the player's files, by full file path (Loader::FaceLoader fills it).
  static std::map<std::string, engine::SpriteRef, std::less<>>& faceCacheDic();

  // Where the caches load from; the packaged assets folder unless a store is installed. The store must outlive
  // its installation; nullptr puts the packaged one back.
  static void SetStore(AssetStore* store);
  static AssetStore& Store();
  static void Clear();
};

}  // namespace ui
