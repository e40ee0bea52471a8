#pragma once
// Reads component fields of one tree of objects: relative paths start at the object being read,
// absolute ones go to `findAbsolute`; references are resolved by finish(), once every object exists.
// Errors read "/Object/Path: Type.field: reason".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/data/field_codec.h"
#include "engine/data/type_registry.h"

namespace aegis {

class FieldReader : public ReadContext {
public:
    using AbsoluteLookup = std::function<GameObject*(std::string_view path)>;
    FieldReader(AssetRegistry* assets, AbsoluteLookup findAbsolute)
        : assets_(assets), findAbsolute_(std::move(findAbsolute)) {}

    // Reads one field of a component attached to its object.
    Status read(Component& component, const ComponentTypeInfo& type, const FieldInfo& field, const Json& value);
    // Runs `type`'s check of `component` with the fixups, once every object exists.
    void deferCheck(Component& component, const ComponentTypeInfo& type);
    // Runs every deferred fixup; the first failure, if any.
    Status finish();

    GameObject* resolveObject(const std::string& path) override;
    GameObject* currentObject() override { return site_.object; }
    AssetRegistry* assets() override { return assets_; }
    void defer(std::function<Status()> fixup) override;

private:
    struct Site {
        GameObject* object = nullptr;
        const ComponentTypeInfo* type = nullptr;
        const FieldInfo* field = nullptr;
    };
    struct Fixup {
        std::function<Status()> run;
        Site site;
    };
    Status failure(const std::string& reason) const;
    template <class Step>
    Status guarded(const Step& step) const;

    AssetRegistry* assets_;
    AbsoluteLookup findAbsolute_;
    Site site_;
    std::vector<Fixup> fixups_;
};

// The path a reference is written as: "/Root/Child".
class PathWriter : public WriteContext {
public:
    std::string pathOf(const GameObject& object) override { return object.path(); }
};

}  // namespace aegis
