/*
 * Showing the map picks a level and, if it differs from the last one drawn, rebuilds the plan.
 * Drawing turns each mesh piece into a world-space box, sorts the boxes by height class and
 * gathers their common area. That area goes into the MapCanvas before any rectangle is placed,
 * because the canvas converts world points to map points with it.
 */
#include "game/hud/radar/level_map_plan.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/packages/minimap/map_canvas.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/mission/game_controller.h"

namespace aegis::game {
namespace {

constexpr float floorTop = 0.05f;       // a piece no higher than this is floor
constexpr float lowCoverTop = 2.0f;     // up to this it is cover a player sees over from the map
constexpr float overheadBottom = 2.5f;  // a piece starting above this is overhead

// An axis-aligned box that starts inside out, so the first point added becomes both its minimum
// and its maximum.
struct Footprint {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    void add(const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// The world box that holds a piece's shape; false for shapes drawn from a vertex list.
bool footprintOf(const MeshRenderer& piece, Footprint& out) {
    glm::vec3 low, high;
    // Round shapes take their width from x alone, so z is ignored for cylinders, capsules and
    // spheres.
    const glm::vec3 s = piece.size;
    switch (piece.shape) {
    case MeshShape::Box:
        low = -s / 2.0f;
        high = s / 2.0f;
        break;
    case MeshShape::Ramp:
        low = {-s.x / 2.0f, 0.0f, -s.z / 2.0f};
        high = {s.x / 2.0f, s.y, s.z / 2.0f};
        break;
    case MeshShape::Cylinder:
    case MeshShape::Capsule:
        low = {-s.x / 2.0f, -s.y / 2.0f, -s.x / 2.0f};
        high = {s.x / 2.0f, s.y / 2.0f, s.x / 2.0f};
        break;
    case MeshShape::Sphere:
        low = glm::vec3(-s.x / 2.0f);
        high = glm::vec3(s.x / 2.0f);
        break;
    case MeshShape::Plane:
        low = {-s.x / 2.0f, 0.0f, -s.z / 2.0f};
        high = {s.x / 2.0f, 0.0f, s.z / 2.0f};
        break;
    default: return false;
    }
    // A turned piece no longer lines up with the world axes, so all eight corners are transformed
    // and enclosed. A 4 by 4 box turned 45 degrees about the vertical therefore covers about 5.7
    // by 5.7.
    const glm::mat4 toWorld = piece.gameObject().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of the index choose low or high for x, y and z: corner 5 takes high
        // x, low y and high z.
        const glm::vec3 local((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                              (corner & 4) ? high.z : low.z);
        // The centre offset is added in local space, so it turns and scales with the object.
        out.add(glm::vec3(toWorld * glm::vec4(local + piece.center, 1.0f)));
    }
    return true;
}

}  // namespace

void LevelMapPlan::onEnable() {
    GameObject* shown = level.get();
    if (!shown)
        if (const GameController* game = GameController::instance())
            if (const LevelController* controller = game->level.get()) shown = &controller->gameObject();
    // A level already drawn is skipped, so changes to its geometry do not show until another level
    // has been drawn in between.
    if (shown && shown != drawnFor_.get()) draw(*shown);
}

void LevelMapPlan::draw(GameObject& shownLevel) {
    // Recorded before the checks below, so a level that cannot be drawn is logged once and not
    // each time the map is shown.
    drawnFor_ = &shownLevel;
    MapCanvas* map = gameObject().getComponent<MapCanvas>();
    if (!map) {
        Log::line("The level map '", gameObject().name(), "' has no MapCanvas to draw the plan on");
        return;
    }
    if (!plan) {
        GameObject& own = world().createObject("Plan", &gameObject());
        auto& planRect = own.addComponent<RectTransform>();
        // Anchors at opposite corners with no extra size make the plan cover the map's rectangle
        // at any size.
        planRect.anchorMin = {0.0f, 0.0f};
        planRect.anchorMax = {1.0f, 1.0f};
        planRect.sizeDelta = {0.0f, 0.0f};
        plan = &own;
    }
    GameObject& pieceParent = *plan;
    for (const auto& old : pieceParent.children()) world().destroy(*old);
    const GameObject* geometry = shownLevel.findChild(geometryName);
    if (!geometry) {
        Log::line("The level '", shownLevel.name(), "' has no '", geometryName, "' to draw on its map");
        return;
    }
    struct Piece {
        Footprint box;
        int kind;  // 0 floor, 1 low cover, 2 wall: the order they are drawn in
    };
    std::vector<Piece> pieces;
    Footprint area;
    for (const MeshRenderer* renderer : geometry->getComponentsInChildren<MeshRenderer>()) {
        Piece piece;
        // Skipped pieces do not widen the area either, so a wide roof cannot shrink the rest of
        // the plan.
        if (!footprintOf(*renderer, piece.box) || piece.box.min.y > overheadBottom) continue;
        // Heights are world heights, not measured from the piece's own base: a top at 0 is floor,
        // at 1.2 low cover and at 3 a wall.
        piece.kind = piece.box.max.y <= floorTop ? 0 : (piece.box.max.y <= lowCoverTop ? 1 : 2);
        area.add(piece.box.min);
        area.add(piece.box.max);
        pieces.push_back(piece);
    }
    if (pieces.empty()) return;
    // Later pieces are drawn over earlier ones, so walls stay visible on the floor they stand on.
    // The stable sort keeps the hierarchy order within a kind.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.kind < b.kind; });

    // The area, widened on one axis to the map's own proportions so the plan is not stretched.
    glm::vec2 low(area.min.x - margin, area.min.z - margin), high(area.max.x + margin, area.max.z + margin);
    const RectTransform* rect = gameObject().getComponent<RectTransform>();
    const glm::vec2 size = rect ? rect->size() : glm::vec2(1.0f);
    if (size.x > 0.0f && size.y > 0.0f) {
        const glm::vec2 extent = high - low;
        const float aspect = size.x / size.y;
        // Only the axis that is too short grows, so nothing is cut off. For a square map, an area
        // of 40 by 20 becomes 40 by 40, with 10 added on either side in z.
        const glm::vec2 fitted = extent.x / extent.y < aspect ? glm::vec2(extent.y * aspect, extent.y)
                                                              : glm::vec2(extent.x, extent.x / aspect);
        const glm::vec2 centre = (low + high) / 2.0f;
        low = centre - fitted / 2.0f;
        high = centre + fitted / 2.0f;
    }
    // North (-Z) up: the bottom-left corner lies over the largest z.
    map->areaMin = {low.x, high.y};
    map->areaMax = {high.x, low.y};

    const std::array<glm::vec4, 3> colours{floorColor, lowColor, wallColor};
    for (const Piece& piece : pieces) {
        GameObject& shape = world().createObject("Piece", &pieceParent);
        auto& placed = shape.addComponent<RectTransform>();
        // The map's vertical axis runs against z, so the box's minimum lands above its maximum.
        // Taking the smaller and larger of the two points puts the anchors back in order.
        const glm::vec2 a = map->toMapPoint(piece.box.min), b = map->toMapPoint(piece.box.max);
        placed.anchorMin = glm::min(a, b);
        placed.anchorMax = glm::max(a, b);
        placed.sizeDelta = {0.0f, 0.0f};
        auto& image = shape.addComponent<Image>();
        image.color = colours[static_cast<std::size_t>(piece.kind)];
        // The pieces are only a backdrop and must not catch pointer input.
        image.raycastTarget = false;
    }
}

}  // namespace aegis::game
