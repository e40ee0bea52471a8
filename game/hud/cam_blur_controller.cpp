/*
 * Freezing the screen takes two steps: a request raises updateTexture, and the captured frame,
 * arriving later, lowers it, is blurred into the sprite and turns the quad on. That flag ties the
 * steps together, so a frame arriving after disableBlur changes nothing. The sprite is made in
 * awake, which has to run before a capture can be stored.
 */
#include "game/hud/cam_blur_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/render/camera_frame_readback.h"
#include "engine/render/frame_blur.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace aegis::game {

void CamBlurController::awake() {
    const Screen* screen = engine().service<Screen>();
    const glm::ivec2 size = screen ? glm::ivec2(screen->width(), screen->height())
                                   : glm::ivec2(Screen::defaultWidth, Screen::defaultHeight);
    outputTexture = std::make_shared<Sprite>("frozen frame", size);
    if (quadMat) quadMat->sprite = outputTexture;
}

void CamBlurController::onDestroy() {
    // Cancels only when this controller has a capture pending.
    if (updateTexture)
        if (auto* readback = engine().service<CameraFrameReadback>()) readback->cancel();
}

void CamBlurController::blurScreen() {
    if (updateTexture) return;  // one capture however often it is asked for before the frame
    updateTexture = true;
    // The callback holds a reference it tests first, as the controller may be destroyed before the
    // frame is drawn.
    cameraFrameReadback(engine()).request([self = Ref<CamBlurController>(this)](const CapturedFrame& frame) {
        if (self) self->frameCaptured(frame);
    });
}

void CamBlurController::frameCaptured(const CapturedFrame& frame) {
    if (!updateTexture) return;
    updateTexture = false;
    ++captures_;
    // An empty frame leaves the sprite's earlier pixels, yet the quad is still shown.
    if (!frame.empty() && outputTexture) {
        CapturedFrame soft = blurredFrame(frame, blurRadius);
        outputTexture->setPixels({soft.width, soft.height}, std::move(soft.rgba));
    }
    if (quadMat) quadMat->sprite = outputTexture;
    if (quadObj) quadObj->setActive(true);
}

// A capture still pending is dropped too: the menu closed before its frame was drawn.
void CamBlurController::disableBlur() {
    if (updateTexture) {
        updateTexture = false;
        if (auto* readback = engine().service<CameraFrameReadback>()) readback->cancel();
    }
    if (quadObj) quadObj->setActive(false);
}

}  // namespace aegis::game
