// Named, indexed sets of sprites for inline pictures in texts (the battle clock's digits, icons).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

namespace engine::ui {

// A set registered under a name is used as it is. A name never registered reads its pictures from the asset
// store under the key "SpriteSets/<name>/<index>" (so "clock" picture 3 is assets/SpriteSets/clock/3.png),
// with a placeholder where the file is missing: a tag always draws something.
class SpriteSets {
 public:
  static void Register(std::string name, std::vector<SpriteRef> sprites);
  static void Remove(std::string_view name);
  static void Clear();
  static bool IsRegistered(std::string_view name);
  // The picture; for a registered set, nullptr when the index is outside it.
  static SpriteRef Find(std::string_view name, int index);
};

}  // namespace engine::ui
