/*
 * Words a JSON value for error messages: numbers and booleans are shown as they are, while
 * strings, lists and objects are given only by kind or size, which keeps the message short however
 * large the value is.
 */
#include "engine/data/field_codec.h"

namespace aegis {

std::string describeJson(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return value.dump();
    case Json::value_t::string: return "a string";
    case Json::value_t::array:
        if (value.empty()) return "an empty list";
        return "a list of " + std::to_string(value.size()) + (value.size() == 1 ? " item" : " items");
    case Json::value_t::object: return "an object";
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: break;
    }
    return "nothing";
}

}  // namespace aegis
