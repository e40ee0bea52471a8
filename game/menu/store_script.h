#pragma once
// The store's free-cash panel: three packs that pay 2000, 4000 and 10000 cash for 2, 3 and 5
// rewarded videos watched to the end, each label showing the videos watched so far. With no video
// ready a notice says so for 2 s. A payout shows the manager's cash-received notice (`Cashpopup`)
// and closes the panel (`cashstore`).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/text.h"

namespace aegis::game {

class storeScript : public Component {
public:
    Ref<Text> pack1Text, pack2Text, pack3Text;  // each pack's videos watched
    Ref<GameObject> TextNoVideo;                // the notice that no video is ready
    Ref<Text> txt_CashReceived;                 // on the cash-received notice: what was paid
    float noVideoSeconds = 2.0f;                // how long the notice stays

    // A pack's button (1, 2 or 3): its video when one is ready, else the notice.
    void cashPackBtn(int num);
    void removeText();
    // One video of pack `val` watched to its end.
    void getReward(int val);
    // The panel's own buttons: open and close it, and close the cash-received notice.
    void openFreeCash();
    void closeFreeCash();
    void closeCashPopup();

    void start() override;

private:
    void showCount(int pack, int count);
    void showCounts();
};

}  // namespace aegis::game
