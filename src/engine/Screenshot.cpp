/*
 * Renders a frame, reads it back from the SDL renderer and turns it into an image or a PNG file.
 */
#include "engine/Screenshot.h"

#include <SDL.h>

#include <vector>

#include "engine/App.h"
#include "engine/Graphics.h"
#include "engine/Log.h"

namespace engine {

Result<Image> Screenshot::Capture(App& app) {
  Graphics::Install();
  // Draws first, so the read below finds this frame's output.
  app.RenderNow();
  SDL_Renderer* renderer = app.Renderer();
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
    return Result<Image>::Fail(std::string("no renderer to read: ") + SDL_GetError());
  // The rectangle is in output pixels; the part outside the drawn viewport stays zero.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
  SDL_Rect all{0, 0, w, h};
  if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0)
    return Result<Image>::Fail(std::string("cannot read the frame back: ") + SDL_GetError());
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Rows are packed without padding, four bytes a pixel: with w = 100, pixel (3, 2) starts at
      // byte 812.
      const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
      // Alpha is forced to opaque, so pixels left at zero come out black, not transparent.
      image.SetRgba(x, y, {p[0], p[1], p[2], 255});
    }
  return image;
}

bool Screenshot::Save(App& app, const std::string& path) {
  Result<Image> shot = Capture(app);
  if (!shot) {
    Log::Error("screenshot failed: " + shot.Error());
    return false;
  }
  return shot->SavePng(path);
}

}  // namespace engine
