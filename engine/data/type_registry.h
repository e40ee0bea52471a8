#pragma once
// The field registry: every component type that scenes can carry, under its exact name, with its
// scene-configurable fields and the operations that buttons, scripts and the driver can call.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/data/field_codec.h"

namespace aegis {

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<Status(Component&, const Json&, ReadContext&)> read;
    std::function<Json(const Component&, WriteContext&)> write;
};

struct OperationInfo {
    std::string name;
    std::size_t arity = 0;
    // Runs the operation with arguments as written in scene data or a script.
    std::function<Status(Component&, const std::vector<Json>&)> call;
};

struct ComponentTypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // What a component of this type needs of the objects around it (other components, say), checked
    // once the scene or prefab that carries it is read. Null for none.
    std::function<Status(const Component&)> check;
    // Told after a field was written from data (a scene, a copy, a script), for components whose
    // service keeps what it built from their fields (a collider's shape). Null for none.
    std::function<void(Component&)> changed;

    const FieldInfo* field(std::string_view fieldName) const {
        for (const auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
    const OperationInfo* operation(std::string_view operationName) const {
        for (const auto& o : operations)
            if (o.name == operationName) return &o;
        return nullptr;
    }
};

namespace detail {
template <class A>
Status readArgument(const Json& j, std::decay_t<A>& out) {
    PlainValueContext none;
    return FieldCodec<std::decay_t<A>>::read(j, out, none);
}
}  // namespace detail

// Builder returned by TypeRegistry::add: describes one component type.
template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : info_(info) {}

    // `Owner` is T or a base of it: a field a component inherits is registered as &T::field too.
    template <class F, class Owner>
    requires std::is_base_of_v<Owner, T> ComponentType& field(std::string name, F Owner::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<F>::typeName;
        f.read = [member](Component& c, const Json& j, ReadContext& ctx) {
            return FieldCodec<F>::read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c, WriteContext& ctx) {
            return FieldCodec<F>::write(static_cast<const T&>(c).*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A check of the finished scene or prefab, for what the component cannot work without:
    // registry.add<Door>("Door").needs([](const Door& d) -> Status {
    //     if (!d.hinge()) return Error{"needs a hinge"};
    //     return {};
    // });
    template <class Check>
    requires std::is_invocable_r_v<Status, Check, const T&> ComponentType& needs(Check check) {
        info_.check = [check](const Component& c) -> Status { return check(static_cast<const T&>(c)); };
        return *this;
    }

    // registry.add<BoxCollider>("BoxCollider").onChange([](BoxCollider& c) { c.refresh(); });
    template <class Changed>
    ComponentType& onChange(Changed changed) {
        info_.changed = [changed](Component& c) { changed(static_cast<T&>(c)); };
        return *this;
    }

    // Operations take simple arguments (numbers, booleans, strings); what they return is dropped.
    template <class R, class Owner, class... A>
    requires std::is_base_of_v<Owner, T> ComponentType& operation(std::string name, R (Owner::*method)(A...)) {
        OperationInfo op;
        op.name = name;
        op.arity = sizeof...(A);
        op.call = [method, name](Component& c, const std::vector<Json>& args) -> Status {
            if (args.size() != sizeof...(A))
                return Error{name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                             std::to_string(args.size())};
            return callWith(static_cast<T&>(c), method, args, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

private:
    template <class R, class Owner, class... A, std::size_t... I>
    static Status callWith(T& target, R (Owner::*method)(A...), const std::vector<Json>& args,
                           std::index_sequence<I...>) {
        std::tuple<std::decay_t<A>...> values;
        Status read;
        ((read.ok() ? (read = detail::readArgument<A>(args[I], std::get<I>(values)), 0) : 0), ...);
        if (!read) return read;
        (target.*method)(std::get<I>(values)...);
        return {};
    }

    ComponentTypeInfo& info_;
};

class TypeRegistry {
public:
    // Registers a component type under `name`; `T::describe(ComponentType<T>&)` is a handy place
    // for the fields: registry.add<Loading>("Loading").field("bar", &Loading::bar);
    template <class T>
    ComponentType<T> add(std::string name) {
        auto info = std::make_unique<ComponentTypeInfo>();
        info->name = name;
        info->type = typeid(T);
        info->create = [] { return std::make_unique<T>(); };
        // A name registered again replaces its type: nothing may keep pointing at the old description.
        if (auto old = byName_.find(name); old != byName_.end())
            std::erase_if(byType_, [&old](const auto& entry) { return entry.second == old->second.get(); });
        ComponentTypeInfo& ref = *info;
        byType_[typeid(T)] = &ref;
        byName_[name] = std::move(info);
        return ComponentType<T>(ref);
    }

    const ComponentTypeInfo* find(std::string_view name) const {
        auto it = byName_.find(std::string(name));
        return it == byName_.end() ? nullptr : it->second.get();
    }
    const ComponentTypeInfo* typeOf(const Component& component) const {
        auto it = byType_.find(typeid(component));
        return it == byType_.end() ? nullptr : it->second;
    }
    template <class T>
    const ComponentTypeInfo* typeOf() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : it->second;
    }
    // The component of that registered type on an object, or null.
    Component* componentOn(const GameObject& object, std::string_view typeName) const;

private:
    std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> byName_;
    std::map<std::type_index, const ComponentTypeInfo*> byType_;
};

}  // namespace aegis
