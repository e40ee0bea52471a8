#pragma once
// The desktop's named buttons (keys, mouse buttons with mouse look on, gamepad buttons and triggers,
// through the engine's LookInput) as presses of the HUD's own widgets: each button is bound to a
// list of widgets, and a press goes to the first of them that a finger could press now, held until
// the button is let go. So a key does exactly what its on-screen button does, only where the level
// shows that button (the grenade buttons, the manual fire button), and lets go when it is hidden.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class DeviceButtonController : public Component {
public:
    // The widgets each button presses, first pressable one first.
    std::vector<Ref<GameObject>> fire, zoom, jump, crouch, reload, grenade, flashbang, pause;

    void update() override;
    void onDisable() override;

private:
    static constexpr int buttonCount = 8;
    const std::vector<Ref<GameObject>>& widgetsOf(int button) const;
    void press(int button);
    void release(int button);

    std::array<bool, buttonCount> holding_{};  // a press of ours is out on a widget
};

}  // namespace aegis::game
