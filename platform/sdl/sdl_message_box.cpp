// Message boxes of the SDL backend, shown by the system (also before any
// window exists) and written to stderr for the log.
#include <SDL.h>

#include <cstdio>

#include "sdl/sdl_window.h"

namespace plat {

int MessageBox(Window* owner, const char* text, const char* caption, std::uint32_t type) {
    const char* shownCaption = caption != nullptr ? caption : "Error";  // the system's default caption
    const char* shownText = text != nullptr ? text : "";
    std::fprintf(stderr, "[%s] %s\n", shownCaption, shownText);
    std::uint32_t flags = (type & MB_ICONERROR) != 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, shownCaption, shownText, sdl::SdlWindowOf(owner));
    return ID_OK;
}

}  // namespace plat
