// A routine: a coroutine that runs on the main thread and pauses on the three waits below. Write one
// as a function returning Routine and hand it to Component::StartRoutine (it then belongs to the
// component) or to Tasks::Run (it belongs to a cancellation token):
//
//     Engine::Routine PopupBehaviour::SelectLater() {
//         co_await Engine::WaitSeconds{0.3};
//         SelectTab(_currentSelection, true);
//     }
//
// A routine runs at once up to its first wait. It never resumes in the frame it paused in. A lambda
// routine must not capture what may die before the routine ends; a member routine may use its
// component freely, since the routine stops before the component goes.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

// Resume once engine time is Seconds past the pause.
struct WaitSeconds {
    double Seconds = 0.0;
};

// Resume in the next frame.
struct WaitFrame {};

// Resume in the first later frame in which Condition() is true.
struct WaitUntil {
    std::function<bool()> Condition;
};

class Routine {
public:
    struct promise_type {
        enum class WaitKind { None, Frame, Seconds, Until };

        WaitKind wait = WaitKind::None;
        double seconds = 0.0;
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // The runner decides when the body starts.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // The runner sees done() and destroys the frame.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitFrame) {
            wait = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds delay) {
            wait = WaitKind::Seconds;
            seconds = delay.Seconds;
            return {};
        }
        std::suspend_always await_transform(WaitUntil until) {
            wait = WaitKind::Until;
            condition = std::move(until.Condition);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(_handle); }
    // Hands the coroutine frame to the runner, which destroys it when the routine ends.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

}  // namespace Engine
