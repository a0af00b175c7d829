// Dear ImGui set-up on the window's GL context, the menu bar overlay and the
// last presented picture that modal loops show behind themselves (drawn again
// by the video code that registered a redraw, else a copy kept of each frame).
#include "sdl/sdl_ui.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"
#include "imgui_internal.h"
#include "sdl/sdl_window.h"

namespace plat {
namespace sdl::detail {
namespace {

Window* g_UiWindow = nullptr;  // the window the overlay belongs to
ImVector<ImWchar> g_GlyphRanges;
std::vector<float> g_TitleLeft, g_TitleRight;
int g_BarBottom = 0;  // window pixels

struct RedrawEntry {
    Window* window;
    FrameRedraw redraw;
};
std::vector<RedrawEntry> g_Redraws;  // windows whose picture is drawn again on request

FrameRedraw RedrawOf(const Window* window) {
    for (const RedrawEntry& e : g_Redraws) {
        if (e.window == window) return e.redraw;
    }
    return nullptr;
}

std::vector<std::string> g_ExtraTexts;  // shown by boxes, beyond the program's own texts

void AddMenuText(ImFontGlyphRangesBuilder& builder, const Menu* menu) {
    if (menu == nullptr) return;
    for (const MenuPopup& popup : menu->popups) {
        builder.AddText(popup.title.c_str());
        for (const MenuItem& item : popup.items) builder.AddText(item.text.c_str());
    }
}

// The font file is mapped, not read: building the atlas reads only the tables
// and the glyphs it needs, so only those pages of the file (a few hundred
// kilobytes of its 6 MB) come into memory, and only while the atlas is built.
struct MappedFile {
    void* data = nullptr;
    std::size_t size = 0;
};
MappedFile g_FontFile;

bool MapFontFile() {
    const int fd = open(ARCADE_UI_FONT, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* data = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        data = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    close(fd);
    if (data == MAP_FAILED) return false;
    g_FontFile = {data, static_cast<std::size_t>(st.st_size)};
    return true;
}

// The atlas takes the mapping as data of its own (so that it makes no copy);
// it is taken back before the atlas would free it.
void UnmapFontFile() {
    if (g_FontFile.data == nullptr) return;
    if (ImGui::GetCurrentContext() != nullptr) {
        for (ImFontConfig& config : ImGui::GetIO().Fonts->ConfigData) {
            if (config.FontData == g_FontFile.data) {
                config.FontData = nullptr;
                config.FontDataOwnedByAtlas = false;
            }
        }
    }
    munmap(g_FontFile.data, g_FontFile.size);
    g_FontFile = {};
}

// The printable ASCII characters and every character of the program's own
// texts and of the boxes shown so far: a few dozen glyphs instead of every
// Japanese one, so the atlas stays small and quick to build. The font file is
// let go once the atlas is in the GL texture.
void LoadFont(Window* window) {
    ImGuiIO& io = ImGui::GetIO();
    ImFontGlyphRangesBuilder builder;
    static const ImWchar kAscii[] = {0x20, 0x7E, 0};
    builder.AddRanges(kAscii);
    AddMenuText(builder, window->menu);
    if (const Instance* instance = CurrentInstance()) {
        const ProgramResources& resources = GetResources(instance);
        AddMenuText(builder, resources.menu);
        for (const StringEntry& s : resources.strings) {
            if (s.text != nullptr) builder.AddText(s.text);
        }
        if (resources.aboutBox != nullptr) {
            builder.AddText(resources.aboutBox->caption.c_str());
            builder.AddText(resources.aboutBox->button.c_str());
            for (const std::string& line : resources.aboutBox->lines) builder.AddText(line.c_str());
        }
    }
    for (const std::string& text : g_ExtraTexts) builder.AddText(text.c_str());
    g_GlyphRanges.clear();
    builder.BuildRanges(&g_GlyphRanges);
    UnmapFontFile();
    io.Fonts->Clear();
    if (!MapFontFile() || io.Fonts->AddFontFromMemoryTTF(g_FontFile.data, static_cast<int>(g_FontFile.size), 14.0f,
                                                         nullptr, g_GlyphRanges.Data) == nullptr) {
        UnmapFontFile();
        std::fprintf(stderr, "menu font %s not found; using the built-in font\n", ARCADE_UI_FONT);
        io.Fonts->AddFontDefault();
    }
}

// Builds the atlas into the GL texture (with the overlay's other GL objects)
// and drops the CPU copies.
void UploadFont() {
    ImGui_ImplOpenGL3_DestroyDeviceObjects();
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    UnmapFontFile();
    ImGui::GetIO().Fonts->ClearInputData();
    ImGui::GetIO().Fonts->ClearTexData();
}

bool FontHolds(const char* text) {
    const ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    if (font == nullptr) return false;
    for (const char* p = text; *p != '\0';) {
        unsigned int c = 0;
        const int length = ImTextCharFromUtf8(&c, p, nullptr);
        if (length <= 0) break;
        p += length;
        if (c >= 0x20 && font->FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) return false;
    }
    return true;
}

void Style() {
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.PopupRounding = 0.0f;
    style.FrameRounding = 0.0f;
    style.SelectableTextAlign = ImVec2(0.0f, 0.5f);
    style.WindowMinSize = ImVec2(1.0f, 1.0f);  // the menu bar is 20 pixels high, not the default 32
    // Boxes and menus are opaque, as the desktop draws them.
    style.Colors[ImGuiCol_WindowBg].w = 1.0f;
    style.Colors[ImGuiCol_PopupBg].w = 1.0f;
}

}  // namespace

bool EnsureUi(Window* window) {
    if (g_UiWindow == window) return true;
    if (g_UiWindow != nullptr || window->native == nullptr || window->native->gl == nullptr) return false;
    if (!MakeCurrent(window)) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    Style();
    LoadFont(window);
    if (!ImGui_ImplSDL2_InitForOpenGL(window->native->sdl, window->native->gl) ||
        !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        UnmapFontFile();
        ImGui::DestroyContext();
        return false;
    }
    UploadFont();
    g_UiWindow = window;
    return true;
}

bool ShowableText(const std::vector<std::string>& texts) {
    bool held = g_UiWindow != nullptr;
    for (const std::string& text : texts) held = held && FontHolds(text.c_str());
    if (held) return true;
    for (const std::string& text : texts) {
        if (std::find(g_ExtraTexts.begin(), g_ExtraTexts.end(), text) == g_ExtraTexts.end()) {
            g_ExtraTexts.push_back(text);
        }
    }
    if (g_UiWindow == nullptr) return true;  // the font is built with them
    if (!MakeCurrent(g_UiWindow)) return false;
    LoadFont(g_UiWindow);
    UploadFont();
    return true;
}

bool UiShows(const char* text) { return g_UiWindow != nullptr && FontHolds(text); }

void ShutdownUiFor(Window* window) {
    if (g_UiWindow != window) return;
    MakeCurrent(window);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    g_UiWindow = nullptr;
}

bool BeginUiFrame(Window* window) {
    if (!MakeCurrent(window) || !EnsureUi(window)) return false;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    return true;
}

void EndUiFrameAndSwap(Window* window) {
    ImGui::Render();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window->native->sdl, &dw, &dh);
    glViewport(0, 0, dw, dh);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    SDL_GL_SwapWindow(window->native->sdl);
}

void KeepLastFrame(Window* window) {
    WindowNative* native = window->native;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(native->sdl, &dw, &dh);
    if (dw <= 0 || dh <= 0) return;
    GLint activeUnit = 0, boundTexture = 0, readFramebuffer = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (native->lastFrame == 0) glGenTextures(1, &native->lastFrame);
    glBindTexture(GL_TEXTURE_2D, native->lastFrame);
    if (native->lastFrameWidth != dw || native->lastFrameHeight != dh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, dw, dh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        native->lastFrameWidth = dw;
        native->lastFrameHeight = dh;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, dw, dh);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glActiveTexture(static_cast<GLenum>(activeUnit));
}

void DrawLastFrame(Window* window) {
    ImVec2 size = ImGui::GetIO().DisplaySize;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (FrameRedraw redraw = RedrawOf(window)) {
        redraw(window);
        return;
    }
    if (window->native->lastFrame == 0) return;
    ImTextureID texture = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(window->native->lastFrame));
    ImGui::GetBackgroundDrawList()->AddImage(texture, ImVec2(0, 0), size, ImVec2(0, 1), ImVec2(1, 0));
}

int DrawMenuBar(Window* window, int selected) {
    const Menu* menu = window->menu;
    if (menu == nullptr) return -1;
    const int bottom = MenuBarBottom(window);
    const float bar = static_cast<float>(bottom);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(ImGui::GetIO().DisplaySize.x, bar));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::Begin("##menubar", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoNav);
    int clicked = -1;
    g_TitleLeft.assign(menu->popups.size(), 0.0f);
    g_TitleRight.assign(menu->popups.size(), 0.0f);
    float x = 4.0f;
    for (std::size_t i = 0; i < menu->popups.size(); ++i) {
        std::string shown = plat::detail::MenuDisplayText(menu->popups[i].title);
        float width = ImGui::CalcTextSize(shown.c_str()).x + 16.0f;
        ImGui::SetCursorPos(ImVec2(x, 0));
        ImGui::PushID(static_cast<int>(i));
        ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, ImVec2(0.5f, 0.5f));
        if (ImGui::Selectable(shown.c_str(), static_cast<int>(i) == selected, 0, ImVec2(width, bar))) {
            clicked = static_cast<int>(i);
        }
        ImGui::PopStyleVar();
        ImGui::PopID();
        g_TitleLeft[i] = x;
        g_TitleRight[i] = x + width;
        x += width;
    }
    ImGui::End();
    ImGui::PopStyleVar(3);
    g_BarBottom = bottom;
    return clicked;
}

