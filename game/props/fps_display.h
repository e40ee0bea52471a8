#pragma once
// The frame-rate read-out: a dark blue line at the top left of the screen, "16.7 ms (60 fps)", from
// the frame time smoothed over the last frames. It counts real time, so it reads right while the game
// is paused. On an object with a Text under a canvas; shown only while the stored "ShowFPS" is 1 (off
// when never set), read when the object is shown and again on `refreshSetting`.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace aegis::game {

class FPSDisplay : public Component {
public:
    void onEnable() override;
    void update() override;
    // For a settings toggle: reads "ShowFPS" again and shows or hides the line.
    void refreshSetting();

    bool shown() const { return shown_; }
    float smoothedFrameTime() const { return deltaTime_; }
    // "16.7 ms (60 fps)"; before the first frame has been timed, "0.0 ms (0 fps)".
    static std::string readout(float smoothedSeconds);
    // Line height and font size in screen pixels: 2 % of the screen's height, whole pixels.
    static int lineHeightFor(int screenHeight) { return screenHeight * 2 / 100; }

private:
    void place();

    float deltaTime_ = 0.0f;
    bool shown_ = false;
};

}  // namespace aegis::game
