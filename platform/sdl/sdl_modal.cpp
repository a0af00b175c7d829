// The modal loops of the SDL backend: a menu pop-up being tracked and a
// dialog box. While one runs, the program's own loop does not: the last
// presented picture stays behind the menu or the box.
#include <epoxy/gl.h>

#include <vector>

#include "imgui.h"
#include "backends/imgui_impl_sdl.h"
#include "sdl/sdl_ui.h"
#include "sdl/sdl_window.h"

namespace plat {

namespace sdl::detail {
namespace {

enum class LoopEvent { None, Quit };

// Hands one event to the overlay; window-system events still reach the
// program (as in any modal loop); keys only update the key state.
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
        case SDLK_UP: if (items > 0) t->hot = (t->hot <= 0 ? items : t->hot) - 1; return;
        case SDLK_DOWN: if (items > 0) t->hot = (t->hot + 1) % items; return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: if (t->hot >= 0) Choose(window, popup, t->hot, t); return;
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
    ImGui::SetNextWindowPos(ImVec2(MenuTitleLeft(t->popup), static_cast<float>(plat::detail::MENU_BAR_HEIGHT)));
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

namespace {

// Without a window to draw in, the box is shown by the system and ends with its button.
std::intptr_t SystemDialog(const DialogTemplate& tmpl, Window* owner, DialogProc proc, Dialog* dialog) {
    std::string text;
    for (const std::string& line : tmpl.lines) text += line + "\n";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, tmpl.caption.c_str(), text.c_str(), sdl::SdlWindowOf(owner));
    proc(dialog, MSG_COMMAND, static_cast<WParam>(tmpl.buttonId), 0);
    return dialog->ended ? dialog->result : -1;
}

unsigned int IconTexture(const Instance* instance) {
    static unsigned int texture = 0;
    const unsigned char* rgba = GetResources(instance).iconRgba;
    if (texture != 0 || rgba == nullptr) return texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void DrawDialog(const Instance* instance, const DialogTemplate& tmpl, DialogProc proc, Dialog* dialog) {
    std::string title = tmpl.caption + "##dialog";
    ImGui::OpenPopup(title.c_str());
    ImVec2 centre(ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y * 0.5f);
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    bool open = true;
    if (!ImGui::BeginPopupModal(title.c_str(), &open, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove)) {
        if (!open) proc(dialog, MSG_COMMAND, ID_CANCEL, 0);
        return;
    }
    if (unsigned int icon = IconTexture(instance)) {
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(icon)), ImVec2(32, 32));
        ImGui::SameLine(0.0f, 16.0f);
    }
    ImGui::BeginGroup();
    for (const std::string& line : tmpl.lines) ImGui::TextUnformatted(line.c_str());
    ImGui::EndGroup();
    ImGui::SameLine(0.0f, 24.0f);
    if (ImGui::Button(tmpl.button.c_str(), ImVec2(64, 0))) {
        proc(dialog, MSG_COMMAND, static_cast<WParam>(tmpl.buttonId), 0);
    }
    ImGui::EndPopup();
    if (!open && !dialog->ended) proc(dialog, MSG_COMMAND, ID_CANCEL, 0);
}

}  // namespace

std::intptr_t DialogBox(const Instance* instance, const DialogTemplate& tmpl, Window* owner, DialogProc proc) {
    if (proc == nullptr) return -1;
    Dialog dialog;
    proc(&dialog, MSG_INITDIALOG, 0, 0);
    if (dialog.ended) return dialog.result;
    if (!IsWindow(owner) || !sdl::detail::EnsureUi(owner)) return SystemDialog(tmpl, owner, proc, &dialog);
    while (!dialog.ended) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 15) != 0) {
            do {
                if (sdl::detail::HandleLoopEvent(event) == sdl::detail::LoopEvent::Quit &&
                    event.type != SDL_WINDOWEVENT) {
                    proc(&dialog, MSG_COMMAND, ID_CANCEL, 0);
                }
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                    SDL_Keycode key = event.key.keysym.sym;
                    // Enter presses the default button, Escape cancels.
                    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                        proc(&dialog, MSG_COMMAND, static_cast<WParam>(tmpl.buttonId), 0);
                    } else if (key == SDLK_ESCAPE) {
                        proc(&dialog, MSG_COMMAND, ID_CANCEL, 0);
                    }
                }
            } while (!dialog.ended && SDL_PollEvent(&event) != 0);
        }
        if (dialog.ended || !IsWindow(owner)) break;
        if (!sdl::detail::BeginUiFrame(owner)) return SystemDialog(tmpl, owner, proc, &dialog);
        sdl::detail::DrawLastFrame(owner);
        sdl::detail::DrawMenuBar(owner, -1);
        DrawDialog(instance, tmpl, proc, &dialog);
        sdl::detail::EndUiFrameAndSwap(owner);
    }
    return dialog.ended ? dialog.result : -1;
}

}  // namespace plat
