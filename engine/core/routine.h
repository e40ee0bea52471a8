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
    // The condition of an `until` wait, held by its awaiter, which lives in this routine's frame
    // for as long as the routine is suspended on it: nothing is copied or allocated per wait.
    const std::function<bool()>* predicate = nullptr;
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

    // Runs the routine up to its first wait; its waits count on `clock`, which must outlive it.
    void begin(const RoutineClock& clock);
    Handle handle() const { return handle_; }
    // Resumes the innermost routine of the chain under `root` when `wait`, the wait it was last seen
    // on, may be over and, for a condition, holds. Returns false once finished; else `wait` is the
    // wait it is on now. Static: what the routine does may move the Routine object that owns it.
    // Inline: the world calls it for every due routine of every frame.
    static bool resume(Handle root, RoutineWait& wait, double gameTime, double realTime, std::int64_t frame) {
        if (!root || root.done()) return false;
        if (!wait.mayBeOver(gameTime, realTime, frame)) return true;
        const Handle innermost = innermostOf(root);
        const RoutinePromise& waiting = innermost.promise();
        if (waiting.waitKind == WaitKind::Until && waiting.predicate && *waiting.predicate && !(*waiting.predicate)())
            return true;
        innermost.resume();
        if (root.done()) return false;
        wait = waitOf(root);
        return true;
    }
    // The wait of the innermost routine of the chain, the one `resume` would run.
    RoutineWait currentWait() const { return waitOf(handle_); }
    static RoutineWait waitOf(Handle root) {
        if (!root || root.done()) return {};
        const RoutinePromise& p = innermostOf(root).promise();
        return {p.waitKind, p.resumeAt, p.suspendedOnFrame};
    }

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
    static Handle innermostOf(Handle root) {
        while (root.promise().child) root = root.promise().child;
        return root;
    }
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

inline Routine RoutinePromise::get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }

// What a routine never begun by a world counts on: time standing at zero.
inline constexpr RoutineClock stoppedRoutineClock{};

// The awaitables. They read their routine's clock when they suspend. Inline: a routine suspends on
// one every time it waits, and that should cost a few stores.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
        RoutinePromise& p = h.promise();
        const RoutineClock& c = p.clock ? *p.clock : stoppedRoutineClock;
        p.waitKind = kind;
        p.suspendedOnFrame = c.frame;
        p.predicate = kind == WaitKind::Until ? &predicate : nullptr;
        if (kind == WaitKind::GameSeconds)
            p.resumeAt = c.gameTime + seconds;
        else if (kind == WaitKind::RealSeconds)
            p.resumeAt = c.realTime + seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double gameSeconds) { return {WaitKind::GameSeconds, gameSeconds, {}}; }
inline WaitAwaiter waitRealtime(double realSeconds) { return {WaitKind::RealSeconds, realSeconds, {}}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline WaitAwaiter until(std::function<bool()> predicate) { return {WaitKind::Until, 0.0, std::move(predicate)}; }

}  // namespace aegis
