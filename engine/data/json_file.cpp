/*
 * Loads JSON text into documents and turns failures into error results, so that callers need not
 * catch the parser's exceptions. Reading a file passes its text to the same parser used for text
 * already in memory, with the path as label.
 */
#include "engine/data/json_file.h"

#include <algorithm>

#include "engine/core/file_read.h"

namespace aegis {

Result<Json> parseJson(const std::string& text, const std::string& label) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." reads better without its code.
        std::string reason = e.what();
        if (const auto close = reason.find("] "); close != std::string::npos) reason.erase(0, close + 2);
        const std::string prefix = "parse error";
        if (reason.starts_with(prefix))
            reason.erase(0, prefix.size());
        else
            reason.insert(0, ": ");
        return Error{label + ": malformed JSON" + reason};
    } catch (const std::exception& e) {
        return Error{label + ": cannot be read: " + e.what()};
    }
}

Result<Json> readJsonFile(const std::filesystem::path& file) {
    FileReadError readError;
    const std::optional<std::string> text = readWholeFile(file, readError);
    if (!text) return Error{readError.message};
    return parseJson(*text, file.string());
}

Status checkKeys(const Json& entry, std::span<const std::string_view> allowed) {
    for (const auto& item : entry.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
        std::string known;
        // Gathered only once a key has failed, giving a list such as "name, type".
        for (const std::string_view key : allowed) known += (known.empty() ? "" : ", ") + std::string(key);
        return Error{"unknown key '" + item.key() + "' (expected " + known + ")"};
    }
    return {};
}

}  // namespace aegis
