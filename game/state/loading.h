#pragma once
// A loading bar: follows one asynchronous scene load and removes its own object when the load is over.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"

namespace aegis::game {

class Loading : public Component {
public:
    Ref<Image> bar;

    // Starts an asynchronous load of the scene of that name, or of that build index.
    void levelName(const std::string& sceneName);
    void levelName(int levelNo);

    void update() override;

private:
    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace aegis::game
