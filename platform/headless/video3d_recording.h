// The headless 3D backend's own parts: the switches and the list of calls that
// its service keeps (video3d_headless.cpp), and the device it hands out: the
// common device wrapped in one that writes every call down and obeys the
// device's failure switches (video3d_recording.cpp).
#pragma once

#include <memory>
#include <vector>

#include "common/video3d_device.h"
#include "platform/headless_video3d.h"

namespace plat::detail {

struct HeadlessVideo3D {
    std::vector<headless::Record3D> calls;
    bool recording = true;
    D3DCAPS9 caps;
    D3DDISPLAYMODE mode{1024, 768, 60, D3DFMT_X8R8G8B8};
    bool failCreate = false;
    bool failCaps = false;
    bool failCheck = false;
    int failCreateDevice = 0;
    bool failViewport = false;
    int failReset = 0;
    bool failVertexBuffers = false;
};
HeadlessVideo3D& Video3DControls();
// Appends the record to the list while recording is on.
void WriteCall3D(headless::Record3D&& record);

// The device handed to the program: it owns the common device it wraps.
Device* NewRecordingDevice(std::unique_ptr<CommonDevice> device);
// The recording device created last and not yet released (null when none).
Device* LiveRecordingDevice();

}  // namespace plat::detail
