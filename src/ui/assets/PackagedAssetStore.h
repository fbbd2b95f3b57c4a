// The packaged assets folder as Bundle's store: frame sets as folders of numbered PNG files.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Image.h"
#include "ui/assets/AssetStore.h"

namespace ui {

// Everything resolves below the assets folder (engine::Assets::Root()), with a leading "Assets/" dropped.
//
// A frame set is a folder named like its key without ".asset", holding one PNG per picture named after its
// list and its number from 0:
//   key "Assets/FrameSets/Body/2/615.asset"  ->  <assets>/FrameSets/Body/2/615/Wait_0.png, Wait_1.png, ...,
//                                                Attack3_0.png, ..., Win_3.png
//   key "MagicAnimObject/43001"               ->  <assets>/MagicAnimObject/43001/Wait_0.png, ...
// A list runs from _0 up to the first number without a file. Pictures stand on their bottom centre and are
// drawn at 64 pixels a world unit (a general's layer of 100 x 100 pixels is about 1.6 units tall). A picture
// that cannot be read is left out with a log line; one larger than 2048 x 2048 pixels is refused.
//
// Pictures (portraits, item pictures) are the engine's pictures by key (engine::Assets): "Assets/Arts/Shape/
// Face/张三.png" is <assets>/Arts/Shape/Face/张三.png. Sounds and music are the engine's clips by key
// (engine::Audio): "Sound/HIT01" is <assets>/Sound/HIT01.wav or .ogg, "Music/05" is <assets>/Music/05.ogg or
// .wav. Keys that would leave the folder are refused with a log line and answered as missing.
class PackagedAssetStore final : public AssetStore {
 public:
  static constexpr int kPixelsPerUnit = 64;
  static constexpr engine::ImageSizeCap kFrameCap{2048, 2048};

  std::optional<std::vector<FrameList>> LoadFrameSet(std::string_view key,
                                                     std::span<const std::string_view> lists) override;
  engine::SpriteRef LoadPicture(std::string_view key) override;
  engine::AudioClip* LoadSound(std::string_view key) override;
  engine::AudioClip* LoadMusic(std::string_view key) override;

  // The folder of a frame set's key: the packaged one when it exists, else the generated one
  // (TextAssets::GeneratedRoot()) when that exists, else the packaged path; nothing (with a log line) for a
  // key that would leave the assets folder.
  static std::optional<std::string> FolderOf(std::string_view key);
};

}  // namespace ui
