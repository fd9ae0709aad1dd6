// The static context slot of game components: every component deriving from ContextBehavior<T>
// reads the same T, written by the application when it adds the T. The engine's component base is
// mixed in beside it: `class HudBehaviour : public Engine::Component, public ContextBehavior<X>`.
#pragma once

namespace Corvane::Common {

template <typename TContext>
class ContextBehavior {
public:
    // The application writes the slot when it adds a TContext and clears it when that context is
    // destroyed; tests reset it with Inject(nullptr).
    static void Inject(TContext* context) { _context = context; }
    // The last context injected; null before the first and after it has been destroyed.
    static TContext* Context() { return _context; }

protected:
    ContextBehavior() = default;
    ~ContextBehavior() = default;

private:
    // Main thread only, like everything that reads it.
    inline static TContext* _context = nullptr;
};

}  // namespace Corvane::Common
