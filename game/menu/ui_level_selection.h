#pragma once
// The level-selection screen: one button per mission of the campaign, opened in order from the
// stored progress, the chosen level stored as "SelectedLevel" (0-based: the index into the
// mission's level list) and the Next button leading to the loading screen.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/menu/campaign_record.h"
#include "game/menu/item_game_level.h"
#include "game/menu/level_item.h"

namespace aegis::game {

class UILevelSelection : public Component {
public:
    std::shared_ptr<const CampaignRecord> campaign;
    Ref<ItemGameLevel> item_Level;      // the button template, kept hidden
    Ref<GameObject> pnl_LevelShowCase;  // where the buttons are made
    Ref<Button> btn_Next;
    Ref<GameObject> campaignCompleteText;  // shown once every mission of the campaign is cleared
    std::shared_ptr<const Sprite> locked_sprt, unlocked_sprt;
    int columns = 5;  // buttons to a row
    glm::vec2 itemSpacing{230.0f, 150.0f};

    std::vector<LevelItem> levels;
    std::vector<Ref<ItemGameLevel>> ref_levels;

    void selectBtn(int val);
    void openlevelsButton();
    void InitLevelItem(ItemGameLevel& lv);
    void OnNext();

    // Whether the level at that index can be played: within the stored count of open levels, or
    // unlocked by its own flag.
    bool isUnlocked(int index) const;
    int levelCount() const { return static_cast<int>(levels.size()); }

    void awake() override;
    void start() override;

private:
    void buildLevelButtons();
};

}  // namespace aegis::game
