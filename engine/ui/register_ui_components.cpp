/*
 * Binds the text names of the widget types, their fields and their operations to C++ classes and
 * member pointers. The enumeration codecs stand before the function because a specialisation has
 * to be declared ahead of the first code that would instantiate it. Inside the function, two
 * generic lambdas add what a widget inherits from Graphic or Selectable, and each type then adds
 * its own members. The strings are the vocabulary of the scene data, so renaming one here leaves
 * data written with the old name unmatched.
 */
#include "engine/ui/register_ui_components.h"

#include "engine/data/named_enum_codec.h"
#include "engine/data/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_event_codec.h"

namespace aegis {

// The enumerations scene data writes by name.
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType, imageTypeNames> {};
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod, fillMethodNames> {};
// Names pair with enumerators by position: MiddleCenter has the value 4 and textAlignmentNames[4]
// is "middleCenter". A new alignment needs its name at the same place in the array.
template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment, textAlignmentNames> {};

// Fields are given as plain member pointers, so a write through one runs no setter: nothing is
// clamped and no event fires at that moment. Slider::awake and Toggle::awake bring the loaded
// state in order afterwards.
void registerUiComponents(TypeRegistry& registry) {
    // Fields and operations that live in a base class, registered on each widget type (lambdas here
    // share the private access the widgets grant this function).
    const auto describeGraphic = []<class T>(ComponentType<T>& type) {
        // &Graphic::color has the type glm::vec4 Graphic::*. The cast makes it a member of T, the
        // type being registered, which the language allows because T derives from Graphic.
        type.field("color", static_cast<glm::vec4 T::*>(&Graphic::color))
            .field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    };
    const auto describeSelectable = []<class T>(ComponentType<T>& type) {
        using SpriteRef = std::shared_ptr<const Sprite>;
        // The field reaches interactable_ directly, while the operation goes through
        // setInteractable, which also updates the shown sprite at once. After a bare field write,
        // Selectable::lateUpdate catches up.
        type.field("interactable", static_cast<bool T::*>(&Selectable::interactable_))
            .field("targetGraphic", static_cast<Ref<Image> T::*>(&Selectable::targetGraphic))
            .field("normalSprite", static_cast<SpriteRef T::*>(&Selectable::normalSprite))
            .field("pressedSprite", static_cast<SpriteRef T::*>(&Selectable::pressedSprite))
            .field("disabledSprite", static_cast<SpriteRef T::*>(&Selectable::disabledSprite))
            .operation("setInteractable", static_cast<void (T::*)(bool)>(&Selectable::setInteractable));
    };

    registry.add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortOrder", &Canvas::sortOrder);
    registry.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .operation("setNativeSize", &RectTransform::setNativeSize);
    registry.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha_)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

    // Held in a variable because the lambda takes a non-const reference, which a temporary could
    // not bind to.
    auto image = registry.add<Image>("Image");
    describeGraphic(image);
    image.field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_);
    auto text = registry.add<Text>("Text");
    // For Text these two members start as opaque black and false, set by its constructor.
    describeGraphic(text);
    text.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth);

    auto button = registry.add<Button>("Button");
    describeSelectable(button);
    button.field("onClick", &Button::onClick)
        .field("onPressDown", &Button::onPressDown)
        .field("onPressUp", &Button::onPressUp)
        .operation("click", &Button::click);
    auto slider = registry.add<Slider>("Slider");
    describeSelectable(slider);
    // The limits and the value may be set in any order, since value_ is kept raw and clamped when
    // read: with limits 0 and 10, a stored 15 reads as 10.
    slider.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .operation("setValue", &Slider::setValue);
    auto toggle = registry.add<Toggle>("Toggle");
    describeSelectable(toggle);
    toggle.field("isOn", &Toggle::isOn_)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .operation("setIsOn", &Toggle::setIsOn);
    // Derives from Component directly, so neither shared lambda applies to it.
    registry.add<ToggleGroup>("ToggleGroup").field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

}  // namespace aegis
