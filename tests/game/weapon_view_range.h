#pragma once
// The firing range with the gun drawn: the render components registered, prefabs read from the
// shipped content, and a player whose eyes carry a "WeaponView" on the weapon layer with a
// WeaponViewModel, as the mission's player has.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/json_file.h"
#include "engine/data/json_prefab.h"
#include "engine/render/register_render_components.h"
#include "game/player/weapon_view_model.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {

inline constexpr int WeaponLayer = 10;

class WeaponViewRange : public PlayerRange {
protected:
    WeaponViewRange() {
        registerRenderComponents(types, assets);
        assets.setLoader<Prefab>(
            [this](const std::string& name, AssetRegistry& registry) -> Result<std::shared_ptr<Prefab>> {
                const auto file = registry.contentRoot() / "prefabs" / (name + ".json");
                auto document = readJsonFile(file);
                if (!document) return Error{document.error()};
                auto prefab =
                    std::make_shared<JsonPrefab>(name, std::move(document).value(), file.string(), types, registry);
                if (const Status& built = prefab->loadStatus(); !built) return Error{built.error()};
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
