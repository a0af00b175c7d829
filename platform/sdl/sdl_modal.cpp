// The menu loop of the SDL backend: a menu pop-up being tracked. While it
// runs, the program's own loop does not: the last presented picture stays
// behind the menu. Dialogs and message boxes are in sdl_box.cpp.
#include <vector>

#include "backends/imgui_impl_sdl.h"
#include "imgui.h"
#include "sdl/sdl_script_hook.h"
#include "sdl/sdl_ui.h"
#include "sdl/sdl_window.h"

namespace plat {

namespace sdl::detail {

LoopEvent HandleLoopEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
        case SDL_QUIT: TranslateEvent(event); return LoopEvent::Quit;
        case SDL_WINDOWEVENT:
            TranslateEvent(event);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                return LoopEvent::Quit;
            }
            return LoopEvent::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP: UpdateKeyFromEvent(event, false); return LoopEvent::None;
        default: return LoopEvent::None;
    }
}

namespace {

// The menu loop follows the mouse from the events it reads itself, against
// the rectangles of the titles and items as last drawn: a press on the open
// title closes the menu, on another title switches to it, outside the bar and
// the pop-up closes it; a release over an item chooses it, as a key would.
struct ItemRect {
    float left, top, right, bottom;
    bool Holds(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct MenuTracking {
    int popup = 0;
    int hot = -1;
    bool done = false;
    std::vector<ItemRect> items;  // of the pop-up as last drawn
    ItemRect box{};               // the pop-up's whole window
};

void Choose(Window* window, const MenuPopup& popup, int item, MenuTracking* t) {
    if (item >= 0 && static_cast<std::size_t>(item) < popup.items.size()) {
        PostMessage(window, MSG_COMMAND, popup.items[static_cast<std::size_t>(item)].id, 0);
    }
    t->done = true;
}

void SwitchPopup(MenuTracking* t, int popup, int hot) {
    if (popup == t->popup) return;
    t->popup = popup;
    t->hot = hot;
    t->items.clear();
    t->box = ItemRect{};
}

int ItemAt(const MenuTracking& t, float x, float y) {
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        if (t.items[i].Holds(x, y)) return static_cast<int>(i);
    }
    return -1;
}

void MenuMouse(Window* window, const SDL_Event& event, MenuTracking* t) {
    const MenuPopup& popup = window->menu->popups[static_cast<std::size_t>(t->popup)];
    if (event.type == SDL_MOUSEMOTION) {
        const float x = static_cast<float>(event.motion.x), y = static_cast<float>(event.motion.y);
        const int title = MenuTitleAt(window, event.motion.x, event.motion.y);
        if (title >= 0) SwitchPopup(t, title, -1);
        const int item = ItemAt(*t, x, y);
        if (item >= 0) t->hot = item;
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
    const int item = ItemAt(*t, x, y);
    if (event.type == SDL_MOUSEBUTTONUP) {
        if (item >= 0) Choose(window, popup, item, t);
        return;
    }
    const int title = MenuTitleAt(window, event.button.x, event.button.y);
    if (title == t->popup) {
        t->done = true;
    } else if (title >= 0) {
        SwitchPopup(t, title, -1);
    } else if (!t->box.Holds(x, y)) {
        t->done = true;
    }
}

void MenuKey(Window* window, const SDL_Keysym& key, MenuTracking* t) {
    const Menu& menu = *window->menu;
    int popups = static_cast<int>(menu.popups.size());
    const MenuPopup& popup = menu.popups[static_cast<std::size_t>(t->popup)];
    int items = static_cast<int>(popup.items.size());
    switch (key.sym) {
        case SDLK_ESCAPE: t->done = true; return;
        case SDLK_LEFT: SwitchPopup(t, (t->popup + popups - 1) % popups, 0); return;
        case SDLK_RIGHT: SwitchPopup(t, (t->popup + 1) % popups, 0); return;
        case SDLK_UP:
            if (items > 0) t->hot = (t->hot <= 0 ? items : t->hot) - 1;
            return;
        case SDLK_DOWN:
            if (items > 0) t->hot = (t->hot + 1) % items;
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (t->hot >= 0) Choose(window, popup, t->hot, t);
            return;
        default: break;
    }
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        int letter = 'A' + (key.sym - SDLK_a);
        for (int i = 0; i < items; ++i) {
            if (MnemonicOf(popup.items[static_cast<std::size_t>(i)].text) == letter) {
                Choose(window, popup, i, t);
                return;
            }
        }
    }
}

void DrawPopup(Window* window, MenuTracking* t) {
    const MenuPopup& popup = window->menu->popups[static_cast<std::size_t>(t->popup)];
    ImGui::SetNextWindowPos(ImVec2(MenuTitleLeft(t->popup), static_cast<float>(MenuBarBottom(window))));
    ImGui::Begin("##popup", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav);
    t->items.clear();
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
        std::string shown = plat::detail::MenuDisplayText(popup.items[i].text);
        ImGui::PushID(static_cast<int>(i));
        ImGui::Selectable(shown.c_str(), static_cast<int>(i) == t->hot);
        const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
        t->items.push_back(ItemRect{min.x, min.y, max.x, max.y});
        ImGui::PopID();
    }
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    t->box = ItemRect{pos.x, pos.y, pos.x + size.x, pos.y + size.y};
    ImGui::End();
}

bool IsMouseEvent(const SDL_Event& event) {
    return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

}  // namespace

void RunMenuLoop(Window* window, int popup) {
    if (!IsWindow(window) || window->menu == nullptr || popup < 0 ||
        static_cast<std::size_t>(popup) >= window->menu->popups.size() || !EnsureUi(window)) {
        return;
    }
    MenuTracking t;
    t.popup = popup;
    t.hot = 0;  // as on the desktop, Enter right away chooses the first item
    // The loop reads the mouse itself; the overlay only draws.
    ImGuiIO& io = ImGui::GetIO();
    const ImGuiConfigFlags flags = io.ConfigFlags;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouse;
    while (!t.done && IsWindow(window)) {
        // Drawn before events are read, so that they meet the pop-up as shown.
        if (!BeginUiFrame(window)) break;
        DrawLastFrame(window);
        DrawMenuBar(window, t.popup);
        DrawPopup(window, &t);
        EndUiFrameAndSwap(window);
        RunModalPassHook();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 15) == 0) continue;
        // A button goes down or up once per drawn frame.
        do {
            if (HandleLoopEvent(event) == LoopEvent::Quit) t.done = true;
            if (event.type == SDL_KEYDOWN) MenuKey(window, event.key.keysym, &t);
            if (IsMouseEvent(event) && !t.done) MenuMouse(window, event, &t);
        } while (!t.done && event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP &&
                 SDL_PollEvent(&event) != 0);
    }
    io.ConfigFlags = flags;
}

}  // namespace sdl::detail
}  // namespace plat
