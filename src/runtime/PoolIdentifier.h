#pragma once
// The address of one pool of a TvnPrefabPool: its position in the component's
// lists. Callers keep the identifier that GetPool returns.

#include <cstdint>

struct PoolIdentifier {
    std::int32_t Index = 0;
    bool operator==(const PoolIdentifier&) const = default;
};
