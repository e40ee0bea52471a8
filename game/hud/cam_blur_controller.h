#pragma once
// The frozen, softened frame behind a menu: on a camera. blurScreen asks for the picture the
// cameras draw next (without the interface), blurs it and shows it on the overlay quad, an image
// that covers the screen; disableBlur hides the quad again. Asking twice before a frame is drawn
// captures once; each capture sizes the picture anew, so a resized window is frozen whole.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class Image;
class Sprite;
struct CapturedFrame;
}  // namespace aegis

namespace aegis::game {

class CamBlurController : public Component {
public:
    bool updateTexture = false;  // a capture is asked for and not yet made
    std::shared_ptr<Sprite> outputTexture;
    Ref<GameObject> quadObj;
    Ref<Image> quadMat;  // the quad's picture: the capture is set as its sprite

    static constexpr int blurRadius = 6;  // pixels each way, twice across and down

    void awake() override;
    void onDestroy() override;

    void blurScreen();
    void disableBlur();
    // What the renderer hands back after the camera passes (called through the frame readback).
    void frameCaptured(const CapturedFrame& frame);

    int captures() const { return captures_; }

private:
    int captures_ = 0;
};

}  // namespace aegis::game
