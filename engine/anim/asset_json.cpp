#include "engine/anim/asset_json.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/scene_loader.h"

namespace aegis::anim {
namespace {

std::string joined(const std::string& place, const std::string& part) {
    return place.empty() ? part : place + "." + part;
}

}  // namespace

void JsonPlace::fail(const std::string& reason) const {
    throw AssetDataError(place_.empty() ? reason : place_ + ": " + reason);
}

void JsonPlace::expectObject(std::initializer_list<std::string_view> allowed) const {
    if (!value_.is_object()) fail("expected an object, got " + describeJson(value_));
    const std::vector<std::string_view> keys(allowed);
    if (auto error = unknownKey(value_, keys); !error.empty()) fail(error);
}

void JsonPlace::expectNamedEntries() const {
    if (!value_.is_object()) fail("expected an object, got " + describeJson(value_));
}

bool JsonPlace::has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

JsonPlace JsonPlace::key(std::string_view key) const {
    if (!has(key)) fail("missing '" + std::string(key) + "'");
    return JsonPlace(value_.at(std::string(key)), joined(place_, std::string(key)));
}

std::optional<JsonPlace> JsonPlace::optionalKey(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return this->key(key);
}

std::size_t JsonPlace::arraySize() const {
    if (!value_.is_array()) fail("expected a list, got " + describeJson(value_));
    return value_.size();
}

JsonPlace JsonPlace::item(std::size_t index) const {
    return JsonPlace(value_.at(index), place_ + "[" + std::to_string(index) + "]");
}

JsonPlace JsonPlace::named(const std::string& name) const { return JsonPlace(value_, place_ + " (" + name + ")"); }

float JsonPlace::number() const {
    if (!value_.is_number()) fail("expected a number, got " + describeJson(value_));
    const double v = value_.get<double>();
    if (!std::isfinite(v) || std::abs(v) > 1e30) fail("expected a number within range, got " + describeJson(value_));
    return static_cast<float>(v);
}

float JsonPlace::nonNegative() const {
    const float v = number();
    if (v < 0.0f) fail("expected a number of 0 or more, got " + describeJson(value_));
    return v;
}

bool JsonPlace::boolean() const {
    if (!value_.is_boolean()) fail("expected true or false, got " + describeJson(value_));
    return value_.get<bool>();
}

std::string JsonPlace::text() const {
    if (!value_.is_string() || value_.get<std::string>().empty())
        fail("expected a name, got " + describeJson(value_));
    return value_.get<std::string>();
}

glm::vec2 JsonPlace::vec2() const {
    if (arraySize() != 2) fail("expected an array of 2 numbers, got " + describeJson(value_));
    return {item(0).number(), item(1).number()};
}

glm::vec3 JsonPlace::vec3() const {
    if (arraySize() != 3) fail("expected an array of 3 numbers, got " + describeJson(value_));
    return {item(0).number(), item(1).number(), item(2).number()};
}

std::optional<std::filesystem::path> animationAssetFile(const std::filesystem::path& contentRoot,
                                                        const std::filesystem::path& folder, const std::string& name,
                                                        std::string& error) {
    const std::filesystem::path relative(name);
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    if (name.empty() || relative.is_absolute() || climbs) {
        error = "'" + name + "' is not a name below " + (std::filesystem::path("content") / folder).string();
        return std::nullopt;
    }
    return contentRoot / folder / (name + ".json");
}

bool readAnimationFile(const std::filesystem::path& file, std::string& error,
                       const std::function<void(const JsonPlace& root)>& read) {
    const auto document = readJsonFile(file, error);
    if (!document) return false;
    try {
        read(JsonPlace(*document, ""));
    } catch (const AssetDataError& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace aegis::anim
