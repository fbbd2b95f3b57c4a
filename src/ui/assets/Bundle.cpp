/*
 * Turns ids and names into shared assets through one cache per kind. A public loader builds the
 * key and passes it with its cache to LoadSet, LoadPicture or LoadClip, which answer from the
 * cache or ask the current store, fill gaps in the art with generated pictures and keep the
 * result, misses included. State holds the caches and registers the hook that drops unshared sets
 * and pictures, so such a key may load more than once in a run. A newly installed store serves
 * only later loads; entries already cached stay until they are pruned or cleared.
 */
#include "ui/assets/Bundle.h"

#include <charconv>

#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Handle.h"
#include "engine/Memory.h"
#include "ui/assets/PackagedAssetStore.h"
#include "ui/assets/PlaceholderArt.h"

namespace ui {
namespace {

// std::less<> lets a string_view be looked up without building a std::string.
template <class T>
using SetCache = std::map<std::string, std::shared_ptr<const T>, std::less<>>;
using PictureCache = std::map<std::string, engine::SpriteRef, std::less<>>;

// A clip belongs to the app that loaded it: a dead handle means a new app, which loads the key anew.
struct ClipEntry {
  engine::Handle<engine::AudioClip> clip;
  // Set when the store had no clip: LoadClip then returns null without asking again, whereas an
  // entry that is not missing but whose handle is dead is loaded anew.
  bool missing = false;
};
using ClipCache = std::map<std::string, ClipEntry, std::less<>>;

struct Caches {
  SetCache<BodyAnimObject> bodyDic;
  SetCache<WeaponAnimObject> weaponDic;
  SetCache<HorseAnimObject> horseDic;
  SetCache<ForceAnimObject> forceDic;
  SetCache<ArrowAnimObject> goDic;
  SetCache<MagicAnimObject> magicDic;
  PictureCache faceDic;
  // Separate from faceDic because both use the same PictureKey but generate different sizes: in
  // one map, a name first asked for as a portrait would give an item its 200 x 240 card.
  PictureCache jewelDic;
  ClipCache musicDic;
  ClipCache soundDic;
  PictureCache faceCacheDic;
};

Caches& State() {
  // The initialiser runs once, on first use, so the prune hook is registered a single time.
  static Caches& caches = *[] {
    static Caches made;
    // A scene switch lets go of the frame sets and pictures no object holds any more; the next one to ask
    // loads them again. Clips belong to the app and stay.
    engine::AddCachePrune([] {
      return engine::PruneUnshared(made.bodyDic) + engine::PruneUnshared(made.weaponDic) +
             engine::PruneUnshared(made.horseDic) + engine::PruneUnshared(made.forceDic) +
             engine::PruneUnshared(made.goDic) + engine::PruneUnshared(made.magicDic) +
             engine::PruneUnshared(made.faceDic) + engine::PruneUnshared(made.jewelDic) +
             engine::PruneUnshared(made.faceCacheDic);
    });
    return &made;
  }();
  return caches;
}

AssetStore* gStore = nullptr;

// A frame set from the store, with generated pictures wherever the store has none.
template <class T>
std::shared_ptr<const T> LoadSet(SetCache<T>& cache, const std::string& cacheKey, std::string_view storeKey,
                                 PlaceholderArt::Kind kind, int id) {
  if (auto it = cache.find(cacheKey); it != cache.end()) return it->second;
  std::optional<std::vector<FrameList>> lists = Bundle::Store().LoadFrameSet(storeKey, T::kListNames);
  auto set = std::make_shared<T>();
  set->Name = cacheKey;
  // Only set types with a path member, such as MagicAnimObject, compile this assignment.
  if constexpr (requires { set->path; }) set->path = cacheKey;
  for (size_t i = 0; i < T::kListNames.size(); ++i) {
    // Index i ties the store's list, the name and the member together, so kListNames and Lists()
    // must keep the same order.
    FrameList& list = (*set).*(T::Lists()[i]);
    if (lists && i < lists->size()) list = std::move((*lists)[i]);
    // Decided per list: a set with pictures for Wait alone keeps those and gets generated ones for
    // the rest.
    if (list.empty()) list = PlaceholderArt::Frames(kind, id, T::kListNames[i]);
  }
  std::shared_ptr<const T> result = std::move(set);
  cache.emplace(cacheKey, result);
  return result;
}

engine::SpriteRef LoadPicture(PictureCache& cache, std::string_view path, int width, int height) {
  std::string key = Bundle::PictureKey(path);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  engine::SpriteRef picture;
  // The path is tested for emptiness, not the key, which always holds the root and \".png\".
  if (!path.empty() && engine::Assets::IsSafeKey(key)) {
    picture = Bundle::Store().LoadPicture(key);
    if (!picture) picture = engine::Assets::PlaceholderSprite(key, width, height);
  } else if (!path.empty()) {
    engine::Assets::FileOf(key);  // logs the refusal
  }
  // A null picture is kept too, so while the entry stays, a refused name is neither checked nor
  // logged again.
  cache.emplace(key, picture);
  return picture;
}

engine::AudioClip* LoadClip(ClipCache& cache, std::string_view key, bool music) {
  if (auto it = cache.find(key); it != cache.end()) {
    if (it->second.missing) return nullptr;
    if (engine::AudioClip* clip = it->second.clip.Get()) return clip;
  }
  engine::AudioClip* clip = music ? Bundle::Store().LoadMusic(key) : Bundle::Store().LoadSound(key);
  // Indexing overwrites the entry of a dead clip; emplace would keep the old handle, and every
  // later call would load again.
  ClipEntry& entry = cache[std::string(key)];
  entry.clip = engine::Handle<engine::AudioClip>(clip);
  entry.missing = clip == nullptr;
  return clip;
}

// Kind \"Weapon\" and id 7 give \"Assets/FrameSets/Weapon/7.asset\".
std::string FrameKey(std::string_view kind, int id) {
  return std::string(Bundle::kFrameSetRoot) + std::string(kind) + "/" + std::to_string(id) + ".asset";
}

}  // namespace

std::string Bundle::BodyKey(int type, int bodyId) {
  return std::string(kFrameSetRoot) + "Body/" + std::to_string(type) + "/" + std::to_string(bodyId) + ".asset";
}
std::string Bundle::WeaponKey(int weaponId) { return FrameKey("Weapon", weaponId); }
std::string Bundle::HorseKey(int horseId) { return FrameKey("Horse", horseId); }
std::string Bundle::ForceKey(int forceId) { return FrameKey("Force", forceId); }
std::string Bundle::ArrowKey(int arrowId) { return FrameKey("Arrow", arrowId); }
std::string Bundle::PictureKey(std::string_view path) { return std::string(kPictureRoot) + std::string(path) + ".png"; }

std::shared_ptr<const BodyAnimObject> Bundle::LoadBody(int type, int bodyId) {
  std::string key = BodyKey(type, bodyId);
  return LoadSet(State().bodyDic, key, key, PlaceholderArt::Kind::Body, bodyId);
}

std::shared_ptr<const WeaponAnimObject> Bundle::LoadWeapon(int weaponId) {
  std::string key = WeaponKey(weaponId);
  return LoadSet(State().weaponDic, key, key, PlaceholderArt::Kind::Weapon, weaponId);
}

std::shared_ptr<const HorseAnimObject> Bundle::LoadHorse(int horseId) {
  std::string key = HorseKey(horseId);
  return LoadSet(State().horseDic, key, key, PlaceholderArt::Kind::Horse, horseId);
}

std::shared_ptr<const ForceAnimObject> Bundle::LoadForce(int forceId) {
  std::string key = ForceKey(forceId);
  return LoadSet(State().forceDic, key, key, PlaceholderArt::Kind::Force, forceId);
}

std::shared_ptr<const ArrowAnimObject> Bundle::LoadArrow(int arrowId) {
  std::string key = ArrowKey(arrowId);
  return LoadSet(State().goDic, key, key, PlaceholderArt::Kind::Arrow, arrowId);
}

std::shared_ptr<const MagicAnimObject> Bundle::LoadMagicAnim(std::string_view path) {
  SetCache<MagicAnimObject>& cache = State().magicDic;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  // Effect numbers pick the colours of the generated pictures; another text picks them by its hash.
  int id = 0;
  auto [end, error] = std::from_chars(path.data(), path.data() + path.size(), id);
  // The whole text must be a number: \"12\" gives 12, while \"12a\" stops early, and empty or
  // overflowing text sets an error, so these take the hash, reduced below 100000.
  if (error != std::errc() || end != path.data() + path.size())
    id = static_cast<int>(engine::Assets::StableHash(path) % 100000);
  std::string bare(path);
  // Path \"12\" is cached and named \"12\" but asked of the store as \"MagicAnimObject/12\".
  return LoadSet(cache, bare, std::string(kMagicResources) + bare, PlaceholderArt::Kind::Magic, id);
}

engine::SpriteRef Bundle::LoadFace(std::string_view path) {
  return LoadPicture(State().faceDic, path, kFaceWidth, kFaceHeight);
}

engine::SpriteRef Bundle::LoadJewel(std::string_view path) {
  return LoadPicture(State().jewelDic, path, kJewelSize, kJewelSize);
}

engine::AudioClip* Bundle::LoadMusic(std::string_view path) { return LoadClip(State().musicDic, path, true); }
engine::AudioClip* Bundle::LoadSound(std::string_view path) { return LoadClip(State().soundDic, path, false); }

std::map<std::string, engine::SpriteRef, std::less<>>& Bundle::faceCacheDic() { return State().faceCacheDic; }

void Bundle::SetStore(AssetStore* store) { gStore = store; }

AssetStore& Bundle::Store() {
  static PackagedAssetStore packaged;
  return gStore ? *gStore : packaged;
}

// Assigns into the same Caches object, so the prune hook and references from faceCacheDic() stay
// valid. Sets still held by animators live on, and the next load of their key makes a second copy.
void Bundle::Clear() { State() = Caches{}; }

}  // namespace ui
