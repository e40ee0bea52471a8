/*
 * Tells the type registry which menu components exist and under which text names their fields and
 * operations are reached. registerMenuComponents calls one function per group of components and
 * then sets the loader for campaign records. A component's entry is one chain that starts at add
 * and pairs strings with member pointers. Two codecs ahead of those functions translate publisher
 * accounts and button-to-screen pairs between JSON and C++ values.
 */
#include "game/menu/register_menu_components.h"

#include "engine/data/named_enum_codec.h"
#include "engine/data/type_registry.h"
#include "engine/ui/ui_event_codec.h"
#include "game/menu/campaign_record.h"
#include "game/menu/fade_in_out.h"
#include "game/menu/item_game_level.h"
#include "game/menu/level_btn_controller.h"
#include "game/menu/policy_pop_up.h"
#include "game/menu/policy_ui.h"
#include "game/menu/rate_us_popup.h"
#include "game/menu/register_store_packs.h"
#include "game/menu/rotate.h"
#include "game/menu/ui_level_selection.h"
#include "game/menu/ui_main.h"
#include "game/menu/ui_manager.h"
#include "game/menu/ui_popup.h"
#include "game/menu/ui_screen.h"
#include "game/menu/ui_setting.h"
#include "game/menu/weapon.h"
#include "game/menu/weapon_item.h"
#include "game/menu/weapon_store.h"

namespace aegis {
// Publisher accounts are written by name in scene data.
template <>
struct FieldCodec<game::Accounts> : NamedEnumCodec<game::Accounts, game::accountsNames> {};

// A screen's button and the screen it opens, in scene data: { "button": "/Path/To/Button", "screen": 3 }.
template <>
struct FieldCodec<game::NavigationPair> {
    // The codecs stand above the registration functions because C++ wants a specialisation
    // declared before the first use that would instantiate the template for that type.
    static constexpr const char* typeName = "navigation pair";
    // The checks go from shape to content: an object, no foreign keys, both keys present, then
    // each value. The button is read into `out` before the screen is checked, so a failed read can
    // leave `out` half filled and its contents should not be used.
    static Status read(const Json& j, game::NavigationPair& out, ReadContext& ctx) {
        if (!j.is_object()) return Error{"expected { \"button\": ..., \"screen\": ... }, got " + describeJson(j)};
        // Foreign keys are refused before missing ones are looked for, so a misspelling is named
        // in the message: a pair with "button" and "scren" reports the unknown key 'scren', not a
        // missing "screen".
        for (const auto& [key, value] : j.items())
            if (key != "button" && key != "screen") return Error{"unknown key '" + key + "' in a navigation pair"};
        // The reads below index both keys without asking again, so their presence must be settled
        // here.
        if (!j.contains("button") || !j.contains("screen"))
            return Error{"a navigation pair needs both \"button\" and \"screen\""};
        // The inner error is passed on with the key it arose under, so a report tells which half
        // of the pair failed. The result named `read` lives only inside this if statement, and the
        // screen's read below uses the same pattern.
        if (auto read = FieldCodec<Ref<Button>>::read(j["button"], out.button, ctx); !read)
            return std::move(read).within("button");
        if (auto read = FieldCodec<game::UIScreenType>::read(j["screen"], out.screen, ctx); !read)
            return std::move(read).within("screen");
        // Passing the screen codec is not enough: the value must also have a member name. The
        // message quotes the JSON as it was written, not the converted value.
        if (game::screenMemberName(out.screen).empty())
            return Error{"screen: " + describeJson(j["screen"]) + " is no menu screen"};
        // An empty Status means success; the failures above return an Error instead.
        return {};
    }
    // Writes exactly the two keys that read insists on. A key added here must also be added to
    // read's check for unknown keys, or pairs written by this function would be refused when read
    // back.
    static Json write(const game::NavigationPair& pair, WriteContext& ctx) {
        return Json{{"button", FieldCodec<Ref<Button>>::write(pair.button, ctx)},
                    {"screen", FieldCodec<game::UIScreenType>::write(pair.screen, ctx)}};
    }
};
}  // namespace aegis

