#include "game/props/fps_display.h"

#include <cmath>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/state/game_configuration.h"

namespace aegis::game {

void FPSDisplay::onEnable() { refreshSetting(); }

void FPSDisplay::refreshSetting() {
    shown_ = GameConfiguration::GetIntegerGameKeyValue(StoredKeys::showFpsKey) == 1;
    if (Text* label = gameObject().getComponent<Text>()) label->setEnabled(shown_);
}

void FPSDisplay::update() {
    deltaTime_ += (engine().clock().unscaledDeltaTime() - deltaTime_) * 0.1f;
    if (!shown_) return;
    place();
    if (Text* label = gameObject().getComponent<Text>()) label->text = readout(deltaTime_);
}

std::string FPSDisplay::readout(float smoothedSeconds) {
    // A frame time of 0 (nothing timed yet) would be an endless rate.
    const float perSecond = smoothedSeconds > 0.0f ? 1.0f / smoothedSeconds : 0.0f;
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms (%.0f fps)", smoothedSeconds * 1000.0f, perSecond);
    return line;
}

// A strip across the top of the screen, one line high, the text in it upper left. Sizes are in
// screen pixels, turned into the canvas's units.
void FPSDisplay::place() {
    const glm::vec2 screen = screenSizeFor(gameObject());
    const Canvas* canvas = rootCanvasOf(gameObject());
    const float scale = canvas ? canvas->scaleFactor(screen) : 1.0f;
    const float line = static_cast<float>(lineHeightFor(static_cast<int>(screen.y))) / scale;
    if (auto* rect = gameObject().getComponent<RectTransform>()) {
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->anchoredPosition = {0.0f, 0.0f};
        rect->sizeDelta = {0.0f, line};
    }
    if (Text* label = gameObject().getComponent<Text>()) {
        label->fontSize = static_cast<int>(std::lround(line));
        label->alignment = TextAlignment::UpperLeft;
        label->color = {0.0f, 0.0f, 0.5f, 1.0f};
        label->wrap = false;
    }
}

}  // namespace aegis::game
