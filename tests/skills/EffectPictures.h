// What skill-effect pictures a battle shows: a store in front of the packaged one that notes which lists of
// each "MagicAnimObject/" set came from a folder, and a look over the loaded scenes after a frame that notes
// every effect picture a live renderer shows. A list shown that no folder had is drawn by the stand-in
// generator: a picture the build failed to make.
#pragma once

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "ui/assets/Bundle.h"
#include "ui/assets/PackagedAssetStore.h"

namespace skilltest {

class EffectPictureWatch final : public ui::AssetStore {
 public:
  // What was seen of one list of one set.
  struct Shown {
    bool fromFolder = false;
    int frames = 0;     // frames (of the battle) a picture of the list was on screen
    int highest = 0;    // the highest picture number shown
    float scale = 0;    // the largest scale it was shown at
    std::string where;  // the object it was first seen on, under its parent
  };

  // Installed from construction to destruction; the sets loaded before are forgotten, so that every set is
  // loaded through it.
  EffectPictureWatch() {
    ui::Bundle::Clear();
    ui::Bundle::SetStore(this);
  }
  ~EffectPictureWatch() override {
    ui::Bundle::SetStore(nullptr);
    ui::Bundle::Clear();
  }
  EffectPictureWatch(const EffectPictureWatch&) = delete;
  EffectPictureWatch& operator=(const EffectPictureWatch&) = delete;

  std::optional<std::vector<ui::FrameList>> LoadFrameSet(std::string_view key,
                                                         std::span<const std::string_view> lists) override {
    std::optional<std::vector<ui::FrameList>> found = packaged_.LoadFrameSet(key, lists);
    if (key.starts_with(ui::Bundle::kMagicResources)) {
      Set& set = sets_[std::string(key.substr(ui::Bundle::kMagicResources.size()))];
      for (size_t i = 0; i < lists.size() && i < set.fromFolder.size(); ++i)
        set.fromFolder[i] = found && i < found->size() && !(*found)[i].empty();
    }
    return found;
  }
  engine::SpriteRef LoadPicture(std::string_view key) override { return packaged_.LoadPicture(key); }
  engine::AudioClip* LoadSound(std::string_view key) override { return packaged_.LoadSound(key); }
  engine::AudioClip* LoadMusic(std::string_view key) override { return packaged_.LoadMusic(key); }

  // Notes the effect pictures on every active renderer of the loaded scenes.
  void Look() {
    Index();
    engine::World& world = engine::World::Instance();
    for (engine::Scene* scene : {&world.KeptScene(), &world.ActiveScene()})
      for (int i = 0; i < scene->rootCount(); ++i) Walk(*scene->root(i));
  }

  // "<set>/<List>" of every list shown, with what was seen of it.
  const std::map<std::string, Shown>& shown() const { return shown_; }
  // The lists shown that no folder had.
  std::vector<std::string> StandIns() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : shown_)
      if (!s.fromFolder) out.push_back(name);
    return out;
  }

 private:
  struct Set {
    std::array<bool, 4> fromFolder{};
    std::shared_ptr<const ui::MagicAnimObject> frames;  // held, so the pictures' addresses stay theirs
  };
  struct Picture {
    std::string list;
    int index = 0;
    bool fromFolder = false;
  };

  void Index() {
    for (auto& [path, set] : sets_) {
      if (set.frames) continue;
      set.frames = ui::Bundle::LoadMagicAnim(path);
      for (size_t l = 0; l < ui::MagicAnimObject::kListNames.size(); ++l) {
        const ui::FrameList& list = (*set.frames).*(ui::MagicAnimObject::Lists()[l]);
        for (size_t n = 0; n < list.size(); ++n)
          pictures_[list[n].get()] = {path + "/" + std::string(ui::MagicAnimObject::kListNames[l]),
                                      static_cast<int>(n), set.fromFolder[l]};
      }
    }
  }
  void Walk(const engine::Object& o) {
    if (!o.activeInHierarchy()) return;
    if (auto* r = o.GetBehaviour<engine::SpriteRenderer>(); r && r->sprite())
      if (auto it = pictures_.find(r->sprite().get()); it != pictures_.end()) {
        Shown& s = shown_[it->second.list];
        if (s.where.empty()) s.where = (o.parent() ? o.parent()->name() + "/" : std::string()) + o.name();
        s.fromFolder = it->second.fromFolder;
        ++s.frames;
        s.highest = std::max(s.highest, it->second.index);
        engine::Vec3 scale = o.lossyScale();
        s.scale = std::max({s.scale, std::abs(scale.x), std::abs(scale.y)});
      }
    for (int c = 0; c < o.childCount(); ++c) Walk(*o.child(c));
  }

  ui::PackagedAssetStore packaged_;
  std::map<std::string, Set> sets_;
  std::map<const engine::Sprite*, Picture> pictures_;
  std::map<std::string, Shown> shown_;
};

}  // namespace skilltest
