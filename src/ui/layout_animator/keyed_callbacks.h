// Callbacks kept under the key of whoever set them, so that several owners share one list and each
// replaces or withdraws only its own. Walks go in the order the keys were first set.
//
// A walk never changes the list under it: a callback removed meanwhile is only marked (it is not
// called again, and the one running is not destroyed under itself), and one set meanwhile is called
// from the next walk on. Marked entries are dropped by the next change made outside a walk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace Utils::LayoutAnimator {

template <typename Signature>
class KeyedCallbacks;

template <typename R>
class KeyedCallbacks<R()> {
public:
    using Callback = std::function<R()>;

    // Replaces the callback kept under owner; an empty callback removes it. The owner keeps its
    // place in the order when it replaces its callback outside a walk.
    void Set(const void* owner, Callback callback) {
        if (!callback) {
            Remove(owner);
            return;
        }
        if (_walkDepth == 0) {
            for (Entry& entry : _entries) {
                if (!entry.removed && entry.owner == owner) {
                    entry.callback = std::move(callback);
                    return;
                }
            }
            DropRemoved();
        } else {
            Mark(owner);
        }
        // A deque: appending moves no element, so a walk in progress keeps its references.
        _entries.push_back(Entry{owner, std::move(callback), false});
    }

    void Remove(const void* owner) {
        Mark(owner);
        if (_walkDepth == 0) {
            DropRemoved();
        }
    }

    bool Contains(const void* owner) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [owner](const Entry& entry) { return !entry.removed && entry.owner == owner; });
    }

    bool Empty() const {
        return std::all_of(_entries.begin(), _entries.end(),
                           [](const Entry& entry) { return entry.removed; });
    }

    // visit(callback) for every callback that was set when the walk began and is still set, until
    // visit returns false.
    template <typename Visit>
    void Walk(Visit&& visit) const {
        WalkGuard guard(_walkDepth);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry& entry = _entries[i];
            if (!entry.removed && !visit(entry.callback)) {
                return;
            }
        }
    }

private:
    struct Entry {
        const void* owner = nullptr;
        Callback callback;
        bool removed = false;
    };

    // Keeps the walk depth right when a callback throws.
    struct WalkGuard {
        explicit WalkGuard(int& depth) : _depth(depth) { ++_depth; }
        ~WalkGuard() { --_depth; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
        int& _depth;
    };

    void Mark(const void* owner) {
        for (Entry& entry : _entries) {
            if (entry.owner == owner) {
                entry.removed = true;
            }
        }
    }

    void DropRemoved() {
        std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
    }

    std::deque<Entry> _entries;
    // Walks are const (asking whether anything animates does not change the list), yet they must
    // tell a change made from inside a callback to wait.
    mutable int _walkDepth = 0;
};

}  // namespace Utils::LayoutAnimator
