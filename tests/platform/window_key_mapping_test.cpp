// The desktop keyboard layout, from SDL key codes to what the game gets, without opening a window.
#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/input/keyboard.h"
#include "engine/platform/window/key_mapping.h"

namespace aegis {
namespace {

// Two option sets that differ only in the developer switch, as the player and a developer would
// have them.
const KeyMappingOptions playerKeys{.developerKeys = false};
const KeyMappingOptions developerKeys{.developerKeys = true};

TEST(WindowKeyMapping, DeveloperKeysReachTheKeyboardOnlyWithDev) {
    // Without the switch these keys give an empty name, which means the game is told nothing about
    // them.
    for (const SDL_Keycode key : {SDLK_a, SDLK_c, SDLK_d}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(mapKey(key, false, playerKeys).keyName, "");
        // SDL's code for a printable key is its character, so SDLK_a casts to 'a' and gives the
        // name "a".
        const std::string name(1, static_cast<char>(key));
        EXPECT_EQ(mapKey(key, false, developerKeys).keyName, name);
        EXPECT_TRUE(isDeveloperKey(name));
    }
    // Their neighbours are ordinary keys either way.
    for (const SDL_Keycode key : {SDLK_b, SDLK_s, SDLK_x}) {
        const std::string name(1, static_cast<char>(key));
        EXPECT_EQ(mapKey(key, false, playerKeys).keyName, name);
        EXPECT_FALSE(isDeveloperKey(name));
    }
}

TEST(WindowKeyMapping, MovementOnArrowsAndWsqeAvoidsTheDeveloperKeys) {
    struct Case {
        SDL_Keycode key;
        MoveDirection direction;
        const char* keyName;
    };
    // Q and E step sideways because A and D are developer keys. Each movement key also keeps its
    // own name, so the game can read it as a plain key.
    const Case cases[] = {
        {SDLK_UP, MoveDirection::Forward, "up"},     {SDLK_w, MoveDirection::Forward, "w"},
        {SDLK_DOWN, MoveDirection::Back, "down"},    {SDLK_s, MoveDirection::Back, "s"},
        {SDLK_LEFT, MoveDirection::Left, "left"},    {SDLK_q, MoveDirection::Left, "q"},
        {SDLK_RIGHT, MoveDirection::Right, "right"}, {SDLK_e, MoveDirection::Right, "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyName);
        const KeyAction action = mapKey(c.key, false, playerKeys);
        ASSERT_TRUE(action.direction.has_value());
        EXPECT_EQ(*action.direction, c.direction);
        EXPECT_EQ(action.keyName, c.keyName);
        EXPECT_FALSE(isDeveloperKey(action.keyName));
    }
    // Checked with developer keys switched on, when these letters do reach the game: even then
    // they must not move the player.
    for (const SDL_Keycode key : {SDLK_a, SDLK_c, SDLK_d})
        EXPECT_FALSE(mapKey(key, false, developerKeys).direction.has_value()) << key;
}

TEST(WindowKeyMapping, ActionKeysHoldTheirButtons) {
    struct Case {
        SDL_Keycode key;
        LookButton button;
    };
    // Left and right Ctrl share a button, and so do the two Shift keys, so either hand works.
    const Case cases[] = {
        {SDLK_SPACE, LookButton::Jump},    {SDLK_LCTRL, LookButton::Crouch},  {SDLK_RCTRL, LookButton::Crouch},
        {SDLK_LSHIFT, LookButton::Sprint}, {SDLK_RSHIFT, LookButton::Sprint}, {SDLK_r, LookButton::Reload},
        {SDLK_g, LookButton::Grenade},     {SDLK_f, LookButton::Flashbang},   {SDLK_ESCAPE, LookButton::Pause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const KeyAction action = mapKey(c.key, false, playerKeys);
        ASSERT_TRUE(action.button.has_value());
        EXPECT_EQ(*action.button, c.button);
        // The game can still read the key itself (Escape closes its menus).
        EXPECT_TRUE(Keyboard::isKnownKey(action.keyName)) << action.keyName;
    }
    // A key without an action leaves the button empty and does not fall back to a default one.
    EXPECT_FALSE(mapKey(SDLK_t, false, playerKeys).button.has_value());
}

TEST(WindowKeyMapping, WindowCommandsAreTakenBeforeTheGame) {
    struct Case {
        SDL_Keycode key;
        bool alt;
        WindowCommand command;
        const char* keyName;  // what the game still sees
    };
    // Return is a window command only together with Alt, and then its name is withheld so that the
    // game does not also react to it. M is different: it toggles mouse look and still reaches the
    // game as "m".
    const Case cases[] = {
        {SDLK_F11, false, WindowCommand::ToggleFullscreen, ""},
        {SDLK_RETURN, true, WindowCommand::ToggleFullscreen, ""},
        {SDLK_RETURN, false, WindowCommand::None, "return"},
        {SDLK_m, false, WindowCommand::ToggleMouseLook, "m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const KeyAction action = mapKey(c.key, c.alt, playerKeys);
        EXPECT_EQ(action.command, c.command);
        EXPECT_EQ(action.keyName, c.keyName);
    }
}

TEST(WindowKeyMapping, EveryNameFedIsOneTheKeyboardKnows) {
    // Walks each code from space to z, including ones such as capital letters that may have no
    // mapping. An empty name is fine there; a name the keyboard does not know is not.
    for (SDL_Keycode key = SDLK_SPACE; key <= SDLK_z; ++key) {
        const std::string name = mapKey(key, false, developerKeys).keyName;
        if (!name.empty()) {
            EXPECT_TRUE(Keyboard::isKnownKey(name)) << name;
        }
    }
    // Keypad Enter shares the main key's name, so code that waits for "return" answers to both.
    EXPECT_EQ(mapKey(SDLK_KP_ENTER, false, playerKeys).keyName, "return");
    EXPECT_EQ(mapKey(SDLK_7, false, playerKeys).keyName, "7");
    EXPECT_EQ(mapKey(SDLK_F5, false, playerKeys).keyName, "");
}

}  // namespace
}  // namespace aegis
