/*
 * Fills an AnimationClip from its JSON file, top down. loadAnimationClip resolves the name to a
 * file and hands the root to readClip, which reads the length before the tracks and events because
 * the times in both are checked against it. The first fault returns at once with an error made at
 * the JsonPlace where it was found. The clip reaches the caller only after a complete read, so a
 * half-filled one is dropped.
 */
#include "engine/anim/clip_loader.h"

#include <algorithm>

#include "engine/anim/asset_json.h"
#include "engine/core/math.h"

namespace aegis {
namespace {

using anim::JsonPlace;

// The end itself is allowed: in a 2 s clip a time of 2 passes and 2.1 fails. Callers have already
// refused negative times.
Status checkTime(const JsonPlace& at, float time, float length) {
    if (time > length) return at.fail("is past the end of the clip (" + std::to_string(length) + " s)");
    return {};
}

// Keys keep their file order and are not sorted, so a track out of order is an error, unlike the
// events of a clip.
Result<BoneTrack> readTrack(const std::string& bone, const JsonPlace& keys, float length) {
    BoneTrack track;
    track.bone = bone;
    AEGIS_TRY_ASSIGN(const std::size_t count, keys.arraySize());
    if (count == 0) return keys.fail("a track needs at least one key");
    for (std::size_t i = 0; i < count; ++i) {
        const JsonPlace entry = keys.item(i);
        AEGIS_TRY(entry.expectObject({"time", "rotation", "position"}));
        BoneKey key;
        AEGIS_TRY_ASSIGN(const JsonPlace time, entry.key("time"));
        AEGIS_TRY_ASSIGN(key.time, time.nonNegative());
        AEGIS_TRY(checkTime(time, key.time, length));
        // Equal times are refused too: 0, 0.5, 0.5 fails at the third key. Testing `i` first keeps
        // back() off an empty list.
        if (i > 0 && key.time <= track.keys.back().time) return time.fail("keys must be in increasing time order");
        AEGIS_TRY_ASSIGN(const JsonPlace rotation, entry.key("rotation"));
        AEGIS_TRY_ASSIGN(const glm::vec3 angles, rotation.vec3());
        // Files give Euler angles in degrees; keys hold the rotation converted once, at load.
        key.rotation = math::fromEulerDegrees(angles);
        const auto position = entry.optionalKey("position");
        // The first key decides for the whole track, and each later key must agree with it.
        if (i == 0) track.hasPosition = position.has_value();
        if (position.has_value() != track.hasPosition)
            return entry.fail("either every key of a track has a position or none has");
        if (position) {
            AEGIS_TRY_ASSIGN(key.position, position->vec3());
        }
        track.keys.push_back(key);
    }
    return track;
}

Result<AnimationEvent> readEvent(const JsonPlace& entry, float length) {
    AEGIS_TRY(entry.expectObject({"time", "component", "operation", "args"}));
    AnimationEvent event;
    AEGIS_TRY_ASSIGN(const JsonPlace time, entry.key("time"));
    AEGIS_TRY_ASSIGN(event.time, time.nonNegative());
    AEGIS_TRY(checkTime(time, event.time, length));
    AEGIS_TRY_ASSIGN(const JsonPlace component, entry.key("component"));
    AEGIS_TRY_ASSIGN(event.component, component.text());
    AEGIS_TRY_ASSIGN(const JsonPlace operation, entry.key("operation"));
    AEGIS_TRY_ASSIGN(event.operation, operation.text());
    if (const auto args = entry.optionalKey("args")) {
        // Called only for its check that "args" is an array; the count is dropped. The elements
        // are copied as raw JSON, their own types unchecked here.
        AEGIS_TRY(args->arraySize());
        event.args.assign(args->value().begin(), args->value().end());
    }
    return event;
}

Status readClip(const JsonPlace& root, AnimationClip& clip) {
    AEGIS_TRY(root.expectObject({"length", "loop", "tracks", "events"}));
    AEGIS_TRY_ASSIGN(const JsonPlace length, root.key("length"));
    AEGIS_TRY_ASSIGN(clip.length, length.number());
    // A zero length is refused as well as a negative one.
    if (clip.length <= 0.0f) return length.fail("a clip must last longer than 0 s");
    // Without "loop" the clip keeps the value AnimationClip starts with.
    if (const auto loop = root.optionalKey("loop")) {
        AEGIS_TRY_ASSIGN(clip.loop, loop->boolean());
    }

    AEGIS_TRY_ASSIGN(const JsonPlace tracks, root.key("tracks"));
    AEGIS_TRY(tracks.expectNamedEntries());
    // items() yields bare JSON values, so the entry is fetched again through key() to give
    // readTrack a place it can report faults at.
    for (const auto& [bone, keys] : tracks.value().items()) {
        AEGIS_TRY_ASSIGN(const JsonPlace at, tracks.key(bone));
        AEGIS_TRY_ASSIGN(BoneTrack track, readTrack(bone, at, clip.length));
        clip.tracks.push_back(std::move(track));
    }

    if (const auto events = root.optionalKey("events")) {
        AEGIS_TRY_ASSIGN(const std::size_t count, events->arraySize());
        for (std::size_t i = 0; i < count; ++i) {
            AEGIS_TRY_ASSIGN(AnimationEvent event, readEvent(events->item(i), clip.length));
            clip.events.push_back(std::move(event));
        }
        // Events may stand in any order in the file. The stable sort keeps those at the same time
        // in file order: 0.8, 0.2, 0.8 becomes 0.2 and then both 0.8 events as they were listed.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return {};
}

}  // namespace

Result<std::shared_ptr<AnimationClip>> loadAnimationClip(const std::filesystem::path& contentRoot,
                                                         const std::string& name) {
    const auto file = anim::animationAssetFile(contentRoot, std::filesystem::path("anim") / "clips", name);
    if (!file) return Error{file.error()};
    // Made before reading so that the callback can fill it in place; an error below releases it.
    auto clip = std::make_shared<AnimationClip>();
    clip->setAssetName(name);
    if (auto read = anim::readAnimationFile(*file, [&clip](const JsonPlace& root) { return readClip(root, *clip); });
        !read)
        return Error{read.error()};
    return clip;
}

}  // namespace aegis
