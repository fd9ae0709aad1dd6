// A one-to-one map: every T1 has exactly one T2 and back, kept as a forward and a reverse dictionary
// over one list of pairs, so walking it follows the order of addition whatever the keys' hashes are.
// The lists pair virtual elements with data items in it.
#pragma once

#include <functional>
#include <list>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/layout_animator/i_read_only_map.h"

namespace Utils::LayoutAnimator::Utils {

template <typename T1, typename T2, typename Hash1 = std::hash<T1>, typename Hash2 = std::hash<T2>>
class Map final : public IReadOnlyMap<T1, T2> {
    // The two sides are told apart by type alone.
    static_assert(!std::is_same_v<T1, T2>, "Map<T1, T2>: the two sides must have different types");

public:
    using typename IReadOnlyMap<T1, T2>::Pair;
    using typename IReadOnlyMap<T1, T2>::const_iterator;

    Map() = default;
    // The dictionaries point into the list of pairs: a copy would point into the original's.
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // Pairs key with value. Either side already present is a programming error
    // (std::invalid_argument), and the map is left as it was.
    void Add(const T1& key, const T2& value) {
        if (_forward.contains(key) || _reverse.contains(value)) {
            throw std::invalid_argument("Map::Add: one side of the pair is already in the map");
        }
        _pairs.emplace_back(key, value);
        auto pair = std::prev(_pairs.end());
        _forward.emplace(key, pair);
        _reverse.emplace(value, pair);
    }

    // Remove the pair from both sides; false when the key is not in the map.
    bool Remove(const T1& key) {
        auto found = _forward.find(key);
        if (found == _forward.end()) {
            return false;
        }
        auto pair = found->second;
        _reverse.erase(pair->second);
        _forward.erase(found);
        _pairs.erase(pair);
        return true;
    }
    bool Remove(const T2& value) {
        auto found = _reverse.find(value);
        if (found == _reverse.end()) {
            return false;
        }
        return Remove(found->second->first);
    }

    void Clear() {
        _forward.clear();
        _reverse.clear();
        _pairs.clear();
    }

    const T2& operator[](const T1& key) const override {
        auto found = _forward.find(key);
        if (found == _forward.end()) {
            throw std::out_of_range("Map: key not found");
        }
        return found->second->second;
    }
    const T1& operator[](const T2& value) const override {
        auto found = _reverse.find(value);
        if (found == _reverse.end()) {
            throw std::out_of_range("Map: value not found");
        }
        return found->second->first;
    }

    bool ContainsKey(const T1& key) const override { return _forward.contains(key); }
    bool ContainsKey(const T2& value) const override { return _reverse.contains(value); }

    std::vector<T1> Keys() const override {
        std::vector<T1> keys;
        keys.reserve(_pairs.size());
        for (const Pair& pair : _pairs) {
            keys.push_back(pair.first);
        }
        return keys;
    }
    std::vector<T2> Values() const override {
        std::vector<T2> values;
        values.reserve(_pairs.size());
        for (const Pair& pair : _pairs) {
            values.push_back(pair.second);
        }
        return values;
    }
    std::size_t Count() const override { return _pairs.size(); }

    const_iterator begin() const override { return _pairs.cbegin(); }
    const_iterator end() const override { return _pairs.cend(); }

private:
    using PairIterator = typename std::list<Pair>::iterator;

    std::list<Pair> _pairs;
    std::unordered_map<T1, PairIterator, Hash1> _forward;
    std::unordered_map<T2, PairIterator, Hash2> _reverse;
};

}  // namespace Utils::LayoutAnimator::Utils
