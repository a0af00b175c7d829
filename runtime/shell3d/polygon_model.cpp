// One flat shape of up to 100 points in up to 20 colour frames.
#include "model_buffer.h"
#include "models.h"

// Repeats one set of points for each colour frame, so Draw changes colour by starting at another
// vertex instead of rewriting the buffer. SetSize comes first, then the owner's positions and
// colours, then Build.
PolygonModel::~PolygonModel() {
    if (vertexBuffer != nullptr) vertexBuffer->Release();
}

int PolygonModel::SetSize(int points, int frames, int type, int primitives) {
    // 99 stays 99, while 100 and 150 both give 100. A negative count is kept and makes Build fail.
    vertexCount = points > POLYGON_MAX_POINTS - 1 ? POLYGON_MAX_POINTS : points;
    frameCount = frames > POLYGON_MAX_FRAMES - 1 ? POLYGON_MAX_FRAMES : frames;
    primitiveType = type;
    primitiveCount = primitives;
    return 0;
}

plat::HResult PolygonModel::Build() {
    if (vertexCount < 0 || frameCount < 0) return plat::E_FAIL;
    for (int f = 0; f < frameCount; ++f) {
        // With 4 points and 3 frames the frames start at vertices 0, 4 and 8.
        firstVertex[f] = vertexCount * f;
        for (int v = 0; v < vertexCount; ++v) {
            vertices[v + vertexCount * f] =
                ModelVertex{positions[v][0], positions[v][1], positions[v][2], 0.0f, 0.0f, -1.0f, frameColors[f]};
        }
    }
    if (vertexBuffer != nullptr) {
        vertexBuffer->Release();
        vertexBuffer = nullptr;
    }
    return FillModelBuffer(&vertexBuffer, vertices, vertexCount * frameCount);
}

void PolygonModel::Draw(int frame) {
    if (frame < 0 || frame >= frameCount) return;
    DrawModelBuffer(vertexBuffer, static_cast<plat::D3DPRIMITIVETYPE>(primitiveType), firstVertex[frame],
                    primitiveCount);
}
