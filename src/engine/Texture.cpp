#include "engine/Texture.h"

#include <atomic>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GraphicsInternal.h"
#include "engine/Log.h"

namespace engine {

std::shared_ptr<Texture> Texture::FromImage(Image image) {
  return std::shared_ptr<Texture>(new Texture(std::move(image)));
}

namespace {
std::atomic<int64_t> gLiveCount{0};
std::atomic<int64_t> gLiveBytes{0};
}  // namespace

int64_t Texture::LiveCount() { return gLiveCount.load(std::memory_order_relaxed); }
int64_t Texture::LiveBytes() { return gLiveBytes.load(std::memory_order_relaxed); }

Texture::Texture(Image image) : image_(std::move(image)) {
  static std::atomic<uint64_t> next{1};
  serial_ = next.fetch_add(1, std::memory_order_relaxed);
  gLiveCount.fetch_add(1, std::memory_order_relaxed);
  gLiveBytes.fetch_add(static_cast<int64_t>(image_.Pixels().size()), std::memory_order_relaxed);
  const std::vector<uint8_t>& rgba = image_.Pixels();
  opaque_ = !image_.Empty();
  for (size_t i = 3; opaque_ && i < rgba.size(); i += 4) opaque_ = rgba[i] == 255;
}

Texture::~Texture() {
  gLiveCount.fetch_sub(1, std::memory_order_relaxed);
  gLiveBytes.fetch_sub(static_cast<int64_t>(image_.Pixels().size()), std::memory_order_relaxed);
  if (sdl_) detail::ForgetTexture(this, appSerial_);
  if (mirrored_) detail::ForgetTexture(this, mirroredSerial_);
  if (!scaled_.empty()) detail::ForgetTexture(this, scaledSerial_);
}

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
  SDL_UpdateTexture(made, nullptr, argb.data(), w * 4);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  return made;
}

SDL_Texture* Texture::Sdl() {
  std::optional<detail::RendererContext> context = detail::CurrentRenderer();
  if (!context || !context->renderer) return nullptr;
  if (appSerial_ == context->serial) return sdl_;  // made for this app (or failed for it: nullptr)
  sdl_ = nullptr;                                  // a copy made for an earlier app was dropped with it
  appSerial_ = context->serial;
  sdl_ = Make(false);
  if (sdl_) detail::RememberTexture(this);
  return sdl_;
}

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
    askedW_ = askedH_ = 0;
  }
  for (size_t i = 0; i < scaled_.size(); ++i)
    if (scaled_[i].w == w && scaled_[i].h == h) {
      std::rotate(scaled_.begin(), scaled_.begin() + static_cast<long>(i), scaled_.begin() + static_cast<long>(i) + 1);
      return scaled_.front().sdl;
    }
  const bool askedBefore = askedW_ == w && askedH_ == h;
  askedW_ = w;
  askedH_ = h;
  if (!askedBefore) return nullptr;
  SDL_Texture* made = MakeScaled(w, h);
  if (!made) return nullptr;
  if (scaled_.size() == kKept) {
    SDL_DestroyTexture(scaled_.back().sdl);
    scaled_.pop_back();
  }
  scaled_.insert(scaled_.begin(), Scaled{w, h, made});
  detail::RememberTexture(this);
  return made;
}

void Texture::ReleaseRendererCopy() {
  if (sdl_) SDL_DestroyTexture(sdl_);
  if (mirrored_) SDL_DestroyTexture(mirrored_);
  for (const Scaled& s : scaled_) SDL_DestroyTexture(s.sdl);
  sdl_ = nullptr;
  mirrored_ = nullptr;
  scaled_.clear();
}

}  // namespace engine
