#pragma once
// Programs started and left to run on their own (the desktop's web-page opener). They are started
// straight from an argument vector, never through a shell, so nothing in an argument is interpreted.
// Finished ones are reaped without waiting, so none lingers as a zombie while the game runs.
#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

namespace aegis {

class DetachedProcesses {
public:
    DetachedProcesses() = default;
    ~DetachedProcesses();
    DetachedProcesses(const DetachedProcesses&) = delete;
    DetachedProcesses& operator=(const DetachedProcesses&) = delete;

    // Starts arguments[0], looked up on PATH, with these arguments. False (the reason logged) when
    // it cannot be started.
    bool launch(const std::vector<std::string>& arguments);

    // Collects the programs that have ended; never blocks.
    void reapFinished();
    std::size_t running() const { return children_.size(); }

private:
    std::vector<pid_t> children_;
};

}  // namespace aegis
