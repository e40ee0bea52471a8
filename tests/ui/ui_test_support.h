#pragma once
// What the interface tests build on: an engine with the interface installed on a known screen, a
// way to make anchored elements in code, a pointer handler that writes what it hears into a list,
// and fingers that go down, move and lift between frames.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/input/touch_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/rect_transform.h"

namespace aegis::uitest {

using Heard = std::vector<std::string>;

// Writes "label.down", "label.drag", ... for every event it takes.
class PointerLog : public Component, public PointerHandler {
public:
    PointerLog(Heard& heard, std::string label) : heard_(heard), label_(std::move(label)) {}
    std::vector<PointerEvent> events;

    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }
    void onBeginDrag(const PointerEvent& e) override { note("beginDrag", e); }
    void onDrag(const PointerEvent& e) override { note("drag", e); }
    void onEndDrag(const PointerEvent& e) override { note("endDrag", e); }

private:
    void note(const char* what, const PointerEvent& e) {
        heard_.push_back(label_ + "." + what);
        events.push_back(e);
    }
    Heard& heard_;
    std::string label_;
};

// Members are public so the cases of a table can reach them.
class UiTest : public ::testing::Test {
public:
    UiTest() : events(installUi(engine)), touches(*engine.service<TouchInput>()), screen(*engine.service<Screen>()) {
        Log::setEcho(false);
        Log::clear();
    }

    // A canvas with a 1280x720 reference, matching the width.
    GameObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject& o = engine.world().createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }

    // An element pinned at `anchor` of its parent (both anchors equal), centred there plus `offset`.
    GameObject& element(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                        bool takesPresses = true) {
        GameObject& o = engine.world().createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = offset;
        rt.sizeDelta = size;
        if (takesPresses) o.addComponent<Image>();
        return o;
    }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(1.0f / 60.0f);
    }
    void tap(glm::vec2 at, int finger = 0) {
        touches.fingerDown(finger, at);
        frame();
        touches.fingerUp(finger, at);
        frame();
    }
    // Down at `from`, then `steps` frames of moves to `to`, then up there.
    void dragAcross(glm::vec2 from, glm::vec2 to, int steps, int finger = 0) {
        touches.fingerDown(finger, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            touches.fingerMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            frame();
        }
        touches.fingerUp(finger, to);
        frame();
    }

    Engine engine;
    EventSystem& events;
    TouchInput& touches;
    Screen& screen;
    Heard heard;
};

}  // namespace aegis::uitest
