// A picture ready for drawing: the RGBA pixels and, while an app runs, their texture on its renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/Image.h"

namespace engine {

struct PixelRect;

// Textures are shared (sprites and caches hold them by shared pointer) and outlive apps safely: the renderer's
// copy is made on first use for the running app and dropped when that app ends; the pixels stay.
class Texture {
 public:
  static std::shared_ptr<Texture> FromImage(Image image);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return image_.Width(); }
  // A number no other texture of the run has: what a frame's fingerprint knows the picture by.
  uint64_t serial() const { return serial_; }
  // The textures alive now and the bytes of their pixels (their renderer copies not counted).
  static int64_t LiveCount();
  static int64_t LiveBytes();
  int height() const { return image_.Height(); }
  // The pixels it was made from (for reading single pixels).
  const Image& image() const { return image_; }

  // The texture on the running app's renderer, made on first use; nullptr without an app or for an empty image.
  SDL_Texture* Sdl();
  // The same, mirrored left to right (made on first use): drawing figures that face the other way from it is
  // much cheaper than a flipped copy on the software renderer.
  SDL_Texture* SdlMirrored();
  // The whole picture stretched to w x h (linear filtering), made when the same size is asked for twice in a
  // row and kept for the last few sizes. On the software renderer a large picture drawn at one scale frame
  // after frame (a map under a still camera, or panned at one zoom) then costs a plain copy instead of a
  // stretch every frame. nullptr while a size is new (a zoom under way keeps stretching directly).
  SDL_Texture* SdlScaled(int w, int h);

  // A rectangle of the picture (of its mirrored copy, counted in that copy's pixels, when `mirrored`)
  // stretched to w x h exactly as the software renderer stretches it when it draws that rectangle at that
  // size, and, with a colour other than white, tinted as the renderer tints an unblended copy. Made when the
  // same part is asked for a second time within the last few asks, kept for the last kKeptParts parts; nullptr
  // while a part is new (a tween or a zoom under way keeps the renderer's own stretch) or past the byte budget
  // of all textures' parts. Drawn at its own size, it puts the same pixels on the screen as the stretch.
  SDL_Texture* SdlPart(const PixelRect& source, bool mirrored, int w, int h, uint32_t tint = 0xffffffu);
  static constexpr size_t kKeptParts = 48;
  // The bytes held by all textures' stretched parts.
  static int64_t PartBytes();

  // Called by the graphics service when its app ends.
  void ReleaseRendererCopy();

  // Every pixel is fully opaque: drawn at full alpha, blending would give the picture itself, so the drawing
  // skips it (on the software renderer a scaled, blended copy costs several times a plain one).
  bool opaque() const { return opaque_; }

 private:
  explicit Texture(Image image);
  SDL_Texture* Make(bool mirrored);
  SDL_Texture* MakeScaled(int w, int h);
  std::vector<uint8_t> ArgbPixels(bool mirrored) const;
  struct PartKey {
    int x = 0, y = 0, w = 0, h = 0, toW = 0, toH = 0;
    uint32_t tint = 0;
    bool mirrored = false;
    bool operator==(const PartKey&) const = default;
  };
  SDL_Texture* MakePart(const PartKey& key);
  void DropParts(bool destroy);
  Image image_;
  uint64_t serial_ = 0;
  SDL_Texture* sdl_ = nullptr;
  SDL_Texture* mirrored_ = nullptr;
  uint64_t appSerial_ = 0;
  uint64_t mirroredSerial_ = 0;
  struct Scaled {
    int w = 0, h = 0;
    SDL_Texture* sdl = nullptr;
  };
  std::vector<Scaled> scaled_;  // most recently used first
  uint64_t scaledSerial_ = 0;
  int askedW_ = 0, askedH_ = 0;
  struct Part {
    PartKey key;
    SDL_Texture* sdl = nullptr;
  };
  std::vector<Part> parts_;  // most recently used first
  std::vector<PartKey> partsAsked_;  // the last few new parts asked for, newest last
  uint64_t partsSerial_ = 0;
  bool opaque_ = false;
};

}  // namespace engine
