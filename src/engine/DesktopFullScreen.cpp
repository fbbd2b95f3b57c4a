/*
 * Asks the X server whether a window manager has announced itself on the root window; a build
 * without X11, or a window of another video driver, gets true without asking.
 */
#include "engine/DesktopFullScreen.h"

#include <SDL_syswm.h>

namespace engine::detail {

bool FullScreenGranted(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(GAME_HAVE_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    // A window manager that follows the desktop conventions names its check window on the root window.
    Display* display = info.info.x11.display;
    // True means "only if it exists": None comes back when no client has ever made this atom.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // Success alone proves nothing: a missing property also returns it, with type None.
    bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                    &count, &left, &data) == Success &&
                 type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
  }
#else
  (void)window;
#endif
  return true;
}

}  // namespace engine::detail
