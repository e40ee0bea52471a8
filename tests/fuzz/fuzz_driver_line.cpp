// The driver's line parser on arbitrary text: it splits or refuses, never crashes, and the words
// it gives lie inside the line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script_tokens.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto line = aegis::app::splitScriptLine(text, error);
    if (!line) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (std::size_t i = 0; i <= line->words.size(); ++i) {
        if (i < line->words.size() && line->words[i].begin >= text.size()) std::abort();
        (void)line->restFrom(i);
    }
    return 0;
}
