#include "engine/anim/clip_loader.h"

#include <algorithm>

#include "engine/anim/asset_json.h"
#include "engine/core/math.h"

namespace aegis {
namespace {

using anim::JsonPlace;

void checkTime(const JsonPlace& at, float time, float length) {
    if (time > length) at.fail("is past the end of the clip (" + std::to_string(length) + " s)");
}

BoneTrack readTrack(const std::string& bone, const JsonPlace& keys, float length) {
    BoneTrack track;
    track.bone = bone;
    const std::size_t count = keys.arraySize();
    if (count == 0) keys.fail("a track needs at least one key");
    for (std::size_t i = 0; i < count; ++i) {
        const JsonPlace entry = keys.item(i);
        entry.expectObject({"time", "rotation", "position"});
        BoneKey key;
        const JsonPlace time = entry.key("time");
        key.time = time.nonNegative();
        checkTime(time, key.time, length);
        if (i > 0 && key.time <= track.keys.back().time) time.fail("keys must be in increasing time order");
        key.rotation = math::fromEulerDegrees(entry.key("rotation").vec3());
        const auto position = entry.optionalKey("position");
        if (i == 0) track.hasPosition = position.has_value();
        if (position.has_value() != track.hasPosition)
            entry.fail("either every key of a track has a position or none has");
        if (position) key.position = position->vec3();
        track.keys.push_back(key);
    }
    return track;
}

AnimationEvent readEvent(const JsonPlace& entry, float length) {
    entry.expectObject({"time", "component", "operation", "args"});
    AnimationEvent event;
    const JsonPlace time = entry.key("time");
    event.time = time.nonNegative();
    checkTime(time, event.time, length);
    event.component = entry.key("component").text();
    event.operation = entry.key("operation").text();
    if (const auto args = entry.optionalKey("args")) {
        args->arraySize();
        event.args.assign(args->value().begin(), args->value().end());
    }
    return event;
}

void readClip(const JsonPlace& root, AnimationClip& clip) {
    root.expectObject({"length", "loop", "tracks", "events"});
    const JsonPlace length = root.key("length");
    clip.length = length.number();
    if (clip.length <= 0.0f) length.fail("a clip must last longer than 0 s");
    if (const auto loop = root.optionalKey("loop")) clip.loop = loop->boolean();

    const JsonPlace tracks = root.key("tracks");
    tracks.expectNamedEntries();
    for (const auto& [bone, keys] : tracks.value().items())
        clip.tracks.push_back(readTrack(bone, tracks.key(bone), clip.length));

    if (const auto events = root.optionalKey("events")) {
        for (std::size_t i = 0; i < events->arraySize(); ++i) clip.events.push_back(readEvent(events->item(i), clip.length));
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
}

}  // namespace

std::shared_ptr<AnimationClip> loadAnimationClip(const std::filesystem::path& contentRoot, const std::string& name,
                                                 std::string& error) {
    const auto file = anim::animationAssetFile(contentRoot, std::filesystem::path("anim") / "clips", name, error);
    if (!file) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->setAssetName(name);
    if (!anim::readAnimationFile(*file, error, [&clip](const JsonPlace& root) { readClip(root, *clip); })) return nullptr;
    return clip;
}

}  // namespace aegis
