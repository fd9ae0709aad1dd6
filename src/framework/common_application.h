// The root object of one run of the game: it owns the module contexts, in the order they were added,
// forwards the host's per-frame call to those that want it, and disposes them at the end.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/context_behavior.h"
#include "framework/i_frame_update_context.h"
#include "framework/module_context.h"

namespace Engine {
class Component;
}

namespace Corvane::Common {

class CommonApplication : public IFrameUpdateContext {
public:
    // Installs the server-certificate rule for HTTPS requests (CertificatePolicy).
    CommonApplication();
    // Destroys the contexts, newest first, without disposing them: Dispose() is the host's job.
    ~CommonApplication() override;
    CommonApplication(const CommonApplication&) = delete;
    CommonApplication& operator=(const CommonApplication&) = delete;

    // The host component that created the application.
    void Inject(Engine::Component* root) { _root = root; }
    Engine::Component* Root() const { return _root; }
    void SetRoot(Engine::Component* root) { _root = root; }

    // Constructs a T from `args` (none: default-constructed), writes it into ContextBehavior<T>'s slot, injects this application (which
    // runs its Init()) and only then stores it, so its constructor and Init() reach only contexts
    // added before it. An earlier context of type T is replaced in place, neither disposed nor
    // ticked again; it stays alive until the contexts are released, since others may hold it.
    // When the constructor or Init() fails, nothing is stored and the slot gets its old value back.
    template <typename T, typename... Args>
    T& AddContext(Args&&... args);

    // The context of type T; a type never added is a programming error (std::out_of_range).
    template <typename T>
    T& GetContext() const;

    // Disposes and releases the context of type T when there is one.
    template <typename T>
    void DisposeContext();

    // Ticks, in the order of addition, the contexts that implement IFrameUpdateContext.
    void TickUpdate() override;

    // Disposes every context in the order of addition, then releases them all. A failure raised by
    // a context's Dispose() leaves at once: later contexts stay undisposed and everything stays held.
    virtual void Dispose();

private:
    using SlotRelease = void (*)(ModuleContext<>*);
    // Releasing a context also clears ContextBehavior<T>'s slot when it still points at it, so no
    // component is left holding a destroyed context.
    struct ContextDeleter {
        SlotRelease releaseSlot = nullptr;
        void operator()(ModuleContext<>* context) const {
            releaseSlot(context);
            delete context;
        }
    };
    using OwnedContext = std::unique_ptr<ModuleContext<>, ContextDeleter>;

    struct ContextEntry {
        std::type_index type;
        OwnedContext context;
        IFrameUpdateContext* frameUpdate;  // the same object, when it wants a tick
    };

    template <typename T>
    static void ReleaseSlot(ModuleContext<>* context) {
        if (ContextBehavior<T>::Context() == static_cast<T*>(context)) {
            ContextBehavior<T>::Inject(nullptr);
        }
    }

    const ContextEntry* Find(std::type_index type) const;
    void Store(std::type_index type, OwnedContext context, IFrameUpdateContext* frameUpdate);
    void Release(std::type_index type);
    void ReleaseAll();
    [[noreturn]] static void ThrowMissing(std::type_index type);

    // Walks visit the contexts in the order of addition; a handful of entries, so a vector keyed by
    // type serves as the map.
    std::vector<ContextEntry> _contextMap;
    std::vector<OwnedContext> _replacedContexts;
    Engine::Component* _root = nullptr;  // not owned
};

template <typename T, typename... Args>
T& CommonApplication::AddContext(Args&&... args) {
    static_assert(std::derived_from<T, ModuleContext<>> && std::constructible_from<T, Args&&...>,
                  "AddContext<T>: T must be a ModuleContext constructible from the arguments");
    OwnedContext owned(new T(std::forward<Args>(args)...), ContextDeleter{&ReleaseSlot<T>});
    T& context = static_cast<T&>(*owned);
    T* const previousSlot = ContextBehavior<T>::Context();
    ContextBehavior<T>::Inject(&context);
    try {
        context.Inject(this);
    } catch (...) {
        ContextBehavior<T>::Inject(previousSlot);
        throw;
    }
    Store(typeid(T), std::move(owned), dynamic_cast<IFrameUpdateContext*>(&context));
    return context;
}

template <typename T>
T& CommonApplication::GetContext() const {
    const ContextEntry* entry = Find(typeid(T));
    if (entry == nullptr) {
        ThrowMissing(typeid(T));
    }
    return static_cast<T&>(*entry->context);
}

template <typename T>
void CommonApplication::DisposeContext() {
    const ContextEntry* entry = Find(typeid(T));
    if (entry == nullptr) {
        return;
    }
    entry->context->Dispose();
    Release(typeid(T));
}

}  // namespace Corvane::Common
