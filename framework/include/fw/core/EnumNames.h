#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace fw {

// The texts of an enum's values, for the edges where modes arrive as text (asset files, the
// setters a program calls by name). Inside, the framework keeps and compares the enum.
template <class E, size_t N>
using EnumNames = std::array<std::pair<E, std::string_view>, N>;

// The value a text names, or none for a text the table does not know.
template <class E, size_t N>
constexpr std::optional<E> enumFromName(const EnumNames<E, N>& names, std::string_view text) {
    for (const auto& [value, name] : names)
        if (name == text) return value;
    return std::nullopt;
}

// The text of a value; empty for a value outside the table.
template <class E, size_t N>
constexpr std::string_view enumName(const EnumNames<E, N>& names, E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return {};
}

}  // namespace fw
