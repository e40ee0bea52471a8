#include "engine/platform/detached_processes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"

extern char** environ;

namespace aegis {

DetachedProcesses::~DetachedProcesses() { reapFinished(); }

bool DetachedProcesses::launch(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) {
        Log::write("No program given to start");
        return false;
    }
    // posix_spawnp wants mutable strings; these copies live until the call returns.
    std::vector<std::string> storage = arguments;
    std::vector<char*> argv;
    argv.reserve(storage.size() + 1);
    for (auto& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int error = posix_spawnp(&child, argv.front(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::line("Could not start ", arguments.front(), ": ", std::strerror(error));
        return false;
    }
    children_.push_back(child);
    return true;
}

void DetachedProcesses::reapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t result = waitpid(child, &status, WNOHANG);
        // Ended (result == child) or no longer ours to wait for (ECHILD): either way it is done.
        return result == child || (result < 0 && errno == ECHILD);
    });
}

}  // namespace aegis
