// The desktop stand-in of the social network's kit: there is no network to report to, so every call is
// logged and initialisation succeeds at once.
#pragma once

#include "kits/i_social_kit.h"

namespace Kits {

class LoggingSocialKit final : public ISocialKit {
public:
    bool IsInitialized() const override { return _initialized; }
    // Succeeds inside the call and answers through onInitComplete before returning.
    void Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChange) override;
    void ActivateApp() override;

private:
    bool _initialized = false;
};

}  // namespace Kits
