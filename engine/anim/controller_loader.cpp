#include "engine/anim/controller_loader.h"

#include "engine/anim/controller_reading.h"

namespace aegis {
namespace {

using anim::JsonPlace;

AnimatorParameter readParameter(const JsonPlace& entry) {
    entry.expectObject({"name", "type", "default"});
    AnimatorParameter parameter;
    parameter.name = entry.key("name").text();
    const JsonPlace type = entry.key("type");
    const std::string typeName = type.text();
    if (typeName == "float") parameter.type = ParameterType::Float;
    else if (typeName == "bool") parameter.type = ParameterType::Bool;
    else if (typeName == "trigger") parameter.type = ParameterType::Trigger;
    else type.fail("unknown parameter type '" + typeName + "' (expected float, bool or trigger)");
    if (const auto value = entry.optionalKey("default")) {
        if (parameter.type == ParameterType::Float) parameter.defaultFloat = value->number();
        else if (parameter.type == ParameterType::Bool) parameter.defaultBool = value->boolean();
        else value->fail("a trigger has no default: it starts unset");
    }
    return parameter;
}

AnimatorState readState(const JsonPlace& entry, anim::ControllerReading& reading) {
    entry.expectObject({"name", "clip", "blendTree", "speed", "speedParameter"});
    AnimatorState state;
    const JsonPlace name = entry.key("name");
    state.name = name.text();
    if (state.name == "Any") name.fail("'Any' stands for every state in transitions; no state may be named so");
    const JsonPlace at = entry.named(state.name);
    state.motion = anim::readMotion(at, reading);
    if (const auto speed = at.optionalKey("speed")) state.speed = speed->nonNegative();
    if (const auto parameter = at.optionalKey("speedParameter"))
        state.speedParameter = reading.parameter(*parameter, ParameterType::Float);
    return state;
}

AnimatorLayer readLayer(const JsonPlace& entry, anim::ControllerReading& reading) {
    entry.expectObject({"name", "weight", "defaultState", "states", "transitions"});
    AnimatorLayer layer;
    layer.name = entry.key("name").text();
    const JsonPlace at = entry.named(layer.name);
    if (const auto weight = at.optionalKey("weight")) {
        layer.weight = weight->nonNegative();
        if (layer.weight > 1.0f) weight->fail("a layer's weight is from 0 to 1");
    }
    const JsonPlace states = at.key("states");
    if (states.arraySize() == 0) states.fail("a layer needs at least one state");
    for (std::size_t i = 0; i < states.arraySize(); ++i) {
        AnimatorState state = readState(states.item(i), reading);
        if (layer.stateIndex(state.name)) states.item(i).fail("a second state named '" + state.name + "'");
        layer.states.push_back(std::move(state));
    }
    if (const auto defaultState = at.optionalKey("defaultState")) {
        const std::string name = defaultState->text();
        const auto index = layer.stateIndex(name);
        if (!index) defaultState->fail("unknown state '" + name + "'");
        layer.defaultState = *index;
    }
    if (const auto transitions = at.optionalKey("transitions"))
        for (std::size_t i = 0; i < transitions->arraySize(); ++i)
            layer.transitions.push_back(anim::readTransition(transitions->item(i), layer, reading));
    return layer;
}

void readController(const JsonPlace& root, AnimatorController& controller, AssetRegistry& assets) {
    root.expectObject({"parameters", "layers"});
    if (const auto parameters = root.optionalKey("parameters")) {
        for (std::size_t i = 0; i < parameters->arraySize(); ++i) {
            AnimatorParameter parameter = readParameter(parameters->item(i));
            if (controller.parameterIndex(parameter.name))
                parameters->item(i).fail("a second parameter named '" + parameter.name + "'");
            controller.parameters.push_back(std::move(parameter));
        }
    }
    anim::ControllerReading reading(assets, controller);
    const JsonPlace layers = root.key("layers");
    if (layers.arraySize() == 0) layers.fail("a controller needs at least one layer");
    for (std::size_t i = 0; i < layers.arraySize(); ++i) controller.layers.push_back(readLayer(layers.item(i), reading));
}

}  // namespace

std::shared_ptr<AnimatorController> loadAnimatorController(AssetRegistry& assets, const std::string& name,
                                                           std::string& error) {
    const auto file = anim::animationAssetFile(assets.contentRoot(), "anim", name, error);
    if (!file) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    controller->setAssetName(name);
    const auto read = [&controller, &assets](const JsonPlace& root) { readController(root, *controller, assets); };
    if (!anim::readAnimationFile(*file, error, read)) return nullptr;
    return controller;
}

}  // namespace aegis