float MenuTitleLeft(int popup) {
    return popup >= 0 && static_cast<std::size_t>(popup) < g_TitleLeft.size() ? g_TitleLeft[popup] : 0.0f;
}

int MenuTitleAt(const Window* window, int wx, int wy) {
    if (window->menu == nullptr || wy < 0 || wy >= g_BarBottom) return -1;
    std::size_t count = std::min(g_TitleLeft.size(), window->menu->popups.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (wx >= g_TitleLeft[i] && wx < g_TitleRight[i]) return static_cast<int>(i);
    }
    return -1;
}

int MnemonicOf(const std::string& text) {
    for (std::size_t c = 0; c + 1 < text.size(); ++c) {
        if (text[c] != '&') continue;
        if (text[c + 1] == '&') {
            ++c;
            continue;
        }
        return std::toupper(static_cast<unsigned char>(text[c + 1]));
    }
    return 0;
}

}  // namespace sdl::detail

void sdl::SetFrameRedraw(Window* window, FrameRedraw redraw) {
    auto& list = detail::g_Redraws;
    list.erase(std::remove_if(list.begin(), list.end(), [window](const auto& e) { return e.window == window; }),
               list.end());
    if (window != nullptr && redraw != nullptr) list.push_back({window, redraw});
}

void sdl::FinishFrame(Window* window) {
    if (!MakeCurrent(window)) return;
    // A window that can redraw its picture needs no copy of it.
    if (detail::RedrawOf(window) == nullptr) detail::KeepLastFrame(window);
    if (detail::MenuBarShows(window) && detail::BeginUiFrame(window)) {
        detail::DrawMenuBar(window, -1);
        detail::EndUiFrameAndSwap(window);
        return;
    }
    SDL_GL_SwapWindow(window->native->sdl);
}

}  // namespace plat
