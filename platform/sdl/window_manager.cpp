#include "platform/sdl/window_manager.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Xlib's calls, looked up in the library SDL has already loaded, so the game
// links to nothing more than SDL.
using InternAtom = unsigned long (*)(Display*, const char*, int);
using DefaultRoot = unsigned long (*)(Display*);
using GetWindowProperty = int (*)(Display*, unsigned long, unsigned long, long, long, int, unsigned long,
                                  unsigned long*, int*, unsigned long*, unsigned long*, unsigned char**);
using Free = int (*)(void*);

struct Xlib {
    InternAtom internAtom = nullptr;
    DefaultRoot defaultRoot = nullptr;
    GetWindowProperty getWindowProperty = nullptr;
    Free free = nullptr;
};

bool loadXlib(Xlib& x) {
    void* library = SDL_LoadObject("libX11.so.6");
    if (library == nullptr) return false;
    x.internAtom = reinterpret_cast<InternAtom>(SDL_LoadFunction(library, "XInternAtom"));
    x.defaultRoot = reinterpret_cast<DefaultRoot>(SDL_LoadFunction(library, "XDefaultRootWindow"));
    x.getWindowProperty = reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(library, "XGetWindowProperty"));
    x.free = reinterpret_cast<Free>(SDL_LoadFunction(library, "XFree"));
    // SDL keeps the library loaded as long as it runs; this handle is left open with it.
    return x.internAtom && x.defaultRoot && x.getWindowProperty && x.free;
}

// A window manager that follows the freedesktop.org hints names its own
// window in the root window's _NET_SUPPORTING_WM_CHECK.
bool hasWindowManager(const Xlib& x, Display* display) {
    const unsigned long check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", 1);
    if (check == 0) return false;  // the atom was never made: nobody set it
    constexpr unsigned long anyPropertyType = 0;
    unsigned long type = 0, items = 0, after = 0;
    int format = 0;
    unsigned char* value = nullptr;
    const int status = x.getWindowProperty(display, x.defaultRoot(display), check, 0, 1, 0, anyPropertyType, &type,
                                           &format, &items, &after, &value);
    if (value != nullptr) x.free(value);
    return status == 0 && items > 0;
}

}  // namespace

bool unmanagedX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Xlib x;
    return loadXlib(x) && !hasWindowManager(x, info.info.x11.display);
}

#else

bool unmanagedX11Window(SDL_Window*) { return false; }

#endif
