/*
 * Tells the type registry how the terrorist components are read from and written to level data.
 * The codecs come first: they turn JSON into enumerations and checked lists and refuse values that
 * break their rules. `registerTerroristComponents` is the entry point; it leaves the controller to
 * `registerController` and adds the smaller components itself, pairing each name with a member.
 * The codec specialisations have to stand above the registrations, since C++ needs a
 * specialisation declared before the first use that would instantiate the general template.
 */
#include "game/enemies/terrorist/register_terrorist_components.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/data/field_codec.h"
#include "engine/data/type_registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/enemies/terrorist/bullet_normal.h"
#include "game/enemies/terrorist/enemy_damage_relay.h"
#include "game/enemies/terrorist/enemy_locator.h"
#include "game/enemies/terrorist/terrorist_controller.h"
#include "game/enemies/terrorist/terrorist_material.h"
#include "game/enemies/terrorist/terrorist_rocket.h"

namespace aegis {

// How the level data writes the terrorist's types, behaviours and checked lists. Types and
// behaviours are whole numbers within the members of an enumeration `Last` closes.
template <class E, E Last>
struct BoundedEnumCodec {
    static constexpr const char* typeName = "enum";
    // Reads through the `int` codec and passes its errors on unchanged. `out` is written only
    // after the range check, so it keeps its old value on failure.
    static Status read(const Json& j, E& out, ReadContext& ctx) {
        int raw = 0;
        if (auto read = FieldCodec<int>::read(j, raw, ctx); !read) return read;
        // The range stands in for a check of each member, which holds only if the members count up
        // from 0 without gaps and `Last` is the highest. With a `Last` of 3, 0 and 3 pass while -1
        // and 4 are refused.
        if (raw < 0 || raw > static_cast<int>(Last))
            return Error{"expected a whole number from 0 to " + std::to_string(static_cast<int>(Last)) + ", got " +
                         describeJson(j)};
        out = static_cast<E>(raw);
        return {};
    }
    // Writes the bare number without a range check; a value outside the range would be refused
    // when read back.
    static Json write(const E& v, WriteContext&) { return static_cast<int>(v); }
};

// The member named here, as in the next specialisation, is the highest value accepted. One added
// after it is refused until the argument names the new last member.
template <>
struct FieldCodec<game::Enemies> : BoundedEnumCodec<game::Enemies, game::Enemies::TacticalExpert> {};
template <>
struct FieldCodec<game::Behave> : BoundedEnumCodec<game::Behave, game::Behave::TacticalMoveAndFire> {};

template <class T>
struct FieldCodec<game::NonEmptyList<T>> {
    static constexpr const char* typeName = "list";
    // The vector codec fills `out` directly and the check comes after, so a list refused as empty
    // leaves `out` empty instead of as it was.
    static Status read(const Json& j, game::NonEmptyList<T>& out, ReadContext& ctx) {
        if (auto read = FieldCodec<std::vector<T>>::read(j, out, ctx); !read) return read;
        if (out.empty()) return Error{"expected at least one entry, got an empty list"};
        return {};
    }
    static Json write(const game::NonEmptyList<T>& v, WriteContext& ctx) {
        return FieldCodec<std::vector<T>>::write(v, ctx);
    }
};

template <>
struct FieldCodec<game::WholeRange> {
    static constexpr const char* typeName = "list";
    static Status read(const Json& j, game::WholeRange& out, ReadContext& ctx) {
        // The numbers are already in `out` when `usable` turns them down, so a caller has to go by
        // the status. By the rule in the message, [2, 5] passes and [5, 5] does not.
        if (auto read = FieldCodec<std::vector<int>>::read(j, out, ctx); !read) return read;
        if (!out.usable())
            return Error{"expected [minimum, maximum] with the maximum above the minimum, got " + describeJson(j)};
        return {};
    }
    static Json write(const game::WholeRange& v, WriteContext& ctx) {
        return FieldCodec<std::vector<int>>::write(v, ctx);
    }
};

}  // namespace aegis

