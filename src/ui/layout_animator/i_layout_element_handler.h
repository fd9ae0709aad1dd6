// How a list entry shows that it joins or leaves the list, and whether it is still busy doing so.
// The list asks IsReusable() before hiding or reusing an entry, and IsAnimating() before letting
// entries glide when it waits for animations.
#pragma once

namespace Utils::LayoutAnimator {

class ILayoutElementHandler {
public:
    virtual ~ILayoutElementHandler() = default;
    virtual void OnAddedToLayoutGroup() = 0;
    virtual void OnRemovedFromLayoutGroup() = 0;
    virtual bool IsReusable() const = 0;
    virtual bool IsAnimating() const = 0;
};

}  // namespace Utils::LayoutAnimator
