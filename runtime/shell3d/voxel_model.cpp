// A solid of cubes from rows of colour codes; faces hidden by a neighbour are
// left out.
#include <new>

#include "model_buffer.h"
#include "models.h"

// Builds a mesh from a grid of colour codes, where 0 is an empty cell and other values are solid.
// Create sizes the grid, SetRow fills it, Build turns exposed cube faces into coloured triangles
// and hands them to a vertex buffer, and Draw draws that buffer. Cells changed after Build show up
// after the next Build. Codes outside 0 to 8 get colour 0, as 0 does.
plat::D3DCOLOR VoxelColor(int code) {
    static constexpr plat::D3DCOLOR colours[9] = {0,          0xff0000ff, 0xffff0000, 0xffff00ff, 0xff00ff00,
                                                  0xff00ffff, 0xffffff00, 0xffffffff, 0xff000000};
    return code >= 0 && code <= 8 ? colours[code] : 0;
}

VoxelModel::~VoxelModel() {
    delete[] vertices;
    delete[] cells;
    if (vertexBuffer != nullptr) vertexBuffer->Release();
}

plat::HResult VoxelModel::Create(int sx, int sy, int sz, int code, float size) {
    sizeX = sx;
    sizeY = sy;
    sizeZ = sz;
    colorCode = code;
    cellSize = size;
    delete[] vertices;
    delete[] cells;
    // Cleared before the size checks, so a refused size leaves null arrays, which SetRow, GetCell
    // and Build test for, and the destructor does not delete the old ones again.
    vertices = nullptr;
    cells = nullptr;
    if (sx <= 0 || sy <= 0 || sz <= 0) return plat::E_FAIL;
    const long long cellCount = static_cast<long long>(sx) * sy * sz;
    if (cellCount > 1000000) return plat::E_FAIL;
    // 36 is the most a cell can need: 6 faces of 2 triangles with 3 vertices each.
    vertices = new (std::nothrow) ModelVertex[static_cast<std::size_t>(cellCount) * 36]();
    cells = new (std::nothrow) int[static_cast<std::size_t>(cellCount)]();
    return vertices != nullptr && cells != nullptr ? plat::S_OK : plat::E_FAIL;
}

void VoxelModel::SetRow(int y, int z, const char* text) {
    if (cells == nullptr || text == nullptr) return;
    const long long cellCount = static_cast<long long>(sizeX) * sizeY * sizeZ;
    for (long long i = 0; text[i] != '\0'; ++i) {
        // x runs fastest, then y, then z. With sizeX 4, the character at i = 2 of row y = 1, z = 0
        // lands in cell 2 + 4 * 1 = 6. Characters other than 1 to 8 and x leave their cell as it
        // was.
        const long long index = i + static_cast<long long>(sizeX) * (y + static_cast<long long>(sizeY) * z);
        if (index < 0 || index >= cellCount) continue;
        const char ch = text[i];
        if (ch >= '1' && ch <= '8')
            cells[index] = ch - '0';
        else if (ch == 'x')
            cells[index] = colorCode;
    }
}

int VoxelModel::GetCell(int x, int y, int z) const {
    // Outside the grid counts as empty, which is what makes Build keep the faces on the border.
    if (cells == nullptr || x < 0 || y < 0 || z < 0 || x >= sizeX || y >= sizeY || z >= sizeZ) return 0;
    return cells[x + sizeX * (y + sizeY * z)];
}

namespace {
struct Face {
    int dx, dy, dz;     // the neighbour tested, and the normal
    int corners[6][3];  // cell corner offsets
};
// In each triangle the cross product of the first two edges, taken from its first corner, points
// along the face's normal. Changing the corner order would turn the triangle's winding round.
constexpr Face kFaces[6] = {
    {-1, 0, 0, {{0, 1, 1}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}}},
    {0, 1, 0, {{0, 1, 1}, {1, 1, 1}, {0, 1, 0}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}},
    {1, 0, 0, {{1, 1, 0}, {1, 1, 1}, {1, 0, 0}, {1, 1, 1}, {1, 0, 1}, {1, 0, 0}}},
    {0, -1, 0, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}},
    {0, 0, -1, {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
    {0, 0, 1, {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}},
};
}  // namespace

plat::HResult VoxelModel::Build() {
    vertexCount = 0;
    // Half the extents, subtracted below to centre the solid on the origin: 4 cells of size 2 run
    // from -4 to 4.
    halfX = static_cast<float>(sizeX) * cellSize * 0.5f;
    halfY = static_cast<float>(sizeY) * cellSize * 0.5f;
    halfZ = static_cast<float>(sizeZ) * cellSize * 0.5f;
    if (cells == nullptr || vertices == nullptr) return plat::E_FAIL;
    const long long capacity = static_cast<long long>(sizeX) * sizeY * sizeZ * 36;
    for (int z = 0; z < sizeZ; ++z) {
        for (int y = 0; y < sizeY; ++y) {
            for (int x = 0; x < sizeX; ++x) {
                const int code = GetCell(x, y, z);
                if (code == 0) continue;
                const plat::D3DCOLOR colour = VoxelColor(code);
                for (const Face& face : kFaces) {
                    // Two touching cubes give 10 faces and 60 vertices instead of 72.
                    if (GetCell(x + face.dx, y + face.dy, z + face.dz) != 0) continue;
                    for (const auto& c : face.corners) {
                        if (vertexCount >= capacity) break;
                        vertices[vertexCount++] = ModelVertex{static_cast<float>(x + c[0]) * cellSize - halfX,
                                                              static_cast<float>(y + c[1]) * cellSize - halfY,
                                                              static_cast<float>(z + c[2]) * cellSize - halfZ,
                                                              static_cast<float>(face.dx),
                                                              static_cast<float>(face.dy),
                                                              static_cast<float>(face.dz),
                                                              colour};
                    }
                }
            }
        }
    }
    if (vertexBuffer != nullptr) {
        vertexBuffer->Release();
        vertexBuffer = nullptr;
    }
    return FillModelBuffer(&vertexBuffer, vertices, vertexCount);
}

void VoxelModel::Draw() { DrawModelBuffer(vertexBuffer, plat::D3DPT_TRIANGLELIST, 0, vertexCount / 3); }
