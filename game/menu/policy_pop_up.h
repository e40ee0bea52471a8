#pragma once
// The privacy notice: due on the 1st, 5th, 9th... time its object becomes active in a run of the
// game (the count is shared by every notice and not stored), until the player accepts it. On a due
// occasion a copy of the notice template is shown under `popUpParent` (the scene's first interface
// root when none is set), a banner that leaves the menu usable; its accept button stores
// "PolicyAgreed", after which it never comes again.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class PolicyPopUp : public Component {
public:
    Ref<GameObject> popUp;  // the notice template, kept hidden in the scene
    Ref<GameObject> popUpParent;
    static inline int PopUpEnablingCounter = 0;
    int DelayNextToShow = 3;

    // The notice's accept button: stored at once, and the notice goes.
    void Agree();
    // The notice's close button: it goes for now and comes back on the next due occasion.
    void Close();
    bool noticeShown() const { return static_cast<bool>(shown_); }

    void onEnable() override;

private:
    void showNotice();
    Ref<GameObject> shown_;
};

}  // namespace aegis::game
