// Between the graphics service and the textures: which renderer is current, and the textures made on it.
// Not for use outside the engine's drawing code.
#pragma once

#include <cstdint>
#include <optional>

#include <SDL.h>

namespace engine {

class Texture;

namespace detail {

struct RendererContext {
  SDL_Renderer* renderer = nullptr;
  // Changes with every app, so a texture can tell a copy made for an earlier app.
  uint64_t serial = 0;
};

// The running app's renderer (installing the graphics service), or none without an app.
std::optional<RendererContext> CurrentRenderer();
// The texture now has a copy on the current renderer; the service drops it when the app ends.
void RememberTexture(Texture* texture);
// The texture goes: its copy of the renderer with that serial, if that app still runs, is destroyed now.
void ForgetTexture(Texture* texture, uint64_t serial);
// The app's renderer is about to be replaced (a headless window resized): every texture's copy on it is
// destroyed now, and textures make new copies on the next renderer when they are drawn.
void DropRendererCopies();
// How many drawings so far came from a stretched part's copy (Texture::SdlPart) instead of the stretch.
uint64_t StretchedPartsDrawn();

}  // namespace detail
}  // namespace engine
