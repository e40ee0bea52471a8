// The tactical terrorist: a cycle of advancing and firing, then by `Hide_And_Fire` either ducking in
// place and popping up to fire or running to cover, and, by its switches, a hand-over for good to
// leaning out of cover (`TacticalCoverInOut`) or to shuttling between one alert and one cover point
// (`CoverThenAlertAndAttack`). These count their shots against the magazine and reload when it is
// empty. The steps are numbered as the routines are told in docs/terrorists.md.
#include <string>

#include "game/enemies/terrorist/terrorist_controller.h"

namespace aegis::game {

namespace {
// An index of any sign wrapped into a list of `size` (> 0) entries.
std::size_t wrapped(int index, std::size_t size) {
    const int count = static_cast<int>(size);
    return static_cast<std::size_t>(((index % count) + count) % count);
}
}  // namespace

int TerroristController::patternEntryOf(const std::vector<int>& pattern, int index) {
    return pattern.empty() ? 0 : pattern[wrapped(index, pattern.size())];
}

int TerroristController::nextIndexOf(const std::vector<int>& pattern, int index) {
    return pattern.empty() ? 0 : (index + 1) % static_cast<int>(pattern.size());
}

std::string TerroristController::missingPatterns() const {
    const bool tactical =
        TypeOfEnemies == Enemies::Tactical || (typeLabel(TypeOfEnemies).empty() && MyName == "Tactical");
    if (!tactical) return {};
    std::string missing;
    const auto need = [&missing](bool given, const char* what) {
        if (!given) missing += missing.empty() ? what : std::string(", ") + what;
    };
    need(!Hide_And_Fire.empty(), "Hide_And_Fire");
    need(!Up_Down.empty(), "Up_Down");
    // Only a terrorist that may lean out of cover reads its lean pattern.
    need(!(isCoverInOut || AttackToCover_Hide) || !CoverInOut.empty(), "CoverInOut");
    need(FireTime.usable(), "FireTime");
    need(AttackDelay.usable(), "AttackDelay");
    need(CoverDelay.usable(), "CoverDelay");
    return missing.empty() ? missing : "a tactical terrorist needs a pattern in " + missing;
}

Routine TerroristController::tacticalEnemyBehaviour() {
    bool isAttackDelay = false;
    // 1. First alert: stand idle for `AlertTime`.
    if (AlertDelayTime) {
        AlertDelayTime = false;
        CurrentBehave = Behave::AIMING_RANDOM;
        co_await wait(AlertTime);
    }
    // 2.-4. Engage: to cover on a cover start, else to the next alert point unless it stopped advancing.
    reloadSound();
    stoped();
    if (OnStartGoCover) {
        DontGoToAtack = true;
        runing("Cover");
    } else if (!DontGoToAtack) {
        runing("Alert");
    }
    if (AttackingCount >= static_cast<int>(AlertPoints.size()) && !PingPong) {
        CurrentBehave = Behave::Select;
        setBool("IsShoot", false);
        co_await waitRange(AttackDelay);
    }
    // 5.-6. Advance.
    AttackingCount += 1;
    if (!isFireWhileRunning && !OnStartGoCover) {
        WaitForAttackDelay = true;
        CurrentBehave = Behave::TacticalShoot;
        co_await waitWhile(WaitForAttackDelay);
    } else if (OnStartGoCover && !isFireWhileRunning) {
        CurrentBehave = Behave::TacticalMove;
        WaitForCoverDelay = true;
        co_await waitWhile(WaitForCoverDelay);
    } else if (isFireWhileRunning && !OnStartGoCover) {
        CurrentBehave = Behave::TacticalShoot;
        WaitForAttackDelay = false;
    }
    if (OnStartGoCover) {
        // 7. The cover start, once.
        setBool("isCrouch", true);
        OnStartGoCover = false;
        co_await waitRange(CoverDelay);
    } else {
        // 8. The firing spell.
        setBool("isCrouch", false);
        co_await wait(0.5);
        setFloat("StandingPose", 0.1f);
        co_await waitRange(FireTime);
    }
    // 9.-11. Cycle.
    setBool("IsShoot", false);
    CurrentBehave = Behave::Select;
    isAttackDelay = false;
    if (isCoverInOut && !AttackToCover_Hide) {
        handOver(tacticalCoverInOut());
        co_return;
    }
    reloadSound();
    co_await reloadIfEmpty(2.0);
    if (patternEntryOf(Hide_And_Fire, Hide_FireCount) == 1) {
        // 12. Hide and fire in place.
        CurrentBehave = Behave::Select;
        setBool("isCrouch", true);
        co_await waitRange(AttackDelay);
        CurrentBehave = Behave::TacticalShoot;
        setBool("isCrouch", false);
        co_await wait(0.5);
        setFloat("StandingPose", 0.1f);
        WaitForAttackDelay = false;
        co_await waitRange(FireTime);
        setBool("IsShoot", false);
        isAttackDelay = true;
        CurrentBehave = Behave::Select;
    } else {
        // 13. Go to cover.
        runing("Cover");
        if (HideFireAfterCover) DontGoToAtack = true;
        CurrentBehave = Behave::TacticalMove;
        setBool("IsShoot", false);
        WaitForCoverDelay = true;
        co_await waitWhile(WaitForCoverDelay);
        if (patternEntryOf(Up_Down, up_down_index) == 1) setBool("isCrouch", true);
        up_down_index = nextIndexOf(Up_Down, up_down_index);
        if (AttackToCover_Hide) {
            handOver(tacticalCoverInOut());
            co_return;
        }
        if (isGoToCover) co_await waitRange(CoverDelay);
        if (AttackCoverThenAttack) {
            handOver(coverThenAlertAndAttack());
            co_return;
        }
    }
    // 14.-16.
    Hide_FireCount = nextIndexOf(Hide_And_Fire, Hide_FireCount);
    co_await reloadIfEmpty(1.0);
    setBool("isCrouch", true);
    if (isAttackDelay) co_await waitRange(AttackDelay);
    startRoutine(tacticalEnemyBehaviour());
}

Routine TerroristController::tacticalCoverInOut() {
    // 1.-2. Lean out, right for a non-zero entry, left for 0.
    CurrentBehave = Behave::TacticalCover;
    const int tempCoverValue = patternEntryOf(CoverInOut, coverCount);
    const char* const lean = tempCoverValue != 0 ? "isCoverRight" : "isCoverLeft";
    setBool(lean, true);
    co_await waitRange(CoverDelay);
    setBool(lean, false);
    coverCount = nextIndexOf(CoverInOut, coverCount);
    co_await wait(1.0);
    // 3.-6. Stand, fire and reload.
    CurrentBehave = Behave::TacticalShoot;
    co_await standAndFire();
    startRoutine(tacticalCoverInOut());
}

Routine TerroristController::coverThenAlertAndAttack() {
    // 1.-2. To the alert point it holds, firing on the way or only on arrival. Without alert points
    // it holds where it stands and fires from there.
    stoped();
    if (!AlertPoints.empty()) goTo(AlertPoints[wrapped(runningIndex, AlertPoints.size())]);
    RunningAnim();
    CurrentBehave = Behave::TacticalShoot;
    WaitForAttackDelay = !isFireWhileRunning;
    co_await waitWhile(WaitForAttackDelay);
    // 3.-5. The firing spell and its reload.
    co_await standAndFire();
    // 6.-7. Back to its cover point.
    if (!CoverPoints.empty()) goTo(CoverPoints[wrapped(CurrentCoverPoint, CoverPoints.size())]);
    RunningAnim();
    CurrentBehave = Behave::TacticalMove;
    setBool("IsShoot", false);
    WaitForCoverDelay = true;
    co_await waitWhile(WaitForCoverDelay);
    if (patternEntryOf(Up_Down, up_down_index) == 1) setBool("isCrouch", true);
    up_down_index = nextIndexOf(Up_Down, up_down_index);
    co_await waitRange(CoverDelay);
    startRoutine(coverThenAlertAndAttack());
}

Routine TerroristController::standAndFire() {
    setBool("isCrouch", false);
    co_await wait(0.5);
    setFloat("StandingPose", 0.1f);
    co_await waitRange(FireTime);
    setBool("IsShoot", false);
    reloadSound();
    co_await reloadIfEmpty(2.0);
}

}  // namespace aegis::game
