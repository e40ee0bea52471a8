#pragma once
// Reading the animation files. Every value is read at a named place in its file
// ("layers[0] (Base).states[2] (Walk).clip"); a bad one is an error naming that place, and the
// loader puts the file in front: "FILE: PLACE: reason".
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/result.h"
#include "engine/data/field_codec.h"

namespace aegis::anim {

// A value of a file and where it stands in it.
class JsonPlace {
public:
    JsonPlace(const Json& value, std::string place) : value_(value), place_(std::move(place)) {}

    const Json& value() const { return value_; }
    const std::string& place() const { return place_; }

    // A fault of this value: "PLACE: reason".
    Error fail(const std::string& reason) const;

    // An object whose keys are all among `allowed` (an unknown key is a typo, not something to skip).
    Status expectObject(std::initializer_list<std::string_view> allowed) const;
    // An object whose keys are names chosen by the file (bones), any of them allowed.
    Status expectNamedEntries() const;
    bool has(std::string_view key) const;
    Result<JsonPlace> key(std::string_view key) const;  // required
    std::optional<JsonPlace> optionalKey(std::string_view key) const;
    // The items of an array, each at "place[i]"; item() takes an index below arraySize().
    Result<std::size_t> arraySize() const;
    JsonPlace item(std::size_t index) const;
    // The same value with a name added to its place, once the name is known: "states[2] (Walk)".
    JsonPlace named(const std::string& name) const;

    Result<float> number() const;       // finite
    Result<float> nonNegative() const;  // finite and >= 0
    Result<bool> boolean() const;
    Result<std::string> text() const;  // a string that is not empty
    Result<glm::vec2> vec2() const;
    Result<glm::vec3> vec3() const;

private:
    const Json& value_;
    std::string place_;
};

// The file of an animation asset: "<contentRoot>/<folder>/<name>.json". Names are paths below that
// folder ("humanoid/walk"), never outside it.
Result<std::filesystem::path> animationAssetFile(const std::filesystem::path& contentRoot,
                                                 const std::filesystem::path& folder, const std::string& name);

// Reads the JSON document of `file` through `read`; fails with "FILE: PLACE: reason" when the file is
// missing, malformed or `read` finds bad data in it.
Status readAnimationFile(const std::filesystem::path& file, const std::function<Status(const JsonPlace& root)>& read);

}  // namespace aegis::anim