namespace aegis::game {
namespace {

void registerNavigation(TypeRegistry& registry) {
    // The operation "GoToScreen" is bound to GoToScreenNumber, the only entry in this file whose
    // text name differs from its member. Elsewhere the two match, but they are independent:
    // renaming a member leaves the data name alone, while changing the string breaks data that
    // uses the old one.
    registry.add<UIManager>("UIManager")
        .field("btn_Cash", &UIManager::btn_Cash)
        .field("btn_Gold", &UIManager::btn_Gold)
        .field("txt_CashValue", &UIManager::txt_CashValue)
        .field("txt_GoldValue", &UIManager::txt_GoldValue)
        .field("weaponShowCase", &UIManager::weaponShowCase)
        .field("Cashpopup", &UIManager::Cashpopup)
        .field("cashstore", &UIManager::cashstore)
        .field("screenName", &UIManager::screenName)
        .field("activeScreen", &UIManager::activeScreen)
        .operation("GoToScreen", &UIManager::GoToScreenNumber)
        .operation("GoToScreenClick", &UIManager::GoToScreenClick)
        .operation("GoBack", &UIManager::GoBack)
        .operation("ShowScreen", &UIManager::ShowScreen)
        .operation("HideScreen", &UIManager::HideScreen)
        .operation("DismissPopup", &UIManager::DismissPopup)
        .operation("UpdateValues", &UIManager::UpdateValues)
        .operation("SetWeaponSelection", &UIManager::SetWeaponSelection)
        .operation("GoToStore", &UIManager::GoToStore)
        .operation("OpenMoreGames", &UIManager::OpenMoreGames)
        .operation("MoreGamesGame", &UIManager::MoreGamesGame);
    // OnShow and OnHide are fields here, so data fills them in and does not call them. The entry
    // has no operations; the named calls ShowScreen and HideScreen are registered on UIManager.
    registry.add<UIScreen>("UIScreen")
        .field("screenID", &UIScreen::screenID)
        .field("ButtonToScreenList", &UIScreen::ButtonToScreenList)
        .field("backButton", &UIScreen::backButton)
        .field("OnShow", &UIScreen::OnShow)
        .field("OnHide", &UIScreen::OnHide)
        .field("timeToFade", &UIScreen::timeToFade)
        .field("visibility", &UIScreen::visibility);
    // Dismiss here and DismissPopup on UIManager are separate operations on separate types, so
    // data must name the one that its target object has.
    registry.add<UIPopup>("UIPopup")
        .field("timeToScale", &UIPopup::timeToScale)
        .operation("Dismiss", &UIPopup::Dismiss);
    registry.add<FadeInOut>("FadeInOut")
        .field("useStart", &FadeInOut::useStart)
        .operation("SetAlpha", &FadeInOut::SetAlpha);
}

void registerMainMenu(TypeRegistry& registry) {
    // displayPopupAfter, rateUScount, CheckRateUS and SetGameAsRated also appear in the
    // RateUS_Popup entry, but each type has its own members, so a value set on one does not reach
    // the other. freeCashReward, dailyBonusCash and dailyBonusGold are fields, which lets data
    // change them without a change to the code.
    registry.add<UIMain>("UIMain")
        .field("btn_PrivacyPolicy", &UIMain::btn_PrivacyPolicy)
        .field("btn_MoreGames", &UIMain::btn_MoreGames)
        .field("btn_RateUs", &UIMain::btn_RateUs)
        .field("btn_Setting", &UIMain::btn_Setting)
        .field("btn_DailyBonus", &UIMain::btn_DailyBonus)
        .field("btn_FreeCash", &UIMain::btn_FreeCash)
        .field("btn_Exit", &UIMain::btn_Exit)
        .field("btn_Play", &UIMain::btn_Play)
        .field("mainmenutext", &UIMain::mainmenutext)
        .field("Main_Panel", &UIMain::Main_Panel)
        .field("link_PrivacyPolicy", &UIMain::link_PrivacyPolicy)
        .field("link_MoreGames", &UIMain::link_MoreGames)
        .field("displayPopupAfter", &UIMain::displayPopupAfter)
        .field("rateUScount", &UIMain::rateUScount)
        .field("freeCashReward", &UIMain::freeCashReward)
        .field("dailyBonusCash", &UIMain::dailyBonusCash)
        .field("dailyBonusGold", &UIMain::dailyBonusGold)
        .operation("OnPrivacyPolicy", &UIMain::OnPrivacyPolicy)
        .operation("OnMoreGame", &UIMain::OnMoreGame)
        .operation("OnRateUs", &UIMain::OnRateUs)
        .operation("OnSetting", &UIMain::OnSetting)
        .operation("OnDailyBonus", &UIMain::OnDailyBonus)
        .operation("OnFreeCash", &UIMain::OnFreeCash)
        .operation("OnExit", &UIMain::OnExit)
        .operation("OnPlay", &UIMain::OnPlay)
        .operation("OnNo", &UIMain::OnNo)
        .operation("CheckRateUS", &UIMain::CheckRateUS)
        .operation("SetGameAsRated", &UIMain::SetGameAsRated)
        .operation("mainPanelClick", &UIMain::mainPanelClick);
    registry.add<Rotate>("Rotate").field("axis", &Rotate::axis).field("speed", &Rotate::speed);
}

void registerLevelSelection(TypeRegistry& registry) {
    // The two operations selectBtn and openlevelsButton keep the spelling of their members, unlike
    // the "On..." form of OnNext; data has to use each name as it is written here.
    registry.add<UILevelSelection>("UILevelSelection")
        .field("campaign", &UILevelSelection::campaign)
        .field("item_Level", &UILevelSelection::item_Level)
        .field("pnl_LevelShowCase", &UILevelSelection::pnl_LevelShowCase)
        .field("btn_Next", &UILevelSelection::btn_Next)
        .field("locked_sprt", &UILevelSelection::locked_sprt)
        .field("unlocked_sprt", &UILevelSelection::unlocked_sprt)
        .field("columns", &UILevelSelection::columns)
        .field("itemSpacing", &UILevelSelection::itemSpacing)
        .field("campaignCompleteText", &UILevelSelection::campaignCompleteText)
        .operation("selectBtn", &UILevelSelection::selectBtn)
        .operation("openlevelsButton", &UILevelSelection::openlevelsButton)
        .operation("OnNext", &UILevelSelection::OnNext);
    registry.add<ItemGameLevel>("ItemGameLevel")
        .field("btn_Level", &ItemGameLevel::btn_Level)
        .field("img_Icon", &ItemGameLevel::img_Icon)
        .field("img_Selected", &ItemGameLevel::img_Selected)
        .field("txt_LevelName", &ItemGameLevel::txt_LevelName)
        .field("txt_LevelTitle", &ItemGameLevel::txt_LevelTitle)
        .field("pnl_Locked", &ItemGameLevel::pnl_Locked)
        .field("myManager", &ItemGameLevel::myManager)
        .operation("OnLevel", &ItemGameLevel::OnLevel);
    // Fields only: data can set the number and the circle, but has no operation to call on this
    // component.
    registry.add<LevelBtnController>("LevelBtnController")
        .field("levelNumber", &LevelBtnController::levelNumber)
        .field("selectedCircle", &LevelBtnController::selectedCircle);
    // An entry without fields or operations still makes the type known by its name; there is just
    // nothing for data to set or call.
    registry.add<LevelBtnAnimationController>("LevelBtnAnimationController");
}

void registerWeaponStore(TypeRegistry& registry) {
    // Weapon offers fields only. The operations of this group are on WeaponItem and WeaponStore
    // below.
    registry.add<Weapon>("Weapon")
        .field("record", &Weapon::record)
        .field("displayName", &Weapon::displayName)
        .field("weaponObj", &Weapon::weaponObj)
        .field("weaponIcon", &Weapon::weaponIcon)
        .field("weaponIndex", &Weapon::weaponIndex)
        .field("isWeaponPurchaseable", &Weapon::isWeaponPurchaseable)
        .field("purchaseType", &Weapon::purchaseType)
        .field("weaponPrice", &Weapon::weaponPrice);
    registry.add<WeaponItem>("WeaponItem")
        .field("img_Weapon", &WeaponItem::img_Weapon)
        .field("btn_weapon", &WeaponItem::btn_weapon)
        .field("pnl_Locked", &WeaponItem::pnl_Locked)
        .field("pnl_Selected", &WeaponItem::pnl_Selected)
        .field("txt_Weapon", &WeaponItem::txt_Weapon)
        .field("weaponAttributes", &WeaponItem::weaponAttributes)
        .field("manager", &WeaponItem::manager)
        .operation("OnWeapon", &WeaponItem::OnWeapon);
    // Three names here are easy to mix up: btn_Next is a field, while nextBtn and OnNext are two
    // different operations. The 2 in OnSelectWeapon2 is part of the name that data must use.
    registry.add<WeaponStore>("WeaponStore")
        .field("weapons", &WeaponStore::weapons)
        .field("itemWeapon", &WeaponStore::itemWeapon)
        .field("pnl_WeaponShowCase", &WeaponStore::pnl_WeaponShowCase)
        .field("purchaseSound", &WeaponStore::purchaseSound)
        .field("columns", &WeaponStore::columns)
        .field("itemSpacing", &WeaponStore::itemSpacing)
        .field("spr_Cash", &WeaponStore::spr_Cash)
        .field("spr_Gold", &WeaponStore::spr_Gold)
        .field("txt_WeaponName", &WeaponStore::txt_WeaponName)
        .field("txt_WeaponDamage", &WeaponStore::txt_WeaponDamage)
        .field("txt_WeaponClip", &WeaponStore::txt_WeaponClip)
        .field("txt_WeaponRange", &WeaponStore::txt_WeaponRange)
        .field("btn_SelectWeapon", &WeaponStore::btn_SelectWeapon)
        .field("txt_WeaponPrice", &WeaponStore::txt_WeaponPrice)
        .field("img_WeaponPriceIcon", &WeaponStore::img_WeaponPriceIcon)
        .field("btn_Next", &WeaponStore::btn_Next)
        .field("i", &WeaponStore::i)
        .operation("nextBtn", &WeaponStore::nextBtn)
        .operation("PreBtn", &WeaponStore::PreBtn)
        .operation("CurrentWeaponDetail", &WeaponStore::CurrentWeaponDetail)
        .operation("OnSelectWeapon2", &WeaponStore::OnSelectWeapon2)
        .operation("OnNext", &WeaponStore::OnNext);
}

// The settings screen.
void registerSettings(TypeRegistry& registry) {
    // slider_Sensitivity and slider_MouseSensitivity are two fields with an operation each,
    // OnSensitivity and OnMouseSensitivity, so wiring one slider to the other's operation would
    // still name something valid. A new control needs both its field and its operation in this
    // chain to be reachable by name.
    registry.add<UISetting>("UISetting")
        .field("btn_Sound", &UISetting::btn_Sound)
        .field("btn_Done", &UISetting::btn_Done)
        .field("slider_Sensitivity", &UISetting::slider_Sensitivity)
        .field("spr_On", &UISetting::spr_On)
        .field("spr_Off", &UISetting::spr_Off)
        .field("slider_MusicVolume", &UISetting::slider_MusicVolume)
        .field("slider_EffectsVolume", &UISetting::slider_EffectsVolume)
        .field("slider_MouseSensitivity", &UISetting::slider_MouseSensitivity)
        .field("toggle_InvertY", &UISetting::toggle_InvertY)
        .field("toggle_Fullscreen", &UISetting::toggle_Fullscreen)
        .field("toggle_VSync", &UISetting::toggle_VSync)
        .field("toggle_ShowFPS", &UISetting::toggle_ShowFPS)
        .field("toggle_AutoReload", &UISetting::toggle_AutoReload)
        .field("toggle_AutoResolution", &UISetting::toggle_AutoResolution)
        .field("slider_RenderScale", &UISetting::slider_RenderScale)
        .operation("Init", &UISetting::Init)
        .operation("OnSoundToggle", &UISetting::OnSoundToggle)
        .operation("OnSensitivity", &UISetting::OnSensitivity)
        .operation("UpdateSprite", &UISetting::UpdateSprite)
        .operation("OnDone", &UISetting::OnDone)
        .operation("OnMusicVolume", &UISetting::OnMusicVolume)
        .operation("OnEffectsVolume", &UISetting::OnEffectsVolume)
        .operation("OnMouseSensitivity", &UISetting::OnMouseSensitivity)
        .operation("OnInvertY", &UISetting::OnInvertY)
        .operation("OnFullscreen", &UISetting::OnFullscreen)
        .operation("OnVSync", &UISetting::OnVSync)
        .operation("OnShowFPS", &UISetting::OnShowFPS)
        .operation("OnAutoReload", &UISetting::OnAutoReload)
        .operation("OnAutoResolution", &UISetting::OnAutoResolution)
        .operation("OnRenderScale", &UISetting::OnRenderScale);
}

// The rating reminder and the privacy prompts.
void registerPrompts(TypeRegistry& registry) {
    // rateUScount is settable, so a reminder can start part of the way through its count: with a
    // limit of 3 and a start of 2, the first CheckRateUS makes 3 and stays quiet, and the second
    // makes 4 and is due. Defaultpopup and showPanel are private and not registered, so data
    // cannot skip the schedule through them.
    registry.add<RateUS_Popup>("RateUS_Popup")
        .field("displayPopupAfter", &RateUS_Popup::displayPopupAfter)
        .field("popUp", &RateUS_Popup::popUp)
        .field("rateUScount", &RateUS_Popup::rateUScount)
        .field("textObject", &RateUS_Popup::textObject)
        .operation("CheckRateUS", &RateUS_Popup::CheckRateUS)
        .operation("SetGameAsRated", &RateUS_Popup::SetGameAsRated)
        .operation("btnRateClick", &RateUS_Popup::btnRateClick)
        .operation("btnNoClick", &RateUS_Popup::btnNoClick);
    // PopUpEnablingCounter has no entry: it is static, so its address is no member pointer like
    // the others. DelayNextToShow does belong to each notice, and each compares the shared counter
    // with its own limit: after a showing leaves 1, an activation of a notice with a delay of 1
    // makes 2 and resets the count, whatever delay the first notice had.
    registry.add<PolicyPopUp>("PolicyPopUp")
        .field("popUp", &PolicyPopUp::popUp)
        .field("popUpParent", &PolicyPopUp::popUpParent)
        .field("DelayNextToShow", &PolicyPopUp::DelayNextToShow)
        .operation("Agree", &PolicyPopUp::Agree)
        .operation("Close", &PolicyPopUp::Close);
    // accountName goes through the Accounts codec above, so data gives a name and not a number.
    // Left unset it stays None, and the button then opens nothing.
    registry.add<PolicyUI>("PolicyUI")
        .field("accountName", &PolicyUI::accountName)
        .operation("PrivacyPolicyBtn", &PolicyUI::PrivacyPolicyBtn);
    // There is no field because the page is fixed in the code. The operation has the same name as
    // PolicyUI's, so the type of the target decides which page opens.
    registry.add<PolicyUIButton>("PolicyUIButton").operation("PrivacyPolicyBtn", &PolicyUIButton::PrivacyPolicyBtn);
}

}  // namespace

// A group function has no effect until it is called here, so a new one needs its call added as
// well.
void registerMenuComponents(TypeRegistry& registry, AssetRegistry& assets) {
    registerNavigation(registry);
    registerMainMenu(registry);
    registerLevelSelection(registry);
    registerWeaponStore(registry);
    // This group's function comes from register_store_packs.h; the other six are defined above.
    registerStorePackComponents(registry);
    registerSettings(registry);
    registerPrompts(registry);
    // The lambda hands the registry on to loadCampaignRecord along with the asset's name. It
    // captures nothing, so it keeps no reference to this function's parameters once the call has
    // returned.
    assets.setLoader<CampaignRecord>(
        [](const std::string& name, AssetRegistry& owner) { return loadCampaignRecord(name, owner); });
}

}  // namespace aegis::game
