#pragma once
// Splits one line of a driver script into words; "double quoted" words may hold spaces and the
// escapes \" and \\. '#' outside quotes starts a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aegis::app {

struct ScriptWord {
    std::string text;
    bool quoted = false;
    std::size_t begin = 0;  // where it starts in the line, quotes included
};

struct ScriptLine {
    std::vector<ScriptWord> words;
    std::string text;  // the line without its comment
    // The raw text from word `index` to the end of the line, for values such as [1, 2, 3].
    std::string restFrom(std::size_t index) const;
};

// Null with `error` set for an unterminated quote.
std::optional<ScriptLine> splitScriptLine(std::string_view line, std::string& error);

}  // namespace aegis::app
