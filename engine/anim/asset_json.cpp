/*
 * Walks a parsed JSON document while keeping track of where each value stands, so that a failed
 * check can name the spot. A reader starts at the root with an empty place, steps down by key or
 * index, each step giving a new place with a longer path, and ends at a typed read that checks the
 * kind of value before converting it. Failures travel back as results, and the file's name is
 * added last, at the outermost call.
 */
#include "engine/anim/asset_json.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/data/json_file.h"

namespace aegis::anim {
namespace {

// The root's place is empty, so its keys get no leading dot: "layers" at the root, but
// "layers[0].states" further down.
std::string joined(const std::string& place, const std::string& part) {
    return place.empty() ? part : place + "." + part;
}

}  // namespace

Error JsonPlace::fail(const std::string& reason) const {
    return Error{place_.empty() ? reason : place_ + ": " + reason};
}

Status JsonPlace::expectObject(std::initializer_list<std::string_view> allowed) const {
    if (!value_.is_object()) return fail("expected an object, got " + describeJson(value_));
    const std::vector<std::string_view> keys(allowed);
    if (auto known = checkKeys(value_, keys); !known) return fail(known.error());
    return {};
}

Status JsonPlace::expectNamedEntries() const {
    if (!value_.is_object()) return fail("expected an object, got " + describeJson(value_));
    return {};
}

// Anything other than an object counts as having no keys, so key() reports the key as missing and
// optionalKey() gives nothing.
bool JsonPlace::has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

// The new place refers to a value inside the same document and does not copy it, so the document
// must outlive every place derived from it.
Result<JsonPlace> JsonPlace::key(std::string_view key) const {
    if (!has(key)) return fail("missing '" + std::string(key) + "'");
    return JsonPlace(value_.at(std::string(key)), joined(place_, std::string(key)));
}

std::optional<JsonPlace> JsonPlace::optionalKey(std::string_view key) const {
    if (!has(key)) return std::nullopt;
    return JsonPlace(value_.at(std::string(key)), joined(place_, std::string(key)));
}

Result<std::size_t> JsonPlace::arraySize() const {
    if (!value_.is_array()) return fail("expected a list, got " + describeJson(value_));
    return value_.size();
}

JsonPlace JsonPlace::item(std::size_t index) const {
    return JsonPlace(value_.at(index), place_ + "[" + std::to_string(index) + "]");
}

JsonPlace JsonPlace::named(const std::string& name) const { return JsonPlace(value_, place_ + " (" + name + ")"); }

Result<float> JsonPlace::number() const {
    if (!value_.is_number()) return fail("expected a number, got " + describeJson(value_));
    const double v = value_.get<double>();
    // The bound lies well below the largest float, about 3.4e38, so the conversion cannot
    // overflow; a finite double such as 1e39 would.
    if (!std::isfinite(v) || std::abs(v) > 1e30)
        return fail("expected a number within range, got " + describeJson(value_));
    return static_cast<float>(v);
}

Result<float> JsonPlace::nonNegative() const {
    AEGIS_TRY_ASSIGN(const float v, number());
    if (v < 0.0f) return fail("expected a number of 0 or more, got " + describeJson(value_));
    return v;
}

Result<bool> JsonPlace::boolean() const {
    if (!value_.is_boolean()) return fail("expected true or false, got " + describeJson(value_));
    return value_.get<bool>();
}

Result<std::string> JsonPlace::text() const {
    // The type is tested first because get<std::string>() throws on a value of another type.
    if (!value_.is_string() || value_.get<std::string>().empty())
        return fail("expected a name, got " + describeJson(value_));
    return value_.get<std::string>();
}

namespace {

// The numbers of an array of exactly N of them.
template <int N>
Result<glm::vec<N, float, glm::defaultp>> numbers(const JsonPlace& at) {
    // The size is settled before any item is read, which keeps every index within the array. A bad
    // element then fails under its own place, such as "position[1]" for the second one.
    AEGIS_TRY_ASSIGN(const std::size_t size, at.arraySize());
    if (size != static_cast<std::size_t>(N))
        return at.fail("expected an array of " + std::to_string(N) + " numbers, got " + describeJson(at.value()));
    glm::vec<N, float, glm::defaultp> v(0.0f);
    for (int i = 0; i < N; ++i) {
        AEGIS_TRY_ASSIGN(v[i], at.item(static_cast<std::size_t>(i)).number());
    }
    return v;
}

}  // namespace

Result<glm::vec2> JsonPlace::vec2() const { return numbers<2>(*this); }

Result<glm::vec3> JsonPlace::vec3() const { return numbers<3>(*this); }

Result<std::filesystem::path> animationAssetFile(const std::filesystem::path& contentRoot,
                                                 const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path relative(name);
    // Compares whole path parts, so "a..b" passes while "a/../b" is refused, even though it would
    // end up inside the folder.
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    // An absolute name has to be refused before the join below, where `/` would let it replace the
    // content folder instead of extending it.
    if (name.empty() || relative.is_absolute() || climbs)
        return Error{"'" + name + "' is not a name below " + (std::filesystem::path("content") / folder).string()};
    return contentRoot / folder / (name + ".json");
}

Status readAnimationFile(const std::filesystem::path& file, const std::function<Status(const JsonPlace& root)>& read) {
    // Places passed to `read` point into this local document, so `read` must copy out what it
    // needs and keep none of them after it returns.
    const auto document = readJsonFile(file);
    if (!document) return document.status();
    return read(JsonPlace(*document, "")).within(file.string());
}

}  // namespace aegis::anim
