#include "engine/render/camera_frame_readback.h"

#include "engine/core/engine.h"

namespace aegis {

void CameraFrameReadback::deliver(const CapturedFrame& frame) {
    if (!receiver_) return;
    // Taken first: the receiver may ask again for a later frame.
    Receiver receiver = std::move(receiver_);
    receiver_ = nullptr;
    receiver(frame);
}

CameraFrameReadback& cameraFrameReadback(Engine& engine) {
    if (auto* readback = engine.service<CameraFrameReadback>()) return *readback;
    return engine.install(std::make_unique<CameraFrameReadback>());
}

}  // namespace aegis
