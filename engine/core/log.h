#pragma once
// The diagnostic log: plain text lines. Every line is kept for the run so tests and the scripted
// driver can ask whether something was said; echoing to stderr can be switched off.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace aegis {

class Log {
public:
    static void write(std::string line);
    static const std::vector<std::string>& lines();
    static bool contains(std::string_view text);
    static void clear();
    static void setEcho(bool echo);

    // Streams every argument into one line: Log::line("loaded ", count, " objects").
    template <class... Args>
    static void line(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        write(out.str());
    }
};

}  // namespace aegis
