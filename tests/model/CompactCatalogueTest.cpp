/*
 * Compares a catalogue that decodes its entries on demand with the same catalogue read whole
 * through CatalogueFile. Small() supplies two entries that go in through Pack, Parse or a file,
 * and Unpacked() turns the result back into plain records, which are compared as JSON lines. Input
 * that is refused must give a reason and leave the target catalogue unchanged. The last test
 * changes files after they were indexed, to show which data is still read from disk and which is
 * kept in memory.
 */
#include "model/CompactCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "base/JsonRecord.h"
#include "model/CatalogueFile.h"

namespace {
const char* const Shipped[] = {"draw1.catalogue", "draw3.catalogue"};

std::string ShippedPath(const char* name) { return std::string(MODEL_TEST_DATA_DIR) + "/" + name; }

// Every entry decoded one by one, as the game reads them.
GamePlayLvDatas Unpacked(const CompactCatalogue& catalogue) {
    GamePlayLvDatas records;
    // value() throws when an entry cannot be decoded, so a lost entry fails the test instead of
    // yielding a shorter list.
    for (size_t i = 0; i < catalogue.size(); ++i) records.data.push_back(catalogue.Entry(i).value());
    records.DailyIndex = catalogue.DailyIndex();
    return records;
}

// The second entry has an empty code, no moves and a negative win rate, so zero counts and the
// sign are covered too. DailyIndex names entry 1 twice, which must survive as it is.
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
        // The sizes have to agree before the loop, because whole.data[i] is read without a bounds
        // check.
        ASSERT_EQ(compact.size(), whole.data.size()) << name;
        // An empty catalogue would pass the loop below without comparing anything.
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
    // Parse starts from JSON text and Pack from records in memory, yet both must decode to the
    // same entries.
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
    // Bytes 8 to 11 hold the number of entries. With all bits set, the count claims far more
    // entries than the bytes behind it can hold.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = '\xff';
    // The sum is 26 and depends on the first entry of Small(), with its four-letter name and three
    // code values. Changing either moves the byte this line has to hit.
    hugeMoves[12 + 2 + 4 + 1 + 3 + 1 + 3] = '\x7f';  // the first entry's move count, high byte
    // The cuts fall inside the header, right after the entry count, halfway through and one byte
    // before the end. One input has a byte too many, two have inflated counts, and the rest are
    // unclosed JSON, JSON without entries and no input at all.
    const std::string damaged[] = {bytes.substr(0, 3),  bytes.substr(0, 12),   bytes.substr(0, bytes.size() / 2),
                                   bytes.substr(0, bytes.size() - 1), bytes + "x", hugeCount, hugeMoves,
                                   "{\"data\":[", "{\"DailyIndex\":[]}", ""};
    CompactCatalogue catalogue;
    // Filled once and not reset between inputs, so every refusal is measured against the same good
    // content.
    ASSERT_TRUE(CompactCatalogue::Pack(Small(), catalogue));
    for (const std::string& input : damaged) {
        // Cleared so that the reason left by the previous input cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(CompactCatalogue::Parse(input, catalogue, &error)) << input.size();
        EXPECT_FALSE(error.empty()) << input.size();
        EXPECT_EQ(ToJsonLine(Unpacked(catalogue)), ToJsonLine(Small())) << input.size();
    }
    EXPECT_FALSE(CompactCatalogue::ReadFile("/nonexistent/draw1.catalogue", catalogue, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// The game reads an entry from the catalogue's file when it deals: a file
// that changed since it was indexed gives a reason, never a wrong deal or a crash.
TEST(CompactCatalogue, AFileCutShortAfterIndexingReportsTheEntriesItLost) {
    // The process ID keeps test runs that happen at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("compact-catalogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string compactPath = (folder / "draw1.catalogue").string(), jsonPath = (folder / "draw3.json").string();
    std::string error;
    ASSERT_TRUE(CatalogueFile::WriteFile(compactPath, Small(), &error)) << error;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // ReadFile opens it.
    std::ofstream(jsonPath) << ToJsonLine(Small());
    CompactCatalogue compact, json;
    ASSERT_TRUE(CompactCatalogue::ReadFile(compactPath, compact, &error)) << error;
    ASSERT_TRUE(CompactCatalogue::ReadFile(jsonPath, json, &error)) << error;
    // Entry 0 starts at byte 12 and its move count reaches byte 26, so a cut at 20 lands inside
    // it.
    std::filesystem::resize_file(compactPath, 20);
    std::filesystem::remove(jsonPath);

    EXPECT_FALSE(compact.Entry(0, &error));
    EXPECT_NE(error.find("no longer holds entry 0"), std::string::npos) << error;
    // The catalogue holds entries 0 and 1, so 2 is the first index past the end. Its message
    // differs from that of an entry lost from the file.
    EXPECT_FALSE(compact.Entry(2, &error)) << "out of range";
    EXPECT_NE(error.find("no entry 2"), std::string::npos) << error;
    EXPECT_EQ(compact.WinRate(1), -5) << "win rates and the daily index stay in memory";
    EXPECT_EQ(compact.DailyIndex(), Small().DailyIndex);
    EXPECT_EQ(ToJsonLine(Unpacked(json)), ToJsonLine(Small())) << "a JSON catalogue is held packed";
    std::filesystem::remove_all(folder);
}
