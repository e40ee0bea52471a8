#pragma once
// Routines: a component's sequence of steps separated by waits, written as C++20 coroutines.
//
//   Routine Door::_open() {
//       co_await wait(0.5f);            // game time: stops while the time scale is 0
//       co_await waitRealtime(1.0f);    // real time
//       co_await nextFrame();
//       co_await until([this] { return !busy; });
//       co_await _slide();              // runs another routine to its end
//   }
//
// A routine is started with Component::startRoutine, which runs it at once up to its first wait.
// The world resumes it once per frame when its wait is over.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace aegis {

class Routine;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, Until };

// The times a routine's waits count from: the running world's, handed to each routine it starts
// and passed on to the routines that one awaits.
struct RoutineClock {
    double gameTime = 0.0;
    double realTime = 0.0;
    std::int64_t frame = 0;
};

// What a suspended routine waits for, as the world checks it from frame to frame.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double resumeAt = 0.0;
    std::int64_t suspendedOnFrame = 0;
    // False while the wait certainly goes on; a condition (until) may be over and is checked by resuming.
    // Inline: the world asks it of every routine, every frame.
    bool mayBeOver(double gameTime, double realTime, std::int64_t frame) const {
        if (frame <= suspendedOnFrame) return false;  // never resumed in the frame it waited in
        if (kind == WaitKind::GameSeconds) return gameTime + 1e-9 >= resumeAt;
        if (kind == WaitKind::RealSeconds) return realTime + 1e-9 >= resumeAt;
        return true;
    }
};

struct RoutinePromise {
    WaitKind waitKind = WaitKind::None;
    double resumeAt = 0.0;
    std::int64_t suspendedOnFrame = 0;
    std::function<bool()> predicate;
    std::coroutine_handle<RoutinePromise> child;   // the routine this one is waiting on
    std::coroutine_handle<RoutinePromise> parent;  // the routine waiting on this one
    const RoutineClock* clock = nullptr;           // the world's, from `begin` or the awaiting routine

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept {
            auto parent = self.promise().parent;
            if (parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Whether the wait this routine is suspended on is over.
    bool ready(double gameTime, double realTime, std::int64_t frame) const;
};

class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Resumes the innermost routine of the chain if its wait is over. Returns false once finished.
    bool step(double gameTime, double realTime, std::int64_t frame);
    // Runs the routine up to its first wait; its waits count on `clock`, which must outlive it.
    void begin(const RoutineClock& clock);
    // The wait of the innermost routine of the chain, the one a step would resume.
    RoutineWait currentWait() const;

    // Awaiting a routine runs it to its end before the awaiting routine goes on.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        handle_.promise().parent = awaiting;
        handle_.promise().clock = awaiting.promise().clock;
        awaiting.promise().child = handle_;
        awaiting.promise().waitKind = WaitKind::None;
        return handle_;
    }
    void await_resume() noexcept {
        if (handle_) {
            auto parent = handle_.promise().parent;
            if (parent) parent.promise().child = {};
        }
    }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

// The awaitables. They read their routine's clock when they suspend.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<RoutinePromise> h);
    void await_resume() const noexcept {}
};

WaitAwaiter wait(double gameSeconds);
WaitAwaiter waitRealtime(double realSeconds);
WaitAwaiter nextFrame();
WaitAwaiter until(std::function<bool()> predicate);

}  // namespace aegis
