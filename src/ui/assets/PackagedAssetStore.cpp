/*
 * Maps asset keys to folders and files and loads what is there. Frame sets are read here picture
 * by picture from the folder that FolderOf picks, while single pictures, sounds and music are
 * passed on to the engine by key.
 */
#include "ui/assets/PackagedAssetStore.h"

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace ui {

std::optional<std::string> PackagedAssetStore::FolderOf(std::string_view key) {
  std::string_view relative = key;
  if (relative.starts_with("Assets/")) relative.remove_prefix(7);
  if (relative.ends_with(".asset")) relative.remove_suffix(6);
  // Tested after trimming, on the very text that is joined below. "Assets/" alone trims to nothing
  // and is refused, as it would name the root itself.
  if (!engine::TextAssets::IsSafeRelativePath(relative) || relative.empty()) {
    engine::Log::Warning("refused frame set key outside the assets folder: \"" + std::string(key) + "\"");
    return std::nullopt;
  }
  // The packaged set wins whole; without one, the set the build drew.
  std::string packaged = engine::Files::Join(engine::Assets::Root(), relative);
  if (engine::Files::FolderExists(packaged)) return packaged;
  if (const std::string& generated = engine::TextAssets::GeneratedRoot(); !generated.empty()) {
    std::string drawn = engine::Files::Join(generated, relative);
    if (engine::Files::FolderExists(drawn)) return drawn;
  }
  // This path need not exist, which is why LoadFrameSet tests the folder again.
  return packaged;
}

std::optional<std::vector<FrameList>> PackagedAssetStore::LoadFrameSet(std::string_view key,
                                                                       std::span<const std::string_view> lists) {
  std::optional<std::string> folder = FolderOf(key);
  if (!folder || !engine::Files::FolderExists(*folder)) return std::nullopt;
  // One entry for each requested list, in the same order; a list without a _0 file stays empty.
  std::vector<FrameList> result(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) {
    for (int n = 0;; ++n) {
      std::string name = std::string(lists[i]) + "_" + std::to_string(n);
      std::string file = engine::Files::Join(*folder, name + ".png");
      if (!engine::Files::FileExists(file)) break;
      engine::Result<engine::Image> image = engine::Image::LoadPng(file, kFrameCap);
      if (!image) {
        engine::Log::Warning("frame picture " + file + " left out: " + image.Error());
        // An unreadable picture is skipped but doesn't end the list. With _0 good, _1 unreadable
        // and _2 good, the result holds _0 and _2, so a position in the list can differ from the
        // file's number.
        continue;
      }
      result[i].push_back(
          engine::Sprite::FromImage(std::move(image).Value(), name, {0.5f, 0.0f}, static_cast<float>(kPixelsPerUnit)));
    }
  }
  return result;
}

engine::SpriteRef PackagedAssetStore::LoadPicture(std::string_view key) { return engine::Assets::FindSprite(key); }

engine::AudioClip* PackagedAssetStore::LoadSound(std::string_view key) { return engine::Audio::LoadSound(key); }

engine::AudioClip* PackagedAssetStore::LoadMusic(std::string_view key) { return engine::Audio::LoadMusic(key); }

}  // namespace ui
