#pragma once
// The firing range with the gun drawn: the render components registered, prefabs read from the
// shipped content, and a player whose eyes carry a "WeaponView" on the weapon layer with a
// WeaponViewModel, as the mission's player has.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/scene_loader.h"
#include "engine/render/register_render_components.h"
#include "game/player/weapon_view_model.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {

inline constexpr int WeaponLayer = 10;

class WeaponViewRange : public PlayerRange {
protected:
    WeaponViewRange() {
        registerRenderComponents(types, assets);
        assets.setLoader<Prefab>([this](const std::string& name, AssetRegistry& registry, std::string& error) {
            const auto file = registry.contentRoot() / "prefabs" / (name + ".json");
            auto document = readJsonFile(file, error);
            if (!document) return std::shared_ptr<JsonPrefab>();
            auto prefab = std::make_shared<JsonPrefab>(name, std::move(*document), file.string(), types, registry);
            if (!prefab->loadError().empty()) {
                error = prefab->loadError();
                return std::shared_ptr<JsonPrefab>();
            }
            return prefab;
        });
    }

    struct ViewRig : PlayerRig {
        WeaponViewModel* view = nullptr;
        GameObject* viewObject = nullptr;
    };

    ViewRig viewPlayer(std::vector<std::string> weaponList) {
        ViewRig rig;
        static_cast<PlayerRig&>(rig) = player(std::move(weaponList));
        GameObject& view = engine.world().createObject("WeaponView", &rig.camera->gameObject());
        view.setLayer(WeaponLayer);
        view.setLocalPosition(restPlace);
        rig.view = &view.addComponent<WeaponViewModel>();
        rig.viewObject = &view;
        return rig;
    }

    const glm::vec3 restPlace{0.2f, -0.2f, -0.55f};
};

}  // namespace aegis::game::testing
