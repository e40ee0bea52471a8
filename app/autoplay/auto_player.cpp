#include "app/autoplay/auto_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/nav/navigation_service.h"
#include "engine/store/settings_store.h"
#include "game/mission/moble_input_controller.h"
#include "game/player/look_sensitivity.h"
#include "game/state/stored_keys.h"

namespace aegis::autoplay {
namespace {

const std::string hud = "/Mission/HUD";
const std::string startButton = hud + "/Briefing/StartMissionBtn";
const std::string bombButton = hud + "/Hud/BombBtn";
const std::string grenadeButton = hud + "/Hud/GrenadeBtn";
// An advertisement over the game: closed as soon as it lets itself be.
const std::string adCloseButton = "/AdCanvas/AdOverlay/CloseButton";
// Panels that stop the play until they are read and closed, in the order to close them.
const std::array<std::string, 5> panels = {hud + "/HintPanel/HintDetail/GotItBtn", hud + "/HintPanel/ShowHintBtn",
                                           hud + "/FlashBangTutorial/GotItBtn", hud + "/NoMap/CloseBtn",
                                           hud + "/LevelMap/CloseBtn"};

constexpr float tapPause = 0.6f;         // seconds between two taps, reading what came up
constexpr float briefingReading = 1.0f;  // before the start press
constexpr float fireRange = 90.0f;       // metres: beyond, a figure is a few pixels
constexpr float headShotRange = 9.0f;    // metres: near enough to go for the head
constexpr float stubbornSeconds = 2.5f;  // in the sights this long and still up: a grenade
constexpr float targetMemory = 0.5f;     // seconds a man out of sight is still watched for

template <class Item, class Where>
const Item* nearest(const std::vector<Item>& items, const glm::vec3& from, Where where) {
    const Item* best = nullptr;
    float bestDistance = 0.0f;
    for (const Item& item : items) {
        const float d = glm::distance(from, where(item));
        if (!best || d < bestDistance) best = &item, bestDistance = d;
    }
    return best;
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, AutoPlayerSettings settings)
    : engine_(engine), settings_(settings), hands_(engine), random_(settings.seed) {
    handler_ = engine_.addStageHandler(FrameStage::EndOfFrame, [this] { betweenFrames(); });
}

AutoPlayer::~AutoPlayer() { stop(); }

void AutoPlayer::stop() {
    if (stopped_) return;
    stopped_ = true;
    hands_.letGo();
    engine_.removeStageHandler(handler_);
}

float AutoPlayer::randomIn(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

float AutoPlayer::degreesPerPixel() const {
    // The player's own setting, as the settings screen shows it: how far a mouse pixel turns the view.
    const SettingsStore* store = engine_.service<SettingsStore>();
    const auto stored = store ? store->get(game::StoredKeys::sensitivityKey) : std::nullopt;
    const float raw = stored && stored->type == StoredType::Float ? stored->floatValue : game::DefaultStoredSensitivity;
    const float usable = game::usableSensitivity(raw).value;
    return game::device_look::mouseGain * game::touch_look::clampSensitivity(usable) * game::lookSensitivityFor(usable);
}

bool AutoPlayer::tapAfterPause(const std::string& path) {
    if (tapRest_ > 0.0f || !hands_.tap(path)) return false;
    tapRest_ = tapPause;
    return true;
}

void AutoPlayer::betweenFrames() {
    if (stopped_) return;
    if (campaignDone_) {  // the menu button was tapped in the frame just run: done for good
        stop();
        return;
    }
    dt_ = engine_.clock().unscaledDeltaTime();
    tapRest_ -= dt_;
    hands_.beginFeeding();
    const Sight sight = look(engine_);
    if (tapAfterPause(adCloseButton)) return;
    if (sight.scene != lastScene_) {
        lastScene_ = sight.scene;
        phase_ = Phase::Briefing;
        levelPicked_ = false;
        tapRest_ = briefingReading;
    }
    if (sight.scene == "GamePlay")
        playMission(sight);
    else if (settings_.campaign)
        playMenus(sight);
}

void AutoPlayer::playMenus(const Sight& sight) {
    if (tapRest_ > 0.0f) return;
    if (sight.scene == "Intro" || sight.scene == "AgentIntro") {
        hands_.tapKey("Escape");  // skips the intro, as a person who has seen it would
        tapRest_ = 2.0f;
        return;
    }
    if (sight.scene != "MainMenu") return;
    const std::string menu = "/Canvas/Menu";
    if (tapAfterPause(menu + "/MainMenu/Play") || tapAfterPause(menu + "/WeaponSelection/Next")) return;
    if (!levelPicked_) {
        // The furthest mission open on the level screen.
        for (int level = 20; level >= 1; --level)
            if (tapAfterPause(menu + "/LevelSelection/Levels/Level" + std::to_string(level))) {
                levelPicked_ = true;
                return;
            }
    }
    tapAfterPause(menu + "/LevelSelection/Next");
}

void AutoPlayer::playMission(const Sight& sight) {
    if (phase_ == Phase::Ended) {
        if (sight.briefingShown) {  // the next mission (or the same again) has loaded
            phase_ = Phase::Briefing;
            tapRest_ = briefingReading;
        } else {
            if (settings_.campaign) endOfMission(sight);
            return;
        }
    }
    if (phase_ == Phase::Briefing) {
        if (!sight.briefingShown || !tapAfterPause(startButton)) return;
        phase_ = Phase::Playing;
        missionSeconds_ = 0.0;
        startPoint_ = sight.feet;
        bombPlanted_ = false;
        target_ = nullptr;
        route_.forget();
        explorer_.forget();
        return;
    }
    if (!sight.endScreenShown) missionSeconds_ += dt_;
    if (sight.missionComplete || sight.gameOver) {
        hands_.letGo();
        const int mission = engine_.service<SettingsStore>()->getInt(game::StoredKeys::gameSelectedlevel, 0) + 1;
        finished_.push_back(readEndScreen(engine_, mission, sight.missionComplete, missionSeconds_));
        Log::write("Automatic player: " + finished_.back().summary());
        phase_ = Phase::Ended;
        tapRest_ = 2.0f;
        return;
    }
    if (settings_.plan == AutoPlayerSettings::Plan::StandStill) return;
    if (!sight.hudShown || !sight.hasPlayer) {
        hands_.letGo();
        grenadeHold_ = -1.0f;
        for (const std::string& panel : panels)
            if (tapAfterPause(panel)) return;
        return;
    }

    grenadeRest_ -= dt_;
    const Contact* target = nullptr;
    bool isEnemy = true;
    // The hostage cell burning: the pipes above it are the target.
    if (sight.timerShown && !sight.hostages.empty() && !sight.pipes.empty()) {
        target = nearest(sight.pipes, sight.view.eyes, [](const Contact& c) { return c.aimPoint; });
        isEnemy = false;
    } else {
        // The one being fought while it stays in sight; else the one the view is nearest to, a
        // metre of distance counting as a degree of turn.
        // One that slipped out of sight a moment ago is still watched for: it shows again.
        float best = 0.0f;
        for (const Contact& enemy : sight.enemies) {
            const bool justLost = enemy.object == target_ && sinceCombat_ < targetMemory;
            if (!(enemy.visible || justLost) || enemy.distance >= fireRange) continue;
            const float score =
                enemy.object == target_ ? -1.0f : glm::length(aimError(sight.view, enemy.aimPoint)) + enemy.distance;
            if (!target || score < best) target = &enemy, best = score;
        }
    }
    if (target) {
        fight(sight, *target, isEnemy);
        sinceCombat_ = target->visible ? 0.0f : sinceCombat_ + dt_;
        return;
    }
    sinceCombat_ += dt_;
    target_ = nullptr;
    hands_.hold(LookButton::Fire, false);
    if (grenadeHold_ >= 0.0f) {  // the target went out of sight with a grenade in hand: throw it
        hands_.hold(LookButton::Grenade, false);
        grenadeHold_ = -1.0f;
    }
    reloadIfDry(sight, false);
    walk(sight);
}

void AutoPlayer::endOfMission(const Sight& sight) {
    if (tapRest_ > 0.0f || finished_.empty()) return;
    if (!finished_.back().won) {
        tapAfterPause(hud + "/GameOver/RestartBtn");
        return;
    }
    if (tapAfterPause(hud + "/MissionComplete/Buttons/NextMissionBtn")) return;
    // The last mission: back to the menu, and the campaign is done.
    if (sight.missionComplete && tapAfterPause(hud + "/MissionComplete/Buttons/MenuBtn")) {
        campaignDone_ = true;
        Log::write("Automatic player: the campaign is done");
    }
}

void AutoPlayer::aimAt(const Sight& sight, const glm::vec3& point) {
    const glm::vec2 error = aimError(sight.view, point);
    hands_.turn(pixelsFor(turnThisFrame(error, dt_, AimSettings{}), degreesPerPixel()));
}

void AutoPlayer::fight(const Sight& sight, const Contact& target, bool isEnemy) {
    const bool goForHead = isEnemy && target.distance < headShotRange;
    const glm::vec3 seen = goForHead ? target.headPoint : target.aimPoint;
    if (target.object != target_) {
        target_ = target.object;
        // A first sight takes a moment to react to; the next man in a fight less.
        reaction_ = sinceCombat_ > 1.0f ? randomIn(0.15f, 0.35f) : randomIn(0.05f, 0.12f);
        targetVelocity_ = glm::vec3(0.0f);
    } else if (dt_ > 0.0f) {
        targetVelocity_ = glm::mix(targetVelocity_, (seen - targetLast_) / dt_, 0.2f);
    }
    targetLast_ = seen;
    reaction_ -= dt_;
    hands_.move(glm::vec2(0.0f));
    // Leading a man on the move by as much as the eased turn lags behind him.
    glm::vec3 point = seen + targetVelocity_ / AimSettings{}.easeRate;

    if (grenadeHold_ >= 0.0f) {
        // A lob: the aim goes up with the distance.
        aimAt(sight, point + glm::vec3(0.0f, target.distance * 0.2f, 0.0f));
        grenadeHold_ -= dt_;
        if (grenadeHold_ < 0.0f) {
            hands_.hold(LookButton::Grenade, false);
            grenadeRest_ = 10.0f;
        }
        return;
    }
    aimAt(sight, point);

    // A grenade at a throw's distance for two or more of them standing together, or for one who has
    // stood up to the rifle for a while (behind cover).
    targetFor_ = target.object == grenadeCandidate_ ? targetFor_ + dt_ : 0.0f;
    grenadeCandidate_ = target.object;
    if (isEnemy && grenadeRest_ <= 0.0f && sight.grenades > 0 && target.distance > 7.0f && target.distance < 20.0f &&
        pressableWidget(engine_, grenadeButton)) {
        const auto together = std::count_if(sight.enemies.begin(), sight.enemies.end(), [&](const Contact& other) {
            return groundDistance(other.position, target.position) < 5.0f;
        });
        if (together >= 2 || targetFor_ > stubbornSeconds) {
            Log::line("Automatic player: a grenade at ", target.object->name());
            hands_.hold(LookButton::Fire, false);
            hands_.hold(LookButton::Grenade, true);
            grenadeHold_ = 0.5f;
            return;
        }
    }

    const glm::vec2 error = aimError(sight.view, point);
    const bool ready = target.visible && reaction_ <= 0.0f && sight.magazine.value_or(1) > 0;
    const bool aimed = onTarget(error, target.distance, goForHead ? 0.1f : 0.25f);

    // Held in bursts with a short let-go, so a gun that fires once a pull fires again.
    trigger_ = ready && aimed ? trigger_ + dt_ : 0.0f;
    hands_.hold(LookButton::Fire, ready && aimed && std::fmod(trigger_, 0.3f) < 0.25f);
    reloadIfDry(sight, true);
}

void AutoPlayer::reloadIfDry(const Sight& sight, bool inCombat) {
    if (reloadPressed_) {  // reload acts on the let-go
        hands_.hold(LookButton::Reload, false);
        reloadPressed_ = false;
        return;
    }
    const int magazine = sight.magazine.value_or(1);
    const int reserve = sight.reserve.value_or(0);
    const bool dry = magazine == 0;
    const bool worthTopping = !inCombat && sinceCombat_ > 1.0f && magazine < 10 && reserve > magazine;
    if ((dry || worthTopping) && reserve > 0 && tapRest_ <= 0.0f) {
        hands_.hold(LookButton::Fire, false);
        hands_.hold(LookButton::Reload, true);
        reloadPressed_ = true;
        tapRest_ = 2.0f;  // the reload takes its time; no second press meanwhile
    }
}

std::optional<glm::vec3> AutoPlayer::goal(const Sight& sight) {
    auto where = [](const glm::vec3& p) { return p; };
    if (bombPlanted_) return startPoint_;  // well clear of the blast
    if (!sight.objectives.empty()) return *nearest(sight.objectives, sight.feet, where);
    if (!sight.hostages.empty()) {
        if (sight.timerShown) return std::nullopt;  // at the cell; the pipes are the job
        return *nearest(sight.hostages, sight.feet, where);
    }
    if (const Contact* enemy = nearest(sight.enemies, sight.feet, [](const Contact& c) { return c.position; }))
        return enemy->position;
    // Nothing on the radar and the job not done: search the level.
    if (sight.enemiesLeft.value_or(0) > 0) return explorer_.next(engine_.service<NavigationService>(), sight.feet);
    return std::nullopt;
}

void AutoPlayer::walk(const Sight& sight) {
    if (sight.bombButtonPressable && !bombPlanted_) {
        hands_.move(glm::vec2(0.0f));
        if (tapAfterPause(bombButton)) {
            bombPlanted_ = true;
            route_.forget();
        }
        return;
    }
    const auto where = goal(sight);
    const auto* navigation = engine_.service<NavigationService>();
    const auto stop = where && !sight.autoWalking ? route_.nextStop(navigation, sight.feet, *where, dt_) : std::nullopt;
    if (!stop) {
        hands_.move(glm::vec2(0.0f));
        // Facing the nearest dot on the radar, ready for it.
        if (const Contact* enemy = nearest(sight.enemies, sight.feet, [](const Contact& c) { return c.position; }))
            aimAt(sight, enemy->aimPoint);
        return;
    }
    glm::vec3 way = *stop - sight.feet;
    way.y = 0.0f;
    if (glm::length(way) < 1e-3f) return;
    way = glm::normalize(way);
    aimAt(sight, *stop + glm::vec3(0.0f, sight.view.eyes.y - sight.feet.y, 0.0f));
    glm::vec2 stick{glm::dot(way, sight.view.bodyRight), glm::dot(way, sight.view.bodyForward)};

    // Caught on a corner or another body: a step to one side, and a new plan.
    const float moved = groundDistance(sight.feet, lastFeet_);
    lastFeet_ = sight.feet;
    stuckFor_ = moved < 0.5f * dt_ ? stuckFor_ + dt_ : 0.0f;
    if (stuckFor_ > 1.0f) {
        sidestep_ = randomIn(0.0f, 1.0f) < 0.5f ? -0.6f : 0.6f;
        stuckFor_ = 0.0f;
        route_.forget();
    }
    if (sidestep_ != 0.0f) {
        stick.x += sidestep_ > 0.0f ? 1.0f : -1.0f;
        sidestep_ = sidestep_ > 0.0f ? std::max(0.0f, sidestep_ - dt_) : std::min(0.0f, sidestep_ + dt_);
    }
    hands_.move(stick);
}

}  // namespace aegis::autoplay
