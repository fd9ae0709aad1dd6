// The engine component that hosts an application: it creates the application when the engine creates
// it, keeps its object alive across scene loads, forwards the per-frame call and disposes the
// application when the engine destroys it.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "framework/common_application.h"

namespace Corvane::Common {

template <typename T>
requires std::derived_from<T, CommonApplication>
class ApplicationComponent : public Engine::Component {
public:
    // Null before the creation hook and after the destruction hook.
    T* Application() const { return _commonApplication.get(); }

protected:
    // Makes the application in the creation hook: a default-constructed T, unless the host gives it
    // what it is built from.
    virtual std::unique_ptr<T> CreateApplication() {
        if constexpr (std::default_initializable<T>) {
            return std::make_unique<T>();
        } else {
            throw std::logic_error("ApplicationComponent: this application must be made by its host");
        }
    }

    void Awake() override {
        Engine::Object::DontDestroyOnLoad(GetGameObject());
        _commonApplication = CreateApplication();
        _commonApplication->Inject(this);
    }

    void Update() override {
        if (_commonApplication) {
            _commonApplication->TickUpdate();
        }
    }

    void OnDestroy() override {
        if (!_commonApplication) {
            return;
        }
        // Released even when a context's disposal fails: nothing may reach a half-disposed application.
        std::unique_ptr<T> application = std::move(_commonApplication);
        application->Dispose();
    }

private:
    std::unique_ptr<T> _commonApplication;
};

}  // namespace Corvane::Common
