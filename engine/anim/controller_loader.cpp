/*
 * Builds an AnimatorController from JSON in an order that matters: parameters, their index, then
 * the layers, and within a layer the states before the default state and the transitions. Later
 * parts name earlier ones and are stored as indices, so each name must be resolvable when it is
 * met. A ControllerReading carries the assets and the half-built controller through the layer
 * readers, and the controller's bone list grows as clips are bound. The first error abandons the
 * whole controller.
 */
#include "engine/anim/controller_loader.h"

#include "engine/anim/controller_reading.h"

namespace aegis {
namespace {

using anim::JsonPlace;

// The type is settled before the default, because it decides whether the default is read as a
// number or a boolean. Without a default the initial values of AnimatorParameter stand.
Result<AnimatorParameter> readParameter(const JsonPlace& entry) {
    AEGIS_TRY(entry.expectObject({"name", "type", "default"}));
    AnimatorParameter parameter;
    AEGIS_TRY_ASSIGN(const JsonPlace name, entry.key("name"));
    AEGIS_TRY_ASSIGN(parameter.name, name.text());
    AEGIS_TRY_ASSIGN(const JsonPlace type, entry.key("type"));
    AEGIS_TRY_ASSIGN(const std::string typeName, type.text());
    if (typeName == "float")
        parameter.type = ParameterType::Float;
    else if (typeName == "bool")
        parameter.type = ParameterType::Bool;
    else if (typeName == "trigger")
        parameter.type = ParameterType::Trigger;
    else
        return type.fail("unknown parameter type '" + typeName + "' (expected float, bool or trigger)");
    if (const auto value = entry.optionalKey("default")) {
        if (parameter.type == ParameterType::Trigger) return value->fail("a trigger has no default: it starts unset");
        if (parameter.type == ParameterType::Float) {
            AEGIS_TRY_ASSIGN(parameter.defaultFloat, value->number());
        } else {
            AEGIS_TRY_ASSIGN(parameter.defaultBool, value->boolean());
        }
    }
    return parameter;
}

// The motion is read through `reading`, which can load clips and add bones to the controller, so
// reading a state changes more than the state returned.
Result<AnimatorState> readState(const JsonPlace& entry, anim::ControllerReading& reading) {
    AEGIS_TRY(entry.expectObject({"name", "clip", "blendTree", "speed", "speedParameter"}));
    AnimatorState state;
    AEGIS_TRY_ASSIGN(const JsonPlace name, entry.key("name"));
    AEGIS_TRY_ASSIGN(state.name, name.text());
    if (state.name == "Any") return name.fail("'Any' stands for every state in transitions; no state may be named so");
    // `at` is the same entry under the state's own name, which is why the name is read first and
    // the other keys go through `at`.
    const JsonPlace at = entry.named(state.name);
    AEGIS_TRY_ASSIGN(state.motion, anim::readMotion(at, reading));
    if (const auto speed = at.optionalKey("speed")) {
        // This is a factor: LayerPlayback multiplies it by the speed parameter, if there is one.
        // With speed 1.5 and a parameter at 2, the state plays three times as fast.
        AEGIS_TRY_ASSIGN(state.speed, speed->nonNegative());
    }
    if (const auto parameter = at.optionalKey("speedParameter")) {
        // Must be a float parameter, since playback reads it as a number. Only its index is kept.
        AEGIS_TRY_ASSIGN(state.speedParameter, reading.parameter(*parameter, ParameterType::Float));
    }
    return state;
}

// States are complete before anything refers to them, so a transition may lead to a state listed
// later in the file than the one it leaves.
Result<AnimatorLayer> readLayer(const JsonPlace& entry, anim::ControllerReading& reading) {
    AEGIS_TRY(entry.expectObject({"name", "weight", "defaultState", "states", "transitions"}));
    AnimatorLayer layer;
    AEGIS_TRY_ASSIGN(const JsonPlace name, entry.key("name"));
    AEGIS_TRY_ASSIGN(layer.name, name.text());
    const JsonPlace at = entry.named(layer.name);
    if (const auto weight = at.optionalKey("weight")) {
        AEGIS_TRY_ASSIGN(layer.weight, weight->nonNegative());
        // Both ends are allowed; a layer of weight 0 is valid, though BoneBinding skips it when
        // laying poses.
        if (layer.weight > 1.0f) return weight->fail("a layer's weight is from 0 to 1");
    }
    AEGIS_TRY_ASSIGN(const JsonPlace states, at.key("states"));
    AEGIS_TRY_ASSIGN(const std::size_t stateCount, states.arraySize());
    // Playback starts by indexing the states with `defaultState`, so there must be one to find.
    if (stateCount == 0) return states.fail("a layer needs at least one state");
    for (std::size_t i = 0; i < stateCount; ++i) {
        AEGIS_TRY_ASSIGN(AnimatorState state, readState(states.item(i), reading));
        // Checked before the push, or the state would find itself. Names must be unique within the
        // layer because transitions and the default state are resolved by name.
        if (layer.stateIndex(state.name)) return states.item(i).fail("a second state named '" + state.name + "'");
        layer.states.push_back(std::move(state));
    }
    // Stored as an index into `states`, so the states must keep their order from here on. Without
    // the key, the layer keeps its initial `defaultState`.
    if (const auto defaultState = at.optionalKey("defaultState")) {
        AEGIS_TRY_ASSIGN(const std::string stateName, defaultState->text());
        const auto index = layer.stateIndex(stateName);
        if (!index) return defaultState->fail("unknown state '" + stateName + "'");
        layer.defaultState = *index;
    }
    // File order is priority: among the transitions of one kind, from any state or from the
    // current one, LayerPlayback takes the first that is ready.
    if (const auto transitions = at.optionalKey("transitions")) {
        AEGIS_TRY_ASSIGN(const std::size_t count, transitions->arraySize());
        for (std::size_t i = 0; i < count; ++i) {
            AEGIS_TRY_ASSIGN(AnimatorTransition transition, anim::readTransition(transitions->item(i), layer, reading));
            layer.transitions.push_back(std::move(transition));
        }
    }
    // Comes after the last transition is added, so that it covers the whole list.
    layer.watchTransitions();
    return layer;
}

Status readController(const JsonPlace& root, AnimatorController& controller, AssetRegistry& assets) {
    AEGIS_TRY(root.expectObject({"parameters", "layers"}));
    if (const auto parameters = root.optionalKey("parameters")) {
        AEGIS_TRY_ASSIGN(const std::size_t count, parameters->arraySize());
        for (std::size_t i = 0; i < count; ++i) {
            AEGIS_TRY_ASSIGN(AnimatorParameter parameter, readParameter(parameters->item(i)));
            if (controller.parameterIndex(parameter.name))
                return parameters->item(i).fail("a second parameter named '" + parameter.name + "'");
            controller.parameters.push_back(std::move(parameter));
        }
    }
    // Has to follow the last parameter and precede the layers, whose speeds and conditions look
    // parameters up by name.
    controller.indexParameters();
    // Holds references to both, and one object serves all layers, so clips in different layers
    // share a single numbering of bones.
    anim::ControllerReading reading(assets, controller);
    AEGIS_TRY_ASSIGN(const JsonPlace layers, root.key("layers"));
    AEGIS_TRY_ASSIGN(const std::size_t count, layers.arraySize());
    if (count == 0) return layers.fail("a controller needs at least one layer");
    for (std::size_t i = 0; i < count; ++i) {
        AEGIS_TRY_ASSIGN(AnimatorLayer layer, readLayer(layers.item(i), reading));
        // Layers stay in file order, the order in which their indices run.
        controller.layers.push_back(std::move(layer));
    }
    return {};
}

}  // namespace

Result<std::shared_ptr<AnimatorController>> loadAnimatorController(AssetRegistry& assets, const std::string& name) {
    const auto file = anim::animationAssetFile(assets.contentRoot(), "anim", name);
    if (!file) return Error{file.error()};
    auto controller = std::make_shared<AnimatorController>();
    controller->setAssetName(name);
    // Captures by reference, which is enough because the reading is over before this function
    // returns.
    const auto read = [&controller, &assets](const JsonPlace& root) {
        return readController(root, *controller, assets);
    };
    if (auto done = anim::readAnimationFile(*file, read); !done) return Error{done.error()};
    return controller;
}

}  // namespace aegis
