// Copies model vertices into a new managed vertex buffer of the shell's device.
#pragma once

#include "models.h"

// E_FAIL when the buffer cannot be created or locked; the buffer stays null then.
plat::HResult FillModelBuffer(plat::VertexBuffer** buffer, const ModelVertex* vertices, int vertexCount);
// Stream 0 = the buffer with stride 28, format 0x52, then one draw.
void DrawModelBuffer(plat::VertexBuffer* buffer, plat::D3DPRIMITIVETYPE type, int firstVertex, int primitiveCount);
