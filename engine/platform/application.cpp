/*
 * Implements the application service: it opens web pages through a launched opener process, or
 * records them when headless, and finds the screen whose size it reports. installApplication
 * creates the service and then connects it to the engine, which starts the collection of finished
 * openers at the end of each frame.
 */
#include "engine/platform/application.h"

#include <memory>

#include "build_config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/web_address.h"

namespace aegis {
namespace {
// The freedesktop opener hands the page to whichever browser the player has chosen.
constexpr const char* desktopOpener = "xdg-open";
}  // namespace

Application::Application(ApplicationMode mode) : mode_(mode) {}

bool Application::openURL(std::string_view address) {
    if (!isOpenableWebAddress(address)) {
        Log::line("Refused to open \"", printableAddress(address), "\": only http and https addresses are opened");
        return false;
    }
    // Comes after the address check, so headless runs record accepted addresses only.
    if (mode_ == ApplicationMode::Headless) {
        opened_.emplace_back(address);
        return true;
    }
    openers_.reapFinished();
    return openers_.launch({desktopOpener, std::string(address)});
}

std::string_view Application::productName() { return build::productName; }
std::string_view Application::packageIdentifier() { return build::packageIdentifier; }

std::string Application::storePageAddress() const { return storePageBase_ + std::string(packageIdentifier()); }

const Screen& Application::screen() const {
    // Looked up on each call, so a Screen service installed after connect is still found. A size
    // already set on ownScreen_ is not copied to it.
    const Screen* shared = engine_ ? engine_->service<Screen>() : nullptr;
    return shared ? *shared : ownScreen_;
}

Screen& Application::screen() {
    Screen* shared = engine_ ? engine_->service<Screen>() : nullptr;
    return shared ? *shared : ownScreen_;
}

void Application::setScreenSize(int width, int height) { screen().setSize(width, height); }

void Application::connect(Engine& engine) {
    engine_ = &engine;
    reaping_.reset();
    // The callback holds this, so the Application must stay at the same address while subscribed.
    reaping_.emplace(engine, FrameStage::EndOfFrame, [this] { openers_.reapFinished(); });
}

Application& installApplication(Engine& engine, bool headless) {
    Application& application =
        engine.install(std::make_unique<Application>(headless ? ApplicationMode::Headless : ApplicationMode::Desktop));
    application.connect(engine);
    return application;
}

}  // namespace aegis
