// Textures from picture files: read within a cap, their kind and header checked
// (common/video3d_picture_header.h) before SDL_image decodes them with the
// reader of that kind (BMP, PNG or JPEG), converted to 0xAARRGGBB, optionally
// resized by point sampling, with the colour key made transparent.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "common/data_file.h"
#include "common/video3d_picture_header.h"
#include "platform/video3d.h"

namespace plat {
namespace {

// The largest picture file read: an uncompressed 32-bit BMP of as many pixels
// as a texture may hold, and its headers.
constexpr std::size_t kMaxFileBytes = std::size_t{detail::PICTURE_MAX_PIXELS} * 4 + 4096;

// While it lives, what is written to stderr goes nowhere, for the whole
// process (a line another thread wrote meanwhile would be lost too; the
// pictures are read on the program's own thread, between frames). The PNG
// library, as SDL_image sets it up, prints its own warnings and errors there;
// a picture it cannot decode gets our one line instead.
// Mended: KEPT-AND-MENDED.md [platform-png-quiet]
class StderrSilenced {
public:
    StderrSilenced() {
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere < 0) return;
        std::fflush(stderr);
        saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
        if (saved_ >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
            ::close(saved_);
            saved_ = -1;
        }
        ::close(nowhere);
    }
    ~StderrSilenced() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    int saved_ = -1;
};

// The picture decoded by SDL_image's reader of its kind, and by no other: a
// file that one kind's reader does not take is not handed to the next.
SDL_Surface* Decode(detail::PictureKind kind, const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* from = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (from == nullptr) return nullptr;
    SDL_Surface* decoded = nullptr;
    switch (kind) {
        case detail::PictureKind::Bmp: decoded = IMG_LoadBMP_RW(from); break;
        case detail::PictureKind::Png: {
            const StderrSilenced quiet;
            decoded = IMG_LoadPNG_RW(from);
            break;
        }
        case detail::PictureKind::Jpeg: decoded = IMG_LoadJPG_RW(from); break;
        case detail::PictureKind::Other: IMG_SetError("not a picture kind that is read"); break;
    }
    SDL_RWclose(from);
    return decoded;
}

// The picture decoded by SDL_image once its file has been read (within the
// cap, without blocking) and its header checked, within the size a texture
// may have; null with a line on stderr.
SDL_Surface* LoadPicture(const char* fileName) {
    std::vector<std::uint8_t> bytes;
    const detail::DataRead read = detail::ReadDataFile(fileName, kMaxFileBytes, &bytes);
    const char* problem = read != detail::DataRead::Ok ? detail::DataReadProblem(read)
                                                       : detail::PictureProblem(bytes.data(), bytes.size());
    if (problem != nullptr) {
        std::fprintf(stderr, "picture file %s %s\n", fileName, problem);
        return nullptr;
    }
    const detail::PictureKind kind = detail::PictureKindOf(bytes.data(), bytes.size());
    if (kind == detail::PictureKind::Png) detail::KeepPngPictureChunks(&bytes);
    SDL_Surface* loaded = Decode(kind, bytes);
    if (loaded == nullptr) {
        std::fprintf(stderr, "picture file %s cannot be loaded: %s\n", fileName, IMG_GetError());
        return nullptr;
    }
    // What was decoded is held to the limits its header was, before its pixels are copied.
    problem = detail::PictureSizeProblem(static_cast<std::uint64_t>(loaded->w), static_cast<std::uint64_t>(loaded->h));
    if (problem != nullptr) {
        std::fprintf(stderr, "picture file %s %s\n", fileName, problem);
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return loaded;
}

}  // namespace

HResult D3DXCreateTextureFromFileEx(Device* device, const char* fileName, std::uint32_t width, std::uint32_t height,
                                    std::uint32_t /*mipLevels*/, std::uint32_t /*usage*/, D3DFORMAT /*format*/,
                                    D3DPOOL /*pool*/, std::uint32_t /*filter*/, std::uint32_t /*mipFilter*/,
                                    D3DCOLOR colorKey, void* srcInfo, void* palette, Texture** out) {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (device == nullptr || fileName == nullptr || srcInfo != nullptr || palette != nullptr) return D3DERR_INVALIDCALL;
    SDL_Surface* loaded = LoadPicture(fileName);
    if (loaded == nullptr) return D3DERR_NOTAVAILABLE;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return E_FAIL;

    const std::uint32_t srcW = static_cast<std::uint32_t>(argb->w), srcH = static_cast<std::uint32_t>(argb->h);
    const std::uint32_t w = (width == 0 || width == D3DX_DEFAULT) ? srcW : width;
    const std::uint32_t h = (height == 0 || height == D3DX_DEFAULT) ? srcH : height;
    if (detail::PictureSizeProblem(w, h) != nullptr || srcW == 0 || srcH == 0) {
        SDL_FreeSurface(argb);
        return D3DERR_INVALIDCALL;
    }
    Texture* texture = new (std::nothrow) Texture(w, h);
    if (texture == nullptr) {
        SDL_FreeSurface(argb);
        return E_OUTOFMEMORY;
    }
    SDL_LockSurface(argb);
    const auto* pixels = static_cast<const std::uint8_t*>(argb->pixels);
    std::uint32_t* texels = texture->Texels();
    for (std::uint32_t y = 0; y < h; ++y) {
        const std::uint32_t sy = static_cast<std::uint32_t>(std::uint64_t{y} * srcH / h);
        const auto* row = pixels + static_cast<std::size_t>(sy) * static_cast<std::size_t>(argb->pitch);
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint32_t sx = static_cast<std::uint32_t>(std::uint64_t{x} * srcW / w);
            std::uint32_t texel;
            std::memcpy(&texel, row + sx * 4u, 4);
            if (colorKey != 0 && texel == colorKey) texel = 0;
            texels[static_cast<std::size_t>(y) * w + x] = texel;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    *out = texture;
    return S_OK;
}

HResult D3DXCreateTextureFromFileA(Device* device, const char* fileName, Texture** out) {
    return D3DXCreateTextureFromFileEx(device, fileName, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                       D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, out);
}

}  // namespace plat
