#include "engine/Graphics.h"

#include <cstring>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GraphicsInternal.h"
#include "engine/Object.h"
#include "engine/PerApp.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

// While a fingerprint is taken: the running hash (FNV-1a over the calls' values), and whether one is taken.
bool gFingerprinting = false;
uint64_t gPrint = 0;

void Mix(uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    gPrint ^= (value >> (8 * i)) & 0xffu;
    gPrint *= 0x100000001b3ULL;
  }
}
void Mix(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  Mix(static_cast<uint64_t>(bits));
}
void Mix(const ScreenRect& r) {
  Mix(r.x0);
  Mix(r.y0);
  Mix(r.x1);
  Mix(r.y1);
}
void Mix(const Color& c) {
  Mix(c.r);
  Mix(c.g);
  Mix(c.b);
  Mix(c.a);
}

}  // namespace

namespace {

uint64_t gNextSerial = 1;

struct GraphicsState {
  uint64_t serial = gNextSerial++;
  std::unordered_set<Texture*> textures;

  void Install(App& app, std::shared_ptr<void> lifetime) {
    app.AddSystem(FramePhase::Render, 0, [lifetime] { Graphics::RenderWorld(); });
  }
  ~GraphicsState() {
    for (Texture* t : textures) t->ReleaseRendererCopy();
  }
};

PerApp<GraphicsState> gState;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A screen rectangle in the drawable's pixels, through the app's window transform. Scaled, its edges are put on
// whole pixels, so pieces drawn side by side (a framed panel, a tiled picture) meet without a seam: the renderer
// would cut each piece's corner and size to whole pixels on its own. At the design size the design's pixels are
// the drawable's and the rectangle goes as it is.
SDL_FRect ToPixels(const ScreenRect& r) {
  static const ScreenFit kDesign;
  App* app = App::Current();
  const ScreenFit& fit = app ? app->Fit() : kDesign;
  SDL_FRect f = fit.ToPixels(r.x0, r.y0, r.x1, r.y1);
  if (fit.scale() == 1 && fit.pixelWidth() == fit.windowWidth() && fit.pixelHeight() == fit.windowHeight()) return f;
  const float x0 = std::round(f.x), y0 = std::round(f.y);
  const float x1 = std::round(f.x + f.w), y1 = std::round(f.y + f.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

namespace detail {

std::optional<RendererContext> CurrentRenderer() {
  App* app = App::Current();
  GraphicsState* state = gState.Get();
  if (!app || !state) return std::nullopt;
  return RendererContext{app->Renderer(), state->serial};
}

void RememberTexture(Texture* texture) {
  if (GraphicsState* state = gState.Peek()) state->textures.insert(texture);
}

void DropRendererCopies() {
  GraphicsState* state = gState.Peek();
  if (!state) return;
  for (Texture* t : state->textures) t->ReleaseRendererCopy();
  state->textures.clear();
  state->serial = gNextSerial++;
}

void ForgetTexture(Texture* texture, uint64_t serial) {
  GraphicsState* state = gState.Peek();
  if (!state || state->serial != serial) return;
  state->textures.erase(texture);
  texture->ReleaseRendererCopy();
}

}  // namespace detail

ScreenRect ScreenRect::Intersect(const ScreenRect& a, const ScreenRect& b) {
  ScreenRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  if (r.x1 < r.x0) r.x1 = r.x0;
  if (r.y1 < r.y0) r.y1 = r.y0;
  return r;
}

ScreenRect ScreenRect::FromCorners(Vec2 a, Vec2 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void Graphics::Install() { gState.Get(); }

SDL_Renderer* Graphics::Renderer() {
  App* app = App::Current();
  return app ? app->Renderer() : nullptr;
}

int Graphics::ScreenWidth() { return kDesignWidth; }

int Graphics::ScreenHeight() { return kDesignHeight; }

namespace {

bool SoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// A large opaque picture drawn whole and stretched on the software renderer is drawn from a copy scaled once to
// the size it is drawn at, with a plain copy of the visible part: the stretch of a whole screen of pixels every
// frame is most of a map frame otherwise. Small pictures, parts of atlases, blended, turned or mirrored drawing
// keep the direct stretch.
bool DrawPrescaled(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, Color color,
                   Uint8 alpha) {
  constexpr long kMinPixels = 512L * 512L;
  constexpr int kMaxSide = 4096;
  const int tw = texture.width(), th = texture.height();
  if (!texture.opaque() || alpha != 255 || static_cast<long>(tw) * th < kMinPixels) return false;
  if (src.x != 0 || src.y != 0 || src.w != tw || src.h != th) return false;  // a part of an atlas
  if (std::fabs(dst.w - static_cast<float>(src.w)) < 0.5f && std::fabs(dst.h - static_cast<float>(src.h)) < 0.5f)
    return false;  // drawn at its own size: the renderer copies it plainly anyway
  const double sx = static_cast<double>(dst.w) / src.w, sy = static_cast<double>(dst.h) / src.h;
  const long sw = std::lround(tw * sx), sh = std::lround(th * sy);
  if (sw <= 0 || sh <= 0 || sw > kMaxSide || sh > kMaxSide || !SoftwareRenderer(renderer)) return false;
  // Where the renderer itself puts a stretched picture: the rectangle's corner and size cut to whole pixels.
  const long x0 = static_cast<long>(dst.x), y0 = static_cast<long>(dst.y);
  const long w = static_cast<long>(dst.w), h = static_cast<long>(dst.h);
  if (w <= 0 || h <= 0 || w > sw || h > sh) return false;
  SDL_Rect from{static_cast<int>(std::min(std::lround(src.x * sx), sw - w)),
                static_cast<int>(std::min(std::lround(src.y * sy), sh - h)), static_cast<int>(w), static_cast<int>(h)};
  from.x = std::max(from.x, 0);
  from.y = std::max(from.y, 0);
  SDL_Texture* scaled = texture.SdlScaled(static_cast<int>(sw), static_cast<int>(sh));
  if (!scaled) return false;
  SDL_SetTextureColorMod(scaled, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(scaled, 255);
  SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
  SDL_Rect to{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(w), static_cast<int>(h)};
  SDL_RenderCopy(renderer, scaled, &from, &to);
  return true;
}

}  // namespace

void Graphics::DrawTexture(Texture& texture, const PixelRect& source, const ScreenRect& target,
                           const DrawOptions& options) {
  SDL_Renderer* renderer = Renderer();
  if (!renderer || source.w <= 0 || source.h <= 0 || target.Empty() || options.color.a <= 0) return;
  if (gFingerprinting) {
    Mix(uint64_t{1});
    Mix(texture.serial());
    Mix((static_cast<uint64_t>(static_cast<uint32_t>(source.x)) << 32) | static_cast<uint32_t>(source.y));
    Mix((static_cast<uint64_t>(static_cast<uint32_t>(source.w)) << 32) | static_cast<uint32_t>(source.h));
    Mix(target);
    Mix(options.color);
    Mix(static_cast<uint64_t>(options.flipX) | (static_cast<uint64_t>(options.flipY) << 1));
    Mix(options.angle);
    Mix(options.pivot.x);
    Mix(options.pivot.y);
    return;
  }
  // Mirrored left to right without turning: the texture's mirrored copy, read at the mirrored place.
  bool mirrorOnly = options.flipX && !options.flipY && options.angle == 0;
  SDL_Texture* t = mirrorOnly ? texture.SdlMirrored() : texture.Sdl();
  if (!t) return;
  SDL_Rect src{source.x, source.y, source.w, source.h};
  if (mirrorOnly) src.x = texture.width() - source.x - source.w;
  SDL_SetTextureColorMod(t, Channel(options.color.r), Channel(options.color.g), Channel(options.color.b));
  const Uint8 alpha = Channel(options.color.a);
  SDL_SetTextureAlphaMod(t, alpha);
  SDL_SetTextureBlendMode(t, texture.opaque() && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_FRect dst = ToPixels(target);
  int flip = (options.flipX && !mirrorOnly ? SDL_FLIP_HORIZONTAL : 0) | (options.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0 && options.angle == 0) {
    if (!mirrorOnly && DrawPrescaled(renderer, texture, src, dst, options.color, alpha)) return;
    SDL_RenderCopyF(renderer, t, &src, &dst);
    return;
  }
  SDL_FPoint center{options.pivot.x * dst.w, (1.0f - options.pivot.y) * dst.h};
  SDL_RenderCopyExF(renderer, t, &src, &dst, -options.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

void Graphics::DrawSprite(const Sprite& sprite, const ScreenRect& target, const DrawOptions& options) {
  if (!sprite.texture()) return;
  DrawTexture(*sprite.texture(), sprite.rect(), target, options);
}

void Graphics::FillRect(const ScreenRect& target, Color color) {
  SDL_Renderer* renderer = Renderer();
  if (!renderer || target.Empty() || color.a <= 0) return;
  if (gFingerprinting) {
    Mix(uint64_t{2});
    Mix(target);
    Mix(color);
    return;
  }
  // An opaque colour blends to itself: it is written as it is, which the software renderer does far faster.
  const Uint8 alpha = Channel(color.a);
  SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
  SDL_FRect r = ToPixels(target);
  SDL_RenderFillRectF(renderer, &r);
}

void Graphics::SetClip(const ScreenRect* clip) {
  SDL_Renderer* renderer = Renderer();
  if (!renderer) return;
  if (gFingerprinting) {
    Mix(uint64_t{3});
    if (clip) Mix(*clip);
    return;
  }
  const ScreenRect design{0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())};
  // Whole screen pixels: a rect edge on a fraction of a pixel takes in the pixel it touches.
  SDL_FRect f = ToPixels(clip ? *clip : design);
  int x0 = static_cast<int>(std::floor(f.x)), y0 = static_cast<int>(std::floor(f.y));
  int x1 = static_cast<int>(std::ceil(f.x + f.w)), y1 = static_cast<int>(std::ceil(f.y + f.h));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h) {
    SDL_RenderSetClipRect(renderer, nullptr);  // the whole drawable: no limit to keep
    return;
  }
  SDL_RenderSetClipRect(renderer, &r);
}

uint64_t Graphics::Fingerprint(const std::function<void()>& draw) {
  gFingerprinting = true;
  gPrint = 0xcbf29ce484222325ULL;
  Mix(static_cast<uint64_t>(static_cast<uint32_t>(ScreenWidth())) << 32 | static_cast<uint32_t>(ScreenHeight()));
  try {
    draw();
  } catch (...) {
    gFingerprinting = false;
    throw;
  }
  gFingerprinting = false;
  return gPrint;
}

void Graphics::VisitActiveObjects(const std::function<bool(Object&)>& visit) {
  std::function<void(Object&)> walk = [&](Object& o) {
    if (!o.activeInHierarchy() || o.IsDestroying()) return;
    if (!visit(o)) return;
    for (int i = 0; i < o.childCount(); ++i) walk(*o.child(i));
  };
  World& world = World::Instance();
  for (Scene* scene : {&world.KeptScene(), &world.ActiveScene()})
    for (int i = 0; i < scene->rootCount(); ++i) walk(*scene->root(i));
}

void Graphics::RenderWorld() {
  std::vector<Camera*> cameras;
  std::vector<SpriteRenderer*> renderers;
  VisitActiveObjects([&](Object& o) {
    for (int i = 0; i < o.behaviourCount(); ++i) {
      Behaviour* b = o.behaviour(i);
      if (!b->isActiveAndEnabled()) continue;
      if (auto* r = dynamic_cast<SpriteRenderer*>(b)) {
        if (r->sprite()) renderers.push_back(r);
      } else if (auto* c = dynamic_cast<Camera*>(b)) {
        cameras.push_back(c);
      }
    }
    return true;
  });
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });

  struct Item {
    SpriteRenderer* renderer;
    float depth;
    int sequence;
  };
  std::vector<Item> items;
  items.reserve(renderers.size());
  for (Camera* camera : cameras) {
    if (camera->clearsBackground())
      FillRect({0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight())},
               camera->backgroundColor());
    items.clear();
    uint32_t mask = camera->cullingMask();
    for (size_t i = 0; i < renderers.size(); ++i) {
      SpriteRenderer* r = renderers[i];
      if (!(mask & (1u << r->renderLayer()))) continue;
      float depth = camera->WorldToScreen(r->GetObject().position()).z;
      items.push_back({r, depth, static_cast<int>(i)});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.renderer->sortingLayer() != b.renderer->sortingLayer())
        return a.renderer->sortingLayer() < b.renderer->sortingLayer();
      if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
        return a.renderer->sortingOrder() < b.renderer->sortingOrder();
      if (a.depth != b.depth) return a.depth > b.depth;  // farther first
      return a.sequence < b.sequence;
    });
    for (const Item& item : items) item.renderer->DrawThrough(*camera);
  }
}

}  // namespace engine
