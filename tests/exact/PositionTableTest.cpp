#include <gtest/gtest.h>

#include "exact/PositionTable.h"

// The table of positions searched: each key once, with the union of what
// was marked on it, through growth, and Full once the budget is spent.

namespace {
PositionKey Key(std::uint64_t n) { return {(n * 0x9E3779B97F4A7C15ull) | 1}; }
}  // namespace

TEST(PositionTable, KeepsEachKeyOnceWithEverythingMarkedOnIt) {
    PositionTable table(64u << 20);
    constexpr std::uint64_t Count = 200'000;  // past the first slots: the table grows several times
    for (std::uint64_t n = 0; n < Count; ++n) {
        const PositionTable::Marked first = table.Mark(Key(n), static_cast<std::uint16_t>(1u << (n % 16)));
        ASSERT_EQ(first.added, PositionTable::Added::New) << n;
        EXPECT_EQ(first.before, 0u);
    }
    EXPECT_EQ(table.Size(), Count);
    for (std::uint64_t n = 0; n < Count; ++n) {
        const PositionTable::Marked again = table.Mark(Key(n), 1u << 3);
        ASSERT_EQ(again.added, PositionTable::Added::Known) << n;
        EXPECT_EQ(again.before, 1u << (n % 16)) << n;
        EXPECT_EQ(table.Mark(Key(n), 0).before, (1u << (n % 16)) | (1u << 3)) << n;
    }
    table.Clear();
    EXPECT_EQ(table.Mark(Key(7), 1).added, PositionTable::Added::New);
}

TEST(PositionTable, IsFullOnceItsBudgetIsSpentAndStaysWithinIt) {
    constexpr std::size_t Budget = 64u << 10;
    PositionTable table(Budget);
    std::uint64_t added = 0;
    while (table.Mark(Key(added), 1).added == PositionTable::Added::New) ++added;
    EXPECT_GT(added, 1000u);
    EXPECT_LE(table.PeakBytes(), Budget);
    EXPECT_EQ(table.Mark(Key(0), 2).added, PositionTable::Added::Known) << "what it holds stays";
    EXPECT_EQ(PositionTable(0).Mark(Key(1), 1).added, PositionTable::Added::Full);
}
