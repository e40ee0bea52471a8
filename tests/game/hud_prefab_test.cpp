// The gameplay HUD prefab: it builds with the game's components, its HUD controller is wired to
// its panels, and the look area and controls sit where the touch controller expects them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/register_audio_components.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/asset_registry.h"
#include "engine/data/data_services.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_loader.h"
#include "engine/packages/joystick/register_joystick_components.h"
#include "engine/packages/minimap/register_minimap_components.h"
#include "engine/store/memory_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register_ui_components.h"
#include "engine/ui/text.h"
#include "game/hud/register_hud_components.h"
#include "game/hud/touch_look_area.h"
#include "game/hud/ui_controller.h"
#include "game/register_game_components.h"

namespace aegis::game {
namespace {

// Builds the HUD from content/prefabs/hud.json with the engine's and the game's component types
// registered, then checks what came out. The fixture leaves either the built tree or an error
// text, so each test starts by asserting the tree. Two tests hand the tree to the engine's world
// and look at the live controller and at what a press would hit. The third walks the tree without
// adopting it and compares each stored button and slider call with the type registry.
class HudPrefabTest : public ::testing::Test {
protected:
    HudPrefabTest() {
        Log::setEcho(false);
        Log::clear();
        engine.install<SettingsStore>(std::make_unique<MemoryStore>());
        // The source folder is fixed at compile time, so the test finds the content whatever
        // directory it is run from.
        const std::filesystem::path content = std::filesystem::path(AEGIS_SOURCE_DIR) / "content";
        // Has to come before the asset registry is fetched below, because that lookup expects the
        // service to be installed.
        TypeRegistry& types = installDataServices(engine, content);
        // All the types are registered before the prefab is built, since the loader is given this
        // registry to make components from.
        registerUiComponents(types);
        AssetRegistry& assets = *engine.service<AssetRegistry>();
        registerAudioComponents(types, assets);
        registerJoystickComponents(types);
        registerMinimapComponents(types);
        registerGameComponents(types, assets);
        registerHudComponents(types);
        installUi(engine);
        // A file that cannot be read becomes a failed PrefabTree, so read errors and build errors
        // reach the tests through the same buildError.
        const auto document = readJsonFile(content / "prefabs" / "hud.json");
        PrefabTree built = document ? SceneLoader(types, assets).buildPrefab(*document, "prefabs/hud.json")
                                    : PrefabTree(Error{document.error()});
        buildError = built.error();
        // Moves the tree out of the result, which is why the error text is taken first. On failure
        // tree stays null.
        if (built) tree = std::move(built).value();
    }

