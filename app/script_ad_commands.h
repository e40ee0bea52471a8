#pragma once
// The driver's ad commands: they answer for the ad service as a player and the ad networks would.
//   ad-fill interstitial|rewarded|banner yes|no    whether that kind of ad is there to show
//   ad-finish rewarded complete|skipped|failed     how the rewarded video on screen ends
//   ad-close                                       the player closes the ad on screen
// The fill and finish commands need the scripted service (`--ads scripted`, the default of headless
// runs); `ad-close` also closes the local service's ad.
#include <string>

#include "app/script_tokens.h"

namespace aegis {
class Engine;
}

namespace aegis::app {

struct AdCommandOutcome {
    enum Kind { Ok, Failed, Malformed } kind = Ok;
    std::string expected, got;  // a failed expectation
    std::string message;        // why the line cannot run
};

AdCommandOutcome runAdCommand(Engine& engine, const ScriptLine& line);

}  // namespace aegis::app
