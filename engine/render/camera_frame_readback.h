#pragma once
// The picture the cameras drew, before the user interface goes over it, for whoever asks: the
// frozen-frame overlay of the menus. A request is answered once, by the renderer, right after the
// camera passes of the next frame it draws; asking again before then keeps one request. Headless
// runs draw nothing, so their requests stay pending.
#include <functional>

#include "engine/render/renderer.h"

namespace aegis {

class Engine;

class CameraFrameReadback {
public:
    using Receiver = std::function<void(const CapturedFrame&)>;

    // The latest receiver asked for is the one told.
    void request(Receiver receiver) { receiver_ = std::move(receiver); }
    bool pending() const { return static_cast<bool>(receiver_); }
    void cancel() { receiver_ = nullptr; }
    // Hands `frame` to the waiting receiver, if any, and forgets the request.
    void deliver(const CapturedFrame& frame);

private:
    Receiver receiver_;
};

// The engine's readback service, installed on first use.
CameraFrameReadback& cameraFrameReadback(Engine& engine);

}  // namespace aegis
