// What a pooled instance may want to hear: it is about to be handed out again, or it has just been
// given back. A component of a pooled template implements it.
#pragma once

namespace Utils {

class IPoolable {
public:
    // Called while the instance is still under the pool, before it moves to its new parent; a newly
    // made instance does not get it.
    virtual void OnRetrieveFromPool() = 0;
    // Called before it moves under the pool (and so becomes inactive).
    virtual void OnReturnToPool() = 0;

protected:
    ~IPoolable() = default;
};

}  // namespace Utils
