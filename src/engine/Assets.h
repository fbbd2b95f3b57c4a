// Pictures by key: PNG files under the assets folder, cached for the run, with generated stand-ins for the
// ones that are missing.
//
// Key to file: the key names a path below the assets root, with "/" between folders; ".png" is added unless
// the key already ends in it, and a leading "Assets/" is dropped (the root is that folder). So
//   "Arts/Shape/Face/张三"             -> <root>/Arts/Shape/Face/张三.png
//   "Assets/Arts/Shape/Face/张三.png"  -> <root>/Arts/Shape/Face/张三.png
// When the packaged folder has no such file, the same path is looked up below the folder of generated
// pictures (TextAssets::GeneratedRoot(), written by tools/artgen at build time), so a file dropped into the
// packaged folder always wins over the generated one.
// Keys come from data files, so a key must stay inside the root: one that is empty, absolute, holds "..",
// "." or an empty piece, a backslash, a ":" or a NUL is refused (logged once) and treated as missing.
//
// A missing picture can be stood in for by a placeholder: an image of the size the caller asks for, a neutral
// framed silhouette on grey paper (a head and shoulders when it stands upright, two ridges when it is wide)
// with nothing written on it, the same for every key. So every screen draws something that names no key, and
// real art can be dropped into the assets folder later.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Vec.h"

namespace engine {

class Assets {
 public:
  // The folder the keys are resolved in; TextAssets::Root() until set. Setting it empties the caches.
  static void SetRoot(std::string root);
  static std::string Root();

  static bool IsSafeKey(std::string_view key);
  // The file a key names, or none (with a log line) for a refused key: the packaged file when it exists, else
  // the generated one when that exists, else the packaged path (which then need not exist).
  static std::optional<std::string> FileOf(std::string_view key);
  static bool Exists(std::string_view key);

  // The picture of a key, loaded once and kept for the run; nullptr when the file is missing, unreadable or
  // the key refused (also remembered, so the folder is asked once per key).
  static std::shared_ptr<Texture> FindTexture(std::string_view key);
  // The whole picture as a sprite named after the key's last piece (pivot in the centre, 100 pixels a unit),
  // or nullptr.
  static SpriteRef FindSprite(std::string_view key);
  // The picture, or the key's placeholder of the size given when it is missing.
  static SpriteRef LoadSprite(std::string_view key, int width, int height);

  // Placeholder art (the key only names the sprite). Sizes of 0 or less give 64; sizes are capped at 2048.
  static Image Placeholder(std::string_view key, int width, int height);
  static SpriteRef PlaceholderSprite(std::string_view key, int width, int height);
  static Color PlaceholderColor(std::string_view key);
  // FNV-1a over the key's bytes.
  static uint64_t StableHash(std::string_view text);
  // The last piece of a key, without ".png": what placeholders show and sprites are named.
  static std::string DisplayName(std::string_view key);

  // Forgets everything loaded (tests; a new assets folder).
  static void ClearCache();

  // Every key asked for that neither folder had (refused ones too) since the last ForgetMissing, in the order
  // first asked: what a screen wanted and got a placeholder or its own stand-in for. ClearCache keeps the list.
  static std::vector<std::string> Missing();
  static void ForgetMissing();
};

}  // namespace engine
