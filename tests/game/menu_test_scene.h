/*
 * Builds a small menu in code on top of GameTest, so a test can drive the menu's components
 * without loading a scene. The constructor sets up the data services, the component types, the UI
 * and an empty canvas; buildMenu() then fills that canvas and keeps pointers to the parts in the
 * fixture's fields. Objects below the canvas go through element(), which gives each one its
 * RectTransform. A test calls buildMenu(), lets frames pass with settle(), and then reads the
 * screens through shown() and hidden().
 */
#pragma once
// A small menu as the menu scene lays one out: a canvas, the navigation root with three screens,
// the dimming layer and the popup with its named parts.
#include <string>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/data/data_services.h"
#include "engine/data/type_registry.h"
#include "engine/ui/register_ui_components.h"
#include "game/register_game_components.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/ui_element_animation_controller.h"
#include "game/menu/fade_in_out.h"
#include "game/menu/ui_manager.h"
#include "game/menu/ui_popup.h"
#include "game/menu/ui_screen.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game::testing {

class MenuTest : public GameTest {
protected:
    MenuTest() {
        Log::setEcho(false);
        // The log is static, so lines left by an earlier test are dropped before this one can
        // search for its own.
        Log::clear();
        // Scene data services: copies of level buttons and store entries keep their registered components.
        TypeRegistry& types = installDataServices(engine, std::filesystem::path(AEGIS_SOURCE_DIR) / "content");
        // Both registrations fill the registry that installDataServices() returned, and the game's
        // also dereferences the AssetRegistry service, so the data services have to be installed
        // before them.
        registerUiComponents(types);
        registerGameComponents(types, *engine.service<AssetRegistry>());
        installUi(engine);
        canvas = &engine.world().createObject("Canvas");
        canvas->addComponent<Canvas>();
    }

    GameObject& element(GameObject& parent, const std::string& name, glm::vec2 size = {1280, 720}) {
        GameObject& o = engine.world().createObject(name, &parent);
        o.addComponent<RectTransform>().sizeDelta = size;
        return o;
    }

    UIScreen& addScreen(GameObject& root, const std::string& name, UIScreenType id, bool visible) {
        GameObject& o = element(root, name);
        o.addComponent<Image>();
        auto& group = o.addComponent<CanvasGroup>();
        // The group's alpha and the screen's own visibility flag are set from the same argument,
        // so the two agree from the start.
        group.setAlpha(visible ? 1.0f : 0.0f);
        return addConfigured<UIScreen>(o, [&](UIScreen& s) {
            s.screenID = id;
            s.visibility = visible;
            GameObject& back = element(o, "Back", {100, 50});
            back.addComponent<Image>();
            s.backButton = &back.addComponent<Button>();
        });
    }

    Button& popupButton(GameObject& parent, const std::string& name) {
        GameObject& b = element(parent, name, {200, 60});
        b.addComponent<Image>();
        Button& button = b.addComponent<Button>();
        element(b, "Label", {200, 60}).addComponent<Text>();
        return button;
    }

    // The whole menu; `withScreens` false gives a root of one child only.
    UIManager& buildMenu(bool withScreens = true) {
        root = &element(*canvas, "Menu");
        // The root stays inactive until its children and the manager exist, so nothing below it is
        // active in the hierarchy while the menu is half built.
        root->setActive(false);
        mainMenu = &addScreen(*root, "MainMenu", UIScreenType::MainMenu, true);
        // Without the screens, the pointers set in this block stay null on a fresh fixture, so
        // such a test may use only root and mainMenu.
        if (withScreens) {
            weapons = &addScreen(*root, "Weapons", UIScreenType::WeaponSelection, false);
            levels = &addScreen(*root, "Levels", UIScreenType::LevelSelection, false);
            GameObject& dim = element(*root, "Dim");
            dim.addComponent<Image>().color = {0, 0, 0, 0.7f};
            auto& dimGroup = dim.addComponent<CanvasGroup>();
            dimGroup.setAlpha(0.0f);
            // The dimming layer is as large as the screens, so while it is clear it must not catch
            // the clicks meant for them.
            dimGroup.blocksRaycasts = false;
            fade = &dim.addComponent<FadeInOut>();
            GameObject& p = element(*root, "Popup", {600, 300});
            // The popup is kept out of sight by a scale of zero, not by being inactive.
            p.setLocalScale(glm::vec3(0.0f));
            p.addComponent<Image>();
            element(p, "Title", {600, 50}).addComponent<Text>();
            element(p, "Description", {600, 100}).addComponent<Text>();
            GameObject& buttons = element(p, "Buttons");
            button1 = &popupButton(buttons, "Button1");
            button2 = &popupButton(buttons, "Button2");
            slide = &p.addComponent<UIElementAnimationController>();
            slide->setEnabled(false);
            slide->speed = 0.2f;
            popup = &p.addComponent<UIPopup>();
        }
        UIManager& manager = root->addComponent<UIManager>();
        root->setActive(true);
        return manager;
    }

    // One second of frames: every fade of the menu has landed by then.
    void settle() { play(30); }

    // Holds only in the finished state: flag, full alpha and raycasts must agree. Alpha is
    // compared exactly, so a fade has to land on 1 and not near it. The screen needs a
    // CanvasGroup, which addScreen() gives it.
    bool shown(const UIScreen* screen) const {
        const auto* group = screen->gameObject().getComponent<CanvasGroup>();
        return screen->isVisible() && group->alpha() == 1.0f && group->blocksRaycasts;
    }
    // This is not the negation of shown(): in the middle of a fade, at alpha 0.5, both return
    // false.
    bool hidden(const UIScreen* screen) const {
        const auto* group = screen->gameObject().getComponent<CanvasGroup>();
        return !screen->isVisible() && group->alpha() == 0.0f && !group->blocksRaycasts;
    }

    // The fixture does not own these objects; they live in the engine's world.
    GameObject* canvas = nullptr;
    GameObject* root = nullptr;
    UIScreen* mainMenu = nullptr;
    UIScreen* weapons = nullptr;
    UIScreen* levels = nullptr;
    FadeInOut* fade = nullptr;
    UIPopup* popup = nullptr;
    UIElementAnimationController* slide = nullptr;
    Button* button1 = nullptr;
    Button* button2 = nullptr;
};

}  // namespace aegis::game::testing
