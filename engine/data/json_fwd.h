#pragma once
// The scene-data document type by name only: a header that passes documents along without reading
// them (a record's parser, an event's fixed arguments) names it here, and only the files that read
// or write documents compile the JSON library itself (field_codec.h).
#include <nlohmann/json_fwd.hpp>

namespace aegis {

using Json = nlohmann::json;

}  // namespace aegis
