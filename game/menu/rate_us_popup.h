#pragma once
// The stand-alone rating reminder: its own panel, which lives from the first scene that holds it to
// the end of the game (a copy in a later scene removes itself). It shares "isPlayedOnce" and
// "isRated" with the main menu's reminder, and takes turns with it and the privacy notice.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/text.h"
#include "game/state/stored_keys.h"

namespace aegis::game {

class RateUS_Popup : public Component {
public:
    static constexpr std::string_view isRated = StoredKeys::isRatedKey;
    static constexpr std::string_view isPlayedOnce = StoredKeys::isPlayedOnceKey;
    // The one that lives on; empty until the first is created (and again once it is gone).
    static inline Ref<RateUS_Popup> instance;

    int displayPopupAfter = 3;
    Ref<GameObject> popUp;
    int rateUScount = 0;
    Ref<Text> textObject;

    void CheckRateUS();
    void SetGameAsRated();
    void btnRateClick();
    void btnNoClick();

    bool panelShown() const;

    void awake() override;
    void start() override;

private:
    void Defaultpopup();
    void showPanel();
    bool playedBefore_ = false;  // read when created (see rating_reminders.h)
};

}  // namespace aegis::game
