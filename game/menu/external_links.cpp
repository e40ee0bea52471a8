/*
 * Each opener finds the application service, builds its address and returns what openURL answers,
 * or false when there is no service.
 */
#include "game/menu/external_links.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace aegis::game {
namespace {

// These are free functions without a component's engine to ask, so they use the current one;
// testing for it first lets them be called when no engine is running.
Application* application() {
    Application* app = Engine::hasCurrent() ? Engine::current().service<Application>() : nullptr;
    if (!app) Log::line("Menu: no application services; the page is not opened");
    return app;
}

}  // namespace

bool openWebPage(std::string_view address) {
    Application* app = application();
    return app && app->openURL(address);
}

bool openOwnStorePage() {
    Application* app = application();
    return app && app->openURL(app->storePageAddress());
}

bool openStorePageOf(std::string_view packageIdentifier) {
    Application* app = application();
    return app && app->openURL(app->storePageBase() + std::string(packageIdentifier));
}

}  // namespace aegis::game
