#pragma once

// Text formatting for game and platform code alike: "{}" placeholders with the usual format
// specifications ("{:.1f}", "{:02}", "{:>5}"). Numbers, text, truth values and pointers go in;
// the formatting library itself stays inside the core module.
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace rd {
namespace detail {

using FormatArg =
    std::variant<bool, char, long long, unsigned long long, float, double, std::string_view, const void*>;

template <class T> inline constexpr bool kFormattable = false;

template <class T> FormatArg formatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double>)
        return value;
    else if constexpr (std::is_enum_v<T>)
        return formatArg(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return static_cast<long long>(value);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<unsigned long long>(value);
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string_view(value);
    else if constexpr (std::is_pointer_v<T>)
        return static_cast<const void*>(value);
    else
        static_assert(kFormattable<T>, "rd::format takes numbers, text, truth values and pointers");
}

// A pattern that does not fit its values comes back with the reason, never as an exception.
std::string formatList(std::string_view pattern, const FormatArg* args, std::size_t count);

} // namespace detail

template <class... Args> std::string format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::formatList(pattern, nullptr, 0);
    } else {
        const detail::FormatArg list[] = {detail::formatArg(args)...};
        return detail::formatList(pattern, list, sizeof...(Args));
    }
}

} // namespace rd
