// The pointer's visibility over a window: the show count and the shape set.
#include "common/core_internal.h"

namespace plat {

bool PointerShown(const Window* window) {
    if (detail::CursorShowCount() < 0) return false;
    if (!detail::NoCursor() || !IsWindow(window)) return true;
    // A class cursor comes back with the next movement; without one "none" stays.
    const WindowClass* cls = detail::FindClass(window->className);
    return cls == nullptr || cls->arrowCursor;
}

}  // namespace plat
