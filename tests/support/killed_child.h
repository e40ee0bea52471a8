#pragma once
// Runs work in a child process and kills it with SIGKILL part way, as a crash or a pulled plug
// would: the child reports each finished step as a line on a pipe, and the parent kills it once it
// has seen the chosen number of lines and waited a little longer.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace aegis::testing {

// What the child's work writes to say a step is done (and durable).
inline void reportStep(int fd, const std::string& line) {
    const std::string text = line + "\n";
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) ::_exit(3);
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

// The lines the child reported before it died. The child never returns from `work` on its own
// terms: when the work ends it waits to be killed.
inline std::vector<std::string> runAndKill(const std::function<void(int reportFd)>& work, std::size_t killAfterLines,
                                           std::chrono::microseconds thenWait) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        work(fds[1]);
        for (;;) ::pause();
    }
    ::close(fds[1]);
    std::vector<std::string> lines;
    std::string partial;
    char buffer[256];
    // Reads what the pipe holds into whole lines; false once the child has closed it.
    const auto readSome = [&] {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') {
                partial += buffer[i];
                continue;
            }
            lines.push_back(partial);
            partial.clear();
        }
        return n > 0;
    };
    while (lines.size() < killAfterLines && readSome()) {}
    if (thenWait.count() > 0) {
        // Spin rather than sleep: a sleep overshoots by more than a whole write takes.
        const auto until = std::chrono::steady_clock::now() + thenWait;
        while (std::chrono::steady_clock::now() < until) {}
    }
    ::kill(child, SIGKILL);
    // Lines written before the kill still count: they were acknowledged.
    while (readSome()) {}
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return lines;
}

}  // namespace aegis::testing
