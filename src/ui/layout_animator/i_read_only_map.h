// The read side of a one-to-one map: look a pair up from either side, list either side, walk the
// pairs in the order they were added. Lists hand it out so callers can read which virtual element
// holds which data item without being able to change the pairing.
#pragma once

#include <cstddef>
#include <list>
#include <utility>
#include <vector>

namespace Utils::LayoutAnimator::Utils {

template <typename T1, typename T2>
class IReadOnlyMap {
public:
    using Pair = std::pair<T1, T2>;
    using const_iterator = typename std::list<Pair>::const_iterator;

    virtual ~IReadOnlyMap() = default;

    // The partner of a key; std::out_of_range when it is not in the map.
    virtual const T2& operator[](const T1& key) const = 0;
    virtual const T1& operator[](const T2& value) const = 0;

    virtual bool ContainsKey(const T1& key) const = 0;
    virtual bool ContainsKey(const T2& value) const = 0;

    // Both sides, in the order the pairs were added.
    virtual std::vector<T1> Keys() const = 0;
    virtual std::vector<T2> Values() const = 0;
    virtual std::size_t Count() const = 0;

    // The (T1, T2) pairs in the order they were added.
    virtual const_iterator begin() const = 0;
    virtual const_iterator end() const = 0;
};

}  // namespace Utils::LayoutAnimator::Utils
