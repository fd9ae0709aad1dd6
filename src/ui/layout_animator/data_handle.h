// The data items of the animated lists are handles compared by identity: the same object is the same
// entry, a null handle is "no item". Raw pointers and shared pointers qualify.
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

namespace Utils::LayoutAnimator {

template <typename T>
concept DataHandle = requires(const T& data) {
    { data == nullptr } -> std::convertible_to<bool>;
    { std::hash<T>{}(data) } -> std::convertible_to<std::size_t>;
};

// How a data item appears in a log line when the list's owner gave no formatter: the address it
// points at, which is its identity.
template <DataHandle T>
std::string DataHandleText(const T& data) {
    if constexpr (std::is_pointer_v<T>) {
        return fmt::format("{}", fmt::ptr(data));
    } else if constexpr (requires { data.get(); }) {
        return fmt::format("{}", fmt::ptr(data.get()));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", data);
    } else {
        return data == nullptr ? "null" : "item";
    }
}

}  // namespace Utils::LayoutAnimator
