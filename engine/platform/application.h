#pragma once
// The application as the platform sees it: its identity from the build, the screen it draws on,
// opening web pages in the player's browser and asking the main loop to quit.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/screen.h"
#include "engine/platform/detached_processes.h"
#include "engine/platform/stage_subscription.h"

namespace aegis {

class Engine;

enum class ApplicationMode {
    Desktop,   // web pages open in the desktop's browser
    Headless,  // web pages are only recorded, for tests and scripted runs
};

class Application {
public:
    // Where rate-us prompts send the player: the store's details page, the package identifier appended.
    static constexpr std::string_view defaultStorePageBase = "https://play.google.com/store/apps/details?id=";

    explicit Application(ApplicationMode mode);

    ApplicationMode mode() const { return mode_; }

    // Opens an http or https page without waiting for the browser. Any other address is refused
    // with one log line. False when refused or when the opener could not be started.
    bool openURL(std::string_view address);
    // Headless mode: every accepted address, in order, exactly as given.
    const std::vector<std::string>& openedAddresses() const { return opened_; }

    // Asks the game's loop to end after the current frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    static std::string_view productName();
    static std::string_view packageIdentifier();

    // This game's page in the store: the configured base followed by the package identifier.
    std::string storePageAddress() const;
    void setStorePageBase(std::string base) { storePageBase_ = std::move(base); }
    const std::string& storePageBase() const { return storePageBase_; }

    // The drawable size in pixels; the window updates it when it opens or resizes. On an engine
    // that has a Screen service this is that screen, so input, layout and the game agree on one size.
    int screenWidth() const { return screen().width(); }
    int screenHeight() const { return screen().height(); }
    // Ignored unless both sides are at least one pixel (a minimised window reports nothing useful).
    void setScreenSize(int width, int height);

    // Joins the engine: its screen becomes this application's, and finished browser openers are
    // collected once a frame.
    void connect(Engine& engine);

private:
    const Screen& screen() const;
    Screen& screen();

    ApplicationMode mode_;
    std::vector<std::string> opened_;
    bool quitRequested_ = false;
    std::string storePageBase_{defaultStorePageBase};
    Screen ownScreen_;  // until connected to an engine with a screen
    Engine* engine_ = nullptr;
    DetachedProcesses openers_;
    std::optional<StageSubscription> reaping_;
};

// Installs the application service on the engine: headless records web pages instead of opening them.
Application& installApplication(Engine& engine, bool headless);

}  // namespace aegis
