/*
 * Builds a snapshot of the game from the world's objects, read afresh by look(). The HUD's figures
 * are parsed from the text its labels display, so a hidden label gives no figure. Radar markers
 * become enemies, objectives or hostages according to their sprite's name, while breakable pipes
 * are found by type. The player's eyes are set before either, because distances and ray tests
 * start there. Contacts hold plain pointers to world objects, so a snapshot is of use only while
 * those objects live.
 */
#include "app/autoplay/sight.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/press_check.h"
#include "engine/ui/text.h"
#include "game/hud/radar/map_marker.h"
#include "game/mission/breakable_pipe.h"
#include "game/player/player_camera.h"
#include "game/player/player_layers.h"
#include "game/player/player_movement.h"

namespace aegis::autoplay {
namespace {

constexpr const char* hud = "/Mission/HUD";

// Reads a number from the very start and ignores what follows it, so "12/90" gives 12. A leading
// space, an empty text or a number too large for int gives none.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

const GameObject* shown(Engine& engine, const std::string& path) {
    const GameObject* object = engine.world().findByPath(path);
    return object && object->activeInHierarchy() ? object : nullptr;
}

// None means the figure cannot be read now, because the object is missing, hidden or has no Text;
// it does not mean zero.
std::optional<std::string> label(Engine& engine, const std::string& path) {
    const GameObject* object = shown(engine, path);
    const Text* text = object ? object->getComponent<Text>() : nullptr;
    if (!text) return std::nullopt;
    return text->text;
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first exact
// match wins. The root's own name is not tested.
const GameObject* descendantNamed(const GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (const GameObject* found = descendantNamed(*child, name)) return found;
    }
    return nullptr;
}

// Whether the first solid thing on the way from the eyes to `point` is `target` (or a part of it).
bool inLineOfSight(const PhysicsWorld* physics, const glm::vec3& eyes, const glm::vec3& point,
                   const GameObject& target) {
    if (!physics) return false;
    const glm::vec3 to = point - eyes;
    const float distance = glm::length(to);
    // Guards the division below, which has no direction to give when the point is at the eyes.
    if (distance < 0.01f) return true;
    // The ray runs half a metre past the point, so a collider whose surface lies slightly behind
    // it is still hit. A ray that hits nothing counts as not seen.
    const auto hit = physics->raycast(eyes, to / distance, distance + 0.5f, game::PlayerShotMask);
    return hit && hit->gameObject && (hit->gameObject == &target || hit->gameObject->isChildOf(target));
}

// A figure's chest and head, found by the names of its body parts; a figure without them is aimed
// at by height.
Contact contactFor(GameObject& object, const glm::vec3& eyes, const PhysicsWorld* physics) {
    Contact contact;
    contact.object = &object;
    contact.position = object.position();
    const GameObject* spine = descendantNamed(object, "Spine");
    const GameObject* head = descendantNamed(object, "Head");
    // The fallbacks stack: with neither part found, the chest is 1.2 above the object's position
    // and the head 0.45 above that, at 1.65.
    contact.aimPoint = spine ? spine->position() : object.position() + glm::vec3(0.0f, 1.2f, 0.0f);
    contact.headPoint = head ? head->position() : contact.aimPoint + glm::vec3(0.0f, 0.45f, 0.0f);
    contact.distance = glm::distance(eyes, contact.aimPoint);
    // Only the chest is tested, so a figure showing just its head above cover does not count as
    // visible.
    contact.visible = inLineOfSight(physics, eyes, contact.aimPoint, object);
    return contact;
}

}  // namespace

std::optional<int> leadingNumber(const std::string& text) { return parseInt(text); }

std::optional<int> numberAfterSlash(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    // A slash at the very end leaves an empty view, which parseInt turns into none.
    return parseInt(std::string_view(text).substr(slash + 1));
}

GameObject* pressableWidget(Engine& engine, const std::string& path) {
    GameObject* widget = engine.world().findByPath(path);
    const EventSystem* events = engine.service<EventSystem>();
    if (!widget || !events || !widget->activeInHierarchy()) return nullptr;
    return checkPress(*widget, *events).verdict == PressCheck::Verdict::Pressable ? widget : nullptr;
}

Sight look(Engine& engine) {
    Sight sight;
    sight.scene = engine.scenes().activeSceneName();
    const World& world = engine.world();
    const PhysicsWorld* physics = engine.service<PhysicsWorld>();

    GameObject* player = world.findWithTag(game::PlayerTag);
    const auto* movement = player ? player->getComponent<game::PlayerMovement>() : nullptr;
    const auto* camera = player ? player->getComponentInChildren<game::PlayerCamera>() : nullptr;
    if (movement && camera) {
        sight.hasPlayer = true;
        sight.feet = player->position();
        sight.view.eyes = camera->gameObject().position();
        // With the height dropped and the length restored to 1, the body's directions stay level
        // even if the body tilts.
        sight.view.bodyForward = glm::normalize(glm::vec3(player->forward().x, 0.0f, player->forward().z));
        sight.view.bodyRight = glm::normalize(glm::vec3(player->right().x, 0.0f, player->right().z));
        sight.view.lookForward = camera->aimDirection();  // the look, not the recoil-shaken view
        sight.autoWalking = movement->isMovingToPoint();
    }

    const std::string root = hud;
    sight.briefingShown = shown(engine, root + "/Briefing") != nullptr;
    sight.hudShown = shown(engine, root + "/Hud") != nullptr;
    sight.timerShown = shown(engine, root + "/Timer") != nullptr;
    sight.missionComplete = shown(engine, root + "/MissionComplete/Buttons") != nullptr;
    sight.gameOver = shown(engine, root + "/GameOver") != nullptr;
    // True as soon as the complete screen appears, while missionComplete waits for its buttons.
    sight.endScreenShown = sight.gameOver || shown(engine, root + "/MissionComplete") != nullptr;
    // With the HUD hidden the figures keep their defaults: none for the optional ones, 0 grenades,
    // no bomb button.
    if (sight.hudShown) {
        if (auto hp = label(engine, root + "/Hud/HP/HPText")) sight.health = leadingNumber(*hp);
        if (auto ammo = label(engine, root + "/Hud/Ammo/AmmoText")) {
            sight.magazine = leadingNumber(*ammo);
            sight.reserve = numberAfterSlash(*ammo);
        }
        if (auto count = label(engine, root + "/Hud/Enemies/EnemyCount")) sight.enemiesLeft = leadingNumber(*count);
        if (auto grenades = label(engine, root + "/Hud/GrenadeBtn/GrenadeCount"))
            sight.grenades = leadingNumber(*grenades).value_or(0);
        sight.bombButtonShown = shown(engine, root + "/Hud/BombBtn") != nullptr;
        sight.bombButtonPressable = sight.bombButtonShown && pressableWidget(engine, root + "/Hud/BombBtn");
    }

    for (game::MapMarker* marker : world.findObjectsOfType<game::MapMarker>()) {
        // A dot the radar shows now: one out of its range, or not yet in play, is not known.
        if (!marker->isActive || !marker->markerSprite || !marker->isVisible()) continue;
        GameObject& object = marker->gameObject();
        const std::string& kind = marker->markerSprite->name();
        // Enemies are kept even when out of sight, with `visible` false; a marker with any other
        // sprite name is skipped.
        if (kind == "marker_enemy")
            sight.enemies.push_back(contactFor(object, sight.view.eyes, physics));
        else if (kind == "marker_objective")
            sight.objectives.push_back(object.position());
        else if (kind == "marker_hostage")
            sight.hostages.push_back(object.position());
    }
    for (game::BreakablePipe* pipe : world.findObjectsOfType<game::BreakablePipe>()) {
        GameObject& object = pipe->gameObject();
        Contact contact;
        contact.object = &object;
        contact.position = contact.aimPoint = contact.headPoint = object.position();
        contact.distance = glm::distance(sight.view.eyes, contact.aimPoint);
        contact.visible = inLineOfSight(physics, sight.view.eyes, contact.aimPoint, object);
        // Pipes are found without a radar dot, so one out of sight is left out altogether, unlike
        // an enemy.
        if (contact.visible) sight.pipes.push_back(contact);
    }
    return sight;
}

}  // namespace aegis::autoplay
