// The driver's screenshot command on the real game and content, drawn offscreen. Machines where no
// GL context can be made skip the drawn cases.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/game_loop.h"
#include "app/game_session.h"
#include "app/script_driver.h"
#include "tests/scenario/driver_fixture.h"
#include "tests/support/temp_folder.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"

namespace aegis::app {
namespace {

// Starts out as not valid, so returning `{}` is enough to report a file that cannot be read as a
// PNG.
struct PngSize {
    bool valid = false;
    int width = 0, height = 0;
};

// The size in a PNG's header, or not valid when the file is not a PNG.
PngSize readPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG opens with 8 signature bytes, then the header chunk's length and type at 4 bytes each.
    // Width follows at offset 16 and height at 20, so 24 bytes are all that is needed.
    std::array<unsigned char, 24> head{};
    // Fails for a missing file and also for one shorter than 24 bytes.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
    const std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return {};
    // PNG stores numbers with the highest byte first. The bytes 0, 0, 1, 64 give 256 + 64 = 320,
    // the width of the first test's picture.
    const auto bigEndian = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    return {true, bigEndian(16), bigEndian(20)};
}

using testing::shippedContentConfig;
ScriptResult play(GameSession& session, const std::string& text) { return testing::playScript(session, text); }

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // Each test gets its own temporary folder, so a picture found there was written by that
        // test.
        temp = std::make_unique<aegis::testing::TempFolder>("aegis-screenshot");
        folder = temp->path();
    }
    void TearDown() override { temp.reset(); }
    std::unique_ptr<aegis::testing::TempFolder> temp;

    // An offscreen frame with the game drawing into it; skips the test when none can be made.
    void openOffscreen(glm::ivec2 size) {
        std::string error;
        frame = OffscreenFrame::open(size, error);
        // Skipping returns from this helper alone, so a test that calls it has to ask IsSkipped()
        // before touching the frame or the session.
        if (!frame) GTEST_SKIP() << "no offscreen GL context: " << error;
        session = std::make_unique<GameSession>(shippedContentConfig());
        testing::skipTheFirstStartIntro(*session);
        // The renderer is attached between creating the session and booting it, so the scenes
        // start with the picture already in place.
        if (!attachOffscreen(*session, *frame, error)) GTEST_SKIP() << "the renderer cannot start here: " << error;
        const Status booted = session->boot();
        ASSERT_TRUE(booted) << booted.error();
    }

    std::filesystem::path folder;
    // The frame outlives the session, whose renderer draws with the frame's context.
    std::unique_ptr<OffscreenFrame> frame;
    // Members are destroyed in reverse order of declaration, so this has to stay below `frame` for
    // the session to go first.
    std::unique_ptr<GameSession> session;
};

TEST_F(ScreenshotTest, OffscreenShotsOfMenuAndMissionHaveTheFrameSize) {
    openOffscreen({320, 200});
    if (IsSkipped()) return;
    // The frame's own size is what both the screen service and the files are measured against, so
    // the three have to agree.
    const glm::ivec2 size = frame->size();
    const Screen* screen = session->engine().service<Screen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(glm::ivec2(screen->width(), screen->height()), size) << "input and layout use the picture's size";

    const auto menu = folder / "menu.png";
    const auto mission = folder / "mission.png";
    // Both pictures come from one session, which also shows that drawing still works after the
    // change from the menu to the mission.
    const auto result = play(*session, "frames 2\nexpect-scene MainMenu\nscreenshot " + menu.string() +
                                           "\nload Gameplay\nframes 2\nscreenshot " + mission.string() + "\n");
    ASSERT_EQ(result.exitStatus, 0) << result.message;
    // Checks the headers alone: format and size, not what the pictures show.
    for (const auto& file : {menu, mission}) {
        SCOPED_TRACE(file.string());
        const PngSize png = readPngSize(file);
        ASSERT_TRUE(png.valid);
        EXPECT_EQ(png.width, size.x);
        EXPECT_EQ(png.height, size.y);
    }
}

TEST_F(ScreenshotTest, AShotRunsNoFrameAndAnUnwritableFileStopsTheScript) {
    openOffscreen({160, 120});
    if (IsSkipped()) return;
    // The frame count is compared across the command, so a screenshot that moved the game on by
    // even one frame would fail.
    const auto before = session->engine().clock().frameCount();
    ASSERT_EQ(play(*session, "screenshot " + (folder / "first.png").string() + "\n").exitStatus, 0);
    EXPECT_EQ(session->engine().clock().frameCount(), before);
    EXPECT_TRUE(readPngSize(folder / "first.png").valid);

    // A file that cannot be written ends with status 2, like a line the driver cannot carry out,
    // and the message carries the script's name and line.
    const auto result = play(*session, "screenshot " + (folder / "no-such-folder" / "shot.png").string() + "\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.message.find("test.aegis:1: screenshot"), std::string::npos) << result.message;
}

TEST_F(ScreenshotTest, HeadlessRunsHaveNoPictureToSave) {
    // Uses a session of its own with no frame attached, so this test also runs on machines without
    // a GL context.
    GameSession headless(shippedContentConfig());
    const Status booted = headless.boot();
    ASSERT_TRUE(booted) << booted.error();
    const auto shot = folder / "shot.png";
    const auto result = play(headless, "screenshot " + shot.string() + "\n");
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.message.find("screenshot needs --offscreen"), std::string::npos) << result.message;
    EXPECT_FALSE(std::filesystem::exists(shot));
    // A screenshot with no file name is refused with the same status.
    EXPECT_EQ(play(headless, "screenshot\n").exitStatus, 2);
}

}  // namespace
}  // namespace aegis::app
