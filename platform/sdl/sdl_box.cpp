// Modal boxes of the SDL backend, drawn by us with the overlay in the menu
// font so that Japanese texts show as written: the dialog box (the about box)
// and the message box. A box is drawn over its owner window's last picture,
// or over the program's first window when it names no owner; before the
// program has a window, it gets a small window of its own. Enter presses the
// button, Escape or closing the box cancels; a quit request ends the box, and
// any box asked for after one ends at once.
#include <epoxy/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backend.h"
#include "imgui.h"
#include "sdl/sdl_script_hook.h"
#include "sdl/sdl_ui.h"
#include "sdl/sdl_window.h"

namespace plat {
namespace {

unsigned int IconTexture(const Instance* instance) {
    static unsigned int texture = 0;
    const unsigned char* rgba = instance != nullptr ? GetResources(instance).iconRgba : nullptr;
    if (texture != 0 || rgba == nullptr) return texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ICON_SIZE, ICON_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

struct Box {
    const DialogTemplate& tmpl;
    const Instance* iconOf;  // the program whose icon the box shows, or none
    DialogProc proc;
    Dialog* dialog;
    bool ownWindow;  // the box fills a window of its own, which carries the caption
};

void Press(const Box& box, int id) {
    if (!box.dialog->ended) box.proc(box.dialog, MSG_COMMAND, static_cast<WParam>(id), 0);
}

void DrawContents(const Box& box) {
    if (unsigned int icon = IconTexture(box.iconOf)) {
        ImGui::Image(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(icon)),
                     ImVec2(static_cast<float>(ICON_SIZE), static_cast<float>(ICON_SIZE)));
        ImGui::SameLine(0.0f, 16.0f);
    }
    ImGui::BeginGroup();
    for (const std::string& line : box.tmpl.lines) ImGui::TextUnformatted(line.c_str());
    ImGui::EndGroup();
    ImGui::SameLine(0.0f, 24.0f);
    if (ImGui::Button(box.tmpl.button.c_str(), ImVec2(64, 0))) Press(box, box.tmpl.buttonId);
}

// The box as a modal window with its caption, centred over the picture; in a
// window of its own, either sized to its contents (`fill` false, while that
// size is measured) or filling the window, whatever size the window was given.
// Returns the size of the box's window.
ImVec2 DrawBox(const Box& box, bool fill = false) {
    ImVec2 size;
    if (box.ownWindow) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        // The overlay keeps a size it fits to its contents a few pixels inside
        // the display, so a box measured and then shown at that size would
        // stop short of its window's right and bottom edges.
        if (fill) ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("##box", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                         (fill ? 0 : ImGuiWindowFlags_AlwaysAutoResize));
        DrawContents(box);
        size = ImGui::GetWindowSize();
        ImGui::End();
        return size;
    }
    const std::string title = box.tmpl.caption + "##dialog";
    ImGui::OpenPopup(title.c_str());
    const ImVec2 centre(ImGui::GetIO().DisplaySize.x * 0.5f, ImGui::GetIO().DisplaySize.y * 0.5f);
    ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    bool open = true;
    if (ImGui::BeginPopupModal(title.c_str(), &open, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove)) {
        DrawContents(box);
        size = ImGui::GetWindowSize();
        ImGui::EndPopup();
    }
    if (!open) Press(box, ID_CANCEL);
    return size;
}

// Reads the events waiting (at most one wait of 15 ms) and answers them.
void HandleBoxEvents(const Box& box, std::uint32_t ownId) {
    sdl::detail::RunModalPassHook();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 15) == 0) return;
    do {
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == ownId && ownId != 0) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) Press(box, ID_CANCEL);
            continue;
        }
        sdl::detail::HandleLoopEvent(event);
        if (sdl::detail::QuitRequested()) Press(box, ID_CANCEL);
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) Press(box, box.tmpl.buttonId);
            if (key == SDLK_ESCAPE) Press(box, ID_CANCEL);
        }
    } while (!box.dialog->ended && SDL_PollEvent(&event) != 0);
}

// The box over the owner's last picture and menu bar.
void RunOverWindow(const Box& box, Window* owner) {
    while (!box.dialog->ended && IsWindow(owner)) {
        if (!sdl::detail::BeginUiFrame(owner)) break;
        sdl::detail::DrawLastFrame(owner);
        if (sdl::detail::MenuBarShows(owner)) sdl::detail::DrawMenuBar(owner, -1);
        DrawBox(box);
        sdl::detail::EndUiFrameAndSwap(owner);
        HandleBoxEvents(box, 0);
    }
}

