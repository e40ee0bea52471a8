#include <exception>

#include "engine/data/scene_loader.h"

namespace aegis {

// Codecs written for other value types may throw; that is bad data in a field, not a crash.
template <class Step>
std::string FieldReader::guarded(const Step& step) const {
    try {
        if (auto reason = step(); !reason.empty()) return failure(reason);
        return {};
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}

std::string FieldReader::read(Component& component, const ComponentTypeInfo& type, const FieldInfo& field,
                              const Json& value) {
    site_ = Site{&component.gameObject(), &type, &field};
    std::string error = guarded([&] { return field.read(component, value, *this); });
    if (error.empty() && type.changed) type.changed(component);
    return error;
}

std::string FieldReader::finish() {
    std::string first;
    // Index loop: a fixup may defer another, growing the list as it runs.
    for (std::size_t i = 0; i < fixups_.size(); ++i) {
        site_ = fixups_[i].site;
        const auto run = std::move(fixups_[i].run);
        if (auto error = guarded(run); first.empty()) first = std::move(error);
    }
    fixups_.clear();
    return first;
}

GameObject* FieldReader::resolveObject(const std::string& path) {
    if (isAbsolutePath(path)) return findAbsolute_ ? findAbsolute_(path) : nullptr;
    return site_.object ? findRelative(*site_.object, path) : nullptr;
}

void FieldReader::defer(std::function<std::string()> fixup) { fixups_.push_back(Fixup{std::move(fixup), site_}); }

void FieldReader::deferCheck(Component& component, const ComponentTypeInfo& type) {
    if (!type.check) return;
    const Ref<Component> checked(&component);
    fixups_.push_back(Fixup{[checked, check = type.check]() -> std::string { return checked ? check(*checked) : ""; },
                            Site{&component.gameObject(), &type, nullptr}});
}

std::string FieldReader::failure(const std::string& reason) const {
    if (!site_.object) return reason;
    if (!site_.field) return site_.object->path() + ": " + site_.type->name + ": " + reason;
    return site_.object->path() + ": " + site_.type->name + "." + site_.field->name + ": " + reason;
}

}  // namespace aegis
