#pragma once
// JSON documents of the content folder: read, parsed and checked for unknown keys, with errors that
// name the file and, for malformed JSON, the line and column.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/data/field_codec.h"

namespace aegis {

// A JSON file's document, or "FILE: reason".
Result<Json> readJsonFile(const std::filesystem::path& file);
// The document of `text`; `label` names it in the error ("LABEL: malformed JSON at line 3, column 5: ...").
Result<Json> parseJson(const std::string& text, const std::string& label);
// Files reject keys they do not know (they are typos): the first key of the JSON object `entry` that
// is none of `allowed` fails, naming the allowed ones.
Status checkKeys(const Json& entry, std::span<const std::string_view> allowed);

}  // namespace aegis
