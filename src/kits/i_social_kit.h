// The social network's kit as the game calls it: initialise once, then report each activation of the
// app so the network can count returning players.
#pragma once

#include <functional>

namespace Kits {

class ISocialKit {
public:
    // The kit's answer when initialisation ends; IsInitialized() tells whether it worked.
    using InitCallback = std::function<void()>;
    // The kit telling that the game is being hidden (false) or shown again (true).
    using VisibilityCallback = std::function<void(bool isGameShown)>;

    virtual ~ISocialKit() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; onInitComplete is called once it has ended, successfully or not.
    virtual void Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChange) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace Kits
