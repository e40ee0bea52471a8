#pragma once
// Work that can stop between its pieces and go on later: a scene built over several frames so a
// loading bar moves while it loads. A Piecewise<T> is a lazily started coroutine that yields a T;
// one awaits another as a function call, and `co_await pieces.pieceDone()` ends a piece: it
// suspends the whole chain when the Pieces it runs under says its time is up, and costs nothing
// otherwise. Run to the end at once (deadline never reached), it still stops every few pieces so
// the stack unwinds, and the driver goes straight on.
#include <chrono>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>

namespace aegis {

// The driver of one piecewise job: when to stop, where to go on, how many pieces are done.
class Pieces {
public:
    using Clock = std::chrono::steady_clock;

    struct PieceDone {
        Pieces& pieces;
        bool await_ready() noexcept {
            ++pieces.done_;
            return !pieces.timeIsUp() && pieces.done_ % piecesBetweenBreaths != 0;
        }
        void await_suspend(std::coroutine_handle<> here) noexcept { pieces.resumeAt_ = here; }
        void await_resume() noexcept {}
    };
    PieceDone pieceDone() { return PieceDone{*this}; }

    std::size_t piecesDone() const { return done_; }
    // Runs the job from where it stopped until its next piece ends past `deadline` (at least one
    // piece) or it is over.
    void runUntil(Clock::time_point deadline) {
        deadline_ = deadline;
        do {
            auto here = std::exchange(resumeAt_, {});
            if (!here) return;
            here.resume();
        } while (resumeAt_ && !timeIsUp());
    }
    void start(std::coroutine_handle<> top) { resumeAt_ = top; }
    bool suspended() const { return static_cast<bool>(resumeAt_); }

private:
    // A job also stops every this many pieces, whatever the clock says, and runUntil goes straight
    // on: a chain of coroutines handing over to each other is a chain of calls on the stack in an
    // unoptimised build, and a scene of thousands of objects would overflow it.
    static constexpr std::size_t piecesBetweenBreaths = 64;

    bool timeIsUp() const { return deadline_ != Clock::time_point::max() && Clock::now() >= deadline_; }

    Clock::time_point deadline_ = Clock::time_point::max();
    std::coroutine_handle<> resumeAt_;
    std::size_t done_ = 0;
};

template <class T>
class [[nodiscard]] Piecewise {
public:
    struct promise_type {
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> continuation;

        Piecewise get_return_object() { return Piecewise(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                if (auto next = self.promise().continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_value(T result) { value = std::move(result); }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Piecewise(Piecewise&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Piecewise& operator=(Piecewise&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Piecewise(const Piecewise&) = delete;
    Piecewise& operator=(const Piecewise&) = delete;
    ~Piecewise() { reset(); }

    // Awaited by another piecewise coroutine: runs this one, then goes on with the awaiting one.
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    T await_resume() { return result(); }

    // As the top of a job: the handle Pieces starts, whether it is over, what it gave.
    Handle handle() const { return handle_; }
    bool done() const { return handle_ && handle_.done(); }
    T result() {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return std::move(*handle_.promise().value);
    }

    // Runs the whole job at once, with no deadline.
    T runToEnd(Pieces& pieces) {
        pieces.start(handle_);
        while (!done()) pieces.runUntil(Pieces::Clock::time_point::max());
        return result();
    }

private:
    explicit Piecewise(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace aegis
