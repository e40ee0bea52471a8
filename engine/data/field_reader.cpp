/*
 * Reads component fields in two phases. During the first, each value goes through its field's
 * codec, and work that needs other objects is queued; finish() then runs the queue. The current
 * site (object, type, field) is shared state: it anchors relative paths and prefixes errors, so it
 * is saved with each queued step and restored before that step runs.
 */
#include "engine/data/field_reader.h"

#include <exception>

#include "engine/data/reference_path.h"

namespace aegis {

// Codecs written for other value types may throw; that is bad data in a field, not a crash.
template <class Step>
Status FieldReader::guarded(const Step& step) const {
    try {
        if (Status done = step(); !done) return failure(done.error());
        return {};
    } catch (const std::exception& e) {
        return failure(e.what());
    }
}

Status FieldReader::read(Component& component, const ComponentTypeInfo& type, const FieldInfo& field,
                         const Json& value) {
    site_ = Site{&component.gameObject(), &type, &field};
    Status read = guarded([&] { return field.read(component, value, *this); });
    if (read && type.changed) type.changed(component);
    return read;
}

Status FieldReader::finish() {
    Status first;
    // Index loop: a fixup may defer another, growing the list as it runs.
    for (std::size_t i = 0; i < fixups_.size(); ++i) {
        site_ = fixups_[i].site;
        // Moved out of the list first: a fixup that defers another may reallocate the vector,
        // which would relocate the function while it is running.
        const auto run = std::move(fixups_[i].run);
        // Later fixups still run after a failure, but only the first error is kept.
        if (Status done = guarded(run); first.ok()) first = std::move(done);
    }
    fixups_.clear();
    return first;
}

GameObject* FieldReader::resolveObject(const std::string& path) {
    if (isAbsolutePath(path)) return findAbsolute_ ? findAbsolute_(path) : nullptr;
    return site_.object ? findRelative(*site_.object, path) : nullptr;
}

void FieldReader::defer(std::function<Status()> fixup) { fixups_.push_back(Fixup{std::move(fixup), site_}); }

void FieldReader::deferCheck(Component& component, const ComponentTypeInfo& type) {
    if (!type.check) return;
    // Held as a Ref because the check runs later; if it is empty by then, the check counts as
    // passed.
    const Ref<Component> checked(&component);
    fixups_.push_back(Fixup{[checked, check = type.check]() -> Status { return checked ? check(*checked) : Status(); },
                            Site{&component.gameObject(), &type, nullptr}});
}

Status FieldReader::failure(const std::string& reason) const {
    if (!site_.object) return Error{reason};
    // Deferred checks concern a whole component and carry no field.
    if (!site_.field) return Error{site_.object->path() + ": " + site_.type->name + ": " + reason};
    return Error{site_.object->path() + ": " + site_.type->name + "." + site_.field->name + ": " + reason};
}

}  // namespace aegis
