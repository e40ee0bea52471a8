/*
 * Checks the application service: which addresses it agrees to open, how a refusal is logged, how
 * the store page address is built, and how it shares screen size and lifetime with the engine. The
 * fixture holds a headless Application whose openedAddresses list shows what was accepted, while
 * refusals are counted from the log. The install tests use no fixture; they build an Engine and
 * get the service from installApplication.
 */
#include "engine/platform/application.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "build_config.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"

namespace aegis {
namespace {

// The log is static and outlives a test, so it is cleared first; otherwise refusals from an
// earlier test would be counted.
class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        Log::setEcho(false);
        Log::clear();
    }
    static long refusalLines() {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        return std::count_if(Log::lines().begin(), Log::lines().end(),
                             [](const std::string& line) { return line.rfind("Refused to open", 0) == 0; });
    }

    Application app{ApplicationMode::Headless};
};

struct AddressCase {
    const char* address;
    bool opened;
};

TEST_F(ApplicationTest, OpensOnlyHttpAndHttpsAddresses) {
    const AddressCase cases[] = {
        {"https://aegisstudio.example/privacy", true},
        {"http://aegisstudio.example", true},
        {"HTTPS://AEGISSTUDIO.EXAMPLE/Games?id=4&x=%20", true},
        {"hTtP://example.com:8080/a#top", true},
        // Passed on as one argument: the opener sees the characters, no shell ever reads them.
        {"https://x;rm$(reboot)`id`|cat>out", true},
        {"https://x; rm -rf /", false},
        {"ftp://files.example/game.apk", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=com.aegisstudio.operationaegis", false},
        {"https:///etc/passwd", false},
        {"https://", false},
        {"http:/example.com", false},
        {" https://example.com", false},
        {"https://example.com\n--new-window", false},
        {"https://exa\tmple.com", false},
        {"https://example.com\x7f", false},
        {"", false},
    };
    std::vector<std::string> expectedOpened;
    long expectedRefusals = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(app.openURL(c.address), c.opened);
        if (c.opened)
            expectedOpened.emplace_back(c.address);
        else
            ++expectedRefusals;
        // Comparing the whole list after each case also catches a refused address that was
        // recorded anyway.
        EXPECT_EQ(app.openedAddresses(), expectedOpened);
        EXPECT_EQ(refusalLines(), expectedRefusals);  // one line per refusal
    }
}

TEST_F(ApplicationTest, ARefusedAddressIsLoggedOnOneLine) {
    EXPECT_FALSE(app.openURL("https://example.com\r\nInjected line"));

    ASSERT_EQ(refusalLines(), 1);
    const std::string& line = Log::lines().back();
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    // The doubled backslashes make this a search for the visible text \x0d\x0a, which replaces the
    // two line-break characters.
    EXPECT_NE(line.find("https://example.com\\x0d\\x0aInjected line"), std::string::npos);
}

TEST_F(ApplicationTest, StorePageEndsWithThePackageIdentifier) {
    EXPECT_EQ(app.storePageAddress(), std::string(Application::defaultStorePageBase) + build::packageIdentifier);

    app.setStorePageBase("https://store.example/app?id=");
    EXPECT_EQ(app.storePageAddress(), std::string("https://store.example/app?id=") + build::packageIdentifier);
    // The built address has to pass openURL's own checks as well.
    EXPECT_TRUE(app.openURL(app.storePageAddress()));
}

TEST(ApplicationInstallTest, TheScreenSizeIsTheEnginesScreen) {
    Engine engine;
    Application& app = installApplication(engine, true);
    EXPECT_EQ(app.screenWidth(), 1280);
    EXPECT_EQ(app.screenHeight(), 720);
    // One bad dimension rejects the pair, so the valid height of 600 is not taken either.
    app.setScreenSize(0, 600);  // a minimised window: ignored
    EXPECT_EQ(app.screenHeight(), 720);

    // This screen is installed after the application, which must therefore use the engine's
    // current screen and not a size kept from before.
    Screen& screen = engine.install(std::make_unique<Screen>());
    screen.setSize(1920, 1080);  // as the window reports it
    EXPECT_EQ(app.screenWidth(), 1920);
    app.setScreenSize(800, 600);
    EXPECT_EQ(screen.width(), 800);
    EXPECT_EQ(screen.height(), 600);
}

TEST(ApplicationInstallTest, TheEngineStopsReapingOnceTheServiceIsGone) {
    Log::setEcho(false);
    Engine engine;
    Application& app = installApplication(engine, true);
    EXPECT_EQ(engine.service<Application>(), &app);
    EXPECT_EQ(app.mode(), ApplicationMode::Headless);
    engine.frame(0.016f);

    // The app reference dangles from here on, so the remaining checks go through the engine only.
    engine.remove<Application>();
    engine.frame(0.016f);  // a handler left behind would use the freed service here
    EXPECT_EQ(engine.service<Application>(), nullptr);
}

}  // namespace
}  // namespace aegis