// The box in a window of its own. The overlay sizes the box from what the
// frame before held and never beyond the window, so the window starts hidden
// and as large as the desktop; once two frames agree on the box's size (the
// third frame; the fourth at the latest), the window takes that size and
// shows. Keys and clicks are for the box as shown: none is read before.
// Mended: KEPT-AND-MENDED.md [platform-box-own-window]
void RunInOwnWindow(const Box& box) {
    SDL_Rect desktop{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &desktop);
    WindowNative native;
    if (!sdl::detail::OpenGlWindow(box.tmpl.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desktop.w,
                                   desktop.h, SDL_WINDOW_HIDDEN, &native)) {
        return;
    }
    Window host;  // a record only the overlay sees
    host.title = box.tmpl.caption;
    host.native = &native;
    ImVec2 before(0.0f, 0.0f);
    int hiddenFrames = 0;
    bool shown = false;
    while (!box.dialog->ended && sdl::detail::BeginUiFrame(&host)) {
        glClearColor(0.94f, 0.94f, 0.94f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const ImVec2 size = DrawBox(box, shown);
        sdl::detail::EndUiFrameAndSwap(&host);
        const bool settled = size.x > 0.0f && size.x == before.x && size.y == before.y;
        if (!shown && (settled || ++hiddenFrames >= 4)) {
            SDL_SetWindowSize(native.sdl, static_cast<int>(size.x), static_cast<int>(size.y));
            SDL_SetWindowPosition(native.sdl, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            SDL_ShowWindow(native.sdl);
            shown = true;
        }
        before = size;
        if (shown) HandleBoxEvents(box, native.sdlId);
    }
    sdl::detail::ShutdownUiFor(&host);
    if (native.gl != nullptr) SDL_GL_DeleteContext(native.gl);
    SDL_DestroyWindow(native.sdl);
}

// Where a box with this owner is drawn: the owner, else the program's first
// window while it is shown; null for a window of the box's own.
Window* HostFor(Window* owner) {
    if (IsWindow(owner) && owner->native != nullptr && owner->native->gl != nullptr) return owner;
    Window* first = detail::FirstWindow();
    if (IsWindow(first) && first->visible && first->native != nullptr && first->native->gl != nullptr) return first;
    return nullptr;
}

std::intptr_t RunBox(const DialogTemplate& tmpl, const Instance* iconOf, Window* owner, DialogProc proc,
                     Dialog* dialog) {
    std::vector<std::string> texts = tmpl.lines;
    texts.push_back(tmpl.caption);
    texts.push_back(tmpl.button);
    if (sdl::detail::QuitRequested() || !sdl::detail::EnsureVideo()) proc(dialog, MSG_COMMAND, ID_CANCEL, 0);
    Window* host = HostFor(owner);
    if (!dialog->ended && sdl::detail::ShowableText(texts)) {
        if (host != nullptr && sdl::detail::EnsureUi(host)) {
            RunOverWindow(Box{tmpl, iconOf, proc, dialog, false}, host);
        } else if (host == nullptr) {
            RunInOwnWindow(Box{tmpl, iconOf, proc, dialog, true});
        }
    }
    // A box that could not be shown at all ends as if cancelled.
    if (!dialog->ended) proc(dialog, MSG_COMMAND, ID_CANCEL, 0);
    return dialog->ended ? dialog->result : -1;
}

bool EndOnCommand(Dialog* dialog, std::uint32_t msg, WParam wParam, LParam) {
    if (msg != MSG_COMMAND) return msg == MSG_INITDIALOG;
    EndDialog(dialog, static_cast<std::intptr_t>(LowWord(wParam)));
    return true;
}

std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += *p;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::intptr_t DialogBox(const Instance* instance, const DialogTemplate& tmpl, Window* owner, DialogProc proc) {
    if (proc == nullptr) return -1;
    Dialog dialog;
    proc(&dialog, MSG_INITDIALOG, 0, 0);
    if (dialog.ended) return dialog.result;
    return RunBox(tmpl, instance, owner, proc, &dialog);
}

// Also written to stderr, for the log.
int MessageBox(Window* owner, const char* text, const char* caption, std::uint32_t) {
    DialogTemplate tmpl;
    tmpl.caption = caption != nullptr ? caption : "Error";  // the system's default caption
    tmpl.lines = Lines(text != nullptr ? text : "");
    std::fprintf(stderr, "[%s] %s\n", tmpl.caption.c_str(), text != nullptr ? text : "");
    Dialog dialog;
    RunBox(tmpl, nullptr, owner, &EndOnCommand, &dialog);
    return ID_OK;
}

}  // namespace plat
