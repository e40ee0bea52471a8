/*
 * Scans a script line once from left to right, collecting quoted and bare words until the line or
 * a comment ends it. Each word keeps its offset in the line, which restFrom later uses to cut raw
 * text out of the stored line.
 */
#include "app/script_tokens.h"

namespace aegis::app {

std::string ScriptLine::restFrom(std::size_t index) const {
    if (index >= words.size()) return {};
    // Offsets from the full line stay valid because text is its prefix; a quoted word comes back
    // with its quotes and escapes intact.
    std::string rest = text.substr(words[index].begin);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

std::optional<ScriptLine> splitScriptLine(std::string_view line, std::string& error) {
    ScriptLine out;
    std::size_t i = 0;
    std::size_t textEnd = line.size();
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') {
            textEnd = i;
            break;
        }
        ScriptWord word;
        word.begin = i;
        if (c == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '\\' && i < line.size()) {
                    const char e = line[i++];
                    // \n becomes a newline; any other escaped character stands for itself, so \"
                    // does not close the word.
                    word.text += e == 'n' ? '\n' : e;
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word.text += q;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return std::nullopt;
            }
        } else {
            // Brackets keep a list value such as [1, 2] together as one word.
            int depth = 0;
            while (i < line.size()) {
                const char w = line[i];
                if (depth == 0 && (w == ' ' || w == '\t' || w == '\r' || w == '#')) break;
                if (w == '[' || w == '{') ++depth;
                // A stray closer must not take depth below zero, or later spaces would stop
                // splitting words.
                if ((w == ']' || w == '}') && depth > 0) --depth;
                word.text += w;
                ++i;
            }
        }
        out.words.push_back(std::move(word));
    }
    out.text = std::string(line.substr(0, textEnd));
    return out;
}

}  // namespace aegis::app
