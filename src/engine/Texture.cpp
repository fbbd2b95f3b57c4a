/*
 * Keeps a picture's pixels for good and builds SDL copies of them on demand: plain, mirrored,
 * stretched whole, or stretched parts. Each kind of copy records the serial of the renderer
 * context it was made for, and a different serial means its old handles must no longer be used.
 * Stretched copies are made only on a repeated request, since a size asked for once may not come
 * back. Successful copies are registered through detail::RememberTexture, and ReleaseRendererCopy
 * destroys them. Atomic counters track live textures, their pixel bytes and the bytes in parts.
 */
#include "engine/Texture.h"

#include <atomic>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GraphicsInternal.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

std::shared_ptr<Texture> Texture::FromImage(Image image) {
  // Plain new instead of make_shared, because the constructor is private.
  return std::shared_ptr<Texture>(new Texture(std::move(image)));
}

namespace {
// Running totals over all textures. Relaxed ordering is enough, as no other data is published
// through them.
std::atomic<int64_t> gLiveCount{0};
std::atomic<int64_t> gLiveBytes{0};
std::atomic<int64_t> gPartBytes{0};
// What all textures' stretched parts may hold together; past it, parts are drawn by the renderer's stretch.
constexpr int64_t kPartBudget = 96LL << 20;
}  // namespace

int64_t Texture::PartBytes() { return gPartBytes.load(std::memory_order_relaxed); }

int64_t Texture::LiveCount() { return gLiveCount.load(std::memory_order_relaxed); }
int64_t Texture::LiveBytes() { return gLiveBytes.load(std::memory_order_relaxed); }

// Serials start at 1, so 0 is never a texture's serial. The byte count added here is taken off
// again by the destructor from the same image_.
Texture::Texture(Image image) : image_(std::move(image)) {
  static std::atomic<uint64_t> next{1};
  serial_ = next.fetch_add(1, std::memory_order_relaxed);
  gLiveCount.fetch_add(1, std::memory_order_relaxed);
  gLiveBytes.fetch_add(static_cast<int64_t>(image_.Pixels().size()), std::memory_order_relaxed);
  const std::vector<uint8_t>& rgba = image_.Pixels();
  opaque_ = !image_.Empty();
  // Looks at the alpha byte of each pixel (offsets 3, 7, 11 and so on) and stops at the first that
  // isn't 255. An empty image counts as not opaque.
  for (size_t i = 3; opaque_ && i < rgba.size(); i += 4) opaque_ = rgba[i] == 255;
}

// SDL handles are not destroyed directly here; each kind of copy still held is reported to
// detail::ForgetTexture with the serial it was made under.
Texture::~Texture() {
  gLiveCount.fetch_sub(1, std::memory_order_relaxed);
  gLiveBytes.fetch_sub(static_cast<int64_t>(image_.Pixels().size()), std::memory_order_relaxed);
  if (sdl_) detail::ForgetTexture(this, appSerial_);
  if (mirrored_) detail::ForgetTexture(this, mirroredSerial_);
  if (!scaled_.empty()) detail::ForgetTexture(this, scaledSerial_);
  if (!parts_.empty()) detail::ForgetTexture(this, partsSerial_);
}

// Mirrors first, then converts. In a row 4 pixels wide, the pixel at x=0 moves to x=3. RGBA32
// names a byte order while ARGB8888 names a packed 32-bit value, so SDL does the conversion to
// suit the machine's endianness.
std::vector<uint8_t> Texture::ArgbPixels(bool mirrored) const {
  const int w = image_.Width(), h = image_.Height();
  const std::vector<uint8_t>& rgba = image_.Pixels();
  std::vector<uint8_t> source;
  const uint8_t* from = rgba.data();
  if (mirrored) {
    source.resize(rgba.size());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        std::copy_n(&rgba[(static_cast<size_t>(y) * w + x) * 4], 4,
                    &source[(static_cast<size_t>(y) * w + (w - 1 - x)) * 4]);
    from = source.data();
  }
  std::vector<uint8_t> argb(rgba.size());
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, from, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
  return argb;
}

