#pragma once
// Bit tests for the pool's flag enumerations (Behaviour, InstanceState,
// PoolState), which store their values as 32-bit integers.

#include <type_traits>

template <class E> requires std::is_enum_v<E>
constexpr bool HasFlag(E set, E flag) {
    using U = std::underlying_type_t<E>;
    return (static_cast<U>(set) & static_cast<U>(flag)) != 0;
}

template <class E> requires std::is_enum_v<E>
constexpr void SetFlag(E& set, E flag) {
    using U = std::underlying_type_t<E>;
    set = static_cast<E>(static_cast<U>(set) | static_cast<U>(flag));
}

template <class E> requires std::is_enum_v<E>
constexpr void ClearFlag(E& set, E flag) {
    using U = std::underlying_type_t<E>;
    set = static_cast<E>(static_cast<U>(set) & ~static_cast<U>(flag));
}
