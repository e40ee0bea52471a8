#pragma once
// One run of the game: the engine with every service wired, the content's scenes registered and
// the first scene loaded. The executable and the scenario tests both start the game through this.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/result.h"
#include "engine/render/renderer.h"

namespace aegis {
class SettingsStore;
class TypeRegistry;
class Keyboard;
}  // namespace aegis

namespace aegis::app {

struct SessionConfig {
    std::filesystem::path contentRoot;
    // The settings file; none keeps settings in memory (tests).
    std::optional<std::filesystem::path> storeFile;
    std::uint32_t seed = 1;
    float frameSeconds = 1.0f / 60.0f;
    // Headless runs open no web pages (they record the addresses) and use no devices.
    bool headless = true;
    // Whether sound stays off; by default it does exactly when the run is headless.
    std::optional<bool> silent;
    // The local ad service shows its ads on screen; the scripted one waits for a test to decide.
    enum class Ads { Local, Scripted } ads = Ads::Scripted;
};

// Where a session's frames are drawn: a window, or an offscreen surface.
struct FrameTarget {
    std::function<glm::ivec2()> framebufferSize;
    std::function<void()> bind;     // makes its framebuffer the one drawn into
    std::function<void()> present;  // shows the finished frame (a window's swap); may be empty
};

class GameSession {
public:
    explicit GameSession(const SessionConfig& config);
    ~GameSession();

    // Registers the content's scenes and loads the scene of build index 0; fails when the content
    // cannot be read or the first scene does not load.
    Status boot();

    Engine& engine() { return *engine_; }
    SettingsStore& store();
    TypeRegistry& types();
    Keyboard& keyboard();
    float frameSeconds() const { return frameSeconds_; }
    std::uint32_t seed() const { return seed_; }

    // From now on every frame is drawn by `renderer` into `target` at the Render stage and presented
    // at the end of the frame. The target must outlive the session, or the next attach.
    void attachRenderer(std::unique_ptr<Renderer> renderer, FrameTarget target);
    // Null until a renderer is attached (headless runs).
    Renderer* renderer() const { return renderer_.get(); }
    // Draws the world as it stands and reads the picture back, without running a frame; empty
    // without a renderer.
    CapturedFrame captureFrame();

    // Runs frames of the fixed frame time.
    void runFrames(long frames);
    // Runs as many fixed frames as fit in `seconds` of real time (at least one when above 0).
    void runFor(double seconds);

private:
    std::unique_ptr<Engine> engine_;
    std::filesystem::path contentRoot_;
    float frameSeconds_;
    std::uint32_t seed_;
    std::unique_ptr<Renderer> renderer_;
    FrameTarget target_;
    std::vector<int> drawingHandlers_;
};

// The content folder: the option if given, else the one the game was built with.
std::filesystem::path defaultContentRoot();

}  // namespace aegis::app
