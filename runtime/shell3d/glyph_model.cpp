// The block font as one vertex buffer: each filled cell is a square or a
// bevelled half square, with a black shadow half a cell to the lower left.
#include <new>

#include "model_buffer.h"
#include "models.h"

// Turns rows of letters into coloured triangles, with all glyphs packed one after another in a
// single vertex buffer. Create sizes the arrays, SetRow fills in the cell codes, Build makes and
// uploads the vertices, and Draw picks one glyph's part of the buffer; the calls belong in that
// order. Build records each glyph's part in firstVertex and triangleCount, and Draw reads it
// there. A colour code outside 0 to 8 gives 0, which is fully transparent black.
plat::D3DCOLOR GlyphColor(int code) {
    static constexpr plat::D3DCOLOR colours[9] = {0,          0xffffc040, 0xffff0000, 0xffff00ff, 0xff00ff00,
                                                  0xff00ffff, 0xffff8000, 0xffffffff, 0xff000000};
    return code >= 0 && code <= 8 ? colours[code] : 0;
}

GlyphModel::~GlyphModel() {
    delete[] vertices;
    delete[] cells;
    delete[] firstVertex;
    delete[] triangleCount;
    if (vertexBuffer != nullptr) vertexBuffer->Release();
}

plat::HResult GlyphModel::Create(int c, int r, int count, int code, float size) {
    columns = c;
    rows = r;
    glyphCount = count;
    colorCode = code;
    cellSize = size;
    // The old arrays are deleted and their pointers nulled before the sizes are checked, so a
    // rejected size leaves nothing that the destructor could delete a second time.
    delete[] vertices;
    delete[] cells;
    delete[] firstVertex;
    delete[] triangleCount;
    vertices = nullptr;
    cells = firstVertex = triangleCount = nullptr;
    if (c <= 0 || r <= 0 || count <= 0) return plat::E_FAIL;
    const long long cellCount = static_cast<long long>(c) * r * count;
    // The limit keeps the vertex count, at most 12 million, and the cell indices within int.
    if (cellCount > 1000000) return plat::E_FAIL;
    vertices = new (std::nothrow) ModelVertex[static_cast<std::size_t>(cellCount) * 12]();
    cells = new (std::nothrow) int[static_cast<std::size_t>(cellCount)]();
    firstVertex = new (std::nothrow) int[static_cast<std::size_t>(count)]();
    triangleCount = new (std::nothrow) int[static_cast<std::size_t>(count)]();
    return vertices && cells && firstVertex && triangleCount ? plat::S_OK : plat::E_FAIL;
}

namespace {
// An unknown character gives -1, which makes SetRow leave the cell as it is; a blank gives 0 and
// clears it.
int CodeOf(char ch) {
    switch (ch) {
        case ' ':
        case '.':
        case '0': return 0;
        case 'x':
        case 's': return 1;
        case 'q': return 2;
        case 'e': return 3;
        case 'z': return 4;
        case 'c': return 5;
        default: return -1;
    }
}

// Triangles per code, corners as (column offset, row offset).
struct Shape {
    int triangles;
    int corners[6][2];
};
// Indexed by cell code. With y upward the corners run clockwise, the winding that D3DCULL_CCW
// keeps. Code 2, for example, joins (1,1), (1,0) and (0,0), which cuts off the top-left corner.
constexpr Shape kShapes[6] = {
    {0, {}},
    {2, {{0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}, {0, 0}}},
    {1, {{1, 1}, {1, 0}, {0, 0}}},
    {1, {{0, 1}, {1, 0}, {0, 0}}},
    {1, {{0, 1}, {1, 1}, {1, 0}}},
    {1, {{0, 1}, {1, 1}, {0, 0}}},
};
}  // namespace

void GlyphModel::SetRow(int glyph, int row, const char* text) {
    if (cells == nullptr || text == nullptr) return;
    const long long cellCount = static_cast<long long>(columns) * rows * glyphCount;
    for (long long i = 0; text[i] != '\0'; ++i) {
        // With 5 columns and 7 rows, row 2 of glyph 1 starts at 5 * (2 + 7 * 1) = 45. Positions
        // outside the whole array are skipped.
        const long long index = i + static_cast<long long>(columns) * (row + static_cast<long long>(rows) * glyph);
        if (index < 0 || index >= cellCount) continue;
        const int code = CodeOf(text[i]);
        if (code >= 0) cells[index] = code;
    }
}

int GlyphModel::GetCell(int glyph, int column, int row) const {
    if (cells == nullptr || glyph < 0 || glyph >= glyphCount || column < 0 || column >= columns || row < 0 ||
        row >= rows)
        return 0;
    return cells[column + columns * (row + rows * glyph)];
}

plat::HResult GlyphModel::Build() {
    vertexCount = 0;
    if (cells == nullptr || vertices == nullptr) return plat::E_FAIL;
    const plat::D3DCOLOR face = GlyphColor(colorCode);
    const long long capacity = static_cast<long long>(columns) * rows * glyphCount * 12;
    auto emit = [&](float u, float v, float z, plat::D3DCOLOR colour) {
        if (vertexCount >= capacity) return;
        // Taking off half a cell centres cell (0, 0) on the origin: with cell size 2, the left
        // edge of column 3 lies at (3 - 0.5) * 2 = 5.
        vertices[vertexCount++] =
            ModelVertex{(u - 0.5f) * cellSize, (v - 0.5f) * cellSize, z, 0.0f, 0.0f, 0.0f, colour};
    };
    for (int g = 0; g < glyphCount; ++g) {
        firstVertex[g] = vertexCount;
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                const int code = GetCell(g, i, j);
                if (code < 1 || code > 5) continue;
                const Shape& shape = kShapes[code];
                const int n = shape.triangles * 3;
                for (int k = 0; k < n; ++k)
                    emit(static_cast<float>(i + shape.corners[k][0]), static_cast<float>(j + shape.corners[k][1]), 0.0f,
                         face);
                for (int k = 0; k < n; ++k)
                    emit(static_cast<float>(i + shape.corners[k][0]) - 0.5f,
                         static_cast<float>(j + shape.corners[k][1]) - 0.5f, 0.001f, 0xff000000);
            }
        }
        // Three full cells and one half square give 3 * 12 + 6 = 42 vertices, so 14 triangles, and
        // the next glyph starts 42 vertices further on.
        triangleCount[g] = (vertexCount - firstVertex[g]) / 3;
    }
    // FillModelBuffer overwrites the pointer without a release, so the old buffer has to be
    // released here.
    if (vertexBuffer != nullptr) {
        vertexBuffer->Release();
        vertexBuffer = nullptr;
    }
    return FillModelBuffer(&vertexBuffer, vertices, vertexCount);
}

void GlyphModel::Draw(int glyph) {
    if (glyph < 0 || glyph >= glyphCount || firstVertex == nullptr) return;
    DrawModelBuffer(vertexBuffer, plat::D3DPT_TRIANGLELIST, firstVertex[glyph], triangleCount[glyph]);
}
