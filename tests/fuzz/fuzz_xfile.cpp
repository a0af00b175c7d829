// Fuzz entry: the text .x mesh reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/video3d_xfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::detail::XMeshData mesh;
    std::string error;
    if (plat::detail::ReadXFile(reinterpret_cast<const char*>(data), size, &mesh, &error)) {
        // Whatever is accepted must be whole: every index names a vertex, every
        // triangle a material, every vertex its normal and texture coordinates.
        if (mesh.indices.size() != 3 * mesh.attributes.size()) __builtin_trap();
        for (std::uint32_t i : mesh.indices)
            if (i >= mesh.positions.size()) __builtin_trap();
        for (std::uint32_t a : mesh.attributes)
            if (a >= mesh.materials.size()) __builtin_trap();
        if (!mesh.normals.empty() && mesh.normals.size() != mesh.positions.size()) __builtin_trap();
        if (!mesh.texCoords.empty() && mesh.texCoords.size() != mesh.positions.size()) __builtin_trap();
    } else if (error.empty() || error.size() > 160) {
        __builtin_trap();  // a refusal always says why, in a few words whatever the token at fault
    }
    return 0;
}
