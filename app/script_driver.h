#pragma once
// The scripted driver: plays a script of commands against the running game, one command a line.
// Exit status 0 when every expectation held; 1 at the first failed expectation
// ("FILE:LINE: expected ..., got ..."); 2 for a malformed line or a command not available.
#include <iosfwd>
#include <string>

#include "app/game_session.h"

namespace aegis::app {

struct ScriptResult {
    int exitStatus = 0;
    std::string message;  // the failure, or a summary
    int commandsRun = 0;
};

ScriptResult runScriptFile(GameSession& session, const std::string& file);
ScriptResult runScript(GameSession& session, std::istream& script, const std::string& label);

}  // namespace aegis::app