// Makes a full-size copy and leaves caching and registration to the caller.
SDL_Texture* Texture::Make(bool mirrored) {
  std::optional<detail::RendererContext> context = detail::CurrentRenderer();
  if (!context || !context->renderer || image_.Empty()) return nullptr;
  int w = image_.Width(), h = image_.Height();
  // ARGB is the renderers' own order (and the software blitter's fast one).
  SDL_Texture* made = SDL_CreateTexture(context->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!made) {
    Log::Error("cannot make a texture of " + std::to_string(w) + " x " + std::to_string(h) + ": " + SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> argb = ArgbPixels(mirrored);
  SDL_UpdateTexture(made, nullptr, argb.data(), w * 4);
  // SDL's default for a new texture may ignore alpha, so blending is asked for explicitly.
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  return made;
}

SDL_Texture* Texture::Sdl() {
  std::optional<detail::RendererContext> context = detail::CurrentRenderer();
  if (!context || !context->renderer) return nullptr;
  if (appSerial_ == context->serial) return sdl_;  // made for this app (or failed for it: nullptr)
  sdl_ = nullptr;                                  // a copy made for an earlier app was dropped with it
  // Set before the attempt, so a failure is remembered too: later calls under this serial return
  // nullptr at once instead of retrying and logging every frame.
  appSerial_ = context->serial;
  sdl_ = Make(false);
  if (sdl_) detail::RememberTexture(this);
  return sdl_;
}

// Works like Sdl() but with its own serial, because either copy may be made without the other.
SDL_Texture* Texture::SdlMirrored() {
  std::optional<detail::RendererContext> context = detail::CurrentRenderer();
  if (!context || !context->renderer) return nullptr;
  if (mirroredSerial_ == context->serial) return mirrored_;
  mirrored_ = nullptr;
  mirroredSerial_ = context->serial;
  mirrored_ = Make(true);
  if (mirrored_) detail::RememberTexture(this);
  return mirrored_;
}

// Stretches in memory and uploads the result. Both surfaces use the same 32-bit format, which
// SDL_SoftStretchLinear requires.
SDL_Texture* Texture::MakeScaled(int w, int h) {
  std::optional<detail::RendererContext> context = detail::CurrentRenderer();
  if (!context || !context->renderer || image_.Empty() || w <= 0 || h <= 0) return nullptr;
  const int sw = image_.Width(), sh = image_.Height();
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* made = nullptr;
  if (from && to) {
    SDL_ConvertPixels(sw, sh, SDL_PIXELFORMAT_RGBA32, image_.Pixels().data(), sw * 4, SDL_PIXELFORMAT_ARGB8888,
                      from->pixels, from->pitch);
    if (SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) {
      made = SDL_CreateTexture(context->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (made) {
        SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
      }
    }
  }
  // One message covers a failure at any of the steps above, and SDL_GetError() is read before the
  // surfaces are freed.
  if (!made)
    Log::Error("cannot make a scaled texture of " + std::to_string(w) + " x " + std::to_string(h) + ": " +
               SDL_GetError());
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  return made;
}

SDL_Texture* Texture::SdlScaled(int w, int h) {
  constexpr size_t kKept = 3;
  std::optional<detail::RendererContext> context = detail::CurrentRenderer();
  if (!context || !context->renderer) return nullptr;
  if (scaledSerial_ != context->serial) {
    scaled_.clear();  // copies made for an earlier app were dropped with it
    scaledSerial_ = context->serial;
    // Forgets the last size asked for as well, so a new context needs two fresh requests.
    askedW_ = askedH_ = 0;
  }
  for (size_t i = 0; i < scaled_.size(); ++i)
    if (scaled_[i].w == w && scaled_[i].h == h) {
      // Moves entry i to the front and shifts the ones before it back by one: [A, B, C] with i = 2
      // becomes [C, A, B]. Eviction relies on this order.
      std::rotate(scaled_.begin(), scaled_.begin() + static_cast<long>(i), scaled_.begin() + static_cast<long>(i) + 1);
      return scaled_.front().sdl;
    }
  // Only misses update the asked size, so a hit on a kept size in between doesn't break the pair:
  // a new 200 x 100, a kept 50 x 50, then 200 x 100 again makes the copy.
  const bool askedBefore = askedW_ == w && askedH_ == h;
  askedW_ = w;
  askedH_ = h;
  if (!askedBefore) return nullptr;
  SDL_Texture* made = MakeScaled(w, h);
  if (!made) return nullptr;
  // Evicts the least recently used size, and only once the new copy exists, so a failed attempt
  // costs nothing already kept.
  if (scaled_.size() == kKept) {
    SDL_DestroyTexture(scaled_.back().sdl);
    scaled_.pop_back();
  }
  scaled_.insert(scaled_.begin(), Scaled{w, h, made});
  detail::RememberTexture(this);
  return made;
}

// Expects a key already checked by SdlPart: a rectangle inside the picture and a positive target
// size.
SDL_Texture* Texture::MakePart(const PartKey& key) {
  std::optional<detail::RendererContext> context = detail::CurrentRenderer();
  if (!context || !context->renderer) return nullptr;
  const int sw = image_.Width(), sh = image_.Height();
  std::vector<uint8_t> argb = ArgbPixels(key.mirrored);
  // This surface borrows argb's memory instead of copying it, so argb must outlive it.
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), sw, sh, 32, sw * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, key.toW, key.toH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* made = nullptr;
  SDL_Rect part{key.x, key.y, key.w, key.h};
  // The renderer's own stretch of a part drawn at another size, into a surface of that size.
  if (from && to && SDL_SoftStretchLinear(from, &part, to, nullptr) == 0) {
    if (key.tint != 0xffffffu) {
      // The tint as the renderer applies it to an unblended copy: each colour channel times the tint's, over 255.
      const uint32_t tr = (key.tint >> 16) & 0xff, tg = (key.tint >> 8) & 0xff, tb = key.tint & 0xff;
      for (int y = 0; y < key.toH; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(y) * to->pitch);
        for (int x = 0; x < key.toW; ++x) {
          const uint32_t p = row[x];
          const uint32_t r = (((p >> 16) & 0xff) * tr) / 255, g = (((p >> 8) & 0xff) * tg) / 255,
                         b = ((p & 0xff) * tb) / 255;
          // Alpha is kept and only the colours are scaled, with the fraction dropped: a channel of
          // 200 under a tint of 128 gives 25600 / 255, hence 100.
          row[x] = (p & 0xff000000u) | (r << 16) | (g << 8) | b;
        }
      }
    }
    made = SDL_CreateTexture(context->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, key.toW, key.toH);
    if (made) {
      SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch);
      SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    }
  }
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  return made;
}

