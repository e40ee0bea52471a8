/*
 * Judges whether an address is a web page's, and rewrites control characters for logging. The
 * check runs over the characters first, then the scheme, then the first character after it; the
 * rest is not parsed.
 */
#include "engine/platform/web_address.h"

#include <array>
#include <cctype>

namespace aegis {
namespace {

bool isSpaceOrControl(unsigned char c) { return c <= 0x20 || c == 0x7f; }

// Only text is lowered, so prefix must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableWebAddress(std::string_view address) {
    for (const char c : address)
        if (isSpaceOrControl(static_cast<unsigned char>(c))) return false;
    constexpr std::array<std::string_view, 2> schemes{"http://", "https://"};
    for (const std::string_view scheme : schemes) {
        if (!startsWithIgnoringCase(address, scheme)) continue;
        const std::string_view rest = address.substr(scheme.size());
        // "https:///etc/passwd" or "http://?x" name no host.
        return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    }
    return false;
}

std::string printableAddress(std::string_view address) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(address.size());
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // A space and bytes from 0x80 up pass unchanged; a newline becomes the four characters
        // \x0a.
        if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace aegis
