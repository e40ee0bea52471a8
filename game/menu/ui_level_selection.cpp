/*
 * Builds the level buttons from the campaign, marks which are open and stores the player's choice.
 * start must build before it refreshes, since openlevelsButton walks ref_levels and isUnlocked
 * refuses indexes beyond levels. A choice goes through selectBtn, which stores the index and
 * enables Next; OnNext then moves to the loading screen and starts it.
 */
#include "game/menu/ui_level_selection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/menu/grid_placement.h"
#include "game/menu/level_btn_controller.h"
#include "game/menu/ui_manager.h"
#include "game/mission/mission_progress.h"
#include "game/state/game_configuration.h"
#include "game/state/ui_loading.h"

namespace aegis::game {
namespace {

constexpr std::string_view openLevelsKey = StoredKeys::totalLevelClearKey;

// The stored flags count levels from 1, so index 0 gives the key of level 1.
std::string unlockKey(int index) { return StoredKeys::levelUnlockedKey(index + 1); }

}  // namespace

void UILevelSelection::awake() {
    if (btn_Next) btn_Next->onClick.addListener([this] { OnNext(); });
}

void UILevelSelection::start() {
    buildLevelButtons();
    openlevelsButton();
}

// One button per campaign level, copied from the hidden template. Each copy is set up while still
// hidden, so its components wake knowing their level.
void UILevelSelection::buildLevelButtons() {
    if (!campaign || !item_Level) {
        Log::line("UILevelSelection: no campaign or no level button template; no levels to choose");
        return;
    }
    // Without a showcase panel the copies go beside the template, under its own parent.
    GameObject* parent = pnl_LevelShowCase ? pnl_LevelShowCase.get() : item_Level->gameObject().parent();
    // Must come before the copying, so that the copies start hidden.
    item_Level->gameObject().setActive(false);
    for (std::size_t i = 0; i < campaign->levels.size(); ++i) {
        GameObject* copy = world().instantiate(item_Level->gameObject(), parent);
        if (!copy) continue;
        const int index = static_cast<int>(i);
        copy->setName("Level" + std::to_string(index + 1));
        placeInGrid(*copy, item_Level->gameObject(), index, columns, itemSpacing);
        // Here levels count from 1, while lvl_Index counts from 0: the first copy gets levelNumber
        // 1, the name "Level1" and lvl_Index 0.
        for (auto* progress : copy->getComponentsInChildren<LevelBtnController>(true))
            progress->levelNumber = index + 1;
        auto* entry = copy->getComponent<ItemGameLevel>();
        LevelItem item;
        item.lvl_name = unlockKey(index);
        item.levelgameobject = copy;
        item.levelselectedGlow = entry && entry->img_Selected ? &entry->img_Selected->gameObject() : nullptr;
        item.lvl_Image = unlocked_sprt;
        item.lvl_Index = index;
        item.level_no = std::to_string(index + 1);
        // Kept even when the copy has no ItemGameLevel, so levelCount() still includes it;
        // ref_levels holds just the copies that have one.
        levels.push_back(item);
        if (entry) {
            entry->InitLevel(item, *this, campaign->levels[i].title);
            ref_levels.push_back(entry);
        }
        copy->setActive(true);
    }
}

bool UILevelSelection::isUnlocked(int index) const {
    if (index < 0 || index >= levelCount()) return false;
    // The stored count opens levels from the front: a count of 3 opens indexes 0, 1 and 2. Index 3
    // then needs its own flag to be 1.
    return index < GameConfiguration::GetIntegerGameKeyValue(openLevelsKey) ||
           GameConfiguration::GetIntegerGameKeyValue(levels[static_cast<std::size_t>(index)].lvl_name) == 1;
}

void UILevelSelection::openlevelsButton() {
    Log::line("UILevelSelection: ", GameConfiguration::GetIntegerGameKeyValue(openLevelsKey), " level(s) open of ",
              levelCount());
    // A refresh clears the choice on screen: Next stays off and the highlights are removed until
    // selectBtn accepts a level.
    if (btn_Next) btn_Next->setInteractable(false);
    if (campaignCompleteText) campaignCompleteText->setActive(isCampaignComplete(levelCount()));
    for (const auto& entry : ref_levels) {
        if (!entry) continue;
        const bool open = isUnlocked(entry->level.lvl_Index);
        entry->SetUnlocked(open);
        entry->SetImageSelected(false);
        if (entry->img_Icon) entry->img_Icon->sprite = open ? unlocked_sprt : locked_sprt;
    }
}

void UILevelSelection::selectBtn(int val) {
    if (!isUnlocked(val)) {
        Log::line("UILevelSelection: level index ", val, " is not open (", levelCount(), " levels)");
        return;
    }
    for (const auto& entry : ref_levels)
        if (entry) entry->SetImageSelected(entry->level.lvl_Index == val);
    // The 0-based index is stored, so the third level is saved as 2.
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel, val);
    Log::line("UILevelSelection: SelectedLevel = ", val);
    if (btn_Next) btn_Next->setInteractable(true);
}

void UILevelSelection::InitLevelItem(ItemGameLevel& lv) { selectBtn(lv.level.lvl_Index); }

void UILevelSelection::OnNext() {
    GameConfiguration::PlayButtonSound();
    if (UIManager* ui = UIManager::Instance()) ui->GoToScreen(UIScreenType::Loading);
    if (auto* loading = world().findObjectOfType<UILoading>(true)) loading->Init();
}

}  // namespace aegis::game
