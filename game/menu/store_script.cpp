/*
 * Runs the free-cash panel from the stored counts of watched videos. A pack button offers a video;
 * its reward callback leads to getReward, which counts the video in the settings store, refreshes
 * that pack's label and, if the pack has paid out, announces the cash and swaps the panel for the
 * popup. Label and object references may be empty and are then skipped.
 */
#include "game/menu/store_script.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/ads/ads_manager.h"
#include "game/ads/reward_callback.h"
#include "game/menu/free_cash_packs.h"
#include "game/menu/ui_manager.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

void show(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void storeScript::start() {
    show(TextNoVideo, false);
    showCounts();
}

void storeScript::showCount(int pack, int count) {
    const Ref<Text>* labels[] = {&pack1Text, &pack2Text, &pack3Text};
    // Pack numbers start at 1: pack 3 uses labels[2], and 0 or 4 is refused before the array is
    // indexed.
    if (pack < 1 || pack > 3) return;
    if (const Ref<Text>& label = *labels[pack - 1]) label->text = std::to_string(count);
}

void storeScript::showCounts() {
    const auto* store = engine().service<SettingsStore>();
    if (!store) return;
    for (const FreeCashPack& pack : freeCashPacks) showCount(pack.number, watchedVideos(*store, pack));
}

void storeScript::cashPackBtn(int num) {
    GameConfiguration::PlayButtonSound();
    // A button bound to no pack would show a video that pays nothing.
    if (!freeCashPack(num)) {
        Log::line("storeScript: there is no free-cash pack ", num);
        return;
    }
    // True ends the press here; the callback carries the pack number to getReward. False falls
    // through to the notice.
    if (AdsManager::OfferRewardedVideo(
            RewardCallback(*this, "free cash pack " + std::to_string(num), [this, num] { getReward(num); })))
        return;
    show(TextNoVideo, true);
    cancelInvoke(&storeScript::removeText);  // a second press keeps the notice its full time
    invoke(&storeScript::removeText, noVideoSeconds);
}

void storeScript::removeText() { show(TextNoVideo, false); }

void storeScript::getReward(int val) {
    const FreeCashPack* pack = freeCashPack(val);
    auto* store = engine().service<SettingsStore>();
    if (!pack || !store) return;
    const VideoCounted counted = countWatchedVideo(*store, *pack);
    // The label is updated before the paid test because a video short of a payout still counts,
    // such as the first of pack 1's two.
    showCount(val, counted.count);
    if (!counted.paid) return;
    if (txt_CashReceived) txt_CashReceived->text = "+ " + std::to_string(pack->payout) + " Cash";
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateValues();
        show(ui->Cashpopup, true);
        show(ui->cashstore, false);
    }
}

void storeScript::openFreeCash() {
    GameConfiguration::PlayButtonSound();
    showCounts();
    if (UIManager* ui = UIManager::Instance()) show(ui->cashstore, true);
}

void storeScript::closeFreeCash() {
    if (UIManager* ui = UIManager::Instance()) show(ui->cashstore, false);
    // Hides the notice too, so it is not still showing when the panel is reopened.
    removeText();
}

void storeScript::closeCashPopup() {
    GameConfiguration::PlayButtonSound();
    if (UIManager* ui = UIManager::Instance()) show(ui->Cashpopup, false);
}

}  // namespace aegis::game
