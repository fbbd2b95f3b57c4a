// The portrait component: puts a general's or a ruler's portrait on the UI image of its object.
#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "ui/anim/TargetSlot.h"

namespace ui::Loader {

// Portraits of the packaged generals come from Bundle::LoadFace (a generated card where the art is missing);
// those of the generals made in the mod editor from the PNG files in the mod portrait folder of the scenario
// (data::ModPaths::GetModFacePath(scenario + 1)), decoded once and kept in Bundle::faceCacheDic by full path.
//
// A mod portrait is the player's file, so it is read only from that folder and only under a plain file name
// (no folders, "..", drive letters or control characters); a picture larger than kModPortraitCap is refused
// from its header, before the rest of the file is read, and so is a file that is not a whole, readable PNG.
// Each such refusal is logged once and the image is hidden; nothing else is affected. A refused file is not
// read again until it changes (size or time), and a missing one is not remembered, so a portrait saved or
// fixed later is found by a later call.
//
// Visual states are the image's colour: hidden (1, 1, 1, 0), shown (1, 1, 1, 1), greyed (0.5, 0.5, 0.5, 1).
class FaceLoader final : public engine::Behaviour {
 public:
  static constexpr engine::ImageSizeCap kModPortraitCap{2048, 2048};

  // The general at that position of the database; a position outside the table hides the image.
  void SetGeneral(int idx);
  // The general of that name; a name that is not a general's hides the image.
  void SetGeneral(std::string_view text);
  // The ruler's portrait is that of the general of the same name; none hides the image.
  void SetKing(int idx);
  void SetKing(std::string_view text);
  // Shows the picture, or hides the image for none.
  void SetFace(engine::SpriteRef picture);
  // The mod portrait facePath of scenario `time` (0-based); an empty path hides the image without looking for
  // a file (the mod editor).
  void SetFace(int time, std::string_view facePath);

  void Clear();
  void SetWhite();
  void SetBlack();

  // A mod portrait of the running game's scenario, or a packaged one.
  engine::SpriteRef GetSprite(bool isMod, std::string_view path);
  // The decoded mod portrait, or none.
  static engine::SpriteRef LoadFace(int time, std::string_view facePath);
  // Whether a portrait name can name a file in the mod portrait folder and nothing outside it.
  static bool IsPlainFileName(std::string_view name);

 private:
  engine::ui::Image* image();
  void ShowGeneralAt(int idx);
  void ShowPicture(engine::SpriteRef picture);

  TargetSlot<engine::ui::Image> image_;
};

}  // namespace ui::Loader
