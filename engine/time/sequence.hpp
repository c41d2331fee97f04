#pragma once
// A timed sequence: an operation that runs in steps with waits between them,
// written as a coroutine.
//
//     Sequence blink() {
//         lamp->setActive(false);
//         co_await wait(0.5);
//         lamp->setActive(true);
//     }
//
// A behaviour starts one with startSequence(); it runs at once up to its first
// wait, then resumes in the frame's sequence pass once the wait is over (game
// time unless waitUnscaled). It ends when its object is deactivated or destroyed.

#include <coroutine>
#include <exception>
#include <utility>

namespace croc {

struct SequenceWait {
    double seconds = 0;
    bool unscaled = false;
};

inline SequenceWait wait(double seconds) {
    return {seconds, false};
}
inline SequenceWait waitUnscaled(double seconds) {
    return {seconds, true};
}
inline SequenceWait nextFrame() {
    return {0, false};
}

class Sequence {
  public:
    struct promise_type {
        SequenceWait pending{};
        std::exception_ptr fault;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
        std::suspend_always await_transform(SequenceWait w) {
            pending = w;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Runs to the next wait or the end; rethrows a fault raised inside.
    void resume() {
        handle_.resume();
        if (auto fault = std::exchange(handle_.promise().fault, nullptr)) std::rethrow_exception(fault);
    }
    const SequenceWait& pendingWait() const { return handle_.promise().pending; }

  private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace croc
