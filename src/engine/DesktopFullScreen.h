// Whether the desktop can give a window its full screen (kept apart: the X11 headers it needs define names like
// None and Status that clash with ours).
#pragma once

#include <SDL.h>

namespace engine::detail {

// Under X11 it is the window manager that puts a window in full screen: with none (a bare virtual display)
// the platform takes the request, the window keeps its size, and the platform goes on believing it covers the
// desktop. Elsewhere the platform's own answer to the request is trusted.
bool FullScreenGranted(SDL_Window* window);

}  // namespace engine::detail