namespace aegis::game {

namespace {

void registerController(TypeRegistry& registry) {
    using T = TerroristController;
    // Each string is the key the data uses for the member beside it: changing a string cuts off
    // data already written with it, while renaming only the C++ member does not.
    registry.add<T>("TerroristController")
        .needs([](const T& t) -> Status {
            // Parts are checked before patterns and only the first lack is reported, so a
            // terrorist short of both shows the patterns error once its parts are there.
            if (const std::string missing = t.missingParts(); !missing.empty())
                return Error{"a terrorist needs " + missing};
            if (std::string patterns = t.missingPatterns(); !patterns.empty()) return Error{std::move(patterns)};
            return {};
        })
        .field("bulletInaccuracy", &T::bulletInaccuracy)
        .field("bulletInaccuracyWhileFlashed", &T::bulletInaccuracyWhileFlashed)
        .field("flashTime", &T::flashTime)
        .field("Health", &T::Health)
        .field("fireRate", &T::fireRate)
        .field("AlertTime", &T::AlertTime)
        .field("FireClipSize", &T::FireClipSize)
        .field("MyName", &T::MyName)
        .field("CurrentMat", &T::CurrentMat)
        .field("PingPong", &T::PingPong)
        .field("canCrouch", &T::canCrouch)
        .field("TypeOfEnemies", &T::TypeOfEnemies)
        .field("CurrentBehave", &T::CurrentBehave)
        .field("WalkingPoints", &T::WalkingPoints)
        .field("AlertPoints", &T::AlertPoints)
        .field("CoverPoints", &T::CoverPoints)
        .field("AttackDelay", &T::AttackDelay)
        .field("CoverDelay", &T::CoverDelay)
        .field("FireTime", &T::FireTime)
        .field("OnStartGoCover", &T::OnStartGoCover)
        .field("HideFireAfterCover", &T::HideFireAfterCover)
        .field("AttackCoverThenAttack", &T::AttackCoverThenAttack)
        .field("Hide_And_Fire", &T::Hide_And_Fire)
        .field("Up_Down", &T::Up_Down)
        .field("isFireWhileRunning", &T::isFireWhileRunning)
        .field("AttackToCover_Hide", &T::AttackToCover_Hide)
        .field("isCoverInOut", &T::isCoverInOut)
        .field("CoverInOut", &T::CoverInOut)
        .field("MoveWhileFire", &T::MoveWhileFire)
        .field("walkSpeed", &T::walkSpeed)
        .field("_walkSpeedAnim", &T::_walkSpeedAnim)
        .field("runSpeed", &T::runSpeed)
        .field("_runSpeedAnim", &T::_runSpeedAnim)
        .field("StandingAnim", &T::StandingAnim)
        .field("aimingX", &T::aimingX)
        .field("aimingY", &T::aimingY)
        .field("indexOfStandingAnim", &T::indexOfStandingAnim)
        .field("randomStanding", &T::randomStanding)
        .field("player", &T::player)
        .field("canAlertOther", &T::canAlertOther)
        .field("bullet", &T::bullet)
        .field("bulletSpawnPoint", &T::bulletSpawnPoint)
        .field("FireSound", &T::FireSound)
        .field("AlertSounds", &T::AlertSounds)
        .field("DeadSound", &T::DeadSound)
        .field("HitSound", &T::HitSound)
        .field("ReloadSound", &T::ReloadSound)
        .field("flashSound", &T::flashSound)
        .field("deadReplacement", &T::deadReplacement)
        .field("rocket", &T::rocket)
        // The state a driver script or a test reads back.
        .field("FireBurst", &T::FireBurst)
        .field("isFlashed", &T::isFlashed)
        .field("IsPlayerWalking", &T::IsPlayerWalking)
        .field("walkingIndex", &T::walkingIndex)
        .field("runningIndex", &T::runningIndex)
        .field("dead", &T::dead)
        .field("CurrentCoverPoint", &T::CurrentCoverPoint)
        .field("AttackingCount", &T::AttackingCount)
        .field("Hide_FireCount", &T::Hide_FireCount)
        .field("up_down_index", &T::up_down_index)
        .field("coverCount", &T::coverCount)
        .operation("getAlert", &T::getAlert)
        .operation("MakeEnemyFlash", &T::MakeEnemyFlash)
        .operation("setup", &T::setup);
}

}  // namespace

void registerTerroristComponents(TypeRegistry& registry) {
    registerController(registry);
    registry.add<bulletNormal>("bulletNormal")
        .field("LifeTime", &bulletNormal::LifeTime)
        .field("Damage", &bulletNormal::Damage)
        .field("speed", &bulletNormal::speed);
    // `BlastRadius` here is the rocket's own member, apart from the constant of that name that
    // `grenadeLoss` uses.
    registry.add<TerroristRocket>("TerroristRocket")
        .field("LifeTime", &TerroristRocket::LifeTime)
        .field("speed", &TerroristRocket::speed)
        .field("Damage", &TerroristRocket::Damage)
        .field("BlastRadius", &TerroristRocket::BlastRadius)
        .field("BlastShowTime", &TerroristRocket::BlastShowTime);
    // `HP`, `canvas` and `CG` are not fields; `start` fills them. A `Bar` given in the data is
    // kept, while `View` gives way to the scene's main camera. `isUpdate` and `timer` are the
    // running state of a display period.
    registry.add<EnemyLocator>("EnemyLocator")
        .field("healthPanel", &EnemyLocator::healthPanel)
        .field("healthPanelOffset", &EnemyLocator::healthPanelOffset)
        .field("Bar", &EnemyLocator::Bar)
        .field("isStar", &EnemyLocator::isStar)
        .field("View", &EnemyLocator::View)
        .field("isUpdate", &EnemyLocator::isUpdate)
        .field("timer", &EnemyLocator::timer);
    // `damageManager` is not a field; `owner` finds it from the object's place in the hierarchy.
    registry.add<EnemyDamageRelay>("EnemyDamageRelay")
        .field("damageMultiplier", &EnemyDamageRelay::damageMultiplier)
        .field("isHead", &EnemyDamageRelay::isHead);
    registry.add<terroristMaterial>("terroristMaterial").field("AllMat", &terroristMaterial::AllMat);
}

}  // namespace aegis::game