    Engine engine;
    // Declared after the engine, so a tree that was never adopted is destroyed before the engine
    // is.
    std::unique_ptr<GameObject> tree;
    std::string buildError;
};

TEST_F(HudPrefabTest, ItBuildsWithEveryPanelWired) {
    ASSERT_TRUE(tree) << buildError;
    // The world takes ownership and tree is null from here on, so the HUD is reached only through
    // this reference.
    GameObject& hud = engine.world().adopt(std::move(tree));
    UIController* ui = hud.getComponent<UIController>();
    ASSERT_NE(ui, nullptr);
    // The static reference must name the controller of the HUD that was just adopted.
    EXPECT_EQ(UIController::instanse.get(), ui);
    // The list holds pointers to the controller's own Ref members, so each one is tested in place
    // for having a target.
    for (const Ref<GameObject>* panel : {&ui->hudParent,
                                         &ui->levelStartParent,
                                         &ui->startMissionBtn,
                                         &ui->missionCompleteParent,
                                         &ui->hpParent,
                                         &ui->gameOverParent,
                                         &ui->hintMenuParent,
                                         &ui->hintBtnObj,
                                         &ui->hintDeatilObj,
                                         &ui->levelClearHeading,
                                         &ui->enemiesKilledRow,
                                         &ui->headShotsRow,
                                         &ui->healtBonusRow,
                                         &ui->buttonParent,
                                         &ui->totalRewardParent,
                                         &ui->centerLine,
                                         &ui->hostageLevelCompleteParent,
                                         &ui->loadingScreen,
                                         &ui->timerObj,
                                         &ui->flashbangBtn,
                                         &ui->grenadeBtn,
                                         &ui->flashBangInstructionPopup,
                                         &ui->headShotEffect,
                                         &ui->bombBtn,
                                         &ui->plantBombCompletedParent,
                                         &ui->pauseMenuParent,
                                         &ui->fireButton,
                                         &ui->rewardedgrenade})
        EXPECT_TRUE(*panel);
    EXPECT_TRUE(ui->btnClick && ui->counterSound) << "the click and the counting tick";
    EXPECT_TRUE(ui->sensitivityslider && ui->soundsImg && ui->soundsOn && ui->soundsOff);
    EXPECT_TRUE(ui->autoAimBtn && ui->autoShoot && ui->notAutoShoot && ui->doubleRewardBtn);

    // A fresh mission: only the look area is up until the briefing comes in.
    for (const Ref<GameObject>* panel : {&ui->hudParent, &ui->levelStartParent, &ui->pauseMenuParent,
                                         &ui->missionCompleteParent, &ui->gameOverParent, &ui->loadingScreen})
        EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name();
}

// Panels start hidden, so their buttons have not checked their calls yet: check them all here.
TEST_F(HudPrefabTest, EveryButtonCallReachesARealOperation) {
    ASSERT_TRUE(tree) << buildError;
    const TypeRegistry& types = *engine.service<TypeRegistry>();
    int checked = 0;
    // eventValues is how many values the event itself passes along. The lambda returns nothing, as
    // the ASSERT macros require, and a failed one leaves only this lambda, so the remaining
    // controls are still checked.
    const auto check = [&](const GameObject& owner, const std::vector<PersistentCall>& calls, std::size_t eventValues) {
        for (const PersistentCall& call : calls) {
            ++checked;
            const ComponentTypeInfo* type = types.find(call.component);
            ASSERT_NE(type, nullptr) << owner.path() << ": " << call.component;
            const OperationInfo* op = type->operation(call.operation);
            ASSERT_NE(op, nullptr) << owner.path() << ": " << call.component << "." << call.operation;
            // A call may store all the arguments of its operation, or leave the event's value to
            // be filled in. A slider call with no stored arguments fits an operation taking 0 or
            // 1, while for buttons the two conditions are the same.
            EXPECT_TRUE(op->arity == call.args.size() || op->arity == call.args.size() + eventValues)
                << owner.path() << ": " << call.operation;
            // Must hold before the next check, which follows the target to look for the component
            // on it.
            ASSERT_TRUE(call.target) << owner.path();
            EXPECT_NE(types.componentOn(*call.target, call.component), nullptr)
                << owner.path() << ": " << call.operation;
        }
    };
    // The argument asks for inactive children as well. Without it the buttons on hidden panels
    // would be skipped.
    for (const Button* b : tree->getComponentsInChildren<Button>(true)) {
        check(b->gameObject(), b->onClick.calls, 0);
        check(b->gameObject(), b->onPressDown.calls, 0);
        check(b->gameObject(), b->onPressUp.calls, 0);
    }
    // A slider passes its new value with the event, hence the 1.
    for (const Slider* s : tree->getComponentsInChildren<Slider>(true))
        check(s->gameObject(), s->onValueChanged.calls, 1);
    // Without a lower bound, a prefab with no stored calls would pass, because the loops would
    // have nothing to check.
    EXPECT_GT(checked, 20) << "the HUD's controls are wired";
}

TEST_F(HudPrefabTest, TheLookAreaCoversTheRightAndTheControlsSitOnIt) {
    ASSERT_TRUE(tree) << buildError;
    GameObject& hud = engine.world().adopt(std::move(tree));
    UIController* ui = hud.getComponent<UIController>();
    // The HUD panel starts hidden, so it has to be shown, and a frame run, before the raycasts can
    // meet its controls.
    ui->showHud();
    engine.frame(1.0f / 30.0f);
    const EventSystem& events = *engine.service<EventSystem>();

    const auto hit = [&](glm::vec2 at) { return events.raycast(at).object; };
    GameObject* right = hit({900.0f, 450.0f});
    ASSERT_NE(right, nullptr);
    // The raycast may return a child of the look area, so the parents are searched too.
    EXPECT_NE(right->getComponentInParent<TouchLookArea>(), nullptr) << right->path();
    EXPECT_EQ(hit({300.0f, 500.0f}), nullptr) << "the open left of the screen takes no press";

    // The point comes from the button's own rectangle, so the check follows the button if the
    // prefab moves it. The hit must be something outside the look area, which shows that the
    // button lies in front of it there.
    GameObject* fire = hit(ui->fireButton->getComponent<RectTransform>()->screenRect()->center());
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getComponentInParent<TouchLookArea>(), nullptr) << "the fire button is a control";
}

}  // namespace
}  // namespace aegis::game
