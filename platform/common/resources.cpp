// The program's compiled-in resources and the instance that carries them,
// made when the program starts.
#include <csignal>
#include <cstring>

#include "common/core_internal.h"

namespace plat {

struct Instance {
    ProgramResources resources;
    std::vector<std::string> args;
};

namespace {
std::unique_ptr<Instance> g_pInstance;
}

Instance* StartProgram(const ProgramResources& resources, int argc, char** argv) {
    // A write past the file size limit fails, as its writer reports, instead
    // of ending the program in the middle of a save.
    // Mended: KEPT-AND-MENDED.md [platform-file-size-limit]
    std::signal(SIGXFSZ, SIG_IGN);
    // A write to the display's connection after its server has gone fails,
    // so the connection's error handler ends the program with its one line,
    // instead of the signal ending it silently before that handler runs.
    // Mended: KEPT-AND-MENDED.md [platform-display-lost-pipe]
    std::signal(SIGPIPE, SIG_IGN);
    g_pInstance = std::make_unique<Instance>();
    g_pInstance->resources = resources;
    for (int i = 0; i < argc && argv != nullptr; ++i) g_pInstance->args.emplace_back(argv[i] ? argv[i] : "");
    return g_pInstance.get();
}

IconImage BuildIcon(const char* const rows[ICON_SIZE], const IconColour* legend, std::size_t count) {
    IconImage out{};
    for (int y = 0; y < ICON_SIZE; ++y) {
        const char* row = rows[y];
        for (int x = 0; row != nullptr && x < ICON_SIZE && row[x] != '\0'; ++x) {
            for (std::size_t i = 0; i < count; ++i) {
                if (legend[i].ch != row[x]) continue;
                unsigned char* px = out.data() + (y * ICON_SIZE + x) * 4;
                px[0] = static_cast<unsigned char>(legend[i].argb >> 16);
                px[1] = static_cast<unsigned char>(legend[i].argb >> 8);
                px[2] = static_cast<unsigned char>(legend[i].argb);
                px[3] = static_cast<unsigned char>(legend[i].argb >> 24);
                break;
            }
        }
    }
    return out;
}

const ProgramResources& GetResources(const Instance* instance) {
    static const ProgramResources empty;
    return instance != nullptr ? instance->resources : empty;
}

int LoadString(const Instance* instance, int id, char* buf, int size) {
    if (buf == nullptr || size <= 0) return 0;
    buf[0] = '\0';
    if (instance == nullptr) return 0;
    for (const StringEntry& entry : instance->resources.strings) {
        if (entry.id != id || entry.text == nullptr) continue;
        std::size_t length = std::strlen(entry.text);
        if (length > static_cast<std::size_t>(size - 1)) length = static_cast<std::size_t>(size - 1);
        std::memcpy(buf, entry.text, length);
        buf[length] = '\0';
        return static_cast<int>(length);
    }
    return 0;
}

const BinaryResource* FindBitmapResource(const Instance* instance, const char* name) {
    if (instance == nullptr || name == nullptr) return nullptr;
    for (const BinaryResource& bitmap : instance->resources.bitmaps) {
        if (bitmap.name != nullptr && std::strcmp(bitmap.name, name) == 0) return &bitmap;
    }
    return nullptr;
}

Instance* CurrentInstance() { return g_pInstance.get(); }

const AcceleratorTable* LoadAccelerators(const Instance* instance) {
    return instance != nullptr ? instance->resources.accelerators : nullptr;
}

}  // namespace plat
