// A module context: a plain object that owns one part of the game's state and services, with its own
// event bus, reachable through the application. ModuleContext<> is the base the application holds;
// ModuleContext<App> adds the owning application viewed as App.
#pragma once

#include <memory>
#include <type_traits>

#include "framework/event_aggregator.h"

namespace Corvane::Common {

class CommonApplication;

template <typename TApplication = void>
class ModuleContext;

template <>
class ModuleContext<void> {
public:
    ModuleContext() = default;
    virtual ~ModuleContext() = default;
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;

    virtual void Init() = 0;
    virtual void Dispose() = 0;

    // Sets the owning application, then runs Init(). The application calls it once, from
    // AddContext; a second call is a programming error.
    void Inject(Common::CommonApplication* application);

    // This context's own bus, never shared with another context.
    Common::EventAggregator& EventAggregator() { return _eventAggregator; }

    // Expires when this context is destroyed: a static slot that keeps a pointer to the context
    // keeps this beside it and reads as empty from then on.
    std::weak_ptr<const void> LifeToken() const { return _lifeToken; }

protected:
    Common::CommonApplication* _commonApplication = nullptr;  // not owned

private:
    Common::EventAggregator _eventAggregator;
    std::shared_ptr<const int> _lifeToken = std::make_shared<const int>(0);
};

template <typename TApplication>
class ModuleContext : public ModuleContext<void> {
public:
    // The owning application, or null when it is not a TApplication (or not injected yet).
    TApplication* CommonApplication() const {
        static_assert(std::is_base_of_v<Common::CommonApplication, TApplication>,
                      "ModuleContext<T>: T must be a CommonApplication");
        return dynamic_cast<TApplication*>(_commonApplication);
    }
};

}  // namespace Corvane::Common
