#pragma once
// The game's window and its OpenGL context: OpenGL 3.3 core on desktops, OpenGL ES 3.0 on phones
// (built with __ANDROID__ or AEGIS_GLES defined). Offscreen windows are hidden and need no display
// (SDL's offscreen video driver, else a hidden window under X) for screenshots in CI. The
// context is current on the calling thread while the window lives; whatever draws with it must be
// destroyed before the window.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace aegis {

enum class WindowKind {
    Desktop,    // a resizable window on the player's display
    Offscreen,  // no display: the offscreen video driver, else a hidden window under X
};

struct WindowSettings {
    std::string title;
    glm::ivec2 size{1280, 720};  // in window units; a high-DPI display has more pixels
    bool vsync = true;
    WindowKind kind = WindowKind::Desktop;
};

// A point in window units (origin top-left, y down, as SDL reports the mouse) in the engine's screen
// pixels (origin bottom-left, y up), on a display with `drawableSize` pixels for `windowSize` units.
glm::vec2 windowPointToScreenPixels(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize);

class Window {
public:
    // Null with the reason in `error` when no window or no GL context can be made.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of the picture in pixels, and the window's size in the units mouse events use.
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Window units to drawable pixels, origin bottom-left and y up as the engine's Screen has it.
    glm::vec2 toScreenPixels(glm::vec2 windowPoint) const;

    // Shows the frame drawn since the last swap.
    void swapBuffers();
    // Draws into the window's own framebuffer (after something else was bound).
    void bindFramebuffer() const;

    bool isOffscreen() const { return kind_ == WindowKind::Offscreen; }
    bool isFullscreen() const;
    void toggleFullscreen();
    void setFullscreen(bool on);
    // Waits for the display between frames, or not; true when vsync is on afterwards (an offscreen
    // window, or a display that cannot wait, leaves it off).
    bool setVSync(bool on);
    // Refreshes a second of the display the window is on; 0 when the display does not say.
    int refreshRate() const;
    // Relative mouse mode: the pointer is hidden and held, and motion arrives as deltas.
    void setRelativeMouse(bool on);
    bool isRelativeMouse() const;
    // "x11", "offscreen", ...: which video driver the window got.
    std::string videoDriver() const;

    struct Impl;

private:
    Window(std::unique_ptr<Impl> impl, WindowKind kind);
    std::unique_ptr<Impl> impl_;
    WindowKind kind_;
};

}  // namespace aegis
