/*
 * Keeps one map of sprite sets for the whole program and answers lookups by name and index,
 * turning to the asset store for a name the map does not hold.
 */
#include "engine/ui/SpriteSets.h"

#include <map>

#include "engine/Assets.h"

namespace engine::ui {
namespace {

// Created at the first call, so it is ready whoever asks first. The transparent std::less<> lets
// find take a string_view without building a string.
std::map<std::string, std::vector<SpriteRef>, std::less<>>& Sets() {
  static std::map<std::string, std::vector<SpriteRef>, std::less<>> sets;
  return sets;
}

constexpr int kPlaceholderSize = 48;

}  // namespace

void SpriteSets::Register(std::string name, std::vector<SpriteRef> sprites) {
  // Registering a name again replaces its whole set.
  Sets()[std::move(name)] = std::move(sprites);
}

void SpriteSets::Remove(std::string_view name) {
  if (auto it = Sets().find(name); it != Sets().end()) Sets().erase(it);
}

void SpriteSets::Clear() { Sets().clear(); }

bool SpriteSets::IsRegistered(std::string_view name) { return Sets().find(name) != Sets().end(); }

SpriteRef SpriteSets::Find(std::string_view name, int index) {
  if (index < 0) return nullptr;
  // A registered name does not fall through to the assets, even when its set is empty.
  if (auto it = Sets().find(name); it != Sets().end()) {
    if (index >= static_cast<int>(it->second.size())) return nullptr;
    return it->second[index];
  }
  std::string key = "SpriteSets/" + std::string(name) + "/" + std::to_string(index);
  return Assets::LoadSprite(key, kPlaceholderSize, kPlaceholderSize);
}

}  // namespace engine::ui