SDL_Texture* Texture::SdlPart(const PixelRect& source, bool mirrored, int w, int h, uint32_t tint) {
  constexpr size_t kAskedKept = 16;
  std::optional<detail::RendererContext> context = detail::CurrentRenderer();
  if (!context || !context->renderer || w <= 0 || h <= 0) return nullptr;
  // The stretch reads straight from this rectangle, so one that is empty or reaches outside the
  // picture is refused before it can be recorded as asked for.
  if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 || source.x + source.w > width() ||
      source.y + source.h > height())
    return nullptr;
  if (partsSerial_ != context->serial) {
    DropParts(false);  // copies made for an earlier app were dropped with it
    partsSerial_ = context->serial;
  }
  // The tint and the mirroring belong to the key, so one rectangle at one size can be held in
  // several colours and both directions.
  const PartKey key{source.x, source.y, source.w, source.h, w, h, tint, mirrored};
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].key == key) {
      if (i > 0) std::rotate(parts_.begin(), parts_.begin() + static_cast<long>(i), parts_.begin() + static_cast<long>(i) + 1);
      return parts_.front().sdl;
    }
  auto asked = std::find(partsAsked_.begin(), partsAsked_.end(), key);
  if (asked == partsAsked_.end()) {
    // A queue of the last 16 new keys: a seventeenth pushes out the oldest, which then needs two
    // requests again.
    if (partsAsked_.size() == kAskedKept) partsAsked_.erase(partsAsked_.begin());
    partsAsked_.push_back(key);
    return nullptr;
  }
  // Removed before the budget check and the build, so if either fails, the part must again be
  // asked for twice before the next attempt.
  partsAsked_.erase(asked);
  // Four bytes per pixel, widened before multiplying so that large sizes don't overflow int: 200 x
  // 100 counts as 80,000.
  const int64_t bytes = static_cast<int64_t>(w) * h * 4;
  if (gPartBytes.load(std::memory_order_relaxed) + bytes > kPartBudget) return nullptr;
  SDL_Texture* made = MakePart(key);
  if (!made) return nullptr;
  if (parts_.size() == kKeptParts) {
    const Part& last = parts_.back();
    // The size is worked out from the key with the same formula as when it was added, which keeps
    // the shared total balanced.
    gPartBytes.fetch_sub(static_cast<int64_t>(last.key.toW) * last.key.toH * 4, std::memory_order_relaxed);
    SDL_DestroyTexture(last.sdl);
    parts_.pop_back();
  }
  gPartBytes.fetch_add(bytes, std::memory_order_relaxed);
  parts_.insert(parts_.begin(), Part{key, made});
  detail::RememberTexture(this);
  return made;
}

// Empties the part cache and gives its bytes back to the shared total. Pass false when the handles
// died with an earlier renderer, since destroying them again would use dead pointers; the byte
// count must be corrected either way.
void Texture::DropParts(bool destroy) {
  for (const Part& p : parts_) {
    gPartBytes.fetch_sub(static_cast<int64_t>(p.key.toW) * p.key.toH * 4, std::memory_order_relaxed);
    if (destroy) SDL_DestroyTexture(p.sdl);
  }
  parts_.clear();
  partsAsked_.clear();
}

// Destroys the copies while their renderer is still alive, then clears the handles so that neither
// the destructor nor a second call touches them again. The pixels stay, so copies can be built for
// a later context with a new serial.
void Texture::ReleaseRendererCopy() {
  if (sdl_) SDL_DestroyTexture(sdl_);
  if (mirrored_) SDL_DestroyTexture(mirrored_);
  for (const Scaled& s : scaled_) SDL_DestroyTexture(s.sdl);
  DropParts(true);
  sdl_ = nullptr;
  mirrored_ = nullptr;
  scaled_.clear();
}

}  // namespace engine
