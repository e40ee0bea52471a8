#pragma once
// The menu's loading screen: asks for an interstitial, then loads the gameplay scene with its
// progress on `img_Loading`.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"

namespace aegis::game {

class UILoading : public Component {
public:
    Ref<Image> img_Loading;

    // Shown by the level selection's next button; the load starts 2 s later.
    void Init();
    void LoadScene();

    void update() override;

private:
    bool loadRunning() const { return operation_ && !operation_->isDone(); }

    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace aegis::game
