#include "model/CompactCatalogue.h"

#include <gtest/gtest.h>

#include "engine/core/JsonRecord.h"
#include "model/CatalogueFile.h"

namespace {
const char* const Shipped[] = {"draw1.catalogue", "draw3.catalogue"};

std::string ShippedPath(const char* name) { return std::string(MODEL_TEST_DATA_DIR) + "/" + name; }

// Every entry decoded one by one, as the game reads them.
GamePlayLvDatas Unpacked(const CompactCatalogue& catalogue) {
    GamePlayLvDatas records;
    for (size_t i = 0; i < catalogue.size(); ++i) records.data.push_back(catalogue.Entry(i));
    records.DailyIndex = catalogue.DailyIndex();
    return records;
}

GamePlayLvDatas Small() {
    GamePlayLvDatas records;
    const MoveData move(CardData(12, cardStatus::topOfPile, 3, 4), CardData(12, cardStatus::inFoundation, 8, 0));
    records.data = {GamePlayLvData("easy", {1, 2, 3}, 90, {move, MoveData::StockTurn()}),
                    GamePlayLvData("empty", {}, -5, {})};
    records.DailyIndex = {1, 0, 1};
    return records;
}
}  // namespace

TEST(CompactCatalogue, EntriesDecodedOnDemandEqualTheShippedCatalogueReadWhole) {
    for (const char* name : Shipped) {
        std::string error, bytes;
        GamePlayLvDatas whole;
        CompactCatalogue compact;
        ASSERT_TRUE(CatalogueFile::ReadFile(ShippedPath(name), whole, &error)) << error;
        ASSERT_TRUE(CompactCatalogue::ReadFile(ShippedPath(name), compact, &error)) << error;
        ASSERT_EQ(compact.size(), whole.data.size()) << name;
        ASSERT_FALSE(compact.empty());
        for (size_t i = 0; i < compact.size(); ++i) {
            ASSERT_TRUE(compact.Entry(i) == whole.data[i]) << name << " entry " << i;
            ASSERT_EQ(compact.WinRate(i), whole.data[i].WinRate) << name << " entry " << i;
        }
        EXPECT_EQ(compact.DailyIndex(), whole.DailyIndex) << name;
        // Packed again, the decoded entries give the file back byte for byte.
        std::string file;
        ASSERT_TRUE(CatalogueFile::ReadBytes(ShippedPath(name), file));
        ASSERT_TRUE(CatalogueFile::Serialize(Unpacked(compact), bytes, &error)) << error;
        EXPECT_TRUE(bytes == file) << name;
    }
}

TEST(CompactCatalogue, TakesTheJsonFormAndPackedRecords) {
    CompactCatalogue fromJson, packed;
    std::string error;
    ASSERT_TRUE(CompactCatalogue::Parse(ToJsonLine(Small()), fromJson, &error)) << error;
    ASSERT_TRUE(CompactCatalogue::Pack(Small(), packed, &error)) << error;
    EXPECT_EQ(ToJsonLine(Unpacked(fromJson)), ToJsonLine(Small()));
    EXPECT_EQ(ToJsonLine(Unpacked(packed)), ToJsonLine(Small()));
    EXPECT_EQ(packed.WinRate(1), -5);
}

TEST(CompactCatalogue, DamagedBytesAreRefusedWithAReasonAndLeaveTheCatalogueAsItWas) {
    std::string bytes, error;
    ASSERT_TRUE(CatalogueFile::Serialize(Small(), bytes));
    std::string hugeCount = bytes, hugeMoves = bytes;
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = '\xff';
    hugeMoves[12 + 2 + 4 + 1 + 3 + 1 + 3] = '\x7f';  // the first entry's move count, high byte
    const std::string damaged[] = {bytes.substr(0, 3),  bytes.substr(0, 12),   bytes.substr(0, bytes.size() / 2),
                                   bytes.substr(0, bytes.size() - 1), bytes + "x", hugeCount, hugeMoves,
                                   "{\"data\":[", "{\"DailyIndex\":[]}", ""};
    CompactCatalogue catalogue;
    ASSERT_TRUE(CompactCatalogue::Pack(Small(), catalogue));
    for (const std::string& input : damaged) {
        error.clear();
        EXPECT_FALSE(CompactCatalogue::Parse(input, catalogue, &error)) << input.size();
        EXPECT_FALSE(error.empty()) << input.size();
        EXPECT_EQ(ToJsonLine(Unpacked(catalogue)), ToJsonLine(Small())) << input.size();
    }
    EXPECT_FALSE(CompactCatalogue::ReadFile("/nonexistent/draw1.catalogue", catalogue, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}
