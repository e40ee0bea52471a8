#pragma once
// Log lines said once per subject: a script that sets a misspelled parameter every frame writes
// one line about it, not one a frame.
#include <set>
#include <string>

#include "engine/core/log.h"

namespace aegis {

class OnceLog {
public:
    void line(const std::string& subject, const std::string& text) {
        if (said_.insert(subject).second) Log::write(text);
    }

private:
    std::set<std::string> said_;
};

}  // namespace aegis
